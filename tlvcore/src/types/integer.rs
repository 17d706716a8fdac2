//! INTEGER as the primitive integers, as an arbitrary-size `Integer`, and
//! ENUMERATED.

#[cfg(feature = "std")]
use crate::error::tag::Class;
use crate::error::tag::Tag;
use crate::error::{DerRule, Error, InvalidValue, Result};
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::wire::any::Any;
use alloc::borrow::Cow;
use alloc::vec::Vec;
use core::convert::TryFrom;
use core::fmt;

/// An INTEGER of any size, kept as minimal two's complement octets.
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub struct Integer<'a> {
    bytes: Cow<'a, [u8]>,
}

/// ENUMERATED, as its number.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Enumerated(pub i64);

const NO_CONTENT: &str = "no content octets";

/// `empty` is the error of empty content, one static per type. The
/// shortest form is a rule of BER as well (X.690 8.3.2), so the BER readers
/// refuse a redundant leading octet too; a caller that must take such
/// content builds the value with [`Integer::from_bytes`], which trims it.
#[inline]
fn content<'a>(any: &Any<'a>, tag: Tag, empty: &'static InvalidValue) -> Result<&'a [u8]> {
    match *any_content(any, tag, empty)? {
        [0, x, ..] | [0xff, x, ..] if (x & 0x80 != 0) == (any.data[0] != 0) => {
            Err(Error::InvalidValue(if tag == Tag::Enumerated {
                ENUMERATED_LONG
            } else {
                INTEGER_LONG
            }))
        }
        _ => Ok(any.data),
    }
}

/// Primitive, universal `tag`, and some content.
#[inline]
fn any_content<'a>(any: &Any<'a>, tag: Tag, empty: &'static InvalidValue) -> Result<&'a [u8]> {
    any.header.expect_universal(tag)?;
    any.header.assert_primitive()?;
    if any.data.is_empty() {
        return Err(Error::InvalidValue(empty));
    }
    Ok(any.data)
}

const NOT_SHORTEST: &str = "content not in its shortest form (X.690 8.3.2)";
const INTEGER_LONG: &InvalidValue = &InvalidValue {
    ty: "INTEGER",
    reason: NOT_SHORTEST,
};
const ENUMERATED_LONG: &InvalidValue = &InvalidValue {
    ty: "ENUMERATED",
    reason: NOT_SHORTEST,
};

/// An ENUMERATED element of any value: content present and in its
/// shortest form, under either rules (the value may exceed `Enumerated`).
pub(crate) fn check_enumerated(any: &Any, der: bool) -> Result<()> {
    if der {
        check_minimal(any, Tag::Enumerated, ENUMERATED_EMPTY)
    } else {
        content(any, Tag::Enumerated, ENUMERATED_EMPTY).map(|_| ())
    }
}

const INTEGER_EMPTY: &InvalidValue = &InvalidValue {
    ty: "INTEGER",
    reason: NO_CONTENT,
};
const ENUMERATED_EMPTY: &InvalidValue = &InvalidValue {
    ty: "ENUMERATED",
    reason: NO_CONTENT,
};

/// Drops sign octets that BER tolerates and DER forbids.
#[inline]
fn trim(mut b: &[u8]) -> &[u8] {
    while b.len() > 1 && ((b[0] == 0 && b[1] & 0x80 == 0) || (b[0] == 0xff && b[1] & 0x80 != 0)) {
        b = &b[1..];
    }
    b
}

#[inline]
fn check_minimal(any: &Any, tag: Tag, empty: &'static InvalidValue) -> Result<()> {
    let b = any_content(any, tag, empty)?;
    if trim(b).len() != b.len() {
        return Err(Error::NonDer(DerRule::NonMinimalInteger));
    }
    Ok(())
}

/// Content octets of a primitive INTEGER or ENUMERATED element in their
/// shortest form, whose tag and class matched already.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn minimal_content<'a>(any: &Any<'a>, empty: &'static InvalidValue) -> Result<&'a [u8]> {
    any.header.assert_primitive()?;
    let b = any.data;
    match *b {
        [] => Err(Error::InvalidValue(empty)),
        [0, x, ..] if x & 0x80 == 0 => Err(Error::NonDer(DerRule::NonMinimalInteger)),
        [0xff, x, ..] if x & 0x80 != 0 => Err(Error::NonDer(DerRule::NonMinimalInteger)),
        _ => Ok(b),
    }
}

