//! The DER reader of the built-in types: read an element, check it,
//! convert it.

use crate::error::tag::{Class, Tag};
use crate::error::trail::note_type;
use crate::error::{nom, Error, ParseResult};
use crate::traits::{sealed, CheckDerConstraints, FromDer, Tagged};
use crate::wire::any::Any;
use core::convert::TryFrom;

/// The DER reader of a built-in type: "read an element, check it, convert
/// it". An impl over every `Builtin` type would overlap the one over
/// content decoders, so the types are listed (`with_builtin_types`).
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn builtin_from_der<'a, T>(bytes: &'a [u8]) -> ParseResult<'a, T, Error>
where
    T: sealed::Builtin<'a> + TryFrom<Any<'a>, Error = Error> + CheckDerConstraints + Tagged,
{
    let (rem, any) = Any::read_der(bytes).map_err(|e| failed::<T>(bytes, e))?;
    if any.header.tag != T::TAG || any.header.class != T::CLASS {
        let found = (any.header.tag, any.header.class);
        return Err(failed::<T>(bytes, mismatch(found, (T::TAG, T::CLASS))));
    }
    let v = T::from_der_element(any).map_err(|e| failed::<T>(bytes, e))?;
    Ok((rem, v))
}

macro_rules! via_builtin {
    ($($t:ty),* $(,)?) => {$(
        impl<'a> FromDer<'a, Error> for $t {
            const NESTS: bool = false;

            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
                builtin_from_der(bytes)
            }
        }
    )*};
}

use crate::types::{boolean::*, integer::*, octets::*, oid::*, seq::*, strings::*, time::*};
use alloc::string::String;

crate::types::with_builtin_types!(via_builtin, &'a [u8], &'a str);

/// The error of a built-in type's DER reader, noted where it was found.
#[cold]
#[inline(never)]
fn failed<T>(bytes: &[u8], e: Error) -> nom::Err<Error> {
    note_type::<T>(bytes);
    nom::Err::Error(e)
}

/// The error of an element of another tag or class than the one expected;
/// out of line, so that the readers inline only their success path, and
/// given values rather than the header, which would have to be stored
/// for it on that path.
#[inline(never)]
#[cold]
fn mismatch(found: (Tag, Class), expected: (Tag, Class)) -> Error {
    // The class first: a tag number means nothing outside its class.
    if found.1 != expected.1 {
        Error::UnexpectedClass {
            expected: expected.1,
            found: found.1,
        }
    } else {
        Error::UnexpectedTag {
            class: expected.1,
            expected: Some(expected.0),
            found: found.0,
        }
    }
}
