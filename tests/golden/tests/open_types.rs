//! Open types as the derives expand them (`cases/open_types.rs`), on bytes:
//! each alternative chosen by its identifier, whatever form the identifier
//! is written in, read by DER and BER and written back; the fields under an
//! explicit tag, OPTIONAL and boxed; the BER derive, an error type of the
//! struct's own, and the generic shapes.

mod common;
use common::tlv;

use tlvcore::*;
use tlvcore_golden::open_types::{
    AlgorithmIdentifier, BerIdentified, Closed, Generic, Holder, OwnError, Params, Salt, Tagged, E,
};

fn oid(dotted: &str) -> Vec<u8> {
    let arcs: Vec<u128> = dotted.split('.').map(|a| a.parse().unwrap()).collect();
    Oid::from_arcs(&arcs).unwrap().to_der_vec().unwrap()
}

fn algorithm(dotted: &str, params: &[u8]) -> Vec<u8> {
    tlv(0x30, &[oid(dotted), params.to_vec()].concat())
}

#[test]
fn each_alternative_is_chosen_by_its_identifier_and_written_back() {
    let salt = tlv(0x30, &tlv(0x02, &[0x14]));
    let curve = oid("1.2.840.10045.3.1.7");
    let any_int = tlv(0x02, &[0x05]);
    let cases: Vec<(&str, Vec<u8>, Params)> = vec![
        (
            "1.2.840.113549.1.1.1",
            tlv(0x05, &[]),
            Params::Rsa(Some(Null)),
        ),
        ("1.2.840.113549.1.1.1", vec![], Params::Rsa(None)),
        ("1.3.101.112", vec![], Params::Ed25519),
        (
            "1.2.840.113549.1.1.10",
            salt.clone(),
            Params::Pss(Some(Box::new(Salt { length: 20 }))),
        ),
        ("1.2.840.113549.1.1.10", vec![], Params::Pss(None)),
        (
            "1.2.840.10045.2.1",
            curve.clone(),
            Params::Ec {
                curve: Oid::from_der_exact(&curve).unwrap(),
            },
        ),
        (
            "2.5.29.19",
            salt,
            Params::Boxed(Box::new(Salt { length: 20 })),
        ),
        (
            "1.2.3.4",
            any_int,
            Params::Other(Some(Any::from_tag_and_data(Tag::Integer, &[0x05]))),
        ),
        ("1.2.3.4", vec![], Params::Other(None)),
    ];
    for (id, params, want) in cases {
        let bytes = algorithm(id, &params);
        let der = AlgorithmIdentifier::from_der_exact(&bytes).unwrap();
        let ber = <AlgorithmIdentifier as FromBer>::from_ber_exact(&bytes).unwrap();
        assert_eq!(der.parameters, want, "{}", id);
        assert_eq!(der, ber, "{}", id);
        assert_eq!(der.to_der_vec().unwrap(), bytes, "{}", id);
        assert_eq!(der.parameters.check_id(&der.algorithm), Ok(()));
        // An owned copy outlives its input and writes the same.
        let owned: AlgorithmIdentifier<'static> = {
            let copy = bytes.clone();
            AlgorithmIdentifier::from_der_exact(&copy)
                .unwrap()
                .to_static()
        };
        assert_eq!(owned.to_der_vec().unwrap(), bytes, "{}", id);
    }
    // A boxed alternative must be there; Ed25519 must not have parameters.
    for (id, params) in [("2.5.29.19", vec![]), ("1.3.101.112", tlv(0x05, &[]))] {
        assert!(AlgorithmIdentifier::from_der_exact(&algorithm(id, &params)).is_err());
    }
    assert_eq!(Params::IDS.len(), 5);
    assert_eq!(Params::Ed25519.id().unwrap().to_string(), "1.3.101.112");
    assert_eq!(Params::Other(None).id(), None);
}

#[test]
fn explicit_optional_and_boxed_fields_read_and_write_as_the_identifier_says() {
    let data = oid("1.2.840.113549.1.7.1");
    let signed = oid("1.2.840.113549.1.7.2");
    let number = tlv(0xa0, &tlv(0x02, &[0x07]));
    let again = tlv(0xa1, &tlv(0x02, &[0x08]));
    let both = tlv(
        0x30,
        &[data.clone(), number.clone(), again.clone()].concat(),
    );
    let t = Tagged::from_der_exact(&both).unwrap();
    assert_eq!(t.content, Some(Closed::Number(7)));
    assert_eq!(*t.again, Closed::Number(8));
    assert!(!t.flag);
    assert_eq!(t.to_der_vec().unwrap(), both);
    // Absent [0]; the flag, then [1] of the other alternative.
    let flag = tlv(0x01, &[0xff]);
    let absent = tlv(
        0x30,
        &[signed.clone(), flag, tlv(0xa1, &tlv(0x01, &[0xff]))].concat(),
    );
    let t = Tagged::from_der_exact(&absent).unwrap();
    assert_eq!(
        (t.flag, t.content.clone(), *t.again.clone()),
        (true, None, Closed::Flag(true))
    );
    assert_eq!(t.to_der_vec().unwrap(), absent);
    // [0] holding the other alternative's value, and nothing the closed
    // type knows.
    let wrong = tlv(0x30, &[signed, number.clone(), again.clone()].concat());
    assert!(Tagged::from_der_exact(&wrong).is_err());
    let unknown = tlv(0x30, &[oid("1.2.3"), again].concat());
    let err = Tagged::from_der_exact(&unknown).unwrap_err();
    assert!(
        err.to_string()
            .ends_with("no alternative has this OBJECT IDENTIFIER"),
        "{}",
        err
    );
    // Written under an identifier that is not its alternative's: refused.
    let mut t = Tagged::from_der_exact(&both).unwrap();
    *t.again = Closed::Flag(false);
    assert!(t.to_der_vec().is_err());
}

