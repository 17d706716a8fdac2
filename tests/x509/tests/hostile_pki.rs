//! The structures of the other PKI files (CRLs, requests, keys, OCSP,
//! CMS) on damaged input: every file OpenSSL makes here, cut at every
//! length and with every octet changed, and nestings far deeper than any
//! decoder goes, through every decoder by DER and by BER, on a thread with
//! a small stack. Nothing may panic or overflow; what fails, fails with an
//! error. Skipped, with a message, where openssl is not installed.

#![cfg(feature = "std")]

use std::process::Command;

use tlvcore::{from_ber_exact, from_der_exact, Error, FromBer, FromDer};
use tlvcore_x509::crl::CertificateList;
use tlvcore_x509::ext_misc::SctList;
use tlvcore_x509::ext_open::TypedExtension;
use tlvcore_x509::keys::{EcPrivateKey, EncryptedPrivateKeyInfo, PrivateKeyInfo, RsaPrivateKey};
use tlvcore_x509::ocsp::{BasicOcspResponse, OcspRequest, OcspResponse};
use tlvcore_x509::pkcs10::CertificationRequest;
use tlvcore_x509::{cms, pem, RsaPublicKey, SubjectPublicKeyInfo};

/// Small, as a thread of a server that reads what it is sent would have.
const STACK: usize = 256 * 1024;

fn both<'a, T>(data: &'a [u8])
where
    T: FromDer<'a, Error> + FromBer<'a, Error>,
{
    let _ = from_der_exact::<T, Error>(data);
    let _ = from_ber_exact::<T, Error>(data);
}

/// Every decoder on one input; what the values say is not looked at.
fn every_decoder(data: &[u8]) {
    both::<CertificateList>(data);
    both::<CertificationRequest>(data);
    both::<PrivateKeyInfo>(data);
    both::<EncryptedPrivateKeyInfo>(data);
    both::<RsaPrivateKey>(data);
    both::<EcPrivateKey>(data);
    both::<SubjectPublicKeyInfo>(data);
    both::<RsaPublicKey>(data);
    both::<TypedExtension>(data);
    both::<tlvcore_x509::alg::AlgorithmIdentifier>(data);
    both::<OcspRequest>(data);
    both::<OcspResponse>(data);
    both::<BasicOcspResponse>(data);
    both::<cms::ContentInfo>(data);
    both::<cms::SignedData>(data);
    if let Ok(list) = from_der_exact::<SctList, Error>(data) {
        let _ = list.timestamps();
    }
    if let Ok(csr) = from_ber_exact::<CertificationRequest, Error>(data) {
        let _ = csr.requested_extensions();
    }
}

fn on_small_stack(inputs: Vec<Vec<u8>>) {
    std::thread::Builder::new()
        .stack_size(STACK)
        .spawn(move || {
            for data in &inputs {
                every_decoder(data);
            }
        })
        .expect("spawn")
        .join()
        .expect("a decoder panicked or overflowed its stack");
}

