//! The build-script entry on real modules and on a broken one: the Rust
//! file it writes is the one `tlvderive asn1` prints, and errors come back
//! located, every one of them.
use std::path::PathBuf;

fn modules() -> PathBuf {
    PathBuf::from(env!("CARGO_MANIFEST_DIR")).join("../tests/asn1/modules")
}

fn scratch(name: &str) -> PathBuf {
    let dir = std::env::temp_dir().join(format!(
        "tlvcore-asn1-build-{}-{}",
        name,
        std::process::id()
    ));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(&dir).unwrap();
    dir
}

#[test]
fn writes_the_modules_given_together() {
    let dir = scratch("pkix");
    let out = dir.join("pkix.rs");
    let files = [
        modules().join("ietf_rfc_rfc3280_PKIX1Explicit88.asn1"),
        modules().join("ietf_rfc_rfc3280_PKIX1Implicit88.asn1"),
    ];
    let report = tlvcore_asn1_build::generate(&files, &out).expect("the RFC 3280 modules");
    assert!(
        report.contains("PKIX1Explicit88 (pkix1_explicit88): 0 warning(s)"),
        "{}",
        report
    );
    let rust = std::fs::read_to_string(&out).unwrap();
    assert!(rust.starts_with("pub mod pkix1_explicit88 {\n"));
    assert!(rust.contains("pub struct Certificate<'a> {"));
    // The checked-in module of tests/asn1 is the same text.
    let checked_in = std::fs::read_to_string(
        PathBuf::from(env!("CARGO_MANIFEST_DIR"))
            .join("../tests/asn1/src/generated/pkix1_explicit88.rs"),
    )
    .unwrap();
    assert!(rust.contains(&checked_in));
    let _ = std::fs::remove_dir_all(&dir);
}

#[test]
fn reports_every_error_and_writes_nothing() {
    let dir = scratch("broken");
    let module = dir.join("broken.asn1");
    std::fs::write(
        &module,
        "Broken DEFINITIONS ::= BEGIN\nA ::= SEQUENCE { a INTEGER b BOOLEAN }\nB ::= [ ] NULL\nEND\n",
    )
    .unwrap();
    let out = dir.join("broken.rs");
    let report = tlvcore_asn1_build::generate(&[&module], &out).unwrap_err();
    let name = module.display();
    assert_eq!(
        report,
        format!(
            "{0}:2:28: error: expected ',' or '}}' between components, found 'b'\n\
             {0}:3:9: error: expected a tag number, found ']'\n",
            name
        )
    );
    assert!(!out.exists());
    let missing = tlvcore_asn1_build::generate(&[dir.join("none.asn1")], &out).unwrap_err();
    assert!(missing.starts_with("cannot read "), "{}", missing);
    let _ = std::fs::remove_dir_all(&dir);
}
