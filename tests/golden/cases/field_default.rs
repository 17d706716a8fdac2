// DEFAULT: the decoders bind an option and replace its none; DER refuses the default written out; the encoder leaves it out. The same field under every derive that reads fields.
use tlvcore::*;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Ber {
    pub b: bool,
    #[default(7)]
    pub a: u32,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Der {
    pub b: bool,
    #[default(7)]
    pub a: u32,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct BerSet {
    pub b: bool,
    #[default(7)]
    pub a: u32,
}

#[derive(DerSet, Debug, PartialEq)]
pub struct DerSet {
    pub b: bool,
    #[default(7)]
    pub a: u32,
}

#[derive(ToDerSequence, Debug, PartialEq)]
pub struct Encoded {
    pub b: bool,
    #[default(7)]
    pub a: u32,
}
