//! The open-type derives and `#[defined_by]` on what openssl writes: a
//! PKCS #10 request's attributes (a SET OF values the attribute's type
//! selects), a certificate's OtherName (`[0] EXPLICIT`), CMS ContentInfo (`[0] EXPLICIT … OPTIONAL`, in DER and in
//! openssl's indefinite-length streaming BER), then the edges: an open type
//! without a catch-all, an explicit tag holding more than the value, the
//! encoder's refusal of a value under another identifier, the BER derive,
//! and content nested deeper than the budget on a small stack.

use std::process::Command;
use tlvcore::*;
use tlvcore_e2e::open::{self, AlgorithmIdentifier, AlgorithmParameters, Content, ContentInfo};
use tlvcore_e2e::openssl_available;

const CHALLENGE_PASSWORD: Oid<'static> = oid!("1.2.840.113549.1.9.7");
const EXTENSION_REQUEST: Oid<'static> = oid!("1.2.840.113549.1.9.14");

/// Attribute ::= SEQUENCE { type ATTRIBUTE.&id({IOSet}),
///     values SET SIZE (1..MAX) OF ATTRIBUTE.&Type({IOSet}{@type}) }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Attribute<'a> {
    pub attr_type: Oid<'a>,
    #[defined_by(attr_type)]
    pub values: AttributeValues<'a>,
}

#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum AttributeValues<'a> {
    #[oid(CHALLENGE_PASSWORD)]
    ChallengePassword(SetOf<Utf8String<'a>>),
    #[oid(EXTENSION_REQUEST)]
    ExtensionRequest(SetOf<SequenceOf<open::Extension<'a>>>),
    #[other]
    Other(SetOf<Any<'a>>),
}

/// CertificationRequestInfo ::= SEQUENCE { version INTEGER { v1(0) },
///     subject Name, subjectPKInfo SubjectPublicKeyInfo,
///     attributes [0] Attributes{{ CRIAttributes }} }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct CertificationRequestInfo<'a> {
    pub version: u32,
    pub subject: tlvcore_x509::Name<'a>,
    pub subject_pk_info: open::SubjectPublicKeyInfo<'a>,
    #[tag_implicit(0)]
    pub attributes: SetOf<Attribute<'a>>,
}

#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct CertificationRequest<'a> {
    pub info: CertificationRequestInfo<'a>,
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature: BitString<'a>,
}

/// OtherName ::= SEQUENCE { type-id OBJECT IDENTIFIER,
///     value [0] EXPLICIT ANY DEFINED BY type-id }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct OtherName<'a> {
    pub type_id: Oid<'a>,
    #[tag_explicit(0)]
    #[defined_by(type_id)]
    pub value: OtherValue<'a>,
}

