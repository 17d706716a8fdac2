// Compiles the C++ engine under src/ into a static library for the bridge,
// with the system C++ compiler and no crate dependencies: every user of the
// derives pays for this build, so the engine compiles as few unity units as
// pays (in parallel when there are several) and, on a rebuild, only the
// units whose sources or headers changed compile again.
//
// rustc compiles this file unoptimised on every clean build, and each
// generic instantiation (an iterator adapter, a closure, a sort, a
// formatting template, a Path or Vec of one more type) costs it more there
// than it ever saves here; in an incremental build each library module that
// lends code is a codegen unit of its own, with its own fixed cost. So
// paths are Strings built by concatenation, every loop runs over an index,
// text is compared byte by byte, and a few concrete types carry everything:
// that keeps this compile at a fraction of the engine's
// (bench/build_cost.sh, or callgrind on the rustc command of `cargo -v`).

use std::env;
use std::fmt;
use std::fs;
use std::mem::ManuallyDrop;
use std::process::{Child, Command, Stdio};
use std::time::SystemTime;

// Every user pays the engine's compile on each clean build, while one derive
// call is a fraction of a millisecond even unoptimised: -O0 builds the engine
// in about a quarter of clang++'s -O1 time and 60% of g++'s
// (bench/build_cost.sh --matrix).
// NDEBUG: a failed assertion would abort rustc.
const OPT_FLAGS: [&str; 3] = ["-O0", "-g0", "-DNDEBUG"];
// At most this many unity units; bench/build_cost.sh measures the choice and
// overrides it with TLVCORE_DERIVE_UNITS (0: every source on its own).
// Two, where two cores are free: each further unit parses the standard
// headers and instantiates the engine's templates again (some 27% more
// compiler work for two units than for one), but two units in parallel
// finish a clean build about half a second sooner, and most users build on
// several cores. With one job there is one unit. A precompiled header of
// the standard headers costs more to build than it saves, at every unit
// count, with clang++ and with g++ (bench/engine_units.sh), so there is none.
const UNITY_UNITS: usize = 2;
// What each source adds to a unity unit of all of them, in 10M instructions
// of clang++ -O0 (bench/engine_units.sh --costs), for balancing several
// units; a source not listed counts by its size. A stale entry costs
// balance, never correctness.
const COSTS: [(&str, usize); 22] = [
    ("abi.cpp", 15),
    ("alias.cpp", 1),
    ("container/attrs.cpp", 10),
    ("container/gen_decode.cpp", 1),
    ("container/gen_der.cpp", 1),
    ("container/gen_encode.cpp", 1),
    ("container/gen_fields.cpp", 4),
    ("container/model.cpp", 14),
    ("expand/finish.cpp", 15),
    ("expand/view.cpp", 8),
    ("lib.cpp", 7),
    ("sequence.cpp", 4),
    ("set.cpp", 1),
    ("support/name_map.cpp", 3),
    ("support/result.cpp", 2),
    ("syntax/ast.cpp", 8),
    ("syntax/lexer.cpp", 17),
    ("syntax/parse.cpp", 75),
    ("syntax/printer.cpp", 17),
    ("syntax/quote.cpp", 7),
    ("syntax/token.cpp", 11),
    ("tostatic.cpp", 5),
];

// Messages that name one of these in a unit's failure mean two of its
// sources define an internal helper of the same name: each is fine alone.
const CLASH_MARKS: [&str; 4] = [
    "redefinition of",
    "conflicting declaration",
    "previously defined",
    "is ambiguous",
];
// Tried in this order when CXX is not set. clang++ first: at -O0 it builds
// this engine in about two thirds of g++'s time (bench/build_cost.sh --matrix).
const DEFAULT_CXX: [&str; 3] = ["clang++", "c++", "g++"];

/// The concatenation of `parts`: the one way this script builds a message or
/// a path, so that no formatting template or path type is instantiated per
/// call.
fn cat(parts: &[&str]) -> String {
    let mut s = String::new();
    for i in 0..parts.len() {
        s.push_str(parts[i]);
    }
    s
}

