// Compiles the C++ engine under src/ into a static library for the bridge,
// with the system C++ compiler and no crate dependencies: every user of the
// derives pays for this build, so it runs the translation units in parallel
// and, on a rebuild, recompiles only those whose source or headers changed.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Stdio};
use std::thread;
use std::time::SystemTime;

// Every user pays the engine's compile on each clean build, while one derive
// call is a fraction of a millisecond even unoptimised: -O0 builds the engine
// in about a quarter of clang++'s -O1 time and 60% of g++'s
// (bench/build_cost.sh --matrix).
// NDEBUG: a failed assertion would abort rustc.
const OPT_FLAGS: &[&str] = &["-O0", "-g0", "-DNDEBUG"];
// At most this many unity units; bench/build_cost.sh measures the choice and
// overrides it with TLVCORE_DERIVE_UNITS (0: every source on its own).
const UNITY_UNITS: usize = 2;

struct Compiler {
    program: OsString,
    args: Vec<OsString>,
    is_clang: bool,
}

fn split_words(s: &str) -> Vec<OsString> {
    s.split_whitespace().map(OsString::from).collect()
}

fn env_var(name: &str) -> Option<String> {
    println!("cargo:rerun-if-env-changed={}", name);
    env::var(name).ok().filter(|v| !v.trim().is_empty())
}

fn target_env_var(name: &str) -> Option<String> {
    let target = env::var("TARGET").unwrap_or_default();
    env_var(&format!("{}_{}", name, target))
        .or_else(|| env_var(&format!("{}_{}", name, target.replace('-', "_"))))
        .or_else(|| env_var(name))
}

fn probe(program: &OsString, args: &[OsString]) -> Option<String> {
    let out = Command::new(program)
        .args(args)
        .arg("--version")
        .stdin(Stdio::null())
        .output()
        .ok()?;
    if out.status.success() {
        Some(String::from_utf8_lossy(&out.stdout).into_owned())
    } else {
        None
    }
}

fn find_compiler() -> Compiler {
    let candidates: Vec<Vec<OsString>> = match target_env_var("CXX") {
        Some(cxx) => vec![split_words(&cxx)],
        // clang++ first: at -O0 it builds this engine in about two thirds
        // of g++'s time (bench/build_cost.sh --matrix).
        None => ["clang++", "c++", "g++"]
            .iter()
            .map(|c| vec![OsString::from(c)])
            .collect(),
    };
    for words in &candidates {
        let (program, args) = (words[0].clone(), words[1..].to_vec());
        if let Some(version) = probe(&program, &args) {
            return Compiler {
                program,
                args,
                is_clang: version.contains("clang"),
            };
        }
    }
    let tried: Vec<String> = candidates
        .iter()
        .map(|w| w[0].to_string_lossy().into_owned())
        .collect();
    eprintln!(
        "error: tlvcore-derive needs a C++17 compiler to build its engine, and none was found \
         (tried: {}).\n       Install one (Debian: `apt-get install g++`) or point the CXX \
         environment variable at it.",
        tried.join(", ")
    );
    std::process::exit(1);
}

fn collect_sources(dir: &Path, out: &mut Vec<PathBuf>) {
    let entries = match fs::read_dir(dir) {
        Ok(e) => e,
        Err(e) => panic!("cannot read {}: {}", dir.display(), e),
    };
    for entry in entries.flatten() {
        let path = entry.path();
        if path.is_dir() {
            collect_sources(&path, out);
        } else {
            let name = path.file_name().and_then(|n| n.to_str()).unwrap_or("");
            if name.ends_with(".cpp") && !name.ends_with("_test.cpp") {
                out.push(path);
            }
        }
    }
}

