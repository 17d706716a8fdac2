//! Constrained fields as the derives expand them (`cases/constraints.rs`),
//! on bytes: each bound refused at its field by the DER, BER and
//! `TryFrom` readings alike, the same value refused by the encoder, and
//! the values just inside each bound taken both ways.

mod common;
use common::tlv;

use tlvcore::*;
use tlvcore_golden::constraints::{Ber, BerNames, BerSet, Der, DerSet, Encoded, Names};

/// `Der`/`Ber` content: names, percent, then label [0] when given.
fn record(names: &[u8], percent: u8, label: Option<&str>) -> Vec<u8> {
    let list: Vec<u8> = names.iter().flat_map(|&n| tlv(0x02, &[n])).collect();
    let mut c = tlv(0x30, &list);
    c.extend(tlv(0x02, &[percent]));
    if let Some(l) = label {
        c.extend(tlv(0x80, l.as_bytes()));
    }
    tlv(0x30, &c)
}

#[test]
fn sequence_fields_are_refused_at_the_field_under_der_ber_and_try_from() {
    // (input, the located error; None: taken)
    let table: [(Vec<u8>, Option<&str>); 7] = [
        (record(&[1], 0, None), None),
        (record(&[1, 2], 100, Some("ééé")), None),
        (
            record(&[], 5, None),
            Some("at byte 2: {S} > names: size 0 outside SIZE (1..MAX)"),
        ),
        (
            record(&[1], 101, None),
            Some("at byte 7: {S} > percent: INTEGER value outside (0..100)"),
        ),
        (
            record(&[1], 0x7f, None),
            Some("at byte 7: {S} > percent: INTEGER value outside (0..100)"),
        ),
        // Five characters, or one too many; the empty label one too few.
        (
            record(&[1], 1, Some("abcde")),
            Some("at byte 10: {S} > label [0]: size 5 outside SIZE (1..4)"),
        ),
        (
            record(&[1], 1, Some("")),
            Some("at byte 10: {S} > label [0]: size 0 outside SIZE (1..4)"),
        ),
    ];
    for (input, want) in table.iter() {
        let der = Der::from_der_exact(input).map(|v| v.names.len());
        let ber = Ber::from_ber_exact(input).map(|v| v.names.len());
        let by_ber = Der::from_ber_exact(input).map(|v| v.names.len());
        match want {
            None => {
                assert!(
                    der.is_ok() && ber.is_ok() && by_ber.is_ok(),
                    "{:02x?}",
                    input
                );
                // The check reads what from_der reads.
                let (_, any) = Any::from_der(input).unwrap();
                assert!(Der::check_constraints(&any).is_ok());
            }
            Some(want) => {
                assert_eq!(der.unwrap_err().to_string(), want.replace("{S}", "Der"));
                assert_eq!(ber.unwrap_err().to_string(), want.replace("{S}", "Ber"));
                assert_eq!(by_ber.unwrap_err().to_string(), want.replace("{S}", "Der"));
                let (_, any) = Any::from_der(input).unwrap();
                assert!(Der::check_constraints(&any).is_err(), "{:02x?}", input);
            }
        }
    }
}

#[test]
fn set_fields_are_refused_in_their_slot() {
    let set = |key: &[u8], below: u8| {
        let mut c = tlv(0x02, &[below]);
        c.extend(tlv(0x04, key));
        tlv(0x31, &c)
    };
    let good = set(&[7; 8], 0xff);
    let value = DerSet::from_der_exact(&good).unwrap();
    assert_eq!(value.below, -1);
    assert_eq!(value.to_der_vec().unwrap(), good);
    assert!(BerSet::from_ber_exact(&good).is_ok());

    let short = set(&[7; 7], 0xff);
    let want = "at byte 5: DerSet > key_id: size 7 outside SIZE (8)";
    assert_eq!(
        DerSet::from_der_exact(&short).unwrap_err().to_string(),
        want
    );
    assert_eq!(
        BerSet::from_ber_exact(&short).unwrap_err().to_string(),
        want.replace("DerSet", "BerSet")
    );
    let zero = set(&[7; 8], 0);
    assert_eq!(
        DerSet::from_der_exact(&zero).unwrap_err().to_string(),
        "at byte 2: DerSet > below: INTEGER value outside (MIN..-1)"
    );
    let refused = DerSet {
        key_id: OctetString::new(&[1u8, 2][..]),
        below: -1,
    };
    assert!(refused.to_der_vec().is_err());
}

