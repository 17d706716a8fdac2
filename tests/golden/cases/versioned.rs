// version [0] EXPLICIT INTEGER DEFAULT 1, id [APPLICATION 1] IMPLICIT
// OBJECT IDENTIFIER, note [PRIVATE 2] EXPLICIT UTF8String OPTIONAL: the
// encoder writes each field as the decoder reads it.
use tlvcore::*;

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Versioned<'a> {
    #[tag_explicit(0)]
    #[default(1)]
    pub version: u32,
    #[tag_implicit(APPLICATION 1)]
    pub id: Oid<'a>,
    #[tag_explicit(PRIVATE 2)]
    #[optional]
    pub note: Option<Utf8String<'a>>,
}
