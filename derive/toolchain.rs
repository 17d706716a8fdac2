// What build.rs runs, decided from the environment alone: which compiler
// and flags, which archiver, which C++ runtime to link. Nothing here touches
// the file system or starts a process, so tests/compile includes this file
// too and checks the decisions for many platforms from fake environments.

/// The compiler's own flags: standard, no optimisation and no debug info.
/// Every user of the derives compiles the engine on each clean build, while
/// one derive call takes a fraction of a millisecond even unoptimised, so the
/// engine is built for compile speed (bench/build_cost.sh --matrix). NDEBUG:
/// a failed assertion would abort rustc.
const UNIX_FLAGS: [&str; 4] = ["-std=c++17", "-O0", "-g0", "-DNDEBUG"];
const MSVC_FLAGS: [&str; 5] = ["/nologo", "/std:c++17", "/EHsc", "/Od", "/DNDEBUG"];

/// The unity files under unity/. Two side by side cost a sixth (g++) to a
/// quarter (clang++) more compiler work than one unit of everything, since
/// each parses the standard headers again, but on two cores a clean build
/// finishes in some 60% of the time (bench/engine_units.sh). With a single
/// job that extra work buys nothing, so all.cpp holds both.
const UNITS: [&str; 2] = ["part1", "part2"];
const ONE_UNIT: &str = "all";

/// Everything build.rs does, in order.
pub struct Plan {
    /// The compilers to try, in order, each as its program and its own
    /// leading arguments: the first that starts compiles every unit.
    pub compilers: Vec<Vec<String>>,
    /// The arguments after the compiler's own, one list for each unit; the
    /// units compile at the same time.
    pub compiles: Vec<Vec<String>>,
    /// The archiver and all its arguments.
    pub archive: Vec<String>,
    /// The archive, removed before it is written so that nothing stale
    /// lingers in it.
    pub library: String,
    /// The `cargo:` lines, without the prefix.
    pub cargo: Vec<String>,
    /// What to tell a user on whose machine no compiler starts.
    pub missing_compiler: String,
}

/// The platform facts the decisions depend on, read off the target triple.
struct Platform {
    msvc: bool,
    windows: bool,
    runtime: &'static str,
    install: &'static str,
}

fn platform(triple: &str) -> Platform {
    let has = |part: &str| triple.contains(part);
    let msvc = has("-msvc");
    let windows = has("-windows");
    // The C++ runtime the platform's own compiler links by default.
    let runtime = if msvc {
        ""
    } else if has("-android") {
        "c++_shared"
    } else if has("-apple-")
        || has("-freebsd")
        || has("-openbsd")
        || has("-windows-gnullvm")
        || has("-linux-ohos")
    {
        "c++"
    } else {
        // GNU/Linux and musl (Alpine's g++ and clang++ both use libstdc++),
        // MinGW, NetBSD and DragonFly (GCC in base), illumos.
        "stdc++"
    };
    let install = if msvc {
        "Run the build from a Developer Command Prompt for Visual Studio, where \
         cl.exe is on PATH, or set CXX"
    } else if has("-apple-") {
        "Install Xcode's command line tools (`xcode-select --install`) or set CXX"
    } else if has("-freebsd") || has("-openbsd") || has("-netbsd") || has("-dragonfly") {
        "Install a C++ compiler (the base system's c++, or the clang or gcc \
         package) or set CXX"
    } else if has("-linux-musl") {
        "Install one (Alpine: `apk add g++`) or set CXX"
    } else {
        "Install one (Debian and Ubuntu: `apt-get install g++`, Fedora: \
         `dnf install gcc-c++`) or set CXX"
    };
    Platform {
        msvc,
        windows,
        runtime,
        install,
    }
}

/// Reads the variables build.rs depends on and records each name, so that
/// cargo runs the script again when one of them changes.
struct Vars<'a> {
    env: &'a dyn Fn(&str) -> Option<String>,
    triple: String,
    cargo: Vec<String>,
}

impl<'a> Vars<'a> {
    fn get(&mut self, name: &str) -> Option<String> {
        self.cargo.push(format!("rerun-if-env-changed={}", name));
        (self.env)(name)
    }

    /// NAME_<triple>, NAME_<triple with underscores>, HOST_NAME, then NAME:
    /// the first that is set. The engine runs inside rustc, so it is always
    /// built for the host, whose variables carry the HOST_ prefix. With
    /// `blank_is_unset`, a variable of only whitespace counts as unset.
    fn for_host(&mut self, name: &str, blank_is_unset: bool) -> Option<String> {
        let names = [
            format!("{}_{}", name, self.triple),
            format!("{}_{}", name, self.triple.replace('-', "_")),
            format!("HOST_{}", name),
            name.to_string(),
        ];
        for name in &names {
            if let Some(value) = self.get(name) {
                if !(blank_is_unset && value.trim().is_empty()) {
                    return Some(value);
                }
            }
        }
        None
    }
}

fn words(text: &str) -> Vec<String> {
    text.split_whitespace().map(String::from).collect()
}

