//! The bridge's build decisions for platforms this machine is not: the
//! decision part of derive/build.rs is a function from environment variables
//! to commands, so each case is a fake environment and the plan it yields.
//! Also: every engine source is in one of the unity files build.rs compiles.

#[path = "../../../derive/toolchain.rs"]
#[allow(dead_code)]
mod toolchain;

use std::collections::BTreeSet;
use std::fs;
use std::path::Path;

/// The plan for the variables `vars` beside the ones cargo always sets.
fn plan_for(triple: &str, vars: &[(&str, &str)]) -> toolchain::Plan {
    let manifest = if triple.contains("-windows") {
        "C:\\crate"
    } else {
        "/crate"
    };
    let out = if triple.contains("-windows") {
        "C:\\out"
    } else {
        "/out"
    };
    let fixed = [
        ("CARGO_MANIFEST_DIR", manifest),
        ("OUT_DIR", out),
        ("TARGET", triple),
        ("HOST", triple),
    ];
    let env = |name: &str| {
        vars.iter()
            .chain(fixed.iter())
            .find(|(k, _)| *k == name)
            .map(|(_, v)| v.to_string())
    };
    toolchain::plan(&env).unwrap_or_else(|e| panic!("{}: {}", triple, e))
}

/// A plan as the lines a reader would check it by; the unit commands name
/// the compiler that is tried first.
fn render(plan: &toolchain::Plan) -> Vec<String> {
    let mut lines = Vec::new();
    let first = plan.compilers[0].join(" ");
    let tried: Vec<String> = plan.compilers.iter().map(|c| c.join(" ")).collect();
    lines.push(format!("try {}", tried.join(" | ")));
    for args in &plan.compiles {
        lines.push(format!("{} {}", first, args.join(" ")));
    }
    lines.push(plan.archive.join(" "));
    for line in &plan.cargo {
        if !line.starts_with("rerun-") {
            lines.push(format!("cargo:{}", line));
        }
    }
    lines
}

fn lines(text: &str) -> Vec<String> {
    text.lines().map(|l| l.trim().to_string()).collect()
}

#[test]
fn each_platform_gets_its_compiler_flags_archiver_and_runtime() {
    // (triple, the whole plan)
    let unix = |runtime: &str| {
        format!(
            "try clang++ | c++ | g++
             clang++ -std=c++17 -O0 -g0 -DNDEBUG -fPIC -I/crate/engine/src -I/crate/engine/include -c /crate/engine/unity/part1.cpp -o /out/part1.o
             clang++ -std=c++17 -O0 -g0 -DNDEBUG -fPIC -I/crate/engine/src -I/crate/engine/include -c /crate/engine/unity/part2.cpp -o /out/part2.o
             ar crs /out/libtlvengine.a /out/part1.o /out/part2.o
             cargo:rustc-link-search=native=/out
             cargo:rustc-link-lib=static=tlvengine
             cargo:rustc-link-lib=dylib={}",
            runtime
        )
    };
    let cases = [
        ("x86_64-unknown-linux-gnu", unix("stdc++")),
        ("aarch64-unknown-linux-gnu", unix("stdc++")),
        ("x86_64-unknown-linux-musl", unix("stdc++")),
        ("aarch64-apple-darwin", unix("c++")),
        ("x86_64-apple-darwin", unix("c++")),
        ("x86_64-unknown-freebsd", unix("c++")),
        ("x86_64-unknown-openbsd", unix("c++")),
        ("x86_64-unknown-netbsd", unix("stdc++")),
        ("aarch64-linux-android", unix("c++_shared")),
        (
            "x86_64-pc-windows-msvc",
            "try cl.exe
             cl.exe /nologo /std:c++17 /EHsc /Od /DNDEBUG /MD /IC:\\crate\\engine\\src /IC:\\crate\\engine\\include /c C:\\crate\\engine\\unity\\part1.cpp /FoC:\\out\\part1.obj
             cl.exe /nologo /std:c++17 /EHsc /Od /DNDEBUG /MD /IC:\\crate\\engine\\src /IC:\\crate\\engine\\include /c C:\\crate\\engine\\unity\\part2.cpp /FoC:\\out\\part2.obj
             lib.exe /nologo /OUT:C:\\out\\tlvengine.lib C:\\out\\part1.obj C:\\out\\part2.obj
             cargo:rustc-link-search=native=C:\\out
             cargo:rustc-link-lib=static=tlvengine"
                .to_string(),
        ),
        (
            "x86_64-pc-windows-gnu",
            "try clang++ | c++ | g++
             clang++ -std=c++17 -O0 -g0 -DNDEBUG -IC:\\crate\\engine\\src -IC:\\crate\\engine\\include -c C:\\crate\\engine\\unity\\part1.cpp -o C:\\out\\part1.o
             clang++ -std=c++17 -O0 -g0 -DNDEBUG -IC:\\crate\\engine\\src -IC:\\crate\\engine\\include -c C:\\crate\\engine\\unity\\part2.cpp -o C:\\out\\part2.o
             ar crs C:\\out\\libtlvengine.a C:\\out\\part1.o C:\\out\\part2.o
             cargo:rustc-link-search=native=C:\\out
             cargo:rustc-link-lib=static=tlvengine
             cargo:rustc-link-lib=dylib=stdc++"
                .to_string(),
        ),
    ];
    for (triple, expected) in &cases {
        assert_eq!(
            render(&plan_for(triple, &[])),
            lines(expected),
            "{}",
            triple
        );
    }
}

