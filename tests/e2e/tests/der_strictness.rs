//! What the DER derives refuse and the BER derives still take: trailing
//! content, the class and form of a SEQUENCE or SET, DER rules inside an
//! alias, DEFAULT values written out, the order of SET components, absent
//! tagged OPTIONAL fields, and `check_constraints` agreeing with `from_der`.

use tlvcore::*;

/// ECDSA-Sig-Value ::= SEQUENCE { r INTEGER, s INTEGER }
#[derive(DerSequence, Debug, PartialEq)]
pub struct Sig<'a> {
    pub r: Integer<'a>,
    pub s: Integer<'a>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct BerSig<'a> {
    pub r: Integer<'a>,
    pub s: Integer<'a>,
}

/// Version ::= INTEGER, as an alias.
#[derive(DerAlias, Debug, PartialEq)]
pub struct Version(pub u32);

/// Extension ::= SEQUENCE { extnID OID, critical BOOLEAN DEFAULT FALSE,
///     extnValue OCTET STRING }
#[derive(DerSequence, Debug, PartialEq)]
pub struct Extension<'a> {
    pub extn_id: Oid<'a>,
    #[default(false)]
    pub critical: bool,
    pub extn_value: OctetString<'a>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct BerExtension<'a> {
    pub extn_id: Oid<'a>,
    #[default(false)]
    pub critical: bool,
    pub extn_value: OctetString<'a>,
}

/// Versioned ::= SEQUENCE { version [0] EXPLICIT INTEGER DEFAULT 0,
///     serial INTEGER }
#[derive(DerSequence, Debug, PartialEq)]
pub struct Versioned {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub serial: u32,
}