#[test]
fn the_ber_derive_and_an_error_type_of_its_own() {
    let params = [tlv(0x05, &[]), tlv(0xa0, &tlv(0x02, &[0x07]))].concat();
    let bytes = tlv(0x30, &[oid("1.2.840.113549.1.7.1"), params].concat());
    // One identifier selects in both: Params' catch-all takes the NULL,
    // Closed's number the [0].
    let (_, read) = BerIdentified::from_ber(&bytes).unwrap();
    let null = Any::from_tag_and_data(Tag::Null, &[]);
    assert_eq!(read.parameters, Params::Other(Some(null)));
    assert_eq!(read.content, Some(Closed::Number(7)));
    // Without the NULL, the untagged catch-all takes the [0] element
    // itself: what follows an untagged open type is its alternative's.
    let flag = [oid("1.2.840.113549.1.7.1"), tlv(0xa0, &tlv(0x01, &[0xff]))].concat();
    let flag = tlv(0x30, &flag);
    let (_, read) = BerIdentified::from_ber(&flag).unwrap();
    assert!(matches!(&read.parameters, Params::Other(Some(a)) if a.tag() == Tag(0)));
    assert_eq!(read.content, None);
    let rsa = tlv(
        0x30,
        &[oid("1.2.840.113549.1.1.1"), tlv(0x05, &[])].concat(),
    );
    let (_, read) = BerIdentified::from_ber(&rsa).unwrap();
    assert_eq!(
        (read.parameters, read.content),
        (Params::Rsa(Some(Null)), None)
    );

    let own = tlv(
        0x30,
        &[oid("1.2.840.113549.1.7.2"), tlv(0x01, &[0x00])].concat(),
    );
    let (_, v) = OwnError::from_der(&own).unwrap();
    assert_eq!(v.value, Closed::Flag(false));
    let unknown = tlv(0x30, &[oid("1.2.3"), tlv(0x01, &[0x00])].concat());
    match OwnError::from_der(&unknown) {
        Err(nom::Err::Error(E(Error::InvalidValue(v)))) => assert_eq!(v.ty, "open type"),
        other => panic!("{:?}", other),
    }
}

/// A struct around an open type whose alternatives cannot nest spends no
/// level of the nesting budget; around one whose alternatives may, one.
#[test]
fn only_alternatives_that_may_nest_spend_the_budget() {
    let flat = tlv(
        0x30,
        &[oid("1.2.840.113549.1.7.2"), tlv(0x01, &[0xff])].concat(),
    );
    let nesting = algorithm("1.2.840.113549.1.1.1", &tlv(0x05, &[]));
    assert!(with_depth_limit(0, || OwnError::from_der_exact(&flat)).is_ok());
    // A generic one cannot tell, and spends.
    assert!(with_depth_limit(0, || <Holder<Closed>>::from_der_exact(&flat)).is_err());
    let err = with_depth_limit(0, || AlgorithmIdentifier::from_der_exact(&nesting)).unwrap_err();
    assert_eq!(*err.error(), Error::DepthExceeded { limit: 0 });
    assert!(with_depth_limit(1, || AlgorithmIdentifier::from_der_exact(&nesting)).is_ok());
    // An explicit tag around a flat alternative spends nothing either.
    let tagged = tlv(
        0x30,
        &[
            oid("1.2.840.113549.1.7.1"),
            tlv(0xa0, &tlv(0x02, &[0x07])),
            tlv(0xa1, &tlv(0x02, &[0x08])),
        ]
        .concat(),
    );
    assert!(with_depth_limit(1, || Tagged::from_der_exact(&tagged)).is_ok());
}

#[test]
fn generic_open_types_and_fields() {
    let bytes = tlv(
        0x30,
        &[oid("1.2.840.113549.1.7.2"), tlv(0x01, &[0xff])].concat(),
    );
    let h = <Holder<Closed>>::from_der_exact(&bytes).unwrap();
    assert_eq!(h.value, Closed::Flag(true));
    assert_eq!(h.to_der_vec().unwrap(), bytes);
    let data = Oid::from_der_exact(&oid("1.2.840.113549.1.7.1"))
        .unwrap()
        .to_static();
    let nine = tlv(0x02, &[0x09]);
    let g = <Generic<u32>>::from_der_defined_by(&data, &nine).unwrap().1;
    assert_eq!(g, Generic::Value(9));
    assert_eq!(g.to_der_vec().unwrap(), tlv(0x02, &[0x09]));
    let other = <Generic<u32>>::from_der_defined_by(&Oid::from_arcs(&[1, 2]).unwrap(), b"\x05\x00");
    assert!(matches!(other, Ok((_, Generic::Other(_)))));
}
