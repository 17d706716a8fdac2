//! Decoding through all six decoding derives on nested structures: the
//! values, what input is left, the first error on damaged input, custom
//! error types with `map_err`, and what DER refuses that BER accepts.

use tlvcore::*;
use tlvcore_e2e::*;

/// Point ::= SEQUENCE { x INTEGER, y INTEGER }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Point {
    pub x: i64,
    pub y: i64,
}

/// Labels ::= SET { count INTEGER, label OCTET STRING }
#[derive(DerSet, ToStatic, Debug, Clone, PartialEq)]
pub struct Labels<'a> {
    pub count: u32,
    pub label: OctetString<'a>,
}

/// A DER struct that nests DER structs, an optional one among them.
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Shape<'a> {
    pub origin: Point,
    #[optional]
    pub corner: Option<Point>,
    pub labels: Labels<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub tagged_corner: Option<Point>,
}

#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct Origin(pub Point);

#[derive(BerSet, Debug, Clone, PartialEq)]
pub struct BerLabels<'a> {
    pub count: u32,
    pub label: OctetString<'a>,
}

/// A BER struct around BER and DER structs.
#[derive(BerSequence, Debug, Clone, PartialEq)]
pub struct BerShape<'a> {
    pub origin: Point,
    #[optional]
    pub corner: Option<Point>,
    pub labels: BerLabels<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub tagged_corner: Option<Point>,
}

#[derive(BerAlias, Debug, Clone, PartialEq)]
pub struct BerOrigin(pub Point);

/// Enough fields that an optimized build compiles one content decoder
/// for its three DER entries rather than a copy in each.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct Record<'a> {
    pub id: u32,
    pub at: Point,
    pub name: OctetString<'a>,
    #[default(false)]
    pub flag: bool,
}

fn point(x: i64, y: i64) -> Vec<u8> {
    seq(&[&int(x), &int(y)])
}

fn labels(count: i64, label: &[u8]) -> Vec<u8> {
    tlv(&[0x31], &[int(count), octets(label)].concat())
}

#[test]
fn nested_and_optional_structs_in_der_and_ber() {
    let p = |x, y| Point { x, y };
    let table: [(&str, Vec<u8>, Option<Point>, Option<Point>); 4] = [
        (
            "everything",
            seq(&[
                &point(1, 2),
                &point(3, 4),
                &labels(2, b"ab"),
                &explicit(2, 0, &point(5, 6)),
            ]),
            Some(p(3, 4)),
            Some(p(5, 6)),
        ),
        (
            "no corners",
            seq(&[&point(1, 2), &labels(2, b"ab")]),
            None,
            None,
        ),
        (
            "only the tagged corner",
            seq(&[
                &point(1, 2),
                &labels(2, b"ab"),
                &explicit(2, 0, &point(5, 6)),
            ]),
            None,
            Some(p(5, 6)),
        ),
        (
            "negative and wide coordinates",
            seq(&[&point(1, 2), &point(-129, i64::MAX), &labels(2, b"ab")]),
            Some(p(-129, i64::MAX)),
            None,
        ),
    ];
    for (what, input, corner, tagged) in table {
        let (rest, d) = <Shape as FromDer>::from_der(&input).expect(what);
        assert!(rest.is_empty(), "{}", what);
        assert_eq!(
            (d.origin.clone(), d.corner.clone(), d.tagged_corner.clone()),
            (p(1, 2), corner.clone(), tagged.clone()),
            "{}",
            what
        );
        assert_eq!(
            (d.labels.count, d.labels.label.as_bytes()),
            (2, &b"ab"[..]),
            "{}",
            what
        );

        let (rest, b) = <BerShape as FromBer>::from_ber(&input).expect(what);
        assert!(rest.is_empty(), "{}", what);
        assert_eq!(
            (b.origin, b.corner, b.tagged_corner),
            (p(1, 2), corner, tagged),
            "{}",
            what
        );
    }
}

#[test]
fn aliases_take_over_the_tag_of_their_type() {
    let input = point(7, -7);
    let (_, d) = <Origin as FromDer>::from_der(&input).expect("DerAlias");
    let (_, b) = <BerOrigin as FromBer>::from_ber(&input).expect("BerAlias");
    assert_eq!(
        (d.0.clone(), b.0),
        (Point { x: 7, y: -7 }, Point { x: 7, y: -7 })
    );
    assert_eq!(<Origin as Tagged>::TAG, Tag::Sequence);
    assert!(<Origin as FromDer>::from_der(&labels(1, b"")).is_err());
}

