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
        assert!(line.contains(&format!("\"index\":{},", k)), "{}", line);
        assert_eq!(
            line.starts_with("{\"type\":\"error\","),
            (1..=3).contains(&k),
            "{}",
            line
        );
    }
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert!(
        stderr.contains("certificate 1 (<stdin>, block 1 at byte"),
        "{}",
        stderr
    );
    assert!(
        stderr.contains("failed at byte 4 of the certificate: Certificate > tbs_certificate: TbsCertificate: tag expected SEQUENCE, found SET"),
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
    let rows: Vec<&str> = stdout.lines().collect();
    assert_eq!(rows.len(), 4, "{}", stdout);
    assert!(
        rows[3].starts_with("2  2      error: 3 bytes of a cut DER"),
        "{}",
        stdout
    );
    let offset = certs[5].len() + certs[6].len();
    assert!(String::from_utf8_lossy(&out.stderr).contains(&format!("block 2 at byte {})", offset)));
}

#[test]
fn usage_errors_exit_with_two_and_a_short_message() {
    let table: [(&[&str], &str); 3] = [
        (&["--bogus"], "certdump: unknown option --bogus\n"),
        (
            &["--json", "--text"],
            "certdump: --json and --text exclude each other\n",
        ),
        (&["--tlvderive"], "certdump: --tlvderive needs a path\n"),
    ];
    for (args, first) in table {
        let out = certdump(args, b"");
        assert_eq!(out.status.code(), Some(2), "{:?}", args);
        assert!(out.stdout.is_empty());
        let stderr = String::from_utf8_lossy(&out.stderr);
        assert!(stderr.starts_with(first), "{}", stderr);
        assert!(stderr.contains("usage: certdump ["), "{}", stderr);
        assert!(stderr.contains("certdump --help"), "{}", stderr);
        assert_eq!(stderr.lines().count(), 4, "{}", stderr);
    }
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
        "impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Certificate<'a> where 'ber: 'a",
        "impl<'a> ::tlvcore::ToStatic for Certificate<'a>",
        "// tests/x509/src/wire.rs Certificate: #[derive(ToDerSequence)]",
        "#[cfg(feature = \"std\")]",
        "// tests/x509/src/ber.rs TbsCertificate: #[derive(BerSequence)]",
        "// tests/x509/src/ext.rs KeyUsage: #[derive(DerAlias)]",
        "// tests/x509/src/ocsp.rs SingleResponse: #[derive(DerSequence)]",
        "// tests/x509/src/cms.rs SignerInfo: #[derive(DerSequence)]",
        "// tests/x509/src/ext_misc.rs NetscapeCertType: #[derive(DerAlias)]",
    ];
    for line in table {
        assert!(text.contains(line), "missing {:?}", line);
    }
    assert!(!text.contains("tlvderive failed"));
}

fn fixture(name: &str) -> String {
    format!("{}/tests/fixtures/{}", env!("CARGO_MANIFEST_DIR"), name)
}

