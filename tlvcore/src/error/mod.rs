//! Errors of decoding and encoding, and the result aliases the derived code
//! names.

pub(crate) mod located;
pub mod nom;
pub(crate) mod tag;
pub(crate) mod trail;

use crate::error::located::Short;
use crate::error::tag::{Class, Tag, TagName, TagSet};
use core::fmt;

/// A DER rule that an otherwise valid BER encoding broke.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum DerRule {
    /// Indefinite length, which DER forbids.
    IndefiniteLength,
    /// Length octets longer than the length needs.
    NonMinimalLength,
    /// INTEGER or ENUMERATED content with a redundant leading octet.
    NonMinimalInteger,
    /// BOOLEAN content other than 0x00 or 0xFF.
    BooleanValue,
    /// A string type in constructed form.
    ConstructedString,
    /// Unused bits of a BIT STRING that are not zero.
    UnusedBitsNotZero,
    /// A time without seconds, without `Z`, or with trailing zeros in its fraction.
    TimeFormat,
    /// SET OF elements not in ascending order of their encodings.
    SetOrder,
    /// A DEFAULT component encoded with its default value (X.690 11.5).
    DefaultEncoded,
    /// SET components not in ascending tag order (X.690 10.3).
    SetComponentOrder,
    /// A BIT STRING of a type with named bits that ends in a zero bit
    /// (X.690 11.2.2).
    NamedBitTrailingZero,
}

impl DerRule {
    fn text(self) -> &'static str {
        match self {
            DerRule::IndefiniteLength => "indefinite length",
            DerRule::NonMinimalLength => "length not in its shortest form",
            DerRule::NonMinimalInteger => "INTEGER not in its shortest form",
            DerRule::BooleanValue => "BOOLEAN content other than 0x00 or 0xFF",
            DerRule::ConstructedString => "string in constructed form",
            DerRule::UnusedBitsNotZero => "BIT STRING unused bits not zero",
            DerRule::TimeFormat => "time not in its DER form",
            DerRule::SetOrder => "SET OF elements not in ascending order",
            DerRule::DefaultEncoded => "DEFAULT component encoded with its default value",
            DerRule::SetComponentOrder => "SET components not in ascending tag order",
            DerRule::NamedBitTrailingZero => "BIT STRING of named bits with trailing zero bits",
        }
    }
}

/// What was wrong with a value: the type and the reason. It travels by
/// reference inside [`Error::InvalidValue`], so that every result carrying
/// an error stays small on the paths where nothing fails; a literal
/// `&InvalidValue { ty: "T", reason: "r" }` is a static already.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub struct InvalidValue {
    /// The ASN.1 type, e.g. `OBJECT IDENTIFIER`.
    pub ty: &'static str,
    /// What was wrong with its content.
    pub reason: &'static str,
}

/// The error of every decoder and checker in this crate.
///
/// It is kept at 24 bytes (a tag and two words): decoders return it inside
/// every result, and a larger error makes each of them costlier to move
/// even when nothing fails. Positions and counts are `u32`, saturating
/// beyond 4 GiB.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
#[non_exhaustive]
pub enum Error {
    /// `expected` is `None` when several tags would have done.
    UnexpectedTag {
        /// The class of both tags: readers compare the class first.
        class: Class,
        /// The tag the reader wanted.
        expected: Option<Tag>,
        /// The tag of the element there.
        found: Tag,
    },
    /// An element of another class than the one expected.
    UnexpectedClass {
        /// The class the reader wanted.
        expected: Class,
        /// The class of the element there.
        found: Class,
    },
    /// Primitive where constructed is required, or the other way round.
    UnexpectedForm {
        /// The element's class.
        class: Class,
        /// The element's tag.
        tag: Tag,
        /// Whether the element was constructed.
        constructed: bool,
    },
    /// The input ends inside identifier or length octets.
    Truncated {
        /// How many more bytes the header would need.
        needed: usize,
    },
    /// A length that runs past the end of its input.
    LengthBeyondInput {
        /// The length the header gives.
        length: usize,
        /// The bytes left after the header.
        available: usize,
    },
    /// Reserved length octet, a length too large for this machine, or an
    /// indefinite length on a primitive element.
    InvalidLength,
    /// Tag number in the high form when the low form fits, with padding, or
    /// beyond 32 bits.
    InvalidTag,
    /// An indefinite length whose end-of-contents is missing.
    MissingEndOfContents,
    /// Valid BER that DER forbids.
    NonDer(DerRule),
    /// Content that is not a value of its type.
    InvalidValue(&'static InvalidValue),
    /// `position` counts bytes (or code units for BMP and Universal strings)
    /// from the start of the content.
    InvalidCharacter {
        /// The string type.
        ty: &'static str,
        /// Where the character is.
        position: u32,
    },
    /// An INTEGER that does not fit the Rust type it is read into.
    IntegerOutOfRange {
        /// The Rust type.
        ty: &'static str,
    },
    /// Bytes left where a value should have ended.
    TrailingData {
        /// What they follow: a type's path or a phrase.
        ty: &'static str,
        /// How many bytes are left.
        count: u32,
    },
    /// Elements nested deeper than the reader allows.
    DepthExceeded {
        /// The deepest nesting allowed.
        limit: usize,
    },
    /// A parser asked for more input than it was given.
    Incomplete,
    /// An element of a tag that no alternative of a CHOICE has; `expected`
    /// names the CHOICE and its tags.
    NoAlternative {
        /// The element's class.
        class: Class,
        /// The element's tag number.
        tag: Tag,
        /// The CHOICE's tags.
        expected: &'static TagSet,
    },
    /// A value whose size lies outside the `SIZE (min..max)` constraint of
    /// its type: elements, characters, octets or bits, as the type counts.
    SizeConstraint {
        /// The least size allowed.
        min: u32,
        /// The greatest size allowed; `u32::MAX` stands for `MAX`.
        max: u32,
        /// The value's size, saturated at `u32::MAX`.
        found: u32,
    },
    /// An INTEGER outside the value range `(min..max)` of its type;
    /// `i64::MIN` and `i64::MAX` stand for `MIN` and `MAX`.
    ValueConstraint {
        /// The least value allowed.
        min: i64,
        /// The greatest value allowed.
        max: i64,
    },
    /// An ENUMERATED value that no variant of the type `ty` has.
    UnknownEnumerated {
        /// The enum's name.
        ty: &'static &'static str,
        /// The value read.
        value: i64,
    },
}

impl Error {
    /// `InvalidCharacter` at a position counted in `usize`.
    #[must_use]
    pub fn invalid_character(ty: &'static str, position: usize) -> Error {
        Error::InvalidCharacter {
            ty,
            position: saturate(position),
        }
    }

