//! What derived code calls for a field's `#[size(..)]` or `#[range(..)]`:
//! the checks of an OPTIONAL field, which bound only a present value, and
//! the placing of a refusal at the field a BER derive read.

use crate::error::{Error, Result};
use crate::types::constraint::{check_range, check_size, ConstrainedSize, ConstrainedValue};

/// [`check_size`] of an OPTIONAL field: an absent one has no size to bound.
#[inline]
pub fn sized_option<T: ConstrainedSize>(
    value: &Option<T>,
    min: u32,
    max: Option<u32>,
) -> Result<()> {
    match value {
        Some(v) => check_size(v, min, max),
        None => Ok(()),
    }
}

/// [`check_range`] of an OPTIONAL field.
#[inline]
pub fn ranged_option<T: ConstrainedValue>(
    value: &Option<T>,
    min: Option<i64>,
    max: Option<i64>,
) -> Result<()> {
    match value {
        Some(v) => check_range(v, min, max),
        None => Ok(()),
    }
}

/// The outcome of a BER derive's check of the field `name`, whose element
/// starts at `at`: a refusal is placed there.
#[inline]
pub fn ber_checked(outcome: Result<()>, at: &[u8], name: &'static str) -> Result<()> {
    match outcome {
        Ok(()) => Ok(()),
        Err(e) => Err(refused_at(at, name, e)),
    }
}

/// A value read whole and then refused, placed at its element.
#[cold]
#[inline(never)]
pub(crate) fn refused_at(at: &[u8], name: &'static str, e: Error) -> Error {
    // What the read noted before it succeeded is stale.
    crate::error::trail::note_restart(at);
    crate::error::trail::note_field(at, name, None);
    e
}
