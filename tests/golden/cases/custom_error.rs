// A container with its own error type: map_err on plain, tagged and
// optional tagged fields in both modes, and the header read of an
// optional tagged field converted too.
use tlvcore::*;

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

#[derive(BerSequence, Debug, PartialEq)]
#[error(MyError)]
pub struct Ber {
    #[map_err(MyError::Bad)]
    pub a: u32,
    pub b: bool,
    #[tag_explicit(Private 31)]
    #[optional]
    pub g: Option<u8>,
    #[tag_implicit(2)]
    #[map_err(|e| MyError::Bad(e))]
    pub f: u16,
}

#[derive(DerSequence, Debug, PartialEq)]
#[error(MyError)]
pub struct Der {
    #[map_err(MyError::Bad)]
    pub a: u32,
    pub b: bool,
    #[tag_explicit(Private 31)]
    #[optional]
    pub g: Option<u8>,
    #[tag_implicit(2)]
    #[map_err(|e| MyError::Bad(e))]
    pub f: u16,
}

#[derive(DerSet, Debug, PartialEq)]
#[error(MyError)]
pub struct DerSet {
    #[map_err(MyError::Bad)]
    pub a: u32,
    pub b: bool,
    #[tag_explicit(Private 31)]
    #[optional]
    pub g: Option<u8>,
    #[tag_implicit(2)]
    #[map_err(|e| MyError::Bad(e))]
    pub f: u16,
}
