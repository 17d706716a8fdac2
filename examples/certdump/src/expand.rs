//! `--expand`: the code the derives generate for the structures certdump
//! reads, produced by running the engine's command-line expander
//! `tlvderive` on the very sources certdump was compiled from.

use std::io::Write;
use std::path::{Path, PathBuf};
use std::process::{Command, Stdio};

/// The structure sources, embedded so that what is expanded is what was
/// compiled into this binary.
const SOURCES: [(&str, &str); 9] = [
    (
        "tests/x509/src/lib.rs",
        include_str!("../../../tests/x509/src/lib.rs"),
    ),
    (
        "tests/x509/src/ext.rs",
        include_str!("../../../tests/x509/src/ext.rs"),
    ),
    (
        "tests/x509/src/ber.rs",
        include_str!("../../../tests/x509/src/ber.rs"),
    ),
    (
        "tests/x509/src/wire.rs",
        include_str!("../../../tests/x509/src/wire.rs"),
    ),
    (
        "tests/x509/src/ext_misc.rs",
        include_str!("../../../tests/x509/src/ext_misc.rs"),
    ),
    (
        "tests/x509/src/keys.rs",
        include_str!("../../../tests/x509/src/keys.rs"),
    ),
    (
        "tests/x509/src/pkcs10.rs",
        include_str!("../../../tests/x509/src/pkcs10.rs"),
    ),
    (
        "tests/x509/src/ocsp.rs",
        include_str!("../../../tests/x509/src/ocsp.rs"),
    ),
    (
        "tests/x509/src/cms.rs",
        include_str!("../../../tests/x509/src/cms.rs"),
    ),
];

const OURS: [&str; 8] = [
    "BerSequence",
    "DerSequence",
    "BerSet",
    "DerSet",
    "BerAlias",
    "DerAlias",
    "ToDerSequence",
    "ToStatic",
];

/// One derived item of a source: its name, the derives of ours it names,
/// and its text as the derive receives it (without the derive attribute).
pub struct DerivedItem {
    pub file: &'static str,
    pub name: String,
    pub derives: Vec<String>,
    pub text: String,
}

/// Splits the sources into their derived items. The sources are rustfmt'd,
/// so an item starts at a `#[derive(` line in column 0 and ends at the first
/// line in column 0 that closes it.
pub fn derived_items() -> Vec<DerivedItem> {
    let mut items = Vec::new();
    for (file, source) in SOURCES {
        let lines: Vec<&str> = source.lines().collect();
        let mut n = 0;
        while n < lines.len() {
            let derives = match lines[n]
                .strip_prefix("#[derive(")
                .and_then(|l| l.strip_suffix(")]"))
            {
                Some(list) => list,
                None => {
                    n += 1;
                    continue;
                }
            };
            let derives: Vec<String> = derives
                .split(',')
                .map(|d| d.trim().to_string())
                .filter(|d| OURS.contains(&d.as_str()))
                .collect();
            let mut text = String::new();
            let mut name = String::new();
            n += 1;
            while n < lines.len() {
                let line = lines[n];
                text.push_str(line);
                text.push('\n');
                n += 1;
                if let Some(rest) = line
                    .strip_prefix("pub struct ")
                    .or_else(|| line.strip_prefix("struct "))
                {
                    name = rest
                        .split(|c: char| !c.is_alphanumeric() && c != '_')
                        .next()
                        .unwrap_or("")
                        .to_string();
                    if line.ends_with(';') {
                        break;
                    }
                }
                if line == "}" {
                    break;
                }
            }
            if !derives.is_empty() {
                items.push(DerivedItem {
                    file,
                    name,
                    derives,
                    text,
                });
            }
        }
    }
    items
}

fn runs(path: &Path) -> bool {
    Command::new(path)
        .arg("--help")
        .stdout(Stdio::null())
        .stderr(Stdio::null())
        .status()
        .map(|s| s.success())
        .unwrap_or(false)
}

fn workspace_root() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).join("../..")
}

/// `--tlvderive`, then $TLVDERIVE, then PATH, then the CMake build folders
/// of the workspace (build*/), then a fresh CMake build into target/.
pub fn find_tlvderive(explicit: Option<&str>) -> Result<PathBuf, String> {
    if let Some(p) = explicit {
        let p = PathBuf::from(p);
        return if runs(&p) {
            Ok(p)
        } else {
            Err(format!("{} does not run", p.display()))
        };
    }
    if let Some(p) = std::env::var_os("TLVDERIVE") {
        let p = PathBuf::from(p);
        return if runs(&p) {
            Ok(p)
        } else {
            Err(format!("TLVDERIVE={} does not run", p.display()))
        };
    }
    if let Some(paths) = std::env::var_os("PATH") {
        for dir in std::env::split_paths(&paths) {
            let p = dir.join("tlvderive");
            if p.is_file() && runs(&p) {
                return Ok(p);
            }
        }
    }
    let root = workspace_root();
    let mut candidates: Vec<PathBuf> = std::fs::read_dir(&root)
        .map(|rd| {
            rd.filter_map(|e| e.ok())
                .map(|e| e.path())
                .filter(|p| {
                    p.file_name()
                        .map_or(false, |n| n.to_string_lossy().starts_with("build"))
                })
                .map(|p| p.join("tlvderive"))
                .collect()
        })
        .unwrap_or_default();
    candidates.push(root.join("target/certdump-tlvderive/tlvderive"));
    candidates.sort();
    if let Some(p) = candidates.iter().find(|p| p.is_file() && runs(p)) {
        return Ok(p.clone());
    }
    build_tlvderive(&root)
}

fn build_tlvderive(root: &Path) -> Result<PathBuf, String> {
    let build = root.join("target/certdump-tlvderive");
    eprintln!(
        "certdump: building tlvderive with CMake into {}",
        build.display()
    );
    let configure = Command::new("cmake")
        .arg("-S")
        .arg(root.join("engine"))
        .arg("-B")
        .arg(&build)
        .stdout(Stdio::null())
        .status();
    let built = configure.and_then(|s| {
        if !s.success() {
            return Ok(s);
        }
        Command::new("cmake")
            .arg("--build")
            .arg(&build)
            .args(["--target", "tlvderive", "-j", "8"])
            .stdout(Stdio::null())
            .status()
    });
    match built {
        Ok(s) if s.success() => Ok(build.join("tlvderive")),
        Ok(_) => Err("the CMake build of tlvderive failed".to_string()),
        Err(e) => Err(format!(
            "no tlvderive found and cmake cannot run ({}); build it with \
             `cmake -S engine -B build && cmake --build build --target tlvderive` \
             or pass --tlvderive PATH",
            e
        )),
    }
}

/// Runs one derive of `tlvderive` on one item; its output or its message.
pub fn expand(tool: &Path, derive: &str, item: &str) -> Result<String, String> {
    let mut child = Command::new(tool)
        .arg(derive)
        .stdin(Stdio::piped())
        .stdout(Stdio::piped())
        .stderr(Stdio::piped())
        .spawn()
        .map_err(|e| format!("{}: {}", tool.display(), e))?;
    child
        .stdin
        .take()
        .ok_or("no stdin")?
        .write_all(item.as_bytes())
        .map_err(|e| e.to_string())?;
    let out = child.wait_with_output().map_err(|e| e.to_string())?;
    if out.status.success() {
        Ok(String::from_utf8_lossy(&out.stdout).into_owned())
    } else {
        Err(String::from_utf8_lossy(&out.stderr).trim().to_string())
    }
}
