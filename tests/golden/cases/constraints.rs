// Constrained fields: SIZE on collections, strings and bit strings, value ranges on integers, plain, OPTIONAL, DEFAULT and tagged, under every derive that reads or writes fields, and on the field of an alias.
use tlvcore::*;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Ber<'a> {
    #[size(1..)]
    pub names: Vec<u32>,
    #[range(0..=100)]
    pub percent: u8,
    #[optional]
    #[tag_implicit(0)]
    #[size(1..=4)]
    pub label: Option<Utf8String<'a>>,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Der<'a> {
    #[size(1..)]
    pub names: Vec<u32>,
    #[range(0..=100)]
    pub percent: u8,
    #[optional]
    #[tag_implicit(0)]
    #[size(1..=4)]
    pub label: Option<Utf8String<'a>>,
}

#[derive(DerSet, ToDerSet, Debug, PartialEq)]
pub struct DerSet<'a> {
    #[size(8)]
    pub key_id: OctetString<'a>,
    #[range(..=-1)]
    pub below: i64,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct BerSet<'a> {
    #[size(8)]
    pub key_id: OctetString<'a>,
    #[range(..=-1)]
    pub below: i64,
}

#[derive(ToDerSequence, Debug, PartialEq)]
pub struct Encoded<'a> {
    #[size(1..)]
    pub names: Vec<u32>,
    #[range(0..=100)]
    pub percent: u8,
    #[optional]
    #[tag_implicit(0)]
    #[size(1..=4)]
    pub label: Option<Utf8String<'a>>,
    #[default(3)]
    #[range(1..=9)]
    pub level: u32,
    #[optional]
    #[size(..=3)]
    pub flags: Option<BitString<'a>>,
}

/// GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
#[derive(DerAlias, ToDerAlias, Debug, PartialEq)]
pub struct Names<'a>(#[size(1..)] pub Vec<Utf8String<'a>>);

#[derive(BerAlias, Debug, PartialEq)]
pub struct BerNames<'a>(#[size(1..)] pub Vec<Utf8String<'a>>);

// Boxed fields are checked as the values they box.
#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Boxed {
    #[size(1..)]
    pub children: Box<Vec<u32>>,
    #[optional]
    #[range(0..)]
    pub depth: Option<Box<i32>>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct BerBoxed {
    #[size(1..)]
    pub children: Box<Vec<u32>>,
    #[optional]
    #[range(0..)]
    pub depth: Option<Box<i32>>,
}

// A struct of its own error type: a refusal converts into it, beside a
// map_err on the same field.
#[derive(Debug, PartialEq)]
pub enum MyError {
    Asn1(Error),
    Bad(Error),
}

impl From<Error> for MyError {
    fn from(e: Error) -> Self {
        MyError::Asn1(e)
    }
}

#[derive(DerSequence, Debug, PartialEq)]
#[error(MyError)]
pub struct Custom {
    #[map_err(MyError::Bad)]
    #[range(1..=9)]
    pub level: u32,
}

#[derive(BerSequence, Debug, PartialEq)]
#[error(MyError)]
pub struct BerCustom {
    #[map_err(MyError::Bad)]
    #[range(1..=9)]
    pub level: u32,
}
