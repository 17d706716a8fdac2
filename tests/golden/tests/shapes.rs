//! The structures of `cases/shapes.rs`, as the derives expand them, on
//! bytes: every field shape in BER, nested DER structs and their checks,
//! a custom error type with map_err in both modes, aliases, an empty
//! sequence and ToStatic.

mod common;
use common::{alg_bytes, tlv};

use tlvcore::*;
use tlvcore_golden::shapes::*;

fn record_content(with_optionals: bool) -> Vec<u8> {
    let mut c = Vec::new();
    if with_optionals {
        c.extend(tlv(0xa0, &tlv(0x02, &[2])));
    }
    c.extend(tlv(0x02, &[0x00, 0x80]));
    c.extend(alg_bytes(&[0x05, 0x00]));
    if with_optionals {
        c.extend(tlv(0x0c, b"abc"));
        c.extend(tlv(0x81, &[0x00, 0xf0]));
        c.extend(tlv(0xa3, &tlv(0x30, &[0x05, 0x00, 0x01, 0x01, 0xff])));
        c.extend(tlv(0x01, &[0x01]));
    }
    c.extend(tlv(0x45, &[7]));
    // [PRIVATE 200] EXPLICIT, the number in the high-tag-number form.
    let mut high = vec![0xff, 0x81, 0x48];
    let inner = tlv(0x06, &[0x2b, 0x06]);
    high.push(inner.len() as u8);
    high.extend(inner);
    c.extend(high);
    c
}

#[test]
fn ber_sequence_with_every_field_shape() {
    let full = tlv(0x30, &record_content(true));
    let (rem, r) = Record::from_ber(&full).unwrap();
    assert!(rem.is_empty());
    assert_eq!(r.version, 2);
    assert_eq!(r.serial.as_u128().unwrap(), 128);
    assert_eq!(r.alg.algorithm.to_string(), "1.2.840.113549.1.1.11");
    assert_eq!(r.alg.parameters.map(|a| a.tag()), Some(Tag::Null));
    assert_eq!(r.name.as_ref().map(|n| n.as_str()), Some("abc"));
    assert_eq!(r.uid.as_ref().map(|b| b.bit_len()), Some(8));
    assert_eq!(r.ext.as_ref().map(Vec::len), Some(2));
    assert!(r.flag);
    assert_eq!(r.app, 7);
    assert_eq!(r.big.to_string(), "1.3.6");

    let bare = tlv(0x30, &record_content(false));
    let (_, r) = Record::from_ber(&bare).unwrap();
    assert_eq!(
        (r.version, r.name, r.uid, r.ext, r.flag),
        (0, None, None, None, false)
    );
}

fn signed_bytes() -> Vec<u8> {
    let mut c = tlv(0xa0, &tlv(0x02, &[3]));
    c.extend(alg_bytes(&[]));
    c.extend(tlv(0x03, &[0x04, 0xf0]));
    tlv(0x30, &c)
}

#[test]
fn ber_accepts_indefinite_and_long_lengths_der_does_not() {
    let content = record_content(false);
    let mut indefinite = vec![0x30, 0x80];
    indefinite.extend(&content);
    indefinite.extend([0, 0]);
    let mut long = vec![0x30, 0x82, 0x00, content.len() as u8];
    long.extend(&content);
    for input in [&indefinite, &long] {
        let (rem, r) = Record::from_ber(input).unwrap();
        assert!(rem.is_empty());
        assert_eq!(r.app, 7);
    }
    let sig = signed_bytes();
    let mut sig_indef = vec![0x30, 0x80];
    sig_indef.extend(&sig[2..]);
    sig_indef.extend([0, 0]);
    assert!(Signed::from_ber(&sig_indef).is_ok());
    assert_eq!(
        Signed::from_der(&sig_indef).unwrap_err(),
        nom::Err::Error(Error::NonDer(DerRule::IndefiniteLength))
    );
}

