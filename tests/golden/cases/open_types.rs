// Open types: alternatives keyed by a constant's path, a string, bare arcs
// and the comma form; a unit variant, a boxed one, a named one and the
// catch-all; one without a catch-all, one generic over its alternative's
// type; and the fields they fill: plain, under an explicit tag, OPTIONAL,
// boxed, in a BER derive, under an error type of its own, and generic; an
// owned copy of an open type and its struct.
use tlvcore::*;

pub const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");

pub mod ids {
    use tlvcore::{oid, Oid};
    pub const ED25519: Oid<'static> = oid!("1.3.101.112");
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Salt {
    pub length: u32,
}

#[derive(OpenType, ToDerOpenType, ToStatic, Debug, Clone, PartialEq)]
pub enum Params<'a> {
    #[oid(RSA_ENCRYPTION)]
    Rsa(Option<Null>),
    #[oid(ids::ED25519)]
    Ed25519,
    #[oid("1.2.840.113549.1.1.10")]
    Pss(Option<Box<Salt>>),
    #[oid(1.2.840.10045.2.1)]
    Ec { curve: Oid<'a> },
    #[oid(2, 5, 29, 19)]
    Boxed(Box<Salt>),
    #[other]
    Other(Option<Any<'a>>),
}

/// No catch-all: an identifier without an alternative is refused.
#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum Closed {
    #[oid("1.2.840.113549.1.7.1")]
    Number(u32),
    #[oid("1.2.840.113549.1.7.2")]
    Flag(bool),
}

/// An alternative of a type parameter.
#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum Generic<'a, T> {
    #[oid("1.2.840.113549.1.7.1")]
    Value(T),
    #[other]
    Other(Any<'a>),
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: Params<'a>,
}

/// `[0] EXPLICIT … OPTIONAL` and `[1] EXPLICIT`, boxed, after a DEFAULT.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Tagged<'a> {
    pub content_type: Oid<'a>,
    #[default(false)]
    pub flag: bool,
    #[tag_explicit(0)]
    #[optional]
    #[defined_by(content_type)]
    pub content: Option<Closed>,
    #[tag_explicit(1)]
    #[defined_by(content_type)]
    pub again: Box<Closed>,
}

#[derive(BerSequence, Debug, Clone, PartialEq)]
pub struct BerIdentified<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: Params<'a>,
    #[tag_explicit(0)]
    #[optional]
    #[defined_by(algorithm)]
    pub content: Option<Closed>,
}

#[derive(Debug, PartialEq)]
pub struct E(pub Error);

impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}

#[derive(DerSequence, Debug, Clone, PartialEq)]
#[error(E)]
pub struct OwnError<'a> {
    pub id: Oid<'a>,
    #[defined_by(id)]
    pub value: Closed,
}

/// A field whose open type is a type parameter.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Holder<'a, P> {
    pub id: Oid<'a>,
    #[defined_by(id)]
    pub value: P,
}
