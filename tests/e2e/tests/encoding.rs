//! DER encoding with ToDerSequence: hand-made values against what
//! `openssl asn1parse -genconf` builds for the same content, the length
//! forms around the short/long boundary, and decode-encode round trips.

use tlvcore::*;
use tlvcore_e2e::*;

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Empty {}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Blob<'a> {
    pub data: OctetString<'a>,
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Point {
    pub x: i64,
    pub y: i64,
}

/// One field of most kinds the runtime encodes, a nested struct, tags
/// carried by field types, and options present and absent.
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Mixed<'a> {
    pub flag: bool,
    pub small: u8,
    pub negative: i32,
    pub big: Integer<'a>,
    pub id: Oid<'a>,
    pub name: Utf8String<'a>,
    pub data: OctetString<'a>,
    pub bits: BitString<'a>,
    pub nothing: Null,
    pub at: Point,
    pub path: Vec<Point>,
    #[optional]
    pub absent: Option<u32>,
    #[optional]
    pub present: Option<TaggedExplicit<u32, Error, 0>>,
    pub hidden: TaggedImplicit<OctetString<'a>, Error, 5>,
}

fn mixed_value(bytes: &[u8]) -> Mixed<'_> {
    let (_, v) = <Mixed as FromDer>::from_der(bytes).expect("the openssl encoding decodes");
    v
}

const MIXED_GENCONF: &str = "\
asn1=SEQUENCE:mixed
[mixed]
flag=BOOLEAN:TRUE
small=INTEGER:200
negative=INTEGER:-129
big=INTEGER:0x0123456789ABCDEF0123456789
id=OID:1.2.840.113549.1.1.11
name=UTF8:Grüße
data=FORMAT:HEX,OCTETSTRING:00FF10
bits=FORMAT:HEX,BITSTRING:A5
nothing=NULL
at=SEQUENCE:point
path=SEQUENCE:path
present=EXPLICIT:0C,INTEGER:65536
hidden=IMPLICIT:5C,FORMAT:HEX,OCTETSTRING:CAFE
[point]
x=INTEGER:0
y=INTEGER:-1
[path]
p1=SEQUENCE:point
p2=SEQUENCE:point2
[point2]
x=INTEGER:127
y=INTEGER:128
";

#[test]
fn mixed_value_encodes_as_openssl_does() {
    let reference = openssl_genconf(MIXED_GENCONF);
    let value = mixed_value(&reference);
    assert_eq!((value.flag, value.small, value.negative), (true, 200, -129));
    assert_eq!((value.at.x, value.at.y), (0, -1));
    assert_eq!(
        value.path,
        vec![Point { x: 0, y: -1 }, Point { x: 127, y: 128 }]
    );
    assert_eq!(value.absent, None);
    assert_eq!(value.to_der_vec().expect("encodes"), reference);
    assert_eq!(value.to_der_len().expect("measures"), reference.len());
}

#[test]
fn hand_made_points_match_openssl() {
    let table: [(i64, i64); 5] = [
        (0, 0),
        (127, 128),
        (-128, -129),
        (i64::MAX, i64::MIN),
        (255, 256),
    ];
    for (x, y) in table {
        let conf = format!("asn1=SEQUENCE:p\n[p]\nx=INTEGER:{}\ny=INTEGER:{}\n", x, y);
        let want = openssl_genconf(&conf);
        let p = Point { x, y };
        assert_eq!(p.to_der_vec().expect("encodes"), want, "({}, {})", x, y);
        assert_eq!(
            p.to_der_len().expect("measures"),
            want.len(),
            "({}, {})",
            x,
            y
        );
    }
}

/// Octets in an OCTET STRING that make the SEQUENCE content exactly
/// `content` bytes long.
fn payload_for(content: usize) -> usize {
    let header = |n: usize| 1 + length(n).len();
    (0..=content)
        .rev()
        .find(|&n| n + header(n) == content)
        .expect("reachable length")
}

