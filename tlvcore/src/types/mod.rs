//! The built-in ASN.1 types, one module per family.

mod any;
pub(crate) mod boolean;
pub(crate) mod constraint;
mod der_reader;
pub(crate) mod element;
pub(crate) mod enumerated;
pub(crate) mod integer;
pub(crate) mod lazy;
pub(crate) mod named_bits;
pub(crate) mod octets;
pub(crate) mod oid;
pub(crate) mod oid_const;
pub(crate) mod seq;
pub(crate) mod strings;
pub(crate) mod tagged;
pub(crate) mod time;
mod tostatic;
pub(crate) mod tree;

use crate::error::tag::Tag;
use crate::error::Result;
use crate::wire::any::Any;
use crate::wire::depth::nested;
use alloc::vec::Vec;

/// Content of a BER string type, which may be split into segments of the
/// same type nested in a constructed element; each level nested spends one
/// of the nesting budget.
pub(crate) fn gather_segments(any: &Any, tag: Tag, out: &mut Vec<u8>) -> Result<()> {
    for child in any.children(false) {
        let child = child?;
        child.header.expect_universal(tag)?;
        if child.header.constructed {
            nested(|| gather_segments(&child, tag, out))?;
        } else {
            out.extend_from_slice(child.data);
        }
    }
    Ok(())
}

/// Hands `$m!` every built-in type that reads and writes itself through the
/// shared DER reader and writer, followed by `$extra`: the borrowed forms
/// the reader lists (`&'a [u8]`, `&'a str`) are not the unsized ones the
/// writer does (`[u8]`, `str`). The types are named as the caller imports
/// them.
macro_rules! with_builtin_types {
    ($m:ident, $($extra:ty),* $(,)?) => {
        $m!(
            bool,
            Boolean,
            Null,
            (),
            u8,
            u16,
            u32,
            u64,
            u128,
            usize,
            i8,
            i16,
            i32,
            i64,
            i128,
            isize,
            Integer<'a>,
            Enumerated,
            OctetString<'a>,
            BitString<'a>,
            Oid<'a>,
            Utf8String<'a>,
            NumericString<'a>,
            PrintableString<'a>,
            Ia5String<'a>,
            VisibleString<'a>,
            String,
            TeletexString<'a>,
            BmpString,
            UniversalString,
            UtcTime,
            GeneralizedTime,
            Sequence<'a>,
            Set<'a>,
            $($extra),*
        );
    };
}
pub(crate) use with_builtin_types;

/// Implements the marker that opts a built-in type into the generic DER
/// reader.
macro_rules! builtin {
    ($($t:ty),* $(,)?) => { $(impl<'x> crate::traits::sealed::Builtin<'x> for $t {})* };
}
pub(crate) use builtin;

pub(crate) use der_reader::builtin_from_der;

#[cfg(feature = "std")]
mod encoders {
    use super::{boolean::*, integer::*, octets::*, oid::*, seq::*, strings::*, time::*};
    use crate::encode::via_encode;
    use alloc::string::String;

    super::with_builtin_types!(via_encode, [u8], str);
}