/// Unreadable, empty and non-certificate inputs each stand in their place,
/// named, and the good certificates around them are all printed.
#[test]
fn bad_inputs_are_reported_in_place_and_the_rest_printed() {
    let dir = std::env::temp_dir().join(format!("certdump-inputs-{}", std::process::id()));
    std::fs::create_dir_all(&dir).expect("temp dir");
    let empty = dir.join("empty.pem");
    std::fs::write(&empty, b"").expect("write");
    let junk = dir.join("junk.der");
    let good = certificates()[0].clone();
    std::fs::write(&junk, [good.clone(), b"\x00\x00junk".to_vec()].concat()).expect("write");
    let key = dir.join("key.pem");
    std::fs::write(&key, tlvcore_x509::pem::to_pem("PRIVATE KEY", b"\x30\x00")).expect("write");
    let params = dir.join("params.pem");
    std::fs::write(
        &params,
        tlvcore_x509::pem::to_pem("DH PARAMETERS", b"\x30\x00"),
    )
    .expect("write");
    let p192 = fixture("p192.pem");
    let paths = [
        p192.as_str(),
        "/nonexistent/bundle.pem",
        dir.to_str().unwrap(),
        empty.to_str().unwrap(),
        junk.to_str().unwrap(),
        key.to_str().unwrap(),
        params.to_str().unwrap(),
        p192.as_str(),
    ];
    // (kind, input, block, message part) per JSON line, in order.
    let want: [(&str, &str, &str, &str); 9] = [
        ("certificate", paths[0], "0", ""),
        ("error", paths[1], "null", "cannot read: No such file"),
        ("error", paths[2], "null", "cannot read: Is a directory"),
        ("error", paths[3], "null", "empty input"),
        ("certificate", paths[4], "0", ""),
        (
            "error",
            paths[4],
            "1",
            "6 bytes after the last certificate are not a certificate",
        ),
        (
            "error",
            paths[5],
            "0",
            "PrivateKeyInfo > version (missing): input ends inside a header",
        ),
        (
            "error",
            paths[6],
            "null",
            "no block of a kind certdump reads",
        ),
        ("certificate", paths[7], "0", ""),
    ];
    let mut args = vec!["--json"];
    args.extend(paths);
    let out = certdump(&args, b"");
    let table = certdump(&paths, b"");
    std::fs::remove_dir_all(&dir).ok();
    assert_eq!(out.status.code(), Some(1));
    let stdout = String::from_utf8(out.stdout).expect("utf-8");
    let lines: Vec<&str> = stdout.lines().collect();
    assert_eq!(lines.len(), want.len(), "{}", stdout);
    for (k, (line, (kind, input, block, message))) in lines.iter().zip(want).enumerate() {
        let head = format!(
            "{{\"type\":\"{}\",\"index\":{},\"input\":\"{}\",\"block\":{},",
            kind, k, input, block
        );
        assert!(line.starts_with(&head), "{}\nwant {}", line, head);
        assert!(line.contains(message), "{}", line);
    }
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert!(
        stderr.contains("input 1 (/nonexistent/bundle.pem): cannot read"),
        "{}",
        stderr
    );
    // The inputs that gave nothing are no certificates to count.
    assert!(
        stderr.contains(
            "3 of 5 entries decoded (3 certificates); 4 of 8 inputs gave nothing to decode \
             (2 unreadable, 1 empty, 1 without a block certdump reads)"
        ),
        "{}",
        stderr
    );

    // The table keeps the same places, one row each.
    let stdout = String::from_utf8(table.stdout).expect("utf-8");
    let rows: Vec<&str> = stdout.lines().skip(1).collect();
    assert_eq!(rows.len(), want.len(), "{}", stdout);
    for (row, (kind, _, _, message)) in rows.iter().zip(want) {
        assert_eq!(row.contains("error: "), kind == "error", "{}", row);
        assert!(row.contains(message), "{}", row);
    }
}

