// Plain sequences: no fields, fields of every lifetime arrangement, an
// `Any` and a default beside them.
use tlvcore::*;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Pair {
    pub a: u32,
    pub b: u16,
}

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Unit;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Braces {}

#[derive(DerSequence, Debug, PartialEq)]
pub struct WithAny<'a> {
    // After the Any: a DEFAULT before it could not be told from it.
    pub y: Any<'a>,
    #[default(0)]
    pub x: u32,
}

/// Two lifetimes, one bounding the other: one predicate on 'ber for both.
#[derive(BerSequence, Debug, PartialEq)]
pub struct TwoLifetimes<'a, 'b: 'a> {
    pub x: &'a [u8],
    pub y: &'b [u8],
}
