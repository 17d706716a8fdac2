//! The bridge's build script on small engines of the tests' own making: a
//! few C++ sources in place of the real engine, so that each behaviour
//! (which compiler and flags it takes from the environment, a clash inside a
//! unity unit, a failing source, a header named with a space, a deleted
//! source) builds in a moment. `cargo check` runs the script exactly as a
//! build does and leaves the proc-macro itself unlinked.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

/// The engine entry points, so that the bridge would also link against it.
const ENTRY: (&str, &str) = (
    "entry.cpp",
    "#include \"tlv_engine.h\"\n\
     extern \"C\" int tlv_expand(const char *, size_t, const uint8_t *, size_t,\n\
                                 tlv_buffer *tokens, tlv_buffer *message) {\n\
       *tokens = tlv_buffer{nullptr, 0};\n\
       *message = tlv_buffer{nullptr, 0};\n\
       return TLV_BAD_CALL;\n\
     }\n\
     extern \"C\" void tlv_free(tlv_buffer) {}\n",
);

/// Every variable the script reads that a developer's shell may have set.
const SCRIPT_VARS: [&str; 4] = ["CXX", "CXXFLAGS", "AR", "TLVCORE_DERIVE_UNITS"];

struct Outcome {
    success: bool,
    stderr: String,
}

struct Stub {
    dir: PathBuf,
    target: PathBuf,
}

/// A copy of the bridge crate in its own directory whose src/ holds `sources`
/// (name, text) and the bridge's lib.rs.
fn stub(name: &str, sources: &[(&str, &str)]) -> Stub {
    let engine = Path::new(env!("CARGO_MANIFEST_DIR")).join("../../engine");
    let work = Path::new(env!("CARGO_TARGET_TMPDIR"))
        .join("build-script")
        .join(name);
    let _ = fs::remove_dir_all(&work);
    let dir = work.join("bridge");
    fs::create_dir_all(dir.join("src")).expect("create stub crate");
    fs::create_dir_all(dir.join("include")).expect("create stub crate");
    fs::copy(engine.join("build.rs"), dir.join("build.rs")).expect("copy build.rs");
    fs::copy(engine.join("src/lib.rs"), dir.join("src/lib.rs")).expect("copy lib.rs");
    fs::copy(
        engine.join("include/tlv_engine.h"),
        dir.join("include/tlv_engine.h"),
    )
    .expect("copy the header");
    let manifest = fs::read_to_string(engine.join("Cargo.toml")).expect("read manifest");
    let end = manifest
        .find("[dev-dependencies]")
        .unwrap_or(manifest.len());
    fs::write(
        dir.join("Cargo.toml"),
        format!("{}\n[workspace]\n", &manifest[..end]),
    )
    .expect("write manifest");
    let stub = Stub {
        dir,
        target: work.join("target"),
    };
    stub.write(ENTRY.0, ENTRY.1);
    for &(name, text) in sources {
        stub.write(name, text);
    }
    stub
}

/// The target the tests run on, as cargo names it (`cargo -vV`).
fn host() -> String {
    let out = Command::new(cargo())
        .arg("-vV")
        .output()
        .expect("cannot run cargo");
    let text = String::from_utf8_lossy(&out.stdout).into_owned();
    for line in text.lines() {
        if let Some(host) = line.strip_prefix("host: ") {
            return host.trim().to_string();
        }
    }
    panic!("no host in cargo -vV:\n{}", text)
}

fn cargo() -> std::ffi::OsString {
    std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into())
}

impl Stub {
    /// Checks the crate with exactly `env` of the script's variables set.
    fn build(&self, env: &[(&str, &str)]) -> Outcome {
        let mut cmd = Command::new(cargo());
        cmd.arg("check")
            .arg("--offline")
            .arg("--manifest-path")
            .arg(self.dir.join("Cargo.toml"))
            .env("CARGO_TARGET_DIR", &self.target)
            .env("CARGO_TERM_COLOR", "never");
        let host = host();
        for var in SCRIPT_VARS {
            cmd.env_remove(var)
                .env_remove(format!("{}_{}", var, host))
                .env_remove(format!("{}_{}", var, host.replace('-', "_")));
        }
        for (k, v) in env {
            cmd.env(k, v);
        }
        let out = cmd.output().expect("cannot run cargo");
        Outcome {
            success: out.status.success(),
            stderr: String::from_utf8_lossy(&out.stderr).into_owned(),
        }
    }