/// Certificates made with openssl for what the bundle lacks: a negative
/// serial, a comma in a name, a subjectAltName whose value is the bare
/// text `example.com`, DSA and P-192 and explicit EC keys, the trust form,
/// and every extension value certdump reads.
#[test]
fn fixtures_show_their_fields() {
    let table: [(&str, &[&str]); 6] = [
        (
            "bad-san.pem",
            &[
                "\"serial\":\"-04316693ED\"",
                "\"subject\":{\"text\":\"O=DigiCert\\\\, Inc.,CN=bad san\"",
                "{\"rdn\":1,\"type\":\"O\",\"oid\":\"2.5.4.10\",\"value\":\"DigiCert\\\\, Inc.\"}",
                "\"public_key\":{\"algorithm\":\"EC\",\"oid\":\"1.2.840.10045.2.1\",\"bits\":256,\"exponent\":null,\"curve\":\"P-256\"",
                "\"name\":\"subjectAltName\",\"oid\":\"2.5.29.17\",\"critical\":false,\"value\":null,\"der\":\"6578616D706C652E636F6D\",\"error\":{\"der_offset\":339,",
            ],
        ),
        (
            "dsa.pem",
            &["\"algorithm\":\"DSA\",\"oid\":\"1.2.840.10040.4.1\",\"bits\":2048,", "\"q_bits\":224"],
        ),
        ("p192.pem", &["\"bits\":192,\"exponent\":null,\"curve\":\"P-192\",\"curve_oid\":\"1.2.840.10045.3.1.1\"", "\"serial\":\"FF\""]),
        ("explicit-ec.pem", &["\"bits\":256,\"exponent\":null,\"curve\":\"explicit\",\"curve_oid\":null"]),
        (
            "trusted.pem",
            &["\"label\":\"TRUSTED CERTIFICATE\"", "\"curve\":\"P-192\""],
        ),
        (
            "rich.pem",
            &[
                "\"version\":3,\"serial\":\"01\",\"signature_algorithm\":{\"name\":\"sha256WithRSAEncryption\"",
                "\"text\":\"CN=rich test\\\\; \\\\<root\\\\>,DC=example,UID=ada,emailAddress=ada@example.com,organizationIdentifier=VATDE-123,jurisdictionL=München,jurisdictionST=Bayern,jurisdictionC=DE,businessCategory=Private Organization,serialNumber=12345,pseudonym=al,dnQualifier=q1,generationQualifier=III,initials=AL,surname=Lovelace,givenName=Ada,title=Dr.,OU=\\\\#hash,O=Example\\\\, Inc. \\\\+ Partners,postalCode=80331,street=Hauptstraße 1,L=München,ST=Bayern,C=DE\"",
                "\"bits\":2048,\"exponent\":65537,",
                "\"value\":{\"ca\":true,\"path_len\":1}",
                "\"value\":[\"digitalSignature\",\"keyCertSign\",\"cRLSign\"]",
                "{\"oid\":\"1.3.6.1.5.5.7.3.1\",\"name\":\"serverAuth\"}",
                "{\"oid\":\"1.2.3.4\",\"name\":null}",
                "{\"type\":\"IP\",\"value\":\"2001:DB8:0:0:0:0:0:1\"},{\"type\":\"RID\",\"value\":\"1.2.3.4.5\"},{\"type\":\"dirName\",\"value\":\"CN=rich test\\\\; \\\\<root\\\\>,O=Example\\\\, Inc. \\\\+ Partners,C=US\"},{\"type\":\"otherName\",\"value\":\"1.3.6.1.4.1.311.20.2.3=ada@example.com\"}",
                "\"value\":[{\"full_name\":[{\"type\":\"URI\",\"value\":\"http://crl.example.com/root.crl\"}]},{\"full_name\":[{\"type\":\"URI\",\"value\":\"ldap://ldap.example.com/cn=root\"}]}]",
                "\"value\":[{\"method\":\"OCSP\",\"oid\":\"1.3.6.1.5.5.7.48.1\",\"location\":{\"type\":\"URI\",\"value\":\"http://ocsp.example.com\"}},{\"method\":\"caIssuers\"",
                "{\"oid\":\"1.3.6.1.4.1.99999.1\",\"qualifiers\":[{\"type\":\"CPS\",\"value\":\"https://example.com/cps\"},{\"type\":\"userNotice\",\"organization\":\"Example Org\",\"numbers\":[\"1\",\"2\"],\"explicit_text\":\"Use with care\"}]}",
                "\"value\":{\"permitted\":[{\"base\":{\"type\":\"DNS\",\"value\":\".example.com\"},\"minimum\":0,\"maximum\":null},{\"base\":{\"type\":\"IP\",\"value\":\"10.0.0.0/255.0.0.0\"}",
                "{\"base\":{\"type\":\"IP\",\"value\":\"2001:DB8:0:0:0:0:0:0/FFFF:FFFF:0:0:0:0:0:0\"}",
            ],
        ),
    ];
    for (file, wants) in table {
        let path = fixture(file);
        let out = certdump(&["--json", &path], b"");
        assert_eq!(
            out.status.code(),
            Some(0),
            "{}: {}",
            file,
            String::from_utf8_lossy(&out.stderr)
        );
        let line = String::from_utf8(out.stdout).expect("utf-8");
        for want in wants {
            assert!(
                line.contains(want),
                "{}: missing {}\nin {}",
                file,
                want,
                line
            );
        }
    }
}

