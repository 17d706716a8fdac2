//! ToDerSequence as the derives expand it (`cases/shapes.rs` and
//! `cases/versioned.rs`), on bytes: fields in order, headers in the long
//! form, helper tags, a default left out and an option written or not,
//! each read back by the DER decoder of the same struct.

mod common;
use common::{alg_bytes, tlv};

use tlvcore::*;
use tlvcore_golden::shapes::{AlgorithmIdentifier, Empty};
use tlvcore_golden::versioned::Versioned;

fn alg(params: &[u8]) -> AlgorithmIdentifier<'_> {
    AlgorithmIdentifier {
        algorithm: Oid::from_arcs(&[1, 2, 840, 113549, 1, 1, 11]).unwrap(),
        parameters: if params.is_empty() {
            None
        } else {
            Some(Any::from_der(params).unwrap().1)
        },
    }
}

#[test]
fn empty_struct_writes_an_empty_sequence() {
    assert_eq!(Empty {}.to_der_len().unwrap(), 2);
    assert_eq!(Empty {}.to_der_vec().unwrap(), [0x30, 0x00]);
}

#[test]
fn sequence_writes_its_fields_in_order() {
    for params in [&[][..], &[0x05, 0x00][..]] {
        let value = alg(params);
        let bytes = alg_bytes(params);
        assert_eq!(value.to_der_len().unwrap(), bytes.len());
        assert_eq!(value.to_der_vec().unwrap(), bytes);
    }
    // Long parameters move the header into the long form.
    for len in [124usize, 125, 126, 200, 70000] {
        let params = Any::from_tag_and_data(Tag::OctetString, &vec![7u8; len][..])
            .to_der_vec()
            .unwrap();
        let value = alg(&params);
        let bytes = alg_bytes(&params);
        assert_eq!(value.to_der_len().unwrap(), bytes.len(), "{}", len);
        assert_eq!(value.to_der_vec().unwrap(), bytes, "{}", len);
        assert_eq!(AlgorithmIdentifier::from_der(&bytes).unwrap().1, value);
    }
}

#[test]
fn helper_tags_defaults_and_options_are_written_as_decoders_read_them() {
    let id = Oid::from_arcs(&[2, 5, 4, 3]).unwrap();
    let oid_content = [0x55, 0x04, 0x03];
    let long = "x".repeat(200);
    let table: [(u32, Option<&str>, Vec<u8>); 4] = [
        // Default version, no note: only the implicitly tagged id.
        (1, None, tlv(0x30, &tlv(0x41, &oid_content))),
        (
            2,
            None,
            tlv(
                0x30,
                &[tlv(0xa0, &tlv(0x02, &[2])), tlv(0x41, &oid_content)].concat(),
            ),
        ),
        (
            1,
            Some("hi"),
            tlv(
                0x30,
                &[tlv(0x41, &oid_content), tlv(0xe2, &tlv(0x0c, b"hi"))].concat(),
            ),
        ),
        // A note long enough to move both headers into the long form.
        (
            3,
            Some(&long),
            tlv(
                0x30,
                &[
                    tlv(0xa0, &tlv(0x02, &[3])),
                    tlv(0x41, &oid_content),
                    tlv(0xe2, &tlv(0x0c, long.as_bytes())),
                ]
                .concat(),
            ),
        ),
    ];
    for (version, note, want) in table.iter() {
        let value = Versioned {
            version: *version,
            id: id.clone(),
            note: note.map(|n| Utf8String::new(n).unwrap()),
        };
        assert_eq!(value.to_der_vec().unwrap(), *want, "{} {:?}", version, note);
        assert_eq!(value.to_der_len().unwrap(), want.len());
        // What an implicit tag keeps, read back from the header it writes.
        let (_, element) = Any::from_der(want).unwrap();
        assert_eq!(value.der_form().unwrap(), (true, element.data.len()));
        assert_eq!(
            Versioned::from_der(want).unwrap(),
            (&[][..], value),
            "{} {:?}",
            version,
            note
        );
    }
}
