//! The bridge's build script on the real engine: with g++ and libstdc++, and
//! with clang++ and libc++, the engine builds, the proc macro links against
//! the C++ runtime it was compiled for, and rustc loads it and expands a
//! derive. A proc macro is a shared library that may link with undefined
//! symbols, so only loading it proves the runtime right.
//!
//! It builds copies of the bridge and runtime crates, so nothing of the tree
//! is touched.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

fn copy_dir(from: &Path, to: &Path) {
    fs::create_dir_all(to).expect("create copy");
    for entry in fs::read_dir(from).expect("read dir") {
        let entry = entry.expect("dir entry");
        let path = entry.path();
        let dest = to.join(entry.file_name());
        if path.is_dir() {
            copy_dir(&path, &dest);
        } else {
            fs::copy(&path, &dest).expect("copy file");
        }
    }
}

/// The manifest of `from` up to `cut` (what the copy lacks), as a workspace
/// of its own.
fn copy_manifest(from: &Path, to: &Path, cut: &str) {
    let manifest = fs::read_to_string(from.join("Cargo.toml")).expect("read manifest");
    let end = manifest.find(cut).unwrap_or(manifest.len());
    fs::write(to.join("Cargo.toml"), &manifest[..end]).expect("write manifest");
}

/// Copies of the bridge (derive/, its engine/ inside) and the runtime (tlvcore/) side by side in
/// `dir`, so that the runtime's path dependency finds the copied bridge, and
/// a user's crate with one derived struct.
fn crates(dir: &Path) -> PathBuf {
    let root = Path::new(env!("CARGO_MANIFEST_DIR")).join("../..");
    let _ = fs::remove_dir_all(dir);
    let bridge = dir.join("derive");
    for sub in ["src", "include", "unity"] {
        copy_dir(
            &root.join("engine").join(sub),
            &bridge.join("engine").join(sub),
        );
    }
    for file in ["build.rs", "toolchain.rs", "src/lib.rs"] {
        fs::create_dir_all(bridge.join(file).parent().unwrap()).expect("create the bridge");
        fs::copy(root.join("derive").join(file), bridge.join(file)).expect("copy the script");
    }
    copy_manifest(&root.join("derive"), &bridge, "[dev-dependencies]");
    let runtime = dir.join("tlvcore");
    copy_dir(&root.join("tlvcore/src"), &runtime.join("src"));
    copy_manifest(&root.join("tlvcore"), &runtime, "[[example]]");

    let user = dir.join("user");
    fs::create_dir_all(user.join("src")).expect("create the user's crate");
    fs::write(
        user.join("Cargo.toml"),
        "[package]\nname = \"user\"\nversion = \"0.1.0\"\nedition = \"2021\"\n\n\
         [dependencies]\ntlvcore = { path = \"../tlvcore\" }\n\n[workspace]\n",
    )
    .expect("write the user's manifest");
    fs::write(
        user.join("src/main.rs"),
        "use tlvcore::*;\n\
         #[derive(DerSequence, Debug, PartialEq)]\n\
         pub struct Pair { pub a: u32, pub b: bool }\n\
         fn main() {\n\
             let (rest, pair) = Pair::from_der(&[0x30, 6, 2, 1, 7, 1, 1, 0xff]).unwrap();\n\
             assert!(rest.is_empty());\n\
             assert_eq!(pair, Pair { a: 7, b: true });\n\
         }\n",
    )
    .expect("write the user's crate");
    user
}

/// The shared libraries the built proc macro needs (readelf's NEEDED).
fn needed(target: &Path) -> String {
    let deps = target.join("debug/deps");
    for entry in fs::read_dir(&deps).expect("deps dir") {
        let path = entry.expect("entry").path();
        let name = path.file_name().unwrap().to_string_lossy().into_owned();
        if name.starts_with("libtlvcore_derive") && name.ends_with(".so") {
            let out = Command::new("readelf")
                .arg("-d")
                .arg(&path)
                .output()
                .expect("cannot run readelf");
            return String::from_utf8_lossy(&out.stdout).into_owned();
        }
    }
    panic!("no proc macro in {}", deps.display())
}

#[test]
fn the_engine_builds_and_loads_with_gnu_and_with_llvm_runtimes() {
    if !cfg!(target_os = "linux") {
        return;
    }
    let work = Path::new(env!("CARGO_TARGET_TMPDIR")).join("engine-build");
    let user = crates(&work);
    // (environment, the runtime the proc macro needs, one it must not)
    let cases = [
        (vec![("CXX", "g++")], "libstdc++.so", "libc++.so"),
        (
            vec![("CXX", "clang++"), ("CXXFLAGS", "-stdlib=libc++")],
            "libc++.so",
            "libstdc++.so",
        ),
    ];
    for (env, wanted, unwanted) in &cases {
        let target = work.join(format!("target-{}", env[0].1));
        let _ = fs::remove_dir_all(&target);
        let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
        let mut cmd = Command::new(cargo);
        cmd.arg("run")
            .arg("--offline")
            .arg("--manifest-path")
            .arg(user.join("Cargo.toml"))
            .env("CARGO_TARGET_DIR", &target);
        for var in [
            "CXX",
            "CXXFLAGS",
            "CXXSTDLIB",
            "AR",
            "HOST_CXX",
            "HOST_CXXFLAGS",
        ] {
            cmd.env_remove(var);
        }
        for (k, v) in env {
            cmd.env(k, v);
        }
        let out = cmd.output().expect("cannot run cargo");
        assert!(
            out.status.success(),
            "{:?}: the user's crate failed:\n{}",
            env,
            String::from_utf8_lossy(&out.stderr)
        );
        let libs = needed(&target);
        assert!(
            libs.contains(wanted),
            "{:?}: no {} in\n{}",
            env,
            wanted,
            libs
        );
        assert!(
            !libs.contains(unwanted),
            "{:?}: {} in\n{}",
            env,
            unwanted,
            libs
        );
    }
}