#[test]
fn der_sequence_nests_der_structs_and_checks_constraints() {
    let bytes = signed_bytes();
    let (rem, s) = Signed::from_der(&bytes).unwrap();
    assert!(rem.is_empty());
    assert_eq!(s.version, 3);
    assert_eq!(s.opt_alg, None);
    assert_eq!(s.sig.bit_len(), 4);
    let (_, any) = Any::from_der(&bytes).unwrap();
    assert_eq!(Signed::check_constraints(&any), Ok(()));

    let alg = alg_bytes(&[0x05, 0x00]);
    let (_, any) = Any::from_der(&alg).unwrap();
    assert_eq!(AlgorithmIdentifier::check_constraints(&any), Ok(()));
    let mut long_null = alg.clone();
    long_null.truncate(long_null.len() - 2);
    long_null.extend([0x05, 0x81, 0x00]);
    long_null[1] += 1;
    // Read by its header alone: under DER an Any refuses the inner length.
    assert_eq!(
        Any::from_der(&long_null).unwrap_err(),
        nom::Err::Error(Error::NonDer(DerRule::NonMinimalLength))
    );
    let (_, any) = Any::read_der(&long_null).unwrap();
    assert_eq!(
        AlgorithmIdentifier::check_constraints(&any),
        Err(Error::NonDer(DerRule::NonMinimalLength))
    );

    // What DER refuses, inside nested and tagged fields: from_der and
    // check_constraints refuse it alike; BER takes all but the padded
    // INTEGER, which X.690 8.3.2 forbids it too.
    let signed = |version: &[u8], sig: &[u8]| {
        let mut c = tlv(0xa0, &tlv(0x02, version));
        c.extend(alg_bytes(&[]));
        c.extend(tlv(0x03, sig));
        tlv(0x30, &c)
    };
    let table: [(&str, Vec<u8>, DerRule, bool); 3] = [
        (
            "integer not minimal inside the explicit tag",
            signed(&[0x00, 0x03], &[0x04, 0xf0]),
            DerRule::NonMinimalInteger,
            false,
        ),
        (
            "unused bits set",
            signed(&[3], &[0x04, 0xf1]),
            DerRule::UnusedBitsNotZero,
            true,
        ),
        (
            "the DEFAULT version written out",
            signed(&[1], &[0x04, 0xf0]),
            DerRule::DefaultEncoded,
            true,
        ),
    ];
    for (what, input, rule, ber) in table {
        assert_eq!(Signed::from_ber(&input).is_ok(), ber, "{}", what);
        assert_eq!(
            Signed::from_der(&input).unwrap_err(),
            nom::Err::Error(Error::NonDer(rule)),
            "{}",
            what
        );
        let (_, any) = Any::read_der(&input).unwrap();
        assert_eq!(
            Signed::check_constraints(&any),
            Err(Error::NonDer(rule)),
            "{}",
            what
        );
    }
}

const KIND_EMPTY: Error = Error::InvalidValue(&InvalidValue {
    ty: "ENUMERATED",
    reason: "no content octets",
});
const KIND_MISSING: Error = Error::Truncated { needed: 1 };

fn flags_bytes(version: &[u8], kind: &[u8]) -> Vec<u8> {
    let mut c = tlv(0x02, version);
    c.extend(tlv(0x0a, kind));
    c.extend(tlv(0x82, &[0x01, 0x00]));
    tlv(0x31, &c)
}

