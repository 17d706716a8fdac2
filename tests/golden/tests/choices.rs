//! CHOICE, ENUMERATED, SET and alias encoders as the derives expand them
//! (`cases/choices.rs`, `cases/enumerated.rs`, `cases/encoders.rs`), on
//! bytes: each alternative chosen by its tag and written back the same, the
//! errors of an element no alternative takes and of an unknown value, DER
//! refusing what BER takes, and a SET written in tag order.

mod common;
use common::tlv;

use tlvcore::*;
use tlvcore_golden::choices::{BerHolder, Custom, Either as Generic, Holder, Name, Open, Time, E};
use tlvcore_golden::encoders::{Either, Hidden, Nothing, Ranked, Serial, Version};
use tlvcore_golden::enumerated::E as EnumE;
use tlvcore_golden::enumerated::{BerOnly, Entry, Flagged, OpenEntry, Reason};

const UTC: &[u8] = b"\x17\x0d491231235959Z";
const GENERAL: &[u8] = b"\x18\x0f20500101000000Z";

fn utc() -> Time {
    Time::from_der(UTC).unwrap().1
}

/// Every alternative of `Name`: its encoding decodes to it under BER and
/// DER, and writes back byte for byte.
#[test]
fn every_alternative_is_chosen_by_its_tag_and_written_back() {
    let pair = tlv(
        0xa0,
        &[tlv(0x06, &[0x2a, 0x03]), tlv(0xa0, &[0x05, 0x00])].concat(),
    );
    let cases: Vec<(Vec<u8>, &dyn Fn(&Name) -> bool)> = vec![
        (
            pair,
            &|n| matches!(n, Name::Other(p) if p.value.tag() == Tag::Null),
        ),
        (
            tlv(0x81, b"a@b"),
            &|n| matches!(n, Name::Email(s) if s.as_str() == "a@b"),
        ),
        (tlv(0x62, &[0x02, 0x01, 0x07]), &|n| {
            matches!(n, Name::Wrapped { number: 7 })
        }),
        (tlv(0xc3, &[0xff]), &|n| matches!(n, Name::Flag(true))),
        (
            tlv(0x29, &tlv(0x04, b"xy")),
            &|n| matches!(n, Name::Real(o) if o.as_bytes() == b"xy"),
        ),
        (vec![0x84, 0x00], &|n| matches!(n, Name::Absent)),
        (vec![0x05, 0x00], &|n| matches!(n, Name::Nothing)),
        (UTC.to_vec(), &|n| matches!(n, Name::When(Time::Utc(_)))),
        (GENERAL.to_vec(), &|n| {
            matches!(n, Name::When(Time::General(_)))
        }),
        (
            tlv(0x0c, "é".as_bytes()),
            &|n| matches!(n, Name::Text(s) if s.as_str() == "é"),
        ),
    ];
    for (bytes, is) in cases {
        let (rest, der) = Name::from_der(&bytes).unwrap();
        assert!(rest.is_empty());
        assert!(is(&der), "{:02x?} decoded as {:?}", bytes, der);
        assert_eq!(Name::from_ber(&bytes).unwrap().1, der);
        assert!(Name::check_constraints(&Any::from_der(&bytes).unwrap().1).is_ok());
        assert_eq!(der.to_der_len().unwrap(), bytes.len());
        assert_eq!(der.to_der_vec().unwrap(), bytes, "{:?}", der);
        let owned: Name<'static> = der.to_static();
        assert_eq!(owned, der);
    }
}

#[test]
fn no_alternative_names_what_it_found_and_what_it_expected() {
    let cases: [(&[u8], &str); 4] = [
        (&[0x02, 0x01, 0x00], "INTEGER"),
        (&[0x85, 0x00], "[5]"),
        // The class counts as much as the number.
        (&[0x41, 0x00], "[APPLICATION 1]"),
        (&[0xa1, 0x00], "[1]"),
    ];
    for (bytes, found) in cases {
        let err = Time::from_der(bytes).unwrap_err();
        let want = format!(
            "no alternative of Time has the tag {}; expected one of UTCTime, GeneralizedTime",
            found
        );
        assert_eq!(Error::from(err).to_string(), want);
        assert!(matches!(
            Time::from_ber(bytes),
            Err(nom::Err::Error(Error::NoAlternative { .. }))
        ));
    }
    // [1] constructed is Email's number but not its form: Email's own
    // reader refuses it, no other alternative is tried.
    let e = Name::from_der(&[0xa1, 0x03, 0x16, 0x01, b'a']).unwrap_err();
    assert!(
        !matches!(e, nom::Err::Error(Error::NoAlternative { .. })),
        "{:?}",
        e
    );
    let err = Name::from_der(&[0x9f, 0x1f, 0x00]).unwrap_err();
    let text = Error::from(err).to_string();
    assert!(text.starts_with("no alternative of Name has the tag [31]; expected one of [0], [1], [APPLICATION 2], [PRIVATE 3], REAL, [4], NULL, UTCTime, GeneralizedTime, UTF8String"), "{}", text);
    assert_eq!(
        <Name as Alternatives>::TAGS.tags().count(),
        10,
        "a nested CHOICE brings all its tags"
    );
}

