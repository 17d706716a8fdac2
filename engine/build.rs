// Compiles the C++ engine under src/ into a static library for the bridge,
// with the system C++ compiler and no crate dependencies: every user of the
// derives pays for this build, so the engine compiles as few unity units as
// pays (in parallel when there are several) and, on a rebuild, only the
// units whose sources or headers changed compile again.
//
// rustc compiles this file unoptimised on every clean build, and each
// generic instantiation (an iterator adapter, a closure, a sort) costs it
// more there than it ever saves here: plain loops over a few concrete
// types keep that compile at a fraction of the engine's.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Stdio};

// Every user pays the engine's compile on each clean build, while one derive
// call is a fraction of a millisecond even unoptimised: -O0 builds the engine
// in about a quarter of clang++'s -O1 time and 60% of g++'s
// (bench/build_cost.sh --matrix).
// NDEBUG: a failed assertion would abort rustc.
const OPT_FLAGS: [&str; 3] = ["-O0", "-g0", "-DNDEBUG"];
// At most this many unity units; bench/build_cost.sh measures the choice and
// overrides it with TLVCORE_DERIVE_UNITS (0: every source on its own).
// Two, where two cores are free: each further unit parses the standard
// headers and instantiates the engine's templates again (some 28% more
// compiler work for two units than for one), but two units in parallel
// finish a clean build close to a second sooner, and most users build on
// several cores. With one job there is one unit. A precompiled header of
// the standard headers costs more to build than it saves, at every unit
// count, with clang++ and with g++ (bench/engine_units.sh), so there is none.
const UNITY_UNITS: usize = 2;
// What each source adds to a unity unit of all of them, in 10M instructions
// of clang++ -O0 (bench/engine_units.sh --costs), for balancing several
// units; a source not listed counts by its size. A stale entry costs
// balance, never correctness.
const COSTS: [(&str, u64); 22] = [
    ("abi.cpp", 17),
    ("alias.cpp", 1),
    ("container/attrs.cpp", 11),
    ("container/gen_decode.cpp", 3),
    ("container/gen_der.cpp", 5),
    ("container/gen_encode.cpp", 3),
    ("container/gen_fields.cpp", 10),
    ("container/model.cpp", 14),
    ("expand/finish.cpp", 17),
    ("expand/view.cpp", 7),
    ("lib.cpp", 7),
    ("sequence.cpp", 5),
    ("set.cpp", 1),
    ("support/name_map.cpp", 3),
    ("support/result.cpp", 1),
    ("syntax/ast.cpp", 8),
    ("syntax/lexer.cpp", 19),
    ("syntax/parse.cpp", 102),
    ("syntax/printer.cpp", 17),
    ("syntax/quote.cpp", 6),
    ("syntax/token.cpp", 12),
    ("tostatic.cpp", 12),
];

fn env_var(name: &str) -> Option<String> {
    println!("cargo:rerun-if-env-changed={}", name);
    match env::var(name) {
        Ok(v) if !words(&v).is_empty() => Some(v),
        _ => None,
    }
}

/// NAME_<target>, then NAME_<target with underscores>, then NAME.
fn target_env_var(name: &str, target: &str) -> Option<String> {
    let mut key = String::from(name);
    key.push('_');
    key.push_str(target);
    if let Some(v) = env_var(&key) {
        return Some(v);
    }
    let mut key = String::from(name);
    key.push('_');
    for c in target.chars() {
        key.push(if c == '-' { '_' } else { c });
    }
    if let Some(v) = env_var(&key) {
        return Some(v);
    }
    env_var(name)
}

/// Where `needle` first occurs in `hay`: a byte loop, cheaper to compile
/// than the standard searchers.
fn find(hay: &str, needle: &str) -> Option<usize> {
    let (h, n) = (hay.as_bytes(), needle.as_bytes());
    let mut i = 0;
    while i + n.len() <= h.len() {
        if &h[i..i + n.len()] == n {
            return Some(i);
        }
        i += 1;
    }
    None
}

