//! CRLs that `openssl ca -gencrl` makes, decoded with the CRL structures
//! and written back byte for byte; the certificates of the same tiny CA
//! carry every GeneralName openssl can write and a CRL distribution point.
//! Skipped, with a message, where openssl is not installed.

#![cfg(feature = "std")]

use std::path::{Path, PathBuf};
use std::process::Command;

use tlvcore::*;
use tlvcore_x509::alg::AlgorithmParameters;
use tlvcore_x509::choice::{
    CrlDistributionPoints, DistributionPointName, GeneralName, GeneralNames, Time,
};
use tlvcore_x509::crl::{CertificateList, CrlReason, CRL_NUMBER};
use tlvcore_x509::{pem, text, Certificate};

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
unique_subject = no
[ anything ]
commonName = supplied
[ crl_ext ]
authorityKeyIdentifier = keyid:always
[ user ]
crlDistributionPoints = URI:http://crl.example.test/tiny.crl
subjectAltName = @names
[ names ]
DNS.1 = a.example.test
email.1 = someone@example.test
IP.1 = 10.0.0.1
URI.1 = http://u.example.test/
RID.1 = 1.2.3.4
dirName.1 = directory
otherName.1 = 1.2.3.5;UTF8:hello
[ directory ]
CN = Directory Name
";

struct Ca {
    dir: PathBuf,
}

impl Ca {
    /// A CA in a fresh temporary folder, or none without openssl.
    fn new(name: &str) -> Option<Ca> {
        if Command::new("openssl").arg("version").output().is_err() {
            eprintln!("skipped: openssl is not installed");
            return None;
        }
        let dir = std::env::temp_dir().join(format!("tlvcore-crl-{}-{}", name, std::process::id()));
        let _ = std::fs::remove_dir_all(&dir);
        std::fs::create_dir_all(dir.join("certs")).unwrap();
        std::fs::write(dir.join("ca.cnf"), CONFIG).unwrap();
        std::fs::write(dir.join("index.txt"), "").unwrap();
        std::fs::write(dir.join("serial"), "1000\n").unwrap();
        std::fs::write(dir.join("crlnumber"), "01\n").unwrap();
        let ca = Ca { dir };
        ca.run(&[
            "req",
            "-x509",
            "-newkey",
            "ec",
            "-pkeyopt",
            "ec_paramgen_curve:P-256",
            "-nodes",
            "-keyout",
            "ca.key",
            "-out",
            "ca.pem",
            "-subj",
            "/CN=Tiny CA",
            "-days",
            "30",
        ]);
        Some(ca)
    }

    fn run(&self, args: &[&str]) {
        let out = Command::new("openssl")
            .args(args)
            .current_dir(&self.dir)
            .output()
            .expect("openssl");
        assert!(
            out.status.success(),
            "openssl {}:\n{}",
            args.join(" "),
            String::from_utf8_lossy(&out.stderr)
        );
    }

    /// Issues a certificate for `cn`; returns its file name.
    fn issue(&self, cn: &str) -> String {
        let subject = format!("/CN={}", cn);
        let (key, csr, pem) = (
            format!("{}.key", cn),
            format!("{}.csr", cn),
            format!("{}.pem", cn),
        );
        self.run(&[
            "req",
            "-new",
            "-newkey",
            "ec",
            "-pkeyopt",
            "ec_paramgen_curve:P-256",
            "-nodes",
            "-keyout",
            &key,
            "-out",
            &csr,
            "-subj",
            &subject,
        ]);
        self.run(&[
            "ca",
            "-batch",
            "-config",
            "ca.cnf",
            "-extensions",
            "user",
            "-in",
            &csr,
            "-out",
            &pem,
        ]);
        pem
    }

    fn revoke(&self, pem: &str, reason: Option<&str>) {
        let mut args = vec!["ca", "-config", "ca.cnf", "-revoke", pem];
        if let Some(r) = reason {
            args.extend(["-crl_reason", r]);
        }
        self.run(&args);
    }

    fn gencrl(&self, out: &str) -> Vec<u8> {
        self.run(&["ca", "-config", "ca.cnf", "-gencrl", "-out", out]);
        der_of(&self.dir.join(out), "X509 CRL")
    }

    fn cert(&self, pem: &str) -> Vec<u8> {
        der_of(&self.dir.join(pem), "CERTIFICATE")
    }
}

impl Drop for Ca {
    fn drop(&mut self) {
        let _ = std::fs::remove_dir_all(&self.dir);
    }
}

fn der_of(path: &Path, label: &str) -> Vec<u8> {
    let text = std::fs::read_to_string(path).unwrap();
    pem::parse_blocks(&text)
        .into_iter()
        .map(|b| b.unwrap())
        .find(|b| b.label == label)
        .unwrap_or_else(|| panic!("no {} in {}", label, path.display()))
        .der
}