#[test]
fn der_checks_the_chosen_alternative_by_der_rules() {
    let cases: [(&[u8], bool); 4] = [
        // A boolean other than 0xff under [PRIVATE 3].
        (&[0xc3, 0x01, 0x01], false),
        // A long-form length inside the explicit [APPLICATION 2].
        (&[0x62, 0x04, 0x02, 0x81, 0x01, 0x07], false),
        // A constructed IA5String under [1].
        (&[0xa1, 0x05, 0x16, 0x03, b'a', b'@', b'b'], false),
        (&[0xc3, 0x01, 0xff], true),
    ];
    for (bytes, der) in cases {
        assert!(Name::from_ber(bytes).is_ok(), "{:02x?}", bytes);
        assert_eq!(Name::from_der(bytes).is_ok(), der, "{:02x?}", bytes);
        let any = Any::from_ber(bytes).unwrap().1;
        assert_eq!(Name::check_constraints(&any).is_ok(), der, "{:02x?}", bytes);
    }
}

#[test]
fn an_untagged_any_takes_what_the_others_leave() {
    assert_eq!(
        Open::from_ber(&[0x02, 0x01, 0x05]).unwrap().1,
        Open::Number(5)
    );
    let (_, rest) = Open::from_ber(&[0x04, 0x01, 0x05]).unwrap();
    assert!(matches!(rest, Open::Rest(a) if a.tag() == Tag::OctetString));
    assert!(<Open as Probe>::probe(&Header::new(
        Class::Private,
        true,
        Tag(99),
        Length::Definite(0)
    )));
    assert!(<Open as Alternatives>::TAGS.takes_any());
}

#[test]
fn alternatives_of_type_parameters() {
    type G<'a> = Generic<u32, Utf8String<'a>>;
    let cases: [(&[u8], G); 2] = [
        (&[0xa0, 0x03, 0x02, 0x01, 0x07], Generic::Left(7)),
        (
            &[0x0c, 0x01, b'r'],
            Generic::Right(Utf8String::new("r").unwrap()),
        ),
    ];
    for (bytes, want) in cases {
        assert_eq!(G::from_der(bytes).unwrap().1, want);
        assert_eq!(G::from_ber(bytes).unwrap().1, want);
        assert!(G::check_constraints(&Any::from_der(bytes).unwrap().1).is_ok());
        assert_eq!(want.to_der_vec().unwrap(), bytes);
    }
    assert!(G::from_der(&[0x02, 0x01, 0x07]).is_err());
    // The tag set of an instance is checked where it is first used.
    assert_eq!(<G as Alternatives>::TAGS.tags().count(), 2);
}

#[test]
fn a_choice_with_its_own_error_type_reports_it() {
    assert_eq!(
        Custom::from_der(&[0x01, 0x01, 0xff]).unwrap().1,
        Custom::Flag(true)
    );
    let bytes = tlv(0xa0, &tlv(0x04, b"z"));
    assert!(
        matches!(Custom::from_der(&bytes).unwrap().1, Custom::Bytes(o) if o.as_bytes() == b"z")
    );
    match Custom::from_der(&[0x05, 0x00]) {
        Err(nom::Err::Error(E(Error::NoAlternative { tag, .. }))) => assert_eq!(tag, Tag::Null),
        other => panic!("{:?}", other),
    }
    match Custom::from_ber(&[0x05, 0x00]) {
        Err(nom::Err::Error(E(Error::NoAlternative { .. }))) => {}
        other => panic!("{:?}", other),
    }
}