    /// `TrailingData` with a count in `usize`.
    #[must_use]
    pub fn trailing_data(ty: &'static str, count: usize) -> Error {
        Error::TrailingData {
            ty,
            count: saturate(count),
        }
    }
}

fn saturate(n: usize) -> u32 {
    if n > u32::MAX as usize {
        u32::MAX
    } else {
        n as u32
    }
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match *self {
            Error::UnexpectedTag {
                class,
                expected: Some(e),
                found,
            } => {
                write!(
                    f,
                    "tag expected {}, found {}",
                    TagName(class, e),
                    TagName(class, found)
                )
            }
            Error::UnexpectedTag {
                class,
                expected: None,
                found,
            } => write!(f, "unexpected tag {}", TagName(class, found)),
            Error::UnexpectedClass { expected, found } => {
                write!(
                    f,
                    "class expected {}, found {}",
                    expected.name(),
                    found.name()
                )
            }
            Error::UnexpectedForm {
                class,
                tag,
                constructed: true,
            } => {
                write!(
                    f,
                    "{} in constructed form where primitive is required",
                    TagName(class, tag)
                )
            }
            Error::UnexpectedForm {
                class,
                tag,
                constructed: false,
            } => {
                write!(
                    f,
                    "{} in primitive form where constructed is required",
                    TagName(class, tag)
                )
            }
            Error::Truncated { needed } => {
                write!(
                    f,
                    "input ends inside a header, {} more byte(s) needed",
                    needed
                )
            }
            Error::LengthBeyondInput { length, available } => write!(
                f,
                "length {} beyond input, only {} byte(s) remain",
                length, available
            ),
            Error::InvalidLength => f.write_str("invalid length octets"),
            Error::InvalidTag => f.write_str("invalid tag number encoding"),
            Error::MissingEndOfContents => f.write_str("indefinite length without end-of-contents"),
            Error::NonDer(rule) => write!(f, "non-DER form: {}", rule.text()),
            Error::InvalidValue(v) => write!(f, "invalid {}: {}", v.ty, v.reason),
            Error::InvalidCharacter { ty, position } => {
                write!(f, "invalid character in {} at position {}", ty, position)
            }
            Error::IntegerOutOfRange { ty } => write!(f, "INTEGER out of range for {}", ty),
            Error::TrailingData { ty, count } => {
                write!(f, "{} trailing byte(s) after {}", count, Short(ty))
            }
            Error::DepthExceeded { limit } => write!(f, "nesting deeper than {}", limit),
            Error::Incomplete => f.write_str("incomplete input"),
            Error::NoAlternative {
                class,
                tag,
                expected,
            } => {
                write!(
                    f,
                    "no alternative of {} has the tag {}; expected one of {}",
                    expected.name(),
                    TagName(class, tag),
                    expected
                )
            }
            Error::UnknownEnumerated { ty, value } => {
                write!(f, "ENUMERATED {} has no value {}", ty, value)
            }
            Error::SizeConstraint { min, max, found } => {
                write!(f, "size {} outside SIZE ({}", found, min)?;
                match max {
                    u32::MAX => f.write_str("..MAX)"),
                    m if m == min => f.write_str(")"),
                    m => write!(f, "..{})", m),
                }
            }
            Error::ValueConstraint { min, max } => {
                f.write_str("INTEGER value outside (")?;
                match min {
                    i64::MIN => f.write_str("MIN")?,
                    m => write!(f, "{}", m)?,
                }
                match max {
                    i64::MAX => f.write_str("..MAX)"),
                    m => write!(f, "..{})", m),
                }
            }
        }
    }
}