/// The value of shortest-form content octets; a positive value has at
/// most one zero octet ahead of its magnitude. Out of line, as the other
/// conversions: one copy of the loop serves every integer field.
#[inline(never)]
fn der_u128(b: &[u8], ty: &'static str) -> Result<u128> {
    if b[0] & 0x80 != 0 {
        return Err(Error::IntegerOutOfRange { ty });
    }
    let magnitude = if b[0] == 0 { &b[1..] } else { b };
    if magnitude.len() > 16 {
        return Err(Error::IntegerOutOfRange { ty });
    }
    Ok(magnitude
        .iter()
        .fold(0u128, |v, &x| (v << 8) | u128::from(x)))
}

#[inline(never)]
fn der_i128(b: &[u8], ty: &'static str) -> Result<i128> {
    if b.len() > 16 {
        return Err(Error::IntegerOutOfRange { ty });
    }
    let sign: i128 = if b[0] & 0x80 != 0 { -1 } else { 0 };
    Ok(b.iter().fold(sign, |v, &x| (v << 8) | i128::from(x)))
}

#[inline(never)]
fn to_i128(b: &[u8], ty: &'static str) -> Result<i128> {
    let b = trim(b);
    if b.len() > 16 {
        return Err(Error::IntegerOutOfRange { ty });
    }
    let mut v: i128 = if b[0] & 0x80 != 0 { -1 } else { 0 };
    for &x in b {
        v = (v << 8) | i128::from(x);
    }
    Ok(v)
}

#[inline(never)]
fn to_u128(b: &[u8], ty: &'static str) -> Result<u128> {
    if b[0] & 0x80 != 0 {
        return Err(Error::IntegerOutOfRange { ty });
    }
    let b = trim(b);
    let b = if b.len() == 17 && b[0] == 0 {
        &b[1..]
    } else {
        b
    };
    if b.len() > 16 {
        return Err(Error::IntegerOutOfRange { ty });
    }
    Ok(b.iter().fold(0u128, |v, &x| (v << 8) | u128::from(x)))
}

/// Minimal two's complement octets of `v`, right-aligned in the array.
/// The count comes from the significant bits plus a sign bit, which the
/// encoder asks for three times per value (two lengths and the content),
/// so no octet-by-octet trimming.
#[inline]
fn signed_octets(v: i128) -> ([u8; 17], usize) {
    let mut out = [0u8; 17];
    out[1..].copy_from_slice(&v.to_be_bytes());
    let zeros = if v < 0 {
        (!v).leading_zeros()
    } else {
        v.leading_zeros()
    };
    (out, 17 - octets_for(zeros))
}

#[inline]
fn unsigned_octets(v: u128) -> ([u8; 17], usize) {
    let mut out = [0u8; 17];
    out[1..].copy_from_slice(&v.to_be_bytes());
    (out, 17 - octets_for(v.leading_zeros()))
}

/// Octets for a 128-bit value with `zeros` redundant leading bits, one
/// sign bit added: (128 - zeros + 1 + 7) / 8, at least one.
#[inline]
fn octets_for(zeros: u32) -> usize {
    ((136 - zeros as usize) / 8).max(1)
}

macro_rules! prim_int {
    ($($t:ty => $wide:ident, $der:ident, $octets:ident, $name:expr;)*) => {$(
        impl<'a> TryFrom<Any<'a>> for $t {
            type Error = Error;
            #[inline]
            fn try_from(any: Any<'a>) -> Result<$t> {
                let v = $wide(content(&any, Tag::Integer, &InvalidValue { ty: $name, reason: NO_CONTENT })?, $name)?;
                <$t>::try_from(v).map_err(|_| Error::IntegerOutOfRange { ty: $name })
            }
        }
        impl Tagged for $t {
            const TAG: Tag = Tag::Integer;
        }
        // The range too, so that the check refuses what from_der refuses.
        impl CheckDerConstraints for $t {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                any.header.expect_universal(Tag::Integer)?;
                <$t as crate::traits::sealed::Builtin>::from_der_element(*any).map(|_| ())
            }
        }
        impl ToStatic for $t {
            type Owned = $t;
            fn to_static(&self) -> $t {
                *self
            }
        }
        // Checked and converted in one pass: the minimal-form check leaves
        // at most one sign octet, so the value needs no trimming.
        impl<'a> crate::traits::sealed::Builtin<'a> for $t {
            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn from_der_element(any: Any<'a>) -> Result<$t> {
                let b = minimal_content(&any, &InvalidValue { ty: $name, reason: NO_CONTENT })?;
                <$t>::try_from($der(b, $name)?).map_err(|_| Error::IntegerOutOfRange { ty: $name })
            }
        }
        #[cfg(feature = "std")]
        impl crate::encode::sealed::Encode for $t {
            fn identity(&self) -> (Class, bool, Tag) {
                (Class::Universal, false, Tag::Integer)
            }
            fn content_len(&self) -> Result<usize> {
                Ok(17 - $octets(*self as _).1)
            }
            fn write_content(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
                let (o, s) = $octets(*self as _);
                crate::encode::put(w, &o[s..])
            }
            // Called, not copied in: a struct's encoder inlines its fields'.
            #[inline(never)]
            fn append(&self, out: &mut alloc::vec::Vec<u8>) -> crate::error::SerializeResult<usize> {
                let (o, s) = $octets(*self as _);
                out.extend_from_slice(&[Tag::Integer.0 as u8, (17 - s) as u8]);
                out.extend_from_slice(&o[s..]);
                Ok(19 - s)
            }
        }
    )*};
}

