//! OCTET STRING and BIT STRING.

use super::gather_segments;
#[cfg(feature = "std")]
use crate::error::tag::Class;
use crate::error::tag::Tag;
use crate::error::{DerRule, Error, InvalidValue, Result};
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::wire::any::Any;
use alloc::borrow::Cow;
use alloc::vec::Vec;
use core::convert::TryFrom;

/// OCTET STRING in any BER form; borrows unless the input was segmented.
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub struct OctetString<'a> {
    data: Cow<'a, [u8]>,
}

impl<'a> OctetString<'a> {
    /// An OCTET STRING of these octets.
    pub fn new<D: Into<Cow<'a, [u8]>>>(data: D) -> OctetString<'a> {
        OctetString { data: data.into() }
    }

    /// The octets.
    pub fn as_bytes(&self) -> &[u8] {
        &self.data
    }

    /// The octets, borrowed or owned as they are.
    pub fn into_cow(self) -> Cow<'a, [u8]> {
        self.data
    }
}

/// Content of a string type: borrowed when primitive, joined when
/// constructed (BER only).
#[inline]
pub(crate) fn string_content<'a>(any: &Any<'a>, tag: Tag) -> Result<Cow<'a, [u8]>> {
    any.header.expect_universal(tag)?;
    if any.header.constructed {
        joined_segments(any, tag)
    } else {
        Ok(Cow::Borrowed(any.data))
    }
}

// Out of line: only BER's constructed strings come here, and keeping it
// apart lets the primitive case inline into every caller.
#[inline(never)]
fn joined_segments<'a>(any: &Any<'a>, tag: Tag) -> Result<Cow<'a, [u8]>> {
    let mut out = Vec::new();
    gather_segments(any, tag, &mut out)?;
    Ok(Cow::Owned(out))
}

/// The DER rule shared by all string types: tag and primitive form.
#[inline]
pub(crate) fn check_string(any: &Any, tag: Tag) -> Result<()> {
    any.header.expect_universal(tag)?;
    if any.header.constructed {
        return Err(Error::NonDer(DerRule::ConstructedString));
    }
    Ok(())
}

impl<'a> TryFrom<Any<'a>> for OctetString<'a> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<OctetString<'a>> {
        string_content(&any, Tag::OctetString).map(|data| OctetString { data })
    }
}

/// A borrowed slice cannot hold a segmented string, so only the primitive
/// form decodes into it.
impl<'a> TryFrom<Any<'a>> for &'a [u8] {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<&'a [u8]> {
        any.header.expect_universal(Tag::OctetString)?;
        any.header.assert_primitive()?;
        Ok(any.data)
    }
}

/// BIT STRING: the number of unused bits in the last octet, and the octets.
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub struct BitString<'a> {
    unused_bits: u8,
    data: Cow<'a, [u8]>,
}

impl<'a> BitString<'a> {
    /// A BIT STRING of `data` whose last `unused_bits` bits (0 to 7) are not part of it.
    pub fn new<D: Into<Cow<'a, [u8]>>>(unused_bits: u8, data: D) -> Result<BitString<'a>> {
        let data = data.into();
        if unused_bits > 7 || (data.is_empty() && unused_bits != 0) {
            return Err(Error::InvalidValue(&InvalidValue {
                ty: "BIT STRING",
                reason: "bad unused bit count",
            }));
        }
        Ok(BitString { unused_bits, data })
    }

    /// How many bits of the last octet are not part of the string.
    pub fn unused_bits(&self) -> u8 {
        self.unused_bits
    }

    /// The octets, the unused bits included.
    pub fn as_bytes(&self) -> &[u8] {
        &self.data
    }

    /// The number of bits.
    pub fn bit_len(&self) -> usize {
        self.data.len() * 8 - self.unused_bits as usize
    }

    /// Bit `i`, counted from the most significant bit of the first octet.
    pub fn bit(&self, i: usize) -> bool {
        i < self.bit_len() && self.data[i / 8] & (0x80 >> (i % 8)) != 0
    }
}

#[inline]
pub(crate) fn split_bits(seg: &[u8]) -> Result<(u8, &[u8])> {
    match seg.split_first() {
        Some((&u, rest)) if u <= 7 && !(rest.is_empty() && u != 0) => Ok((u, rest)),
        Some(_) => Err(Error::InvalidValue(&InvalidValue {
            ty: "BIT STRING",
            reason: "bad unused bit count",
        })),
        None => Err(Error::InvalidValue(&InvalidValue {
            ty: "BIT STRING",
            reason: "no content octets",
        })),
    }
}