#[cfg(feature = "std")]
impl std::error::Error for Error {}

/// The inner error's message; `Incomplete` comes only from parsers outside
/// this crate.
impl<E: fmt::Display> fmt::Display for nom::Err<E> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            nom::Err::Incomplete(nom::Needed::Size(n)) => {
                write!(f, "incomplete input, {} more byte(s) needed", n)
            }
            nom::Err::Incomplete(nom::Needed::Unknown) => f.write_str("incomplete input"),
            nom::Err::Error(e) | nom::Err::Failure(e) => e.fmt(f),
        }
    }
}

/// Lets `?` carry a decoder's error into `Box<dyn std::error::Error>`.
#[cfg(feature = "std")]
impl<E: std::error::Error + 'static> std::error::Error for nom::Err<E> {
    fn source(&self) -> Option<&(dyn std::error::Error + 'static)> {
        match self {
            nom::Err::Incomplete(_) => None,
            nom::Err::Error(e) | nom::Err::Failure(e) => e.source(),
        }
    }
}

// `?` on a decoder call in a function that returns `Result<_, Error>`
// relies on this; being the only `From<nom::Err<_>>` for `Error`, it also
// fixes the decoder's error parameter when nothing else does.
impl From<nom::Err<Error>> for Error {
    fn from(e: nom::Err<Error>) -> Self {
        match e {
            nom::Err::Incomplete(_) => Error::Incomplete,
            nom::Err::Error(e) | nom::Err::Failure(e) => e,
        }
    }
}

// Lets `?` lift a plain error of a built-in type into a parser result of any
// error type that converts from ours (the DER alias decoder relies on it).
impl<E: From<Error>> From<Error> for nom::Err<E> {
    fn from(e: Error) -> Self {
        nom::Err::Error(E::from(e))
    }
}

/// The result of checkers and converters.
pub type Result<T, E = Error> = core::result::Result<T, E>;

/// The result of decoders: the remaining input and the value, or the parser error.
pub type ParseResult<'a, T, E = Error> = core::result::Result<(&'a [u8], T), nom::Err<E>>;

/// Turns the parser-error wrapper into a plain error; `Incomplete` carries
/// no inner error, hence the second bound.
#[inline]
pub fn from_nom_error<E, F>(e: nom::Err<E>) -> F
where
    F: From<E> + From<Error>,
{
    match e {
        nom::Err::Incomplete(_) => F::from(Error::Incomplete),
        nom::Err::Error(e) | nom::Err::Failure(e) => F::from(e),
    }
}

// Inside generic code the bounds of `from_nom_error` would be resolved
// against the caller's where-clauses too early; this one has a single path.
#[inline]
pub(crate) fn flatten<E: From<Error>>(e: nom::Err<E>) -> E {
    match e {
        nom::Err::Incomplete(_) => E::from(Error::Incomplete),
        nom::Err::Error(e) | nom::Err::Failure(e) => e,
    }
}

/// Error of the encoders: a value DER cannot represent, or the writer's own.
#[cfg(feature = "std")]
#[derive(Debug)]
pub enum SerializeError {
    /// A value DER cannot represent.
    Asn1(Error),
    /// The writer failed.
    Io(std::io::Error),
}

#[cfg(feature = "std")]
impl fmt::Display for SerializeError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            SerializeError::Asn1(e) => write!(f, "cannot encode: {}", e),
            SerializeError::Io(e) => write!(f, "write failed: {}", e),
        }
    }
}

#[cfg(feature = "std")]
impl std::error::Error for SerializeError {
    fn source(&self) -> Option<&(dyn std::error::Error + 'static)> {
        match self {
            SerializeError::Asn1(e) => Some(e),
            SerializeError::Io(e) => Some(e),
        }
    }
}

#[cfg(feature = "std")]
impl From<Error> for SerializeError {
    fn from(e: Error) -> Self {
        SerializeError::Asn1(e)
    }
}

#[cfg(feature = "std")]
impl From<std::io::Error> for SerializeError {
    fn from(e: std::io::Error) -> Self {
        SerializeError::Io(e)
    }
}

/// The result of the encoders.
#[cfg(feature = "std")]
pub type SerializeResult<T> = core::result::Result<T, SerializeError>;