#[test]
fn content_lengths_around_the_length_forms() {
    for content in [126usize, 127, 128, 255, 256, 65536] {
        let payload: Vec<u8> = (0..payload_for(content)).map(|k| k as u8).collect();
        let value = Blob {
            data: OctetString::new(&payload[..]),
        };
        let encoded = value.to_der_vec().expect("encodes");
        let hex: String = payload.iter().map(|b| format!("{:02X}", b)).collect();
        let want = openssl_genconf(&format!(
            "asn1=SEQUENCE:b\n[b]\nd=FORMAT:HEX,OCTETSTRING:{}\n",
            hex
        ));
        assert_eq!(encoded, want, "content of {} bytes", content);
        assert_eq!(
            &encoded[1..1 + length(content).len()],
            &length(content)[..],
            "{}",
            content
        );
        assert_eq!(
            value.to_der_len().expect("measures"),
            encoded.len(),
            "{}",
            content
        );
        let (rest, back) = <Blob as FromDer>::from_der(&encoded).expect("decodes");
        assert!(rest.is_empty() && back == value, "{}", content);
    }
}

#[test]
fn empty_sequence_is_two_octets() {
    assert_eq!(Empty {}.to_der_vec().expect("encodes"), vec![0x30, 0x00]);
    assert_eq!(Empty {}.to_der_len().expect("measures"), 2);
    let (rest, e) = <Empty as FromDer>::from_der(&[0x30, 0x00, 0xff]).expect("decodes");
    assert_eq!((e, rest), (Empty {}, &[0xff][..]));
}

/// `a [0] EXPLICIT INTEGER OPTIONAL, b INTEGER`. Written untagged, the
/// value below came out as 30 06 02 01 07 02 01 05 and read back as
/// `a: None, b: 7`.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Opt {
    #[tag_explicit(0)]
    #[optional]
    pub a: Option<u32>,
    pub b: u32,
}

/// The same fields with no decoder derived: the encoder alone must read
/// the helper attributes.
#[derive(ToDerSequence, Debug, Clone, PartialEq)]
pub struct OptEncodeOnly {
    #[tag_explicit(0)]
    #[optional]
    pub a: Option<u32>,
    pub b: u32,
}

/// `[1] IMPLICIT BIT STRING`, once written with the universal tag 03.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct ImplicitBits<'a> {
    #[tag_implicit(1)]
    pub bits: BitString<'a>,
}

/// Each class explicit and implicit, with high tag numbers and a derived
/// struct under an explicit tag.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Classes<'a> {
    #[tag_explicit(1)]
    pub ce: u32,
    #[tag_implicit(2)]
    pub ci: OctetString<'a>,
    #[tag_explicit(UNIVERSAL 31)]
    pub ue: bool,
    #[tag_implicit(UNIVERSAL 30)]
    pub ui: u32,
    #[tag_explicit(APPLICATION 3)]
    pub ae: Utf8String<'a>,
    #[tag_implicit(APPLICATION 40)]
    pub ai: i64,
    #[tag_explicit(PRIVATE 5)]
    pub pe: Point,
    #[tag_implicit(PRIVATE 200)]
    pub pi: bool,
}

#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Optionals<'a> {
    #[optional]
    pub plain: Option<Utf8String<'a>>,
    #[tag_implicit(APPLICATION 7)]
    #[optional]
    pub app: Option<bool>,
    #[tag_explicit(PRIVATE 8)]
    #[optional]
    pub private: Option<u32>,
    pub last: u32,
}

#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Defaults {
    #[default(false)]
    pub flag: bool,
    #[tag_explicit(0)]
    #[default(1)]
    pub version: u32,
    #[tag_implicit(1)]
    #[default(3)]
    pub level: u8,
    pub tail: u32,
}

/// Constructed fields: a nested struct, a SEQUENCE OF, a nested struct
/// under an implicit tag (which keeps it constructed) and an empty one.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Nested {
    pub at: Point,
    pub path: Vec<Point>,
    #[tag_implicit(4)]
    pub hidden: Point,
    #[tag_implicit(APPLICATION 5)]
    #[optional]
    pub maybe: Option<Point>,
    pub empty: Empty,
}

