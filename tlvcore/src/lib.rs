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
//! let validity = Validity::from_der_exact(der).unwrap();
//! assert_eq!(validity.not_before.year, 2025);
//! assert_eq!((validity.not_after.month, validity.not_after.day), (12, 31));
//!
//! // One value and nothing else: what follows it is refused, and every
//! // error says where it lies, from the start of the input.
//! let mut longer = der.to_vec();
//! longer.extend_from_slice(b"JUNK");
//! let err = Validity::from_der_exact(&longer).unwrap_err();
//! assert_eq!(err.to_string(), "at byte 32: 4 trailing byte(s) after Validity");
//! let err = Validity::from_der_exact(&der[..20]).unwrap_err();
//! assert_eq!(
//!     err.to_string(),
//!     "at byte 0: Validity: length 30 beyond input, only 18 byte(s) remain"
//! );
//! ```
//!
//! [`FromDer::from_der_exact`] and [`FromBer::from_ber_exact`] decode a
//! whole input; [`FromDer::from_der`] and [`FromBer::from_ber`] read one
//! value from the front of it and hand back the rest, which is what the
//! derived decoders call for their fields. See [`DecodeError`] for what an
//! error of the exact decoders tells.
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
//! aliases and ANY, OBJECT IDENTIFIER constants, open types, named bits
//! and constraints), covers custom error types, `ToStatic`, the
//! `debug_derive` print and the `tlvderive` expander, and lists every
//! message the derives report with its cause and fix.
//!
//! # Features
//!
//! - `std` (default): [`ToDer`] and the encoders, `std::error::Error` for
//!   [`Error`]. Without it the crate is `no_std` with `alloc`.

#![cfg_attr(not(feature = "std"), no_std)]
#![forbid(unsafe_code)]
#![warn(missing_docs)]

extern crate alloc;

// Inline hints. The readers on the decoding path are forced inline where
// the build optimises, which the decode figures rest on; in a debug build
// (this crate compiled with debug assertions, as a user's debug build
// compiles it) they are only `#[inline]`: a forced body is copied into every
// caller even unoptimised, and every derived decoder calls several of them
// per field, so a user's debug build would pay for each copy while gaining
// no speed from it. The pair of `cfg_attr` hints on those functions says so.

mod any;
mod choice;
mod depth;
#[cfg(feature = "std")]
mod encode;
mod error;
mod fields;
pub mod guide;
mod header;
mod locate;
pub mod nom;
#[doc(hidden)]
pub mod shard;
mod tostatic;
mod traits;
mod tree;
mod types;

// The derives share their names with traits here only across namespaces.
pub use tlvcore_derive::*;

pub use crate::any::{Any, Children};
pub use crate::choice::{
    no_alternative, unknown_enumerated, Alternatives, EnumeratedValue, Extensible, TagSet,
    MAX_ALTERNATIVE_TAGS,
};
pub use crate::depth::{with_depth_limit, MAX_DEPTH};
#[cfg(feature = "std")]
pub use crate::encode::{
    constructed_der_len, explicit_der_len, fields_der_len, implicit_der_len,
    write_constructed_header, write_der_set_content, write_explicit_der, write_fields_der,
    write_implicit_der, EncodeFields, FieldSink,
};
pub use crate::error::{from_nom_error, DerRule, Error, InvalidValue, ParseResult, Result};
#[cfg(feature = "std")]
pub use crate::error::{SerializeError, SerializeResult};
pub use crate::fields::{
    ber_field, boxed, boxed_option, content_check, content_check_custom, content_from_ber,
    content_from_der, der_default, expect_elements, expect_empty, has_tag,
    refused_with_custom_error, set_components, Decode, DecodeContent, Fields, ReadRules, SetMember,
};
pub use crate::header::{Class, Header, Length, Tag};
pub use crate::locate::{from_ber_exact, from_der_exact, DecodeError, Detail, Step};
#[doc(hidden)]
pub use crate::traits::RuntimeErrorStruct;
#[cfg(feature = "std")]
pub use crate::traits::ToDer;
pub use crate::traits::{CheckDerConstraints, ErrorOf, FromBer, FromDer, Probe, Tagged, ToStatic};
pub use crate::types::boolean::{Boolean, Null};
pub use crate::types::constraint::{check_range, check_size, ConstrainedSize, ConstrainedValue};
pub use crate::types::element::Element;
pub use crate::types::integer::{Enumerated, Integer};
pub use crate::types::lazy::{LazyElement, LazyIntoIter, LazyIter, LazySequenceOf, LazySetOf};
#[doc(hidden)]
pub use crate::types::named_bits::debug as named_bits_debug;
pub use crate::types::named_bits::NamedBits;
pub use crate::types::octets::{BitString, OctetString};
pub use crate::types::oid::Oid;
#[doc(hidden)]
pub use crate::types::oid_const::dotted_content as oid_dotted_content;
pub use crate::types::open::{read_alternative, unknown_id, Encapsulated, OpenType};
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

// The README's example compiles and runs as a doc test.
#[cfg(doctest)]
#[doc = include_str!("../../README.md")]
pub struct ReadmeExample;
