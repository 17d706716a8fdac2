//! Hostile input: truncation, lengths beyond the input, deep nesting and
//! wrong tags end in errors, without panics, large allocations or deep
//! recursion.

mod common;
use common::hex;
use tlvcore::*;

#[test]
fn lengths_beyond_the_input_are_refused_before_any_allocation() {
    let cases: &[(&str, Error)] = &[
        (
            "04 84 ff ff ff ff 00",
            Error::LengthBeyondInput {
                length: 0xffff_ffff,
                available: 1,
            },
        ),
        (
            "30 88 7f ff ff ff ff ff ff ff",
            Error::LengthBeyondInput {
                length: 0x7fff_ffff_ffff_ffff,
                available: 0,
            },
        ),
        (
            "24 80 04 85 01 00 00 00 00",
            Error::LengthBeyondInput {
                length: 0x01_0000_0000,
                available: 0,
            },
        ),
        ("30 80 02 01 01", Error::MissingEndOfContents),
        (
            "30 80 00 01 00",
            Error::InvalidValue(&InvalidValue {
                ty: "end-of-contents",
                reason: "must be primitive with no content",
            }),
        ),
        ("30 83 00 01", Error::Truncated { needed: 1 }),
    ];
    for (input, expected) in cases {
        let bytes = hex(input);
        assert_eq!(
            Any::from_ber(&bytes).unwrap_err(),
            nom::Err::Error(*expected),
            "{}",
            input
        );
        assert!(OctetString::from_ber(&bytes).is_err());
        assert!(Vec::<OctetString>::from_ber(&bytes).is_err());
    }
}

#[test]
fn nesting_is_bounded() {
    let depth = 100_000;
    let mut indefinite = [0x30, 0x80].repeat(depth);
    indefinite.extend([0, 0].repeat(depth));
    assert_eq!(
        Any::from_ber(&indefinite).unwrap_err(),
        nom::Err::Error(Error::DepthExceeded { limit: MAX_DEPTH })
    );

    // Definite lengths nest cheaply to read; walking them is what is bounded.
    let mut definite = Vec::new();
    for _ in 0..200 {
        definite = common::tlv(0x30, &definite);
    }
    let (_, root) = Any::read_der(&definite).unwrap();
    assert_eq!(
        root.walk(true, &mut |_, _| {}),
        Err(Error::DepthExceeded { limit: MAX_DEPTH })
    );
    // Under DER an Any checks its whole tree, with the same bound.
    assert_eq!(
        Any::from_der(&definite).unwrap_err(),
        nom::Err::Error(Error::DepthExceeded { limit: MAX_DEPTH })
    );
    let mut segmented = [0x24, 0x80].repeat(MAX_DEPTH - 2);
    segmented.extend(hex("04 01 aa"));
    segmented.extend([0, 0].repeat(MAX_DEPTH - 2));
    assert_eq!(
        OctetString::from_ber(&segmented).unwrap().1.as_bytes(),
        [0xaa]
    );
    let mut too_deep = Vec::new();
    for _ in 0..(MAX_DEPTH + 2) {
        too_deep = common::tlv(0x24, &too_deep);
    }
    assert_eq!(
        OctetString::from_ber(&too_deep).unwrap_err(),
        nom::Err::Error(Error::DepthExceeded { limit: MAX_DEPTH })
    );
}

#[test]
fn every_prefix_of_a_structure_is_an_error() {
    let whole = hex("30 80 a0 03 02 01 02 24 80 04 01 61 00 00 31 06 02 01 01 02 01 02 00 00");
    assert!(Any::from_ber(&whole).is_ok());
    for cut in 0..whole.len() {
        let part = &whole[..cut];
        assert!(Any::from_ber(part).is_err(), "prefix of {} bytes", cut);
        assert!(
            Vec::<Any>::from_ber(part).is_err(),
            "prefix of {} bytes",
            cut
        );
        assert!(Option::<Vec<Any>>::from_ber(part)
            .map(|(_, v)| v.is_none())
            .unwrap_or(true));
    }
}

#[test]
fn errors_say_what_went_wrong() {
    let cases: &[(Error, &str)] = &[
        (
            Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::Integer),
                found: Tag::Boolean,
            },
            "tag expected INTEGER, found BOOLEAN",
        ),
        (
            Error::UnexpectedClass {
                expected: Class::Universal,
                found: Class::ContextSpecific,
            },
            "class expected universal, found context-specific",
        ),
        (
            Error::UnexpectedForm {
                class: Class::Universal,
                tag: Tag::Sequence,
                constructed: false,
            },
            "SEQUENCE in primitive form where constructed is required",
        ),
        (
            Error::TrailingData {
                ty: "my_crate::pki::Extension",
                count: 4,
            },
            "4 trailing byte(s) after Extension",
        ),
        (
            Error::LengthBeyondInput {
                length: 9,
                available: 2,
            },
            "length 9 beyond input, only 2 byte(s) remain",
        ),
        (
            Error::NonDer(DerRule::NonMinimalLength),
            "non-DER form: length not in its shortest form",
        ),
        (
            Error::InvalidCharacter {
                ty: "PrintableString",
                position: 3,
            },
            "invalid character in PrintableString at position 3",
        ),
        (Error::DepthExceeded { limit: 64 }, "nesting deeper than 64"),
    ];
    for (e, text) in cases {
        assert_eq!(e.to_string(), *text);
        let boxed: Box<dyn std::error::Error> = Box::new(*e);
        assert_eq!(boxed.to_string(), *text);
        // As decoders return it, and as `?` boxes it.
        let boxed: Box<dyn std::error::Error> = Box::new(nom::Err::Error(*e));
        assert_eq!(boxed.to_string(), *text);
        assert_eq!(nom::Err::Failure(*e).to_string(), *text);
    }
}

/// The DER form of a BER element is computed down its tree, as deep as
/// reading goes and no deeper, on a small stack.
#[test]
fn rewriting_in_der_is_bounded() {
    let run = std::thread::Builder::new()
        .stack_size(128 * 1024)
        .spawn(|| {
            let nested = |depth: usize| {
                let mut v = [0x30, 0x80].repeat(depth);
                v.extend([0x24, 0x80, 0x04, 0x01, 0xaa, 0, 0]);
                v.extend([0, 0].repeat(depth));
                v
            };
            let ber = nested(MAX_DEPTH - 2);
            let (_, any) = Any::from_ber(&ber).unwrap();
            let der = any.to_der_vec().unwrap();
            assert_eq!(der.len(), 2 * (MAX_DEPTH - 2) + 3);
            assert!(Any::from_der(&der).is_ok());

            let mut definite = Vec::new();
            for _ in 0..(MAX_DEPTH + 8) {
                definite = common::tlv(0x30, &definite);
            }
            let (_, any) = Any::read_der(&definite).unwrap();
            assert!(any.to_der_vec().is_err());
        })
        .unwrap();
    run.join().unwrap();
}