/// Tagged content long enough for long-form lengths inside and outside.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Long<'a> {
    #[tag_explicit(2)]
    pub data: OctetString<'a>,
    #[tag_implicit(3)]
    pub more: OctetString<'a>,
}

/// One value and the DER it is: the value must encode to the bytes, the
/// bytes decode to the value, and what they decode to encode back to them.
struct Row<T> {
    what: &'static str,
    value: T,
    der: &'static [u8],
}

trait Case {
    fn check(&self);
}

impl<T> Case for Row<T>
where
    T: FromDer<'static> + ToDer + PartialEq + std::fmt::Debug,
{
    fn check(&self) {
        let what = self.what;
        assert_eq!(
            self.value.to_der_vec().expect("encodes"),
            self.der,
            "{}",
            what
        );
        assert_eq!(
            self.value.to_der_len().expect("measures"),
            self.der.len(),
            "{}",
            what
        );
        let (rest, back) = <T as FromDer>::from_der(self.der)
            .unwrap_or_else(|e| panic!("{}: does not decode: {:?}", what, e));
        assert!(rest.is_empty(), "{}", what);
        assert_eq!(back, self.value, "{}", what);
        assert_eq!(back.to_der_vec().expect("re-encodes"), self.der, "{}", what);
    }
}

fn row<T>(what: &'static str, value: T, der: Vec<u8>) -> Box<dyn Case>
where
    T: FromDer<'static> + ToDer + PartialEq + std::fmt::Debug + 'static,
{
    // The rows borrow their bytes for the whole test, as decoded values do.
    let der = Box::leak(der.into_boxed_slice());
    Box::new(Row { what, value, der })
}

const CONTEXT: u8 = 2;
const UNIVERSAL: u8 = 0;
const APPLICATION: u8 = 1;
const PRIVATE: u8 = 3;

fn utf8(s: &'static str) -> Utf8String<'static> {
    Utf8String::new(s).expect("valid text")
}

#[test]
fn every_field_shape_round_trips() {
    let p = |x, y| Point { x, y };
    let point = |x, y| seq(&[&int(x), &int(y)]);
    let long_data = vec![0xa5u8; 200];
    let long_more = vec![0x5au8; 300];
    let rows: Vec<Box<dyn Case>> = vec![
        row(
            "explicit optional present",
            Opt { a: Some(7), b: 5 },
            seq(&[&explicit(CONTEXT, 0, &int(7)), &int(5)]),
        ),
        row(
            "explicit optional absent",
            Opt { a: None, b: 5 },
            seq(&[&int(5)]),
        ),
        row(
            "implicit BIT STRING",
            ImplicitBits {
                bits: BitString::new(0, &[0xff][..]).unwrap(),
            },
            seq(&[&[0x81, 0x02, 0x00, 0xff]]),
        ),
        row(
            "the four classes, explicit and implicit",
            Classes {
                ce: 300,
                ci: OctetString::new(&b"ci"[..]),
                ue: true,
                ui: 9,
                ae: utf8("ä"),
                ai: -2,
                pe: p(1, -1),
                pi: false,
            },
            seq(&[
                &explicit(CONTEXT, 1, &int(300)),
                &implicit(CONTEXT, 2, &octets(b"ci")),
                &explicit(UNIVERSAL, 31, &boolean(true)),
                &implicit(UNIVERSAL, 30, &int(9)),
                &explicit(APPLICATION, 3, &tlv(&[0x0c], "ä".as_bytes())),
                &implicit(APPLICATION, 40, &int(-2)),
                &explicit(PRIVATE, 5, &point(1, -1)),
                &implicit(PRIVATE, 200, &boolean(false)),
            ]),
        ),
        row(
            "every option absent",
            Optionals {
                plain: None,
                app: None,
                private: None,
                last: 1,
            },
            seq(&[&int(1)]),
        ),
        row(
            "every option present",
            Optionals {
                plain: Some(utf8("p")),
                app: Some(true),
                private: Some(0),
                last: 1,
            },
            seq(&[
                &tlv(&[0x0c], b"p"),
                &implicit(APPLICATION, 7, &boolean(true)),
                &explicit(PRIVATE, 8, &int(0)),
                &int(1),
            ]),
        ),
        row(
            "defaults held are left out",
            Defaults {
                flag: false,
                version: 1,
                level: 3,
                tail: 4,
            },
            seq(&[&int(4)]),
        ),
        row(
            "values other than the defaults are written",
            Defaults {
                flag: true,
                version: 0,
                level: 200,
                tail: 4,
            },
            seq(&[
                &boolean(true),
                &explicit(CONTEXT, 0, &int(0)),
                &implicit(CONTEXT, 1, &int(200)),
                &int(4),
            ]),
        ),
        row(
            "nested, SEQUENCE OF, implicit struct, empty struct",
            Nested {
                at: p(0, 0),
                path: vec![p(1, 2), p(-3, 4)],
                hidden: p(5, 6),
                maybe: Some(p(7, 8)),
                empty: Empty {},
            },
            seq(&[
                &point(0, 0),
                &seq(&[&point(1, 2), &point(-3, 4)]),
                &tlv(&[0xa4], &[int(5), int(6)].concat()),
                &tlv(&[0x65], &[int(7), int(8)].concat()),
                &seq(&[]),
            ]),
        ),
        row(
            "empty SEQUENCE OF and absent implicit struct",
            Nested {
                at: p(0, 0),
                path: vec![],
                hidden: p(5, 6),
                maybe: None,
                empty: Empty {},
            },
            seq(&[
                &point(0, 0),
                &seq(&[]),
                &implicit(CONTEXT, 4, &point(5, 6)),
                &seq(&[]),
            ]),
        ),
        row("empty struct", Empty {}, vec![0x30, 0x00]),
        row(
            "long lengths under both tags",
            Long {
                data: OctetString::new(long_data.clone()),
                more: OctetString::new(long_more.clone()),
            },
            seq(&[
                &explicit(CONTEXT, 2, &octets(&long_data)),
                &implicit(CONTEXT, 3, &octets(&long_more)),
            ]),
        ),
    ];
    for r in &rows {
        r.check();
    }
}

#[test]
fn an_encoder_without_a_decoder_reads_the_helper_attributes() {
    let table = [
        (Some(7), 5, seq(&[&explicit(CONTEXT, 0, &int(7)), &int(5)])),
        (None, 5, seq(&[&int(5)])),
        (
            Some(0),
            300,
            seq(&[&explicit(CONTEXT, 0, &int(0)), &int(300)]),
        ),
    ];
    for (a, b, want) in table {
        let v = OptEncodeOnly { a, b };
        assert_eq!(v.to_der_vec().expect("encodes"), want, "{:?}", v);
        assert_eq!(v.to_der_len().expect("measures"), want.len(), "{:?}", v);
    }
}

macro_rules! nested {
    ($($name:ident($inner:ty)),*) => {$(
        #[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
        pub struct $name {
            pub inner: $inner,
            pub tail: u32,
        }
    )*};
}

nested!(Depth2(Point), Depth3(Depth2), Depth4(Depth3));

#[test]
fn nested_values_round_trip() {
    let v = Depth4 {
        inner: Depth3 {
            inner: Depth2 {
                inner: Point { x: 1, y: 2 },
                tail: 3,
            },
            tail: 4,
        },
        tail: 5,
    };
    let bytes = v.to_der_vec().expect("encodes");
    let want = seq(&[
        &seq(&[&seq(&[&seq(&[&int(1), &int(2)]), &int(3)]), &int(4)]),
        &int(5),
    ]);
    assert_eq!(bytes, want);
    let (rest, back) = <Depth4 as FromDer>::from_der(&bytes).expect("decodes");
    assert!(rest.is_empty());
    assert_eq!(back, v);
}

/// Fields named after the locals and parameters of the emitted decoders and
/// encoders, which must not meet them.
#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Locals {
    pub sink: u8,
    pub value: u8,
    pub writer: u8,
    pub i: u8,
    pub rem: u8,
    pub fields: u8,
    pub rules: u8,
    #[tag_explicit(0)]
    #[optional]
    pub any: Option<u8>,
}

#[test]
fn fields_named_after_locals_round_trip() {
    let v = Locals {
        sink: 1,
        value: 2,
        writer: 3,
        i: 4,
        rem: 5,
        fields: 6,
        rules: 7,
        any: Some(8),
    };
    let der = v.to_der_vec().unwrap();
    let mut expected = vec![0x30, 26];
    for n in 1..=7 {
        expected.extend([0x02, 0x01, n]);
    }
    expected.extend([0xa0, 0x03, 0x02, 0x01, 8]);
    assert_eq!(der, expected);
    assert_eq!(Locals::from_der(&der).unwrap().1, v);
    let any = Any::from_ber(&der).unwrap().1;
    assert_eq!(Locals::try_from(any).unwrap(), v);
}

/// An `Any` read from BER is written in DER: definite lengths, strings in
/// one primitive segment, at every depth. Content that has no DER form
/// without knowing its type's value (a BOOLEAN `01`) is an error.
#[test]
fn an_any_read_from_ber_is_written_in_der() {
    let rows: &[(&str, &str, Result<&str, Error>)] = &[
        (
            "indefinite lengths around a segmented OCTET STRING",
            "3080 2480 040161 0000 0000",
            Ok("3003 040161"),
        ),
        (
            "an OCTET STRING of two segments",
            "2480 040161 040162 0000",
            Ok("0402 6162"),
        ),
        (
            "a BIT STRING of two segments",
            "2380 030200ff 030204f0 0000",
            Ok("0303 04fff0"),
        ),
        (
            "a UTF8String nested in segments",
            "2c80 2c03 0c0141 0c0142 0000",
            Ok("0c02 4142"),
        ),
        (
            "long-form lengths under a context tag",
            "a081 05 3081 02 0500",
            Ok("a004 3002 0500"),
        ),
        (
            "DER already",
            "3006 020105 0101ff",
            Ok("3006 020105 0101ff"),
        ),
        (
            "a BOOLEAN 01 inside",
            "3080 010101 0000",
            Err(Error::NonDer(DerRule::BooleanValue)),
        ),
    ];
    for (what, input, want) in rows {
        let bytes = hex(input);
        let any = Any::from_ber_exact(&bytes).unwrap();
        let got = any.to_der_vec().map_err(|e| match e {
            SerializeError::Asn1(e) => e,
            other => panic!("{}: {:?}", what, other),
        });
        assert_eq!(got, want.map(hex), "{}", what);
        if let Ok(der) = &got {
            assert_eq!(any.to_der_len().unwrap(), der.len(), "{}", what);
            assert_eq!(
                Any::from_der_exact(der).unwrap().to_der_vec().unwrap(),
                *der
            );
        }
    }

    // An Any field of a struct read from BER, written back in DER.
    let ber = hex("3010 06032a0304 3080 2480 040161 0000 0000");
    let alg = AlgorithmIdentifier::from_ber_exact(&ber).unwrap();
    let der = alg.to_der_vec().unwrap();
    assert_eq!(der, hex("300a 06032a0304 3003 040161"));
    assert_eq!(
        AlgorithmIdentifier::from_der_exact(&der)
            .unwrap()
            .to_der_vec()
            .unwrap(),
        der
    );
}

/// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
///     parameters ANY DEFINED BY algorithm OPTIONAL }
#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    pub parameters: Option<Any<'a>>,
}

fn hex(s: &str) -> Vec<u8> {
    let s: String = s.split_whitespace().collect();
    (0..s.len())
        .step_by(2)
        .map(|i| u8::from_str_radix(&s[i..i + 2], 16).unwrap())
        .collect()
}