    /// Builds under `env` and checks that it succeeded or failed as
    /// `success` says, with `message` somewhere in what cargo printed.
    fn build_as(&self, env: &[(&str, &str)], success: bool, message: &str) -> Outcome {
        let out = self.build(env);
        assert_eq!(out.success, success, "{:?}:\n{}", env, out.stderr);
        assert!(
            out.stderr.contains(message),
            "{:?}: no {:?} in:\n{}",
            env,
            message,
            out.stderr
        );
        out
    }

    fn build_ok(&self, env: &[(&str, &str)]) -> Outcome {
        let out = self.build(env);
        assert!(out.success, "stub build failed:\n{}", out.stderr);
        out
    }

    /// Writes a file under src/; a later write of the same file is newer.
    fn write(&self, name: &str, text: &str) {
        fs::write(self.dir.join("src").join(name), text).expect("write source");
    }

    /// The names of the files of the script's object directory.
    fn objects(&self) -> Vec<(String, std::time::SystemTime)> {
        let mut found = Vec::new();
        for entry in fs::read_dir(self.target.join("debug/build")).expect("build dir") {
            let obj_dir = entry.expect("entry").path().join("out/engine-obj");
            for file in fs::read_dir(&obj_dir).into_iter().flatten() {
                let path = file.expect("entry").path();
                let name = path.file_name().unwrap().to_string_lossy().into_owned();
                let time = fs::metadata(&path)
                    .and_then(|m| m.modified())
                    .expect("mtime");
                found.push((name, time));
            }
        }
        found.sort();
        found
    }

    fn count(&self, extension: &str) -> usize {
        let objects = self.objects();
        objects
            .iter()
            .filter(|(name, _)| name.ends_with(extension))
            .count()
    }
}

/// The objects of `after` that `before` has, with the same time.
fn kept(
    before: &[(String, std::time::SystemTime)],
    after: &[(String, std::time::SystemTime)],
) -> usize {
    after
        .iter()
        .filter(|entry| entry.0.ends_with(".o") && before.contains(entry))
        .count()
}

#[test]
fn the_compiler_and_the_archiver_come_from_the_environment() {
    let host = host();
    let dashed = format!("CXX_{}", host);
    let underscored = format!("CXX_{}", host.replace('-', "_"));
    let ar = format!("AR_{}", host);
    let s = stub("compiler", &[]);
    // (environment, whether the build succeeds, what its errors must say)
    let cases: Vec<(Vec<(&str, &str)>, bool, &str)> = vec![
        (
            vec![("CXX", "/nonexistent/c++")],
            false,
            "needs a C++17 compiler to build its engine, and none was found \
             (tried: /nonexistent/c++)",
        ),
        // The program is the first word; the rest are its arguments.
        (
            vec![("CXX", "/nonexistent/c++ -O2")],
            false,
            "(tried: /nonexistent/c++).",
        ),
        (
            vec![
                (&dashed, "/nonexistent/dashed"),
                ("CXX", "/nonexistent/plain"),
            ],
            false,
            "(tried: /nonexistent/dashed)",
        ),
        (
            vec![
                (&underscored, "/nonexistent/underscored"),
                ("CXX", "/nonexistent/plain"),
            ],
            false,
            "(tried: /nonexistent/underscored)",
        ),
        // A blank CXX is no CXX: the usual compilers are tried.
        (vec![("CXX", "  ")], true, ""),
        (
            vec![("AR", "/nonexistent/ar")],
            false,
            "cannot run `/nonexistent/ar` to archive the C++ engine",
        ),
        (
            vec![(&ar, "/nonexistent/target-ar"), ("AR", "ar")],
            false,
            "cannot run `/nonexistent/target-ar` to archive the C++ engine",
        ),
    ];
    for (env, success, message) in &cases {
        s.build_as(env, *success, message);
    }
}

#[test]
fn the_users_flags_arrive_after_the_scripts_own() {
    let host = host();
    let dashed = format!("CXXFLAGS_{}", host);
    let underscored = format!("CXXFLAGS_{}", host.replace('-', "_"));
    let s = stub(
        "flags",
        &[(
            "needs_flag.cpp",
            "#ifndef TLV_STUB_FLAG\n\
             #error \"the user's flag did not arrive\"\n\
             #endif\n\
             #if defined(TLV_STUB_UNDEFINES_NDEBUG) && defined(NDEBUG)\n\
             #error \"the user's flags came before the script's\"\n\
             #endif\n\
             int needs_flag() { return 1; }\n",
        )],
    );
    let flag = "-DTLV_STUB_FLAG";
    let cases: Vec<(Vec<(&str, &str)>, bool, &str)> = vec![
        (vec![], false, "the user's flag did not arrive"),
        (vec![("CXXFLAGS", flag)], true, ""),
        (
            vec![(&dashed, flag), ("CXXFLAGS", "-UTLV_STUB_FLAG")],
            true,
            "",
        ),
        (vec![(&underscored, flag)], true, ""),
        // The compiler's own words beyond the program reach every compile.
        (vec![("CXX", "c++ -DTLV_STUB_FLAG")], true, ""),
        (
            vec![(
                "CXXFLAGS",
                "-DTLV_STUB_FLAG -DTLV_STUB_UNDEFINES_NDEBUG -UNDEBUG",
            )],
            true,
            "",
        ),
    ];
    for (env, success, message) in &cases {
        let out = s.build_as(env, *success, message);
        if !*success {
            assert!(
                out.stderr
                    .contains("error: compiling the C++ engine failed"),
                "{}",
                out.stderr
            );
        }
    }
}

