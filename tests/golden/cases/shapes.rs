// A user's module of nested structures: a DER sequence nested in BER and
// DER ones, a BER sequence of every field shape, a DER set and a BER
// sequence with their own error type and map_err, aliases, an empty
// sequence, ToStatic on structs and an enum, and ToDerSequence beside
// DerSequence.
use tlvcore::*;

#[derive(Debug, PartialEq)]
pub enum MyError {
    Asn1(Error),
    BadVersion,
    BadKind(Error),
}

impl From<Error> for MyError {
    fn from(e: Error) -> Self {
        MyError::Asn1(e)
    }
}

pub fn kind_error(e: Error) -> MyError {
    MyError::BadKind(e)
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    #[optional]
    pub parameters: Option<Any<'a>>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct Record<'a> {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub serial: Integer<'a>,
    pub alg: AlgorithmIdentifier<'a>,
    #[optional]
    pub name: Option<Utf8String<'a>>,
    #[tag_implicit(1)]
    #[optional]
    pub uid: Option<BitString<'a>>,
    #[tag_explicit(3)]
    #[optional]
    pub ext: Option<Vec<Any<'a>>>,
    #[default(false)]
    pub flag: bool,
    #[tag_implicit(APPLICATION 5)]
    pub app: u8,
    #[tag_explicit(PRIVATE 200)]
    pub big: Oid<'a>,
}

#[derive(DerSet, Debug, PartialEq)]
#[error(MyError)]
pub struct Flags {
    #[map_err(|_| MyError::BadVersion)]
    pub version: u8,
    #[map_err(kind_error)]
    pub kind: Enumerated,
    #[tag_implicit(2)]
    #[optional]
    pub extra: Option<u16>,
    #[optional]
    pub more: Option<bool>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct Inner {
    pub n: i64,
}

#[derive(BerSequence, Debug, PartialEq)]
#[error(MyError)]
pub struct Outer<'a> {
    #[optional]
    pub alg: Option<AlgorithmIdentifier<'a>>,
    pub flags: Flags,
    #[optional]
    pub inner: Option<Inner>,
    #[tag_explicit(7)]
    #[optional]
    pub tail: Option<Inner>,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Signed<'a> {
    #[tag_explicit(0)]
    #[default(1)]
    pub version: i32,
    pub alg: AlgorithmIdentifier<'a>,
    #[optional]
    pub opt_alg: Option<AlgorithmIdentifier<'a>>,
    pub sig: BitString<'a>,
}

#[derive(DerAlias, Debug, PartialEq)]
pub struct Opaque<'a>(pub Any<'a>);

#[derive(DerAlias, ToStatic, Debug, PartialEq)]
#[error(MyError)]
pub struct Serial<'a>(pub Integer<'a>);

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Empty {}

#[derive(ToStatic, Debug, PartialEq)]
pub enum Name<'a, 'b> {
    P(PrintableString<'a>),
    Q { y: Option<Utf8String<'b>>, z: Vec<u32> },
    R,
}
