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

// The crate is built in floors, each folder importing only from those
// below it: `error` (the errors, tags and how they print, the notes of
// failing readers), `wire` (headers, elements, the nesting budget, where an
// error lies), `traits`, `encode` and `types`, then `support`, which is
// what derived code calls and nothing else: it is reached through the one
// hidden module below. The root holds the user's API. The inline hints
// and the other choices made for what the crate costs to compile are
// explained once, in ARCHITECTURE.md's "Compile cost".

#[cfg(feature = "std")]
mod encode;
mod error;
pub mod guide;
mod support;
mod traits;
mod types;
mod wire;

// The derives share their names with traits here only across namespaces.
pub use tlvcore_derive::*;

#[cfg(feature = "std")]
pub use crate::encode::{
    explicit_der_len, implicit_der_len, write_explicit_der, write_implicit_der,
};
pub use crate::error::located::{DecodeError, Detail, Step};
pub use crate::error::nom;
pub use crate::error::tag::{Class, Tag, TagSet, MAX_ALTERNATIVE_TAGS};
pub use crate::error::{from_nom_error, DerRule, Error, InvalidValue, ParseResult, Result};
#[cfg(feature = "std")]
pub use crate::error::{SerializeError, SerializeResult};
pub use crate::support::open::{Encapsulated, OpenType};
pub use crate::traits::exact::{from_ber_exact, from_der_exact};
#[cfg(feature = "std")]
pub use crate::traits::ToDer;
pub use crate::traits::{
    Alternatives, CheckDerConstraints, ErrorOf, FromBer, FromDer, Probe, Tagged, ToStatic,
};
pub use crate::types::boolean::{Boolean, Null};
pub use crate::types::constraint::{check_range, check_size, ConstrainedSize, ConstrainedValue};
pub use crate::types::element::Element;
pub use crate::types::enumerated::{EnumeratedValue, Extensible};
pub use crate::types::integer::{Enumerated, Integer};
pub use crate::types::lazy::{LazyElement, LazyIntoIter, LazyIter, LazySequenceOf, LazySetOf};
pub use crate::types::named_bits::NamedBits;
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
pub use crate::wire::any::{Any, Children};
pub use crate::wire::depth::{with_depth_limit, MAX_DEPTH};
pub use crate::wire::header::{Header, Length};

/// What a hand-written [`OpenType`](trait@OpenType) calls: the rules the
/// struct around it reads by, and the reader of one alternative's value.
/// The open-type derive writes the same calls.
pub mod open {
    pub use crate::support::fields::ReadRules;
    pub use crate::support::open::{read_alternative, unknown_id, Encapsulated, OpenType};
}

/// What derived code calls besides the API above. Nothing here is for
/// hand-written code, and any of it may change with any release: the
/// version in the name ties the derives to the runtime they were built
/// for, so that a mismatched pair fails to compile rather than misread.
#[doc(hidden)]
pub mod __private_0_1 {
    pub use crate::support::choice::{no_alternative, unknown_enumerated};
    pub use crate::support::constraint::{ber_checked, ranged_option, sized_option};
    pub use crate::support::der_struct::RuntimeErrorStruct;
    #[cfg(feature = "std")]
    pub use crate::support::encode::{
        constructed_der_len, encode_set_into, encode_struct_into, fields_der_len,
        write_constructed_header, write_der_set_content, write_fields_der, EncodeFields, FieldSink,
    };
    pub use crate::support::fields::{
        ber_field, boxed, boxed_option, content_check, content_check_custom, content_from_ber,
        content_from_der, expect_elements, expect_empty, has_tag, set_components, Decode,
        DecodeContent, Fields, ReadRules, SetMember,
    };
    #[cfg(feature = "std")]
    pub use crate::support::open::DefinedBy;
    pub use crate::support::open::{
        ber_defined_by, ber_explicit_defined_by, ber_optional_explicit_defined_by, distinct_ids,
        read_alternative, unknown_id,
    };
    pub use crate::support::shard;
    pub use crate::types::named_bits::debug as named_bits_debug;
    pub use crate::types::oid_const::dotted_content as oid_dotted_content;
}

// The README's example compiles and runs as a doc test.
#[cfg(doctest)]
#[doc = include_str!("../../README.md")]
pub struct ReadmeExample;