#[test]
fn sources_that_clash_in_one_unit_are_split_and_the_split_is_remembered() {
    let helper = "static int helper() { return 1; }\n";
    let s = stub(
        "clash",
        &[
            (
                "a.cpp",
                &format!("{}int a() {{ return helper(); }}\n", helper),
            ),
            (
                "b.cpp",
                &format!("{}int b() {{ return helper(); }}\n", helper),
            ),
        ],
    );
    let one = [("TLVCORE_DERIVE_UNITS", "1")];
    let first = s.build_ok(&one);
    assert!(
        first
            .stderr
            .contains("engine sources clash when compiled as one unit; splitting 3 files in two"),
        "{}",
        first.stderr
    );
    assert_eq!(s.count(".o"), 2, "{:?}", s.objects());

    // The next build starts from the split grouping: no clash again, and the
    // unit of the untouched sources keeps its object.
    let before = s.objects();
    s.write(
        "a.cpp",
        &format!("{}int a() {{ return helper() + 1; }}\n", helper),
    );
    let second = s.build_ok(&one);
    assert!(
        !second.stderr.contains("sources clash"),
        "{}",
        second.stderr
    );
    let after = s.objects();
    assert_eq!(s.count(".o"), 2, "{:?}", after);
    assert_eq!(kept(&before, &after), 1, "{:?} then {:?}", before, after);
}

#[test]
fn a_source_that_does_not_compile_fails_the_build_with_its_message() {
    let s = stub(
        "broken",
        &[
            ("fine.cpp", "int fine() { return 1; }\n"),
            ("broken.cpp", "int broken( { return 1; }\n"),
        ],
    );
    for units in ["0", "1"] {
        let out = s.build(&[("TLVCORE_DERIVE_UNITS", units)]);
        assert!(!out.success, "units={}: built:\n{}", units, out.stderr);
        for text in [
            "broken.cpp",
            "error: compiling the C++ engine failed",
            ".cpp:\n",
        ] {
            assert!(
                out.stderr.contains(text),
                "units={}: no {:?} in:\n{}",
                units,
                text,
                out.stderr
            );
        }
        assert!(!out.stderr.contains("sources clash"), "{}", out.stderr);
    }
}

#[test]
fn headers_decide_which_units_rebuild_and_deleted_sources_leave_nothing() {
    let s = stub(
        "headers",
        &[
            ("with space.h", "inline int spaced_value() { return 1; }\n"),
            (
                "spaced.cpp",
                "#include \"with space.h\"\nint spaced() { return spaced_value(); }\n",
            ),
            ("other.cpp", "int other() { return 2; }\n"),
        ],
    );
    let each = [("TLVCORE_DERIVE_UNITS", "0")];
    let first = {
        s.build_ok(&each);
        s.objects()
    };
    assert_eq!(s.count(".o"), 3, "{:?}", first);

    // An edit of another source leaves the unit of the spaced header alone:
    // the depfile's escaped space is read as part of the name.
    s.write("other.cpp", "int other() { return 3; }\n");
    s.build_ok(&each);
    let second = s.objects();
    assert_eq!(kept(&first, &second), 2, "{:?} then {:?}", first, second);

    // An edit of the header rebuilds the unit that includes it, alone.
    s.write("with space.h", "inline int spaced_value() { return 4; }\n");
    s.build_ok(&each);
    let third = s.objects();
    assert_eq!(kept(&second, &third), 2, "{:?} then {:?}", second, third);

    // A deleted source takes its unit's files with it.
    fs::remove_file(s.dir.join("src/other.cpp")).expect("delete a source");
    s.build_ok(&each);
    let fourth = s.objects();
    for extension in [".cpp", ".o", ".d", ".log"] {
        assert_eq!(s.count(extension), 2, "{}: {:?}", extension, fourth);
    }
    assert_eq!(kept(&third, &fourth), 2, "{:?} then {:?}", third, fourth);
}
