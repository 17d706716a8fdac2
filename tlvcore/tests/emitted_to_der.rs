//! Hand-written expansions of ToDerSequence, token for token as it
//! generates them, compiled against this crate and run on real bytes.
//! They live apart from the decoding shapes in emitted_shapes.rs because the
//! generated encoder uses `std::io::Empty` as a `Write`, which needs Rust
//! 1.73, while everything else builds with 1.63; the test command skips this
//! file on the older toolchain.

#![cfg(feature = "std")]
// The expansions carry the unused imports and bindings that generated code
// has; they are kept as generated.
#![allow(unused_imports, unused_variables, unused_mut)]

mod common;
use common::tlv;

/// A user's module: the derived code needs nothing but this glob in scope.
mod user {
    use tlvcore::*;

    #[derive(Debug, PartialEq)]
    pub struct AlgorithmIdentifier<'a> {
        pub algorithm: Oid<'a>,
        pub parameters: Option<Any<'a>>,
    }

    #[derive(Debug, PartialEq)]
    pub struct Empty {}

    // ToDerSequence on a struct that also derives DerSequence.
    const _: () = {
        extern crate tlvcore;
        #[cfg(feature = "std")]
        impl<'a> tlvcore::ToDer for AlgorithmIdentifier<'a> {
            fn to_der_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                total_len += self.algorithm.to_der_len()?;
                total_len += self.parameters.to_der_len()?;
                if total_len < 127 {
                    Ok(2 + total_len)
                } else {
                    let n = tlvcore::Length::Definite(total_len).to_der_len()?;
                    Ok(1 + n + total_len)
                }
            }
            fn write_der_header(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> tlvcore::SerializeResult<usize> {
                let mut empty = std::io::empty();
                let num_bytes = self.write_der_content(&mut empty)?;
                let header = tlvcore::Header::new(
                    tlvcore::Class::Universal,
                    true,
                    tlvcore::Sequence::TAG,
                    tlvcore::Length::Definite(num_bytes),
                );
                header.write_der_header(writer).map_err(Into::into)
            }
            fn write_der_content(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> tlvcore::SerializeResult<usize> {
                let mut num_bytes = 0;
                num_bytes += self.algorithm.write_der_header(writer)?;
                num_bytes += self.algorithm.write_der_content(writer)?;
                num_bytes += self.parameters.write_der_header(writer)?;
                num_bytes += self.parameters.write_der_content(writer)?;
                Ok(num_bytes)
            }
        }
    };

    // ToDerSequence on a struct without fields.
    const _: () = {
        extern crate tlvcore;
        #[cfg(feature = "std")]
        impl tlvcore::ToDer for Empty {
            fn to_der_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                if total_len < 127 {
                    Ok(2 + total_len)
                } else {
                    let n = tlvcore::Length::Definite(total_len).to_der_len()?;
                    Ok(1 + n + total_len)
                }
            }
            fn write_der_header(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> tlvcore::SerializeResult<usize> {
                let mut empty = std::io::empty();
                let num_bytes = self.write_der_content(&mut empty)?;
                let header = tlvcore::Header::new(
                    tlvcore::Class::Universal,
                    true,
                    tlvcore::Sequence::TAG,
                    tlvcore::Length::Definite(num_bytes),
                );
                header.write_der_header(writer).map_err(Into::into)
            }
            fn write_der_content(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> tlvcore::SerializeResult<usize> {
                let mut num_bytes = 0;
                Ok(num_bytes)
            }
        }
    };
}

use tlvcore::*;
use user::*;

/// sha256WithRSAEncryption with `params` as the encoded parameters.
fn alg_bytes(params: &[u8]) -> Vec<u8> {
    let mut c = tlv(
        0x06,
        &[0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x01, 0x01, 0x0b],
    );
    c.extend_from_slice(params);
    tlv(0x30, &c)
}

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
    }
}
