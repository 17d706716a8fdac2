// Sets: matched by tag in BER, in canonical order in DER, empty or not.
use tlvcore::*;

#[derive(BerSet, Debug, PartialEq)]
pub struct Empty {}

#[derive(DerSet, Debug, PartialEq)]
pub struct EmptyDer;

#[derive(DerSet, Debug, PartialEq)]
pub struct Labels<'a> {
    pub count: u32,
    pub label: OctetString<'a>,
    #[tag_implicit(0)]
    #[optional]
    pub note: Option<Utf8String<'a>>,
}

/// The first of two `error` attributes is the one.
#[derive(BerSet, Debug, PartialEq)]
#[error(Error)]
#[error(Second)]
pub struct TwoErrors {}