/// Pair ::= SET { flag BOOLEAN, n INTEGER }: declared in another order
/// than DER's, which sorts BOOLEAN (1) before INTEGER (2).
#[derive(DerSet, Debug, PartialEq)]
pub struct Pair {
    pub n: u32,
    pub flag: bool,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct BerPair {
    pub n: u32,
    pub flag: bool,
}

/// Marked ::= SEQUENCE { mark [1] IMPLICIT INTEGER OPTIONAL, flag BOOLEAN }
#[derive(DerSequence, Debug, PartialEq)]
pub struct Marked {
    #[tag_implicit(1)]
    #[optional]
    pub mark: Option<u32>,
    pub flag: bool,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct BerMarked {
    #[tag_implicit(1)]
    #[optional]
    pub mark: Option<u32>,
    pub flag: bool,
}

/// Holder ::= SEQUENCE { sig [2] IMPLICIT ECDSA-Sig-Value OPTIONAL,
///     tail INTEGER OPTIONAL }: a struct under an implicit tag, and an
///     absent optional field for check_constraints to skip.
#[derive(DerSequence, Debug, PartialEq)]
pub struct Holder<'a> {
    #[tag_implicit(2)]
    #[optional]
    pub sig: Option<Sig<'a>>,
    pub tail: Option<u32>,
}

fn hex(s: &str) -> Vec<u8> {
    let s: String = s.split_whitespace().collect();
    (0..s.len())
        .step_by(2)
        .map(|i| u8::from_str_radix(&s[i..i + 2], 16).unwrap())
        .collect()
}

/// Decodes `bytes` with `from_der` or `from_ber` and wants no input left;
/// the error as the runtime's, so that rows can name it.
fn der<'a, T: FromDer<'a>>(bytes: &'a [u8]) -> Result<T> {
    let (rest, v) = T::from_der(bytes)?;
    assert!(rest.is_empty(), "input left after the value");
    Ok(v)
}

fn ber<'a, T: FromBer<'a>>(bytes: &'a [u8]) -> Result<T> {
    let (rest, v) = T::from_ber(bytes)?;
    assert!(rest.is_empty(), "input left after the value");
    Ok(v)
}

/// `check_constraints` on the element must say what `from_der` says.
fn check<'a, T: FromDer<'a> + CheckDerConstraints>(bytes: &'a [u8]) -> bool {
    let checked = Any::from_der(bytes).map(|(_, any)| T::check_constraints(&any).is_ok());
    let decoded = T::from_der(bytes).is_ok();
    assert_eq!(
        checked.unwrap_or(false),
        decoded,
        "check_constraints and from_der disagree on {:02x?}",
        bytes
    );
    decoded
}

fn non_der(rule: DerRule) -> Error {
    Error::NonDer(rule)
}

#[test]
fn sequences_refuse_what_follows_the_last_field_and_a_wrong_class_or_form() {
    let trailing = |count| Error::trailing_data("the last field", count);
    // (what, input, DER result, BER result); Ok holds r and s.
    let table: [(&str, &str, Result<(i128, i128)>, Result<(i128, i128)>); 7] = [
        ("plain", "3006 020101 020102", Ok((1, 2)), Ok((1, 2))),
        (
            "a stray octet after s",
            "3007 020101 020102 ff",
            Err(trailing(1)),
            Err(Error::Truncated { needed: 1 }),
        ),
        (
            "a complete element after s: BER takes it as an extension",
            "3008 020101 020102 0500",
            Err(trailing(2)),
            Ok((1, 2)),
        ),
        (
            "an extension whose length runs past the content",
            "3009 020101 020102 0403 00",
            Err(trailing(3)),
            Err(Error::LengthBeyondInput {
                length: 3,
                available: 1,
            }),
        ),
        (
            "[CONTEXT 16], constructed",
            "b006 020107 020108",
            Err(Error::UnexpectedClass {
                expected: Class::Universal,
                found: Class::ContextSpecific,
            }),
            Err(Error::UnexpectedClass {
                expected: Class::Universal,
                found: Class::ContextSpecific,
            }),
        ),
        (
            "SEQUENCE in the primitive form",
            "1006 020107 020108",
            Err(Error::UnexpectedForm {
                class: Class::Universal,
                tag: Tag::Sequence,
                constructed: false,
            }),
            Err(Error::UnexpectedForm {
                class: Class::Universal,
                tag: Tag::Sequence,
                constructed: false,
            }),
        ),
        (
            "a SET for a SEQUENCE",
            "3106 020107 020108",
            Err(Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::Sequence),
                found: Tag::Set,
            }),
            Err(Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::Sequence),
                found: Tag::Set,
            }),
        ),
    ];
    for (what, input, want_der, want_ber) in table {
        let bytes = hex(input);
        let rs = |r: &Integer, s: &Integer| (r.as_i128().unwrap(), s.as_i128().unwrap());
        let got = der::<Sig>(&bytes).map(|v| rs(&v.r, &v.s));
        assert_eq!(got, want_der, "DER: {}", what);
        assert_eq!(check::<Sig>(&bytes), want_der.is_ok(), "{}", what);
        let got = ber::<BerSig>(&bytes).map(|v| rs(&v.r, &v.s));
        assert_eq!(got, want_ber, "BER: {}", what);
    }
}

#[test]
fn a_der_alias_reads_its_value_by_der_rules() {
    assert_eq!(der::<Version>(&hex("020105")), Ok(Version(5)));
    assert_eq!(
        der::<Version>(&hex("02020005")),
        Err(non_der(DerRule::NonMinimalInteger))
    );
    assert!(!check::<Version>(&hex("02020005")));
}

#[test]
fn der_refuses_a_default_value_written_out() {
    let oid = "0603551d13";
    let value = "0402 3000";
    let ext = |critical: &str| {
        hex(&format!(
            "30{:02x} {} {} {}",
            (oid.len() + critical.replace(' ', "").len() + value.replace(' ', "").len()) / 2,
            oid,
            critical,
            value
        ))
    };
    let table: [(&str, Vec<u8>, Result<bool>, Result<bool>); 3] = [
        ("critical absent", ext(""), Ok(false), Ok(false)),
        ("critical TRUE", ext("0101ff"), Ok(true), Ok(true)),
        (
            "critical FALSE written out",
            ext("010100"),
            Err(non_der(DerRule::DefaultEncoded)),
            Ok(false),
        ),
    ];
    for (what, bytes, want_der, want_ber) in table {
        assert_eq!(
            der::<Extension>(&bytes).map(|e| e.critical),
            want_der,
            "{}",
            what
        );
        assert_eq!(check::<Extension>(&bytes), want_der.is_ok(), "{}", what);
        assert_eq!(
            ber::<BerExtension>(&bytes).map(|e| e.critical),
            want_ber,
            "{}",
            what
        );
    }

    // An explicit [0] version 0 is DER's forbidden default too.
    assert_eq!(
        der::<Versioned>(&hex("3003 020109")).map(|v| (v.version, v.serial)),
        Ok((0, 9))
    );
    assert_eq!(
        der::<Versioned>(&hex("3008 a003020102 020109")).map(|v| (v.version, v.serial)),
        Ok((2, 9))
    );
    let written = hex("3008 a003020100 020109");
    assert_eq!(
        der::<Versioned>(&written),
        Err(non_der(DerRule::DefaultEncoded))
    );
    assert!(!check::<Versioned>(&written));
}

