//! Structures that report their own error type through `#[error(...)]`,
//! with `#[map_err(...)]` turning a field's failure into a specific one,
//! in BER and DER, for plain, tagged and optional tagged fields.

use tlvcore::*;
use tlvcore_e2e::*;

#[derive(Debug, Clone, PartialEq)]
pub enum AppError {
    Asn1(Error),
    BadVersion,
    BadNote(Error),
}

impl From<Error> for AppError {
    fn from(e: Error) -> Self {
        AppError::Asn1(e)
    }
}

#[derive(DerSequence, Debug, Clone, PartialEq)]
#[error(AppError)]
pub struct Record<'a> {
    #[map_err(|_| AppError::BadVersion)]
    pub version: u32,
    pub name: OctetString<'a>,
    #[tag_explicit(1)]
    #[optional]
    #[map_err(AppError::BadNote)]
    pub note: Option<OctetString<'a>>,
    #[tag_implicit(2)]
    #[map_err(AppError::BadNote)]
    pub flag: bool,
}

#[derive(BerSequence, Debug, Clone, PartialEq)]
#[error(AppError)]
pub struct BerRecord<'a> {
    #[map_err(|_| AppError::BadVersion)]
    pub version: u32,
    pub name: OctetString<'a>,
    #[tag_explicit(1)]
    #[optional]
    #[map_err(AppError::BadNote)]
    pub note: Option<OctetString<'a>>,
    #[tag_implicit(2)]
    #[map_err(AppError::BadNote)]
    pub flag: bool,
}

/// A container with the same error type holds the record as a field.
#[derive(DerSequence, Debug, Clone, PartialEq)]
#[error(AppError)]
pub struct Envelope<'a> {
    pub record: Record<'a>,
    #[optional]
    pub spare: Option<Record<'a>>,
}

fn record(version: &[u8], name: &[u8], note: Option<&[u8]>, flag: &[u8]) -> Vec<u8> {
    let note = note.map(|n| explicit(2, 1, n)).unwrap_or_default();
    seq(&[version, name, &note, flag])
}

#[test]
fn custom_errors_name_the_failing_field() {
    let flag = implicit(2, 2, &boolean(true));
    let ok: Result<(u32, Option<&[u8]>), AppError> = Ok((1, Some(&b"n"[..])));
    let table: [(&str, Vec<u8>, Result<(u32, Option<&[u8]>), AppError>); 6] = [
        (
            "valid",
            record(&int(1), &octets(b"x"), Some(&octets(b"n")), &flag),
            ok,
        ),
        (
            "valid without note",
            record(&int(3), &octets(b"x"), None, &flag),
            Ok((3, None)),
        ),
        (
            "version is a BOOLEAN",
            record(&boolean(true), &octets(b"x"), None, &flag),
            Err(AppError::BadVersion),
        ),
        (
            "version out of range",
            record(&int(-1), &octets(b"x"), None, &flag),
            Err(AppError::BadVersion),
        ),
        (
            "name is an INTEGER: no map_err, converted",
            record(&int(1), &int(2), None, &flag),
            Err(AppError::Asn1(Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::OctetString),
                found: Tag::Integer,
            })),
        ),
        (
            "note holds an INTEGER",
            record(&int(1), &octets(b"x"), Some(&int(5)), &flag),
            Err(AppError::BadNote(Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(Tag::OctetString),
                found: Tag::Integer,
            })),
        ),
    ];
    for (what, input, want) in table {
        let der = <Record as FromDer<AppError>>::from_der(&input)
            .map(|(_, r)| (r.version, r.note.map(|n| n.as_bytes().to_vec())))
            .map_err(|e| match e {
                nom::Err::Error(e) | nom::Err::Failure(e) => e,
                nom::Err::Incomplete(_) => panic!("incomplete"),
            });
        let want = want.map(|(v, n)| (v, n.map(|n| n.to_vec())));
        assert_eq!(der, want, "DER: {}", what);
        let ber = <BerRecord as FromBer<AppError>>::from_ber(&input)
            .map(|(_, r)| (r.version, r.note.map(|n| n.as_bytes().to_vec())))
            .map_err(|e| match e {
                nom::Err::Error(e) | nom::Err::Failure(e) => e,
                nom::Err::Incomplete(_) => panic!("incomplete"),
            });
        assert_eq!(ber, want, "BER: {}", what);
    }
}

