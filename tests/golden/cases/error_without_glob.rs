// A DER struct with an error type of its own in a module that imports only
// the names it uses: the emitted code brings in, or names absolutely,
// everything else. The fixtures hygiene and lints compile this file
// through the real derive.
use tlvcore::{DerSequence, Error};

#[derive(Debug, PartialEq)]
pub struct Failure(pub Error);

impl From<Error> for Failure {
    fn from(e: Error) -> Self {
        Failure(e)
    }
}

#[derive(DerSequence, Debug, PartialEq)]
#[error(Failure)]
pub struct Keyed {
    #[map_err(Failure)]
    pub plain: bool,
    #[tag_explicit(0)]
    #[optional]
    pub tagged_optional: Option<u32>,
    #[tag_implicit(1)]
    #[default(5)]
    pub tagged_default: u8,
}
