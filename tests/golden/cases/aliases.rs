// Aliases: of a type (its tag), of Any (no tag and no check), with an
// error type of their own.
use tlvcore::*;

#[derive(Debug, PartialEq)]
pub struct E(Error);

impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}

#[derive(BerAlias, Debug, PartialEq)]
pub struct BerNumber(pub u32);

#[derive(DerAlias, Debug, PartialEq)]
pub struct DerNumber(pub u32);

#[derive(BerAlias, Debug, PartialEq)]
pub struct BerOpaque<'a>(pub Any<'a>);

#[derive(DerAlias, Debug, PartialEq)]
pub struct DerOpaque<'a>(pub Any<'a>);

#[derive(DerAlias, Debug, PartialEq)]
#[error(E)]
pub struct Serial<'a>(pub Integer<'a>);

// The runtime's Any by its full path is Any too.
#[derive(DerAlias, Debug, PartialEq)]
#[error(E)]
pub struct Qualified<'a>(pub tlvcore::Any<'a>);