#[test]
fn ber_sets_take_any_order_and_der_sets_exactly_the_canonical_one() {
    let in_order = hex("3106 0101ff 020105");
    let swapped = hex("3106 020105 0101ff");
    let pair = |p: &Pair| (p.n, p.flag);
    assert_eq!(der::<Pair>(&in_order).map(|p| pair(&p)), Ok((5, true)));
    assert!(check::<Pair>(&in_order));
    assert_eq!(
        der::<Pair>(&swapped).map(|p| pair(&p)),
        Err(non_der(DerRule::SetComponentOrder))
    );
    assert!(!check::<Pair>(&swapped));
    for bytes in [&in_order, &swapped] {
        assert_eq!(
            ber::<BerPair>(bytes).map(|p| (p.n, p.flag)),
            Ok((5, true)),
            "{:02x?}",
            bytes
        );
    }

    let twice = hex("3109 0101ff 020105 0101ff");
    let duplicate = Error::InvalidValue(&InvalidValue {
        ty: "SET",
        reason: "a component appears twice",
    });
    assert_eq!(ber::<BerPair>(&twice).map(|p| p.n), Err(duplicate));
    assert!(der::<Pair>(&twice).is_err());
    // An element no field takes: an extension in BER, an error in DER.
    let extra = hex("3108 0101ff 020105 0500");
    assert_eq!(ber::<BerPair>(&extra).map(|p| p.n), Ok(5));
    assert_eq!(
        der::<Pair>(&extra).map(|p| p.n),
        Err(Error::UnexpectedTag {
            class: Class::Universal,
            expected: None,
            found: Tag::Null
        })
    );
    // A missing mandatory component.
    assert!(ber::<BerPair>(&hex("3103 020105")).is_err());
    assert!(!check::<Pair>(&hex("3103 020105")));
}

#[test]
fn an_absent_tagged_optional_field_is_told_by_class_and_number() {
    // [1] IMPLICIT INTEGER is absent; the universal BOOLEAN (number 1 too)
    // belongs to the next field.
    let absent = hex("3003 0101ff");
    let present = hex("3006 810107 0101ff");
    assert_eq!(
        der::<Marked>(&absent).map(|m| (m.mark, m.flag)),
        Ok((None, true))
    );
    assert_eq!(
        ber::<BerMarked>(&absent).map(|m| (m.mark, m.flag)),
        Ok((None, true))
    );
    assert!(check::<Marked>(&absent));
    assert_eq!(
        der::<Marked>(&present).map(|m| (m.mark, m.flag)),
        Ok((Some(7), true))
    );
    assert!(check::<Marked>(&present));
    // [1] in the private class is neither the tagged field nor a BOOLEAN.
    assert!(der::<Marked>(&hex("3006 c10107 0101ff")).is_err());
}

#[test]
fn check_constraints_accepts_exactly_what_from_der_accepts() {
    let rows = [
        ("both absent", "3000".to_string(), true),
        ("only the tail", "3003 020105".to_string(), true),
        (
            "the implicit struct",
            "3008 a206 020101 020102".to_string(),
            true,
        ),
        (
            "the implicit struct and the tail",
            "300b a206 020101 020102 020105".to_string(),
            true,
        ),
        (
            "the implicit struct in the primitive form",
            "3008 8206 020101 020102".to_string(),
            false,
        ),
        (
            "a non-minimal INTEGER inside the implicit struct",
            "3009 a207 02020001 020102".to_string(),
            false,
        ),
        (
            "a stray element at the end",
            "3005 020105 0500".to_string(),
            false,
        ),
    ];
    for (what, input, want) in rows {
        assert_eq!(check::<Holder>(&hex(&input)), want, "{}", what);
    }
}

/// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
///     parameters ANY DEFINED BY algorithm OPTIONAL }
#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    pub parameters: Option<Any<'a>>,
}

/// Under DER an `Any` is DER down its whole tree, by the rules of each
/// universal type in it; the other classes have their structure checked.
/// Under BER an `Any` checks its header, and end-of-contents is no value
/// under either.
#[test]
fn an_any_read_by_der_holds_its_whole_tree_to_der() {
    let constructed_string = non_der(DerRule::ConstructedString);
    let rows: &[(&str, &str, Option<Error>)] = &[
        (
            "a long-form length inside",
            "3004 048101 61",
            Some(non_der(DerRule::NonMinimalLength)),
        ),
        (
            "an indefinite length inside",
            "3007 3080 020105 0000",
            Some(non_der(DerRule::IndefiniteLength)),
        ),
        ("BOOLEAN 01", "010101", Some(non_der(DerRule::BooleanValue))),
        (
            "INTEGER with a sign octet too many",
            "02020005",
            Some(non_der(DerRule::NonMinimalInteger)),
        ),
        (
            "a constructed OCTET STRING",
            "2403 040161",
            Some(constructed_string),
        ),
        (
            "a BOOLEAN 01 under a context tag",
            "a003 010101",
            Some(non_der(DerRule::BooleanValue)),
        ),
        (
            "a UTCTime without seconds, two levels down",
            "300f 300d 170b 393930313031303030305a",
            Some(non_der(DerRule::TimeFormat)),
        ),
        (
            "a GeneralizedTime with the fraction .0",
            "1811 32303234303130313030303030302e305a",
            Some(non_der(DerRule::TimeFormat)),
        ),
        (
            "'@' in a PrintableString",
            "3003 130140",
            Some(Error::InvalidCharacter {
                ty: "PrintableString",
                position: 0,
            }),
        ),
        (
            "a SEQUENCE in the primitive form",
            "3002 1000",
            Some(Error::UnexpectedForm {
                class: Class::Universal,
                tag: Tag::Sequence,
                constructed: false,
            }),
        ),
        ("DER throughout", "300b 0201 05 0101ff a003 020107", None),
        (
            "a context-specific primitive of any content",
            "8003 010101",
            None,
        ),
        ("a NULL and a name", "3007 0500 1303 414243", None),
    ];
    for (what, input, want) in rows {
        let bytes = hex(input);
        let got = Any::from_der_exact(&bytes)
            .map(|_| ())
            .map_err(|e| *e.error());
        assert_eq!(got, want.map_or(Ok(()), Err), "{}: {}", what, input);
        // The check says what the reader says, of the element as BER read it.
        let (_, any) = Any::read_ber(&bytes).unwrap();
        assert_eq!(
            Any::check_constraints(&any).is_ok(),
            want.is_none(),
            "check of {}",
            what
        );
        // BER looks at the header alone.
        assert!(Any::from_ber_exact(&bytes).is_ok(), "BER of {}", what);
    }

    // Inside a DER struct, the Any field is held to the same.
    let long_null = hex("300e 0609 2a864886f70d01010b 058100");
    assert_eq!(
        der::<AlgorithmIdentifier>(&long_null),
        Err(non_der(DerRule::NonMinimalLength))
    );
    let (_, any) = Any::read_der(&long_null).unwrap();
    assert!(AlgorithmIdentifier::check_constraints(&any).is_err());
    assert!(ber::<AlgorithmIdentifier>(&long_null).is_ok());

    // End-of-contents closes an indefinite length and is never a value.
    let eoc = Error::InvalidValue(&InvalidValue {
        ty: "end-of-contents",
        reason: "only closes an indefinite length; it is not a value",
    });
    for input in ["0000", "2000"] {
        let bytes = hex(input);
        assert_eq!(
            Any::from_ber_exact(&bytes).map_err(|e| *e.error()),
            Err(eoc)
        );
        assert_eq!(
            Any::from_der_exact(&bytes).map_err(|e| *e.error()),
            Err(eoc)
        );
    }
}

