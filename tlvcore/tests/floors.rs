//! The runtime's folders are floors, and a file imports only from its own
//! floor and those below it: what the emitted code calls (`support`) sits
//! on the types and the traits, never the other way round, and the errors
//! at the bottom know nothing above them. A path to the crate root counts
//! as the top floor, since the root only re-exports. Debug and optimized
//! builds differ only where ARCHITECTURE.md's "Compile cost" says.

use std::fs;
use std::path::Path;

/// The folders of `src`, bottom first.
const FLOORS: [&str; 6] = ["error", "wire", "traits", "encode", "types", "support"];

fn floor_of(first_segment: &str) -> usize {
    FLOORS
        .iter()
        .position(|f| *f == first_segment)
        .unwrap_or(FLOORS.len())
}

fn rust_files(dir: &Path, out: &mut Vec<std::path::PathBuf>) {
    for entry in fs::read_dir(dir).expect("src readable") {
        let path = entry.expect("entry").path();
        if path.is_dir() {
            rust_files(&path, out);
        } else if path.extension().map_or(false, |e| e == "rs") {
            out.push(path);
        }
    }
}

/// Every `crate::segment` in `text` with its line, the segments of a
/// `use crate::{a, b::c}` group included.
fn crate_paths(text: &str) -> Vec<(usize, String)> {
    let mut found = Vec::new();
    for (n, line) in text.lines().enumerate() {
        let code = line.split("//").next().unwrap_or("");
        let mut rest = code;
        while let Some(at) = rest.find("crate::") {
            let after = &rest[at + "crate::".len()..];
            // `my_crate::x` in a string is no path of this crate, and a
            // macro's `$crate::x` is one in the crate that expands it.
            let joined = rest[..at]
                .chars()
                .last()
                .map_or(false, |c| c.is_alphanumeric() || c == '_' || c == '$');
            if joined {
                rest = after;
                continue;
            }
            if let Some(group) = after.strip_prefix('{') {
                let inner = group.split('}').next().unwrap_or("");
                for item in inner.split(',') {
                    let first = item.trim().split("::").next().unwrap_or("");
                    if !first.is_empty() {
                        found.push((n + 1, first.to_string()));
                    }
                }
            } else {
                let first: String = after
                    .chars()
                    .take_while(|c| c.is_alphanumeric() || *c == '_')
                    .collect();
                found.push((n + 1, first));
            }
            rest = after;
        }
    }
    found
}

#[test]
fn imports_run_down_the_floors() {
    let src = Path::new(env!("CARGO_MANIFEST_DIR")).join("src");
    let mut files = Vec::new();
    rust_files(&src, &mut files);
    files.sort();
    let mut upward = Vec::new();
    let mut seen = 0;
    for path in &files {
        let relative = path.strip_prefix(&src).expect("under src");
        let folder = match relative.components().next() {
            Some(c) if relative.components().count() > 1 => c.as_os_str().to_string_lossy(),
            // `lib.rs` and `guide.rs` are the root.
            _ => continue,
        };
        let own = floor_of(&folder);
        assert!(
            own < FLOORS.len(),
            "{}: a folder of no floor",
            relative.display()
        );
        seen += 1;
        let text = fs::read_to_string(path).expect("readable");
        for (line, segment) in crate_paths(&text) {
            // `alloc` and `core` are the standard library's, not floors.
            if segment == "alloc" || segment == "core" || segment == "std" {
                continue;
            }
            if floor_of(&segment) > own {
                upward.push(format!(
                    "{}:{} imports crate::{}",
                    relative.display(),
                    line,
                    segment
                ));
            }
        }
    }
    assert!(
        seen > 20,
        "found only {} files under {}",
        seen,
        src.display()
    );
    assert!(
        upward.is_empty(),
        "imports up a floor:\n{}",
        upward.join("\n")
    );
}

/// `debug_assertions` changes inline hints, always as the one pair, and
/// picks the field readers' rule type in one file; nothing else in the
/// runtime may read it, so that both builds run the same decoders.
#[test]
fn debug_and_optimized_builds_differ_only_in_hints() {
    const DEBUG: &str = "#[cfg_attr(debug_assertions, inline)]";
    const OPTIMIZED: &str = "#[cfg_attr(not(debug_assertions), inline(always))]";
    // The rule types, and a test's sampling.
    const MAY_READ: [&str; 2] = ["support/fields.rs", "types/tree.rs"];
    let src = Path::new(env!("CARGO_MANIFEST_DIR")).join("src");
    let mut files = Vec::new();
    rust_files(&src, &mut files);
    let mut odd = Vec::new();
    let mut pairs = 0;
    for path in &files {
        let relative = path.strip_prefix(&src).expect("under src");
        let name = relative.to_string_lossy().replace('\\', "/");
        let text = fs::read_to_string(path).expect("readable");
        let lines: Vec<&str> = text.lines().map(str::trim).collect();
        for (k, line) in lines.iter().enumerate() {
            if !line.contains("debug_assertions") {
                continue;
            }
            // The pair, on two lines or on one (in a macro's arguments).
            let hint = match line.find(DEBUG) {
                Some(at) => &line[at..],
                None => "",
            };
            let first = hint.starts_with(DEBUG)
                && (hint[DEBUG.len()..].trim_start().starts_with(OPTIMIZED)
                    || lines.get(k + 1).map_or(false, |n| n.starts_with(OPTIMIZED)));
            let second = line.starts_with(OPTIMIZED) && k > 0 && lines[k - 1].starts_with(DEBUG);
            if first {
                pairs += 1;
            } else if !second && !MAY_READ.contains(&name.as_str()) {
                odd.push(format!("{}:{}: {}", name, k + 1, line));
            }
        }
    }
    assert!(pairs > 20, "found only {} pairs", pairs);
    assert!(
        odd.is_empty(),
        "debug_assertions outside the pair:\n{}",
        odd.join("\n")
    );
}
