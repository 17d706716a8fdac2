//! Hand-written expansions of ToDerSequence, token for token as it
//! generates them, compiled against this crate and run on real bytes. They
//! live apart from the decoding shapes in emitted_shapes.rs because the
//! encoder exists only with the feature `std`.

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

    /// `version [0] EXPLICIT INTEGER DEFAULT 1, id [APPLICATION 1] IMPLICIT
    /// OBJECT IDENTIFIER, note [PRIVATE 2] EXPLICIT UTF8String OPTIONAL`
    #[derive(Debug, PartialEq)]
    pub struct Versioned<'a> {
        pub version: u32,
        pub id: Oid<'a>,
        pub note: Option<Utf8String<'a>>,
    }

    // ToDerSequence on a struct that also derives DerSequence.
    const _: () = {
        extern crate tlvcore;
        #[cfg(feature = "std")]
        impl<'a> tlvcore::ToDer for AlgorithmIdentifier<'a> {
            fn to_der_len(&self) -> tlvcore::Result<usize> {
                let total_len = self.der_content_len()?;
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
                let num_bytes = self.der_content_len()?;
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
            fn der_content_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                total_len += self.algorithm.to_der_len()?;
                total_len += self.parameters.to_der_len()?;
                Ok(total_len)
            }
            fn der_constructed(&self) -> bool {
                true
            }
        }
    };

    // ToDerSequence on fields with helper tags, a default and an option.
    const _: () = {
        extern crate tlvcore;
        #[cfg(feature = "std")]
        impl<'a> tlvcore::ToDer for Versioned<'a> {
            fn to_der_len(&self) -> tlvcore::Result<usize> {
                let total_len = self.der_content_len()?;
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
                let num_bytes = self.der_content_len()?;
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
                if self.version != (1) {
                    num_bytes += tlvcore::write_explicit_der(
                        &self.version,
                        tlvcore::Class::ContextSpecific,
                        0,
                        writer,
                    )?;
                }
                num_bytes +=
                    tlvcore::write_implicit_der(&self.id, tlvcore::Class::Application, 1, writer)?;
                if let Some(value) = &self.note {
                    num_bytes +=
                        tlvcore::write_explicit_der(value, tlvcore::Class::Private, 2, writer)?;
                }
                Ok(num_bytes)
            }
            fn der_content_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                if self.version != (1) {
                    total_len += tlvcore::explicit_der_len(
                        &self.version,
                        tlvcore::Class::ContextSpecific,
                        0,
                    )?;
                }
                total_len += tlvcore::implicit_der_len(&self.id, tlvcore::Class::Application, 1)?;
                if let Some(value) = &self.note {
                    total_len += tlvcore::explicit_der_len(value, tlvcore::Class::Private, 2)?;
                }
                Ok(total_len)
            }
            fn der_constructed(&self) -> bool {
                true
            }
        }
    };

    // ToDerSequence on a struct without fields.
    const _: () = {
        extern crate tlvcore;
        #[cfg(feature = "std")]
        impl tlvcore::ToDer for Empty {
            fn to_der_len(&self) -> tlvcore::Result<usize> {
                let total_len = self.der_content_len()?;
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
                let num_bytes = self.der_content_len()?;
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
            fn der_content_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                Ok(total_len)
            }
            fn der_constructed(&self) -> bool {
                true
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
        assert!(value.der_constructed());
    }
}

/// An encoder written by hand with the three required methods only: the
/// tagged writers fall back on reading its header back.
struct Raw(&'static [u8]);

impl ToDer for Raw {
    fn to_der_len(&self) -> Result<usize> {
        Ok(2 + self.0.len())
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        let len = Length::Definite(self.0.len());
        Header::new(Class::Universal, true, Tag::Sequence, len).write_der_header(w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        w.write_all(self.0)?;
        Ok(self.0.len())
    }
}

#[test]
fn tagged_writers_take_form_and_length_from_any_encoder() {
    let raw = Raw(&[0x05, 0x00]);
    assert_eq!(
        (raw.der_constructed(), raw.der_content_len().unwrap()),
        (true, 2)
    );
    let table: [(bool, Class, u32, &[u8]); 3] = [
        (false, Class::ContextSpecific, 3, &[0xa3, 0x02, 0x05, 0x00]),
        (false, Class::Private, 31, &[0xff, 0x1f, 0x02, 0x05, 0x00]),
        (
            true,
            Class::Application,
            1,
            &[0x61, 0x04, 0x30, 0x02, 0x05, 0x00],
        ),
    ];
    for (explicit, class, number, want) in table {
        let mut out = Vec::new();
        let (len, written) = if explicit {
            let len = explicit_der_len(&raw, class, number).unwrap();
            (
                len,
                write_explicit_der(&raw, class, number, &mut out).unwrap(),
            )
        } else {
            let len = implicit_der_len(&raw, class, number).unwrap();
            (
                len,
                write_implicit_der(&raw, class, number, &mut out).unwrap(),
            )
        };
        assert_eq!(out, want, "{:?} {}", class, number);
        assert_eq!((len, written), (want.len(), want.len()));
    }
}