#[test]
fn variables_choose_as_the_c_and_cxx_build_conventions_say() {
    let gnu = "x86_64-unknown-linux-gnu";
    let msvc = "x86_64-pc-windows-msvc";
    let mac = "aarch64-apple-darwin";
    // (triple, environment, what the plan must contain: `try` the compilers
    // tried, `flags` the user's flags as they end the compile, `ar` the
    // archive command's program, `lib` the runtime linked or "-" for none)
    type Case<'a> = (&'a str, Vec<(&'a str, &'a str)>, &'a str, &'a str);
    let cases: Vec<Case> = vec![
        // The compiler: CXX_<triple>, CXX_<triple_underscored>, HOST_CXX, CXX.
        (gnu, vec![("CXX", "clang++")], "try", "clang++"),
        (
            gnu,
            vec![
                ("CXX_x86_64-unknown-linux-gnu", "g++-12"),
                ("CXX", "clang++"),
            ],
            "try",
            "g++-12",
        ),
        (
            gnu,
            vec![
                ("CXX_x86_64_unknown_linux_gnu", "g++-13"),
                ("HOST_CXX", "x"),
            ],
            "try",
            "g++-13",
        ),
        (
            gnu,
            vec![("HOST_CXX", "clang++-14"), ("CXX", "g++")],
            "try",
            "clang++-14",
        ),
        // Only whitespace is unset; a command's further words are arguments.
        (gnu, vec![("CXX", "  ")], "try", "clang++ | c++ | g++"),
        (
            gnu,
            vec![("CXX", "ccache  g++ -m64")],
            "try",
            "ccache g++ -m64",
        ),
        (msvc, vec![("CXX", "clang-cl")], "try", "clang-cl"),
        // The user's flags, last and from the first variable set.
        (gnu, vec![("CXXFLAGS", "-O1 -Wall")], "flags", "-O1 -Wall"),
        (
            gnu,
            vec![
                ("CXXFLAGS_x86_64-unknown-linux-gnu", "-DA"),
                ("CXXFLAGS", "-DB"),
            ],
            "flags",
            "-DA",
        ),
        (
            gnu,
            vec![("HOST_CXXFLAGS", "-DH"), ("CXXFLAGS", "-DB")],
            "flags",
            "-DH",
        ),
        (msvc, vec![("CXXFLAGS", "/W4")], "flags", "/W4"),
        // The archiver.
        (gnu, vec![("AR", "llvm-ar")], "ar", "llvm-ar crs"),
        (
            gnu,
            vec![("AR_x86_64_unknown_linux_gnu", "gcc-ar"), ("AR", "llvm-ar")],
            "ar",
            "gcc-ar crs",
        ),
        (msvc, vec![("AR", "llvm-lib")], "ar", "llvm-lib /nologo"),
        // The runtime: CXXSTDLIB (empty: none), else -stdlib= in the user's
        // flags, else the platform's.
        (gnu, vec![("CXXSTDLIB", "")], "lib", "-"),
        (gnu, vec![("CXXSTDLIB", "c++")], "lib", "c++"),
        (gnu, vec![("CXXFLAGS", "-stdlib=libc++")], "lib", "c++"),
        (
            gnu,
            vec![("CXXFLAGS", "-stdlib=libc++"), ("CXXSTDLIB", "stdc++")],
            "lib",
            "stdc++",
        ),
        (
            mac,
            vec![("CXXFLAGS", "-stdlib=libstdc++")],
            "lib",
            "stdc++",
        ),
        (
            gnu,
            vec![
                ("CXXSTDLIB_x86_64-unknown-linux-gnu", "c++abi"),
                ("CXXSTDLIB", "c++"),
            ],
            "lib",
            "c++abi",
        ),
        (msvc, vec![("CXXSTDLIB", "")], "lib", "-"),
    ];
    for (triple, env, what, expected) in &cases {
        let plan = plan_for(triple, env);
        let found = match *what {
            "try" => {
                let tried: Vec<String> = plan.compilers.iter().map(|c| c.join(" ")).collect();
                tried.join(" | ")
            }
            "flags" => {
                // What comes between our own flags and the unit's file.
                let args = &plan.compiles[0];
                let own = args.iter().rposition(|a| a.contains("include")).unwrap();
                let end = args.iter().position(|a| a == "-c" || a == "/c").unwrap();
                args[own + 1..end].join(" ")
            }
            "ar" => plan.archive[..2].join(" "),
            "lib" => {
                let libs: Vec<&String> = plan
                    .cargo
                    .iter()
                    .filter(|l| l.starts_with("rustc-link-lib=dylib="))
                    .collect();
                match libs.as_slice() {
                    [] => "-".to_string(),
                    [one] => one["rustc-link-lib=dylib=".len()..].to_string(),
                    more => panic!("{} runtimes: {:?}", more.len(), more),
                }
            }
            _ => unreachable!(),
        };
        assert_eq!(found, *expected, "{} {:?}: {}", triple, env, what);
    }
}

