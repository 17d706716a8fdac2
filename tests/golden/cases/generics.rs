// Type and const parameters: each decoder bounds the generic fields by what
// their statements call; ToStatic keeps the parameters, each its own owned
// copy; the encoder bounds each generic field by ToDer.
use std::borrow::Cow;
use tlvcore::*;

#[derive(BerSequence, Debug, PartialEq)]
pub struct Ber<T> {
    pub a: T,
    pub b: Vec<T>,
    pub c: Option<T>,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct Der<T> {
    pub a: T,
    pub b: Vec<T>,
    pub c: Option<T>,
}

#[derive(DerSequence, Debug, PartialEq)]
pub struct TaggedFields<T>
where
    T: Default,
{
    #[tag_explicit(0)]
    pub a: T,
    #[tag_implicit(1)]
    #[optional]
    pub b: Option<T>,
    #[default(T::default())]
    pub c: T,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct OptionalSet<T: Clone = u8>
where
    T: Copy,
{
    pub a: Option<T>,
}

/// Two fields of one generic type, and a const parameter with a default.
#[derive(DerSet, Debug, PartialEq)]
pub struct Pair<T, const N: usize = 3> {
    pub a: T,
    #[tag_explicit(1)]
    pub b: T,
}

#[derive(BerAlias, Debug, PartialEq)]
pub struct BerAliasOf<T>(pub T);

#[derive(DerAlias, Debug, PartialEq)]
pub struct DerAliasOf<T>(pub T);

#[derive(ToDerSequence, Debug, PartialEq)]
pub struct Encoded<T> {
    pub a: T,
    pub b: Vec<T>,
}

#[derive(ToStatic, Debug, PartialEq)]
pub struct Owned<'a, T: Clone, const N: usize> {
    pub x: Cow<'a, T>,
    pub y: Vec<T>,
    pub z: OctetString<'a>,
}
