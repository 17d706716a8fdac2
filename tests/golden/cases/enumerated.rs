// ENUMERATED: values of either sign under a repr, an error type of its own,
// and as a field with a default.
use tlvcore::*;

#[derive(Debug, PartialEq)]
pub struct E(pub Error);

impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}

#[derive(DerEnumerated, ToDerEnumerated, ToStatic, Debug, Clone, Copy, PartialEq)]
#[repr(i16)]
pub enum Reason {
    Unspecified = 0,
    KeyCompromise = 1,
    RemoveFromCrl = 8,
    Negative = -129,
    Large = 300,
}

#[derive(DerEnumerated, Debug, PartialEq)]
#[error(E)]
pub enum Flagged {
    Off = 0,
    On = 1,
}

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Entry {
    pub serial: u32,
    #[default(Reason::Unspecified)]
    pub reason: Reason,
    #[tag_implicit(0)]
    #[optional]
    pub tagged: Option<Reason>,
}

#[derive(BerEnumerated, Debug, PartialEq)]
#[repr(u8)]
pub enum BerOnly {
    Low = 0,
    High = 255,
}

/// A later version may add reasons: they are kept, not refused.
#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct OpenEntry {
    pub reason: Extensible<Reason>,
    #[optional]
    pub more: Option<Extensible<Reason>>,
}