impl<'a> TryFrom<Any<'a>> for BitString<'a> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<BitString<'a>> {
        any.header.expect_universal(Tag::BitString)?;
        if !any.header.constructed {
            let (unused_bits, rest) = split_bits(any.data)?;
            return Ok(BitString {
                unused_bits,
                data: Cow::Borrowed(rest),
            });
        }
        joined_bits(&any)
    }
}

#[inline(never)]
fn joined_bits<'a>(any: &Any<'a>) -> Result<BitString<'a>> {
    // Each segment brings its own unused-bit octet; only the last may be
    // non-zero.
    let mut segs = Vec::new();
    gather_bit_segments(any, &mut segs)?;
    let mut data = Vec::new();
    let mut unused_bits = 0;
    for (k, seg) in segs.iter().enumerate() {
        let (u, rest) = split_bits(seg)?;
        if u != 0 && k + 1 != segs.len() {
            return Err(Error::InvalidValue(&InvalidValue {
                ty: "BIT STRING",
                reason: "unused bits in a segment other than the last",
            }));
        }
        unused_bits = u;
        data.extend_from_slice(rest);
    }
    Ok(BitString {
        unused_bits,
        data: Cow::Owned(data),
    })
}

fn gather_bit_segments<'a>(any: &Any<'a>, out: &mut Vec<&'a [u8]>) -> Result<()> {
    for child in any.children(false) {
        let child = child?;
        child.header.expect_universal(Tag::BitString)?;
        if child.header.constructed {
            crate::wire::depth::nested(|| gather_bit_segments(&child, out))?;
        } else {
            out.push(child.data);
        }
    }
    Ok(())
}

impl<'a> Tagged for OctetString<'a> {
    const TAG: Tag = Tag::OctetString;
}
impl Tagged for &[u8] {
    const TAG: Tag = Tag::OctetString;
}
impl<'a> Tagged for BitString<'a> {
    const TAG: Tag = Tag::BitString;
}

impl<'a> CheckDerConstraints for OctetString<'a> {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_string(any, Tag::OctetString)
    }
}
impl CheckDerConstraints for &[u8] {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_string(any, Tag::OctetString)
    }
}
impl<'a> CheckDerConstraints for BitString<'a> {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_string(any, Tag::BitString)?;
        let (u, rest) = split_bits(any.data)?;
        der_unused_bits(u, rest)
    }
}

/// `split_bits` has made sure that a non-zero count comes with octets.
#[inline]
pub(crate) fn der_unused_bits(unused: u8, rest: &[u8]) -> Result<()> {
    match rest.last() {
        Some(&last) if unused != 0 && last & ((1u8 << unused) - 1) != 0 => {
            Err(Error::NonDer(DerRule::UnusedBitsNotZero))
        }
        _ => Ok(()),
    }
}

/// DER's rule for every string type once tag and class have matched.
#[inline]
pub(crate) fn primitive_string(any: &Any) -> Result<()> {
    if any.header.constructed {
        return Err(Error::NonDer(DerRule::ConstructedString));
    }
    Ok(())
}

impl<'a> ToStatic for OctetString<'a> {
    type Owned = OctetString<'static>;
    fn to_static(&self) -> OctetString<'static> {
        OctetString {
            data: Cow::Owned(self.data.to_vec()),
        }
    }
}
impl<'a> ToStatic for BitString<'a> {
    type Owned = BitString<'static>;
    fn to_static(&self) -> BitString<'static> {
        BitString {
            unused_bits: self.unused_bits,
            data: Cow::Owned(self.data.to_vec()),
        }
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for OctetString<'a> {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<OctetString<'a>> {
        primitive_string(&any)?;
        Ok(OctetString {
            data: Cow::Borrowed(any.data),
        })
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for &'a [u8] {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<&'a [u8]> {
        primitive_string(&any)?;
        Ok(any.data)
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for BitString<'a> {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<BitString<'a>> {
        primitive_string(&any)?;
        let (unused_bits, rest) = split_bits(any.data)?;
        der_unused_bits(unused_bits, rest)?;
        Ok(BitString {
            unused_bits,
            data: Cow::Borrowed(rest),
        })
    }
}

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{put, sealed::Encode};
    use crate::error::SerializeResult;
    use std::io::Write;

    impl<'a> Encode for OctetString<'a> {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::OctetString)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.data.len())
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, &self.data)
        }
    }

    impl Encode for [u8] {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::OctetString)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.len())
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, self)
        }
    }

    impl<'a> Encode for BitString<'a> {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::BitString)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(1 + self.data.len())
        }
        // DER wants the unused bits zero whatever the value holds there.
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, &[self.unused_bits])?;
            if let Some((last, head)) = self.data.split_last() {
                put(w, head)?;
                let mask = !((1u16 << self.unused_bits) - 1) as u8;
                put(w, &[last & mask])?;
            }
            Ok(1 + self.data.len())
        }
    }
}