#[test]
fn remaining_input_after_the_value_and_extensions_inside_it() {
    // What follows the element is returned. A complete element after the
    // last field is an extension to BER and an error to DER.
    let mut input = seq(&[&int(1), &int(2), &tlv(&[0x05], &[])]);
    input.extend_from_slice(&[0x02, 0x01, 0x09]);
    assert_eq!(
        first_error::<Point>(&input),
        Error::trailing_data("the last field", 2)
    );
    let (rest, p) = <Point as FromBer>::from_ber(&input).expect("decodes");
    assert_eq!((p, rest), (Point { x: 1, y: 2 }, &[0x02, 0x01, 0x09][..]));
}

fn first_error<T: for<'a> FromDer<'a>>(input: &[u8]) -> Error {
    match T::from_der(input) {
        Ok(_) => panic!("{:02x?} decoded", input),
        Err(e) => Error::from(e),
    }
}

#[test]
fn first_error_of_damaged_input() {
    let good = seq(&[&int(1), &int(2)]);
    let table: [(&str, Vec<u8>, Error); 6] = [
        ("empty input", vec![], Error::Truncated { needed: 1 }),
        (
            "cut in the length",
            vec![0x30],
            Error::Truncated { needed: 1 },
        ),
        (
            "cut in the content",
            good[..5].to_vec(),
            Error::LengthBeyondInput {
                length: 6,
                available: 3,
            },
        ),
        (
            "SET instead of SEQUENCE",
            tlv(&[0x31], &good[2..]),
            Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::Sequence),
                found: Tag::Set,
            },
        ),
        (
            "BOOLEAN where x stands",
            seq(&[&boolean(true), &int(2)]),
            Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::Integer),
                found: Tag::Boolean,
            },
        ),
        ("y missing", seq(&[&int(1)]), Error::Truncated { needed: 1 }),
    ];
    for (what, input, want) in table {
        assert_eq!(first_error::<Point>(&input), want, "{}", what);
        let ber = <Point as FromBer>::from_ber(&input)
            .map(|_| ())
            .map_err(Error::from);
        assert_eq!(ber, Err(want), "BER: {}", what);
    }
    for cut in 0..good.len() {
        assert!(
            <Point as FromDer>::from_der(&good[..cut]).is_err(),
            "prefix of {} bytes",
            cut
        );
    }
}

#[test]
fn der_refuses_what_ber_allows() {
    // Point { x: 5, y: 1 } in several encodings.
    let table: [(&str, &[u8], Option<DerRule>); 6] = [
        (
            "DER",
            &[0x30, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01],
            None,
        ),
        (
            "long-form outer length",
            &[0x30, 0x81, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01],
            Some(DerRule::NonMinimalLength),
        ),
        (
            "two-octet outer length",
            &[0x30, 0x82, 0x00, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01],
            Some(DerRule::NonMinimalLength),
        ),
        (
            "long-form field length",
            &[0x30, 0x07, 0x02, 0x81, 0x01, 0x05, 0x02, 0x01, 0x01],
            Some(DerRule::NonMinimalLength),
        ),
        (
            "indefinite outer length",
            &[0x30, 0x80, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01, 0x00, 0x00],
            Some(DerRule::IndefiniteLength),
        ),
        (
            "definite inside indefinite",
            &[
                0x30, 0x80, 0x02, 0x01, 0x05, 0x02, 0x81, 0x01, 0x01, 0x00, 0x00,
            ],
            Some(DerRule::IndefiniteLength),
        ),
    ];
    for (what, input, rule) in table {
        let der = <Point as FromDer>::from_der(input)
            .map(|(_, p)| p)
            .map_err(Error::from);
        let want = match rule {
            None => Ok(Point { x: 5, y: 1 }),
            Some(r) => Err(Error::NonDer(r)),
        };
        assert_eq!(der, want, "DER: {}", what);
        let (rest, ber) = <Point as FromBer>::from_ber(input).expect(what);
        assert_eq!(
            (ber, rest),
            (Point { x: 5, y: 1 }, &[][..]),
            "BER: {}",
            what
        );
    }
}