/// The bare-text subjectAltName fails alone: its offset is where its value
/// sits in the certificate, the table marks it with `?`, --text shows the
/// rest of the certificate, and the certificate counts as decoded.
#[test]
fn an_unreadable_extension_is_marked_not_fatal() {
    let path = fixture("bad-san.pem");
    let pem = std::fs::read_to_string(&path).expect("fixture");
    let der = tlvcore_x509::pem::parse_blocks(&pem)[0]
        .clone()
        .expect("PEM")
        .der;
    let at = der
        .windows(11)
        .position(|w| w == b"example.com")
        .expect("the text");
    assert_eq!(at, 339, "the offset the JSON test expects");
    let table = certdump(&[&path], b"");
    assert!(table.status.success());
    let stdout = String::from_utf8_lossy(&table.stdout);
    assert!(
        stdout.contains("basicConstraints!,subjectAltName?"),
        "{}",
        stdout
    );
    let stderr = String::from_utf8_lossy(&table.stderr);
    assert!(
        stderr.contains(
            "extension subjectAltName not read, at byte 339 of the certificate: \
             GeneralNames: length 120 beyond input, only 9 byte(s) remain"
        ),
        "{}",
        stderr
    );
    assert!(stderr.contains("1 of 1 certificates decoded"), "{}", stderr);
    let text = certdump(&["--text", &path], b"");
    let text = String::from_utf8_lossy(&text.stdout);
    for want in [
        "        Serial Number: -18008675309 (-0x4316693ed)\n",
        "        Subject: O=DigiCert\\, Inc.,CN=bad san\n",
        // The decoder's message, as every other one is printed.
        "            X509v3 Subject Alternative Name:\n                unreadable at byte 339 of the certificate: \
         GeneralNames: length 120 beyond input, only 9 byte(s) remain\n",
        "            X509v3 Basic Constraints: critical\n                CA:TRUE\n",
        "    SHA256 Fingerprint=D6:50:5F:5C",
    ] {
        assert!(text.contains(want), "missing {:?} in\n{}", want, text);
    }
}

#[test]
fn help_explains_every_column_and_mark() {
    let out = certdump(&["--help"], b"");
    let help = String::from_utf8(out.stdout).expect("utf-8");
    for word in [
        "#",
        "input",
        "block",
        "subject CN",
        "issuer CN",
        "not before",
        "key",
        "extensions",
        "`!`",
        "`?`",
        "`error`",
        "--json",
        "--text",
        "TRUSTED CERTIFICATE",
        "Exit status",
    ] {
        assert!(help.contains(word), "--help does not explain {}", word);
    }
}

/// Trustwave's ECC roots write KeyUsage with a trailing zero octet
/// (03 03 07 06 00), which the named-bit reading refuses under DER: their
/// key usage is shown all the same, from the octets, as for any other CA.
#[test]
fn key_usage_with_trailing_zero_bits_is_shown() {
    let mut seen = 0;
    for curve in ["P256", "P384"] {
        let path = format!(
            "/etc/ssl/certs/Trustwave_Global_ECC_{}_Certification_Authority.pem",
            curve
        );
        if !std::path::Path::new(&path).exists() {
            continue;
        }
        seen += 1;
        let der = tlvcore_x509::pem::parse_blocks(&std::fs::read_to_string(&path).unwrap())
            .remove(0)
            .unwrap()
            .der;
        assert!(der.windows(5).any(|w| w == [0x03, 0x03, 0x07, 0x06, 0x00]));
        let text = String::from_utf8(certdump(&["--text", &path], b"").stdout).unwrap();
        assert!(
            text.contains(
                "X509v3 Key Usage: critical\n                Certificate Sign, CRL Sign\n"
            ),
            "{}",
            text
        );
        let json = String::from_utf8(certdump(&["--json", &path], b"").stdout).unwrap();
        assert!(
            json.contains(r#""name":"keyUsage","oid":"2.5.29.15","critical":true,"value":["keyCertSign","cRLSign"]"#),
            "{}",
            json
        );
    }
    if seen == 0 {
        eprintln!("no Trustwave ECC root in this bundle: nothing to check");
    }
}
