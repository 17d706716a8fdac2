//! Builds the fixture crates under tests/fixtures with cargo and checks what
//! rustc makes of the derives: a stop is an error of the derive quoting the
//! stop text, a diagnostic points at the offending tokens, and a derive that
//! succeeds hands back the wrapper block, which compiles.
//!
//! The fixtures are built by the cargo that runs these tests (env CARGO), so
//! running them with an older toolchain checks the bridge on it as well.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use tlvcore_compile_tests::{diagnostics, Diagnostic};

fn repo_root() -> PathBuf {
    let here = Path::new(env!("CARGO_MANIFEST_DIR"));
    here.join("../..").canonicalize().expect("repository root")
}

struct Build {
    success: bool,
    /// What cargo and the derives' debug prints wrote, with rustc's
    /// diagnostics as rustc renders them in front.
    stderr: String,
    diagnostics: Vec<Diagnostic>,
}

/// Whether the compiler the fixtures build with shows the runtime's trait
/// hints (`#[diagnostic::on_unimplemented]`, from 1.78).
fn hints() -> bool {
    rustc_minor() >= 78
}

fn build(package: &str) -> Build {
    cargo("build", package, &[])
}

/// Runs `cargo SUBCOMMAND` on one fixture crate with extra `features`.
fn cargo(subcommand: &str, package: &str, features: &[&str]) -> Build {
    let root = repo_root();
    let fixtures = root.join("tests/fixtures");
    // One target directory for all fixtures, beside the caller's, so the
    // bridge and the runtime build once per toolchain; clippy gets one of
    // its own, since a build running beside it would read its metadata.
    let target = std::env::var_os("CARGO_TARGET_DIR")
        .map(PathBuf::from)
        .unwrap_or_else(|| root.join("target"))
        .join(if subcommand == "clippy" {
            "fixtures-clippy"
        } else {
            "fixtures"
        });
    let mut cmd = Command::new(cargo_bin());
    cmd.arg(subcommand)
        .arg("--offline")
        .arg("--message-format=json")
        .arg("--manifest-path")
        .arg(fixtures.join("Cargo.toml"))
        .arg("-p")
        .arg(package);
    if !features.is_empty() {
        cmd.arg("--features").arg(features.join(","));
    }
    let out = cmd
        .env("CARGO_TARGET_DIR", target)
        .env("CARGO_TERM_COLOR", "never")
        .current_dir(&fixtures)
        .output()
        .expect("cannot run cargo");
    let diagnostics = diagnostics(&String::from_utf8_lossy(&out.stdout));
    let rendered: String = diagnostics.iter().map(|d| d.rendered.as_str()).collect();
    Build {
        success: out.status.success(),
        stderr: rendered + &String::from_utf8_lossy(&out.stderr),
        diagnostics,
    }
}

/// The minor version of the rustc the fixtures are built with (`RUSTC`,
/// as cargo picks it, or the one on PATH).
fn rustc_minor() -> u32 {
    let rustc = std::env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let out = Command::new(rustc)
        .arg("--version")
        .output()
        .expect("cannot run rustc");
    let version = String::from_utf8_lossy(&out.stdout).into_owned();
    // "rustc 1.63.0 (...)"
    version
        .split_whitespace()
        .nth(1)
        .and_then(|v| v.split('.').nth(1))
        .and_then(|m| m.parse().ok())
        .unwrap_or_else(|| panic!("unexpected rustc --version: {}", version))
}

fn cargo_bin() -> std::ffi::OsString {
    std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into())
}

/// The first a.b.c that `program ARGS` prints.
fn version(program: &std::ffi::OsStr, args: &[&str]) -> Option<[u32; 3]> {
    let out = Command::new(program).args(args).output().ok()?;
    if !out.status.success() {
        return None;
    }
    let text = String::from_utf8_lossy(&out.stdout).into_owned();
    text.split_whitespace().find_map(|word| {
        let parts: Vec<u32> = word
            .split('.')
            .map(|p| p.parse().ok())
            .collect::<Option<_>>()?;
        match parts[..] {
            [a, b, c] => Some([a, b, c]),
            _ => None,
        }
    })
}

