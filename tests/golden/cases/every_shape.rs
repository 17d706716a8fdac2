// Every field shape under every derive, with an error type of the
// struct's own and map_err on plain, tagged and optional tagged fields. The
// fixtures hygiene and lints compile this file through the real derives,
// the first in a module that shadows the prelude's names, so the fields
// name their option type absolutely.
use tlvcore::*;

#[derive(Debug, PartialEq)]
pub enum E {
    Asn1(Error),
    Field(Error),
}

impl From<Error> for E {
    fn from(e: Error) -> Self {
        E::Asn1(e)
    }
}

#[derive(BerSequence, ToStatic, Debug, PartialEq)]
#[error(E)]
pub struct BerSeq<'a> {
    pub plain: bool,
    #[map_err(E::Field)]
    pub mapped: u32,
    #[tag_explicit(0)]
    pub explicit: u32,
    #[tag_implicit(APPLICATION 1)]
    #[map_err(E::Field)]
    pub implicit: u8,
    #[optional]
    pub optional: ::core::option::Option<OctetString<'a>>,
    #[tag_explicit(PRIVATE 2)]
    #[optional]
    #[map_err(E::Field)]
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    #[default(Enumerated(0))]
    pub default: Enumerated,
    #[tag_implicit(3)]
    #[default(7)]
    pub tagged_default: u32,
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, PartialEq)]
#[error(E)]
pub struct DerSeq<'a> {
    pub plain: bool,
    #[map_err(E::Field)]
    pub mapped: u32,
    #[tag_explicit(0)]
    pub explicit: u32,
    #[tag_implicit(APPLICATION 1)]
    #[map_err(E::Field)]
    pub implicit: u8,
    #[optional]
    pub optional: ::core::option::Option<OctetString<'a>>,
    #[tag_explicit(PRIVATE 2)]
    #[optional]
    #[map_err(E::Field)]
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    #[default(Enumerated(0))]
    pub default: Enumerated,
    #[tag_implicit(3)]
    #[default(7)]
    pub tagged_default: u32,
}

#[derive(BerSet, Debug, PartialEq)]
#[error(E)]
pub struct BerSt<'a> {
    pub plain: bool,
    #[map_err(E::Field)]
    pub mapped: u32,
    #[tag_explicit(0)]
    pub explicit: u32,
    #[tag_implicit(APPLICATION 1)]
    #[map_err(E::Field)]
    pub implicit: u8,
    #[optional]
    pub optional: ::core::option::Option<OctetString<'a>>,
    #[tag_explicit(PRIVATE 2)]
    #[optional]
    #[map_err(E::Field)]
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    #[default(Enumerated(0))]
    pub default: Enumerated,
    #[tag_implicit(3)]
    #[default(7)]
    pub tagged_default: u32,
}

#[derive(DerSet, Debug, PartialEq)]
#[error(E)]
pub struct DerSt<'a> {
    pub plain: bool,
    #[map_err(E::Field)]
    pub mapped: u32,
    #[tag_explicit(0)]
    pub explicit: u32,
    #[tag_implicit(APPLICATION 1)]
    #[map_err(E::Field)]
    pub implicit: u8,
    #[optional]
    pub optional: ::core::option::Option<OctetString<'a>>,
    #[tag_explicit(PRIVATE 2)]
    #[optional]
    #[map_err(E::Field)]
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    #[default(Enumerated(0))]
    pub default: Enumerated,
    #[tag_implicit(3)]
    #[default(7)]
    pub tagged_default: u32,
}

#[derive(BerAlias, ToStatic, Debug, PartialEq)]
pub struct BerNumber(pub u32);

#[derive(DerAlias, ToStatic, Debug, PartialEq)]
#[error(E)]
pub struct Serial<'a>(pub Integer<'a>);

#[derive(DerAlias, Debug, PartialEq)]
pub struct Opaque<'a>(pub Any<'a>);