#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum OtherValue<'a> {
    /// Microsoft's user principal name.
    #[oid("1.3.6.1.4.1.311.20.2.3")]
    UserPrincipalName(Utf8String<'a>),
    #[other]
    Other(Any<'a>),
}

/// The alternatives of GeneralName this test meets, the rest untyped.
#[derive(DerChoice, ToDerChoice, Debug, Clone, PartialEq)]
pub enum GeneralName<'a> {
    #[tag_implicit(0)]
    Other(OtherName<'a>),
    #[tag_implicit(2)]
    Dns(Ia5String<'a>),
    Rest(Any<'a>),
}

/// What `openssl` writes with these arguments into its `-out` file; `None`
/// without openssl.
fn openssl(name: &str, args: &[&str], input: &[u8]) -> Option<Vec<u8>> {
    if !openssl_available() {
        eprintln!("openssl not installed: {} not made", name);
        return None;
    }
    let dir = std::env::temp_dir().join(format!("tlvcore-open-derive-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let inp = dir.join(format!("{}.in", name));
    let out = dir.join(format!("{}.der", name));
    std::fs::write(&inp, input).unwrap();
    let status = Command::new("openssl")
        .args(args)
        .arg("-in")
        .arg(&inp)
        .arg("-out")
        .arg(&out)
        .output()
        .expect("run openssl");
    assert!(status.status.success(), "openssl {:?}: {:?}", args, status);
    Some(std::fs::read(&out).unwrap())
}

fn leak(v: Vec<u8>) -> &'static [u8] {
    Box::leak(v.into_boxed_slice())
}

#[test]
fn a_request_reads_its_attributes_by_their_types_and_writes_back() {
    let config = "[req]\nprompt = no\ndistinguished_name = dn\nattributes = attrs\n\
                  req_extensions = ext\n[dn]\nCN = open type test\n\
                  [attrs]\nchallengePassword = secret words\n\
                  [ext]\nsubjectAltName = DNS:a.example\n\
                  basicConstraints = critical,CA:FALSE\nkeyUsage = digitalSignature\n";
    let dir = std::env::temp_dir().join(format!("tlvcore-open-req-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let cnf = dir.join("req.cnf");
    std::fs::write(&cnf, config).unwrap();
    let key = dir.join("req.key");
    let cnf = cnf.to_str().unwrap().to_string();
    let key = key.to_str().unwrap().to_string();
    let args = [
        "req",
        "-new",
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-nodes",
        "-keyout",
        &key,
        "-config",
        &cnf,
        "-outform",
        "DER",
    ];
    let der = match openssl("request", &args, b"") {
        Some(der) => leak(der),
        None => return,
    };
    let req = <CertificationRequest as FromDer>::from_der_exact(der).unwrap();
    assert_eq!(
        req,
        <CertificationRequest as FromBer>::from_ber_exact(der).unwrap()
    );
    assert_eq!(req.to_der_vec().unwrap(), der);
    let attrs = &req.info.attributes.0;
    assert_eq!(attrs.len(), 2);
    match &attrs[0].values {
        AttributeValues::ChallengePassword(p) => assert_eq!(p.0[0].as_str(), "secret words"),
        other => panic!("{:?}", other),
    }
    match &attrs[1].values {
        AttributeValues::ExtensionRequest(e) => {
            let exts = &e.0[0].0;
            assert_eq!(exts.len(), 3);
            assert!(matches!(
                exts[0].extn_value,
                open::ExtensionValue::SubjectAltName(_)
            ));
            assert!(exts[1].critical);
            assert!(matches!(&exts[1].extn_value,
                open::ExtensionValue::BasicConstraints(b) if !b.0.ca));
            assert!(matches!(
                exts[2].extn_value,
                open::ExtensionValue::KeyUsage(_)
            ));
        }
        other => panic!("{:?}", other),
    }
    assert!(matches!(
        req.info.subject_pk_info.algorithm.parameters,
        AlgorithmParameters::EcPublicKey(open::EcParameters::NamedCurve(_))
    ));
    assert_eq!(
        req.signature_algorithm.parameters,
        AlgorithmParameters::EcdsaWithSha256
    );
}

#[test]
fn an_other_name_reads_its_value_by_its_type_id() {
    let san = "subjectAltName=otherName:1.3.6.1.4.1.311.20.2.3;UTF8:user@example.com,\
               otherName:1.2.3.4;UTF8:kept as it is,DNS:a.example";
    let args = [
        "req",
        "-x509",
        "-nodes",
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-subj",
        "/CN=other name test",
        "-addext",
        san,
        "-outform",
        "DER",
        "-keyout",
    ];
    let dir = std::env::temp_dir().join(format!("tlvcore-open-other-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let key = dir.join("other.key");
    let mut args = args.to_vec();
    args.push(key.to_str().unwrap());
    let der = match openssl("other-name", &args, b"") {
        Some(der) => leak(der),
        None => return,
    };
    let cert = <open::Certificate as FromDer>::from_der_exact(der).unwrap();
    assert_eq!(cert.to_der_vec().unwrap(), der);
    let names = cert
        .tbs_certificate
        .extensions
        .iter()
        .flat_map(|l| l.0.iter())
        .find_map(|e| match &e.extn_value {
            open::ExtensionValue::SubjectAltName(names) => Some(names.0 .0.clone()),
            _ => None,
        })
        .expect("a subjectAltName");
    let mut read = Vec::new();
    for name in &names {
        let bytes = name.to_der_vec().unwrap();
        let typed = GeneralName::from_der_exact(&bytes).unwrap();
        assert_eq!(typed.to_der_vec().unwrap(), bytes);
        read.push(typed.to_static_name());
    }
    assert_eq!(
        read,
        [
            "upn user@example.com",
            "other 1.2.3.4 kept as it is",
            "dns a.example"
        ]
    );
}

trait Described {
    fn to_static_name(&self) -> String;
}

impl Described for GeneralName<'_> {
    fn to_static_name(&self) -> String {
        match self {
            GeneralName::Other(o) => match &o.value {
                OtherValue::UserPrincipalName(u) => format!("upn {}", u.as_str()),
                OtherValue::Other(a) => {
                    assert_eq!(a.tag(), Tag::Utf8String);
                    format!("other {} {}", o.type_id, String::from_utf8_lossy(a.data))
                }
            },
            GeneralName::Dns(d) => format!("dns {}", d.as_str()),
            GeneralName::Rest(a) => format!("rest {:?}", a.tag()),
        }
    }
}

#[test]
fn content_info_reads_der_and_streaming_ber_present_or_absent() {
    let der = match openssl(
        "data",
        &["cms", "-data_create", "-outform", "DER"],
        b"hello",
    ) {
        Some(der) => leak(der),
        None => return,
    };
    let info = <ContentInfo as FromDer>::from_der_exact(der).unwrap();
    assert_eq!(info.content_type, open::ids::DATA);
    assert_eq!(
        info.content,
        Some(Content::Data(OctetString::new(&b"hello"[..])))
    );
    assert_eq!(info.to_der_vec().unwrap(), der);

    // openssl streams in BER: indefinite lengths, the data in a
    // constructed OCTET STRING of segments.
    let ber = openssl(
        "stream",
        &["cms", "-data_create", "-outform", "DER", "-stream"],
        b"hello",
    )
    .unwrap();
    assert_eq!(&ber[..2], b"\x30\x80", "{:02x?}", ber);
    let ber = leak(ber);
    assert!(<ContentInfo as FromDer>::from_der_exact(ber).is_err());
    let read = <ContentInfo as FromBer>::from_ber_exact(ber).unwrap();
    assert_eq!(read.content_type, open::ids::DATA);
    match &read.content {
        Some(Content::Data(s)) => assert_eq!(s.as_bytes(), b"hello"),
        other => panic!("{:?}", other),
    }
    assert_eq!(read.to_der_vec().unwrap(), der);

    // Absent: only the identifier. Another type's content stays an element.
    let absent = b"\x30\x0b\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02";
    let info = <ContentInfo as FromDer>::from_der_exact(absent).unwrap();
    assert_eq!(info.content, None);
    assert_eq!(info.to_der_vec().unwrap(), absent);
    let signed = b"\x30\x10\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02\xa0\x03\x02\x01\x01";
    let info = <ContentInfo as FromDer>::from_der_exact(signed).unwrap();
    assert!(matches!(&info.content, Some(Content::Other(a)) if a.tag() == Tag::Integer));
    assert_eq!(info.to_der_vec().unwrap(), signed);
}

#[test]
fn explicit_tags_open_types_without_catch_all_and_mismatches_are_refused() {
    // The tag holds the data and a NULL after it; DER and BER refuse it.
    let extra =
        b"\x30\x16\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x01\xa0\x09\x04\x05hello\x05\x00";
    let der = <ContentInfo as FromDer>::from_der_exact(extra).unwrap_err();
    assert_eq!(
        der.to_string(),
        "at byte 22: ContentInfo > content [0]: Content > NULL: 2 trailing byte(s) after explicitly tagged value"
    );
    assert!(<ContentInfo as FromBer>::from_ber_exact(extra).is_err());
    // Another tag than [0] is not the content: the field is absent, and
    // the element is left over.
    let other_tag = b"\x30\x14\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x01\xa1\x07\x04\x05hello";
    assert!(<ContentInfo as FromDer>::from_der_exact(other_tag).is_err());

    /// An open type that knows every identifier it may meet.
    #[derive(OpenType, ToDerOpenType, Debug, PartialEq)]
    enum Closed {
        #[oid(open::ids::DATA)]
        Data(u32),
        #[oid(1.2.840.113549.1.7.2)]
        Signed,
    }
    #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
    struct Typed<'a> {
        id: Oid<'a>,
        #[defined_by(id)]
        value: Closed,
    }
    let data = b"\x30\x0e\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x01\x02\x01\x07";
    let typed = <Typed as FromDer>::from_der_exact(data).unwrap();
    assert_eq!(typed.value, Closed::Data(7));
    assert_eq!(typed.to_der_vec().unwrap(), data);
    let unknown = b"\x30\x0e\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x05\x02\x01\x07";
    for err in [
        <Typed as FromDer>::from_der_exact(unknown).unwrap_err(),
        <Typed as FromBer>::from_ber_exact(unknown).unwrap_err(),
    ] {
        assert_eq!(
            err.to_string(),
            "at byte 13: Typed > value: Closed: invalid open type: no alternative has this OBJECT IDENTIFIER"
        );
    }

    // Each value under an identifier that selects another alternative (or,
    // for the catch-all, one that an alternative has) is refused, the
    // explicit and optional field's too, and nothing is written.
    let refused = "cannot encode: invalid open type: \
                   the value is not of the alternative its OBJECT IDENTIFIER selects";
    let closed = Typed {
        id: open::ids::DATA,
        value: Closed::Signed,
    };
    let infos = [
        ContentInfo {
            content_type: open::ids::SIGNED_DATA,
            content: Some(Content::Data(OctetString::new(&b"x"[..]))),
        },
        ContentInfo {
            content_type: open::ids::DATA,
            content: Some(Content::Other(Any::from_tag_and_data(Tag::Null, b""))),
        },
    ];
    let mut out = Vec::new();
    assert_eq!(closed.to_der_vec().unwrap_err().to_string(), refused);
    assert!(closed.write_der(&mut out).is_err());
    for info in &infos {
        assert_eq!(info.to_der_vec().unwrap_err().to_string(), refused);
        assert!(info.to_der_len().is_err());
        assert!(info.write_der(&mut out).is_err());
    }
    assert!(out.is_empty(), "{:02x?}", out);
}

#[test]
fn the_ber_derive_reads_an_open_type_by_ber_rules() {
    #[derive(BerSequence, Debug, PartialEq)]
    struct BerAlgorithm<'a> {
        algorithm: Oid<'a>,
        #[defined_by(algorithm)]
        parameters: AlgorithmParameters<'a>,
        #[tag_explicit(0)]
        #[optional]
        #[defined_by(algorithm)]
        again: Option<AlgorithmParameters<'a>>,
    }
    // rsaEncryption with NULL, in an indefinite length, then [0] holding a
    // NULL of a long-form length.
    let ber =
        b"\x30\x80\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x01\x01\x05\x00\xa0\x03\x05\x81\x00\x00\x00";
    let (rest, alg) = BerAlgorithm::from_ber(ber).unwrap();
    assert!(rest.is_empty());
    assert_eq!(
        alg.parameters,
        AlgorithmParameters::RsaEncryption(Some(Null))
    );
    assert_eq!(
        alg.again,
        Some(AlgorithmParameters::RsaEncryption(Some(Null)))
    );
    // Ed25519 takes nothing: the NULL after it is not its parameters, and
    // BER skips it as an element a later version may add.
    let ed = b"\x30\x07\x06\x03\x2b\x65\x70\x05\x00";
    let (_, alg) = BerAlgorithm::from_ber(ed).unwrap();
    assert_eq!(
        (alg.parameters, alg.again),
        (AlgorithmParameters::Ed25519, None)
    );
}

#[test]
fn nested_content_spends_the_budget_on_a_small_stack() {
    // id-ct-contentInfo inside itself, ten thousand deep: refused, not a
    // stack overflow, in a thread with a small stack.
    let mut v = b"\x30\x0b\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02".to_vec();
    let nested_id = b"\x06\x0b\x2a\x86\x48\x86\xf7\x0d\x01\x09\x10\x01\x06";
    for _ in 0..10_000 {
        let inner = tlvcore_e2e::explicit(2, 0, &v);
        v = tlvcore_e2e::seq(&[nested_id, &inner]);
    }
    let v = leak(v);
    let run = std::thread::Builder::new()
        .stack_size(128 * 1024)
        .spawn(move || {
            let der = <ContentInfo as FromDer>::from_der_exact(v).unwrap_err();
            let ber = <ContentInfo as FromBer>::from_ber_exact(v).unwrap_err();
            (der.to_string(), ber.to_string())
        })
        .unwrap()
        .join()
        .unwrap();
    for message in [run.0, run.1] {
        assert!(message.contains("nesting"), "{}", message);
    }
    // Within the budget, a few levels read and write back.
    let mut v = b"\x30\x0b\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02".to_vec();
    for _ in 0..3 {
        let inner = tlvcore_e2e::explicit(2, 0, &v);
        v = tlvcore_e2e::seq(&[nested_id, &inner]);
    }
    let info = <ContentInfo as FromDer>::from_der_exact(&v).unwrap();
    assert!(matches!(info.content, Some(Content::Nested(_))));
    assert_eq!(info.to_der_vec().unwrap(), v);
}