#[test]
fn custom_error_and_map_err_in_both_modes() {
    let ok = flags_bytes(&[1], &[2]);
    let expect = Flags {
        version: 1,
        kind: Enumerated(2),
        extra: Some(256),
        more: None,
    };
    assert_eq!(Flags::from_ber(&ok).unwrap().1, expect);
    assert_eq!(Flags::from_der(&ok).unwrap().1, expect);

    let bad_version = flags_bytes(&[1, 0], &[2]);
    assert_eq!(
        Flags::from_ber(&bad_version).unwrap_err(),
        nom::Err::Error(MyError::BadVersion)
    );
    assert_eq!(
        Flags::from_der(&bad_version).unwrap_err(),
        nom::Err::Error(MyError::BadVersion)
    );

    // Components are matched by tag, so a kind that is not ENUMERATED
    // does not reach the kind's map_err: a second INTEGER is a second
    // version (in DER also out of order); an ENUMERATED that cannot be
    // read, or none at all, is the kind's error.
    let set = |parts: &[Vec<u8>]| tlv(0x31, &parts.concat());
    let table: [(&str, Vec<u8>, MyError, MyError); 3] = [
        (
            "INTEGER for the kind",
            set(&[tlv(0x02, &[1]), tlv(0x02, &[2])]),
            MyError::Asn1(Error::InvalidValue(&InvalidValue {
                ty: "SET",
                reason: "a component appears twice",
            })),
            MyError::Asn1(Error::NonDer(DerRule::SetComponentOrder)),
        ),
        (
            "empty ENUMERATED",
            set(&[tlv(0x02, &[1]), tlv(0x0a, &[])]),
            MyError::BadKind(KIND_EMPTY),
            MyError::BadKind(KIND_EMPTY),
        ),
        (
            "no kind",
            set(&[tlv(0x02, &[1])]),
            MyError::BadKind(KIND_MISSING),
            MyError::BadKind(KIND_MISSING),
        ),
    ];
    for (what, input, ber, der) in table {
        assert_eq!(
            Flags::from_ber(&input).unwrap_err(),
            nom::Err::Error(ber),
            "{}",
            what
        );
        assert_eq!(
            Flags::from_der(&input).unwrap_err(),
            nom::Err::Error(der),
            "{}",
            what
        );
    }

    let as_sequence = tlv(0x30, &ok[2..]);
    assert_eq!(
        Flags::from_der(&as_sequence).unwrap_err(),
        nom::Err::Error(MyError::Asn1(Error::UnexpectedTag {
            class: Class::Universal,
            expected: Some(Tag::Set),
            found: Tag::Sequence
        }))
    );
}

#[test]
fn nested_and_optional_nested_structs() {
    let mut c = alg_bytes(&[]);
    c.extend(flags_bytes(&[1], &[0]));
    c.extend(tlv(0x30, &tlv(0x02, &[0xff])));
    c.extend(tlv(0xa7, &tlv(0x30, &tlv(0x02, &[5]))));
    let full = tlv(0x30, &c);
    let (_, o) = Outer::from_ber(&full).unwrap();
    assert!(o.alg.is_some());
    assert_eq!(o.inner, Some(Inner { n: -1 }));
    assert_eq!(o.tail, Some(Inner { n: 5 }));

    let short = tlv(0x30, &flags_bytes(&[1], &[0]));
    let (_, o) = Outer::from_ber(&short).unwrap();
    assert_eq!((o.alg, o.inner, o.tail), (None, None, None));

    let truncated = &full[..full.len() - 1];
    assert_eq!(
        Outer::from_ber(truncated).unwrap_err(),
        nom::Err::Error(MyError::Asn1(Error::LengthBeyondInput {
            length: full.len() - 2,
            available: full.len() - 3
        }))
    );
}

#[test]
fn aliases_of_any_and_of_a_type() {
    let bytes = tlv(0x04, b"xy");
    let (_, o) = Opaque::from_der(&bytes).unwrap();
    assert_eq!(o.0.data, b"xy");
    // An alias of Any has no tag, so it has no FromBer of its own: it is
    // reached from an element read as Any.
    let (_, any) = Any::from_ber(&bytes).unwrap();
    assert_eq!(
        <Opaque as core::convert::TryFrom<_>>::try_from(any).unwrap(),
        o
    );

    let serial = tlv(0x02, &[0x01, 0x02]);
    let (_, s) = Serial::from_der(&serial).unwrap();
    assert_eq!(s.0.as_u128().unwrap(), 258);
    let (_, any) = Any::from_der(&serial).unwrap();
    assert_eq!(Serial::check_constraints(&any), Ok(()));
    assert_eq!(
        Serial::from_der(&tlv(0x04, &[1])).unwrap_err(),
        nom::Err::Error(MyError::Asn1(Error::UnexpectedTag {
            class: Class::Universal,
            expected: Some(Tag::Integer),
            found: Tag::OctetString
        }))
    );
}

