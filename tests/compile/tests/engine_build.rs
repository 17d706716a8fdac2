//! The bridge's build script on a rebuild: an edited engine source
//! recompiles its own unit and leaves the others' objects alone, and other
//! compiler flags rebuild every object.
//!
//! It builds a copy of the bridge crate (engine sources included) with the
//! cargo that runs the tests, so editing there touches nothing of the tree.

use std::collections::BTreeMap;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::time::SystemTime;

fn copy_dir(from: &Path, to: &Path) {
    fs::create_dir_all(to).expect("create copy");
    for entry in fs::read_dir(from).expect("read engine dir") {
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

/// The bridge crate alone in `dir`: its manifest without the dev-dependency
/// on the runtime crate, which only its doc tests need.
fn bridge_copy(dir: &Path) -> PathBuf {
    let engine = Path::new(env!("CARGO_MANIFEST_DIR")).join("../../engine");
    let crate_dir = dir.join("bridge");
    let _ = fs::remove_dir_all(&crate_dir);
    for sub in ["src", "include"] {
        copy_dir(&engine.join(sub), &crate_dir.join(sub));
    }
    fs::copy(engine.join("build.rs"), crate_dir.join("build.rs")).expect("copy build.rs");
    let manifest = fs::read_to_string(engine.join("Cargo.toml")).expect("read manifest");
    let end = manifest
        .find("[dev-dependencies]")
        .unwrap_or(manifest.len());
    fs::write(
        crate_dir.join("Cargo.toml"),
        format!("{}\n[workspace]\n", &manifest[..end]),
    )
    .expect("write manifest");
    crate_dir
}

struct Bridge {
    dir: PathBuf,
    target: PathBuf,
}

impl Bridge {
    /// Builds it with `env` set, and returns each engine object's time.
    fn build(&self, env: &[(&str, &str)]) -> BTreeMap<String, SystemTime> {
        let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
        let mut cmd = Command::new(cargo);
        cmd.arg("build")
            .arg("--offline")
            .arg("--manifest-path")
            .arg(self.dir.join("Cargo.toml"))
            .env("CARGO_TARGET_DIR", &self.target)
            .env_remove("CXXFLAGS")
            .env_remove("TLVCORE_DERIVE_UNITS");
        for (k, v) in env {
            cmd.env(k, v);
        }
        let out = cmd.output().expect("cannot run cargo");
        assert!(
            out.status.success(),
            "bridge build failed:\n{}",
            String::from_utf8_lossy(&out.stderr)
        );
        let mut objects = BTreeMap::new();
        for entry in fs::read_dir(self.target.join("debug/build")).expect("build dir") {
            let obj_dir = entry.expect("entry").path().join("out/engine-obj");
            for obj in fs::read_dir(&obj_dir).into_iter().flatten() {
                let path = obj.expect("entry").path();
                if path.extension().map_or(false, |e| e == "o") {
                    let time = fs::metadata(&path)
                        .and_then(|m| m.modified())
                        .expect("mtime");
                    objects.insert(
                        path.file_name().unwrap().to_string_lossy().into_owned(),
                        time,
                    );
                }
            }
        }
        objects
    }

    /// Saves a source again as it is, so that it is newer than its object.
    fn edit(&self, source: &str) {
        let path = self.dir.join("src").join(source);
        let text = fs::read(&path).expect("read source");
        fs::write(&path, text).expect("write source");
    }
}

/// The objects of `after` that `before` has, with the same time.
fn kept(before: &BTreeMap<String, SystemTime>, after: &BTreeMap<String, SystemTime>) -> usize {
    after
        .iter()
        .filter(|(k, t)| before.get(*k) == Some(t))
        .count()
}

#[test]
fn a_rebuild_recompiles_the_edited_unit_and_other_flags_recompile_all() {
    let work = Path::new(env!("CARGO_TARGET_TMPDIR")).join("engine-build");
    let bridge = Bridge {
        dir: bridge_copy(&work),
        target: work.join("target"),
    };
    let _ = fs::remove_dir_all(&bridge.target);
    let two = [("TLVCORE_DERIVE_UNITS", "2")];

    let first = bridge.build(&two);
    assert_eq!(first.len(), 2, "two unity units: {:?}", first.keys());

    // The first edit of a source moves it to a unit of its own beside the
    // rest of its old unit; the other unit keeps its object.
    bridge.edit("set.cpp");
    let second = bridge.build(&two);
    assert_eq!(second.len(), 3, "{:?}", second.keys());
    assert_eq!(kept(&first, &second), 1, "the other unit is rebuilt");

    // From then on an edit of it recompiles that source alone.
    bridge.edit("set.cpp");
    let third = bridge.build(&two);
    assert_eq!(third.len(), 3, "{:?}", third.keys());
    assert_eq!(
        kept(&second, &third),
        2,
        "more than the edited source is rebuilt"
    );

    // Other flags make every object stale, and the grouping starts afresh.
    let fourth = bridge.build(&[
        ("TLVCORE_DERIVE_UNITS", "2"),
        ("CXXFLAGS", "-DTLV_TEST_FLAGS"),
    ]);
    assert_eq!(fourth.len(), 2, "{:?}", fourth.keys());
    assert_eq!(
        kept(&third, &fourth),
        0,
        "an object outlives a flags change"
    );
}
