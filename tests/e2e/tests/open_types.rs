//! Open types through real certificates: the CA bundle and what openssl
//! signs with RSASSA-PSS, Ed25519 and an explicit curve, read with typed
//! algorithm parameters and extension values and written back byte for
//! byte; then the edges of absent and NULL parameters, identifiers that
//! select no alternative, named bits and SIZE constraints.

use std::process::Command;
use tlvcore::*;
use tlvcore_e2e::open::*;
use tlvcore_e2e::*;

fn der_round_trip(der: &[u8], what: &str) -> Certificate<'static> {
    // Leaked on purpose: the value borrows its input, and the tests keep it.
    let der: &'static [u8] = Box::leak(der.to_vec().into_boxed_slice());
    let cert = <Certificate as FromDer>::from_der_exact(der)
        .unwrap_or_else(|e| panic!("{}: DER: {}", what, e));
    let ber = <Certificate as FromBer>::from_ber_exact(der)
        .unwrap_or_else(|e| panic!("{}: BER: {}", what, e));
    assert_eq!(cert, ber, "{}", what);
    assert_eq!(cert.to_der_vec().unwrap(), der, "{}: re-encoding", what);
    assert_eq!(cert.to_der_len().unwrap(), der.len(), "{}", what);
    cert
}

/// A certificate that is DER but for a named-bit string with trailing
/// zero bits: read by BER, written in DER, the same value read back.
fn trailing_zero_bits(der: &[u8], what: &str) -> Certificate<'static> {
    let der: &'static [u8] = Box::leak(der.to_vec().into_boxed_slice());
    let err = <Certificate as FromDer>::from_der_exact(der).unwrap_err();
    assert!(
        err.to_string()
            .ends_with("non-DER form: BIT STRING of named bits with trailing zero bits"),
        "{}: {}",
        what,
        err
    );
    let cert = <Certificate as FromBer>::from_ber_exact(der).unwrap();
    let again: &'static [u8] = Box::leak(cert.to_der_vec().unwrap().into_boxed_slice());
    assert!(again.len() < der.len(), "{}", what);
    assert_eq!(
        <Certificate as FromDer>::from_der_exact(again).unwrap(),
        cert
    );
    cert
}

#[test]
fn the_ca_bundle_reads_typed_and_writes_back_byte_for_byte() {
    let certs = ca_certificates();
    assert!(!certs.is_empty(), "no CA bundle at {}", CA_BUNDLE);
    let (mut rsa_keys, mut ec_keys, mut key_usages, mut basic) = (0, 0, 0, 0);
    let mut not_der = Vec::new();
    for (n, der) in certs.iter().enumerate() {
        let what = format!("certificate {}", n);
        let plain = tlvcore_x509::Certificate::from_der_exact(der).unwrap();
        // Some CAs write KeyUsage with trailing zero bits, which X.690
        // 11.2.2 forbids: Debian's bundle has one (Trustwave's ECC P-256
        // root, 03 03 07 06 00). The untyped certificate cannot tell.
        let cert = if <Certificate as FromDer>::from_der_exact(der).is_ok() {
            der_round_trip(der, &what)
        } else {
            not_der.push(n);
            trailing_zero_bits(der, &what)
        };
        let tbs = &cert.tbs_certificate;
        // Every signature algorithm of the bundle has an alternative, and
        // the two copies of it agree.
        assert!(
            !matches!(tbs.signature.parameters, AlgorithmParameters::Other(_)),
            "{}: {:?}",
            what,
            tbs.signature
        );
        assert_eq!(tbs.signature, cert.signature_algorithm, "{}", what);
        match &tbs.subject_public_key_info.algorithm.parameters {
            AlgorithmParameters::RsaEncryption(Some(Null)) => rsa_keys += 1,
            AlgorithmParameters::EcPublicKey(EcParameters::NamedCurve(_)) => ec_keys += 1,
            other => panic!("{}: key parameters {:?}", what, other),
        }
        // The untyped certificate sees the same extensions.
        let typed: Vec<_> = tbs.extensions.iter().flat_map(|l| l.0.iter()).collect();
        let untyped: Vec<_> = plain.extensions().collect();
        assert_eq!(typed.len(), untyped.len(), "{}", what);
        for (t, u) in typed.iter().zip(&untyped) {
            assert_eq!((&t.extn_id, t.critical), (&u.extn_id, u.critical));
            match &t.extn_value {
                ExtensionValue::KeyUsage(ku) => {
                    key_usages += 1;
                    let names =
                        tlvcore_x509::ext::KeyUsage::from_der_exact(u.extn_value.as_bytes())
                            .unwrap()
                            .names()
                            .len();
                    assert_eq!(ku.0.bits().positions().count(), names, "{}", what);
                }
                ExtensionValue::BasicConstraints(bc) => basic += usize::from(bc.0.ca),
                ExtensionValue::Other(o) => assert_eq!(o, &u.extn_value),
                _ => {}
            }
        }
    }
    assert!(
        rsa_keys > 0 && ec_keys > 0,
        "{} RSA, {} EC",
        rsa_keys,
        ec_keys
    );
    assert!(key_usages > certs.len() / 2 && basic > certs.len() / 2);
    assert!(not_der.len() <= 2, "not DER: {:?}", not_der);
}