/// The text of an error or an exit status, through one instantiation of the
/// formatting code for every kind of value shown.
fn show(x: &dyn fmt::Display) -> String {
    x.to_string()
}

fn number_text(n: usize) -> String {
    let mut s = if n >= 10 {
        number_text(n / 10)
    } else {
        String::new()
    };
    s.push((b'0' + (n % 10) as u8) as char);
    s
}

/// A group of one.
fn single(path: String) -> Vec<String> {
    let mut v = Vec::new();
    v.push(path);
    v
}

/// One `cargo:` line on stdout.
fn cargo(key: &str, value: &str) {
    print!("{}", cat(&["cargo:", key, "=", value, "\n"]));
}

fn say(text: &str) {
    eprint!("{}", text);
}

fn fail(message: &str) -> ! {
    say(message);
    say("\n");
    std::process::exit(1);
}

fn env_var(name: &str) -> Option<String> {
    cargo("rerun-if-env-changed", name);
    match env::var(name) {
        Ok(v) if !words(&v).is_empty() => Some(v),
        _ => None,
    }
}

/// NAME_<target>, then NAME_<target with underscores>, then NAME.
fn target_env_var(name: &str, target: &str) -> Option<String> {
    if let Some(v) = env_var(&cat(&[name, "_", target])) {
        return Some(v);
    }
    let mut key = cat(&[name, "_"]);
    for c in target.chars() {
        key.push(if c == '-' { '_' } else { c });
    }
    if let Some(v) = env_var(&key) {
        return Some(v);
    }
    env_var(name)
}

/// Byte equality as a plain loop; the library's comparisons of slices and
/// strings are each more code for rustc to instantiate here.
fn same(a: &[u8], b: &[u8]) -> bool {
    if a.len() != b.len() {
        return false;
    }
    for i in 0..a.len() {
        if a[i] != b[i] {
            return false;
        }
    }
    true
}

/// Byte order, as the file system's names sort.
fn less(a: &[u8], b: &[u8]) -> bool {
    for i in 0..a.len() {
        if i == b.len() {
            return false;
        }
        if a[i] != b[i] {
            return a[i] < b[i];
        }
    }
    a.len() < b.len()
}

fn ends_with(s: &str, end: &str) -> bool {
    let (s, end) = (s.as_bytes(), end.as_bytes());
    s.len() >= end.len() && same(&s[s.len() - end.len()..], end)
}

/// Where `needle` first occurs in `hay`.
fn find(hay: &[u8], needle: &[u8]) -> Option<usize> {
    let mut i = 0;
    while i + needle.len() <= hay.len() {
        if same(&hay[i..i + needle.len()], needle) {
            return Some(i);
        }
        i += 1;
    }
    None
}

fn contains(hay: &[u8], needle: &[u8]) -> bool {
    match find(hay, needle) {
        Some(_) => true,
        None => false,
    }
}

fn number(s: &str) -> Option<usize> {
    let mut n: usize = 0;
    let mut digits = 0;
    let b = s.as_bytes();
    for i in 0..b.len() {
        let c = b[i];
        if c >= b'0' && c <= b'9' {
            let d = (c - b'0') as usize;
            if n > (usize::MAX - d) / 10 {
                return None;
            }
            n = n * 10 + d;
            digits += 1;
        } else if !(c == b' ' || c == b'\t' || c == b'\n' || c == b'\r' || c == 0x0c) {
            return None;
        }
    }
    if digits > 0 {
        Some(n)
    } else {
        None
    }
}

/// `s` split at whitespace, as `str::split_whitespace` splits it.
fn words(s: &str) -> Vec<String> {
    let mut out = Vec::new();
    let mut word = String::new();
    for c in s.chars() {
        if !c.is_whitespace() {
            word.push(c);
        } else if !word.is_empty() {
            out.push(word);
            word = String::new();
        }
    }
    if !word.is_empty() {
        out.push(word);
    }
    out
}

/// A command from words: the program, then its own arguments. It is never
/// dropped: a Command's teardown (its environment map, argument arrays and
/// hooks) is more library code for rustc to compile here than the memory it
/// would hand back to a script that exits in a moment.
fn command(words: &[String]) -> ManuallyDrop<Command> {
    let mut cmd = ManuallyDrop::new(Command::new(words[0].as_str()));
    for i in 1..words.len() {
        cmd.arg(words[i].as_str());
    }
    cmd.stdin(Stdio::null());
    cmd
}