fn source(package_dir: &str) -> String {
    let path = repo_root()
        .join("tests/fixtures")
        .join(package_dir)
        .join("src/lib.rs");
    fs::read_to_string(&path).unwrap_or_else(|e| panic!("{}: {}", path.display(), e))
}

/// 1-based line and column of `token` on the only line that contains `line_marker`.
fn anchor(src: &str, line_marker: &str, token: &str) -> (usize, usize) {
    let mut found = None;
    for (i, line) in src.lines().enumerate() {
        if line.contains(line_marker) {
            assert!(found.is_none(), "marker {:?} is not unique", line_marker);
            let col = line
                .find(token)
                .unwrap_or_else(|| panic!("{:?} not on its line", token));
            found = Some((i + 1, col + 1));
        }
    }
    found.unwrap_or_else(|| panic!("marker {:?} not found", line_marker))
}

fn show(diags: &[Diagnostic]) -> String {
    diags
        .iter()
        .map(|d| format!("  {}:{} {} {:?}\n", d.line, d.column, d.message, d.helps))
        .collect()
}

// The case comment on each derive line, the derive named there, and the
// stop text rustc must quote.
const STOPS: &[(&str, &str, &str)] = &[
    (
        "case: enum",
        "BerSequence",
        "Unsupported type, cannot derive",
    ),
    (
        "case: tag class",
        "DerSequence",
        "called `Result::unwrap()` on an `Err` value: Error(\"Invalid tag class\")",
    ),
    (
        "case: two fields",
        "BerAlias",
        "Alias: only tuple fields with one element are supported",
    ),
    (
        "case: named alias",
        "DerAlias",
        "BER/DER alias must be used with tuple strucs",
    ),
    (
        "case: tuple set",
        "BerSet",
        "BER/DER sequence cannot be used on tuple structs",
    ),
    ("case: tag twice", "DerSet", "tag cannot be set twice!"),
    (
        "case: default args",
        "BerSequence",
        "could not parse default: Error(\"unexpected token\")",
    ),
    (
        "case: negative tag",
        "DerSequence",
        "called `Result::unwrap()` on an `Err` value: Error(\"invalid digit found in string\")",
    ),
    (
        "case: macro literal",
        "BerSequence",
        "called `Result::unwrap()` on an `Err` value: Error(\"invalid digit found in string\")",
    ),
];

#[test]
fn a_stop_is_an_error_of_the_derive_with_the_stop_text() {
    let out = build("fixture-stops");
    assert!(!out.success, "the stops fixture compiled:\n{}", out.stderr);
    let src = source("stops");
    let diags = &out.diagnostics;
    for &(marker, derive, text) in STOPS {
        let (line, column) = anchor(&src, marker, derive);
        let expected_help = format!("message: {}", text);
        let hit = diags.iter().any(|d| {
            d.message == "proc-macro derive panicked"
                && d.line == line
                && d.column == column
                && d.helps.contains(&expected_help)
        });
        assert!(
            hit,
            "{}: no stop {:?} at {}:{}; rustc said:\n{}",
            marker,
            text,
            line,
            column,
            show(diags)
        );
    }
    assert_eq!(
        diags.len(),
        STOPS.len(),
        "unexpected errors:\n{}",
        show(diags)
    );
}