#[test]
fn empty_sequence_and_trailing_content() {
    assert_eq!(
        Empty::from_der(&[0x30, 0x00, 0x01]).unwrap(),
        (&[0x01][..], Empty {})
    );
    // Content the struct does not describe: BER skips whole elements, which
    // a later version of the schema may have added; DER refuses them.
    let extra = [0x30, 0x02, 0x05, 0x00];
    assert_eq!(Empty::from_ber(&extra).unwrap(), (&[][..], Empty {}));
    assert_eq!(
        Empty::from_der(&extra).unwrap_err(),
        nom::Err::Error(Error::TrailingData {
            ty: "the last field",
            count: 2
        })
    );
}

#[test]
fn to_static_outlives_the_input() {
    let owned = {
        let bytes = alg_bytes(&[0x05, 0x00]);
        let (_, alg) = AlgorithmIdentifier::from_der(&bytes).unwrap();
        alg.to_static()
    };
    assert_eq!(owned.algorithm.to_string(), "1.2.840.113549.1.1.11");

    let text = String::from("Örebro");
    let name = Name::Q {
        y: Some(Utf8String::new(text.as_str()).unwrap()),
        z: vec![1, 2],
    };
    let copy: Name<'static, 'static> = name.to_static();
    drop(name);
    drop(text);
    assert_eq!(
        copy,
        Name::Q {
            y: Some(Utf8String::new("Örebro").unwrap()),
            z: vec![1, 2]
        }
    );
    let p = PrintableString::new("A B").unwrap();
    assert_eq!(Name::P(p.clone()).to_static(), Name::P(p));
    assert_eq!(Name::R.to_static(), Name::R);
    let serial = Serial(Integer::from_i128(-5));
    assert_eq!(serial.to_static(), serial);
}

#[test]
fn boxed_fields_and_alternatives_of_recursive_types() {
    use tlvcore_golden::recursive::*;
    // Node { 1, Node { 2 } }
    let inner = tlv(0x30, &tlv(0x02, &[2]));
    let node = tlv(0x30, &[tlv(0x02, &[1]), inner.clone()].concat());
    let n = Node::from_der_exact(&node).unwrap();
    assert_eq!(n.next.as_ref().unwrap().value, 2);
    assert_eq!(n.to_der_vec().unwrap(), node);
    assert_eq!(n.to_static(), n);
    // BerNode { [0] BerNode { Node }, Node }
    let leaf = tlv(0x30, &tlv(0x02, &[3]));
    let ber_inner = tlv(0x30, &leaf);
    let ber = tlv(0x30, &[tlv(0xa0, &ber_inner), leaf.clone()].concat());
    let b = BerNode::from_ber_exact(&ber).unwrap();
    assert_eq!(b.next.unwrap().last.value, 3);
    // SET { [1] IMPLICIT Node, Node }, in DER's tag order, then without
    // the optional one under BER.
    let set = tlv(0x31, &[inner.clone(), tlv(0xa1, &tlv(0x02, &[4]))].concat());
    let p = Pair::from_der_exact(&set).unwrap();
    assert_eq!((p.left.value, p.right.value), (2, 4));
    let bp = BerPair::from_ber_exact(&tlv(0x31, &inner)).unwrap();
    assert!(bp.right.is_none());
    // [1] EXPLICIT Expr around [2] IMPLICIT SEQUENCE OF Expr.
    let sum = tlv(0xa2, &[tlv(0x80, &[5]), tlv(0x80, &[6])].concat());
    let negated = tlv(0xa1, &sum);
    let e = Expr::from_der_exact(&negated).unwrap();
    assert_eq!(
        e,
        Expr::Negate(Box::new(Expr::Sum(vec![Expr::Number(5), Expr::Number(6)])))
    );
    assert_eq!(e.to_der_vec().unwrap(), negated);
    assert_eq!(
        BerExpr::from_ber_exact(&leaf).unwrap(),
        BerExpr::Nested(Box::new(Node {
            value: 3,
            next: None
        }))
    );
}