#[test]
fn one_job_compiles_one_unit_and_msvc_follows_crt_static() {
    let gnu = plan_for("x86_64-unknown-linux-gnu", &[("NUM_JOBS", "1")]);
    assert_eq!(gnu.compiles.len(), 1, "{:?}", gnu.compiles);
    assert!(gnu.compiles[0].contains(&"/crate/engine/unity/all.cpp".to_string()));
    assert_eq!(gnu.archive[3..], ["/out/all.o".to_string()]);
    for jobs in ["2", "15"] {
        let plan = plan_for("x86_64-unknown-linux-gnu", &[("NUM_JOBS", jobs)]);
        assert_eq!(plan.compiles.len(), 2, "NUM_JOBS={}", jobs);
    }

    // (CARGO_CFG_TARGET_FEATURE, the runtime flag)
    for (features, flag) in [
        ("", "/MD"),
        ("sse2,crt-static", "/MT"),
        ("crt-static-ish,sse2", "/MD"),
    ] {
        let plan = plan_for(
            "x86_64-pc-windows-msvc",
            &[("CARGO_CFG_TARGET_FEATURE", features)],
        );
        for args in &plan.compiles {
            assert!(
                args.contains(&flag.to_string()),
                "{:?}: {:?}",
                features,
                args
            );
        }
    }
}

