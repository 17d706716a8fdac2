//! The built-in ASN.1 types, one module per family.

pub mod boolean;
pub mod integer;
pub mod lazy;
pub mod octets;
pub mod oid;
pub mod seq;
pub mod strings;
pub mod tagged;
pub mod time;

use crate::any::{Any, MAX_DEPTH};
use crate::error::{Error, Result};
use crate::header::Tag;
use alloc::vec::Vec;

/// Content of a BER string type, which may be split into segments of the
/// same type nested in a constructed element.
pub(crate) fn gather_segments(any: &Any, tag: Tag, out: &mut Vec<u8>, depth: usize) -> Result<()> {
    if depth > MAX_DEPTH {
        return Err(Error::DepthExceeded { limit: MAX_DEPTH });
    }
    for child in any.children(false) {
        let child = child?;
        child.header.expect_universal(tag)?;
        if child.header.constructed {
            gather_segments(&child, tag, out, depth + 1)?;
        } else {
            out.extend_from_slice(child.data);
        }
    }
    Ok(())
}

/// Implements the marker that opts a built-in type into the generic DER
/// reader.
macro_rules! builtin {
    ($($t:ty),* $(,)?) => { $(impl<'x> crate::traits::sealed::Builtin<'x> for $t {})* };
}
pub(crate) use builtin;