fn number(s: &str) -> Option<usize> {
    let mut n: usize = 0;
    let mut digits = 0;
    for b in s.bytes() {
        if b.is_ascii_digit() {
            n = n.checked_mul(10)?.checked_add(usize::from(b - b'0'))?;
            digits += 1;
        } else if !b.is_ascii_whitespace() {
            return None;
        }
    }
    if digits > 0 {
        Some(n)
    } else {
        None
    }
}

fn words(s: &str) -> Vec<String> {
    let mut out = Vec::new();
    for w in s.split_whitespace() {
        out.push(w.to_string());
    }
    out
}

/// A command from words: the program, then its own arguments.
fn command(words: &[String]) -> Command {
    let mut cmd = Command::new(&words[0]);
    for a in &words[1..] {
        cmd.arg(a);
    }
    cmd.stdin(Stdio::null());
    cmd
}

/// The compiler's `--version` text, if it runs.
fn probe(cxx: &[String]) -> Option<String> {
    let out = command(cxx).arg("--version").output().ok()?;
    if out.status.success() {
        Some(String::from_utf8(out.stdout).unwrap_or_default())
    } else {
        None
    }
}

/// The compiler's words and whether it is clang.
fn find_compiler(target: &str) -> (Vec<String>, bool) {
    let mut candidates = Vec::new();
    match target_env_var("CXX", target) {
        Some(cxx) => candidates.push(words(&cxx)),
        // clang++ first: at -O0 it builds this engine in about two thirds
        // of g++'s time (bench/build_cost.sh --matrix).
        None => {
            for c in ["clang++", "c++", "g++"] {
                candidates.push(vec![c.to_string()]);
            }
        }
    }
    let mut tried = String::new();
    for cxx in candidates {
        if let Some(version) = probe(&cxx) {
            return (cxx, find(&version, "clang").is_some());
        }
        if !tried.is_empty() {
            tried.push_str(", ");
        }
        tried.push_str(&cxx[0]);
    }
    eprintln!(
        "error: tlvcore-derive needs a C++17 compiler to build its engine, and none was found \
         (tried: {}).\n       Install one (Debian: `apt-get install g++`) or point the CXX \
         environment variable at it.",
        tried
    );
    std::process::exit(1);
}

fn collect_sources(dir: &Path, out: &mut Vec<PathBuf>) {
    let entries = match fs::read_dir(dir) {
        Ok(e) => e,
        Err(e) => panic!("cannot read {}: {}", dir.display(), e),
    };
    for entry in entries {
        let path = match entry {
            Ok(entry) => entry.path(),
            Err(_) => continue,
        };
        if path.is_dir() {
            collect_sources(&path, out);
        } else {
            let name = match path.file_name() {
                Some(n) => n.to_string_lossy(),
                None => continue,
            };
            if name.ends_with(".cpp") && !name.ends_with("_test.cpp") {
                out.push(path);
            }
        }
    }
}

/// Insertion sort: a couple of dozen paths, and no generic sort to compile.
fn sort_paths(v: &mut [PathBuf]) {
    for i in 1..v.len() {
        let mut j = i;
        while j > 0 && v[j].as_os_str() < v[j - 1].as_os_str() {
            v.swap(j, j - 1);
            j -= 1;
        }
    }
}