// Where each diagnostic must point: a marker for its line, the token it
// starts at, and the message.
const DIAGNOSTICS: &[(&str, &str, &str)] = &[
    (
        "pub struct Conflict<'ber>",
        "'ber",
        "Attempted to merge conflicting generic parameters: 'ber and 'ber",
    ),
    (
        "pub union Untagged {",
        "pub",
        "unexpected unsupported untagged union",
    ),
    (
        "pub union UntaggedCopy {",
        "pub",
        "unexpected unsupported untagged union",
    ),
    (
        "pub struct Version(",
        "#",
        "an alias decodes its field by the field's type: put the tag in the type \
         (`TaggedExplicit<T, Error, N>`, `TaggedImplicit<T, Error, N>`) rather than on the field",
    ),
    (
        "pub second: u32,",
        "second",
        "SEQUENCE SameTagAfterOptional: field `second` has the tag [1] of field `first`, \
         so a decoder cannot tell them apart",
    ),
    (
        "pub high: bool,",
        "high",
        "SET SameTagInSet: field `high` has the tag [APPLICATION 2] of field `low`, \
         so a decoder cannot tell them apart",
    ),
    (
        "// bad class",
        "CONTEXT_SPECIFIC",
        "the tag of CHOICE variant `A`: Invalid tag class",
    ),
    ("// second tag", "#", "CHOICE variant `C` has two tags"),
    (
        "// large number",
        "70000",
        "the tag of CHOICE variant `D`: number too large to fit in target type",
    ),
    (
        "// not an option",
        "#",
        "field `version` is `#[optional]`, so its type must be an `Option`",
    ),
    (
        "// borrowed",
        "&",
        "field `key` of type `&'a [u8]` borrows, and has no owned copy for `ToStatic`",
    ),
    (
        "// exclusive",
        "64",
        "the constraint of field `names`: ASN.1 bounds are inclusive: write `..=` before the upper bound",
    ),
    (
        "    Unmarked(u32),",
        "Unmarked",
        "open type variant `Unmarked` needs its OBJECT IDENTIFIER (an `oid` attribute) or the catch-all mark `other`",
    ),
    (
        "// second catch-all",
        "#",
        "open type variant `Second` is a second catch-all after `First`",
    ),
    (
        "#[defined_by(later)]",
        "later",
        "`value` is defined by `later`, which is no field before it",
    ),
];

#[test]
fn a_diagnostic_points_at_the_offending_tokens() {
    let out = build("fixture-diagnostics");
    assert!(
        !out.success,
        "the diagnostics fixture compiled:\n{}",
        out.stderr
    );
    let src = source("diagnostics");
    let diags = &out.diagnostics;
    for &(marker, token, message) in DIAGNOSTICS {
        let (line, column) = anchor(&src, marker, token);
        let hit = diags
            .iter()
            .any(|d| d.message == message && d.line == line && d.column == column);
        assert!(
            hit,
            "no diagnostic {:?} at {}:{}; rustc said:\n{}",
            message,
            line,
            column,
            show(diags)
        );
    }
    assert_eq!(
        diags.len(),
        DIAGNOSTICS.len(),
        "unexpected errors:\n{}",
        show(diags)
    );
}

// The struct of each derive in the fixture and how its debug print begins.
const DERIVES: &[(&str, &str)] = &[
    ("BerWrap", "const _: () = {"),
    ("BerSeq", "const _: () = {"),
    ("DerSeq", "const _: () = {"),
    ("BerSt", "const _: () = {"),
    ("DerSt", "const _: () = {"),
    ("Owned", "TS: const _: () = {"),
    ("Encoded", "const _: () = {"),
];

#[test]
fn a_derive_that_succeeds_yields_the_wrapper_block_and_compiles() {
    // A fresh compile each time: the debug prints come from the derives
    // running, which an up-to-date crate skips.
    let lib = repo_root().join("tests/fixtures/derives/src/lib.rs");
    let status = Command::new("touch").arg(&lib).status().expect("touch");
    assert!(status.success());
    let out = build("fixture-derives");
    assert!(
        out.success,
        "the derives fixture did not compile:\n{}",
        out.stderr
    );

    // Split the debug prints: each starts a line with its prefix.
    let mut prints: Vec<String> = Vec::new();
    for line in out.stderr.lines() {
        if line.starts_with("const _: () = {") || line.starts_with("TS: const _: () = {") {
            prints.push(String::new());
        }
        if let Some(p) = prints.last_mut() {
            p.push_str(line);
            p.push('\n');
        }
    }
    for &(name, start) in DERIVES {
        let wanted = format!(" for {}", name);
        let print = prints.iter().find(|p| p.contains(&wanted));
        let print = print.unwrap_or_else(|| panic!("no debug print for {}:\n{}", name, out.stderr));
        assert!(
            print.starts_with(start),
            "print for {} begins wrongly:\n{}",
            name,
            print
        );
        // The block closes the print; ToStatic builds no container and so
        // writes no extern-crate line.
        assert!(
            print.contains("};"),
            "print for {} is not one block:\n{}",
            name,
            print
        );
        let extern_line = print.contains("extern crate tlvcore;");
        assert_eq!(
            extern_line,
            !start.starts_with("TS: "),
            "extern crate line for {}:\n{}",
            name,
            print
        );
    }
}

