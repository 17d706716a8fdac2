//! `Any` as a value of the traits: read as it stands under BER, checked
//! whole under DER.

use crate::error::{nom, Error, ParseResult, Result};
use crate::traits::{CheckDerConstraints, FromBer, FromDer};
use crate::wire::any::{read, Any};

impl<'a> FromBer<'a, Error> for Any<'a> {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        read(bytes, false).map_err(|e| unreadable(bytes, e))
    }
}

impl<'a> FromDer<'a, Error> for Any<'a> {
    const NESTS: bool = false;

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        // DER covers the whole encoding, not the outer header alone.
        let (rem, any) = read(bytes, true).map_err(|e| unreadable(bytes, e))?;
        crate::types::tree::check_read_der(&any).map_err(|e| unreadable(bytes, e))?;
        Ok((rem, any))
    }
}

/// The error of an element that does not read, noted where it starts.
#[cold]
#[inline(never)]
fn unreadable(bytes: &[u8], e: Error) -> nom::Err<Error> {
    nom::Err::Error(crate::error::trail::noted(bytes, e))
}

impl<'a> CheckDerConstraints for Any<'a> {
    fn check_constraints(any: &Any) -> Result<()> {
        crate::types::tree::check_tree(any, true)
    }
}

#[cfg(feature = "std")]
mod encode {
    use crate::encode::{push_header, put};
    use crate::error::{Result, SerializeResult};
    use crate::traits::ToDer;
    use crate::types::tree;
    use crate::wire::any::Any;
    use crate::wire::header::{Header, Length};
    use alloc::vec::Vec;
    use std::io::Write;

    // An element read by BER may hold indefinite lengths and segmented
    // strings at any depth: it is written in its DER form, computed anew by
    // each method, which costs only such elements more than a walk. The
    // measures look at the structure; the content's writer checks the values
    // too, so that content with no DER form fails the encoding there.
    impl<'a> ToDer for Any<'a> {
        fn to_der_len(&self) -> Result<usize> {
            let (h, len) = match tree::der_rewrite(self, false)? {
                None => (
                    self.own_header(self.header.constructed, self.data.len()),
                    self.data.len(),
                ),
                Some((c, v)) => (self.own_header(c, v.len()), v.len()),
            };
            Ok(h.der_len()? + len)
        }
        fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
            let (c, len) = self.der_form()?;
            self.own_header(c, len).write_der_header(writer)
        }
        fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
            match tree::der_rewrite(self, true)? {
                None => put(writer, self.data),
                Some((_, v)) => put(writer, &v),
            }
        }
        fn der_form(&self) -> Result<(bool, usize)> {
            Ok(match tree::der_rewrite(self, false)? {
                None => (self.header.constructed, self.data.len()),
                Some((c, v)) => (c, v.len()),
            })
        }
        // One look at the element, the values' check included, where the
        // header and the content would each take one.
        fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
            let begin = out.len();
            let h = &self.header;
            match tree::der_rewrite(self, true)? {
                None => {
                    push_header(out, h.class, h.constructed, h.tag.0, self.data.len());
                    out.extend_from_slice(self.data);
                }
                Some((c, v)) => {
                    push_header(out, h.class, c, h.tag.0, v.len());
                    out.extend_from_slice(&v);
                }
            }
            Ok(out.len() - begin)
        }
    }

    impl<'a> Any<'a> {
        // A BER element read with an indefinite length is written definite.
        fn own_header(&self, constructed: bool, len: usize) -> Header {
            Header {
                constructed,
                length: Length::Definite(len),
                ..self.header
            }
        }
    }
}
