//! Where decode errors say they happened: the byte offset from the start
//! of the whole input and the elements down to the fault, for input given
//! to the wrong structure, cut short, followed by junk, or damaged inside a
//! certificate of the system bundle.

use tlvcore::*;
use tlvcore_e2e::*;
use tlvcore_x509::{ber, wire, Certificate, RsaPublicKey};

/// The message of a failed exact decode, or a note that it did not fail.
fn message<T>(r: Result<T, DecodeError>) -> String {
    match r {
        Ok(_) => "decoded".to_string(),
        Err(e) => e.to_string(),
    }
}

/// The first certificate of the bundle whose extensions mark one critical,
/// with the offset of that BOOLEAN's content octet.
fn certificate_with_critical_extension() -> (Vec<u8>, usize) {
    for der in ca_certificates() {
        let cert = Certificate::from_der_exact(&der).expect("bundle certificate");
        if cert.extensions().any(|e| e.critical) {
            let at = der
                .windows(3)
                .position(|w| w == [0x01, 0x01, 0xff])
                .expect("the encoded TRUE");
            return (der, at + 2);
        }
    }
    panic!("no certificate of the bundle has a critical extension");
}

#[test]
fn bad_input_is_located_by_offset_and_elements() {
    let (cert, flag) = certificate_with_critical_extension();
    let n = cert.len();
    let cert_cut = &cert[..300];
    let mut junk = cert.clone();
    junk.extend_from_slice(b"JUNK");
    let mut bad_flag = cert.clone();
    bad_flag[flag] = 0x01;
    let mut tbs_set = cert.clone();
    tbs_set[4] = 0x31;
    // The extension that holds the flag, counted from 1.
    let parsed = Certificate::from_der_exact(&cert).unwrap();
    let item = parsed.extensions().position(|e| e.critical).unwrap() + 1;
    let key = parsed
        .tbs_certificate
        .subject_public_key_info
        .subject_public_key
        .as_bytes()
        .to_vec();

    let cases: Vec<(&str, String, String)> = vec![
        (
            "trailing junk after a whole certificate",
            message(<Certificate as FromDer>::from_der_exact(&junk)),
            format!("at byte {}: 4 trailing byte(s) after Certificate", n),
        ),
        (
            "the same under BER",
            message(<ber::Certificate as FromBer>::from_ber_exact(&junk)),
            format!("at byte {}: 4 trailing byte(s) after Certificate", n),
        ),
        (
            "a certificate cut short",
            message(<Certificate as FromDer>::from_der_exact(cert_cut)),
            format!(
                "at byte 0: Certificate: length {} beyond input, only 296 byte(s) remain",
                n - 4
            ),
        ),
        (
            "a BOOLEAN other than 0x00 or 0xFF in an extension",
            message(<Certificate as FromDer>::from_der_exact(&bad_flag)),
            format!(
                "at byte {}: Certificate > SEQUENCE > [3] > SEQUENCE OF Extension > \
                 Extension #{} > BOOLEAN: non-DER form: BOOLEAN content other than 0x00 or 0xFF",
                flag - 2,
                item
            ),
        ),
        (
            "the same through the tagged wrappers",
            message(<wire::Certificate as FromDer>::from_der_exact(&bad_flag)),
            format!(
                "at byte {}: Certificate > SEQUENCE > [3] > SEQUENCE OF Extension > \
                 Extension #{} > BOOLEAN: non-DER form: BOOLEAN content other than 0x00 or 0xFF",
                flag - 2,
                item
            ),
        ),
        (
            "a certificate given as an RSA key",
            message(<RsaPublicKey as FromDer>::from_der_exact(&cert)),
            "at byte 4: RsaPublicKey > SEQUENCE: tag expected INTEGER, found SEQUENCE".to_string(),
        ),
        (
            "an RSA key cut short",
            message(<RsaPublicKey as FromDer>::from_der_exact(&key[..100])),
            format!(
                "at byte 0: RsaPublicKey: length {} beyond input, only 96 byte(s) remain",
                key.len() - 4
            ),
        ),
        (
            // The derived decoder of the first field refuses its own header,
            // which the exact decoder finds in the input again.
            "an RSA key given as a certificate",
            message(<Certificate as FromDer>::from_der_exact(&key)),
            "at byte 4: Certificate > INTEGER: tag expected SEQUENCE, found INTEGER".to_string(),
        ),
        (
            "a certificate whose TBSCertificate is a SET",
            message(<Certificate as FromDer>::from_der_exact(&tbs_set)),
            "at byte 4: Certificate > SET: tag expected SEQUENCE, found SET".to_string(),
        ),
        (
            "a built-in type on its own",
            message(<bool as FromDer>::from_der_exact(b"\x01\x01\x01")),
            "at byte 0: BOOLEAN: non-DER form: BOOLEAN content other than 0x00 or 0xFF".to_string(),
        ),
        (
            "nothing at all",
            message(<Certificate as FromDer>::from_der_exact(&[])),
            "at byte 0: input ends inside a header, 1 more byte(s) needed".to_string(),
        ),
    ];
    let mut wrong = Vec::new();
    for (what, got, want) in &cases {
        if got != want {
            wrong.push(format!("{}:\n   got {}\n  want {}", what, got, want));
        }
    }
    assert!(wrong.is_empty(), "\n{}", wrong.join("\n"));
}