/// The warnings rustc reports at lines of the fixture in `package_dir`
/// (those of other crates it builds are not the derives' doing): what a
/// derive hands back must not warn about the user's fragments.
fn warnings<'a>(diagnostics: &'a [Diagnostic], package_dir: &str) -> Vec<&'a str> {
    let at = format!("{}/", package_dir);
    diagnostics
        .iter()
        .filter(|d| d.level == "warning" && d.file.starts_with(&at))
        .map(|d| d.message.as_str())
        .collect()
}

#[test]
fn items_written_from_macro_fragments_compile() {
    // Every fragment kind but an identifier reaches the derives in an
    // invisible group; the fixture has each in every place it may stand.
    let lib = repo_root().join("tests/fixtures/fragments/src/lib.rs");
    let status = Command::new("touch").arg(&lib).status().expect("touch");
    assert!(status.success());
    let out = build("fixture-fragments");
    assert!(
        out.success,
        "the fragments fixture did not compile:\n{}",
        out.stderr
    );
    let warned = warnings(&out.diagnostics, "fragments");
    assert!(warned.is_empty(), "warnings:\n{}", out.stderr);
}

/// The release from which rustc reads raw lifetimes (`'r#fn`).
const RAW_LIFETIMES: u32 = 83;

#[test]
fn raw_lifetimes_compile_where_rustc_reads_them() {
    if rustc_minor() < RAW_LIFETIMES {
        eprintln!(
            "skipped: rustc before 1.{} has no raw lifetimes",
            RAW_LIFETIMES
        );
        return;
    }
    let lib = repo_root().join("tests/fixtures/raw-lifetimes/src/lib.rs");
    let status = Command::new("touch").arg(&lib).status().expect("touch");
    assert!(status.success());
    let out = build("fixture-raw-lifetimes");
    assert!(
        out.success,
        "the raw-lifetimes fixture did not compile:\n{}",
        out.stderr
    );
    let warned = warnings(&out.diagnostics, "raw-lifetimes");
    assert!(warned.is_empty(), "warnings:\n{}", out.stderr);
}

/// rustc's errors one a line, each at its file, line and column; the
/// fixtures reach the case files of tests/golden through `include!`, so
/// the path is shortened to what follows the last `../`.
fn errors(diagnostics: &[Diagnostic]) -> String {
    diagnostics
        .iter()
        .map(|d| {
            let file = d.file.rsplit("../").next().unwrap_or(&d.file);
            format!("  {}:{}:{}: {}\n", file, d.line, d.column, d.message)
        })
        .collect()
}

/// A fixture that must compile. When it does not, the failure lists
/// rustc's errors; a fixture with the feature `expanded`, which compiles
/// the checked-in expansions in place of the derives, is built that way
/// too, so each error also points at its line of the emitted code.
fn assert_compiles(package: &str, expanded_variant: bool) {
    let out = build(package);
    if out.success {
        return;
    }
    let mut report = format!(
        "{} does not compile; rustc reports:\n{}",
        package,
        errors(&out.diagnostics)
    );
    if expanded_variant {
        let expanded = cargo("build", package, &["expanded"]);
        report += &format!(
            "and on the checked-in expansions (tests/golden/cases):\n{}",
            errors(&expanded.diagnostics)
        );
    }
    panic!("{}", report);
}