/// A BER SEQUENCE skips the elements after its last field, and a BER SET
/// those no field takes; each skipped one must still be a well-formed
/// value, and an end-of-contents is none.
#[test]
fn skipped_elements_are_well_formed() {
    let no_content = |ty| {
        Error::InvalidValue(Box::leak(Box::new(InvalidValue {
            ty,
            reason: "no content octets",
        })))
    };
    let eoc = Error::InvalidValue(&InvalidValue {
        ty: "end-of-contents",
        reason: "only closes an indefinite length; it is not a value",
    });
    let rows: &[(&str, &str, Result<(), Error>)] = &[
        ("an extension skipped", "3009 020101 020102 020103", Ok(())),
        ("an end-of-contents", "3008 020101 020102 0000", Err(eoc)),
        (
            "an empty INTEGER",
            "3008 020101 020102 0200",
            Err(no_content("INTEGER")),
        ),
        (
            "an empty INTEGER nested",
            "300a 020101 020102 3002 0200",
            Err(no_content("INTEGER")),
        ),
        (
            "a BOOLEAN of two octets",
            "300a 020101 020102 01020000",
            Err(Error::InvalidValue(&InvalidValue {
                ty: "BOOLEAN",
                reason: "content must be one byte",
            })),
        ),
        (
            "BER forms skipped: a BOOLEAN 01, an indefinite length",
            "3080 020101 020102 010101 3080 020105 0000 0000",
            Ok(()),
        ),
    ];
    for (what, input, want) in rows {
        let bytes = hex(input);
        assert_eq!(
            ber::<BerSig>(&bytes).map(|_| ()),
            *want,
            "{}: {}",
            what,
            input
        );
        assert_eq!(
            ber::<Sig>(&bytes).map(|_| ()),
            *want,
            "{} (DER struct)",
            what
        );
    }
    // A SET skips what no field takes, by the same rule.
    assert!(ber::<BerPair>(&hex("3108 020105 0101ff 0500")).is_ok());
    assert_eq!(
        ber::<BerPair>(&hex("3108 020105 0101ff 0000")).map(|_| ()),
        Err(eoc)
    );
    assert_eq!(
        ber::<BerPair>(&hex("3109 020105 0101ff 050100")).map(|_| ()),
        Err(Error::InvalidValue(&InvalidValue {
            ty: "NULL",
            reason: "content must be empty",
        }))
    );
}

/// `check_constraints` of an element that a BER reader read: an indefinite
/// length is not DER, whatever the type.
#[test]
fn check_constraints_refuses_an_indefinite_length() {
    let indefinite = non_der(DerRule::IndefiniteLength);
    let sig = hex("3080 020101 020102 0000");
    let (_, any) = Any::read_ber(&sig).unwrap();
    assert_eq!(Sig::check_constraints(&any), Err(indefinite));
    assert_eq!(Sequence::check_constraints(&any), Err(indefinite));
    assert_eq!(Vec::<u32>::check_constraints(&any), Err(indefinite));
    assert_eq!(SequenceOf::<u32>::check_constraints(&any), Err(indefinite));
    assert_eq!(Any::check_constraints(&any), Err(indefinite));
    let set = hex("3180 020101 020102 0000");
    let (_, any) = Any::read_ber(&set).unwrap();
    assert_eq!(SetOf::<u32>::check_constraints(&any), Err(indefinite));
    assert_eq!(Set::check_constraints(&any), Err(indefinite));
    let pair = hex("3180 0101ff 020105 0000");
    let (_, any) = Any::read_ber(&pair).unwrap();
    assert_eq!(Pair::check_constraints(&any), Err(indefinite));
    let tagged = hex("a080 020105 0000");
    let (_, any) = Any::read_ber(&tagged).unwrap();
    assert_eq!(
        TaggedExplicit::<u32, Error, 0>::check_constraints(&any),
        Err(indefinite)
    );
    // The definite forms pass.
    let definite = hex("3006 020101 020102");
    let (_, any) = Any::read_ber(&definite).unwrap();
    assert_eq!(Sig::check_constraints(&any), Ok(()));
}