#[test]
fn ber_reads_what_the_der_reading_refuses() {
    let id = int(7);
    let at = point(5, 1);
    let name = octets(b"n");
    let want = Record {
        id: 7,
        at: Point { x: 5, y: 1 },
        name: OctetString::new(&b"n"[..]),
        flag: true,
    };
    let long_at = tlv(&[0x30, 0x81], &at[2..]);
    // What DER says, and the flag BER reads (None: BER refuses too).
    let table: [(&str, Vec<u8>, Option<Error>, Option<bool>); 5] = [
        (
            "DER",
            seq(&[&id, &at, &name, &boolean(true)]),
            None,
            Some(true),
        ),
        (
            "a DEFAULT component holding its default",
            seq(&[&id, &at, &name, &boolean(false)]),
            Some(Error::NonDer(DerRule::DefaultEncoded)),
            Some(false),
        ),
        (
            "a long-form length in a nested struct",
            seq(&[&id, &long_at, &name, &boolean(true)]),
            Some(Error::NonDer(DerRule::NonMinimalLength)),
            Some(true),
        ),
        (
            "an element after the last field",
            seq(&[&id, &at, &name, &boolean(true), &int(9)]),
            Some(Error::trailing_data("the last field", 3)),
            Some(true),
        ),
        (
            "the fields of a SET",
            tlv(&[0x31], &[id.clone(), at.clone(), name.clone()].concat()),
            Some(Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::Sequence),
                found: Tag::Set,
            }),
            None,
        ),
    ];
    for (what, input, der_error, flag) in table {
        let der = <Record as FromDer>::from_der(&input).map_err(Error::from);
        assert_eq!(der.err(), der_error, "DER: {}", what);
        let (_, any) = Any::from_ber(&input).expect(what);
        assert_eq!(
            Record::check_constraints(&any).err(),
            der_error,
            "check: {}",
            what
        );
        let ber = <Record as FromBer>::from_ber(&input).map(|(_, r)| r).ok();
        let want = flag.map(|flag| Record {
            flag,
            ..want.clone()
        });
        assert_eq!(ber, want, "BER: {}", what);
    }
    // A fault under BER after one under DER: the error and its place are
    // the BER reading's.
    let input = seq(&[&id, &long_at, &int(1), &boolean(true)]);
    let e = <Record as FromBer>::from_ber_exact(&input).unwrap_err();
    assert_eq!(
        e.to_string(),
        format!(
            "at byte {}: Record > name: tag expected OCTET STRING, found INTEGER",
            2 + id.len() + long_at.len()
        )
    );
}

#[test]
fn integers_must_be_minimal_in_der() {
    let table: [(&str, Vec<u8>, Option<i64>); 5] = [
        (
            "minimal 127",
            seq(&[&tlv(&[2], &[0x7f]), &int(0)]),
            Some(127),
        ),
        (
            "minimal 128",
            seq(&[&tlv(&[2], &[0x00, 0x80]), &int(0)]),
            Some(128),
        ),
        ("padded 5", seq(&[&tlv(&[2], &[0x00, 0x05]), &int(0)]), None),
        (
            "padded -1",
            seq(&[&tlv(&[2], &[0xff, 0xff]), &int(0)]),
            None,
        ),
        ("empty", seq(&[&tlv(&[2], &[]), &int(0)]), None),
    ];
    for (what, input, want) in table {
        let got = <Point as FromDer>::from_der(&input).map(|(_, p)| p.x).ok();
        assert_eq!(got, want, "{}", what);
    }
}

#[test]
fn sets_match_components_by_tag() {
    let input = labels(3, b"xyz");
    let (_, l) = <Labels as FromDer>::from_der(&input).expect("SET");
    assert_eq!((l.count, l.label.as_bytes()), (3, &b"xyz"[..]));
    // BER leaves the order to the sender; DER wants ascending tags.
    let swapped = tlv(&[0x31], &[octets(b"xyz"), int(3)].concat());
    assert_eq!(
        <Labels as FromDer>::from_der(&swapped)
            .map_err(Error::from)
            .err(),
        Some(Error::NonDer(DerRule::SetComponentOrder))
    );
    let (_, l) = <BerLabels as FromBer>::from_ber(&swapped).expect("BER SET");
    assert_eq!((l.count, l.label.as_bytes()), (3, &b"xyz"[..]));
    assert!(<Labels as FromDer>::from_der(&seq(&[&int(3), &octets(b"xyz")])).is_err());
}