fn mtime(path: &Path) -> Option<std::time::SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// An object is current when it and its depfile exist and nothing the
/// depfile (written by -MMD: the source and its headers) names is newer.
fn is_current(obj: &Path, dep: &Path) -> bool {
    let built = match mtime(obj) {
        Some(t) => t,
        None => return false,
    };
    let text = match fs::read_to_string(dep) {
        Ok(t) => t,
        Err(_) => return false,
    };
    // The inputs follow the first ": "; "\ " is a space inside a name and a
    // backslash before a line end continues the line.
    let bytes = text.as_bytes();
    let mut i = match find(&text, ": ") {
        Some(i) => i + 2,
        None => return false,
    };
    let mut inputs = 0;
    let mut name: Vec<u8> = Vec::new();
    while i <= bytes.len() {
        let b = if i < bytes.len() { bytes[i] } else { b'\n' };
        i += 1;
        if b == b'\\' && i < bytes.len() && bytes[i] == b' ' {
            name.push(b' ');
            i += 1;
        } else if b == b'\\' && i < bytes.len() && (bytes[i] == b'\n' || bytes[i] == b'\r') {
        } else if b == b' ' || b == b'\n' || b == b'\r' || b == b'\t' {
            if !name.is_empty() {
                let path = String::from_utf8(name).unwrap_or_default();
                match mtime(Path::new(&path)) {
                    Some(t) if t <= built => inputs += 1,
                    _ => return false,
                }
                name = Vec::new();
            }
        } else {
            name.push(b);
        }
    }
    inputs > 0
}

struct Job {
    unit: PathBuf,
    obj: PathBuf,
    dep: PathBuf,
    log: PathBuf,
    group: usize,
    child: Option<Child>,
    /// The compiler's messages, when it failed.
    failed: Option<String>,
}

fn spawn(cxx: &[String], flags: &[String], job: &Job) -> std::io::Result<Child> {
    let _ = fs::remove_file(&job.obj);
    let log = fs::File::create(&job.log)?;
    let mut cmd = command(cxx);
    for f in flags {
        cmd.arg(f);
    }
    cmd.arg("-MMD").arg("-MF").arg(&job.dep);
    cmd.arg("-c").arg(&job.unit).arg("-o").arg(&job.obj);
    cmd.stdout(Stdio::null()).stderr(log);
    cmd.spawn()
}

/// Runs the jobs, at most `workers` compiler processes at a time, and marks
/// those that failed with the compiler's messages. Each compiler writes its
/// messages to a file beside its object: no threads to drain pipes, which
/// would cost more to compile here than they ever save.
fn compile_all(cxx: &[String], flags: &[String], jobs: &mut [Job], workers: usize) {
    let mut next = 0;
    let mut running: Vec<usize> = Vec::new();
    loop {
        while running.len() < workers && next < jobs.len() {
            match spawn(cxx, flags, &jobs[next]) {
                Ok(child) => {
                    jobs[next].child = Some(child);
                    running.push(next);
                }
                Err(e) => jobs[next].failed = Some(format!("cannot run {}: {}", cxx[0], e)),
            }
            next += 1;
        }
        if running.is_empty() {
            return;
        }
        let i = running.remove(0);
        let ok = match jobs[i].child.take() {
            Some(mut child) => match child.wait() {
                Ok(status) => status.success(),
                Err(_) => false,
            },
            None => false,
        };
        let text = fs::read_to_string(&jobs[i].log).unwrap_or_default();
        if ok {
            eprint!("{}", text);
        } else {
            jobs[i].failed = Some(text);
        }
    }
}

/// What a source costs to compile, from COSTS or else by its size.
fn cost(src: &Path, path: &Path) -> u64 {
    if let Ok(rel) = path.strip_prefix(src) {
        for (name, c) in COSTS {
            if rel == Path::new(name) {
                return c;
            }
        }
    }
    10 + fs::metadata(path).map_or(0, |m| m.len()) / 1000
}

