//! From ASN.1 to Rust structs: the derives, their helper attributes and
//! every message they report.
//!
//! This module holds no code; it is the guide to the derives that
//! `tlvcore` re-exports. Every example below is a doc test that runs with
//! `cargo test`. The certificate structures of the repository's
//! `tests/x509` crate are the long example.
//!
//! One import, `use tlvcore::*;`, brings in the derives, the ASN.1 types
//! and the traits; every example starts with it.
//!
//! # The derives
//!
//! | Derive | ASN.1 | What you get |
//! |---|---|---|
//! | [`BerSequence`](crate::BerSequence) | `SEQUENCE { ... }` | `TryFrom<Any>` and [`Tagged`](crate::Tagged); through them [`FromBer`](crate::FromBer) |
//! | [`DerSequence`](crate::DerSequence) | `SEQUENCE { ... }` | the above, plus [`CheckDerConstraints`](crate::CheckDerConstraints) and [`FromDer`](crate::FromDer) |
//! | [`BerSet`](crate::BerSet) / [`DerSet`](crate::DerSet) | `SET { ... }` | the same, with the SET tag |
//! | [`BerAlias`](crate::BerAlias) / [`DerAlias`](crate::DerAlias) | `A ::= B` | the decoders of a one-field tuple struct |
//! | [`ToDerSequence`](crate::ToDerSequence) | `SEQUENCE { ... }` | `ToDer`: DER encoding (`to_der_vec`) |
//! | [`ToStatic`](macro@crate::ToStatic) | — | `to_static()`: a copy whose lifetimes are all `'static` |
//! | [`ToDerSet`](crate::ToDerSet) / [`ToDerAlias`](crate::ToDerAlias) | `SET { ... }`, `A ::= B` | `ToDer`: a SET in DER's component order, an alias as its field |
//! | [`BerChoice`](crate::BerChoice) / [`DerChoice`](crate::DerChoice) | `CHOICE { ... }` on an enum | `TryFrom<Any>`, [`Probe`](crate::Probe), [`Alternatives`](crate::Alternatives) (and for DER the two DER traits) |
//! | [`ToDerChoice`](crate::ToDerChoice) | `CHOICE { ... }` | `ToDer` of the variant's value |
//! | [`BerEnumerated`](crate::BerEnumerated) / [`DerEnumerated`](crate::DerEnumerated) / [`ToDerEnumerated`](crate::ToDerEnumerated) | `ENUMERATED { ... }` on a C-like enum | the decoders / `ToDer` |
//! | [`OpenType`](derive@crate::OpenType) / [`ToDerOpenType`](crate::ToDerOpenType) | `ANY DEFINED BY`, a table of objects keyed by an OBJECT IDENTIFIER | [`OpenType`](trait@crate::OpenType), which DER and BER read through / `ToDer` of the variant's value |
//!
//! A struct takes one decoding derive (BER or DER; sequence, set or alias)
//! plus `ToDerSequence` and `ToStatic`. A BER and a DER derive on the same
//! struct conflict: both write `TryFrom<Any>`. The DER derives give BER
//! decoding as well (`from_ber`), so pick DER when you need both.
//!
//! # SEQUENCE and SET
//!
//! ```asn1
//! Point ::= SEQUENCE { x INTEGER, y INTEGER }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Point {
//!     pub x: i64,
//!     pub y: i64,
//! }
//!
//! let input = [0x30, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01, 0xff];
//! let (rest, p) = Point::from_der(&input).unwrap();
//! assert_eq!(p, Point { x: 5, y: 1 });
//! assert_eq!(rest, [0xff]); // what follows the element comes back
//! ```
//!
//! - Fields are read in declaration order, each by its type's own decoder.
//! - The element must be a universal, constructed SEQUENCE (`0x30`): the
//!   class and the form count as much as the number.
//! - Content left inside the SEQUENCE after the last field: `from_ber`
//!   skips complete elements there, which is what an extensible type (`...`
//!   in the ASN.1) needs, and refuses anything else; `from_der` refuses it
//!   all, since a DER encoding holds exactly its components.
//! - `BerSet`/`DerSet` match each element of the SET (`0x31`) to its field
//!   by tag, whatever the order in which the fields are declared. BER lets
//!   the sender choose the order and skips elements no field takes; DER
//!   wants the components in ascending tag order (universal, application,
//!   context-specific, private, then by number) and every element taken.
//!   Each field of a set needs a tag of its own, as ASN.1 requires.
//! - A struct with no fields (`struct Empty {}` or `struct Empty;`) is an
//!   empty SEQUENCE: `30 00`.
//! - Fields of borrowed types (`OctetString<'a>`, `Any<'a>`, `Oid<'a>`, ...)
//!   borrow from the input; declare the lifetime on the struct. The
//!   decoders add a lifetime `'ber` of their own (with `'ber: 'a`), so do
//!   not name a parameter `'ber`.
//!
//! Field types: `bool`/[`Boolean`](crate::Boolean), the integer types
//! (range-checked) and [`Integer`](crate::Integer) for big ones,
//! [`Enumerated`](crate::Enumerated), [`Null`](crate::Null),
//! [`OctetString`](crate::OctetString) or `&[u8]`,
//! [`BitString`](crate::BitString), [`Oid`](crate::Oid), the string types
//! ([`Utf8String`](crate::Utf8String),
//! [`PrintableString`](crate::PrintableString),
//! [`Ia5String`](crate::Ia5String), ...), [`UtcTime`](crate::UtcTime),
//! [`GeneralizedTime`](crate::GeneralizedTime), [`Any`](crate::Any), the
//! collections below and every struct that derives a decoder itself.
//!
//! # SEQUENCE OF and SET OF
//!
//! `Vec<T>` (or [`SequenceOf<T>`](crate::SequenceOf)) is a `SEQUENCE OF T`,
//! [`SetOf<T>`](crate::SetOf) a `SET OF T`. They need no derive: use them
//! as field types, or name them with a type alias
//! (`pub type RdnSequence<'a> = Vec<Rdn<'a>>;`).
//!
//! ```
//! use tlvcore::*;
//!
//! /// Route ::= SEQUENCE { stops SEQUENCE OF INTEGER, labels SET OF PrintableString }
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Route<'a> {
//!     pub stops: Vec<u16>,
//!     pub labels: SetOf<PrintableString<'a>>,
//! }
//!
//! let der = [
//!     0x30, 0x0e, // SEQUENCE
//!     0x30, 0x06, 0x02, 0x01, 0x03, 0x02, 0x01, 0x09, // SEQUENCE OF: 3, 9
//!     0x31, 0x04, 0x13, 0x02, b'A', b'7', // SET OF: "A7"
//! ];
//! let (_, route) = Route::from_der(&der).unwrap();
//! assert_eq!(route.stops, [3, 9]);
//! assert_eq!(route.labels.0[0].as_str(), "A7");
//! ```
//!
//! When the collection is a type of its own that deserves methods, wrap it
//! in an alias (next section).
//!
//! # Aliases: `A ::= B`, and ANY
//!
//! A one-field tuple struct with `BerAlias` or `DerAlias` decodes exactly
//! like its field and has the field type's tag:
//!
//! ```
//! use tlvcore::*;
//!
//! /// SubjectKeyIdentifier ::= KeyIdentifier ::= OCTET STRING
//! #[derive(DerAlias, Debug, PartialEq)]
//! pub struct KeyIdentifier<'a>(pub OctetString<'a>);
//!
//! let (_, id) = KeyIdentifier::from_der(&[0x04, 0x03, 0xde, 0xad, 0x01]).unwrap();
//! assert_eq!(id.0.as_bytes(), [0xde, 0xad, 0x01]);
//! ```
//!
//! An alias of [`Any`](crate::Any) accepts any element and keeps it as it
//! came. This models `ANY`, and a `CHOICE` the derives cannot express: keep
//! the element and tell the alternatives apart by its tag. The derives know
//! the field type by its path, `Any<'a>`, `tlvcore::Any<'a>` or
//! `::tlvcore::Any<'a>` (also when a macro hands it over as a `$t:ty`); a
//! type of another name, or an `Any` of another module, is decoded by its
//! own conversion like any other field type.
//!
//! ```
//! use tlvcore::*;
//!
//! /// GeneralName ::= CHOICE { rfc822Name [1] IA5String, dNSName [2] IA5String, ... }
//! #[derive(DerAlias, Debug, PartialEq)]
//! pub struct GeneralName<'a>(pub Any<'a>);
//!
//! impl<'a> GeneralName<'a> {
//!     pub fn dns_name(&self) -> Option<&'a [u8]> {
//!         if self.0.tag() == Tag(2) {
//!             Some(self.0.data)
//!         } else {
//!             None
//!         }
//!     }
//! }
//!
//! let (_, name) = GeneralName::from_der(b"\x82\x0bexample.com").unwrap();
//! assert_eq!(name.dns_name(), Some(&b"example.com"[..]));
//! ```
//!
//! Such an alias has no tag, so it gets neither `Tagged` nor
//! `CheckDerConstraints`: it cannot be a field of a DER struct (whose
//! constraint check calls `CheckDerConstraints` on every field type) nor
//! the element of a `Vec`/`SetOf` (which need the element's tag). There,
//! use `Any<'a>` itself as the field or element type, and put the helper
//! in a function. Whether a field type counts as `Any` is decided from its
//! text: write it `Any<'a>`, not `tlvcore::Any<'a>` or `&Any`.
//!
//! # OPTIONAL and DEFAULT: `#[optional]`, `#[default(v)]`
//!
//! ```asn1
//! BasicConstraints ::= SEQUENCE {
//!     cA                BOOLEAN DEFAULT FALSE,
//!     pathLenConstraint INTEGER (0..MAX) OPTIONAL }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct BasicConstraints {
//!     #[default(false)]
//!     pub ca: bool,
//!     #[optional]
//!     pub path_len: Option<u32>,
//! }
//!
//! let (_, ca) = BasicConstraints::from_der(&[0x30, 0x06, 0x01, 0x01, 0xff, 0x02, 0x01, 0x00])
//!     .unwrap();
//! assert_eq!(ca, BasicConstraints { ca: true, path_len: Some(0) });
//!
//! let (_, leaf) = BasicConstraints::from_der(&[0x30, 0x00]).unwrap();
//! assert_eq!(leaf, BasicConstraints { ca: false, path_len: None });
//! ```
//!
//! - `OPTIONAL`: declare the field as `Option<T>` and mark it `#[optional]`
//!   (the derives refuse `#[optional]` on a type not written `Option<…>`).
//!   An untagged optional field is absent when the input is used up or the
//!   next element's tag (number and class) is not `T`'s. As X.680 says,
//!   the tags of a run of OPTIONAL and DEFAULT fields and of the field after
//!   it must differ (and those of all fields of a SET), or a decoder could
//!   not tell them apart: the derives refuse such a struct when it compiles
//!   (`field `b` takes a tag that field `a` takes`); tag one of them.
//! - `DEFAULT v`: `#[default(v)]` on a field of the plain type. Any
//!   expression works: `#[default(Version::V1)]`, `#[default(Vec::new())]`.
//!   `#[default]` implies `#[optional]`.
//! - DER never encodes a DEFAULT component that holds its default value
//!   (X.690 11.5), so `from_der` refuses one written out
//!   (`Error::NonDer(DerRule::DefaultEncoded)`), while `from_ber` takes it.
//!   The check compares the decoded value with the default, so under a DER
//!   derive the field's type needs `PartialEq`.
//!
//! # Tags: `#[tag_explicit(..)]`, `#[tag_implicit(..)]` and the four classes
//!
//! `[n] EXPLICIT` wraps the complete inner element in a constructed element
//! tagged `n`; `[n] IMPLICIT` replaces the inner element's tag.
//!
//! | ASN.1 | attribute |
//! |---|---|
//! | `[5]` (context-specific) | `#[tag_explicit(5)]` / `#[tag_implicit(5)]` |
//! | `[APPLICATION 5]` | `#[tag_explicit(APPLICATION 5)]` |
//! | `[PRIVATE 5]` | `#[tag_implicit(PRIVATE 5)]` |
//! | `[UNIVERSAL 5]` | `#[tag_implicit(UNIVERSAL 5)]` |
//!
//! ```asn1
//! Receipt ::= SEQUENCE {
//!     version [0] EXPLICIT INTEGER DEFAULT 0,
//!     serial  INTEGER,
//!     ticket  [APPLICATION 1] EXPLICIT OCTET STRING }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Receipt<'a> {
//!     #[tag_explicit(0)]
//!     #[default(0)]
//!     pub version: u32,
//!     pub serial: u32,
//!     #[tag_explicit(APPLICATION 1)]
//!     pub ticket: OctetString<'a>,
//! }
//!
//! let der = [
//!     0x30, 0x0e,
//!     0xa0, 0x03, 0x02, 0x01, 0x02, // [0] { INTEGER 2 }
//!     0x02, 0x01, 0x07, //             INTEGER 7
//!     0x61, 0x04, 0x04, 0x02, b'h', b'i', // [APPLICATION 1] { OCTET STRING "hi" }
//! ];
//! let (_, r) = Receipt::from_der(&der).unwrap();
//! assert_eq!((r.version, r.serial, r.ticket.as_bytes()), (2, 7, &b"hi"[..]));
//!
//! // Without the version element the default applies.
//! let der = [0x30, 0x09, 0x02, 0x01, 0x07, 0x61, 0x04, 0x04, 0x02, b'h', b'i'];
//! assert_eq!(Receipt::from_der(&der).unwrap().1.version, 0);
//! ```
//!
//! ```asn1
//! Contact ::= SEQUENCE {
//!     email [1] IMPLICIT IA5String OPTIONAL,
//!     phone [PRIVATE 2] IMPLICIT NumericString OPTIONAL }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Contact<'a> {
//!     #[tag_implicit(1)]
//!     #[optional]
//!     pub email: Option<Ia5String<'a>>,
//!     #[tag_implicit(PRIVATE 2)]
//!     #[optional]
//!     pub phone: Option<NumericString<'a>>,
//! }
//!
//! // [1] "a@b" then [PRIVATE 2] "123": the identifiers are 0x81 and 0xc2.
//! let der = [0x30, 0x0a, 0x81, 0x03, b'a', b'@', b'b', 0xc2, 0x03, b'1', b'2', b'3'];
//! let (_, c) = Contact::from_der(&der).unwrap();
//! assert_eq!(c.email.unwrap().as_str(), "a@b");
//! assert_eq!(c.phone.unwrap().as_str(), "123");
//!
//! let (_, c) = Contact::from_der(&[0x30, 0x05, 0xc2, 0x03, b'1', b'2', b'3']).unwrap();
//! assert!(c.email.is_none());
//! ```
//!
//! - The class word is case-insensitive (`application 5` works); there is
//!   no word for context-specific: leave it out. Numbers go up to 65535 and
//!   may be written in any Rust integer form (`0x10`, `5u8`); numbers from
//!   31 on use the multi-octet identifier form.
//! - In a module with `IMPLICIT TAGS` write `tag_implicit` on every tagged
//!   field except those of a CHOICE or ANY type, which are always tagged
//!   explicitly.
//! - A tagged field with `#[optional]` or `#[default]` is absent when the
//!   input is used up or the next element has another tag number. Only the
//!   number is compared: an element with the right number and another class
//!   is handed to the tagged decoder, which reports the wrong class.
//! - When the tag belongs to the type itself (`Ticket ::= [APPLICATION 1]
//!   SEQUENCE {...}`), put it in the type:
//!   [`TaggedValue<T, E, Explicit | Implicit, CLASS, N>`](crate::TaggedValue)
//!   and its short forms [`TaggedExplicit`](crate::TaggedExplicit),
//!   [`TaggedImplicit`](crate::TaggedImplicit) (context-specific),
//!   [`ApplicationExplicit`](crate::ApplicationExplicit) and
//!   [`ApplicationImplicit`](crate::ApplicationImplicit) are field types
//!   that carry their tag, and an alias of one gives the type its name.
//!
//! ```
//! use tlvcore::*;
//!
//! /// Ticket ::= [APPLICATION 1] EXPLICIT SEQUENCE { realm UTF8String }
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct TicketBody<'a> {
//!     pub realm: Utf8String<'a>,
//! }
//!
//! #[derive(DerAlias, Debug, PartialEq)]
//! pub struct Ticket<'a>(pub ApplicationExplicit<TicketBody<'a>, Error, 1>);
//!
//! let der = [0x61, 0x07, 0x30, 0x05, 0x0c, 0x03, b'E', b'X', b'A'];
//! let (_, t) = Ticket::from_der(&der).unwrap();
//! assert_eq!(t.0.inner().realm.as_str(), "EXA");
//! ```
//!
//! # Encoding: `ToDerSequence`
//!
//! `ToDerSequence` writes the universal SEQUENCE header and then every
//! field as the decoders read it. Its `ToDer` impl is generated under
//! `#[cfg(feature = "std")]`, which rustc evaluates in **your** crate, not
//! in `tlvcore`: without a feature `std` of your own the impl silently
//! disappears, `to_der_vec` is "not found", and rustc's hint to update the
//! derive crate leads nowhere. Declare the feature, on by default and
//! forwarding to `tlvcore/std` (these examples run as tlvcore's own doc
//! tests, where it is on):
//!
//! ```toml
//! [features]
//! default = ["std"]
//! std = ["tlvcore/std"]
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Point {
//!     pub x: i64,
//!     pub y: i64,
//! }
//!
//! let der = Point { x: 5, y: -1 }.to_der_vec().unwrap();
//! assert_eq!(der, [0x30, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0xff]);
//! assert_eq!(Point::from_der(&der).unwrap().1, Point { x: 5, y: -1 });
//! ```
//!
//! - a `tag_explicit` field is written inside a constructed header of its
//!   tag, around the field's complete encoding;
//! - a `tag_implicit` field has its own tag replaced by the helper tag; the
//!   rest of its header stays, so a nested struct stays constructed;
//! - an `optional` field that is `None` is left out, tagged or not;
//! - a `default` field equal to its default is left out, as DER requires,
//!   which takes `PartialEq` on the field's type (the default expression
//!   is compared with `!=`);
//! - a `BerSet`/`DerSet` struct is still written as a SEQUENCE by
//!   `ToDerSequence`; `ToDerSet` writes it as a SET (below).
//!
//! So a value the DER decoder read is written back to the bytes it came
//! from:
//!
//! ```
//! use tlvcore::*;
//!
//! /// Versioned ::= SEQUENCE { version [0] EXPLICIT INTEGER DEFAULT 0,
//! ///     id [1] IMPLICIT OCTET STRING OPTIONAL, serial INTEGER }
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Versioned<'a> {
//!     #[tag_explicit(0)]
//!     #[default(0)]
//!     pub version: u32,
//!     #[tag_implicit(1)]
//!     #[optional]
//!     pub id: Option<OctetString<'a>>,
//!     pub serial: u32,
//! }
//!
//! let full = [0x30, 0x0b, 0xa0, 0x03, 0x02, 0x01, 0x02, 0x81, 0x01, 0xaa, 0x02, 0x01, 0x07];
//! let (_, v) = Versioned::from_der(&full).unwrap();
//! assert_eq!((v.version, v.serial), (2, 7));
//! assert_eq!(v.to_der_vec().unwrap(), full);
//!
//! // Version 0 is the default and no id: both are left out.
//! let v = Versioned { version: 0, id: None, serial: 7 };
//! assert_eq!(v.to_der_vec().unwrap(), [0x30, 0x03, 0x02, 0x01, 0x07]);
//! ```
//!
//! The encoder alone declares the field attributes too, so a struct may
//! derive `ToDerSequence` without a decoder. Tags carried by field types
//! (`TaggedExplicit`, ...) are written by those types, as before.
//!
//! The encoder measures each level from its fields' lengths, so writing a
//! value costs about its size times its depth of nesting. It builds with
//! the same Rust 1.63 as decoding.
//!
//! What was read by BER is written in DER: an `Any` whose content holds
//! indefinite lengths, long-form lengths or segmented strings is written
//! with definite, shortest lengths and each string in one primitive
//! segment; content with no DER form but by knowing its type (a BOOLEAN
//! `01`) is an error. A time is written in its one DER form, in UTC with
//! seconds and no trailing zero in its fraction, whatever form it was read
//! in; a field out of its range (month 13, year 10000) is an error.
//!
//! # Encoding a SET: `ToDerSet`
//!
//! DER writes the components of a SET ascending by tag: class first
//! (universal, application, context-specific, private), then number,
//! whatever order the definition lists them in. `ToDerSet` sorts as it
//! writes; a component whose tag only its value knows (an untagged CHOICE,
//! `Any`) is placed by the header it writes. Fields are handled as by
//! `ToDerSequence`.
//!
//! ```asn1
//! Range ::= SET { high [1] IMPLICIT INTEGER, low [0] IMPLICIT INTEGER,
//!                 flag BOOLEAN DEFAULT FALSE }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSet, ToDerSet, Debug, PartialEq)]
//! pub struct Range {
//!     #[tag_implicit(1)]
//!     pub high: u8,
//!     #[tag_implicit(0)]
//!     pub low: u8,
//!     #[default(false)]
//!     pub flag: bool,
//! }
//!
//! let range = Range { high: 20, low: 10, flag: true };
//! let der = range.to_der_vec().unwrap();
//! assert_eq!(der, [0x31, 0x09, 0x01, 0x01, 0xff, 0x80, 0x01, 0x0a, 0x81, 0x01, 0x14]);
//! assert_eq!(Range::from_der(&der).unwrap().1, range);
//! ```
//!
//! `ToDerAlias` writes a one-field tuple struct as its field, under the
//! field's helper tag if it has one:
//!
//! ```
//! use tlvcore::*;
//!
//! /// CertificateSerialNumber ::= INTEGER
//! #[derive(DerAlias, ToDerAlias, Debug, PartialEq)]
//! pub struct Serial<'a>(pub Integer<'a>);
//!
//! /// Version ::= [0] EXPLICIT INTEGER (written only)
//! #[derive(ToDerAlias)]
//! pub struct Version(#[tag_explicit(0)] pub u32);
//!
//! let (_, serial) = Serial::from_der(&[0x02, 0x02, 0x01, 0x00]).unwrap();
//! assert_eq!(serial.to_der_vec().unwrap(), [0x02, 0x02, 0x01, 0x00]);
//! assert_eq!(Version(2).to_der_vec().unwrap(), [0xa0, 0x03, 0x02, 0x01, 0x02]);
//! ```
//!
//! # CHOICE: `BerChoice`, `DerChoice`, `ToDerChoice`
//!
//! A CHOICE is an enum with one variant per alternative. Each variant holds
//! one field (tuple or named), or none for a `NULL` alternative. Its tag is
//! its field type's own, or the variant's `#[tag_explicit(..)]` /
//! `#[tag_implicit(..)]`, written as on fields (the four classes too):
//!
//! ```asn1
//! GeneralName ::= CHOICE {
//!     rfc822Name    [1] IMPLICIT IA5String,
//!     dNSName       [2] IMPLICIT IA5String,
//!     directoryName [4] EXPLICIT Name,     -- Name is a CHOICE: EXPLICIT
//!     registeredID  [8] IMPLICIT OBJECT IDENTIFIER }
//! Time ::= CHOICE { utcTime UTCTime, generalTime GeneralizedTime }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerChoice, ToDerChoice, Debug, PartialEq)]
//! pub enum GeneralName<'a> {
//!     #[tag_implicit(1)]
//!     Rfc822(Ia5String<'a>),
//!     #[tag_implicit(2)]
//!     Dns(Ia5String<'a>),
//!     #[tag_explicit(4)]
//!     Directory(Any<'a>),
//!     #[tag_implicit(8)]
//!     Registered { id: Oid<'a> },
//! }
//!
//! #[derive(DerChoice, ToDerChoice, Debug, PartialEq)]
//! pub enum Time {
//!     Utc(UtcTime),
//!     General(GeneralizedTime),
//! }
//!
//! let der = b"\x82\x0bexample.com";
//! let (_, name) = GeneralName::from_der(der).unwrap();
//! assert!(matches!(&name, GeneralName::Dns(s) if s.as_str() == "example.com"));
//! assert_eq!(name.to_der_vec().unwrap(), der);
//!
//! // A CHOICE is a field type like any other, also optional or EXPLICIT.
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Validity {
//!     pub not_before: Time,
//!     #[tag_explicit(0)]
//!     #[optional]
//!     pub not_after: Option<Time>,
//! }
//! let der = b"\x30\x0f\x17\x0d250101000000Z";
//! let (_, v) = Validity::from_der(der).unwrap();
//! assert!(matches!(v.not_before, Time::Utc(_)) && v.not_after.is_none());
//! assert_eq!(v.to_der_vec().unwrap(), der);
//! ```
//!
//! The decoder reads the header, takes the one alternative whose class and
//! number match and reads the element as it (DER: by DER rules). An element
//! no alternative takes is [`Error::NoAlternative`](crate::Error), whose
//! text names the tag found and the tags expected. An untagged `Any`
//! variant takes every element; it must be the last.
//!
//! Two alternatives must differ in tag. Between helper tags the derive
//! checks it (`CHOICE variant `B` has the tag [1] of variant `A``, at the
//! second variant). Untagged alternatives are known only from their types:
//! the derive gathers all tags in the constant
//! [`Alternatives::TAGS`](crate::Alternatives), whose evaluation fails with
//! `CHOICE C: variant `B` takes a tag that an earlier variant takes` when
//! your crate compiles (for a CHOICE with type parameters, when it is first
//! decoded). A nested untagged CHOICE brings all its tags.
//!
//! A CHOICE has no tag of its own, so it cannot be IMPLICIT (X.680 forbids
//! it too): `#[tag_implicit]` on a field of a CHOICE type does not compile
//! (`Tagged` is not implemented), in the encoder as in the decoders; use
//! `#[tag_explicit]`.
//!
//! # Recursive types: `Box`, and how deep input may nest
//!
//! A type that contains itself keeps itself behind a `Box`, as any Rust
//! type must; a field or an alternative of type `Box<T>` or
//! `Option<Box<T>>` is read as `T` and boxed, written and checked as `T`.
//! A `Vec` needs no box. LDAP's search filter, with IMPLICIT tags:
//!
//! ```
//! use tlvcore::*;
//!
//! /// Filter ::= CHOICE { and [0] SET OF Filter, not [2] Filter,
//! ///     present [7] OCTET STRING }
//! #[derive(DerChoice, ToDerChoice, Debug, PartialEq)]
//! pub enum Filter<'a> {
//!     #[tag_implicit(0)]
//!     And(SetOf<Filter<'a>>),
//!     #[tag_explicit(2)]
//!     Not(Box<Filter<'a>>),
//!     #[tag_implicit(7)]
//!     Present(OctetString<'a>),
//! }
//!
//! /// Node ::= SEQUENCE { value INTEGER, next Node OPTIONAL }
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Node {
//!     pub value: u32,
//!     #[optional]
//!     pub next: Option<Box<Node>>,
//! }
//!
//! // (!(cn=*))
//! let der = b"\xa2\x04\x87\x02cn";
//! let f = Filter::from_der_exact(der).unwrap();
//! assert_eq!(f, Filter::Not(Box::new(Filter::Present(OctetString::new(&b"cn"[..])))));
//! assert_eq!(f.to_der_vec().unwrap(), der);
//!
//! let der = b"\x30\x08\x02\x01\x01\x30\x03\x02\x01\x02";
//! let n = Node::from_der_exact(der).unwrap();
//! assert_eq!(n.next.as_ref().map(|n| n.value), Some(2));
//! ```
//!
//! Input decides how deep such a value nests, so every decoder keeps to one
//! budget: each constructed element read inside another (a SEQUENCE or SET,
//! a SEQUENCE OF or SET OF, an EXPLICIT tag, an IMPLICIT tag on a
//! constructed element, a BER constructed string, an indefinite length)
//! spends a level of it, and a read past [`MAX_DEPTH`](crate::MAX_DEPTH)
//! (32) levels fails with [`Error::DepthExceeded`](crate::Error), located
//! like any other error, instead of running the stack out. Real data nests
//! less: a certificate about a dozen levels, CMS around it about twenty. For one call that needs
//! more (or should allow less), [`with_depth_limit`](crate::with_depth_limit)
//! sets the budget; the DER checks and the encoders spend the same budget
//! where they recurse, so a value decoded under a larger limit is encoded
//! under it too.
//!
//! ```
//! # use tlvcore::*;
//! # #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! # pub struct Node { pub value: u32, #[optional] pub next: Option<Box<Node>> }
//! // 100 nodes, each inside the one before.
//! let mut node = Node { value: 0, next: None };
//! for value in 1..100 {
//!     node = Node { value, next: Some(Box::new(node)) };
//! }
//! assert!(node.to_der_vec().is_err());
//! let der = with_depth_limit(100, || node.to_der_vec()).unwrap();
//! let err = Node::from_der_exact(&der).unwrap_err();
//! assert_eq!(*err.error(), Error::DepthExceeded { limit: 32 });
//! let read = with_depth_limit(100, || Node::from_der_exact(&der)).unwrap();
//! assert_eq!(read, node);
//! ```
//!
//! Without the `std` feature there are no thread locals: one budget then
//! serves the whole program, shared by decoders that run at once.
//!
//! # ENUMERATED: `BerEnumerated`, `DerEnumerated`, `ToDerEnumerated`
//!
//! ```asn1
//! CRLReason ::= ENUMERATED { unspecified (0), keyCompromise (1),
//!     cACompromise (2), removeFromCRL (8) }
//! ```
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerEnumerated, ToDerEnumerated, Debug, Clone, Copy, PartialEq)]
//! pub enum CrlReason {
//!     Unspecified = 0,
//!     KeyCompromise = 1,
//!     CaCompromise = 2,
//!     RemoveFromCrl = 8,
//! }
//!
//! assert_eq!(CrlReason::from_der(&[0x0a, 0x01, 0x08]).unwrap().1, CrlReason::RemoveFromCrl);
//! assert_eq!(CrlReason::CaCompromise.to_der_vec().unwrap(), [0x0a, 0x01, 0x02]);
//! let err = Error::from(CrlReason::from_der(&[0x0a, 0x01, 0x05]).unwrap_err());
//! assert_eq!(err.to_string(), "ENUMERATED CrlReason has no value 5");
//! ```
//!
//! Every variant is a unit variant with its value as discriminant (negative
//! values too, any `#[repr]`; compared as `i64`). The decoding derives
//! also implement [`EnumeratedValue`](crate::EnumeratedValue), on which
//! [`Extensible`](crate::Extensible) builds: a field of an extensible
//! enumeration (`...` in the ASN.1) declared `Extensible<CrlReason>` keeps
//! a value of a later version as `Extensible::Unknown(n)`:
//!
//! ```
//! # use tlvcore::*;
//! # #[derive(DerEnumerated, Debug, Clone, Copy, PartialEq)]
//! # pub enum CrlReason { Unspecified = 0, KeyCompromise = 1 }
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Entry {
//!     pub reason: Extensible<CrlReason>,
//! }
//!
//! let der = [0x30, 0x03, 0x0a, 0x01, 0x0b];
//! let (_, entry) = Entry::from_der(&der).unwrap();
//! assert_eq!(entry.reason, Extensible::Unknown(11));
//! assert_eq!(entry.to_der_vec().unwrap(), der);
//! ```
//!
//! # OBJECT IDENTIFIER constants: `oid!`
//!
//! [`oid!`](crate::oid!) encodes an identifier while your crate compiles,
//! into an `Oid<'static>` that borrows a constant: comparing it with a
//! decoded `Oid` allocates nothing and compares the content octets. An
//! identifier that is none (`"1.40.3"`, `"3.1"`, `"1.02"`) stops the build.
//!
//! ```
//! use tlvcore::*;
//!
//! const ID_CE_BASIC_CONSTRAINTS: Oid<'static> = oid!("2.5.29.19");
//! const ID_CE_KEY_USAGE: Oid<'static> = oid!(2, 5, 29, 15);
//!
//! let (_, id) = Oid::from_der(b"\x06\x03\x55\x1d\x0f").unwrap();
//! assert!(id == ID_CE_KEY_USAGE && id != ID_CE_BASIC_CONSTRAINTS);
//! ```
//!
//! Write the dotted form as a string: rustfmt reads a bare `2.5.29.19` as
//! field accesses and spaces it. The comma form is what a list of arcs
//! becomes. A constant is not a pattern (`Oid` holds a `Cow`); tell
//! several apart with `==`, or, among many, with one `match` on
//! [`Oid::selector`](crate::Oid::selector) against their
//! [`const_selector`](crate::Oid::const_selector)s, as the open types
//! below do.
//!
//! # Open types: `OpenType`, `ToDerOpenType` and `#[defined_by(..)]`
//!
//! ```asn1
//! AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
//!     parameters ANY DEFINED BY algorithm OPTIONAL }
//! Extension ::= SEQUENCE { extnID OBJECT IDENTIFIER,
//!     critical BOOLEAN DEFAULT FALSE,
//!     extnValue OCTET STRING -- the DER of the value extnID selects -- }
//! ContentInfo ::= SEQUENCE { contentType ContentType,
//!     content [0] EXPLICIT ANY DEFINED BY contentType OPTIONAL }
//! ```
//!
//! A field whose type an identifier read before it selects is an enum of
//! the alternatives that derives [`OpenType`](trait@crate::OpenType) (and
//! `ToDerOpenType` to encode): each variant carries its identifier,
//! `#[oid(NAME)]` naming an `Oid<'static>` constant or `#[oid("1.3.101.112")]`
//! giving the arcs, and holds the alternative's value as its one field. A
//! value that may be absent is an `Option` (RSA's NULL parameters read
//! whether present or not, and are written back as they came), one that
//! must be absent a unit variant. The catch-all variant, `#[other]`, holds
//! the value of every other identifier untyped (`Option<Any<'a>>`, `Any`
//! where the value must be there); without one, an identifier no variant
//! has is refused. On the struct, `#[defined_by(algorithm)]` ties the field
//! to the identifier field before it: the decoders read the alternative it
//! selects, by the struct's rules (DER or BER), and the encoder refuses a
//! value whose variant is not the identifier's, so that whatever is
//! written reads back as itself. An open-type field may stand under an
//! explicit tag, OPTIONAL or not; an untagged one says what absence means
//! through its alternatives, so it takes neither `#[optional]` nor
//! `#[default]`. [`Encapsulated<T>`](crate::Encapsulated) reads the value
//! inside an OCTET STRING, as an extension carries it.
//!
//! ```
//! use tlvcore::*;
//!
//! const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");
//! const BASIC_CONSTRAINTS: Oid<'static> = oid!("2.5.29.19");
//!
//! #[derive(OpenType, ToDerOpenType, Debug, PartialEq)]
//! pub enum Parameters<'a> {
//!     #[oid(RSA_ENCRYPTION)]
//!     Rsa(Option<Null>),
//!     #[oid("1.3.101.112")]
//!     Ed25519,
//!     #[other]
//!     Other(Option<Any<'a>>),
//! }
//!
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct AlgorithmIdentifier<'a> {
//!     pub algorithm: Oid<'a>,
//!     #[defined_by(algorithm)]
//!     pub parameters: Parameters<'a>,
//! }
//!
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct BasicConstraints {
//!     #[default(false)]
//!     pub ca: bool,
//!     #[optional]
//!     pub path_len: Option<u32>,
//! }
//!
//! #[derive(OpenType, ToDerOpenType, Debug, PartialEq)]
//! pub enum ExtensionValue<'a> {
//!     #[oid(BASIC_CONSTRAINTS)]
//!     BasicConstraints(Encapsulated<BasicConstraints>),
//!     #[other]
//!     Other(OctetString<'a>),
//! }
//!
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Extension<'a> {
//!     pub extn_id: Oid<'a>,
//!     #[default(false)]
//!     pub critical: bool,
//!     #[defined_by(extn_id)]
//!     pub extn_value: ExtensionValue<'a>,
//! }
//!
//! # fn main() -> core::result::Result<(), Box<dyn std::error::Error>> {
//! // rsaEncryption with NULL parameters, and with none: both read, and
//! // each is written back as it came.
//! let null = b"\x30\x0d\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x01\x01\x05\x00";
//! let alg = AlgorithmIdentifier::from_der_exact(null)?;
//! assert_eq!(alg.parameters, Parameters::Rsa(Some(Null)));
//! assert_eq!(alg.to_der_vec()?, null);
//! let absent = b"\x30\x0b\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x01\x01";
//! assert_eq!(AlgorithmIdentifier::from_der_exact(absent)?.parameters, Parameters::Rsa(None));
//!
//! // Ed25519's parameters must be absent: a NULL after it is refused.
//! let ed = b"\x30\x07\x06\x03\x2b\x65\x70\x05\x00";
//! assert!(AlgorithmIdentifier::from_der_exact(ed).is_err());
//!
//! // basicConstraints, critical, cA TRUE inside the OCTET STRING; under
//! // DER the value inside is held to DER too.
//! let der = b"\x30\x0f\x06\x03\x55\x1d\x13\x01\x01\xff\x04\x05\x30\x03\x01\x01\xff";
//! let ext = Extension::from_der_exact(der)?;
//! let expected = BasicConstraints { ca: true, path_len: None };
//! assert_eq!(ext.extn_value, ExtensionValue::BasicConstraints(Encapsulated(expected)));
//! assert_eq!(ext.to_der_vec()?, der);
//!
//! // Written under an identifier that selects another alternative, a value
//! // is refused: it would not read back as itself.
//! let wrong = AlgorithmIdentifier { algorithm: BASIC_CONSTRAINTS, parameters: Parameters::Ed25519 };
//! assert_eq!(
//!     wrong.to_der_vec().unwrap_err().to_string(),
//!     "cannot encode: invalid open type: \
//!      the value is not of the alternative its OBJECT IDENTIFIER selects"
//! );
//! # Ok(())
//! # }
//! ```
//!
//! Under an explicit tag, OPTIONAL, as CMS carries its content:
//!
//! ```
//! use tlvcore::*;
//!
//! const ID_DATA: Oid<'static> = oid!("1.2.840.113549.1.7.1");
//!
//! #[derive(OpenType, ToDerOpenType, Debug, PartialEq)]
//! pub enum Content<'a> {
//!     #[oid(ID_DATA)]
//!     Data(OctetString<'a>),
//!     #[other]
//!     Other(Any<'a>),
//! }
//!
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct ContentInfo<'a> {
//!     pub content_type: Oid<'a>,
//!     #[tag_explicit(0)]
//!     #[optional]
//!     #[defined_by(content_type)]
//!     pub content: Option<Content<'a>>,
//! }
//!
//! // What `openssl cms -data_create` writes for "hello", then the same
//! // streamed: indefinite lengths, the data in segments.
//! let der = b"\x30\x14\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x01\xa0\x07\x04\x05hello";
//! let info = ContentInfo::from_der_exact(der).unwrap();
//! assert_eq!(info.content, Some(Content::Data(OctetString::new(&b"hello"[..]))));
//! let ber = b"\x30\x80\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x01\
//!             \xa0\x80\x24\x80\x04\x05hello\x00\x00\x00\x00\x00\x00";
//! let streamed = ContentInfo::from_ber_exact(ber).unwrap();
//! assert_eq!(streamed.to_der_vec().unwrap(), der);
//! ```
//!
//! The derive emits what [`OpenType`](trait@crate::OpenType)'s documentation
//! says, where a hand-written impl is shown too: one `match` on the
//! identifier's [`selector`](crate::Oid::selector), one comparison in full
//! of the alternative found, then the alternative's reading as a plain
//! field would do it. Two alternatives of one identifier stop the build.
//! `tests/x509/src/alg.rs` types a certificate's algorithm parameters
//! (RSA, RSASSA-PSS, EC named and explicit curves, Ed25519) and an
//! elliptic curve's FieldID this way, `tests/e2e/src/open.rs` its
//! extension values, reading and writing back the CA bundle;
//! `bench/open_type_bench.rs` measures what the choice costs.
//!
//! A value that breaks its type's rule fails the whole structure around
//! it. Where that is too much, keep the field the OCTET STRING it is on
//! the wire and read the open type from it afterwards, as
//! `tests/x509/src/ext_open.rs` does for a certificate's extensions: two
//! CAs of Debian's bundle write KeyUsage with a trailing zero bit, which
//! DER refuses for named bits, and their certificates still read, with an
//! error for that one value.
//!
//! # Named bits: `named_bits!`, and named numbers
//!
//! ```asn1
//! KeyUsage ::= BIT STRING { digitalSignature (0), nonRepudiation (1),
//!     keyEncipherment (2), dataEncipherment (3), keyAgreement (4),
//!     keyCertSign (5), cRLSign (6), encipherOnly (7), decipherOnly (8) }
//! Version ::= INTEGER { v1(0), v2(1), v3(2) }
//! ```
//!
//! In a BIT STRING whose type names its bits, trailing zero bits mean
//! nothing: DER writes the string without them (X.690 11.2.2) and a DER
//! reader refuses a string that has them, as a BER one does not.
//! [`named_bits!`](crate::named_bits!) declares such a type: one constant
//! per name, joined with `|`, tested with `contains`, and the bits no name
//! covers kept and written back. [`NamedBits`](crate::NamedBits) is the
//! set of bits inside, usable alone.
//!
//! ```
//! use tlvcore::*;
//!
//! named_bits! {
//!     /// ReasonFlags ::= BIT STRING { unused (0), keyCompromise (1),
//!     ///     cACompromise (2), affiliationChanged (3), superseded (4),
//!     ///     cessationOfOperation (5), certificateHold (6),
//!     ///     privilegeWithdrawn (7), aACompromise (8) }
//!     pub struct ReasonFlags {
//!         UNUSED = 0,
//!         KEY_COMPROMISE = 1,
//!         CA_COMPROMISE = 2,
//!         AFFILIATION_CHANGED = 3,
//!         SUPERSEDED = 4,
//!         CESSATION_OF_OPERATION = 5,
//!         CERTIFICATE_HOLD = 6,
//!         PRIVILEGE_WITHDRAWN = 7,
//!         AA_COMPROMISE = 8,
//!     }
//! }
//!
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Revocation {
//!     pub reasons: ReasonFlags,
//! }
//!
//! let flags = ReasonFlags::KEY_COMPROMISE | ReasonFlags::SUPERSEDED;
//! let der = Revocation { reasons: flags }.to_der_vec().unwrap();
//! // Five bits, the last one: three unused.
//! assert_eq!(der, b"\x30\x04\x03\x02\x03\x48");
//! let (_, back) = Revocation::from_der(&der).unwrap();
//! assert!(back.reasons.contains(ReasonFlags::SUPERSEDED));
//!
//! // The same bits padded to eight: BER, not DER.
//! let padded = b"\x30\x04\x03\x02\x00\x48";
//! let err = Revocation::from_der_exact(padded).unwrap_err();
//! assert!(err.to_string().ends_with("BIT STRING of named bits with trailing zero bits"));
//! assert_eq!(Revocation::from_ber_exact(padded).unwrap(), back);
//! ```
//!
//! Some certificate authorities write KeyUsage with trailing zero bits all
//! the same (one root of Debian's CA bundle: `03 03 07 06 00`). A reader
//! that must take such certificates reads them by BER, whose reading is
//! written back in DER, or keeps the field a plain
//! [`BitString`](crate::BitString), which DER takes as it is.
//!
//! Named numbers need nothing of the runtime: they name values of an
//! INTEGER without restricting it (X.680 19.4), so the type is an alias
//! of an integer with a constant per name, and a value no name has is kept
//! like the others. Where only the named values are valid, the definition
//! says so with a constraint, which the next section checks.
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerAlias, ToDerAlias, Debug, Clone, Copy, PartialEq, Eq)]
//! pub struct Version(pub i64);
//!
//! impl Version {
//!     pub const V1: Version = Version(0);
//!     pub const V2: Version = Version(1);
//!     pub const V3: Version = Version(2);
//! }
//!
//! let (_, v) = Version::from_der(b"\x02\x01\x02").unwrap();
//! assert!(matches!(v, Version::V3));
//! let (_, later) = Version::from_der(b"\x02\x01\x07").unwrap();
//! assert_eq!((later, later.to_der_vec().unwrap()), (Version(7), b"\x02\x01\x07".to_vec()));
//! ```
//!
//! # Constraints: `SIZE` and value ranges
//!
//! ```asn1
//! GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
//! AttributeValue ::= UTF8String (SIZE (1..64))
//! BaseDistance ::= INTEGER (0..MAX)
//! ```
//!
//! `#[size(..)]` on a field bounds its size, `#[range(..)]` its value,
//! with the bounds written as ASN.1 writes them and Rust reads them:
//!
//! | ASN.1 | attribute |
//! |---|---|
//! | `SIZE (1..MAX)` | `#[size(1..)]` (or `#[size(1..MAX)]`) |
//! | `SIZE (1..64)` | `#[size(1..=64)]` |
//! | `SIZE (8)` | `#[size(8)]` |
//! | `INTEGER (0..100)` | `#[range(0..=100)]` |
//! | `INTEGER (0..MAX)` | `#[range(0..)]` |
//! | `INTEGER (MIN..-1)` | `#[range(..=-1)]` |
//!
//! ASN.1's bounds are inclusive, so an upper bound takes `..=`: Rust's
//! `1..64` would say 63, and the derives refuse it rather than guess. The
//! size counts what X.680 counts for the field's type
//! ([`ConstrainedSize`](crate::ConstrainedSize)): the elements of a
//! `Vec`, `SequenceOf` or `SetOf`, the characters of a character string
//! (not its octets, for a UTF8String), the octets of an OCTET STRING, the
//! bits of a BIT STRING; a range takes an integer of any width or an
//! [`Integer`](crate::Integer) ([`ConstrainedValue`](crate::ConstrainedValue)).
//! An OPTIONAL field bounds its value when it is present, a DEFAULT one
//! the value it ends up with.
//!
//! Every decoder checks the bound after reading the field (DER and BER,
//! `from_der`, `from_ber`, `TryFrom<Any>` and `check_constraints`), and
//! the error is located at the field like any other; the encoders refuse
//! a value outside it (`to_der_len`, `to_der_vec`, `write_der`), so the
//! two directions refuse the same values. On the field of an alias, the
//! bound is the alias type's own: `GeneralNames` is empty nowhere it is
//! used. Under `#[error(..)]` a refusal converts into the struct's error
//! through its `From<Error>`; a field's `map_err` maps what the field's
//! reader reports, not the refusal.
//!
//! ```
//! use tlvcore::*;
//!
//! /// GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
//! #[derive(DerAlias, ToDerAlias, Debug, PartialEq)]
//! pub struct GeneralNames<'a>(#[size(1..)] pub Vec<Any<'a>>);
//!
//! /// Quota ::= SEQUENCE { names GeneralNames,
//! ///     percent INTEGER (0..100), label [0] IMPLICIT UTF8String (SIZE (1..4)) OPTIONAL }
//! #[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
//! pub struct Quota<'a> {
//!     pub names: GeneralNames<'a>,
//!     #[range(0..=100)]
//!     pub percent: u8,
//!     #[optional]
//!     #[tag_implicit(0)]
//!     #[size(1..=4)]
//!     pub label: Option<Utf8String<'a>>,
//! }
//!
//! let der = b"\x30\x0a\x30\x03\x82\x01a\x02\x01\x64\x80\x00";
//! let err = Quota::from_der_exact(der).unwrap_err();
//! assert_eq!(err.to_string(), "at byte 10: Quota > label [0]: size 0 outside SIZE (1..4)");
//!
//! let err = Quota::from_ber_exact(b"\x30\x05\x30\x00\x02\x01\x65").unwrap_err();
//! assert!(err.to_string().ends_with("size 0 outside SIZE (1..MAX)"));
//!
//! let quota = Quota {
//!     names: GeneralNames(vec![Any::from_tag_and_data(Tag(2), &b"a"[..])]),
//!     percent: 101,
//!     label: None,
//! };
//! assert_eq!(
//!     quota.to_der_vec().unwrap_err().to_string(),
//!     "cannot encode: INTEGER value outside (0..100)"
//! );
//! ```
//!
//! Two further things are the user's: a constraint on the element type
//! of a collection (`SEQUENCE OF INTEGER (0..9)`) goes on an alias of the
//! element, and a bound that is not a literal (a constant) is checked by
//! hand. [`check_size`](crate::check_size) and
//! [`check_range`](crate::check_range) are what the derives call, and can
//! be: they return [`Error::SizeConstraint`](crate::Error) or
//! [`Error::ValueConstraint`](crate::Error).
//!
//! ```
//! use tlvcore::*;
//!
//! const MAX_NAMES: u32 = 16;
//! let names: Vec<u32> = vec![1; 17];
//! assert_eq!(
//!     check_size(&names, 1, Some(MAX_NAMES)).unwrap_err().to_string(),
//!     "size 17 outside SIZE (1..16)"
//! );
//! assert_eq!(
//!     check_range(&-3i32, Some(0), None).unwrap_err().to_string(),
//!     "INTEGER value outside (0..MAX)"
//! );
//! ```
//!
//! # Custom error types: `#[error(..)]` and `#[map_err(..)]`
//!
//! The decoders report [`tlvcore::Error`](crate::Error). `#[error(MyError)]`
//! on the struct makes every decoding impl report `MyError` instead; it must
//! convert from `tlvcore::Error` (`impl From<tlvcore::Error> for MyError`).
//! `#[map_err(f)]` on a field maps that field's error: `f` receives the
//! field decoder's error and returns the struct's. A closure, a function
//! path or an enum variant constructor all work.
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(Debug, PartialEq)]
//! pub enum AppError {
//!     Asn1(Error),
//!     BadVersion,
//!     BadName(Error),
//! }
//!
//! impl From<Error> for AppError {
//!     fn from(e: Error) -> Self {
//!         AppError::Asn1(e)
//!     }
//! }
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! #[error(AppError)]
//! pub struct Record<'a> {
//!     #[map_err(|_| AppError::BadVersion)]
//!     pub version: u32,
//!     #[map_err(AppError::BadName)]
//!     pub name: Utf8String<'a>,
//! }
//!
//! // version -1 does not fit a u32
//! let der = [0x30, 0x06, 0x02, 0x01, 0xff, 0x0c, 0x01, b'x'];
//! let err = <Record as FromDer<AppError>>::from_der(&der).unwrap_err();
//! assert_eq!(err, nom::Err::Error(AppError::BadVersion));
//!
//! // the name is an OCTET STRING where a UTF8String belongs
//! let der = [0x30, 0x06, 0x02, 0x01, 0x01, 0x04, 0x01, b'x'];
//! let err = <Record as FromDer<AppError>>::from_der(&der).unwrap_err();
//! assert!(matches!(err, nom::Err::Error(AppError::BadName(_))));
//! ```
//!
//! - A field whose type is itself a struct with `#[error(AppError)]` must
//!   sit in a struct with the same error type (or one converting from it).
//! - The DER constraint check (`CheckDerConstraints`) always reports
//!   `tlvcore::Error`. It accepts exactly what `from_der` accepts; for a
//!   struct with its own error type a failure reads "refused by its DER
//!   decoder", and `from_der` tells what was wrong.
//! - The DER decoder with a custom error names `nom::Err::convert` without
//!   a path: keep `use tlvcore::*;` (or `use tlvcore::nom;`) in the module.
//!
//! # DER rules
//!
//! `from_der` reads with DER's rules, so that one value has one encoding
//! and a signature over it can be checked: lengths definite and minimal,
//! integers minimal, booleans 0x00 or 0xFF, strings primitive, nothing
//! after the last field of a SEQUENCE, no DEFAULT component holding its
//! default, the components of a SET in ascending tag order, and inside a
//! `DerAlias` the aliased type's own DER rules. DER covers the whole
//! encoding: an [`Any`](crate::Any) read by DER walks its content and holds
//! every element in it to these rules, and to the rules of each universal
//! type it meets (BOOLEAN, INTEGER, BIT STRING, the times and strings);
//! elements of the other classes have their structure checked.
//! `from_ber` accepts what BER allows: indefinite and long-form lengths,
//! constructed strings, complete elements after the last field (each of
//! them well formed, and never an end-of-contents), SET components in any
//! order. An INTEGER or ENUMERATED in more octets than it needs is refused
//! by BER too, as X.690 8.3.2 says; to take one from a producer that writes
//! them, read the field as an [`Any`](crate::Any) and build the value with
//! [`Integer::from_bytes`](crate::Integer::from_bytes), which trims it.
//!
//! Most input is DER, so a DER struct's `from_ber` reads the content by
//! DER first, which is the faster reading, and by BER only where that
//! fails. A field type with readers of its own must therefore read a DER
//! encoding with `from_ber` as the same value as with `from_der`, as the
//! types of this crate do.
//!
//! The generated `CheckDerConstraints::check_constraints(&any)` checks an
//! element already read as [`Any`](crate::Any) and accepts exactly what
//! `from_der` accepts: it decodes the content the same way and drops the
//! values.
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Sig<'a> {
//!     pub r: Integer<'a>,
//!     pub s: Integer<'a>,
//! }
//!
//! // A stray octet after `s`: no DER encoding of a Sig.
//! let input = [0x30, 0x07, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02, 0xff];
//! assert!(Sig::from_der(&input).is_err());
//! let (_, any) = Any::read_ber(&input).unwrap();
//! assert!(Sig::check_constraints(&any).is_err());
//! ```
//!
//! # Errors when decoding
//!
//! [`FromDer::from_der_exact`](crate::FromDer::from_der_exact) and
//! [`FromBer::from_ber_exact`](crate::FromBer::from_ber_exact) decode a
//! whole input as one value. Their error, a
//! [`DecodeError`](crate::DecodeError), prints where the fault lies: the
//! byte offset from the start of the input, then the elements down to it,
//! then what went wrong. A field of a derived struct reads `name [0]:
//! Type`: its name, its tag when that is not a universal one (a tagged
//! field's, a CHOICE alternative's), and its type when the type is one of
//! yours; an element of a SEQUENCE OF or SET OF reads `#2 Type`, counted
//! from 1; any other element is named by the type that read it or by its
//! tag:
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Extension<'a> {
//!     pub extn_id: Oid<'a>,
//!     #[default(false)]
//!     pub critical: bool,
//!     pub extn_value: OctetString<'a>,
//! }
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Extensions<'a> {
//!     pub list: SequenceOf<Extension<'a>>,
//! }
//!
//! // Two extensions; the second marks itself critical with 0x01.
//! let der = b"\x30\x1c\x30\x1a\
//!             \x30\x09\x06\x03\x55\x1d\x13\x04\x02\x30\x00\
//!             \x30\x0d\x06\x03\x55\x1d\x0f\x01\x01\x01\x04\x03\x03\x01\x06";
//! let err = Extensions::from_der_exact(der).unwrap_err();
//! assert_eq!(
//!     err.to_string(),
//!     "at byte 22: Extensions > list: SEQUENCE OF Extension > #2 Extension > critical: \
//!      non-DER form: BOOLEAN content other than 0x00 or 0xFF"
//! );
//! assert_eq!(err.offset(), 22);
//! assert_eq!(*err.error(), Error::NonDer(DerRule::BooleanValue));
//!
//! // Anything after the value is refused.
//! let mut longer = der.to_vec();
//! longer.extend_from_slice(b"JUNK");
//! longer[24] = 0xff;
//! let err = Extensions::from_der_exact(&longer).unwrap_err();
//! assert_eq!(err.to_string(), "at byte 30: 4 trailing byte(s) after Extensions");
//! ```
//!
//! A derived decoder checks its own header and its DEFAULT fields itself;
//! a fault there is placed at the element whose header it refused, or at
//! the field's element. `from_der` and
//! `from_ber` know only the slice they are given, so their errors (plain
//! [`Error`](crate::Error)s in [`nom::Err`](crate::nom::Err), which print
//! the same message without the place) are for decoding a field; `?` takes
//! either kind into `Box<dyn std::error::Error>`. The places need the
//! feature `std` (the notes are kept per thread); without it an error is
//! placed at the start of the input.
//!
//! The DER rules that valid BER can break each have a message of their
//! own; `from_ber` accepts all of these:
//!
//! | Message | Cause | Fix |
//! |---|---|---|
//! | `non-DER form: DEFAULT component encoded with its default value` | a `#[default(v)]` field present with the value `v` | the encoder must leave it out (`ToDerSequence` does) |
//! | `non-DER form: SET components not in ascending tag order` | the components of a `DerSet` struct in another order than their tags | sort them by tag (class, then number) when encoding; read with `BerSet` to accept any order |
//! | `N trailing byte(s) after the last field` | content left in a DER SEQUENCE after its last field | the input holds a later version of the structure, or is damaged; `BerSequence` skips complete elements there |
//! | `non-DER form: BIT STRING of named bits with trailing zero bits` | a [`named_bits!`](crate::named_bits!) type or [`NamedBits`](crate::NamedBits) read by DER from a string that ends in a zero bit (X.690 11.2.2) | the encoder must drop trailing zero bits (the runtime's does); read by BER, or keep the field a `BitString`, to take such input |
//! | `size N outside SIZE (min..max)` | [`check_size`](crate::check_size) on a value of another size, decoded or about to be encoded | the value breaks its type's constraint: for `SIZE (1..MAX)`, leave the OPTIONAL field out rather than empty |
//! | `INTEGER value outside (min..max)` | [`check_range`](crate::check_range) on a value outside the range | as above, for a value range |
//! | `invalid open type: no alternative has this OBJECT IDENTIFIER` | an [`OpenType`](trait@crate::OpenType) without a catch-all read under an identifier it has no variant for | add the alternative, or a catch-all variant |
//! | `invalid open type: the value is not of the alternative its OBJECT IDENTIFIER selects` | encoding a value whose variant is not the one its identifier selects ([`check_id`](trait@crate::OpenType)), or the catch-all under a known identifier | write the identifier of the variant, or the variant of the identifier |
//! | `N trailing byte(s) after T` | `from_der_exact`/`from_ber_exact` with input left after the value | decode with `from_der` to read several values one after the other |
//! | `invalid SET: a component appears twice` | a SET component whose tag a field took already | DER and BER allow each component once |
//! | `unexpected tag ...` | a SET component no field of a `DerSet` takes | add the field (`#[optional]` if it may be absent), or read with `BerSet`, which skips it |
//! | `non-DER form: SET OF elements not in ascending order` | SET OF elements not sorted by their encodings | sort them when encoding (the runtime's encoders do) |
//! | `invalid value with its own error type: refused by its DER decoder` | `check_constraints` of a struct with `#[error(E)]` found a fault; its error type cannot become [`Error`](crate::Error) | call `from_der` on the element's bytes for the struct's own error |
//! | `non-DER form: length not in its shortest form`, `indefinite length`, `INTEGER not in its shortest form`, `BOOLEAN content other than 0x00 or 0xFF`, `string in constructed form`, `BIT STRING unused bits not zero`, `time not in its DER form` | the encoding rules of each type | encode in DER, or read with the BER derives |
//!
//! # Owned copies: `ToStatic`
//!
//! Decoded values borrow from the input buffer. `to_static()` makes a copy
//! with `'static` lifetimes that keeps no reference to it, for values that
//! must outlive the buffer: a cache, a value sent to another thread, a
//! struct returned from the function that read the file.
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, ToStatic, Debug, PartialEq)]
//! pub struct Subject<'a> {
//!     pub common_name: Utf8String<'a>,
//!     pub key_id: OctetString<'a>,
//! }
//!
//! fn load(buffer: Vec<u8>) -> Subject<'static> {
//!     let (_, subject) = Subject::from_der(&buffer).unwrap();
//!     subject.to_static()
//! } // the buffer is freed here, the copy lives on
//!
//! let s = load(vec![0x30, 0x08, 0x0c, 0x02, b'C', b'A', 0x04, 0x02, 0x12, 0x34]);
//! assert_eq!(s.common_name.as_str(), "CA");
//! assert_eq!(s.key_id.as_bytes(), [0x12, 0x34]);
//! ```
//!
//! `ToStatic` works on structs (named, tuple, unit) and on enums. Every
//! field type must implement [`ToStatic`](trait@crate::ToStatic); the
//! runtime's types and the standard ones (integers, `bool`, `String`,
//! `Vec`, `Option`, `Box`, tuples) do. A plain reference cannot: the copy
//! of a `&'a [u8]` would have to point at octets nobody owns, so the
//! derive refuses such a field at its type (`field `key` of type `&'a [u8]`
//! borrows, and has no owned copy for `ToStatic``). Hold it as
//! `OctetString<'a>` (for `&'a str`, as `Utf8String<'a>` or the string
//! type it is): it reads the same octets without copying, and its copy
//! owns them.
//!
//! An [`Any`](crate::Any) field is the exception to "keeps no reference":
//! its content is a plain `&'a [u8]`, which the derived decoders read their
//! fields from, so its `'static` copy can only be made by leaking the
//! octets it copies, never freed. A program that keeps copying values of
//! `Any` fields (a server that caches every certificate it is shown) grows
//! without bound. Declare such a field [`Element`](crate::Element): it
//! reads, checks and writes as `Any` does, lends itself as one with
//! `as_any()`, and its copy owns its content and frees it. Or keep the
//! input buffer beside the value that borrows from it.
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, ToStatic, Debug, PartialEq)]
//! pub struct AlgorithmIdentifier<'a> {
//!     pub algorithm: Oid<'a>,
//!     #[optional]
//!     pub parameters: Option<Element<'a>>,
//! }
//!
//! let mut cache: Vec<AlgorithmIdentifier<'static>> = Vec::new();
//! for _ in 0..3 {
//!     let buffer = b"\x30\x0d\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x01\x0b\x05\x00".to_vec();
//!     let (_, alg) = AlgorithmIdentifier::from_der(&buffer).unwrap();
//!     cache.push(alg.to_static());
//! } // each buffer freed here; each copy frees its own when dropped
//! assert_eq!(cache[2].parameters.as_ref().unwrap().as_any().tag(), Tag::Null);
//! ```
//!
//! # From an ASN.1 module
//!
//! `tlvderive asn1 FILE... [-o DIR]` reads ASN.1 modules and writes the
//! structs of this guide for them: one Rust module per ASN.1 module
//! (`DIR/<module>.rs`, and `DIR/mod.rs` with a `pub mod` line for each),
//! rustfmt-clean, each item with its ASN.1 text as its doc comment. Give
//! the modules that import from each other together, so that their
//! IMPORTS resolve; a reference to another module becomes a path
//! `super::<module>::<Type>`. In the repository, `tests/asn1` compiles
//! what it writes for thirty published modules (PKIX, CMS, LDAP, the
//! X.500 series) and decodes certificates, CRLs, CMS and LDAP with it.
//!
//! ```asn1
//! Tickets DEFINITIONS IMPLICIT TAGS ::= BEGIN
//! Ticket ::= [APPLICATION 1] SEQUENCE {
//!     version  [2] INTEGER { v1(0), v2(1) } DEFAULT v1,
//!     serial   INTEGER,
//!     holder   [0] UTF8String OPTIONAL,
//!     seat     Seat }
//! Seat ::= CHOICE { row [1] IA5String, standing [2] NULL }
//! id-tickets OBJECT IDENTIFIER ::= { iso(1) identified-organization(3) 6 1 4 1 99999 1 }
//! END
//! ```
//!
//! becomes (doc comments shortened here):
//!
//! ```
//! use tlvcore::*;
//!
//! /// Its tag is written where the type is used, as a field attribute; on its own,
//! /// read it as `TaggedValue<Ticket<'a>, Error, Implicit, 1, 1>`.
//! #[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
//! pub struct Ticket<'a> {
//!     #[tag_implicit(2)]
//!     #[default(0)]
//!     pub version: i64,
//!     pub serial: Integer<'a>,
//!     #[tag_implicit(0)]
//!     #[optional]
//!     pub holder: Option<Utf8String<'a>>,
//!     pub seat: Seat<'a>,
//! }
//!
//! #[derive(DerChoice, ToDerChoice, Debug, Clone, PartialEq)]
//! pub enum Seat<'a> {
//!     #[tag_implicit(1)]
//!     Row(Ia5String<'a>),
//!     #[tag_implicit(2)]
//!     Standing,
//! }
//!
//! /// `id-tickets ::= {iso(1) identified-organization(3) 6 1 4 1 99999 1}`: 1.3.6.1.4.1.99999.1
//! pub const ID_TICKETS: Oid<'static> =
//!     Oid::new_static(&[0x2b, 0x06, 0x01, 0x04, 0x01, 0x86, 0x8d, 0x1f, 0x01]);
//!
//! // [APPLICATION 1] { serial 7, row [1] "12A" }
//! let der = [0x61, 0x08, 0x02, 0x01, 0x07, 0x81, 0x03, b'1', b'2', b'A'];
//! type Tagged<'a> = TaggedValue<Ticket<'a>, Error, Implicit, 1, 1>;
//! let ticket = Tagged::from_der_exact(&der).unwrap();
//! let ticket = ticket.inner();
//! assert_eq!((ticket.version, ticket.serial.as_u128().unwrap()), (0, 7));
//! assert!(matches!(&ticket.seat, Seat::Row(r) if r.as_str() == "12A"));
//! assert_eq!(Tagged::new(ticket.clone()).to_der_vec().unwrap(), der);
//! ```
//!
//! How the notation maps:
//!
//! | ASN.1 | Rust |
//! |---|---|
//! | `SEQUENCE`, `SET` | a struct with `DerSequence`/`DerSet` and its encoder |
//! | `CHOICE`, `ENUMERATED` | an enum with `DerChoice`/`DerEnumerated` and its encoder |
//! | a type inside another | an item named after its place (`TbsCertListRevokedCertificatesItem`) |
//! | `A ::= B`, `SEQUENCE OF`, `SET OF` | `pub type`, `Vec<T>`, `SetOf<T>` |
//! | `INTEGER` | `i64` with named numbers or a finite range, else `Integer` |
//! | `OPTIONAL`, `DEFAULT` | `#[optional]` and `Option`, `#[default(..)]` for booleans, integers and empty lists; another DEFAULT is kept as documentation and the field is optional |
//! | extension additions (after `...`) | optional fields |
//! | tags | `#[tag_explicit]`/`#[tag_implicit]` by the module's EXPLICIT, IMPLICIT or AUTOMATIC TAGS (automatic tags numbered when no root component has a tag; a tag over a CHOICE, ANY or open type is explicit) |
//! | `COMPONENTS OF T` | T's root components, in place |
//! | parameterized types | expanded where they are used with type arguments; object-set arguments only constrain open types |
//! | OBJECT IDENTIFIER and INTEGER values | `pub const` identifiers (`Oid<'static>` of their content octets, the dotted form in the comment) and `i64` |
//! | `ANY`, `ANY DEFINED BY`, open types (`CLASS.&Type`), `REAL`, `EXTERNAL`, a CHOICE whose alternatives share a tag | [`Any`](crate::Any), with a warning |
//! | `INSTANCE OF` | [`Sequence`](crate::Sequence), its content undecoded, with a warning |
//! | a type that holds itself other than through `SEQUENCE OF`/`SET OF` | the field or alternative that closes the cycle holds a `Box` (see recursive types above); inside a wrapper no box can stand in, `Any` with a warning |
//!
//! Names convert without collisions (`E-UTRAN-Trace-ID` is
//! `EUtranTraceId`, `EUTRANTraceID` is `EutranTraceId`; should two still
//! meet, the second gets a number) and Rust keywords are escaped
//! (`r#type`). Constraints stay in the doc comment. A type assignment's own
//! tag is applied where the type is used, since the derives take a tag on
//! the field: to read such a type on its own, wrap it as its doc comment
//! says.
//!
//! From a build script, the crate `tlvcore-asn1-build` (a
//! build-dependency) does the same with nothing else installed: it
//! compiles the front end with the C++ compiler the derives already need,
//! and `generate(&files, &out)` writes every module into one file for
//! `mod asn1 { include!(concat!(env!("OUT_DIR"), "/asn1.rs")); }` and has
//! cargo rerun the script when a module file changes. A build script
//! rather than a function-like macro: the macro would put the front end
//! into the derives' own build, which every user compiles, and a macro
//! cannot tell cargo to rebuild when the file it read changes.
//!
//! Errors and warnings go to standard error, each at its place
//! (`file:line:column: error: ...`), every error of a module in one run;
//! then one line per module with its count of warnings. A module with an
//! error writes nothing (status 2); warnings name each fallback taken.
//!
//! # Seeing the generated code: `#[debug_derive]` and `tlvderive`
//!
//! `#[debug_derive]` on a struct prints what each of its derives generated
//! to standard error while it compiles (`ToStatic` prefixes its print with
//! `TS: `). It changes nothing in the output:
//!
//! ```
//! use tlvcore::*;
//!
//! #[derive(DerSequence, Debug, PartialEq)]
//! #[debug_derive]
//! pub struct Version {
//!     pub number: u8,
//! }
//!
//! assert_eq!(Version::from_der(&[0x30, 0x03, 0x02, 0x01, 0x02]).unwrap().1.number, 2);
//! ```
//!
//! `tlvderive <Derive> [FILE]` runs one derive on one item read from FILE
//! or standard input and prints the result, exactly as the macro produces
//! it, through the same engine. In the repository, `scripts/expand.sh
//! [Derive] [FILE]` builds it with CMake and runs it; `certdump --expand`
//! prints the code of the certificate structures.
//!
//! # Messages the derives report
//!
//! Two kinds of error come from the derives themselves (not from rustc
//! checking the generated code). A *stop* ends the derive; rustc reports it
//! as `error: proc-macro derive panicked` with `= help: message: «text»`.
//! A *diagnostic* is a `compile_error!` that rustc shows at your tokens;
//! the derives of an enum report every diagnostic of the item in one
//! compile, each at its variant or attribute.
//! `...:` below stands for `called `Result::unwrap()` on an `Err` value:`.
//!
//! | Message | Cause | Fix |
//! |---|---|---|
//! | `Unsupported type, cannot derive` | a struct derive (decoding, `ToDerSequence`, `ToDerSet`, `ToDerAlias`) on an enum | a CHOICE or ENUMERATED takes its own derive |
//! | `a CHOICE derive must be used on an enum` / `an ENUMERATED derive must be used on an enum` | a CHOICE or ENUMERATED derive on a struct | write an enum |
//! | `a CHOICE needs at least one variant` (diagnostic) | `enum C {}` | add the alternatives |
//! | `CHOICE variant `V` must hold exactly one field, or none for NULL` (diagnostic) | `V(A, B)` or `V()` | one field; several are a SEQUENCE of their own |
//! | `CHOICE variant `V` cannot have a discriminant` (diagnostic) | `V = 1` in a CHOICE | drop it, or derive ENUMERATED |
//! | `CHOICE variant `B` has the tag [n] of variant `A`` (diagnostic) | two variants with the same helper tag | give each its own tag |
//! | `CHOICE variant `B` comes after `A`, an untagged Any that takes every element` (diagnostic) | an alternative after an untagged `Any` | move the `Any` last |
//! | `put the tag of CHOICE variant `V` on the variant` (diagnostic) | a tag attribute on the variant's field | write it on the variant |
//! | `a CHOICE alternative cannot be OPTIONAL or DEFAULT` (diagnostic) | `optional`, `default` or `map_err` on a variant | make the field of the CHOICE optional instead |
//! | `an ENUMERATED needs at least one variant` (diagnostic) | `enum E {}` | add the values |
//! | `CHOICE variant `V` has two tags` (diagnostic) | two of `tag_explicit`/`tag_implicit` on one variant | keep one; a doubly tagged type goes into the variant's type (`TaggedValue`) |
//! | `the tag of CHOICE variant `V`: error` (diagnostic) | a tag attribute on a variant that does not read, reported at the word or number at fault (`Invalid tag class`, `expected integer literal`, `number too large to fit in target type` and the other texts of the field rows below) | `#[tag_explicit(N)]`, `#[tag_implicit(APPLICATION N)]`: a class word (UNIVERSAL, APPLICATION, PRIVATE, none for context-specific) and a number up to 65535 |
//! | `CHOICE C: variant `B` takes a tag that an earlier variant takes` (rustc: evaluation of a constant failed) | two untagged alternatives whose types share a tag (`u8` and `u64` are both INTEGER), or one after an alternative that ends in `Any` | tag one of them |
//! | `SEQUENCE S: field `b` has the tag [n] of field `a`, so a decoder cannot tell them apart` (diagnostic), the same for a `SET` | two helper tags alike in a run of OPTIONAL/DEFAULT fields and the field after it, or anywhere in a SET (X.680 wants them apart) | give each its own tag |
//! | `SEQUENCE S: field `b` takes a tag that field `a` takes, so a decoder cannot tell them apart` (rustc: evaluation of a constant failed), the same for a `SET` | the same for tags that the field types give: `{ #[optional] a: Option<u32>, b: u32 }`, `#[default(false)] a: bool` before `b: bool`, a `SET` of two INTEGERs, an `Any` after an optional field (fields whose types mention a type parameter are not checked) | tag one of them, or reorder the fields |
//! | `an alias decodes its field by the field's type: put the tag in the type ...` (diagnostic) | `#[tag_explicit]`/`#[tag_implicit]` on the field of a `BerAlias`/`DerAlias` (`ToDerAlias` alone writes it) | `struct V(pub TaggedExplicit<u32, Error, 0>);` |
//! | `ENUMERATED E: the value of variant `V` is beyond the range of i64, which tlvcore::Enumerated holds` (rustc: evaluation of a constant failed) | a `#[repr(u64)]`, `usize`, `u128` or `i128` enum with a discriminant outside `i64` | keep the values within `i64` |
//! | the trait `Tagged` is not implemented for `C` (at `#[derive(ToDerSequence)]`) | `#[tag_implicit]` on a field of a CHOICE type, in an encoder as in the decoders | `#[tag_explicit]` |
//! | `ENUMERATED variant `V` needs its value: `V = 1`` (diagnostic) | a variant without discriminant | write the value |
//! | `ENUMERATED variant `V` cannot hold fields` (diagnostic) | `V(u8)` in an ENUMERATED | unit variants only |
//! | `field `F` is `#[optional]`, so its type must be an `Option`` (diagnostic) | `#[optional]` on a field whose type is not written `Option<…>` (`Option`, `std::option::Option`, `core::option::Option`); a type alias of an `Option` is not seen through and gets this message too | declare it `Option<T>`, or give a DEFAULT with `#[default(v)]` on the plain type |
//! | `field `F` of type `T` borrows, and has no owned copy for `ToStatic`` (diagnostic) | `ToStatic` on a struct or enum with a reference field other than `&'static` (`&'a [u8]`, `&'a str`) | hold it as a runtime type that can own its octets: `OctetString<'a>` for `&'a [u8]`, `Utf8String<'a>` for `&'a str` (or another string type, `BitString<'a>`, `Any<'a>`), or as `Vec<u8>` or `String` |
//! | `the constraint of field `F`: error` (diagnostic) | a `#[size(..)]` or `#[range(..)]` that does not read, at the token at fault: `ASN.1 bounds are inclusive: write `..=` before the upper bound` (`1..64`), `a SIZE is not negative`, `the lower bound is above the upper one`, `expected integer literal` and the tag rows' other texts | `#[size(1..)]`, `#[size(1..=64)]`, `#[size(8)]`, `#[range(0..=100)]`, `#[range(..=-1)]`: inclusive bounds as in ASN.1 (`..=`), an open end for MIN or MAX |
//! | `field `F` has both `#[size]` and `#[range]`, or one of them twice` (diagnostic) | two constraint attributes on one field | one constraint a field: SIZE for a collection or string, a range for an INTEGER |
//! | `an open type needs at least one variant` (diagnostic) | `enum P {}` under `OpenType` | add the alternatives |
//! | `open type variant `V` needs its OBJECT IDENTIFIER (an `oid` attribute) or the catch-all mark `other`` (diagnostic) | a variant of an `OpenType` enum with neither mark | `#[oid(RSA_ENCRYPTION)]` naming an `Oid<'static>` constant, `#[oid("1.3.101.112")]`, or `#[other]` on the catch-all |
//! | `open type variant `V` has an OBJECT IDENTIFIER and is the catch-all` (diagnostic) | `#[oid(..)]` and `#[other]` on one variant | keep one: the catch-all stands for every identifier the others lack |
//! | `open type variant `B` is a second catch-all after `A`` (diagnostic) | two `#[other]` variants | keep one `#[other]` |
//! | `open type variant `V` has two identifiers` (diagnostic) | two `#[oid(..)]` on one variant | keep one; an alternative under two identifiers is two variants |
//! | `the identifier of open type variant `V` is empty` (diagnostic) | `#[oid]`, `#[oid()]` or `#[oid = ..]` | a constant's path or the arcs: `#[oid(ids::ED25519)]`, `#[oid("1.3.101.112")]` |
//! | `open type variant `V` must hold exactly one field, or none for an absent value` (diagnostic) | `V(A, B)` or `V()` in an open type | one field; several are a SEQUENCE of their own |
//! | `the catch-all `V` must hold the untyped value: `V(Option<Any<'a>>)`` (diagnostic) | a unit `#[other]` variant | `Option<Any>` for an optional value, `Any` for one that must be there, `OctetString` inside an extension |
//! | `open type variant `V` cannot have a discriminant` (diagnostic) | `V = 1` in an open type | drop it |
//! | `open type variant `V` takes no `attr`: its value is the field type's` (diagnostic) | `tag_explicit`, `tag_implicit`, `optional`, `default` or `map_err` on an open type's variant | put the tag or the option in the field's type (`TaggedValue`, `Option`) |
//! | ``defined_by` names the field of the OBJECT IDENTIFIER: `#[defined_by(algorithm)]`` (diagnostic) | `#[defined_by]`, `#[defined_by(a, b)]`, `#[defined_by = a]` | one field name |
//! | ``F` is defined by `I`, which is no field before it` (diagnostic) | `#[defined_by(..)]` naming a later field or none | name a field declared earlier: it is read first |
//! | `open type field `F` cannot be tagged IMPLICIT` (diagnostic) | `#[tag_implicit]` with `#[defined_by]` | `#[tag_explicit(N)]`: X.680 tags an open type explicitly |
//! | `open type field `F` cannot be DEFAULT, nor OPTIONAL without a tag` (diagnostic) | `#[default]` on a `#[defined_by]` field, or `#[optional]` on an untagged one | let its alternatives say what absence means (`Option<Null>`, a unit variant, `Option<Any>` for the catch-all) |
//! | `open type field `F` cannot be in a SET, whose elements are told apart by their tags` (diagnostic) | `#[defined_by]` under `DerSet`, `BerSet` or `ToDerSet` | a SEQUENCE |
//! | `unexpected unsupported untagged union` (diagnostic) | any derive on a `union` | use a struct |
//! | `BER/DER sequence cannot be used on tuple structs` | `BerSequence`, `DerSequence`, `BerSet`, `DerSet` or `ToDerSequence` on `struct S(A, B)` | name the fields, or use an alias derive for one field |
//! | `BER/DER alias must be used with tuple strucs` | an alias derive on a struct with named fields or a unit struct | write `struct S(pub T);` |
//! | `Alias: only tuple fields with one element are supported` | an alias derive on a tuple struct with 0 or 2+ fields | one field only; a SEQUENCE of several is a sequence derive |
//! | `tag cannot be set twice!` | two of `tag_explicit`/`tag_implicit` on one field | keep one; a doubly tagged type goes into the field type (`TaggedValue`) |
//! | `...: Error("Invalid tag class")` | a class word other than UNIVERSAL, APPLICATION, PRIVATE (`CONTEXT_SPECIFIC` included) | leave the word out for context-specific |
//! | `...: Error("expected integer literal")` | something other than a number after the class (`APPLICATION, 3`, a constant name) | write the number as a literal: `APPLICATION 3` |
//! | `...: Error("unexpected end of input, expected integer literal")` | a class word without number (`tag_explicit(APPLICATION)`) or an empty `tag_explicit()` | add the number |
//! | `...: Error("unexpected token")` | something after the number (`tag_explicit(1 2)`, `tag_explicit(1,)`) | one number only |
//! | `...: Error("number too large to fit in target type")` | a tag number above 65535 | tag numbers are at most 65535 |
//! | `...: Error("invalid digit found in string")` | a negative tag number | tag numbers are not negative |
//! | `...: Error("expected parentheses: #[tag_explicit(...)]")` | `#[tag_explicit = 3]` | `#[tag_explicit(3)]` |
//! | `...: Error("expected attribute arguments in parentheses: #[tag_explicit(...)]")` | `#[tag_explicit]` without arguments | add the tag |
//! | `could not parse default: Error("...")` | `#[default]`, `#[default = x]`, `#[default(1, 2)]` or an argument that is not an expression | one expression in parentheses: `#[default(0)]` |
//! | `could not parse map_err: Error("...")` | the same for `map_err` | one expression in parentheses: `#[map_err(MyError::from)]` |
//! | `Invalid error attribute format: Error("Invalid error attribute format")` | `#[error]` or `#[error = "..."]` on a struct with a decoding derive | `#[error(MyError)]` |
//! | `Attempted to merge conflicting generic parameters: 'ber and 'ber` (diagnostic) | a lifetime parameter named `'ber` under a decoding derive | rename the lifetime (`'a`) |
//! | `expression or type nested too deeply` (diagnostic) | a field type, `#[default(..)]` or `#[map_err(..)]` expression nested hundreds of levels deep | name the inner part with a `type` alias or a `const` |
//! | `expected type`, `expected identifier`, `expected an expression` and the parser's other `expected ...` (diagnostic) | item syntax the engine's parser does not read (rustc reads it, so it is valid Rust) | report it with the item; meanwhile a `type` alias for the field type usually helps |
//! | `internal error: out of memory while expanding the derive`, `internal error: ...` | the engine failed, not your code | report it with the struct that caused it |
//!
//! Square brackets and braces work like parentheses in every attribute
//! (`#[tag_explicit[2]]`). Attributes written with a path
//! (`#[tlvcore::optional]`) are not recognised and are ignored.
//!
//! Errors rustc itself reports in generated code usually mean that a field
//! type lacks a trait the derive calls. The code that reads a field is
//! located at the field, so rustc points at the field's type (for a
//! `#[default(..)]` or a `#[map_err(..)]`, at its expression) rather than
//! at the derive: a `map_err` function takes the runtime's
//! [`Error`](crate::Error), and one of another type is the mistake rustc
//! names.
//!
//! | rustc says | Cause | Fix |
//! |---|---|---|
//! | `` `T` has no ASN.1 decoder ``, once, at the field's type (compilers 1.78 to 1.84 add the readers `T` lacks; before 1.78: the trait `Tagged` / `TryFrom<Any>` / `FromDer` is not implemented for `T`) | a field type without a decoder | derive one on `T`, or read the field as `Any` |
//! | `` `T` has no DER encoder `` (before 1.78: the trait bound `T: ToDer` is not satisfied) | `ToDerSequence` with a field type without `ToDer` | derive `ToDerSequence` on `T`, or (for aliases) use the inner type |
//! | `` `S` has no DER encoder `` (before 1.78: the trait bound `S: ToDer` is not satisfied) although `S` derives `ToDerSequence` | your crate has no feature `std`, or it is off | declare `std` in `[features]` and enable it |
//! | `` `T` has no size that `#[size(..)]` could bound `` / `` `T` has no integer value that `#[range(..)]` could bound `` (before 1.78: the trait `ConstrainedSize` / `ConstrainedValue` is not implemented for `T`) at the field's type | `#[size]` on an integer or a struct, `#[range]` on a string | `#[size]` on a collection, a string or a BIT STRING, `#[range]` on an integer; a struct's own bound goes on the field of its alias |
//! | binary operation `!=` cannot be applied to type `T` | `ToDerSequence` with a `#[default]` field whose type lacks `PartialEq` | derive or implement `PartialEq` on `T` |
//! | cannot find attribute `map_err` (or `error`) | the struct derives only `ToDerSequence`, which declares the field attributes but not the decoders' error attributes | add the decoding derive that uses the attribute, or drop it |
//! | failed to resolve: use of undeclared crate or module `nom` | `#[error(...)]` with a DER derive in a module without `use tlvcore::*;` | import `tlvcore::*` or `tlvcore::nom` |