#[test]
fn every_variable_read_reruns_the_script_and_a_missing_compiler_says_what_to_set() {
    let plan = plan_for("x86_64-unknown-linux-gnu", &[]);
    for var in [
        "CXX_x86_64-unknown-linux-gnu",
        "CXX_x86_64_unknown_linux_gnu",
        "HOST_CXX",
        "CXX",
        "CXXFLAGS",
        "AR",
        "CXXSTDLIB",
    ] {
        let line = format!("rerun-if-env-changed={}", var);
        assert!(
            plan.cargo.contains(&line),
            "no {} in {:?}",
            line,
            plan.cargo
        );
    }
    for path in [
        "build.rs",
        "toolchain.rs",
        "engine/unity",
        "engine/src",
        "engine/include",
    ] {
        let line = format!("rerun-if-changed={}", path);
        assert!(
            plan.cargo.contains(&line),
            "no {} in {:?}",
            line,
            plan.cargo
        );
    }

    // (triple, environment, what the message must say)
    let cases: [(&str, &[(&str, &str)], &str); 5] = [
        (
            "x86_64-unknown-linux-gnu",
            &[],
            "(tried: clang++, c++, g++).\n       Install one (Debian and Ubuntu: `apt-get install g++`",
        ),
        ("x86_64-unknown-linux-gnu", &[("CXX", "/opt/cxx -v")], "(tried: /opt/cxx)."),
        ("x86_64-unknown-linux-musl", &[], "apk add g++"),
        ("aarch64-apple-darwin", &[], "xcode-select --install"),
        ("x86_64-pc-windows-msvc", &[], "(tried: cl.exe).\n       Run the build from a Developer Command Prompt"),
    ];
    for (triple, env, text) in &cases {
        let message = plan_for(triple, env).missing_compiler;
        assert!(
            message.contains(text),
            "{}: no {:?} in {}",
            triple,
            text,
            message
        );
        let var = format!("CXX_{}", triple.replace('-', "_"));
        assert!(message.contains(&var), "{}: {}", triple, message);
    }

    // The engine is built for the host that runs rustc.
    let cross = plan_for(
        "x86_64-unknown-linux-gnu",
        &[("TARGET", "aarch64-apple-darwin")],
    );
    for line in [
        "rerun-if-env-changed=CXX_x86_64-unknown-linux-gnu",
        "rustc-link-lib=dylib=stdc++",
    ] {
        assert!(cross.cargo.contains(&line.to_string()), "{:?}", cross.cargo);
    }

    let none = |_: &str| None;
    match toolchain::plan(&none) {
        Ok(plan) => panic!("a plan without cargo's variables: {:?}", plan.cargo),
        Err(e) => assert!(e.contains("CARGO_MANIFEST_DIR"), "{}", e),
    }
}

/// The engine sources a unity file includes, as paths under engine/src.
fn included(unity: &Path) -> Vec<String> {
    let text = fs::read_to_string(unity).expect("read a unity file");
    text.lines()
        .filter_map(|l| l.trim().strip_prefix("#include \""))
        .map(|l| l.trim_end_matches('"').to_string())
        .collect()
}

fn engine_sources(dir: &Path, under: &str, out: &mut BTreeSet<String>) {
    for entry in fs::read_dir(dir).expect("read engine/src") {
        let path = entry.expect("entry").path();
        let name = path.file_name().unwrap().to_string_lossy().into_owned();
        let rel = format!("{}{}", under, name);
        if path.is_dir() {
            // The ASN.1 front end serves tlvderive alone; compiling it in
            // every user's build of the bridge would cost them for nothing.
            if rel == "asn1" {
                continue;
            }
            engine_sources(&path, &format!("{}/", rel), out);
        } else if name.ends_with(".cpp") && !name.ends_with("_test.cpp") {
            out.insert(rel);
        }
    }
}

#[test]
fn every_engine_source_is_in_exactly_one_unity_file() {
    let engine = Path::new(env!("CARGO_MANIFEST_DIR")).join("../../engine");
    let mut sources = BTreeSet::new();
    engine_sources(&engine.join("src"), "", &mut sources);
    assert!(sources.contains("syntax/parse.cpp"), "{:?}", sources);

    let mut listed = BTreeSet::new();
    for unit in ["part1", "part2"] {
        for path in included(&engine.join(format!("unity/{}.cpp", unit))) {
            let rel = path
                .strip_prefix("../src/")
                .unwrap_or_else(|| panic!("{}.cpp includes {} outside src/", unit, path));
            assert!(
                listed.insert(rel.to_string()),
                "{} is in a unity file twice",
                rel
            );
        }
    }
    let missing: Vec<&String> = sources.difference(&listed).collect();
    assert!(
        missing.is_empty(),
        "not compiled by build.rs (add them to engine/unity/part1.cpp or part2.cpp): {:?}",
        missing
    );
    let gone: Vec<&String> = listed.difference(&sources).collect();
    assert!(
        gone.is_empty(),
        "unity files include missing sources: {:?}",
        gone
    );
    assert_eq!(
        included(&engine.join("unity/all.cpp")),
        ["part1.cpp", "part2.cpp"]
    );
}
