// ToDerSet: components written by tag whatever their declared order, untagged
// ones (a CHOICE) placed by what they write, options and defaults left
// out. ToDerAlias: a newtype written as its field, or under its tag.
use tlvcore::*;

#[derive(DerChoice, ToDerChoice, Debug, PartialEq)]
pub enum Either<'a> {
    Number(u32),
    Text(Utf8String<'a>),
}

#[derive(DerSet, ToDerSet, Debug, PartialEq)]
pub struct Ranked<'a> {
    #[tag_implicit(2)]
    pub high: u8,
    pub either: Either<'a>,
    #[tag_explicit(1)]
    #[optional]
    pub middle: Option<u8>,
    pub flag: bool,
    #[tag_implicit(0)]
    #[default(7)]
    pub low: u8,
    // Untagged, but not an Any: a SET's components must differ in tag.
    pub extra: Option<OctetString<'a>>,
}

#[derive(DerSet, ToDerSet, Debug, PartialEq)]
pub struct Nothing {}

#[derive(DerAlias, ToDerAlias, Debug, PartialEq)]
pub struct Serial<'a>(pub Integer<'a>);

#[derive(ToDerAlias, Debug, PartialEq)]
pub struct Version(#[tag_explicit(0)] pub u32);

#[derive(ToDerAlias, Debug, PartialEq)]
pub struct Hidden<'a>(#[tag_implicit(APPLICATION 3)] pub OctetString<'a>);