/// Splits the sources into `n` groups of about equal cost, the same way for
/// the same files, so that an unchanged group keeps its object: the most
/// costly source left goes to the lightest group.
fn partition(src: &Path, sources: &[PathBuf], n: usize) -> Vec<Vec<PathBuf>> {
    let mut size = Vec::new();
    for p in sources {
        size.push(cost(src, p));
    }
    let mut groups: Vec<Vec<PathBuf>> = Vec::new();
    let mut load: Vec<u64> = Vec::new();
    for _ in 0..n {
        groups.push(Vec::new());
        load.push(0);
    }
    let mut placed = vec![false; sources.len()];
    for _ in 0..sources.len() {
        // Sources are sorted, so ties keep the first: the same split each time.
        let mut pick = usize::MAX;
        for i in 0..sources.len() {
            if !placed[i] && (pick == usize::MAX || size[i] > size[pick]) {
                pick = i;
            }
        }
        let mut lightest = 0;
        for g in 1..n {
            if load[g] < load[lightest] {
                lightest = g;
            }
        }
        placed[pick] = true;
        load[lightest] += size[pick];
        groups[lightest].push(sources[pick].clone());
    }
    let mut out = Vec::new();
    for mut g in groups {
        if !g.is_empty() {
            sort_paths(&mut g);
            out.push(g);
        }
    }
    out
}

/// The grouping of the last build, kept while the set of sources is the same:
/// it remembers groups that had to be split (see `clashes`). One path a
/// line, an empty line between groups.
fn load_plan(path: &Path, sources: &[PathBuf]) -> Option<Vec<Vec<PathBuf>>> {
    let text = fs::read_to_string(path).ok()?;
    let mut plan: Vec<Vec<PathBuf>> = Vec::new();
    let mut group = Vec::new();
    let mut listed = Vec::new();
    for line in text.split('\n') {
        if line.is_empty() {
            if !group.is_empty() {
                plan.push(group);
                group = Vec::new();
            }
        } else {
            listed.push(PathBuf::from(line));
            group.push(PathBuf::from(line));
        }
    }
    if !group.is_empty() {
        plan.push(group);
    }
    sort_paths(&mut listed);
    if listed.len() != sources.len() {
        return None;
    }
    for i in 0..listed.len() {
        if listed[i].as_os_str() != sources[i].as_os_str() {
            return None;
        }
    }
    Some(plan)
}

fn save_plan(path: &Path, plan: &[Vec<PathBuf>]) {
    let mut text = String::new();
    for g in plan {
        if !text.is_empty() {
            text.push('\n');
        }
        for p in g {
            text.push_str(&p.to_string_lossy());
            text.push('\n');
        }
    }
    let _ = fs::write(path, text);
}

/// A stable name for a group, so that its object survives regrouping of the
/// others (FNV-1a of the member paths).
fn group_name(group: &[PathBuf]) -> String {
    let mut h: u64 = 0xcbf2_9ce4_8422_2325;
    for p in group {
        for b in p.to_string_lossy().bytes() {
            h ^= u64::from(b);
            h = h.wrapping_mul(0x0100_0000_01b3);
        }
        h = h.wrapping_mul(0x0100_0000_01b3);
    }
    format!("unit-{:016x}", h)
}

/// On a rebuild, each source edited since its unit was built becomes a unit
/// of its own beside the rest of the old one, so that the next edit of it
/// recompiles that source alone. Many edits at once (a checkout) rebuild the
/// unit whole instead of a burst of single-source units.
fn split_edited(obj_dir: &Path, plan: Vec<Vec<PathBuf>>) -> Vec<Vec<PathBuf>> {
    let mut out = Vec::new();
    for group in plan {
        let built = match mtime(&obj_dir.join(format!("{}.o", group_name(&group)))) {
            Some(t) if group.len() > 1 => t,
            _ => {
                out.push(group);
                continue;
            }
        };
        let mut rest = Vec::new();
        let mut edited = Vec::new();
        for p in &group {
            match mtime(p) {
                Some(t) if t > built => edited.push(p.clone()),
                _ => rest.push(p.clone()),
            }
        }
        if edited.is_empty() || rest.is_empty() || edited.len() > 3 {
            out.push(group);
            continue;
        }
        out.push(rest);
        for p in edited {
            out.push(vec![p]);
        }
    }
    out
}