#[test]
fn the_place_is_also_there_as_values() {
    let (cert, flag) = certificate_with_critical_extension();
    let mut bad = cert.clone();
    bad[flag] = 0x01;
    let e = <Certificate as FromDer>::from_der_exact(&bad).unwrap_err();
    assert_eq!(*e.error(), Error::NonDer(DerRule::BooleanValue));
    assert_eq!(e.offset(), flag - 2);
    let path = e.path();
    // Type names as `core::any::type_name` gives them (which differs
    // between compilers in how it writes lifetimes); printed, the last
    // segment.
    let first = path.first().unwrap();
    assert_eq!(first.offset(), 0);
    assert!(first
        .type_name()
        .unwrap()
        .starts_with("tlvcore_x509::Certificate"));
    assert_eq!(first.to_string(), "Certificate");
    let last = path.last().unwrap();
    assert_eq!(
        (last.offset(), last.tag()),
        (flag - 2, (Class::Universal, Tag::Boolean))
    );
    // Offsets grow down the path: each element holds the next.
    assert!(path.windows(2).all(|w| w[0].offset() < w[1].offset()));
    // The certdump form: the offset apart from the rest of the message.
    let f = Certificate::from_der_exact(&bad).unwrap_err();
    assert_eq!(
        (f.offset, format!("at byte {}: {}", f.offset, f.message)),
        (e.offset(), e.to_string())
    );
}

#[test]
fn a_whole_value_is_decoded_and_nothing_else() {
    let cert = &ca_certificates()[0];
    assert!(<Certificate as FromDer>::from_der_exact(cert).is_ok());
    assert!(<ber::Certificate as FromBer>::from_ber_exact(cert).is_ok());
    // The free functions are the same entry points.
    assert!(from_der_exact::<Certificate, Error>(cert).is_ok());
    let mut longer = cert.clone();
    longer.push(0);
    let e = from_der_exact::<Certificate, Error>(&longer)
        .map(|_| ())
        .unwrap_err();
    match e.into_error() {
        Error::TrailingData { ty, count: 1 } => {
            assert!(ty.starts_with("tlvcore_x509::Certificate"), "{}", ty)
        }
        other => panic!("{:?}", other),
    }
    // What came before does not leak into the place of a later error.
    assert!(<RsaPublicKey as FromDer>::from_der_exact(cert).is_err());
    let e = <Certificate as FromDer>::from_der_exact(&longer).unwrap_err();
    assert_eq!((e.offset(), e.path().len()), (cert.len(), 0));
}