/// A CHOICE as a field: plain, absent and present as an option, under an
/// explicit tag (optional or not), and as the element of a SEQUENCE OF.
#[test]
fn a_choice_is_a_field_like_any_other() {
    let name = tlv(0x81, b"x");
    for (maybe, tagged_maybe) in [(true, true), (false, false), (true, false), (false, true)] {
        let mut content = name.clone();
        if maybe {
            content.extend_from_slice(GENERAL);
        }
        content.extend(tlv(0xa5, UTC));
        if tagged_maybe {
            content.extend(tlv(0xa6, GENERAL));
        }
        content.extend(tlv(
            0x30,
            &[name.clone(), vec![0x05, 0x00], UTC.to_vec()].concat(),
        ));
        let bytes = tlv(0x30, &content);
        let (_, h) = Holder::from_der(&bytes).unwrap();
        assert!(matches!(h.first, Name::Email(_)));
        assert_eq!(h.maybe.is_some(), maybe);
        assert_eq!(h.tagged, utc());
        assert_eq!(h.tagged_maybe.is_some(), tagged_maybe);
        assert_eq!(h.names.0.len(), 3);
        assert!(matches!(h.names.0[1], Name::Nothing));
        assert_eq!(h.to_der_vec().unwrap(), bytes);
    }
    // An element that no alternative takes fails the sequence.
    let bad = tlv(
        0x30,
        &[name.clone(), tlv(0xa5, &[0x02, 0x01, 0x00])].concat(),
    );
    assert!(Holder::from_der(&bad).is_err());

    let ber = tlv(
        0x30,
        &[tlv(0x30, &name), tlv(0x31, &[UTC, GENERAL].concat())].concat(),
    );
    let (_, h) = BerHolder::from_ber(&ber).unwrap();
    assert_eq!(h.names.0.len(), 1);
    assert_eq!(h.times.0.len(), 2);
}

#[test]
fn enumerated_values_of_either_sign() {
    let cases: [(&[u8], Reason); 5] = [
        (&[0x0a, 0x01, 0x00], Reason::Unspecified),
        (&[0x0a, 0x01, 0x01], Reason::KeyCompromise),
        (&[0x0a, 0x01, 0x08], Reason::RemoveFromCrl),
        (&[0x0a, 0x02, 0xff, 0x7f], Reason::Negative),
        (&[0x0a, 0x02, 0x01, 0x2c], Reason::Large),
    ];
    for (bytes, want) in cases {
        assert_eq!(Reason::from_der(bytes).unwrap().1, want);
        assert_eq!(Reason::from_ber(bytes).unwrap().1, want);
        assert_eq!(want.to_der_vec().unwrap(), bytes);
        assert_eq!(want.to_static(), want);
    }
    for (bytes, value) in [
        (&[0x0a, 0x01, 0x02][..], 2),
        (&[0x0a, 0x01, 0x80][..], -128),
    ] {
        let err = Error::from(Reason::from_der(bytes).unwrap_err());
        assert_eq!(
            err.to_string(),
            format!("ENUMERATED Reason has no value {}", value)
        );
        assert!(Reason::check_constraints(&Any::from_der(bytes).unwrap().1).is_err());
    }
    // An INTEGER of the same value is no ENUMERATED.
    assert!(Reason::from_der(&[0x02, 0x01, 0x01]).is_err());
    // Not minimal: refused by BER as well (X.690 8.3.2).
    assert!(Reason::from_der(&[0x0a, 0x02, 0x00, 0x01]).is_err());
    assert!(Reason::from_ber(&[0x0a, 0x02, 0x00, 0x01]).is_err());
    assert_eq!(
        BerOnly::from_ber(&[0x0a, 0x02, 0x00, 0xff]).unwrap().1,
        BerOnly::High
    );
    assert!(BerOnly::from_ber(&[0x0a, 0x03, 0x00, 0x00, 0xff]).is_err());
    match Flagged::from_der(&[0x0a, 0x01, 0x03]) {
        Err(nom::Err::Error(EnumE(Error::UnknownEnumerated { value: 3, .. }))) => {}
        other => panic!("{:?}", other),
    }
}

#[test]
fn an_enumerated_field_with_a_default() {
    for (reason, tagged) in [
        (Reason::Unspecified, None),
        (Reason::Negative, Some(Reason::Large)),
    ] {
        let entry = Entry {
            serial: 3,
            reason,
            tagged,
        };
        let bytes = entry.to_der_vec().unwrap();
        assert_eq!(Entry::from_der(&bytes).unwrap().1, entry);
    }
    let written = Entry {
        serial: 1,
        reason: Reason::Unspecified,
        tagged: Some(Reason::KeyCompromise),
    }
    .to_der_vec()
    .unwrap();
    assert_eq!(written, [0x30, 0x06, 0x02, 0x01, 0x01, 0x80, 0x01, 0x01]);
}

