//! The one DER reader of every derived struct that reports this crate's
//! error.

use crate::error::{Error, ParseResult};
use crate::support::fields::DecodeContent;
use crate::traits::{FromDer, Tagged};
/// Marks a derived DER struct that reports this crate's error, which gets
/// its `FromDer` from the impl below. A struct of an error type of its own
/// gets its impl from the derive, and the marker keeps the two apart even
/// where that type is this crate's `Error` under another name.
#[doc(hidden)]
pub trait RuntimeErrorStruct {}

/// A derived struct's DER reader: its header, then its content decoder
/// under DER rules. One impl here rather than one per struct, for the
/// structs that report this crate's error; a struct of its own error type
/// gets its impl from the derive.
impl<'a, T> FromDer<'a, Error> for T
where
    T: DecodeContent<'a, Error> + Tagged + RuntimeErrorStruct,
{
    const NESTS: bool = T::NESTS;

    // Always into the caller in an optimized build: a small struct's
    // reader called hands its value back through memory in narrow stores,
    // which the caller's wide reloads then wait on; a larger struct's
    // shard still calls its one decoder.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        // The shard directly, with no layer between (compile cost).
        <T::Shard as crate::support::shard::Shard>::from_der(bytes)
    }
}