/// Whether the compiler runs, and if so whether it is clang.
fn probe(cxx: &[String]) -> Option<bool> {
    let mut cmd = command(cxx);
    cmd.arg("--version");
    match cmd.output() {
        Ok(out) if out.status.success() => Some(contains(&out.stdout, b"clang")),
        _ => None,
    }
}

/// The compiler's words and whether it is clang.
fn find_compiler(target: &str) -> (Vec<String>, bool) {
    let cxx = target_env_var("CXX", target);
    let count = match cxx {
        Some(_) => 1,
        None => DEFAULT_CXX.len(),
    };
    let mut tried = String::new();
    for i in 0..count {
        let candidate = match &cxx {
            Some(v) => words(v),
            None => words(DEFAULT_CXX[i]),
        };
        if let Some(is_clang) = probe(&candidate) {
            return (candidate, is_clang);
        }
        if !tried.is_empty() {
            tried.push_str(", ");
        }
        tried.push_str(&candidate[0]);
    }
    fail(&cat(&[
        "error: tlvcore-derive needs a C++17 compiler to build its engine, and none was found \
         (tried: ",
        &tried,
        ").\n       Install one (Debian: `apt-get install g++`) or point the CXX \
         environment variable at it.",
    ]))
}

fn metadata(path: &str) -> Option<fs::Metadata> {
    match fs::metadata(path) {
        Ok(m) => Some(m),
        Err(_) => None,
    }
}

fn read(path: &str) -> Option<String> {
    match fs::read_to_string(path) {
        Ok(text) => Some(text),
        Err(_) => None,
    }
}

fn write(path: &str, text: &str) {
    if let Err(e) = fs::write(path, text.as_bytes()) {
        fail(&cat(&["error: cannot write ", path, ": ", &show(&e)]));
    }
}

/// The engine's sources under `dir`, as `dir/name` paths.
fn collect_sources(dir: &str, out: &mut Vec<String>) {
    let entries = match fs::read_dir(dir) {
        Ok(e) => e,
        Err(e) => fail(&cat(&["error: cannot read ", dir, ": ", &show(&e)])),
    };
    for entry in entries {
        let name = match entry {
            Ok(entry) => entry.file_name(),
            Err(_) => continue,
        };
        let name = name.to_string_lossy();
        let path = cat(&[dir, "/", &name]);
        let is_dir = match metadata(&path) {
            Some(m) => m.is_dir(),
            None => false,
        };
        if is_dir {
            collect_sources(&path, out);
        } else if ends_with(&name, ".cpp") && !ends_with(&name, "_test.cpp") {
            out.push(path);
        }
    }
}

/// Insertion sort: a couple of dozen paths, and no generic sort to compile.
fn sort_paths(v: &mut [String]) {
    for i in 1..v.len() {
        let mut j = i;
        while j > 0 && less(v[j].as_bytes(), v[j - 1].as_bytes()) {
            v.swap(j, j - 1);
            j -= 1;
        }
    }
}

fn mtime(path: &str) -> Option<SystemTime> {
    match metadata(path) {
        Some(m) => match m.modified() {
            Ok(t) => Some(t),
            Err(_) => None,
        },
        None => None,
    }
}