prim_int! {
    u8 => to_u128, der_u128, unsigned_octets, "u8";
    u16 => to_u128, der_u128, unsigned_octets, "u16";
    u32 => to_u128, der_u128, unsigned_octets, "u32";
    u64 => to_u128, der_u128, unsigned_octets, "u64";
    u128 => to_u128, der_u128, unsigned_octets, "u128";
    usize => to_u128, der_u128, unsigned_octets, "usize";
    i8 => to_i128, der_i128, signed_octets, "i8";
    i16 => to_i128, der_i128, signed_octets, "i16";
    i32 => to_i128, der_i128, signed_octets, "i32";
    i64 => to_i128, der_i128, signed_octets, "i64";
    i128 => to_i128, der_i128, signed_octets, "i128";
    isize => to_i128, der_i128, signed_octets, "isize";
}

impl<'a> Integer<'a> {
    /// Takes two's complement octets; redundant sign octets are dropped.
    #[inline]
    pub fn from_bytes(bytes: &'a [u8]) -> Result<Integer<'a>> {
        if bytes.is_empty() {
            return Err(Error::InvalidValue(INTEGER_EMPTY));
        }
        Ok(Integer {
            bytes: Cow::Borrowed(trim(bytes)),
        })
    }

    /// The minimal encoding of `v`.
    #[must_use]
    pub fn from_i128(v: i128) -> Integer<'static> {
        let (o, s) = signed_octets(v);
        Integer {
            bytes: Cow::Owned(o[s..].to_vec()),
        }
    }

    /// The minimal encoding of `v`.
    #[must_use]
    pub fn from_u128(v: u128) -> Integer<'static> {
        let (o, s) = unsigned_octets(v);
        Integer {
            bytes: Cow::Owned(o[s..].to_vec()),
        }
    }

    /// Minimal two's complement octets, as DER writes them.
    pub fn as_bytes(&self) -> &[u8] {
        &self.bytes
    }

    /// Whether the value is below zero.
    pub fn is_negative(&self) -> bool {
        self.bytes[0] & 0x80 != 0
    }

    /// The value, or `IntegerOutOfRange` if it needs more than 128 bits.
    pub fn as_i128(&self) -> Result<i128> {
        to_i128(&self.bytes, "i128")
    }

    /// The value, or `IntegerOutOfRange` if it is negative or needs more than 128 bits.
    pub fn as_u128(&self) -> Result<u128> {
        to_u128(&self.bytes, "u128")
    }

    /// Magnitude octets of a non-negative value, without the sign octet.
    pub fn unsigned_bytes(&self) -> Option<&[u8]> {
        if self.is_negative() {
            None
        } else if self.bytes.len() > 1 && self.bytes[0] == 0 {
            Some(&self.bytes[1..])
        } else {
            Some(&self.bytes)
        }
    }
}

/// Decimal when the value fits in `i128` or `u128`, otherwise hexadecimal
/// of the magnitude with its sign (`-0x` for a negative value), the way
/// large serial numbers and moduli are usually written.
impl<'a> fmt::Display for Integer<'a> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if let Ok(v) = self.as_i128() {
            return write!(f, "{}", v);
        }
        if let Ok(v) = self.as_u128() {
            return write!(f, "{}", v);
        }
        let negative = self.is_negative();
        // The magnitude of a negative value is its two's complement negated:
        // invert the octets and add one, from the last octet up.
        let mut magnitude: Vec<u8> = self.bytes.to_vec();
        if negative {
            for b in magnitude.iter_mut() {
                *b = !*b;
            }
            for b in magnitude.iter_mut().rev() {
                let (v, carry) = b.overflowing_add(1);
                *b = v;
                if !carry {
                    break;
                }
            }
        }
        let digits = match magnitude.iter().position(|&b| b != 0) {
            Some(first) => &magnitude[first..],
            None => &magnitude[magnitude.len() - 1..],
        };
        f.write_str(if negative { "-0x" } else { "0x" })?;
        for (i, b) in digits.iter().enumerate() {
            if i == 0 {
                write!(f, "{:x}", b)?;
            } else {
                write!(f, "{:02x}", b)?;
            }
        }
        Ok(())
    }
}

