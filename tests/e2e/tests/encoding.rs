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

/// ToDerSequence writes a field as its type writes itself: a helper tag
/// only steers the decoders, and a DEFAULT value is written, not left out.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Attributed {
    #[tag_explicit(0)]
    pub tagged: u32,
    #[default(9)]
    pub defaulted: u32,
}

#[test]
fn helper_tags_steer_decoding_only() {
    let tagged_input = seq(&[&explicit(2, 0, &int(4))]);
    let (_, v) = <Attributed as FromDer>::from_der(&tagged_input).expect("decodes");
    assert_eq!(
        v,
        Attributed {
            tagged: 4,
            defaulted: 9
        }
    );
    assert_eq!(v.to_der_vec().expect("encodes"), seq(&[&int(4), &int(9)]));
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
