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
                "at byte {}: Certificate > tbs_certificate: TbsCertificate > extensions [3] > \
                 SEQUENCE OF Extension > #{} Extension > critical: \
                 non-DER form: BOOLEAN content other than 0x00 or 0xFF",
                flag - 2,
                item
            ),
        ),
        (
            "the same through the tagged wrappers",
            message(<wire::Certificate as FromDer>::from_der_exact(&bad_flag)),
            format!(
                "at byte {}: Certificate > tbs_certificate: TbsCertificate > extensions [3] > \
                 SEQUENCE OF Extension > #{} Extension > critical: \
                 non-DER form: BOOLEAN content other than 0x00 or 0xFF",
                flag - 2,
                item
            ),
        ),
        (
            "a certificate given as an RSA key",
            message(<RsaPublicKey as FromDer>::from_der_exact(&cert)),
            "at byte 4: RsaPublicKey > modulus: tag expected INTEGER, found SEQUENCE".to_string(),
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
            "at byte 4: Certificate > tbs_certificate: TbsCertificate: tag expected SEQUENCE, found INTEGER".to_string(),
        ),
        (
            "a certificate whose TBSCertificate is a SET",
            message(<Certificate as FromDer>::from_der_exact(&tbs_set)),
            "at byte 4: Certificate > tbs_certificate: TbsCertificate: tag expected SEQUENCE, found SET".to_string(),
        ),
        (
            "the same under BER, read by the BER derives",
            message(<ber::Certificate as FromBer>::from_ber_exact(&tbs_set)),
            "at byte 4: Certificate > tbs_certificate: TbsCertificate: tag expected SEQUENCE, found SET"
                .to_string(),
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
        (last.offset(), last.tag(), last.field()),
        (flag - 2, (Class::Universal, Tag::Boolean), Some("critical"))
    );
    assert_eq!(path[1].field(), Some("tbs_certificate"));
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

/// An ENUMERATED, a CHOICE and a structure of this test's own, to damage
/// each in its place.
#[derive(DerEnumerated, Debug, Clone, Copy, PartialEq, Eq)]
pub enum Colour {
    Red = 0,
    Green = 1,
}

#[derive(DerChoice, Debug, PartialEq)]
pub enum Pick {
    #[tag_implicit(0)]
    Nothing(Null),
    #[tag_implicit(1)]
    Number(u32),
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Inner {
    pub a: u32,
    pub colour: Colour,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Outer {
    #[default(false)]
    pub flag: bool,
    pub pick: Pick,
    pub inner: Inner,
    #[tag_implicit(0)]
    pub items: SequenceOf<Inner>,
    #[tag_explicit(1)]
    #[optional]
    pub extra: Option<Inner>,
}

#[test]
fn errors_name_the_fields_and_sit_at_their_element() {
    // Outer { pick: [0] NULL, inner: { 1, red }, items: [0] { { 2, green } } }
    let good = "3014 8000 3006020101 0a0100 a008 3006 020102 0a0101";
    let cases: [(&str, &str, &str); 11] = [
        ("the structure read whole", good, "decoded"),
        (
            "a DEFAULT written out, where the element begins",
            "3017 010100 8000 3006020101 0a0100 a008 3006 020102 0a0101",
            "at byte 2: Outer > flag: non-DER form: DEFAULT component encoded with its default value",
        ),
        (
            "an alternative no variant of the CHOICE has",
            "3014 8500 3006020101 0a0100 a008 3006 020102 0a0101",
            "at byte 2: Outer > pick [5]: Pick: no alternative of Pick has the tag [5]; \
             expected one of [0], [1]",
        ),
        (
            "an ENUMERATED value no variant has, inside a nested structure",
            "3014 8000 3006020101 0a0107 a008 3006 020102 0a0101",
            "at byte 9: Outer > inner: Inner > colour: Colour: ENUMERATED Colour has no value 7",
        ),
        (
            "an element of a tagged collection",
            "3014 8000 3006020101 0a0100 a008 3006 020102 0a0109",
            "at byte 19: Outer > items [0]: SEQUENCE OF Inner > #1 Inner > colour: Colour: \
             ENUMERATED Colour has no value 9",
        ),
        (
            "a primitive [0] where the collection must be constructed",
            "3014 8000 3006020101 0a0100 8008 3006 020102 0a0101",
            // The form SEQUENCE OF must have is checked on the element as it
            // stands, by its own tag.
            "at byte 12: Outer > items [0]: [0] in primitive form where constructed is required",
        ),
        (
            "a structure inside an explicit tag",
            "301b 8000 3006020101 0a0100 a008 3006 020102 0a0101 a105 3003 0a0101",
            "at byte 26: Outer > extra [1] > Inner > a: tag expected INTEGER, found ENUMERATED",
        ),
        (
            "a structure where a field is missing",
            "3011 8000 3006020101 0a0100 a005 3003 020102",
            // Nothing is there: the place is the end of the structure.
            "at byte 19: Outer > items [0]: SEQUENCE OF Inner > #1 Inner > colour (missing): \
             input ends inside a header, 1 more byte(s) needed",
        ),
        (
            "an INTEGER too large for its field",
            "3018 8000 300a 02050100000000 0a0100 a008 3006 020102 0a0101",
            "at byte 6: Outer > inner: Inner > a: INTEGER out of range for u32",
        ),
        (
            "a primitive [1] where the explicit tag must be constructed",
            "301b 8000 3006020101 0a0100 a008 3006 020102 0a0101 8103 3003 020101",
            "at byte 22: Outer > extra [1]: [1] in primitive form where constructed is required",
        ),
        (
            "a field the rest of the structure has no room for",
            "3013 8000 3006020101 0a0100 a007 3005 020102 0a01",
            "at byte 19: Outer > items [0]: SEQUENCE OF Inner > #1 Inner > colour: \
             length 1 beyond input, only 0 byte(s) remain",
        ),
    ];
    let mut wrong = Vec::new();
    for (what, hex, want) in cases.iter() {
        let got = message(<Outer as FromDer>::from_der_exact(&unhex(hex)));
        if got != *want {
            wrong.push(format!("{}:\n   got {}\n  want {}", what, got, want));
        }
    }
    assert!(wrong.is_empty(), "\n{}", wrong.join("\n"));
}

fn unhex(text: &str) -> Vec<u8> {
    let digits: Vec<u8> = text.bytes().filter(|b| !b.is_ascii_whitespace()).collect();
    digits
        .chunks(2)
        .map(|p| u8::from_str_radix(std::str::from_utf8(p).unwrap(), 16).unwrap())
        .collect()
}

#[test]
fn a_request_is_located_by_its_fields() {
    // A PKCS#10 request OpenSSL wrote, with a challengePassword and an
    // unstructuredName attribute; the second's SET of values gets the
    // identifier of a context-specific [2].
    let request = include_bytes!("data/request-two-attributes.der");
    assert!(
        <tlvcore_x509::pkcs10::CertificationRequest as FromDer>::from_der_exact(request).is_ok()
    );
    let at = request
        .windows(3)
        .position(|w| w == [0x31, 0x0e, 0x0c])
        .expect("the values of the second attribute");
    let mut bad = request.to_vec();
    bad[at] = 0xa2;
    assert_eq!(
        message(<tlvcore_x509::pkcs10::CertificationRequest as FromDer>::from_der_exact(&bad)),
        format!(
            "at byte {}: CertificationRequest > certification_request_info: \
             CertificationRequestInfo > attributes [0]: SET OF Attribute > #2 Attribute > \
             values [2]: class expected universal, found context-specific",
            at
        )
    );
}