macro_rules! integer_conversions {
    ($($t:ty => $via:ident, $name:expr;)*) => {$(
        /// The value, or `IntegerOutOfRange` naming the type when it does
        /// not fit.
        impl<'a, 'i> TryFrom<&'i Integer<'a>> for $t {
            type Error = Error;
            fn try_from(v: &'i Integer<'a>) -> Result<$t> {
                <$t>::try_from($via(&v.bytes, $name)?)
                    .map_err(|_| Error::IntegerOutOfRange { ty: $name })
            }
        }

        /// The value, or `IntegerOutOfRange` naming the type when it does
        /// not fit.
        impl<'a> TryFrom<Integer<'a>> for $t {
            type Error = Error;
            fn try_from(v: Integer<'a>) -> Result<$t> {
                <$t>::try_from(&v)
            }
        }
    )*};
}

integer_conversions! {
    u8 => to_u128, "u8";
    u16 => to_u128, "u16";
    u32 => to_u128, "u32";
    u64 => to_u128, "u64";
    u128 => to_u128, "u128";
    usize => to_u128, "usize";
    i8 => to_i128, "i8";
    i16 => to_i128, "i16";
    i32 => to_i128, "i32";
    i64 => to_i128, "i64";
    i128 => to_i128, "i128";
    isize => to_i128, "isize";
}

impl<'a> TryFrom<Any<'a>> for Integer<'a> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Integer<'a>> {
        Integer::from_bytes(content(&any, Tag::Integer, INTEGER_EMPTY)?)
    }
}

impl<'a> Tagged for Integer<'a> {
    const TAG: Tag = Tag::Integer;
}

impl<'a> CheckDerConstraints for Integer<'a> {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_minimal(any, Tag::Integer, INTEGER_EMPTY)
    }
}

impl<'a> ToStatic for Integer<'a> {
    type Owned = Integer<'static>;
    fn to_static(&self) -> Integer<'static> {
        Integer {
            bytes: Cow::Owned(Vec::from(&*self.bytes)),
        }
    }
}

impl<'a> TryFrom<Any<'a>> for Enumerated {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Enumerated> {
        let v = to_i128(
            content(&any, Tag::Enumerated, ENUMERATED_EMPTY)?,
            "ENUMERATED",
        )?;
        i64::try_from(v)
            .map(Enumerated)
            .map_err(|_| Error::IntegerOutOfRange { ty: "ENUMERATED" })
    }
}

impl Tagged for Enumerated {
    const TAG: Tag = Tag::Enumerated;
}

impl CheckDerConstraints for Enumerated {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        any.header.expect_universal(Tag::Enumerated)?;
        <Enumerated as crate::traits::sealed::Builtin>::from_der_element(*any).map(|_| ())
    }
}

impl ToStatic for Enumerated {
    type Owned = Enumerated;
    fn to_static(&self) -> Enumerated {
        *self
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for Integer<'a> {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<Integer<'a>> {
        // Minimal already, so nothing to trim.
        let b = minimal_content(&any, INTEGER_EMPTY)?;
        Ok(Integer {
            bytes: Cow::Borrowed(b),
        })
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for Enumerated {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<Enumerated> {
        let v = der_i128(minimal_content(&any, ENUMERATED_EMPTY)?, "ENUMERATED")?;
        i64::try_from(v)
            .map(Enumerated)
            .map_err(|_| Error::IntegerOutOfRange { ty: "ENUMERATED" })
    }
}

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{put, sealed::Encode};
    use crate::error::SerializeResult;
    use std::io::Write;

    impl<'a> Encode for Integer<'a> {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::Integer)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.bytes.len())
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, &self.bytes)
        }
    }

    impl Encode for Enumerated {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::Enumerated)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(17 - signed_octets(i128::from(self.0)).1)
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            let (o, s) = signed_octets(i128::from(self.0));
            put(w, &o[s..])
        }
    }
}
