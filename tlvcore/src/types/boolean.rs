//! BOOLEAN and NULL.

use super::builtin;
use crate::error::{DerRule, Error, InvalidValue, Result};
#[cfg(feature = "std")]
use crate::header::Class;
use crate::header::Tag;
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::Any;
use core::convert::TryFrom;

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
        _ => Err(Error::InvalidValue(&InvalidValue {
            ty: "BOOLEAN",
            reason: "content must be one byte",
        })),
    }
}

#[inline]
fn null_content(any: &Any) -> Result<()> {
    any.header.expect_universal(Tag::Null)?;
    any.header.assert_primitive()?;
    if any.data.is_empty() {
        Ok(())
    } else {
        Err(Error::InvalidValue(&InvalidValue {
            ty: "NULL",
            reason: "content must be empty",
        }))
    }
}

macro_rules! simple {
    ($t:ty, $tag:expr, $read:expr, $check:expr) => {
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
        builtin!($t);
    };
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
    check_bool
);
simple!(
    Boolean,
    Tag::Boolean,
    |a: &Any| bool_content(a).map(|b| Boolean(b != 0)),
    check_bool
);
simple!(
    Null,
    Tag::Null,
    |a: &Any| null_content(a).map(|_| Null),
    null_content
);
simple!((), Tag::Null, null_content, null_content);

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