/// Files of each kind, from OpenSSL; none where it is not installed.
fn files() -> Vec<Vec<u8>> {
    if Command::new("openssl").arg("version").output().is_err() {
        eprintln!("skipped: openssl is not installed (apt-get install openssl)");
        return vec![];
    }
    let dir = std::env::temp_dir().join(format!("x509-hostile-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let run = |args: &[&str]| {
        let out = Command::new("openssl")
            .args(args)
            .current_dir(&dir)
            .output()
            .expect("openssl");
        assert!(
            out.status.success(),
            "openssl {:?}: {}",
            args,
            String::from_utf8_lossy(&out.stderr)
        );
    };
    std::fs::write(dir.join("ca.cnf"), "[ca]\ndefault_ca=t\n[t]\ndir=.\ndatabase=index.txt\ncrlnumber=crlnumber\ndefault_md=sha256\ndefault_crl_days=1\n[req]\ndistinguished_name=dn\n[dn]\n[x]\nsubjectAltName=DNS:a.example\n").unwrap();
    std::fs::write(dir.join("crlnumber"), "01\n").unwrap();
    std::fs::write(
        dir.join("index.txt"),
        "R\t291231235959Z\t270101000000Z,keyCompromise\t1234\tunknown\t/CN=a\n",
    )
    .unwrap();
    std::fs::write(dir.join("msg"), "m\n").unwrap();
    run(&[
        "req",
        "-x509",
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-nodes",
        "-keyout",
        "ca.key",
        "-subj",
        "/CN=ca",
        "-days",
        "1",
        "-config",
        "ca.cnf",
        "-out",
        "ca.pem",
    ]);
    run(&[
        "req", "-new", "-key", "ca.key", "-subj", "/CN=a", "-config", "ca.cnf", "-reqexts", "x",
        "-outform", "DER", "-out", "req.der",
    ]);
    run(&[
        "ca", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key", "-gencrl", "-out",
        "ca.crl",
    ]);
    run(&["crl", "-in", "ca.crl", "-outform", "DER", "-out", "crl.der"]);
    run(&[
        "ocsp",
        "-issuer",
        "ca.pem",
        "-serial",
        "0x1234",
        "-reqout",
        "ocspreq.der",
    ]);
    run(&[
        "ocsp",
        "-index",
        "index.txt",
        "-rsigner",
        "ca.pem",
        "-rkey",
        "ca.key",
        "-CA",
        "ca.pem",
        "-reqin",
        "ocspreq.der",
        "-respout",
        "ocspresp.der",
    ]);
    run(&[
        "cms",
        "-sign",
        "-in",
        "msg",
        "-signer",
        "ca.pem",
        "-inkey",
        "ca.key",
        "-nodetach",
        "-outform",
        "DER",
        "-out",
        "cms.der",
    ]);
    run(&[
        "pkey",
        "-in",
        "ca.key",
        "-outform",
        "DER",
        "-out",
        "pkcs8.der",
    ]);
    run(&["ec", "-in", "ca.key", "-outform", "DER", "-out", "sec1.der"]);
    run(&[
        "pkey", "-in", "ca.key", "-pubout", "-outform", "DER", "-out", "spki.der",
    ]);
    run(&[
        "genpkey",
        "-algorithm",
        "rsa",
        "-pkeyopt",
        "rsa_keygen_bits:512",
        "-outform",
        "DER",
        "-out",
        "rsa8.der",
    ]);
    run(&[
        "rsa",
        "-in",
        "rsa8.der",
        "-inform",
        "DER",
        "-traditional",
        "-outform",
        "DER",
        "-out",
        "rsa1.der",
    ]);
    run(&[
        "pkcs8", "-topk8", "-in", "ca.key", "-passout", "pass:x", "-outform", "DER", "-out",
        "enc.der",
    ]);
    let names = [
        "req.der",
        "crl.der",
        "ocspreq.der",
        "ocspresp.der",
        "cms.der",
        "pkcs8.der",
        "sec1.der",
        "spki.der",
        "rsa8.der",
        "rsa1.der",
        "enc.der",
    ];
    let out = names
        .iter()
        .map(|n| std::fs::read(dir.join(n)).expect(n))
        .collect();
    let _ = pem::parse_blocks("");
    std::fs::remove_dir_all(&dir).ok();
    out
}

#[test]
fn cut_and_changed_files_fail_cleanly() {
    let files = files();
    eprintln!(
        "{} files, {} octets",
        files.len(),
        files.iter().map(Vec::len).sum::<usize>()
    );
    for file in files {
        // The files decode whole, so the loop below starts from good input.
        let mut inputs = vec![file.clone()];
        for cut in 0..file.len() {
            inputs.push(file[..cut].to_vec());
        }
        for at in 0..file.len() {
            for change in [0x00u8, 0xff, 0x80, file[at] ^ 0x01, file[at] ^ 0x20] {
                let mut bad = file.clone();
                bad[at] = change;
                inputs.push(bad);
            }
        }
        on_small_stack(inputs);
    }
}

#[test]
fn deep_nesting_fails_cleanly() {
    let mut inputs = Vec::new();
    for (open, depth) in [
        (&[0x30u8, 0x80][..], 100_000),
        (&[0xa0, 0x80], 100_000),
        (&[0x31, 0x80], 50_000),
    ] {
        inputs.push(open.repeat(depth));
    }
    // Definite lengths: each SEQUENCE holds the next, four octets of length.
    let mut nested = vec![0x05, 0x00];
    for _ in 0..20_000 {
        let len = nested.len() as u32;
        let mut outer = vec![0x30, 0x84];
        outer.extend_from_slice(&len.to_be_bytes());
        outer.extend(nested);
        nested = outer;
        if nested.len() > 200_000 {
            break;
        }
    }
    inputs.push(nested);
    on_small_stack(inputs);
}