/// A self-signed certificate that openssl makes with these arguments of
/// `req -x509`, in DER; `None` without openssl.
fn openssl_certificate(name: &str, args: &[&str]) -> Option<Vec<u8>> {
    if !openssl_available() {
        eprintln!("openssl not installed: {} not made", name);
        return None;
    }
    let dir = std::env::temp_dir().join(format!("tlvcore-open-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let out = dir.join(format!("{}.der", name));
    let key = dir.join(format!("{}.key", name));
    let mut cmd = Command::new("openssl");
    cmd.args(["req", "-x509", "-nodes", "-subj", "/CN=open type test"])
        .args(["-outform", "DER", "-out"])
        .arg(&out);
    if !args.contains(&"-key") {
        cmd.arg("-keyout").arg(&key);
    }
    let status = cmd.args(args).output().expect("run openssl");
    assert!(
        status.status.success(),
        "openssl req {:?}: {:?}",
        args,
        status
    );
    Some(std::fs::read(&out).unwrap())
}

#[test]
fn openssl_pss_ed25519_and_explicit_curve_certificates_read_typed() {
    let pss = ["-newkey", "rsa:2048", "-sha256"];
    let pss_sig = [
        &pss[..],
        &[
            "-sigopt",
            "rsa_padding_mode:pss",
            "-sigopt",
            "rsa_pss_saltlen:32",
        ],
    ]
    .concat();
    let der = match openssl_certificate("pss", &pss_sig) {
        Some(der) => der,
        None => return,
    };
    let cert = der_round_trip(&der, "RSASSA-PSS signature");
    match &cert.signature_algorithm.parameters {
        AlgorithmParameters::RsassaPss(Some(p)) => {
            assert_eq!(p.salt_length, 32);
            let hash = p.hash_algorithm.as_ref().expect("SHA-256, not the default");
            assert_eq!(hash.algorithm.to_string(), "2.16.840.1.101.3.4.2.1");
        }
        other => panic!("PSS signature parameters: {:?}", other),
    }

    let der = openssl_certificate(
        "pss-key",
        &["-newkey", "rsa-pss", "-pkeyopt", "rsa_keygen_bits:2048"],
    )
    .unwrap();
    let cert = der_round_trip(&der, "RSASSA-PSS key");
    assert!(matches!(
        cert.tbs_certificate
            .subject_public_key_info
            .algorithm
            .parameters,
        AlgorithmParameters::RsassaPss(_)
    ));

    let der = openssl_certificate("ed25519", &["-newkey", "ed25519"]).unwrap();
    let cert = der_round_trip(&der, "Ed25519");
    assert_eq!(
        cert.signature_algorithm.parameters,
        AlgorithmParameters::Ed25519
    );
    assert_eq!(
        cert.tbs_certificate
            .subject_public_key_info
            .algorithm
            .parameters,
        AlgorithmParameters::Ed25519
    );

    let dir = std::env::temp_dir().join(format!("tlvcore-open-{}", std::process::id()));
    let key = dir.join("explicit.key");
    let made = Command::new("openssl")
        .args(["ecparam", "-name", "prime256v1", "-param_enc", "explicit"])
        .args(["-genkey", "-noout", "-out"])
        .arg(&key)
        .status()
        .unwrap();
    assert!(made.success());
    let key = key.to_str().unwrap();
    let der = openssl_certificate("explicit", &["-key", key, "-sha256"]).unwrap();
    let cert = der_round_trip(&der, "explicit curve");
    assert_eq!(
        cert.signature_algorithm.parameters,
        AlgorithmParameters::EcdsaWithSha256
    );
    match &cert
        .tbs_certificate
        .subject_public_key_info
        .algorithm
        .parameters
    {
        AlgorithmParameters::EcPublicKey(EcParameters::SpecifiedCurve(d)) => {
            let p = match &d.field_id.parameters {
                FieldParameters::Prime(p) => p,
                other => panic!("field {:?}", other),
            };
            // P-256's prime, 2^256 - 2^224 + 2^192 + 2^96 - 1.
            let bytes = p.unsigned_bytes().unwrap();
            assert_eq!(bytes.len(), 32);
            assert_eq!(&bytes[..4], b"\xff\xff\xff\xff");
            assert_eq!(&bytes[4..8], b"\x00\x00\x00\x01");
        }
        other => panic!("explicit curve key: {:?}", other),
    }
}

/// The DER of an AlgorithmIdentifier of the identifier `id` (content
/// octets) and these parameter octets.
fn algorithm(id: &[u8], params: &[u8]) -> Vec<u8> {
    let oid = tlv(&[0x06], id);
    seq(&[&oid, params])
}

const SHA256_WITH_RSA: &[u8] = b"\x2a\x86\x48\x86\xf7\x0d\x01\x01\x0b";
const ED25519: &[u8] = b"\x2b\x65\x70";
const ECDSA_WITH_SHA256: &[u8] = b"\x2a\x86\x48\xce\x3d\x04\x03\x02";
const UNKNOWN: &[u8] = b"\x2a\x03\x04";

#[test]
fn parameters_read_as_the_identifier_says_and_write_back_as_they_came() {
    use AlgorithmParameters as P;
    // (identifier, parameters, what DER reads, what BER reads)
    let table: Vec<(&[u8], Vec<u8>, Result<P, &str>, Result<P, &str>)> = vec![
        (
            SHA256_WITH_RSA,
            b"\x05\x00".to_vec(),
            Ok(P::Sha256WithRsa(Some(Null))),
            Ok(P::Sha256WithRsa(Some(Null))),
        ),
        (
            SHA256_WITH_RSA,
            vec![],
            Ok(P::Sha256WithRsa(None)),
            Ok(P::Sha256WithRsa(None)),
        ),
        (ED25519, vec![], Ok(P::Ed25519), Ok(P::Ed25519)),
        (
            ED25519,
            b"\x05\x00".to_vec(),
            Err("at byte 7: AlgorithmIdentifier > NULL: 2 trailing byte(s) after the last field"),
            // BER skips whole elements after the last field, which a later
            // version of a definition may add.
            Ok(P::Ed25519),
        ),
        (
            ECDSA_WITH_SHA256,
            b"\x05\x00".to_vec(),
            Err("at byte 12: AlgorithmIdentifier > NULL: 2 trailing byte(s) after the last field"),
            Ok(P::EcdsaWithSha256),
        ),
        (
            SHA256_WITH_RSA,
            b"\x02\x01\x00".to_vec(),
            Err("at byte 13: AlgorithmIdentifier > INTEGER: 3 trailing byte(s) after the last field"),
            Ok(P::Sha256WithRsa(None)),
        ),
        (
            UNKNOWN,
            b"\x02\x01\x05".to_vec(),
            Ok(P::Other(Some(Any::from_tag_and_data(
                Tag::Integer,
                b"\x05",
            )))),
            Ok(P::Other(Some(Any::from_tag_and_data(
                Tag::Integer,
                b"\x05",
            )))),
        ),
        (UNKNOWN, vec![], Ok(P::Other(None)), Ok(P::Other(None))),
        (
            // An unknown alternative is checked as a whole element tree.
            UNKNOWN,
            b"\x30\x03\x01\x01\x01".to_vec(),
            Err("at byte 9: AlgorithmIdentifier > parameters > BOOLEAN: non-DER form: BOOLEAN content other than 0x00 or 0xFF"),
            Ok(P::Other(Some(Any::new(
                Header::new(Class::Universal, true, Tag::Sequence, Length::Definite(3)),
                b"\x01\x01\x01",
            )))),
        ),
    ];
    let mut failures = Vec::new();
    for (id, params, der_reads, ber_reads) in &table {
        let bytes = algorithm(id, params);
        let der = <AlgorithmIdentifier as FromDer>::from_der_exact(&bytes);
        let ber = <AlgorithmIdentifier as FromBer>::from_ber_exact(&bytes);
        for (got, want, rules) in [(der, der_reads, "DER"), (ber, ber_reads, "BER")] {
            match (got, want) {
                (Ok(v), Ok(w)) => {
                    assert_eq!(&v.parameters, w, "{} {:02x?}", rules, bytes);
                    // What DER reads is written back as it came; what BER
                    // reads, in a DER form that reads back the same, unless
                    // it has none (a BOOLEAN of content 0x01).
                    match v.to_der_vec() {
                        Ok(again) => {
                            if rules == "DER" {
                                assert_eq!(again, bytes, "{:02x?}", bytes);
                            }
                            let back =
                                <AlgorithmIdentifier as FromDer>::from_der_exact(&again).unwrap();
                            assert_eq!(back.parameters, v.parameters);
                        }
                        Err(e) => assert!(rules == "BER", "{:02x?}: {}", bytes, e),
                    }
                }
                (Err(e), Err(w)) => {
                    if !e.to_string().starts_with(w) {
                        failures.push(format!("{} {:02x?}: {}", rules, bytes, e));
                    }
                }
                (got, want) => panic!("{} {:02x?}: {:?}, not {:?}", rules, bytes, got, want),
            }
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

#[test]
fn the_encoder_refuses_a_value_its_identifier_does_not_select() {
    let rsa = Oid::from_content(SHA256_WITH_RSA).unwrap();
    let ed = Oid::from_content(ED25519).unwrap();
    let cases = [
        (rsa.clone(), AlgorithmParameters::Ed25519),
        (ed.clone(), AlgorithmParameters::Sha256WithRsa(None)),
        // The catch-all under a known identifier would read back as that
        // identifier's alternative.
        (ed, AlgorithmParameters::Other(None)),
    ];
    for (id, value) in cases {
        let alg = AlgorithmIdentifier {
            algorithm: id,
            parameters: value,
        };
        let err = alg.to_der_vec().unwrap_err();
        assert_eq!(
            err.to_string(),
            "cannot encode: invalid open type: the value is not of the alternative its OBJECT IDENTIFIER selects"
        );
        assert!(alg.to_der_len().is_err());
    }
}

/// The DER of an Extension of this identifier and value inside its OCTET
/// STRING.
fn extension(id: &[u8], value: &[u8]) -> Vec<u8> {
    let oid = tlv(&[0x06], id);
    seq(&[&oid, &octets(value)])
}

const KEY_USAGE: &[u8] = b"\x55\x1d\x0f";
const EXT_KEY_USAGE: &[u8] = b"\x55\x1d\x25";

#[test]
fn extension_values_keep_der_named_bits_and_sizes_in_both_directions() {
    // (identifier, value, DER's verdict, BER's)
    let table: [(&[u8], &[u8], &str, &str); 6] = [
        (KEY_USAGE, b"\x03\x02\x01\x06", "ok", "ok"),
        (
            KEY_USAGE,
            b"\x03\x02\x00\x06",
            "at byte 9: Extension > extn_value: ExtensionValue: non-DER form: BIT STRING of named bits with trailing zero bits",
            "ok",
        ),
        (KEY_USAGE, b"\x03\x01\x00", "ok", "ok"),
        (EXT_KEY_USAGE, b"\x30\x05\x06\x03\x2b\x06\x01", "ok", "ok"),
        (
            EXT_KEY_USAGE,
            b"\x30\x00",
            "at byte 7: Extension > extn_value: ExtensionValue: size 0 outside SIZE (1..MAX)",
            "at byte 7: Extension > extn_value: ExtensionValue: size 0 outside SIZE (1..MAX)",
        ),
        (
            KEY_USAGE,
            b"\x03\x02\x01\x06\x00",
            "at byte 13: Extension > extn_value: ExtensionValue: 1 trailing byte(s) after the value inside an OCTET STRING",
            "at byte 13: Extension > extn_value: ExtensionValue: 1 trailing byte(s) after the value inside an OCTET STRING",
        ),
    ];
    let mut failures = Vec::new();
    for (id, value, der_verdict, ber_verdict) in table.iter() {
        let bytes = extension(id, value);
        let verdict = |r: Result<Extension, DecodeError>| match r {
            Ok(ext) => {
                assert_eq!(ext.to_der_vec().unwrap(), bytes);
                "ok".to_string()
            }
            Err(e) => e.to_string(),
        };
        let der = verdict(<Extension as FromDer>::from_der_exact(&bytes));
        let ber = <Extension as FromBer>::from_ber_exact(&bytes);
        let ber = match ber {
            Ok(ext) => {
                // BER's reading is written in DER.
                let again = ext.to_der_vec().unwrap();
                assert!(<Extension as FromDer>::from_der_exact(&again).is_ok());
                "ok".to_string()
            }
            Err(e) => e.to_string(),
        };
        if !der.starts_with(der_verdict) || !ber.starts_with(ber_verdict) {
            failures.push(format!("{:02x?}: DER {} | BER {}", value, der, ber));
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));

    // Written, an empty list is refused as it is read.
    let empty = Extension {
        extn_id: Oid::from_content(EXT_KEY_USAGE).unwrap(),
        critical: false,
        extn_value: ExtensionValue::ExtKeyUsage(Encapsulated(SequenceOf(vec![]))),
    };
    assert_eq!(
        empty.to_der_vec().unwrap_err().to_string(),
        "cannot encode: size 0 outside SIZE (1..MAX)"
    );
}

#[test]
fn damaged_certificates_fail_cleanly_on_a_small_stack() {
    // Every truncation and a bit flipped in every octet of one certificate
    // of the bundle, through the typed reading, DER and BER.
    let der = ca_certificates().into_iter().next().expect("a certificate");
    let der_len = der.len();
    let run = std::thread::Builder::new()
        .stack_size(256 * 1024)
        .spawn(move || {
            let mut read = 0;
            for cut in 0..der.len() {
                let part = &der[..cut];
                assert!(<Certificate as FromDer>::from_der_exact(part).is_err());
                assert!(<Certificate as FromBer>::from_ber_exact(part).is_err());
            }
            for i in 0..der.len() {
                let mut bad = der.clone();
                bad[i] ^= 0x20;
                if let Ok(c) = <Certificate as FromDer>::from_der_exact(&bad) {
                    // What still reads as DER writes back as it came.
                    assert_eq!(c.to_der_vec().unwrap(), bad);
                    read += 1;
                }
                let _ = <Certificate as FromBer>::from_ber_exact(&bad);
            }
            read
        })
        .unwrap();
    let read = run.join().expect("no panic, no overflow");
    assert!(read < der_len, "{} damaged copies read", read);
}