/// The plan for the environment `env`, or what is missing from it.
pub fn plan(env: &dyn Fn(&str) -> Option<String>) -> Result<Plan, String> {
    let required = |name: &str| {
        env(name).ok_or_else(|| format!("error: {} is not set; build.rs runs under cargo", name))
    };
    let manifest = required("CARGO_MANIFEST_DIR")?;
    let out_dir = required("OUT_DIR")?;
    // rustc loads the proc macro, so the engine runs on the host, even when
    // the crate using the derives is cross-compiled (cargo then sets TARGET
    // to the host as well, for the script of a proc macro).
    let triple = match env("HOST") {
        Some(host) => host,
        None => required("TARGET")?,
    };
    let p = platform(&triple);
    let sep = if p.windows { "\\" } else { "/" };
    let join = |dir: &str, name: &str| format!("{}{}{}", dir, sep, name);
    let mut vars = Vars {
        env,
        triple: triple.clone(),
        cargo: Vec::new(),
    };
    for watched in [
        "build.rs",
        "toolchain.rs",
        "engine/unity",
        "engine/src",
        "engine/include",
    ] {
        vars.cargo.push(format!("rerun-if-changed={}", watched));
    }

    let compilers = match vars.for_host("CXX", true) {
        Some(cxx) => vec![words(&cxx)],
        None if p.msvc => vec![words("cl.exe")],
        // clang++ first: it compiles this engine with less than half of
        // g++'s work, and `c++` is g++ on most Linux systems.
        None => vec![words("clang++"), words("c++"), words("g++")],
    };
    let mut flags: Vec<String> = Vec::new();
    let engine = join(&manifest, "engine");
    let (src, include) = (join(&engine, "src"), join(&engine, "include"));
    if p.msvc {
        flags.extend(MSVC_FLAGS.iter().map(|f| f.to_string()));
        // The C runtime rustc links: the DLL unless crt-static is on.
        let features = env("CARGO_CFG_TARGET_FEATURE").unwrap_or_default();
        let crt_static = features.split(',').any(|f| f == "crt-static");
        flags.push(if crt_static { "/MT" } else { "/MD" }.to_string());
        flags.push(format!("/I{}", src));
        flags.push(format!("/I{}", include));
    } else {
        flags.extend(UNIX_FLAGS.iter().map(|f| f.to_string()));
        if !p.windows {
            flags.push("-fPIC".to_string());
        }
        flags.push(format!("-I{}", src));
        flags.push(format!("-I{}", include));
    }
    // The user's flags come last, so that they win over ours.
    let user_flags = words(&vars.for_host("CXXFLAGS", true).unwrap_or_default());
    flags.extend(user_flags.iter().cloned());

    let single_job = env("NUM_JOBS").map_or(false, |n| n.trim() == "1");
    let units: Vec<&str> = if single_job {
        vec![ONE_UNIT]
    } else {
        UNITS.to_vec()
    };
    let object_ext = if p.msvc { "obj" } else { "o" };
    let mut compiles = Vec::new();
    let mut objects = Vec::new();
    for unit in units {
        let source = join(&join(&engine, "unity"), &format!("{}.cpp", unit));
        let object = join(&out_dir, &format!("{}.{}", unit, object_ext));
        let mut args = flags.clone();
        if p.msvc {
            args.extend(["/c".to_string(), source, format!("/Fo{}", object)]);
        } else {
            args.extend(["-c".to_string(), source, "-o".to_string(), object.clone()]);
        }
        compiles.push(args);
        objects.push(object);
    }

    let (library, mut archive) = if p.msvc {
        let library = join(&out_dir, "tlvengine.lib");
        let archiver = vars
            .for_host("AR", true)
            .unwrap_or_else(|| "lib.exe".into());
        let mut archive = words(&archiver);
        archive.extend(["/nologo".to_string(), format!("/OUT:{}", library)]);
        (library, archive)
    } else {
        let library = join(&out_dir, "libtlvengine.a");
        let archiver = vars.for_host("AR", true).unwrap_or_else(|| "ar".into());
        let mut archive = words(&archiver);
        archive.extend(["crs".to_string(), library.clone()]);
        (library, archive)
    };
    archive.extend(objects);

    // CXXSTDLIB set but empty links no C++ runtime. Unset, a -stdlib= among
    // the user's flags (clang++'s libc++ on Linux) names the one the objects
    // need.
    let runtime = match vars.for_host("CXXSTDLIB", false) {
        Some(lib) => lib.trim().to_string(),
        None => {
            let chosen = user_flags
                .iter()
                .rev()
                .find_map(|f| f.strip_prefix("-stdlib=lib"));
            chosen.unwrap_or(p.runtime).to_string()
        }
    };
    let mut cargo = vars.cargo;
    cargo.push(format!("rustc-link-search=native={}", out_dir));
    cargo.push("rustc-link-lib=static=tlvengine".to_string());
    if !runtime.is_empty() {
        cargo.push(format!("rustc-link-lib=dylib={}", runtime));
    }

    let tried: Vec<&str> = compilers.iter().map(|c| c[0].as_str()).collect();
    let missing_compiler = format!(
        "error: tlvcore-derive needs a C++17 compiler to build its engine, and none was found \
         (tried: {}).\n       {} (or CXX_{}) to the compiler's command.",
        tried.join(", "),
        p.install,
        triple.replace('-', "_"),
    );
    Ok(Plan {
        compilers,
        compiles,
        archive,
        library,
        cargo,
        missing_compiler,
    })
}
