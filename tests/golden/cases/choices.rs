// CHOICE: alternatives told apart by their types' own tags, by helper tags
// of the four classes, a NULL as a unit variant, a named variant, a nested
// CHOICE, an Any that takes the rest, an error type of its own; and a CHOICE
// as a field: plain, optional, explicitly tagged, in a SEQUENCE OF.
use tlvcore::*;

#[derive(Debug, PartialEq)]
pub struct E(pub Error);

impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}

#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum Time {
    Utc(UtcTime),
    General(GeneralizedTime),
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Pair<'a> {
    pub id: Oid<'a>,
    #[tag_explicit(0)]
    pub value: Any<'a>,
}

#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum Name<'a> {
    #[tag_implicit(0)]
    Other(Pair<'a>),
    #[tag_implicit(1)]
    Email(Ia5String<'a>),
    #[tag_explicit(APPLICATION 2)]
    Wrapped { number: u32 },
    #[tag_implicit(PRIVATE 3)]
    Flag(bool),
    #[tag_explicit(UNIVERSAL 9)]
    Real(OctetString<'a>),
    #[tag_implicit(4)]
    Absent,
    Nothing,
    When(Time),
    Text(Utf8String<'a>),
}

#[derive(BerChoice, Debug, PartialEq)]
pub enum Open<'a> {
    Number(u32),
    Rest(Any<'a>),
}

#[derive(DerChoice, Debug, PartialEq)]
#[error(E)]
pub enum Custom<'a> {
    Flag(bool),
    #[tag_explicit(0)]
    Bytes(OctetString<'a>),
}

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Holder<'a> {
    pub first: Name<'a>,
    pub maybe: Option<Time>,
    #[tag_explicit(5)]
    pub tagged: Time,
    #[tag_explicit(6)]
    #[optional]
    pub tagged_maybe: Option<Time>,
    pub names: SequenceOf<Name<'a>>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct BerHolder<'a> {
    pub names: SequenceOf<Name<'a>>,
    pub times: SetOf<Time>,
}

/// Alternatives of type parameters, one tagged: each is bounded by what
/// its statements call on it.
#[derive(DerChoice, ToDerChoice, Debug, PartialEq)]
pub enum Either<L, R> {
    #[tag_explicit(0)]
    Left(L),
    Right(R),
}
