//! BOOLEAN and NULL.

#[cfg(feature = "std")]
use crate::error::tag::Class;
use crate::error::tag::Tag;
use crate::error::{DerRule, Error, InvalidValue, Result};
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::wire::any::Any;
use core::convert::TryFrom;

/// BOOLEAN as a value of its own type, where `bool` would be ambiguous.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Boolean(pub bool);

/// NULL as a type of its own; `()` decodes the same.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Null;

#[inline]
fn bool_content(any: &Any) -> Result<u8> {
    any.header.expect_universal(Tag::Boolean)?;
    any.header.assert_primitive()?;
    match any.data {
        [b] => Ok(*b),
        _ => Err(BOOLEAN_LENGTH),
    }
}

#[inline]
fn null_content(any: &Any) -> Result<()> {
    any.header.expect_universal(Tag::Null)?;
    any.header.assert_primitive()?;
    der_null(any.data)
}

macro_rules! simple {
    ($t:ty, $tag:expr, $read:expr, $check:expr, $der:expr) => {
        impl<'a> TryFrom<Any<'a>> for $t {
            type Error = Error;
            #[inline]
            fn try_from(any: Any<'a>) -> Result<$t> {
                $read(&any)
            }
        }
        impl Tagged for $t {
            const TAG: Tag = $tag;
        }
        impl CheckDerConstraints for $t {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                $check(any)
            }
        }
        impl ToStatic for $t {
            type Owned = $t;
            fn to_static(&self) -> $t {
                *self
            }
        }
        // Tag and class have matched; the content is checked and
        // converted in one pass.
        impl<'a> crate::traits::sealed::Builtin<'a> for $t {
            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn from_der_element(any: Any<'a>) -> Result<$t> {
                any.header.assert_primitive()?;
                $der(any.data)
            }
        }
    };
}

const BOOLEAN_LENGTH: Error = Error::InvalidValue(&InvalidValue {
    ty: "BOOLEAN",
    reason: "content must be one byte",
});

const NULL_LENGTH: Error = Error::InvalidValue(&InvalidValue {
    ty: "NULL",
    reason: "content must be empty",
});

/// A DER BOOLEAN's content, primitive form checked.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn der_bool(data: &[u8]) -> Result<bool> {
    match *data {
        [0] => Ok(false),
        [0xff] => Ok(true),
        [_] => Err(Error::NonDer(DerRule::BooleanValue)),
        _ => Err(BOOLEAN_LENGTH),
    }
}

#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn der_null(data: &[u8]) -> Result<()> {
    if data.is_empty() {
        Ok(())
    } else {
        Err(NULL_LENGTH)
    }
}

#[inline]
fn check_bool(any: &Any) -> Result<()> {
    match bool_content(any)? {
        0 | 0xff => Ok(()),
        _ => Err(Error::NonDer(DerRule::BooleanValue)),
    }
}

simple!(
    bool,
    Tag::Boolean,
    |a: &Any| bool_content(a).map(|b| b != 0),
    check_bool,
    der_bool
);
simple!(
    Boolean,
    Tag::Boolean,
    |a: &Any| bool_content(a).map(|b| Boolean(b != 0)),
    check_bool,
    |d| der_bool(d).map(Boolean)
);
simple!(
    Null,
    Tag::Null,
    |a: &Any| null_content(a).map(|_| Null),
    null_content,
    |d| der_null(d).map(|_| Null)
);
simple!((), Tag::Null, null_content, null_content, der_null);

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{put, sealed::Encode};
    use crate::error::SerializeResult;
    use std::io::Write;

    macro_rules! enc {
        ($t:ty, $tag:expr, $body:expr) => {
            impl Encode for $t {
                fn identity(&self) -> (Class, bool, Tag) {
                    (Class::Universal, false, $tag)
                }
                fn content_len(&self) -> Result<usize> {
                    let b: &[u8] = $body(self);
                    Ok(b.len())
                }
                fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
                    put(w, $body(self))
                }
            }
        };
    }
    fn bool_bytes(b: bool) -> &'static [u8] {
        if b {
            &[0xff]
        } else {
            &[0]
        }
    }
    enc!(bool, Tag::Boolean, |b: &bool| bool_bytes(*b));
    enc!(Boolean, Tag::Boolean, |b: &Boolean| bool_bytes(b.0));
    enc!(Null, Tag::Null, |_: &Null| &[][..]);
    enc!((), Tag::Null, |_: &()| &[][..]);
}