#[test]
fn the_encoder_refuses_what_the_decoder_refuses() {
    let ok = Encoded {
        names: vec![1],
        percent: 100,
        label: Some(Utf8String::new("abcd").unwrap()),
        level: 3,
        flags: None,
    };
    let der = ok.to_der_vec().unwrap();
    // The default is left out; what is written reads back.
    assert_eq!(der, record(&[1], 100, Some("abcd")));
    assert_eq!(ok.to_der_len().unwrap(), der.len());
    assert!(Der::from_der_exact(&der).is_ok());

    type Edit = fn(&mut Encoded<'static>);
    let refusals: [(Edit, &str); 5] = [
        (|v| v.names.clear(), "size 0 outside SIZE (1..MAX)"),
        (|v| v.percent = 101, "INTEGER value outside (0..100)"),
        (
            |v| v.label = Some(Utf8String::new("abcde").unwrap()),
            "size 5 outside SIZE (1..4)",
        ),
        (|v| v.level = 10, "INTEGER value outside (1..9)"),
        (
            |v| v.flags = Some(BitString::new(4, &[0xf0][..]).unwrap()),
            "size 4 outside SIZE (0..3)",
        ),
    ];
    // Measuring reports the runtime's error, writing the encoder's.
    for (edit, want) in refusals.iter() {
        let mut v = Encoded {
            names: vec![1],
            percent: 0,
            label: None,
            level: 3,
            flags: Some(BitString::new(5, &[0xe0][..]).unwrap()),
        };
        edit(&mut v);
        assert_eq!(v.to_der_len().unwrap_err().to_string(), *want);
        assert_eq!(
            v.to_der_vec().unwrap_err().to_string(),
            format!("cannot encode: {}", want)
        );
        let mut out = Vec::new();
        assert!(v.write_der(&mut out).is_err(), "{}", want);
    }
}

#[test]
fn an_alias_bounds_its_field() {
    let one = tlv(0x30, &tlv(0x0c, b"a"));
    let names = Names::from_der_exact(&one).unwrap();
    assert_eq!(names.to_der_vec().unwrap(), one);
    assert!(BerNames::from_ber_exact(&one).is_ok());
    let none = [0x30, 0x00];
    for err in [
        Names::from_der_exact(&none).unwrap_err().to_string(),
        Names::from_ber_exact(&none).unwrap_err().to_string(),
        BerNames::from_ber_exact(&none).unwrap_err().to_string(),
    ] {
        assert!(err.ends_with("size 0 outside SIZE (1..MAX)"), "{}", err);
    }
    assert_eq!(
        Names(vec![]).to_der_vec().unwrap_err().to_string(),
        "cannot encode: size 0 outside SIZE (1..MAX)"
    );
}

#[test]
fn boxed_fields_are_checked_as_what_they_box() {
    use tlvcore_golden::constraints::{BerBoxed, Boxed};
    let good = b"\x30\x08\x30\x03\x02\x01\x01\x02\x01\x00";
    let value = Boxed::from_der_exact(good).unwrap();
    assert_eq!(
        (value.children.len(), value.depth.as_deref()),
        (1, Some(&0))
    );
    assert_eq!(value.to_der_vec().unwrap(), good);
    assert!(BerBoxed::from_ber_exact(good).is_ok());
    let negative = b"\x30\x08\x30\x03\x02\x01\x01\x02\x01\xff";
    let want = "at byte 7: Boxed > depth: INTEGER value outside (0..MAX)";
    assert_eq!(
        Boxed::from_der_exact(negative).unwrap_err().to_string(),
        want
    );
    assert_eq!(
        BerBoxed::from_ber_exact(negative).unwrap_err().to_string(),
        want.replace("Boxed", "BerBoxed")
    );
    let empty = b"\x30\x02\x30\x00";
    assert!(Boxed::from_der_exact(empty).is_err());
    assert!(BerBoxed::from_ber_exact(empty).is_err());
    let refused = Boxed {
        children: Box::new(vec![]),
        depth: None,
    };
    assert!(refused.to_der_vec().is_err());
}

#[test]
fn a_refusal_converts_into_the_structs_own_error() {
    use tlvcore_golden::constraints::{BerCustom, Custom, MyError};
    let refused = Error::ValueConstraint { min: 1, max: 9 };
    let zero = b"\x30\x03\x02\x01\x00";
    assert_eq!(
        *Custom::from_der_exact(zero).unwrap_err().error(),
        MyError::Asn1(refused)
    );
    assert_eq!(
        *BerCustom::from_ber_exact(zero).unwrap_err().error(),
        MyError::Asn1(refused)
    );
    // What the field's reader refuses goes through map_err, as before.
    let long = b"\x30\x02\x02\x00";
    assert!(matches!(
        Custom::from_der_exact(long).unwrap_err().error(),
        MyError::Bad(_)
    ));
    assert!(Custom::from_der_exact(b"\x30\x03\x02\x01\x09").is_ok());
}
