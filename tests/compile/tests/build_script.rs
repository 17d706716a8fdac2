//! The bridge's build script on small engines of the tests' own making: a
//! few C++ sources in place of the real engine, so that each behaviour
//! (which compiler and flags it takes from the environment, a failing
//! source, one unit or two, what makes it run again) builds in a moment.
//! `cargo check` runs the script exactly as a build does and leaves the
//! proc-macro itself unlinked. build_plan.rs checks the decisions for other
//! platforms; this file checks that the script carries them out.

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
const SCRIPT_VARS: [&str; 4] = ["CXX", "CXXFLAGS", "AR", "CXXSTDLIB"];

struct Outcome {
    success: bool,
    stderr: String,
}

struct Stub {
    dir: PathBuf,
    target: PathBuf,
}

/// A copy of the bridge crate in its own directory, with the bridge's lib.rs
/// and an engine/ whose src/ holds `sources` (name, text), with unity files
/// of its own: the entry points in one unit, `sources` in the other.
fn stub(name: &str, sources: &[(&str, &str)]) -> Stub {
    let root = Path::new(env!("CARGO_MANIFEST_DIR")).join("../..");
    let (bridge, engine) = (root.join("derive"), root.join("engine"));
    let work = Path::new(env!("CARGO_TARGET_TMPDIR"))
        .join("build-script")
        .join(name);
    let _ = fs::remove_dir_all(&work);
    let dir = work.join("bridge");
    for sub in ["src", "engine/src", "engine/include", "engine/unity"] {
        fs::create_dir_all(dir.join(sub)).expect("create stub crate");
    }
    for file in ["build.rs", "toolchain.rs", "src/lib.rs"] {
        fs::copy(bridge.join(file), dir.join(file)).expect("copy the script");
    }
    for file in ["unity/all.cpp", "include/tlv_engine.h"] {
        fs::copy(engine.join(file), dir.join("engine").join(file)).expect("copy the engine's");
    }
    let manifest = fs::read_to_string(bridge.join("Cargo.toml")).expect("read manifest");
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
    fs::write(
        stub.dir.join("engine/unity/part1.cpp"),
        format!("#include \"../src/{}\"\n", ENTRY.0),
    )
    .expect("write a unity file");
    let mut second = String::new();
    for &(name, text) in sources {
        stub.write(name, text);
        if name.ends_with(".cpp") {
            second.push_str(&format!("#include \"../src/{}\"\n", name));
        }
    }
    fs::write(stub.dir.join("engine/unity/part2.cpp"), second).expect("write a unity file");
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
        self.build_jobs(env, None)
    }

    /// The same, with cargo's `-j` at `jobs` when given.
    fn build_jobs(&self, env: &[(&str, &str)], jobs: Option<&str>) -> Outcome {
        let mut cmd = Command::new(cargo());
        cmd.arg("check");
        if let Some(jobs) = jobs {
            cmd.arg("-j").arg(jobs);
        }
        cmd.arg("--offline")
            .arg("--manifest-path")
            .arg(self.dir.join("Cargo.toml"))
            .env("CARGO_TARGET_DIR", &self.target)
            .env("CARGO_TERM_COLOR", "never");
        let host = host();
        for var in SCRIPT_VARS {
            cmd.env_remove(var)
                .env_remove(format!("HOST_{}", var))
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
        fs::write(self.dir.join("engine/src").join(name), text).expect("write source");
    }

    /// The archive the script wrote: its members and its time.
    fn archive(&self) -> (Vec<String>, std::time::SystemTime) {
        for entry in fs::read_dir(self.target.join("debug/build")).expect("build dir") {
            let lib = entry.expect("entry").path().join("out/libtlvengine.a");
            if let Ok(time) = fs::metadata(&lib).and_then(|m| m.modified()) {
                let out = Command::new("ar")
                    .arg("t")
                    .arg(&lib)
                    .output()
                    .expect("cannot run ar");
                let members = String::from_utf8_lossy(&out.stdout)
                    .lines()
                    .map(String::from)
                    .collect();
                return (members, time);
            }
        }
        panic!("no archive under {}", self.target.display())
    }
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
        (
            vec![("HOST_CXX", "/nonexistent/host"), ("CXX", "c++")],
            false,
            "(tried: /nonexistent/host)",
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
fn a_source_that_does_not_compile_fails_the_build_with_its_message() {
    let s = stub(
        "broken",
        &[
            ("fine.cpp", "int fine() { return 1; }\n"),
            ("broken.cpp", "int broken( { return 1; }\n"),
        ],
    );
    // Two units side by side, and one for a single job.
    for jobs in [None, Some("1")] {
        let out = s.build_jobs(&[], jobs);
        assert!(!out.success, "-j {:?}: built:\n{}", jobs, out.stderr);
        for text in ["broken.cpp", "error: compiling the C++ engine failed"] {
            assert!(
                out.stderr.contains(text),
                "-j {:?}: no {:?} in:\n{}",
                jobs,
                text,
                out.stderr
            );
        }
    }
}

#[test]
fn the_units_follow_the_job_count_and_the_script_reruns_on_what_it_reads() {
    let s = stub(
        "rerun",
        &[
            ("value.h", "inline int value() { return 1; }\n"),
            (
                "uses.cpp",
                "#include \"value.h\"\nint uses() { return value(); }\n",
            ),
        ],
    );
    // (cargo's -j, the archive's members), each a clean build: cargo does
    // not run the script again for another job count.
    for (jobs, members) in [
        (Some("1"), vec!["all.o"]),
        (Some("2"), vec!["part1.o", "part2.o"]),
    ] {
        let _ = fs::remove_dir_all(&s.target);
        s.build_jobs(&[], jobs);
        assert_eq!(s.archive().0, members, "-j {:?}", jobs);
    }

    // (what changes before the build, whether the script runs again)
    let header = || s.write("value.h", "inline int value() { return 2; }\n");
    let unity = || {
        let path = s.dir.join("engine/unity/part2.cpp");
        let text = fs::read_to_string(&path).expect("read a unity file");
        fs::write(&path, text).expect("write a unity file");
    };
    let cases: Vec<(&str, Box<dyn Fn()>, Vec<(&str, &str)>, bool)> = vec![
        ("nothing", Box::new(|| {}), vec![], false),
        ("a header under src/", Box::new(header), vec![], true),
        ("nothing again", Box::new(|| {}), vec![], false),
        ("a unity file", Box::new(unity), vec![], true),
        ("CXXFLAGS", Box::new(|| {}), vec![("CXXFLAGS", "-DX")], true),
        (
            "CXXSTDLIB",
            Box::new(|| {}),
            vec![("CXXFLAGS", "-DX"), ("CXXSTDLIB", "stdc++")],
            true,
        ),
    ];
    for (what, change, env, reruns) in &cases {
        let before = s.archive().1;
        // Coarse file times must still see the edit as newer.
        std::thread::sleep(std::time::Duration::from_millis(20));
        change();
        let out = s.build_ok(env);
        let after = s.archive().1;
        assert_eq!(after != before, *reruns, "{}:\n{}", what, out.stderr);
    }
}
