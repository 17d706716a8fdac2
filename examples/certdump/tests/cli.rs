//! certdump as a user runs it: the whole system bundle, damaged input that
//! must not hide the good certificates, DER and standard input, --check.

use std::io::Write;
use std::process::{Command, Output, Stdio};

fn certdump(args: &[&str], stdin: &[u8]) -> Output {
    let mut child = Command::new(env!("CARGO_BIN_EXE_certdump"))
        .args(args)
        .stdin(Stdio::piped())
        .stdout(Stdio::piped())
        .stderr(Stdio::piped())
        .spawn()
        .expect("run certdump");
    child
        .stdin
        .take()
        .expect("stdin")
        .write_all(stdin)
        .expect("feed stdin");
    child.wait_with_output().expect("certdump output")
}

fn bundle() -> String {
    std::fs::read_to_string("/etc/ssl/certs/ca-certificates.crt").expect("system bundle")
}

fn certificates() -> Vec<Vec<u8>> {
    tlvcore_x509::pem::parse_blocks(&bundle())
        .into_iter()
        .map(|b| b.expect("PEM").der)
        .collect()
}

#[test]
fn system_bundle_table_and_check_pass() {
    let n = certificates().len();
    let out = certdump(&["--check"], b"");
    assert!(
        out.status.success(),
        "{}",
        String::from_utf8_lossy(&out.stderr)
    );
    let table = String::from_utf8(out.stdout).expect("utf-8");
    assert_eq!(
        table.lines().count(),
        n + 1,
        "a header and one line per certificate"
    );
    assert!(String::from_utf8_lossy(&out.stderr).contains(&format!(
        "{} of {} certificates decoded and round-tripped",
        n, n
    )));
}

#[test]
fn damaged_certificates_are_reported_and_the_rest_decoded() {
    let certs = certificates();
    let mut broken_tag = certs[1].clone();
    broken_tag[4] = 0x31; // the TBSCertificate SEQUENCE becomes a SET
    let mut short = certs[2].clone();
    short.truncate(short.len() - 10);
    let pem = [
        tlvcore_x509::pem::to_pem("CERTIFICATE", &certs[0]),
        tlvcore_x509::pem::to_pem("CERTIFICATE", &broken_tag),
        tlvcore_x509::pem::to_pem("CERTIFICATE", &short),
        "-----BEGIN CERTIFICATE-----\n@@@@\n-----END CERTIFICATE-----\n".to_string(),
        tlvcore_x509::pem::to_pem("CERTIFICATE", &certs[3]),
    ]
    .concat();
    let out = certdump(&["--json", "-"], pem.as_bytes());
    assert_eq!(out.status.code(), Some(1));
    let lines: Vec<String> = String::from_utf8(out.stdout)
        .expect("utf-8")
        .lines()
        .map(String::from)
        .collect();
    assert_eq!(lines.len(), 5);
    for (k, line) in lines.iter().enumerate() {
        assert!(line.starts_with(&format!("{{\"index\":{},", k)), "{}", line);
        assert_eq!(
            line.contains("\"error\":"),
            (1..=3).contains(&k),
            "{}",
            line
        );
    }
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert!(
        stderr.contains("certificate 1 (<stdin> at byte"),
        "{}",
        stderr
    );
    assert!(
        stderr.contains("failed at byte 4 of the certificate: Certificate > SET: tag expected SEQUENCE, found SET"),
        "{}",
        stderr
    );
    assert!(stderr.contains("2 of 5 certificates decoded"), "{}", stderr);
}

#[test]
fn concatenated_der_from_a_file() {
    let certs = certificates();
    let path = std::env::temp_dir().join(format!("certdump-{}.der", std::process::id()));
    std::fs::write(
        &path,
        [certs[5].clone(), certs[6].clone(), vec![0x30, 0x82, 0x01]].concat(),
    )
    .expect("write DER");
    let out = certdump(&[path.to_str().expect("path")], b"");
    std::fs::remove_file(&path).ok();
    assert_eq!(
        out.status.code(),
        Some(1),
        "the cut element at the end is a failure"
    );
    let stdout = String::from_utf8(out.stdout).expect("utf-8");
    assert_eq!(stdout.lines().count(), 3);
    let offset = certs[5].len() + certs[6].len();
    assert!(String::from_utf8_lossy(&out.stderr).contains(&format!("at byte {})", offset)));
}

#[test]
fn usage_errors_exit_with_two() {
    assert_eq!(certdump(&["--bogus"], b"").status.code(), Some(2));
    assert_eq!(
        certdump(&["/nonexistent/bundle.pem"], b"").status.code(),
        Some(2)
    );
}

/// --expand runs the engine's expander on the structure sources; it finds
/// or builds tlvderive itself, so this also covers a fresh checkout.
#[test]
fn expand_prints_every_derive_of_the_structures() {
    let out = certdump(&["--expand"], b"");
    assert!(
        out.status.success(),
        "{}",
        String::from_utf8_lossy(&out.stderr)
    );
    let text = String::from_utf8(out.stdout).expect("utf-8");
    // The printer may break a long line (a where clause) anywhere between
    // tokens; compare with every run of whitespace made one space.
    let text = text.split_whitespace().collect::<Vec<_>>().join(" ");
    let table = [
        "// tests/x509/src/lib.rs TbsCertificate: #[derive(DerSequence)]",
        "impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Certificate<'a> where 'ber: 'a",
        "impl<'a> ::tlvcore::ToStatic for Certificate<'a>",
        "// tests/x509/src/wire.rs Certificate: #[derive(ToDerSequence)]",
        "#[cfg(feature = \"std\")]",
        "// tests/x509/src/ber.rs TbsCertificate: #[derive(BerSequence)]",
        "// tests/x509/src/ext.rs KeyUsage: #[derive(DerAlias)]",
    ];
    for line in table {
        assert!(text.contains(line), "missing {:?}", line);
    }
    assert!(!text.contains("tlvderive failed"));
}
