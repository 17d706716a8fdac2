//! Generic structs decode and encode with the bounds their derives add:
//! a `T` field, a `SEQUENCE OF T` and an optional `T`, in BER and DER.

use tlvcore::*;
use tlvcore_golden::generics::*;

fn hex(s: &str) -> Vec<u8> {
    let s: String = s.split_whitespace().collect();
    (0..s.len())
        .step_by(2)
        .map(|i| u8::from_str_radix(&s[i..i + 2], 16).unwrap())
        .collect()
}

#[test]
fn type_parameters_decode_in_ber_and_der() {
    // a 5, b SEQUENCE OF { 1, 2 }, c 7
    let full = hex("300e 020105 3006 020101 020102 020107");
    let without_c = hex("300b 020105 3006 020101 020102");
    let want = |c| (5u32, vec![1u32, 2], c);
    let ber = |b: &[u8]| Ber::<u32>::from_ber(b).map(|(_, v)| (v.a, v.b, v.c));
    let der = |b: &[u8]| Der::<u32>::from_der(b).map(|(_, v)| (v.a, v.b, v.c));
    assert_eq!(ber(&full), Ok(want(Some(7))));
    assert_eq!(der(&full), Ok(want(Some(7))));
    assert_eq!(ber(&without_c), Ok(want(None)));
    assert_eq!(der(&without_c), Ok(want(None)));
    // The same structs over another parameter.
    let flags = hex("300b 0101ff 3003 010100 0101ff");
    let (_, d) = Der::<bool>::from_der(&flags).unwrap();
    assert_eq!((d.a, d.b, d.c), (true, vec![false], Some(true)));
    let (_, any) = Any::from_der(&full).unwrap();
    assert_eq!(Der::<u32>::check_constraints(&any), Ok(()));
    assert!(Der::<u8>::from_der(&hex("3006 020201ff 3000")).is_err());
}

#[test]
fn tagged_generic_fields_and_defaults() {
    let bytes = hex("3008 a003020109 810102");
    let (_, t) = TaggedFields::<u32>::from_der(&bytes).unwrap();
    assert_eq!((t.a, t.b, t.c), (9, Some(2), 0));
    // DER refuses the default written out, for a generic field too.
    assert!(TaggedFields::<u32>::from_der(&hex("300b a003020109 810102 020100")).is_err());
    let (_, any) = Any::from_der(&bytes).unwrap();
    assert_eq!(TaggedFields::<u32>::check_constraints(&any), Ok(()));
}

#[test]
fn generic_sets_and_aliases() {
    let (_, s) = OptionalSet::<u8>::from_ber(&hex("3103 020105")).unwrap();
    assert_eq!(s.a, Some(5));
    let (_, p) = Pair::<u16>::from_der(&hex("3108 020101 a103020102")).unwrap();
    assert_eq!((p.a, p.b), (1, 2));
    let (_, a) = DerAliasOf::<u32>::from_der(&hex("020105")).unwrap();
    assert_eq!(a.0, 5);
    assert!(DerAliasOf::<u32>::from_der(&hex("02020005")).is_err());
    let five = hex("020105");
    let (_, any) = Any::from_ber(&five).unwrap();
    assert_eq!(
        <BerAliasOf<u32> as core::convert::TryFrom<_>>::try_from(any)
            .unwrap()
            .0,
        5
    );
}

#[cfg(feature = "std")]
#[test]
fn generic_encoders_and_owned_copies() {
    let e = Encoded {
        a: 5u32,
        b: vec![1u32],
    };
    assert_eq!(e.to_der_vec().unwrap(), hex("3008 020105 3003 020101"));

    let owned = {
        let data = vec![1u8, 2];
        let o = Owned::<'_, u32, 4> {
            x: std::borrow::Cow::Owned(3),
            y: vec![4],
            z: OctetString::new(&data),
        };
        o.to_static()
    };
    assert_eq!(
        (*owned.x, owned.y, owned.z.as_bytes()),
        (3, vec![4], &[1u8, 2][..])
    );
}
