// Compiles the engine's ASN.1 front end (src/unity.cpp) into a static
// library, with the commands the bridge's toolchain.rs decides for the
// engine: the same compilers, flags and variables, one unit in place of the
// engine's units and another library name.

use std::env;
use std::process::Command;

#[path = "../derive/toolchain.rs"]
mod toolchain;

fn fail(message: &str) -> ! {
    eprintln!("{}", message);
    std::process::exit(1);
}

fn is_unit(arg: &str) -> bool {
    ["part1.cpp", "part2.cpp", "all.cpp"]
        .iter()
        .any(|u| arg.ends_with(u))
}

/// An argument of the engine's commands with the names of this crate's
/// unit, object and library.
fn ours(arg: &str, unit: &str) -> String {
    if is_unit(arg) {
        return unit.to_string();
    }
    let mut arg = arg.replace("tlvengine", "tlvasn1");
    for from in ["part1.o", "part2.o", "all.o"] {
        arg = arg.replace(from, "asn1.o");
    }
    arg
}

fn main() {
    let plan = match toolchain::plan(&|name| env::var(name).ok()) {
        Ok(plan) => plan,
        Err(message) => fail(&message),
    };
    let manifest = env::var("CARGO_MANIFEST_DIR").unwrap_or_else(|_| fail("no CARGO_MANIFEST_DIR"));
    let unit = format!("{}/src/unity.cpp", manifest);
    let compile: Vec<String> = plan.compiles[0].iter().map(|a| ours(a, &unit)).collect();
    let mut compiled = None;
    for compiler in &plan.compilers {
        if let Ok(out) = Command::new(&compiler[0])
            .args(&compiler[1..])
            .args(&compile)
            .output()
        {
            eprint!(
                "{}{}",
                String::from_utf8_lossy(&out.stdout),
                String::from_utf8_lossy(&out.stderr)
            );
            compiled = Some(out.status.success());
            break;
        }
    }
    match compiled {
        None => fail(&plan.missing_compiler),
        Some(false) => fail("error: compiling the ASN.1 front end failed"),
        Some(true) => {}
    }
    // The archive command names the engine's objects last: this crate has one.
    let library = ours(&plan.library, &unit);
    let _ = std::fs::remove_file(&library);
    let position = plan
        .archive
        .iter()
        .position(|a| *a == plan.library)
        .unwrap_or(plan.archive.len());
    let mut archive: Vec<String> = plan.archive[..=position.min(plan.archive.len() - 1)]
        .iter()
        .map(|a| ours(a, &unit))
        .collect();
    let object = compile
        .iter()
        .find(|a| a.ends_with("asn1.o") || a.ends_with("asn1.obj"))
        .map(|a| a.trim_start_matches("/Fo").to_string())
        .unwrap_or_else(|| fail("error: no object file in the compile command"));
    archive.push(object);
    match Command::new(&archive[0]).args(&archive[1..]).output() {
        Ok(out) if out.status.success() => {}
        Ok(out) => fail(&format!(
            "error: archiving the ASN.1 front end failed: {}",
            String::from_utf8_lossy(&out.stderr)
        )),
        Err(e) => fail(&format!(
            "error: cannot run `{}`: {} (set AR to the archiver)",
            archive[0], e
        )),
    }
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-changed=src/unity.cpp");
    println!("cargo:rerun-if-changed=engine/src/asn1");
    println!("cargo:rerun-if-changed=engine/src/support");
    for line in &plan.cargo {
        if line.starts_with("rerun-if-env-changed") || !line.starts_with("rerun-") {
            println!("cargo:{}", ours(line, &unit));
        }
    }
}
