// [5] IMPLICIT with a DEFAULT takes the optional tagged shape, then the default. The same field under every derive that reads fields.
use tlvcore::*;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Ber {
    pub b: bool,
    #[tag_implicit(5)]
    #[default(9)]
    pub a: u8,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Der {
    pub b: bool,
    #[tag_implicit(5)]
    #[default(9)]
    pub a: u8,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct BerSet {
    pub b: bool,
    #[tag_implicit(5)]
    #[default(9)]
    pub a: u8,
}

#[derive(DerSet, Debug, PartialEq)]
pub struct DerSet {
    pub b: bool,
    #[tag_implicit(5)]
    #[default(9)]
    pub a: u8,
}

#[derive(ToDerSequence, Debug, PartialEq)]
pub struct Encoded {
    pub b: bool,
    #[tag_implicit(5)]
    #[default(9)]
    pub a: u8,
}