#[test]
fn the_implicit_flag_maps_its_own_error() {
    let bad_flag = tlv(&[0x82], &[0x01]);
    let input = record(&int(1), &octets(b"x"), None, &bad_flag);
    let err = <Record as FromDer<AppError>>::from_der(&input).unwrap_err();
    assert!(
        matches!(
            err,
            nom::Err::Error(AppError::BadNote(Error::NonDer(DerRule::BooleanValue)))
        ),
        "{:?}",
        err
    );
}

#[test]
fn nested_records_keep_the_inner_error() {
    let flag = implicit(2, 2, &boolean(false));
    let good = record(&int(1), &octets(b"a"), None, &flag);
    let bad = record(&boolean(false), &octets(b"b"), None, &flag);
    let both = seq(&[&good, &good]);
    let (rest, env) = <Envelope as FromDer<AppError>>::from_der(&both).expect("decodes");
    assert!(rest.is_empty());
    assert_eq!(
        env.spare.map(|r| r.name.as_bytes().to_vec()),
        Some(b"a".to_vec())
    );
    let err = <Envelope as FromDer<AppError>>::from_der(&seq(&[&good, &bad])).unwrap_err();
    assert_eq!(err, nom::Err::Error(AppError::BadVersion));
}

/// A generic field under a struct's own error type: its decoder may report
/// the runtime's error, which the struct's converts from, as for a field of
/// a concrete type; one that reports the struct's own error works too.
#[derive(DerSequence, Debug, Clone, PartialEq)]
#[error(AppError)]
pub struct Generic<T> {
    pub value: T,
    #[optional]
    pub more: Option<T>,
    #[tag_explicit(0)]
    pub tagged: T,
}

#[derive(BerSequence, Debug, Clone, PartialEq)]
#[error(AppError)]
pub struct BerGeneric<T> {
    pub value: T,
    #[tag_implicit(0)]
    #[optional]
    pub tagged: Option<T>,
}

#[test]
fn a_generic_field_reports_its_own_error_converted() {
    let bytes = seq(&[&int(5), &explicit(2, 0, &int(6))]);
    let g = Generic::<u32>::from_der_exact(&bytes).unwrap();
    assert_eq!((g.value, g.more, g.tagged), (5, None, 6));
    assert_eq!(Generic::<u32>::from_ber_exact(&bytes).unwrap(), g);
    let (_, any) = Any::read_der(&bytes).unwrap();
    assert_eq!(Generic::<u32>::check_constraints(&any), Ok(()));
    let b = BerGeneric::<u32>::from_ber_exact(&seq(&[&int(5), &[0x80, 0x01, 0x07]])).unwrap();
    assert_eq!((b.value, b.tagged), (5, Some(7)));
    // Out of range for u8: the runtime's error, converted.
    let big = seq(&[&int(300), &explicit(2, 0, &int(6))]);
    assert_eq!(
        *Generic::<u8>::from_der_exact(&big).unwrap_err().error(),
        AppError::Asn1(Error::IntegerOutOfRange { ty: "u8" })
    );
    // A field type of the struct's own error.
    let nested = seq(&[&bytes, &explicit(2, 0, &bytes)]);
    let n = Generic::<Generic<u32>>::from_der_exact(&nested).unwrap();
    assert_eq!(n.tagged, g);
}

/// The runtime's own error, named as a struct's error or through an alias.
pub type SameError = Error;

#[derive(DerSequence, Debug, Clone, PartialEq)]
#[error(tlvcore::Error)]
pub struct NamesTheRuntimeError {
    pub n: u32,
}

#[derive(DerSequence, Debug, Clone, PartialEq)]
#[error(SameError)]
pub struct NamesAnAlias<'a> {
    pub data: OctetString<'a>,
    pub inner: NamesTheRuntimeError,
}

#[test]
fn the_runtimes_error_may_be_named_as_a_structs_own() {
    let inner = seq(&[&int(3)]);
    let bytes = seq(&[&octets(b"ab"), &inner]);
    let v = NamesAnAlias::from_der_exact(&bytes).unwrap();
    assert_eq!((v.data.as_bytes(), v.inner.n), (&b"ab"[..], 3));
    assert_eq!(NamesAnAlias::from_ber_exact(&bytes).unwrap(), v);
    let (_, any) = Any::read_der(&bytes).unwrap();
    assert_eq!(NamesAnAlias::check_constraints(&any), Ok(()));
    let err = NamesTheRuntimeError::from_der_exact(&seq(&[&int(3), &int(4)])).unwrap_err();
    assert!(
        matches!(err.error(), Error::TrailingData { .. }),
        "{:?}",
        err
    );
}
