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
                tag: Tag::Sequence,
                constructed: false,
            }),
            Err(Error::UnexpectedForm {
                tag: Tag::Sequence,
                constructed: false,
            }),
        ),
        (
            "a SET for a SEQUENCE",
            "3106 020107 020108",
            Err(Error::UnexpectedTag {
                expected: Some(Tag::Sequence),
                found: Tag::Set,
            }),
            Err(Error::UnexpectedTag {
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
