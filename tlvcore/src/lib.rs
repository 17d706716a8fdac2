//! ASN.1 BER and DER for Rust structs: write the ASN.1 definition as a
//! struct, derive its decoder, and read BER or DER with limits, check DER
//! constraints, write DER and make owned copies.
//!
//! ```
//! use tlvcore::*;
//!
//! /// Validity ::= SEQUENCE { notBefore UTCTime, notAfter UTCTime }
//! #[derive(DerSequence, ToStatic, Debug, PartialEq)]
//! pub struct Validity {
//!     pub not_before: UtcTime,
//!     pub not_after: UtcTime,
//! }
//!
//! let der = b"\x30\x1e\x17\x0d250101000000Z\x17\x0d351231235959Z";
//! let (rest, validity) = Validity::from_der(der).unwrap();
//! assert!(rest.is_empty());
//! assert_eq!(validity.not_before.year, 2025);
//! assert_eq!((validity.not_after.month, validity.not_after.day), (12, 31));
//! ```
//!
//! One `use tlvcore::*;` brings everything derived code needs into scope:
//! the derives, the ASN.1 types and the traits.
//!
//! - Decoding: [`BerSequence`], [`DerSequence`], [`BerSet`], [`DerSet`],
//!   [`BerAlias`] and [`DerAlias`] give a struct [`FromBer`] (and, for the
//!   DER ones, [`FromDer`] and [`CheckDerConstraints`]). Helper attributes
//!   on the fields map ASN.1 notation: `#[optional]`, `#[default(v)]`,
//!   `#[tag_explicit(n)]`, `#[tag_implicit(n)]`, `#[map_err(f)]`; on the
//!   struct `#[error(E)]` and `#[debug_derive]`.
//! - Encoding: [`ToDerSequence`] gives [`ToDer`] (feature `std`), writing
//!   the same helper attributes' tags, OPTIONAL and DEFAULT back.
//! - Enums: [`BerChoice`], [`DerChoice`] and [`ToDerChoice`] read and write
//!   a CHOICE, one variant per alternative told apart by tag;
//!   [`BerEnumerated`], [`DerEnumerated`] and [`ToDerEnumerated`] an
//!   ENUMERATED of a C-like enum's discriminants.
//! - More encoders: [`ToDerSet`] (components in DER's tag order) and
//!   [`ToDerAlias`].
//! - Owned copies: [`ToStatic`](macro@ToStatic) gives
//!   [`ToStatic::to_static`].
//!
//! The [`guide`] goes from ASN.1 to structs (SEQUENCE, SET, OPTIONAL,
//! DEFAULT, EXPLICIT and IMPLICIT tags of the four classes, SEQUENCE OF,
//! aliases and ANY), covers custom error types, `ToStatic`, the
//! `debug_derive` print and the `tlvderive` expander, and lists every
//! message the derives report with its cause and fix.
//!
//! # Features
//!
//! - `std` (default): [`ToDer`] and the encoders, `std::error::Error` for
//!   [`Error`]. Without it the crate is `no_std` with `alloc`.

#![cfg_attr(not(feature = "std"), no_std)]
#![forbid(unsafe_code)]

extern crate alloc;

mod any;
mod choice;
#[cfg(feature = "std")]
mod encode;
mod error;
mod fields;
pub mod guide;
mod header;
pub mod nom;
mod tostatic;
mod traits;
mod types;

// The derives share their names with traits here only across namespaces.
pub use tlvcore_derive::*;

pub use crate::any::{Any, Children, MAX_DEPTH};
pub use crate::choice::{
    no_alternative, unknown_enumerated, Alternatives, EnumeratedValue, Extensible, TagSet,
    MAX_ALTERNATIVE_TAGS,
};
#[cfg(feature = "std")]
pub use crate::encode::{
    der_set_content_len, explicit_der_len, implicit_der_len, write_der_set_content,
    write_explicit_der, write_implicit_der,
};
pub use crate::error::{from_nom_error, DerRule, Error, InvalidValue, ParseResult, Result};
#[cfg(feature = "std")]
pub use crate::error::{SerializeError, SerializeResult};
pub use crate::fields::{
    der_default, expect_elements, expect_empty, has_tag, refused_with_custom_error, set_components,
    SetMember,
};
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