#[test]
fn an_extensible_enumerated_keeps_unknown_values() {
    let cases: [(&[u8], Extensible<Reason>, Option<Extensible<Reason>>); 3] = [
        (
            &[0x0a, 0x01, 0x01],
            Extensible::Known(Reason::KeyCompromise),
            None,
        ),
        (&[0x0a, 0x01, 0x02], Extensible::Unknown(2), None),
        (
            &[0x0a, 0x02, 0xff, 0x7f, 0x0a, 0x01, 0x80],
            Extensible::Known(Reason::Negative),
            Some(Extensible::Unknown(-128)),
        ),
    ];
    for (content, reason, more) in cases {
        let bytes = tlv(0x30, content);
        let open = OpenEntry::from_der(&bytes).unwrap().1;
        assert_eq!(open, OpenEntry { reason, more });
        assert_eq!(open.to_der_vec().unwrap(), bytes);
        assert_eq!(OpenEntry::from_ber(&bytes).unwrap().1, open);
    }
    // Still an ENUMERATED under DER rules.
    assert!(OpenEntry::from_der(&tlv(0x30, &[0x0a, 0x02, 0x00, 0x01])).is_err());
    assert!(OpenEntry::from_der(&tlv(0x30, &[0x02, 0x01, 0x01])).is_err());
    assert_eq!(Extensible::<Reason>::from_value(300).value(), 300);
    assert_eq!(
        <Reason as EnumeratedValue>::from_value(-129),
        Some(Reason::Negative)
    );
    assert_eq!(Reason::Large.value(), 300);
}

/// The components go out ascending by class and number: universal ones
/// (BOOLEAN 1, INTEGER 2, UTF8String 12, the rest by their own tags) before
/// the context-specific [0] [1] [2]; options and defaults are left out.
#[test]
fn a_set_is_written_in_tag_order() {
    let text = Utf8String::new("t").unwrap();
    let cases: Vec<(Ranked, Vec<u8>)> = vec![
        (
            Ranked {
                high: 9,
                either: Either::Number(4),
                middle: Some(5),
                flag: true,
                low: 1,
                extra: None,
            },
            [
                &[0x01, 0x01, 0xff][..],
                &[0x02, 0x01, 0x04],
                &[0x80, 0x01, 0x01],
                &[0xa1, 0x03, 0x02, 0x01, 0x05],
                &[0x82, 0x01, 0x09],
            ]
            .concat(),
        ),
        (
            Ranked {
                high: 9,
                either: Either::Text(text.clone()),
                middle: None,
                flag: false,
                low: 7,
                extra: Some(OctetString::new(&[][..])),
            },
            [
                &[0x01, 0x01, 0x00][..],
                &[0x04, 0x00],
                &[0x0c, 0x01, b't'],
                &[0x82, 0x01, 0x09],
            ]
            .concat(),
        ),
    ];
    for (value, content) in cases {
        let bytes = tlv(0x31, &content);
        assert_eq!(value.to_der_len().unwrap(), bytes.len());
        assert_eq!(value.to_der_vec().unwrap(), bytes, "{:?}", value);
        assert_eq!(Ranked::from_der(&bytes).unwrap().1, value);
    }
    assert_eq!(Nothing {}.to_der_vec().unwrap(), [0x31, 0x00]);
}

#[test]
fn an_alias_is_written_as_its_field() {
    let (_, serial) = Serial::from_der(&[0x02, 0x02, 0x01, 0x00]).unwrap();
    assert_eq!(serial.to_der_vec().unwrap(), [0x02, 0x02, 0x01, 0x00]);
    assert_eq!(
        Version(2).to_der_vec().unwrap(),
        [0xa0, 0x03, 0x02, 0x01, 0x02]
    );
    let hidden = Hidden(OctetString::new(&b"ab"[..]));
    assert_eq!(hidden.to_der_vec().unwrap(), [0x43, 0x02, b'a', b'b']);
    assert_eq!(hidden.to_der_len().unwrap(), 4);
    assert_eq!(Either::Number(1).to_der_vec().unwrap(), [0x02, 0x01, 0x01]);
}
