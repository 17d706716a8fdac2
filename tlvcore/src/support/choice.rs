//! What derived CHOICE and ENUMERATED types call: the errors of an element
//! no alternative takes and of a value no variant has, and the check of a
//! discriminant too wide for ENUMERATED.

use crate::error::tag::TagSet;
use crate::error::Error;
use crate::wire::header::Header;

/// The error of an element that no alternative of a CHOICE takes.
#[cold]
#[inline(never)]
pub fn no_alternative(header: &Header, expected: &'static TagSet) -> Error {
    Error::NoAlternative {
        class: header.class,
        tag: header.tag,
        expected,
    }
}

/// What the ENUMERATED derives check of each discriminant of an enum whose
/// repr is wider than `i64`, when the crate that declares it compiles: the
/// value, given as both casts so that either sign of repr reads it exactly,
/// lies in the range of [`Enumerated`](crate::types::integer::Enumerated), which the derived
/// code converts it to; otherwise `message` fails the build.
impl crate::types::integer::Enumerated {
    #[doc(hidden)]
    pub const fn check_discriminant(
        signed: i128,
        unsigned: u128,
        repr_unsigned: bool,
        message: &str,
    ) {
        let fits = if repr_unsigned {
            unsigned <= i64::MAX as u128
        } else {
            signed >= i64::MIN as i128 && signed <= i64::MAX as i128
        };
        if !fits {
            panic!("{}", message);
        }
    }
}

/// The error of an ENUMERATED value that no variant of `ty` has.
#[cold]
#[inline(never)]
pub fn unknown_enumerated(ty: &'static &'static str, value: i64) -> Error {
    Error::UnknownEnumerated { ty, value }
}
