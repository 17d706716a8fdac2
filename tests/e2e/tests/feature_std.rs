//! The ToDer impl of ToDerSequence exists only in a crate that enables its
//! own feature "std": the fixture crate is compiled both ways with cargo.

use std::process::Command;

/// Builds a copy of the fixture, so that each cargo writes a lock file of
/// its own version and the toolchains do not trip over each other's.
fn build_fixture(features: &[&str]) -> (bool, String) {
    let root = tlvcore_e2e::workspace_root()
        .canonicalize()
        .expect("workspace root");
    let cargo = std::env::var("CARGO").unwrap_or_else(|_| "cargo".to_string());
    let flavour: String = cargo
        .chars()
        .map(|c| if c.is_ascii_alphanumeric() { c } else { '_' })
        .collect();
    let scratch = root.join("target/fixtures-e2e").join(&flavour);
    let crate_dir = scratch.join("no-std-toder");
    std::fs::create_dir_all(crate_dir.join("src")).expect("fixture copy");
    let fixture = root.join("tests/fixtures-e2e/no-std-toder");
    let manifest = std::fs::read_to_string(fixture.join("Cargo.toml")).expect("fixture manifest");
    let manifest = manifest.replace(
        "path = \"../../../tlvcore\"",
        &format!("path = {:?}", root.join("tlvcore").display().to_string()),
    );
    std::fs::write(crate_dir.join("Cargo.toml"), manifest).expect("write manifest");
    std::fs::copy(fixture.join("src/lib.rs"), crate_dir.join("src/lib.rs")).expect("copy source");

    let mut cmd = Command::new(cargo);
    cmd.arg("build")
        .arg("--quiet")
        .arg("--offline")
        .arg("--manifest-path")
        .arg(crate_dir.join("Cargo.toml"))
        .env("CARGO_TARGET_DIR", scratch.join("target"));
    for f in features {
        cmd.args(["--features", f]);
    }
    let out = cmd.output().expect("run cargo");
    (
        out.status.success(),
        String::from_utf8_lossy(&out.stderr).into_owned(),
    )
}

#[test]
fn to_der_is_gated_by_the_users_std_feature() {
    let (ok, stderr) = build_fixture(&["std"]);
    assert!(ok, "with feature std the fixture must build:\n{}", stderr);

    let (ok, stderr) = build_fixture(&[]);
    assert!(!ok, "without feature std the fixture must not build");
    assert!(
        stderr.contains("E0277") && stderr.contains("ToDer") && stderr.contains("Point"),
        "rustc should say that Point does not implement ToDer:\n{}",
        stderr
    );
}