/// An object is current when it and its depfile exist and nothing the
/// depfile (written by -MMD: the source and its headers) names is newer.
fn is_current(obj: &str, dep: &str) -> bool {
    let built = match mtime(obj) {
        Some(t) => t,
        None => return false,
    };
    let text = match read(dep) {
        Some(t) => t,
        None => return false,
    };
    // The inputs follow the first ": "; "\ " is a space inside a name and a
    // backslash before a line end continues the line.
    let bytes = text.as_bytes();
    let mut i = match find(bytes, b": ") {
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
                let path = match String::from_utf8(name) {
                    Ok(path) => path,
                    Err(_) => return false,
                };
                match mtime(&path) {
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

/// One unit to compile: its files are `base` with .cpp, .o, .d and .log.
struct Job {
    base: String,
    group: usize,
    child: Option<Child>,
    /// The compiler's messages, when it failed.
    failed: Option<String>,
}

fn spawn(cxx: &[String], flags: &[String], job: &Job) -> std::io::Result<Child> {
    let obj = cat(&[&job.base, ".o"]);
    let _ = fs::remove_file(obj.as_str());
    let log = match fs::File::create(cat(&[&job.base, ".log"]).as_str()) {
        Ok(file) => file,
        Err(e) => return Err(e),
    };
    let mut cmd = command(cxx);
    for i in 0..flags.len() {
        cmd.arg(flags[i].as_str());
    }
    cmd.arg("-MMD")
        .arg("-MF")
        .arg(cat(&[&job.base, ".d"]).as_str());
    cmd.arg("-c").arg(cat(&[&job.base, ".cpp"]).as_str());
    cmd.arg("-o").arg(obj.as_str());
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
                Err(e) => jobs[next].failed = Some(cat(&["cannot run ", &cxx[0], ": ", &show(&e)])),
            }
            next += 1;
        }
        if running.is_empty() {
            return;
        }
        let i = running.remove(0);
        let ok = match std::mem::replace(&mut jobs[i].child, None) {
            Some(mut child) => match child.wait() {
                Ok(status) => status.success(),
                Err(_) => false,
            },
            None => false,
        };
        let text = match read(&cat(&[&jobs[i].base, ".log"])) {
            Some(text) => text,
            None => String::new(),
        };
        if ok {
            say(&text);
        } else {
            jobs[i].failed = Some(text);
        }
    }
}

/// What a source costs to compile, from COSTS by its path under src/
/// (`rel`), or else by its size.
fn cost(rel: &[u8], path: &str) -> usize {
    for i in 0..COSTS.len() {
        if same(rel, COSTS[i].0.as_bytes()) {
            return COSTS[i].1;
        }
    }
    match metadata(path) {
        Some(m) => 10 + m.len() as usize / 1000,
        None => 10,
    }
}

/// Splits the sources into `n` groups of about equal cost, the same way for
/// the same files, so that an unchanged group keeps its object: the most
/// costly source left goes to the lightest group. Each source is
/// `src` + "/" + its path under src/.
fn partition(src: &str, sources: &[String], n: usize) -> Vec<Vec<String>> {
    let mut size = Vec::new();
    let mut left = Vec::new();
    for i in 0..sources.len() {
        size.push(cost(&sources[i].as_bytes()[src.len() + 1..], &sources[i]));
        left.push(i);
    }
    let mut groups: Vec<Vec<String>> = Vec::new();
    let mut load: Vec<usize> = Vec::new();
    for _ in 0..n {
        groups.push(Vec::new());
        load.push(0);
    }
    while !left.is_empty() {
        // Sources are sorted, so ties keep the first: the same split each time.
        let mut k = 0;
        for j in 1..left.len() {
            if size[left[j]] > size[left[k]] {
                k = j;
            }
        }
        let pick = left.remove(k);
        let mut lightest = 0;
        for g in 1..n {
            if load[g] < load[lightest] {
                lightest = g;
            }
        }
        load[lightest] += size[pick];
        groups[lightest].push(sources[pick].clone());
    }
    let mut out = Vec::new();
    for i in 0..groups.len() {
        if !groups[i].is_empty() {
            let mut g = std::mem::take(&mut groups[i]);
            sort_paths(&mut g);
            out.push(g);
        }
    }
    out
}

