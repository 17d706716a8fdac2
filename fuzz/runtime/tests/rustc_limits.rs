//! Builds tests/fixtures-limits with the cargo that runs this test: every
//! pathological item must fail with the derive's own message, and rustc
//! must end with ordinary errors, not a crash.

use std::process::Command;

#[test]
fn pathological_items_fail_cleanly_in_rustc() {
    let root = concat!(env!("CARGO_MANIFEST_DIR"), "/../..");
    let cargo = std::env::var("CARGO").unwrap_or_else(|_| "cargo".to_string());
    let out = Command::new(cargo)
        .args(["build", "--quiet", "--manifest-path"])
        .arg(format!("{}/tests/fixtures-limits/Cargo.toml", root))
        .env(
            "CARGO_TARGET_DIR",
            format!("{}/target/fixtures-limits", root),
        )
        .env_remove("RUSTFLAGS")
        .output()
        .expect("cargo runs");
    let err = String::from_utf8_lossy(&out.stderr);
    assert!(!out.status.success(), "the fixture compiled:\n{}", err);
    for bad in [
        "SIGSEGV",
        "stack overflow",
        "internal compiler error",
        "aborting",
        "SIGABRT",
    ] {
        assert!(
            !err.contains(bad),
            "rustc crashed ({}):\n{}",
            bad,
            &err[..err.len().min(3000)]
        );
    }
    // (case, how rustc reports it) in the order of build.rs.
    let expected = [
        (
            "default parens",
            "message: the item nests delimiters more than 4096 levels deep",
        ),
        ("deep type", "error: expression or type nested too deeply"),
        (
            "parser bound",
            "message: could not parse default: Error(\"expression or type nested too deeply\")",
        ),
    ];
    for (case, text) in expected {
        assert!(
            err.contains(text),
            "case {}: no {:?} in\n{}",
            case,
            text,
            &err[..err.len().min(3000)]
        );
    }
}
