//! ASN.1 BER and DER: reading with limits, DER checks, DER writing and
//! owned copies, plus the traits and names that derived code calls.
//!
//! One `use tlvcore::*;` brings everything derived code needs into scope,
//! the derives included.

#![cfg_attr(not(feature = "std"), no_std)]
#![forbid(unsafe_code)]

extern crate alloc;

mod any;
#[cfg(feature = "std")]
mod encode;
mod error;
mod header;
pub mod nom;
mod tostatic;
mod traits;
mod types;

// The derives share their names with traits here only across namespaces.
pub use tlvcore_derive::*;

pub use crate::any::{Any, Children, MAX_DEPTH};
pub use crate::error::{from_nom_error, DerRule, Error, ParseResult, Result};
#[cfg(feature = "std")]
pub use crate::error::{SerializeError, SerializeResult};
pub use crate::header::{Class, Header, Length, Tag};
#[cfg(feature = "std")]
pub use crate::traits::ToDer;
pub use crate::traits::{CheckDerConstraints, ErrorOf, FromBer, FromDer, Probe, Tagged, ToStatic};
pub use crate::types::boolean::{Boolean, Null};
pub use crate::types::integer::{Enumerated, Integer};
pub use crate::types::lazy::{LazyElement, LazyIntoIter, LazyIter, LazySequenceOf, LazySetOf};
pub use crate::types::octets::{BitString, OctetString};
pub use crate::types::oid::Oid;
pub use crate::types::seq::{Sequence, SequenceOf, Set, SetOf};
pub use crate::types::strings::{
    BmpString, Ia5String, NumericString, PrintableString, TeletexString, UniversalString,
    Utf8String, VisibleString,
};
pub use crate::types::tagged::{
    ApplicationExplicit, ApplicationImplicit, Explicit, Implicit, TaggedExplicit, TaggedImplicit,
    TaggedValue,
};
pub use crate::types::time::{GeneralizedTime, TimeZone, UtcTime};
