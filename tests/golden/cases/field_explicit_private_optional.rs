// [PRIVATE 65535] EXPLICIT OPTIONAL, the largest number, with separators and a suffix. The same field under every derive that reads fields.
use tlvcore::*;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Ber {
    pub b: bool,
    #[tag_explicit(Private 65_535u16)]
    #[optional]
    pub a: Option<u32>,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Der {
    pub b: bool,
    #[tag_explicit(Private 65_535u16)]
    #[optional]
    pub a: Option<u32>,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct BerSet {
    pub b: bool,
    #[tag_explicit(Private 65_535u16)]
    #[optional]
    pub a: Option<u32>,
}

#[derive(DerSet, Debug, PartialEq)]
pub struct DerSet {
    pub b: bool,
    #[tag_explicit(Private 65_535u16)]
    #[optional]
    pub a: Option<u32>,
}

#[derive(ToDerSequence, Debug, PartialEq)]
pub struct Encoded {
    pub b: bool,
    #[tag_explicit(Private 65_535u16)]
    #[optional]
    pub a: Option<u32>,
}