/// Removes the files of units that are no longer planned: the object
/// directory holds what the archive is made of and nothing else.
fn remove_stale_units(obj_dir: &Path, plan: &[Vec<PathBuf>]) {
    let mut names = Vec::new();
    for g in plan {
        names.push(group_name(g));
    }
    let entries = match fs::read_dir(obj_dir) {
        Ok(e) => e,
        Err(_) => return,
    };
    for entry in entries {
        let path = match entry {
            Ok(entry) => entry.path(),
            Err(_) => continue,
        };
        let stem = match path.file_stem().and_then(|s| s.to_str()) {
            Some(s) if s.starts_with("unit-") => s.to_string(),
            _ => continue,
        };
        if !names.contains(&stem) {
            let _ = fs::remove_file(&path);
        }
    }
}

/// Two sources of one unity unit that both define an internal helper of the
/// same name fail together though each is fine alone.
fn clashes(compiler_output: &str) -> bool {
    for m in [
        "redefinition of",
        "conflicting declaration",
        "previously defined",
        "is ambiguous",
    ] {
        if find(compiler_output, m).is_some() {
            return true;
        }
    }
    false
}

fn fail(message: String) -> ! {
    eprintln!("{}", message);
    std::process::exit(1);
}

fn main() {
    let manifest = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let target = env::var("TARGET").unwrap_or_default();
    let src = manifest.join("src");
    let include = manifest.join("include");
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-changed={}", src.display());
    println!("cargo:rerun-if-changed={}", include.display());

    let (cxx, is_clang) = find_compiler(&target);
    let mut flags: Vec<String> = vec!["-std=c++17".to_string(), "-fPIC".to_string()];
    for f in OPT_FLAGS {
        flags.push(f.to_string());
    }
    flags.push(format!("-I{}", src.display()));
    flags.push(format!("-I{}", include.display()));
    // The user's flags come last so that they win over ours.
    let cxxflags = target_env_var("CXXFLAGS", &target).unwrap_or_default();
    let user_flags = words(&cxxflags);
    let libcxx = is_clang && user_flags.contains(&"-stdlib=libc++".to_string());
    flags.extend(user_flags);

    let mut sources = Vec::new();
    collect_sources(&src, &mut sources);
    sort_paths(&mut sources);
    let mut workers = 1;
    if let Some(n) = env::var("NUM_JOBS").ok().and_then(|n| number(&n)) {
        workers = n.max(1);
    } else if let Ok(n) = std::thread::available_parallelism() {
        workers = n.get();
    }
    let mut units = UNITY_UNITS;
    if let Some(n) = env_var("TLVCORE_DERIVE_UNITS").and_then(|n| number(&n)) {
        units = n;
    }

    let obj_dir = out_dir.join("engine-obj");
    fs::create_dir_all(&obj_dir).expect("create object directory");
    // Objects built with other flags or another compiler are stale as a
    // whole; the remembered grouping, and the objects, only hold for the
    // unit count they were made for.
    let stamp = obj_dir.join("flags");
    let mut line = String::new();
    for f in &cxx {
        line.push_str(f);
        line.push(' ');
    }
    for f in &flags {
        line.push_str(f);
        line.push(' ');
    }
    line.push_str(&format!("units={}", units));
    let fresh = match fs::read_to_string(&stamp) {
        Ok(s) => s == line,
        Err(_) => false,
    };

    // Every engine source instantiates the same standard templates, which
    // cost more than most sources themselves; a few unity units pay that
    // a few times instead of once per source, and still compile in parallel.
    let plan_file = obj_dir.join("plan");
    let mut plan = None;
    if fresh && units != 0 {
        plan = load_plan(&plan_file, &sources);
    }
    let mut plan = match plan {
        Some(p) => p,
        None if units == 0 => {
            let mut p = Vec::new();
            for s in &sources {
                p.push(vec![s.clone()]);
            }
            p
        }
        None => partition(&src, &sources, workers.min(units).max(1)),
    };
    if fresh {
        plan = split_edited(&obj_dir, plan);
    }
    let _ = fs::remove_file(&stamp);
    // After a split the groups that compiled keep their objects: only the
    // new ones build.
    let mut keep_current = fresh;
    loop {
        let mut jobs = Vec::new();
        for i in 0..plan.len() {
            let name = group_name(&plan[i]);
            let unit = obj_dir.join(format!("{}.cpp", name));
            let mut text =
                String::from("// Generated by build.rs: one unity unit of the engine.\n");
            for path in &plan[i] {
                text.push_str("#include \"");
                text.push_str(&path.to_string_lossy());
                text.push_str("\"\n");
            }
            let same = match fs::read_to_string(&unit) {
                Ok(old) => old == text,
                Err(_) => false,
            };
            if !same {
                if let Err(e) = fs::write(&unit, &text) {
                    fail(format!("error: cannot write {}: {}", unit.display(), e));
                }
            }
            let obj = obj_dir.join(format!("{}.o", name));
            let dep = obj_dir.join(format!("{}.d", name));
            if !(keep_current && is_current(&obj, &dep)) {
                jobs.push(Job {
                    unit,
                    obj,
                    dep,
                    log: obj_dir.join(format!("{}.log", name)),
                    group: i,
                    child: None,
                    failed: None,
                });
            }
        }
        if jobs.is_empty() {
            break;
        }
        let n = jobs.len();
        compile_all(&cxx, &flags, &mut jobs, workers.min(n));
        let mut hard = String::new();
        let mut split = vec![false; plan.len()];
        let mut any = false;
        for job in &jobs {
            if let Some(text) = &job.failed {
                any = true;
                if plan[job.group].len() > 1 && clashes(text) {
                    split[job.group] = true;
                } else {
                    hard.push_str(&format!("{}:\n{}\n", job.unit.display(), text));
                }
            }
        }
        if !any {
            break;
        }
        if !hard.is_empty() {
            fail(format!("{}error: compiling the C++ engine failed", hard));
        }
        let mut kept = Vec::new();
        let mut halves = Vec::new();
        let mut i = 0;
        for g in plan {
            if split[i] {
                println!(
                    "cargo:warning=engine sources clash when compiled as one unit; splitting {} files in two",
                    g.len()
                );
                let half = g.len() / 2;
                let (mut a, mut b) = (Vec::new(), Vec::new());
                for p in g {
                    if a.len() < half {
                        a.push(p);
                    } else {
                        b.push(p);
                    }
                }
                halves.push(a);
                halves.push(b);
            } else {
                kept.push(g);
            }
            i += 1;
        }
        for g in halves {
            kept.push(g);
        }
        plan = kept;
        save_plan(&plan_file, &plan);
        keep_current = true;
    }
    save_plan(&plan_file, &plan);
    remove_stale_units(&obj_dir, &plan);
    if let Err(e) = fs::write(&stamp, &line) {
        fail(format!("error: cannot write {}: {}", stamp.display(), e));
    }

    // A fresh archive each time: a deleted source must not linger in it.
    let lib = out_dir.join("libtlvengine.a");
    let _ = fs::remove_file(&lib);
    let ar = target_env_var("AR", &target).unwrap_or_else(|| "ar".to_string());
    let mut cmd = command(&words(&ar));
    cmd.arg("crs").arg(&lib);
    for g in &plan {
        cmd.arg(obj_dir.join(format!("{}.o", group_name(g))));
    }
    match cmd.status() {
        Ok(s) if s.success() => {}
        Ok(s) => fail(format!(
            "error: `{} crs` failed ({}) archiving the C++ engine",
            ar, s
        )),
        Err(e) => fail(format!(
            "error: cannot run `{}` to archive the C++ engine: {} (Debian: apt-get install binutils)",
            ar, e
        )),
    }

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=tlvengine");
    println!(
        "cargo:rustc-link-lib=dylib={}",
        if libcxx { "c++" } else { "stdc++" }
    );
}
