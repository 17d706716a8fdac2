// Benchmark of a derived CHOICE: nine alternatives under context tags, each
// element read with DER's rules, against a hand-written decoder that picks
// the alternative by matching the identifier octet and reads it with the
// same runtime readers (target: at most 1.2x the hand-written match).

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::*;

#[derive(DerChoice, Debug, PartialEq)]
pub enum Name<'a> {
    #[tag_implicit(0)]
    Other(OctetString<'a>),
    #[tag_implicit(1)]
    Email(Ia5String<'a>),
    #[tag_implicit(2)]
    Dns(Ia5String<'a>),
    #[tag_implicit(3)]
    Number(u32),
    #[tag_explicit(4)]
    Directory(Utf8String<'a>),
    #[tag_implicit(5)]
    Flag(bool),
    #[tag_implicit(6)]
    Uri(Ia5String<'a>),
    #[tag_implicit(7)]
    Ip(OctetString<'a>),
    #[tag_implicit(8)]
    Registered(Oid<'a>),
}

type Imp<T, const N: u32> = TaggedValue<T, Error, Implicit, { Class::CONTEXT_SPECIFIC }, N>;
type Exp<T, const N: u32> = TaggedValue<T, Error, Explicit, { Class::CONTEXT_SPECIFIC }, N>;

/// What one would write by hand: the identifier octet decides.
fn by_hand(bytes: &[u8]) -> ParseResult<'_, Name<'_>> {
    fn read<'a, T: FromDer<'a>>(bytes: &'a [u8]) -> ParseResult<'a, T> {
        T::from_der(bytes)
    }
    match bytes.first() {
        Some(0x80) => {
            read::<Imp<OctetString, 0>>(bytes).map(|(r, v)| (r, Name::Other(v.into_inner())))
        }
        Some(0x81) => {
            read::<Imp<Ia5String, 1>>(bytes).map(|(r, v)| (r, Name::Email(v.into_inner())))
        }
        Some(0x82) => read::<Imp<Ia5String, 2>>(bytes).map(|(r, v)| (r, Name::Dns(v.into_inner()))),
        Some(0x83) => read::<Imp<u32, 3>>(bytes).map(|(r, v)| (r, Name::Number(v.into_inner()))),
        Some(0xa4) => {
            read::<Exp<Utf8String, 4>>(bytes).map(|(r, v)| (r, Name::Directory(v.into_inner())))
        }
        Some(0x85) => read::<Imp<bool, 5>>(bytes).map(|(r, v)| (r, Name::Flag(v.into_inner()))),
        Some(0x86) => read::<Imp<Ia5String, 6>>(bytes).map(|(r, v)| (r, Name::Uri(v.into_inner()))),
        Some(0x87) => {
            read::<Imp<OctetString, 7>>(bytes).map(|(r, v)| (r, Name::Ip(v.into_inner())))
        }
        Some(0x88) => {
            read::<Imp<Oid, 8>>(bytes).map(|(r, v)| (r, Name::Registered(v.into_inner())))
        }
        _ => Err(nom::Err::Error(Error::UnexpectedTag {
            class: Class::Universal,
            expected: None,
            found: Tag(u32::from(bytes.first().map_or(0, |b| b & 0x1f))),
        })),
    }
}

fn inputs() -> Vec<Vec<u8>> {
    let tlv = |id: u8, content: &[u8]| {
        let mut v = vec![id, content.len() as u8];
        v.extend_from_slice(content);
        v
    };
    let one = vec![
        tlv(0x80, b"\x01\x02\x03\x04"),
        tlv(0x81, b"someone@example.com"),
        tlv(0x82, b"www.example.com"),
        tlv(0x83, b"\x01\x00\x01"),
        tlv(0xa4, &tlv(0x0c, b"Directory Name")),
        tlv(0x85, b"\xff"),
        tlv(0x86, b"https://example.com/index.html"),
        tlv(0x87, b"\x0a\x00\x00\x01"),
        tlv(0x88, b"\x2a\x86\x48\x86\xf7\x0d\x01\x01\x0b"),
    ];
    // Every alternative, in an order no branch predictor learns at once.
    let mut out = Vec::new();
    for k in 0..63 {
        out.push(one[(k * 4 + k / 9) % 9].clone());
    }
    out
}

fn main() {
    let inputs = inputs();
    for bytes in &inputs {
        assert_eq!(Name::from_der(bytes).unwrap(), by_hand(bytes).unwrap());
    }
    let mut derived = || {
        for bytes in &inputs {
            keep(Name::from_der(keep(bytes)).is_ok());
        }
    };
    let mut hand = || {
        for bytes in &inputs {
            keep(by_hand(keep(bytes)).is_ok());
        }
    };
    let mut derived_ber = || {
        for bytes in &inputs {
            keep(Name::from_ber(keep(bytes)).is_ok());
        }
    };
    let ns = measure(
        &mut [
            ("derived", &mut derived),
            ("hand", &mut hand),
            ("derived ber", &mut derived_ber),
        ],
        31,
        2000,
    );
    let per = inputs.len() as f64;
    report(
        "CHOICE of 9, from_der, per element",
        ns[0] / per,
        "hand-written match on the tag byte",
        ns[1] / per,
        Some(1.2),
    );
    report(
        "CHOICE of 9, from_ber, per element",
        ns[2] / per,
        "hand-written match (DER readers)",
        ns[1] / per,
        None,
    );
}
