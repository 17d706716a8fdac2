//! Extension values typed through the open type over Debian's CA bundle:
//! each reads as its extnID's alternative and writes back as it came,
//! the one CA that writes KeyUsage with trailing zero bits gets an error
//! for that value alone, and hand-made values show the edges.

#![cfg(feature = "std")]

use tlvcore::*;
use tlvcore_x509::ext_open::{ExtensionValue, KeyUsage, TypedExtension};
use tlvcore_x509::{ext, pem, Certificate, NameExt};

const CA_BUNDLE: &str = "/etc/ssl/certs/ca-certificates.crt";

fn bundle() -> Vec<Vec<u8>> {
    let text = std::fs::read_to_string(CA_BUNDLE).unwrap_or_default();
    pem::parse_blocks(&text)
        .into_iter()
        .filter_map(|b| b.ok())
        .filter(|b| b.label == "CERTIFICATE")
        .map(|b| b.der)
        .collect()
}

const TRAILING_ZERO: &str = "non-DER form: BIT STRING of named bits with trailing zero bits";

#[test]
fn the_bundle_extension_values_read_typed_and_write_back() {
    let certs = bundle();
    assert!(!certs.is_empty(), "no CA bundle at {}", CA_BUNDLE);
    let (mut typed, mut other, mut refused) = (0, 0, Vec::new());
    for der in &certs {
        let cert = Certificate::from_der_exact(der).expect("every bundle certificate reads");
        let name = cert.tbs().subject.common_name().unwrap_or_default();
        let plain: Vec<_> = cert.extensions().collect();
        let values: Vec<_> = cert.extension_values().collect();
        assert_eq!(plain.len(), values.len(), "{}", name);
        for ((ext, value), p) in values.iter().zip(&plain) {
            assert_eq!(ext, p);
            let value = match value {
                Ok(v) => v,
                Err(e) => {
                    assert!(e.message.ends_with(TRAILING_ZERO), "{}: {}", name, e);
                    refused.push((name.clone(), cert.tbs().serial_number.as_bytes().to_vec()));
                    continue;
                }
            };
            // The typed extension writes the bytes it was read from.
            let again = TypedExtension {
                extn_id: ext.extn_id.clone(),
                critical: ext.critical,
                extn_value: value.clone(),
            };
            assert_eq!(
                again.to_der_vec().unwrap(),
                ext.to_der_vec().unwrap(),
                "{}",
                name
            );
            match value {
                ExtensionValue::KeyUsage(ku) => {
                    let loose = ext::KeyUsage::from_der_exact(ext.extn_value.as_bytes()).unwrap();
                    assert_eq!(ku.0.names(), loose.names(), "{}", name);
                    typed += 1;
                }
                ExtensionValue::BasicConstraints(bc) => {
                    let loose = ext::BasicConstraints::from_der_exact(ext.extn_value.as_bytes());
                    assert_eq!(Ok(&bc.0), loose.as_ref(), "{}", name);
                    typed += 1;
                }
                ExtensionValue::Other(o) => {
                    assert_eq!(o, &ext.extn_value);
                    other += 1;
                }
                _ => typed += 1,
            }
        }
    }
    assert!(
        typed > certs.len() && other > 0,
        "{} typed, {} other",
        typed,
        other
    );
    // Trustwave's ECC P-256 and P-384 roots write 03 03 07 06 00: their
    // certificates read, their KeyUsage alone does not. No other CA of the
    // bundle errs; a bundle may have dropped them.
    let known: [(&str, &[u8]); 2] = [
        (
            "Trustwave Global ECC P256 Certification Authority",
            &[
                0x0d, 0x6a, 0x5f, 0x08, 0x3f, 0x28, 0x5c, 0x3e, 0x51, 0x95, 0xdf, 0x5d,
            ],
        ),
        (
            "Trustwave Global ECC P384 Certification Authority",
            &[
                0x08, 0xbd, 0x85, 0x97, 0x6c, 0x99, 0x27, 0xa4, 0x80, 0x68, 0x47, 0x3b,
            ],
        ),
    ];
    for (name, serial) in &refused {
        assert!(
            known.iter().any(|(n, s)| n == name && s == serial),
            "{} {:02x?}",
            name,
            serial
        );
    }
}

/// One extension with `value` inside its OCTET STRING.
fn extension(id: &Oid, value: &[u8]) -> Vec<u8> {
    let mut inner = vec![0x06, id.as_bytes().len() as u8];
    inner.extend_from_slice(id.as_bytes());
    inner.extend_from_slice(&[0x04, value.len() as u8]);
    inner.extend_from_slice(value);
    let mut der = vec![0x30, inner.len() as u8];
    der.extend(inner);
    der
}

#[test]
fn hand_made_values_show_the_edges() {
    use tlvcore_x509::ext_open::ids;
    let ku = |bits: &[u8]| extension(&ids::KEY_USAGE, bits);
    let san = |names: &[u8]| extension(&ids::SUBJECT_ALT_NAME, names);
    // (extension, under DER: the error's end, or None when it reads)
    let table: Vec<(Vec<u8>, Option<&str>)> = vec![
        // keyCertSign and cRLSign, as DER writes them.
        (ku(&[0x03, 0x02, 0x01, 0x06]), None),
        // The same with a trailing zero bit, and with a zero octet.
        (ku(&[0x03, 0x02, 0x00, 0x06]), Some(TRAILING_ZERO)),
        (ku(&[0x03, 0x03, 0x07, 0x06, 0x00]), Some(TRAILING_ZERO)),
        // decipherOnly, the ninth bit.
        (ku(&[0x03, 0x03, 0x07, 0x00, 0x80]), None),
        // Something after the value inside the OCTET STRING.
        (
            ku(&[0x03, 0x02, 0x01, 0x06, 0x05, 0x00]),
            Some("2 trailing byte(s) after the value inside an OCTET STRING"),
        ),
        // GeneralNames must not be empty.
        (san(&[0x30, 0x00]), Some("size 0 outside SIZE (1..MAX)")),
        (san(&[0x30, 0x03, 0x82, 0x01, b'a']), None),
        // An extension no alternative has keeps its octets, whatever they are.
        (extension(&oid!("1.2.3.4"), &[0xff]), None),
    ];
    for (der, expected) in &table {
        let read = TypedExtension::from_der_exact(der);
        match (expected, &read) {
            (None, Ok(t)) => assert_eq!(&t.to_der_vec().unwrap(), der),
            (Some(end), Err(e)) => assert!(e.to_string().ends_with(end), "{:02x?}: {}", der, e),
            _ => panic!("{:02x?}: {:?}", der, read),
        }
        // The plain extension reads all of them: the value is only octets.
        assert!(tlvcore_x509::Extension::from_der_exact(der).is_ok());
    }
    let ok = TypedExtension::from_der_exact(&table[3].0).unwrap();
    match ok.extn_value {
        ExtensionValue::KeyUsage(ku) => {
            assert_eq!(ku.0, KeyUsage::DECIPHER_ONLY);
            assert_eq!(ku.0.names(), ["decipherOnly"]);
        }
        other => panic!("{:?}", other),
    }
}