fn mtime(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// The files a depfile written by -MMD names (the source and its headers).
fn depfile_inputs(text: &str) -> Vec<PathBuf> {
    let joined = text.replace("\\\r\n", " ").replace("\\\n", " ");
    let body = match joined.find(": ") {
        Some(i) => &joined[i + 2..],
        None => return Vec::new(),
    };
    let body = body.replace("\\ ", "\u{0}");
    body.split_whitespace()
        .map(|w| PathBuf::from(w.replace('\u{0}', " ")))
        .collect()
}

/// An object is current when it and its depfile exist and nothing the
/// depfile names is newer than it.
fn is_current(obj: &Path, dep: &Path) -> bool {
    let built = match mtime(obj) {
        Some(t) => t,
        None => return false,
    };
    let text = match fs::read_to_string(dep) {
        Ok(t) => t,
        Err(_) => return false,
    };
    let inputs = depfile_inputs(&text);
    !inputs.is_empty()
        && inputs.iter().all(|p| match mtime(p) {
            Some(t) => t <= built,
            None => false,
        })
}

struct Job {
    source: PathBuf,
    obj: PathBuf,
    dep: PathBuf,
}

/// Runs the jobs, at most `workers` compiler processes at a time, and
/// returns those that failed with the compiler's messages. Each compiler
/// writes its messages to a file beside its object: no threads to drain
/// pipes, which would cost more to compile here than they ever save.
fn compile_all(
    cxx: &Compiler,
    flags: &[OsString],
    mut jobs: Vec<Job>,
    workers: usize,
) -> Vec<(Job, String)> {
    let mut failures = Vec::new();
    let mut running: Vec<(Job, PathBuf, Child)> = Vec::new();
    loop {
        while running.len() < workers {
            let job = match jobs.pop() {
                Some(job) => job,
                None => break,
            };
            let _ = fs::remove_file(&job.obj);
            let log = job.obj.with_extension("log");
            let spawned = fs::File::create(&log).and_then(|f| {
                Command::new(&cxx.program)
                    .args(&cxx.args)
                    .args(flags)
                    .arg("-MMD")
                    .arg("-MF")
                    .arg(&job.dep)
                    .arg("-c")
                    .arg(&job.source)
                    .arg("-o")
                    .arg(&job.obj)
                    .stdin(Stdio::null())
                    .stdout(Stdio::null())
                    .stderr(f)
                    .spawn()
            });
            match spawned {
                Ok(child) => running.push((job, log, child)),
                Err(e) => {
                    let text = format!("cannot run {}: {}", cxx.program.to_string_lossy(), e);
                    failures.push((job, text));
                }
            }
        }
        if running.is_empty() {
            return failures;
        }
        let (job, log, mut child) = running.remove(0);
        let ok = child.wait().map(|s| s.success()).unwrap_or(false);
        let text = fs::read_to_string(&log).unwrap_or_default();
        if ok {
            eprint!("{}", text);
        } else {
            failures.push((job, text));
        }
    }
}

fn fail_build(failures: &[(Job, String)]) -> ! {
    for (job, text) in failures {
        eprintln!("{}:\n{}", job.source.display(), text);
    }
    eprintln!(
        "error: compiling the C++ engine failed ({} translation unit(s))",
        failures.len()
    );
    std::process::exit(1);
}

/// Splits the sources into `n` groups of about equal size, the same way for
/// the same files, so that an unchanged group keeps its object.
fn partition(sources: &[PathBuf], n: usize) -> Vec<Vec<PathBuf>> {
    let mut sized: Vec<(u64, &PathBuf)> = sources
        .iter()
        .map(|p| (fs::metadata(p).map(|m| m.len()).unwrap_or(0), p))
        .collect();
    sized.sort_by(|a, b| b.0.cmp(&a.0).then_with(|| a.1.cmp(b.1)));
    let mut groups: Vec<(u64, Vec<PathBuf>)> = (0..n).map(|_| (0, Vec::new())).collect();
    for (size, path) in sized {
        let lightest = (0..n).min_by_key(|&i| (groups[i].0, i)).unwrap_or(0);
        groups[lightest].0 += size;
        groups[lightest].1.push(path.clone());
    }
    groups
        .into_iter()
        .map(|(_, mut g)| {
            g.sort();
            g
        })
        .filter(|g| !g.is_empty())
        .collect()
}

/// The grouping of the last build, kept while the set of sources is the same:
/// it remembers groups that had to be split (see `clashes`).
fn load_plan(path: &Path, sources: &[PathBuf]) -> Option<Vec<Vec<PathBuf>>> {
    let text = fs::read_to_string(path).ok()?;
    let plan: Vec<Vec<PathBuf>> = text
        .split("\n\n")
        .map(|g| {
            g.lines()
                .filter(|l| !l.is_empty())
                .map(PathBuf::from)
                .collect::<Vec<_>>()
        })
        .filter(|g| !g.is_empty())
        .collect();
    let mut listed: Vec<PathBuf> = plan.iter().flatten().cloned().collect();
    listed.sort();
    if listed == sources {
        Some(plan)
    } else {
        None
    }
}

fn save_plan(path: &Path, plan: &[Vec<PathBuf>]) {
    let groups: Vec<String> = plan
        .iter()
        .map(|g| {
            g.iter()
                .map(|p| p.display().to_string())
                .collect::<Vec<_>>()
                .join("\n")
        })
        .collect();
    let _ = fs::write(path, groups.join("\n\n"));
}

fn write_if_changed(path: &Path, text: &str) {
    if fs::read_to_string(path)
        .map(|old| old != text)
        .unwrap_or(true)
    {
        fs::write(path, text).unwrap_or_else(|e| panic!("cannot write {}: {}", path.display(), e));
    }
}

/// A stable name for a group, so that its object survives regrouping of the
/// others (FNV-1a of the member paths).
fn group_name(group: &[PathBuf]) -> String {
    let mut h: u64 = 0xcbf2_9ce4_8422_2325;
    for p in group {
        for b in p.to_string_lossy().bytes().chain(std::iter::once(0u8)) {
            h ^= u64::from(b);
            h = h.wrapping_mul(0x0100_0000_01b3);
        }
    }
    format!("unit-{:016x}", h)
}

/// Two sources of one unity unit that both define an internal helper of the
/// same name fail together though each is fine alone.
fn clashes(compiler_output: &str) -> bool {
    [
        "redefinition of",
        "conflicting declaration",
        "previously defined",
        "is ambiguous",
    ]
    .iter()
    .any(|m| compiler_output.contains(m))
}

fn main() {
    let manifest = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let src = manifest.join("src");
    let include = manifest.join("include");
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-changed={}", src.display());
    println!("cargo:rerun-if-changed={}", include.display());

    let cxx = find_compiler();
    let mut flags: Vec<OsString> = vec!["-std=c++17".into(), "-fPIC".into()];
    flags.extend(OPT_FLAGS.iter().map(OsString::from));
    flags.push(OsString::from("-I"));
    flags.push(src.clone().into_os_string());
    flags.push(OsString::from("-I"));
    flags.push(include.into_os_string());
    // The user's flags come last so that they win over ours.
    let cxxflags = target_env_var("CXXFLAGS").unwrap_or_default();
    flags.extend(split_words(&cxxflags));

    let obj_dir = out_dir.join("engine-obj");
    fs::create_dir_all(&obj_dir).expect("create object directory");
    // Objects built with other flags or another compiler are stale as a whole.
    let stamp = obj_dir.join("flags");
    let mut line = cxx.program.to_string_lossy().into_owned();
    for a in cxx.args.iter().chain(flags.iter()) {
        line.push(' ');
        line.push_str(&a.to_string_lossy());
    }

    let mut sources = Vec::new();
    collect_sources(&src, &mut sources);
    sources.sort();
    let workers = env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(1)
        .max(1);
    let units = env_var("TLVCORE_DERIVE_UNITS")
        .and_then(|n| n.trim().parse::<usize>().ok())
        .unwrap_or(UNITY_UNITS);
    // The remembered grouping, and the objects, only hold for the unit count
    // they were made for.
    line.push_str(&format!(" units={}", units));
    let flags_unchanged = fs::read_to_string(&stamp)
        .map(|s| s == line)
        .unwrap_or(false);

    // Every engine source instantiates the same standard templates, which
    // cost more than most sources themselves; a few unity units pay that
    // a few times instead of once per source, and still compile in parallel.
    let plan_file = obj_dir.join("plan");
    let mut plan = if units == 0 {
        sources.iter().map(|s| vec![s.clone()]).collect()
    } else {
        flags_unchanged
            .then(|| load_plan(&plan_file, &sources))
            .flatten()
            .unwrap_or_else(|| partition(&sources, workers.min(units).max(1)))
    };
    let mut fresh = flags_unchanged;
    let _ = fs::remove_file(&stamp);
    loop {
        let mut jobs = Vec::new();
        for group in &plan {
            let name = group_name(group);
            let unit = obj_dir.join(format!("{}.cpp", name));
            let mut text =
                String::from("// Generated by build.rs: one unity unit of the engine.\n");
            for path in group {
                text.push_str(&format!("#include \"{}\"\n", path.display()));
            }
            write_if_changed(&unit, &text);
            let obj = obj_dir.join(format!("{}.o", name));
            let dep = obj_dir.join(format!("{}.d", name));
            if !(fresh && is_current(&obj, &dep)) {
                jobs.push((
                    group.clone(),
                    Job {
                        source: unit,
                        obj,
                        dep,
                    },
                ));
            }
        }
        if jobs.is_empty() {
            break;
        }
        let groups: Vec<(PathBuf, Vec<PathBuf>)> = jobs
            .iter()
            .map(|(g, j)| (j.obj.clone(), g.clone()))
            .collect();
        let n = jobs.len();
        let failed = compile_all(
            &cxx,
            &flags,
            jobs.into_iter().map(|(_, j)| j).collect(),
            workers.min(n),
        );
        if failed.is_empty() {
            break;
        }
        let mut hard = Vec::new();
        for (job, text) in failed {
            let group = groups
                .iter()
                .find(|(o, _)| *o == job.obj)
                .map(|(_, g)| g.clone());
            match group {
                Some(g) if g.len() > 1 && clashes(&text) => {
                    println!(
                        "cargo:warning=engine sources clash when compiled as one unit; splitting {} files in two",
                        g.len()
                    );
                    plan.retain(|p| *p != g);
                    let (a, b) = g.split_at(g.len() / 2);
                    plan.push(a.to_vec());
                    plan.push(b.to_vec());
                }
                _ => hard.push((job, text)),
            }
        }
        if !hard.is_empty() {
            fail_build(&hard);
        }
        save_plan(&plan_file, &plan);
        // The groups that compiled keep their objects; only new ones build.
        fresh = true;
    }
    save_plan(&plan_file, &plan);
    fs::write(&stamp, &line).expect("write flags stamp");
    let objects: Vec<PathBuf> = plan
        .iter()
        .map(|g| obj_dir.join(format!("{}.o", group_name(g))))
        .collect();

    // A fresh archive each time: a deleted source must not linger in it.
    let lib = out_dir.join("libtlvengine.a");
    let _ = fs::remove_file(&lib);
    let ar = target_env_var("AR").unwrap_or_else(|| "ar".to_string());
    let ar_words = split_words(&ar);
    let status = Command::new(&ar_words[0])
        .args(&ar_words[1..])
        .arg("crs")
        .arg(&lib)
        .args(&objects)
        .status();
    match status {
        Ok(s) if s.success() => {}
        Ok(s) => {
            eprintln!(
                "error: `{} crs` failed ({}) archiving the C++ engine",
                ar, s
            );
            std::process::exit(1);
        }
        Err(e) => {
            eprintln!(
                "error: cannot run `{}` to archive the C++ engine: {} (Debian: apt-get install binutils)",
                ar, e
            );
            std::process::exit(1);
        }
    }

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=tlvengine");
    let libcxx = cxx.is_clang && cxxflags.split_whitespace().any(|f| f == "-stdlib=libc++");
    println!(
        "cargo:rustc-link-lib=dylib={}",
        if libcxx { "c++" } else { "stdc++" }
    );
}