// Option, Result, Ok, Some, None, Into, core and std are items of the
// user's module; a DER struct with its own error type lives in a module
// that does not glob-import the runtime.
#[test]
fn emitted_code_compiles_where_the_users_items_shadow_the_preludes_names() {
    assert_compiles("fixture-hygiene", true);
}

#[test]
fn emitted_code_trips_no_lint_of_a_crate_that_denies_warnings() {
    assert_compiles("fixture-lints", false);
}

#[test]
fn emitted_code_trips_no_lint_of_clippys_default_set() {
    // Clippy 0.1.N goes with rustc 1.N; one of another toolchain (rustup's,
    // found on PATH beside Debian's cargo) cannot read what this rustc
    // built, so the check is skipped as where clippy is missing.
    let rustc = std::env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let clippy = version(&cargo_bin(), &["clippy", "--version"]);
    let compiler = version(&rustc, &["--version"]);
    let matched = matches!((clippy, compiler), (Some([0, 1, n]), Some([1, m, _])) if n == m);
    if !matched {
        eprintln!("skipped: no cargo clippy for this toolchain's rustc");
        return;
    }
    let out = cargo("clippy", "fixture-lints", &[]);
    assert!(
        out.success,
        "clippy refuses fixture-lints:\n{}",
        errors(&out.diagnostics)
    );
}

/// Untagged alternatives of one tag are known apart only from their types:
/// the tag set's constant refuses them when the crate declaring the CHOICE
/// compiles, with the derive's message naming the variant, and tagging
/// them apart is accepted.
#[test]
fn alternatives_of_one_tag_fail_the_crate_that_declares_them() {
    let out = build("fixture-choice-clash");
    assert!(!out.success, "the clashing CHOICEs compiled");
    for (choice, variant) in [
        ("Twice", "Large"),
        ("Outer", "Nested"),
        ("AfterOpen", "Flag"),
    ] {
        let message = format!(
            "CHOICE {}: variant `{}` takes a tag that an earlier variant takes",
            choice, variant
        );
        assert!(
            out.stderr.contains(&message),
            "no error \"{}\":\n{}",
            message,
            out.stderr
        );
    }
    for accepted in ["Apart", "CHOICE Inner", "CHOICE Open:"] {
        assert!(
            !out.stderr.contains(accepted),
            "{} refused:\n{}",
            accepted,
            out.stderr
        );
    }
}

/// An open type whose two alternatives have one identifier fails the
/// crate that declares it, at the derive; identifiers apart compile.
#[test]
fn alternatives_of_one_identifier_fail_the_crate_that_declares_them() {
    let out = build("fixture-open-clash");
    assert!(!out.success, "the repeated identifier compiled");
    let message = "two alternatives of an open type have one OBJECT IDENTIFIER";
    assert!(out.stderr.contains(message), "{}", out.stderr);
    assert!(!out.stderr.contains("Apart"), "{}", out.stderr);
}

/// Components a decoder could not tell apart by the tags their types give
/// (a run of OPTIONAL or DEFAULT fields and the field after it, a SET), and
/// ENUMERATED values beyond the runtime's i64: each fails the crate that
/// declares it, with the derive's message naming the fields or the
/// variant, on the line marked `// clash: KIND TYPE LATER [EARLIER]`; the
/// definitions that keep their tags apart compile.
#[test]
fn components_of_one_tag_fail_the_crate_that_declares_them() {
    let out = build("fixture-component-clash");
    assert!(!out.success, "the clashing definitions compiled");
    let src = source("component-clash");
    let mut marked = 0;
    for line in src.lines() {
        let words: Vec<&str> = match line.split("// clash: ").nth(1) {
            Some(rest) => rest.split_whitespace().collect(),
            None => continue,
        };
        marked += 1;
        let message = match words[..] {
            ["ENUMERATED", ty, variant] => format!(
                "ENUMERATED {}: the value of variant `{}` is beyond the range of i64",
                ty, variant
            ),
            [kind, ty, later, earlier] => format!(
                "{} {}: field `{}` takes a tag that field `{}` takes",
                kind, ty, later, earlier
            ),
            _ => panic!("a bad marker: {}", line),
        };
        assert!(
            out.stderr.contains(&message),
            "no error \"{}\":\n{}",
            message,
            out.stderr
        );
    }
    assert_eq!(marked, 7);
    for accepted in [
        "Extension:",
        "AlgorithmIdentifier:",
        "TaggedApart:",
        "Apart:",
        "Fits:",
    ] {
        assert!(
            !out.stderr.contains(accepted),
            "{} refused:\n{}",
            accepted,
            out.stderr
        );
    }
}

