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
}