fn decode(der: &[u8]) -> CertificateList<'_> {
    let (rest, crl) = CertificateList::from_der(der).expect("the CRL decodes");
    assert!(rest.is_empty());
    assert_eq!(crl.to_der_vec().unwrap(), der, "the CRL is written back");
    assert_eq!(CertificateList::from_ber(der).unwrap().1, crl);
    // default_md = sha256 with the CA's EC key: ECDSA's parameters are
    // absent, typed, and the outer copy holds the same bytes untyped.
    let signed = &crl.tbs_cert_list.signature;
    assert_eq!(signed.parameters, AlgorithmParameters::EcdsaWithSha256);
    assert_eq!(signed.algorithm, crl.signature_algorithm.algorithm);
    assert_eq!(
        signed.parameters_der(),
        crl.signature_algorithm
            .parameters
            .as_ref()
            .map(text::encoding)
    );
    crl
}

#[test]
fn crls_of_openssl_ca_decode_and_write_back() {
    let ca = match Ca::new("gencrl") {
        Some(ca) => ca,
        None => return,
    };
    // Before anything is revoked: no revokedCertificates at all.
    let empty = ca.gencrl("empty.crl");
    let crl = decode(&empty);
    let tbs = &crl.tbs_cert_list;
    assert_eq!(tbs.version, Some(1));
    assert!(tbs.revoked_certificates.is_none());
    assert!(matches!(tbs.this_update, Time::Utc(_)));
    assert!(matches!(tbs.next_update, Some(Time::Utc(_))));
    assert!(crl
        .extensions()
        .any(|e| e.extn_id.to_string() == CRL_NUMBER));

    let issued: Vec<String> = ["one", "two", "three"]
        .iter()
        .map(|cn| ca.issue(cn))
        .collect();
    let reasons = [Some("keyCompromise"), None, Some("superseded")];
    for (pem, reason) in issued.iter().zip(reasons) {
        ca.revoke(pem, reason);
    }
    let full = ca.gencrl("full.crl");
    let crl = decode(&full);
    let revoked = crl.revoked();
    assert_eq!(revoked.len(), 3);
    let want = [
        Some(CrlReason::KeyCompromise),
        None,
        Some(CrlReason::Superseded),
    ];
    for (k, (entry, reason)) in revoked.iter().zip(want).enumerate() {
        assert_eq!(
            entry.user_certificate.as_u128().unwrap(),
            0x1000 + k as u128
        );
        assert!(matches!(entry.revocation_date, Time::Utc(_)));
        assert_eq!(entry.reason().unwrap(), reason, "entry {}", k);
    }
    // The issuer is the CA's subject.
    let ca_der = ca.cert("ca.pem");
    let ca_cert = Certificate::from_der_exact(&ca_der).unwrap();
    assert_eq!(crl.tbs_cert_list.issuer, ca_cert.tbs().subject);
    let owned: CertificateList<'static> = crl.to_static();
    assert_eq!(owned.revoked().len(), 3);
}

#[test]
fn general_names_and_distribution_points_of_an_issued_certificate() {
    let ca = match Ca::new("names") {
        Some(ca) => ca,
        None => return,
    };
    let pem = ca.issue("named");
    let der = ca.cert(&pem);
    let cert = Certificate::from_der_exact(&der).unwrap();

    let san = cert.extension("2.5.29.17").expect("subjectAltName");
    let (_, names) = GeneralNames::from_der(san.extn_value.as_bytes()).unwrap();
    assert_eq!(names.to_der_vec().unwrap(), san.extn_value.as_bytes());
    let described: Vec<String> = names.0.iter().map(GeneralName::describe).collect();
    for want in [
        "DNS:a.example.test",
        "email:someone@example.test",
        "IP Address:10.0.0.1",
        "URI:http://u.example.test/",
        "Registered ID:1.2.3.4",
        "DirName:Directory Name",
        "othername:1.2.3.5",
    ] {
        assert!(
            described.iter().any(|d| d == want),
            "{} not in {:?}",
            want,
            described
        );
    }

    let cdp = cert.extension("2.5.29.31").expect("cRLDistributionPoints");
    let (_, points) = CrlDistributionPoints::from_der(cdp.extn_value.as_bytes()).unwrap();
    assert_eq!(points.to_der_vec().unwrap(), cdp.extn_value.as_bytes());
    match &points.0[0].distribution_point {
        Some(DistributionPointName::FullName(names)) => {
            assert_eq!(names[0].describe(), "URI:http://crl.example.test/tiny.crl")
        }
        other => panic!("{:?}", other),
    }
}
