//! The CertificateList that `tlvderive asn1` generated from RFC 3280's
//! PKIX1Explicit88 reads CRLs that `openssl ca -gencrl` writes with the
//! values of tests/x509's hand-written CRL, and writes them back byte for
//! byte. Skipped, with a message, where openssl is not installed.
use std::path::PathBuf;
use std::process::Command;

use tlvcore::*;
use tlvcore_asn1::generated::pkix1_explicit88 as gen;
use tlvcore_x509::choice::Time;
use tlvcore_x509::crl::CertificateList;
use tlvcore_x509::pem;

const CONFIG: &str = "\
[ ca ]
default_ca = tiny
[ tiny ]
dir = .
database = index.txt
new_certs_dir = certs
certificate = ca.pem
private_key = ca.key
serial = serial
crlnumber = crlnumber
default_md = sha256
default_days = 30
default_crl_days = 7
policy = anything
crl_extensions = crl_ext
[ anything ]
commonName = supplied
[ crl_ext ]
authorityKeyIdentifier = keyid:always
";

fn openssl(dir: &PathBuf, args: &[&str]) {
    let out = Command::new("openssl")
        .args(args)
        .current_dir(dir)
        .output()
        .expect("openssl");
    assert!(
        out.status.success(),
        "openssl {}: {}",
        args.join(" "),
        String::from_utf8_lossy(&out.stderr)
    );
}

fn crl_der(dir: &PathBuf, file: &str) -> Vec<u8> {
    openssl(dir, &["ca", "-config", "ca.cnf", "-gencrl", "-out", file]);
    let text = std::fs::read_to_string(dir.join(file)).unwrap();
    pem::parse_blocks(&text).remove(0).unwrap().der
}

fn time_text(t: &gen::Time) -> String {
    match t {
        gen::Time::UtcTime(u) => u.to_string(),
        gen::Time::GeneralTime(g) => g.to_string(),
    }
}

fn hand_time_text(t: &Time) -> String {
    match t {
        Time::Utc(u) => u.to_string(),
        Time::General(g) => g.to_string(),
    }
}

fn compare(der: &[u8]) -> usize {
    let (_, h) = CertificateList::from_der(der).expect("the hand-written CRL");
    let g = gen::CertificateList::from_der_exact(der).expect("the generated CRL");
    let (ht, gt) = (&h.tbs_cert_list, &g.tbs_cert_list);
    assert_eq!(gt.version, ht.version.map(i64::from));
    assert_eq!(gt.signature.algorithm, ht.signature.algorithm);
    assert_eq!(time_text(&gt.this_update), hand_time_text(&ht.this_update));
    assert_eq!(
        gt.next_update.as_ref().map(time_text),
        ht.next_update.as_ref().map(hand_time_text)
    );
    let gen_revoked: Vec<_> = gt
        .revoked_certificates
        .iter()
        .flatten()
        .map(|r| {
            let ext: Vec<_> = r
                .crl_entry_extensions
                .iter()
                .flatten()
                .map(|e| (e.extn_id.clone(), e.extn_value.as_bytes().to_vec()))
                .collect();
            (
                r.user_certificate.as_bytes().to_vec(),
                time_text(&r.revocation_date),
                ext,
            )
        })
        .collect();
    let hand_revoked: Vec<_> = h
        .revoked()
        .iter()
        .map(|r| {
            let ext: Vec<_> = r
                .extensions()
                .map(|e| (e.extn_id.clone(), e.extn_value.as_bytes().to_vec()))
                .collect();
            (
                r.user_certificate.as_bytes().to_vec(),
                hand_time_text(&r.revocation_date),
                ext,
            )
        })
        .collect();
    assert_eq!(gen_revoked, hand_revoked);
    let gen_ext: Vec<_> = gt
        .crl_extensions
        .iter()
        .flatten()
        .map(|e| e.extn_id.clone())
        .collect();
    let hand_ext: Vec<_> = h.extensions().map(|e| e.extn_id.clone()).collect();
    assert_eq!(gen_ext, hand_ext);
    assert_eq!(g.signature, h.signature_value);
    assert_eq!(g.to_der_vec().unwrap(), der, "the CRL is written back");
    gen_revoked.len()
}

#[test]
fn generated_certificate_list_reads_openssl_crls() {
    if Command::new("openssl").arg("version").output().is_err() {
        eprintln!("skipped: openssl is not installed");
        return;
    }
    let dir = std::env::temp_dir().join(format!("tlvcore-asn1-crl-{}", std::process::id()));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(dir.join("certs")).unwrap();
    std::fs::write(dir.join("ca.cnf"), CONFIG).unwrap();
    std::fs::write(dir.join("index.txt"), "").unwrap();
    std::fs::write(dir.join("serial"), "1000\n").unwrap();
    std::fs::write(dir.join("crlnumber"), "01\n").unwrap();
    let ec = [
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-nodes",
    ];
    let mut req = vec!["req", "-x509"];
    req.extend(ec);
    req.extend([
        "-keyout",
        "ca.key",
        "-out",
        "ca.pem",
        "-subj",
        "/CN=Tiny CA",
        "-days",
        "30",
    ]);
    openssl(&dir, &req);
    assert_eq!(compare(&crl_der(&dir, "empty.crl")), 0);
    for (cn, reason) in [
        ("one", Some("keyCompromise")),
        ("two", None),
        ("three", Some("superseded")),
    ] {
        let (key, csr, pem) = (
            format!("{}.key", cn),
            format!("{}.csr", cn),
            format!("{}.pem", cn),
        );
        let subject = format!("/CN={}", cn);
        let mut req = vec!["req", "-new"];
        req.extend(ec);
        req.extend(["-keyout", &key, "-out", &csr, "-subj", &subject]);
        openssl(&dir, &req);
        openssl(
            &dir,
            &[
                "ca", "-batch", "-config", "ca.cnf", "-in", &csr, "-out", &pem,
            ],
        );
        let mut revoke = vec!["ca", "-config", "ca.cnf", "-revoke", &pem];
        if let Some(r) = reason {
            revoke.extend(["-crl_reason", r]);
        }
        openssl(&dir, &revoke);
    }
    assert_eq!(compare(&crl_der(&dir, "full.crl")), 3);
    let _ = std::fs::remove_dir_all(&dir);
}