/// An implicit tag on a CHOICE field: the encoder, as the decoders, wants
/// a type with a tag of its own to replace, and the explicit tag is fine.
#[test]
fn an_implicit_tag_on_a_choice_field_fails_the_encoder() {
    let out = build("fixture-implicit-choice");
    assert!(!out.success, "the implicitly tagged CHOICE compiled");
    let errors: Vec<&Diagnostic> = out
        .diagnostics
        .iter()
        .filter(|d| d.level == "error")
        .collect();
    assert!(
        !errors.is_empty()
            && errors.iter().all(|d| d.message.contains("Pick")
                && d.message.contains(if hints() {
                    "has no ASN.1 tag of its own"
                } else {
                    "Tagged"
                })),
        "rustc said:\n{}",
        out.stderr
    );
}

/// Mistakes rustc finds in a field's emitted statements (a type without a
/// decoder, a default for an option, a `map_err` of the wrong type): every
/// error points at the field's type or at the attribute at fault, never at
/// the derive, so a struct of many fields names the one meant.
#[test]
fn errors_in_a_fields_statements_point_at_the_field() {
    let out = build("fixture-field-spans");
    assert!(!out.success, "the field-spans fixture compiled");
    let src = source("field-spans");
    let mut anchors = Vec::new();
    for line in src.lines() {
        if let Some(token) = line.split("// at: ").nth(1) {
            anchors.push(anchor(&src, line, token.trim()));
        }
    }
    assert_eq!(anchors.len(), 6);
    let errors: Vec<&Diagnostic> = out
        .diagnostics
        .iter()
        .filter(|d| d.level == "error" && d.file.ends_with("field-spans/src/lib.rs"))
        .collect();
    let stray: Vec<String> = errors
        .iter()
        .filter(|d| !anchors.contains(&(d.line, d.column)))
        .map(|d| format!("  {}:{} {}", d.line, d.column, d.message))
        .collect();
    assert!(
        stray.is_empty(),
        "errors away from the fields:\n{}\nrustc said:\n{}",
        stray.join("\n"),
        out.stderr
    );
    for &(line, column) in &anchors {
        assert!(
            errors.iter().any(|d| (d.line, d.column) == (line, column)),
            "no error at {}:{}; rustc said:\n{}",
            line,
            column,
            out.stderr
        );
    }
    // The runtime's traits name the type and the fix where the compiler
    // knows their hints, and from 1.85 that is the one error there.
    let (line, column) = anchors[0];
    let at_field: Vec<&&Diagnostic> = errors
        .iter()
        .filter(|d| (d.line, d.column) == (line, column))
        .collect();
    assert!(
        !hints()
            || at_field
                .iter()
                .any(|d| d.message == "`Plain` has no ASN.1 decoder"),
        "no hint at the field without a decoder; rustc said:\n{}",
        out.stderr
    );
    assert!(
        rustc_minor() < 85 || at_field.len() == 1,
        "{} errors at the field without a decoder; rustc said:\n{}",
        at_field.len(),
        out.stderr
    );
    let (line, column) = anchors[4];
    assert!(
        !hints()
            || errors.iter().any(|d| (d.line, d.column) == (line, column)
                && d.message == "`u32` has no size that `#[size(..)]` could bound"),
        "no hint at the integer with a size; rustc said:\n{}",
        out.stderr
    );
}
