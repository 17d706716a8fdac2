// Compiles the C++ engine into a static library for the bridge, with the
// system's C++ compiler and no crate dependencies. toolchain.rs decides every
// command from the environment; this file only runs them. The units are the
// fixed files under unity/: a user's clean build compiles each once, and an
// engine developer who wants fast incremental builds has CMake.

use std::env;
use std::fs;
use std::process::{Child, Command, Output, Stdio};

mod toolchain;

fn fail(message: &str) -> ! {
    eprintln!("{}", message);
    std::process::exit(1);
}

fn start(program: &[String], args: &[String]) -> std::io::Result<Child> {
    Command::new(&program[0])
        .args(&program[1..])
        .args(args)
        .stdin(Stdio::null())
        .stdout(Stdio::piped())
        .stderr(Stdio::piped())
        .spawn()
}

/// The compiler's messages, on stderr: stdout carries cargo's instructions,
/// and cl.exe writes its diagnostics to stdout.
fn relay(out: &Output) {
    eprint!("{}", String::from_utf8_lossy(&out.stdout));
    eprint!("{}", String::from_utf8_lossy(&out.stderr));
}

fn main() {
    let plan = match toolchain::plan(&|name| env::var(name).ok()) {
        Ok(plan) => plan,
        Err(message) => fail(&message),
    };
    for line in &plan.cargo {
        if line.starts_with("rerun-") {
            println!("cargo:{}", line);
        }
    }

    // The first compiler that starts compiles every unit; the units run at
    // the same time.
    let mut children = Vec::new();
    let mut compiler = None;
    for candidate in &plan.compilers {
        if let Ok(child) = start(candidate, &plan.compiles[0]) {
            children.push(child);
            compiler = Some(candidate);
            break;
        }
    }
    let compiler = match compiler {
        Some(compiler) => compiler,
        None => fail(&plan.missing_compiler),
    };
    for args in &plan.compiles[1..] {
        match start(compiler, args) {
            Ok(child) => children.push(child),
            Err(e) => fail(&format!("error: cannot run {}: {}", compiler[0], e)),
        }
    }
    let mut failed = false;
    for child in children {
        match child.wait_with_output() {
            Ok(out) => {
                relay(&out);
                failed |= !out.status.success();
            }
            Err(e) => fail(&format!("error: waiting for {}: {}", compiler[0], e)),
        }
    }
    if failed {
        fail("error: compiling the C++ engine failed");
    }

    let _ = fs::remove_file(&plan.library);
    let ar = &plan.archive[0];
    match Command::new(ar).args(&plan.archive[1..]).output() {
        Ok(out) if out.status.success() => {}
        Ok(out) => {
            relay(&out);
            fail(&format!(
                "error: `{}` failed ({}) archiving the C++ engine",
                ar, out.status
            ));
        }
        Err(e) => fail(&format!(
            "error: cannot run `{}` to archive the C++ engine: {} (set AR to the archiver)",
            ar, e
        )),
    }
    for line in &plan.cargo {
        if !line.starts_with("rerun-") {
            println!("cargo:{}", line);
        }
    }
    diagnostic_namespace();
}

/// Whether the compiler knows `#[diagnostic::on_unimplemented]` (1.78 on)
/// and `#[diagnostic::do_not_recommend]` (1.85 on): the runtime's traits
/// and impls carry them through this crate only there, since older
/// compilers refuse the namespace or warn of the attribute. A compiler that
/// cannot tell its version gets neither.
fn diagnostic_namespace() {
    let rustc = env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
    let minor = Command::new(rustc)
        .arg("--version")
        .stdin(Stdio::null())
        .output()
        .ok()
        .and_then(|out| String::from_utf8(out.stdout).ok())
        .and_then(|text| rustc_minor(&text));
    // Cargo reads check-cfg lines from 1.80; older ones would warn.
    if minor.map_or(false, |m| m >= 80) {
        println!("cargo:rustc-check-cfg=cfg(tlv_diagnostic_namespace)");
    }
    if minor.map_or(false, |m| m >= 80) {
        println!("cargo:rustc-check-cfg=cfg(tlv_do_not_recommend)");
    }
    if minor.map_or(false, |m| m >= 78) {
        println!("cargo:rustc-cfg=tlv_diagnostic_namespace");
    }
    if minor.map_or(false, |m| m >= 85) {
        println!("cargo:rustc-cfg=tlv_do_not_recommend");
    }
}

/// The minor version of a `rustc 1.NN.P (…)` line.
fn rustc_minor(version: &str) -> Option<u32> {
    let number = version.split_whitespace().nth(1)?;
    let mut parts = number.split('.');
    if parts.next()? != "1" {
        return None;
    }
    parts.next()?.parse().ok()
}