/// The grouping of the last build, kept while the set of sources is the same:
/// it remembers groups that had to be split (see CLASH_MARKS). One path a
/// line, an empty line between groups.
fn load_plan(path: &str, sources: &[String]) -> Option<Vec<Vec<String>>> {
    let text = match read(path) {
        Some(text) => text,
        None => return None,
    };
    let bytes = text.as_bytes();
    let mut plan: Vec<Vec<String>> = Vec::new();
    let mut group = Vec::new();
    let mut listed = Vec::new();
    let mut start = 0;
    for i in 0..bytes.len() + 1 {
        if i < bytes.len() && bytes[i] != b'\n' {
            continue;
        }
        if i == start {
            if !group.is_empty() {
                plan.push(group);
                group = Vec::new();
            }
        } else {
            listed.push(String::from(&text[start..i]));
            group.push(String::from(&text[start..i]));
        }
        start = i + 1;
    }
    if !group.is_empty() {
        plan.push(group);
    }
    sort_paths(&mut listed);
    if listed.len() != sources.len() {
        return None;
    }
    for i in 0..listed.len() {
        if !same(listed[i].as_bytes(), sources[i].as_bytes()) {
            return None;
        }
    }
    Some(plan)
}

fn save_plan(path: &str, plan: &[Vec<String>]) {
    let mut text = String::new();
    for g in 0..plan.len() {
        if !text.is_empty() {
            text.push('\n');
        }
        for p in 0..plan[g].len() {
            text.push_str(&plan[g][p]);
            text.push('\n');
        }
    }
    let _ = fs::write(path, text.as_bytes());
}

/// A stable name for a group, so that its object survives regrouping of the
/// others (FNV-1a of the member paths).
fn group_name(group: &[String]) -> String {
    let mut h: u64 = 0xcbf2_9ce4_8422_2325;
    for p in 0..group.len() {
        let b = group[p].as_bytes();
        for i in 0..b.len() {
            h ^= b[i] as u64;
            h = h.wrapping_mul(0x0100_0000_01b3);
        }
        h = h.wrapping_mul(0x0100_0000_01b3);
    }
    let mut name = String::from("unit-");
    for i in 0..16usize {
        let d = ((h >> (60 - 4 * i)) & 0xf) as u8;
        name.push((if d < 10 { b'0' + d } else { b'a' + d - 10 }) as char);
    }
    name
}

/// On a rebuild, each source edited since its unit was built becomes a unit
/// of its own beside the rest of the old one, so that the next edit of it
/// recompiles that source alone. Many edits at once (a checkout) rebuild the
/// unit whole instead of a burst of single-source units.
fn split_edited(obj_dir: &str, mut plan: Vec<Vec<String>>) -> Vec<Vec<String>> {
    let mut out = Vec::new();
    for g in 0..plan.len() {
        let group = std::mem::take(&mut plan[g]);
        let built = match mtime(&cat(&[obj_dir, "/", &group_name(&group), ".o"])) {
            Some(t) if group.len() > 1 => t,
            _ => {
                out.push(group);
                continue;
            }
        };
        let mut rest = Vec::new();
        let mut edited = Vec::new();
        for i in 0..group.len() {
            match mtime(&group[i]) {
                Some(t) if t > built => edited.push(group[i].clone()),
                _ => rest.push(group[i].clone()),
            }
        }
        if edited.is_empty() || rest.is_empty() || edited.len() > 3 {
            out.push(group);
            continue;
        }
        out.push(rest);
        for i in 0..edited.len() {
            out.push(single(std::mem::take(&mut edited[i])));
        }
    }
    out
}

/// Removes the files of units that are no longer planned: the object
/// directory holds what the archive is made of and nothing else.
fn remove_stale_units(obj_dir: &str, plan: &[Vec<String>]) {
    let mut names = Vec::new();
    for g in 0..plan.len() {
        names.push(group_name(&plan[g]));
    }
    let entries = match fs::read_dir(obj_dir) {
        Ok(e) => e,
        Err(_) => return,
    };
    for entry in entries {
        let file = match entry {
            Ok(entry) => entry.file_name(),
            Err(_) => continue,
        };
        let file = match file.to_str() {
            Some(s) => s,
            None => continue,
        };
        // The stem, as Path::file_stem takes it: up to the last dot, unless
        // that dot starts the name.
        let b = file.as_bytes();
        let mut stem = b;
        for i in 1..b.len() {
            if b[i] == b'.' {
                stem = &b[..i];
            }
        }
        if stem.len() < 5 || !same(&stem[..5], b"unit-") {
            continue;
        }
        let mut planned = false;
        for i in 0..names.len() {
            planned = planned || same(names[i].as_bytes(), stem);
        }
        if !planned {
            let _ = fs::remove_file(cat(&[obj_dir, "/", file]).as_str());
        }
    }
}

fn clashes(compiler_output: &str) -> bool {
    for i in 0..CLASH_MARKS.len() {
        if contains(compiler_output.as_bytes(), CLASH_MARKS[i].as_bytes()) {
            return true;
        }
    }
    false
}

fn main() {
    let manifest = match env::var("CARGO_MANIFEST_DIR") {
        Ok(dir) => dir,
        Err(e) => fail(&cat(&["error: CARGO_MANIFEST_DIR: ", &show(&e)])),
    };
    let out_dir = match env::var("OUT_DIR") {
        Ok(dir) => dir,
        Err(e) => fail(&cat(&["error: OUT_DIR: ", &show(&e)])),
    };
    let target = match env::var("TARGET") {
        Ok(target) => target,
        Err(_) => String::new(),
    };
    let src = cat(&[&manifest, "/src"]);
    let include = cat(&[&manifest, "/include"]);
    cargo("rerun-if-changed", "build.rs");
    cargo("rerun-if-changed", &src);
    cargo("rerun-if-changed", &include);

    let (cxx, is_clang) = find_compiler(&target);
    let mut flags: Vec<String> = Vec::new();
    flags.push(String::from("-std=c++17"));
    flags.push(String::from("-fPIC"));
    for i in 0..OPT_FLAGS.len() {
        flags.push(String::from(OPT_FLAGS[i]));
    }
    flags.push(cat(&["-I", &src]));
    flags.push(cat(&["-I", &include]));
    // The user's flags come last so that they win over ours.
    let mut libcxx = false;
    if let Some(cxxflags) = target_env_var("CXXFLAGS", &target) {
        let user_flags = words(&cxxflags);
        for i in 0..user_flags.len() {
            libcxx = libcxx || (is_clang && same(user_flags[i].as_bytes(), b"-stdlib=libc++"));
            flags.push(user_flags[i].clone());
        }
    }

    let mut sources = Vec::new();
    collect_sources(&src, &mut sources);
    sort_paths(&mut sources);
    let mut workers = 1;
    let jobs = match env::var("NUM_JOBS") {
        Ok(n) => number(&n),
        Err(_) => None,
    };
    if let Some(n) = jobs {
        workers = if n > 1 { n } else { 1 };
    } else if let Ok(n) = std::thread::available_parallelism() {
        workers = n.get();
    }
    let mut units = UNITY_UNITS;
    if let Some(n) = env_var("TLVCORE_DERIVE_UNITS") {
        if let Some(n) = number(&n) {
            units = n;
        }
    }

    let obj_dir = cat(&[&out_dir, "/engine-obj"]);
    if let Err(e) = fs::create_dir_all(obj_dir.as_str()) {
        fail(&cat(&["error: cannot create ", &obj_dir, ": ", &show(&e)]));
    }
    // Objects built with other flags or another compiler are stale as a
    // whole; the remembered grouping, and the objects, only hold for the
    // unit count they were made for.
    let stamp = cat(&[&obj_dir, "/flags"]);
    let mut line = String::new();
    for i in 0..cxx.len() {
        line.push_str(&cxx[i]);
        line.push(' ');
    }
    for i in 0..flags.len() {
        line.push_str(&flags[i]);
        line.push(' ');
    }
    line.push_str("units=");
    line.push_str(&number_text(units));
    let fresh = match read(&stamp) {
        Some(s) => same(s.as_bytes(), line.as_bytes()),
        None => false,
    };

    // Every engine source instantiates the same standard templates, which
    // cost more than most sources themselves; a few unity units pay that
    // a few times instead of once per source, and still compile in parallel.
    let plan_file = cat(&[&obj_dir, "/plan"]);
    let mut plan = None;
    if fresh && units != 0 {
        plan = load_plan(&plan_file, &sources);
    }
    let mut plan = match plan {
        Some(p) => p,
        None if units == 0 => {
            let mut p = Vec::new();
            for i in 0..sources.len() {
                p.push(single(sources[i].clone()));
            }
            p
        }
        None => {
            let n = if workers < units { workers } else { units };
            partition(&src, &sources, if n > 1 { n } else { 1 })
        }
    };
    if fresh {
        plan = split_edited(&obj_dir, plan);
    }
    let _ = fs::remove_file(stamp.as_str());
    // After a split the groups that compiled keep their objects: only the
    // new ones build.
    let mut keep_current = fresh;
    loop {
        let mut jobs = Vec::new();
        for i in 0..plan.len() {
            let base = cat(&[&obj_dir, "/", &group_name(&plan[i])]);
            let unit = cat(&[&base, ".cpp"]);
            let mut text =
                String::from("// Generated by build.rs: one unity unit of the engine.\n");
            for p in 0..plan[i].len() {
                text.push_str("#include \"");
                text.push_str(&plan[i][p]);
                text.push_str("\"\n");
            }
            let same_text = match read(&unit) {
                Some(old) => same(old.as_bytes(), text.as_bytes()),
                None => false,
            };
            if !same_text {
                write(&unit, &text);
            }
            if !(keep_current && is_current(&cat(&[&base, ".o"]), &cat(&[&base, ".d"]))) {
                jobs.push(Job {
                    base,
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
        compile_all(
            &cxx,
            &flags,
            &mut jobs,
            if workers < n { workers } else { n },
        );
        let mut hard = String::new();
        let mut split = Vec::new();
        let mut any = false;
        for j in 0..jobs.len() {
            if let Some(text) = &jobs[j].failed {
                any = true;
                let g = jobs[j].group;
                if plan[g].len() > 1 && clashes(text) {
                    split.push(g);
                } else {
                    hard.push_str(&cat(&[&jobs[j].base, ".cpp:\n", text, "\n"]));
                }
            }
        }
        if !any {
            break;
        }
        if !hard.is_empty() {
            fail(&cat(&[&hard, "error: compiling the C++ engine failed"]));
        }
        let mut kept = Vec::new();
        let mut halves = Vec::new();
        for i in 0..plan.len() {
            let mut g = std::mem::take(&mut plan[i]);
            let mut clash = false;
            for k in 0..split.len() {
                clash = clash || split[k] == i;
            }
            if !clash {
                kept.push(g);
                continue;
            }
            cargo(
                "warning",
                &cat(&[
                    "engine sources clash when compiled as one unit; splitting ",
                    &number_text(g.len()),
                    " files in two",
                ]),
            );
            let b = g.split_off(g.len() / 2);
            halves.push(g);
            halves.push(b);
        }
        plan = kept;
        for i in 0..halves.len() {
            plan.push(std::mem::take(&mut halves[i]));
        }
        save_plan(&plan_file, &plan);
        keep_current = true;
    }
    save_plan(&plan_file, &plan);
    remove_stale_units(&obj_dir, &plan);
    write(&stamp, &line);

    // A fresh archive each time: a deleted source must not linger in it.
    let lib = cat(&[&out_dir, "/libtlvengine.a"]);
    let _ = fs::remove_file(lib.as_str());
    let ar = match target_env_var("AR", &target) {
        Some(ar) => ar,
        None => String::from("ar"),
    };
    let mut cmd = command(&words(&ar));
    cmd.arg("crs").arg(lib.as_str());
    for g in 0..plan.len() {
        cmd.arg(cat(&[&obj_dir, "/", &group_name(&plan[g]), ".o"]).as_str());
    }
    match cmd.status() {
        Ok(s) if s.success() => {}
        Ok(s) => fail(&cat(&[
            "error: `",
            &ar,
            " crs` failed (",
            &show(&s),
            ") archiving the C++ engine",
        ])),
        Err(e) => fail(&cat(&[
            "error: cannot run `",
            &ar,
            "` to archive the C++ engine: ",
            &show(&e),
            " (Debian: apt-get install binutils)",
        ])),
    }

    cargo("rustc-link-search", &cat(&["native=", &out_dir]));
    cargo("rustc-link-lib", "static=tlvengine");
    cargo(
        "rustc-link-lib",
        if libcxx { "dylib=c++" } else { "dylib=stdc++" },
    );
}
