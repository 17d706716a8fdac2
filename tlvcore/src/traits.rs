//! The traits derived code implements and calls, and the blanket impls that
//! let a type's `TryFrom<Any>` stand in for its BER decoder.

use crate::any::Any;
use crate::error::{flatten, Error, ParseResult, Result};
use crate::fields::{noted, DecodeContent};
use crate::header::{Class, Header, Tag};
use crate::locate::{note_type, DecodeError};
use crate::nom;
use core::convert::TryFrom;

/// The tag a type is encoded with when not tagged otherwise.
pub trait Tagged {
    /// The tag number.
    const TAG: Tag;
    /// Only implicit and explicit tagged values change this.
    const CLASS: Class = Class::Universal;
    /// Whether the BER reader spends a level of the nesting budget on a
    /// constructed element of this type. A type that may hold itself must;
    /// the derive says a struct of flat fields need not, and a collection
    /// or an explicit tag need not either, since each element or inner
    /// value that may nest spends for itself.
    #[doc(hidden)]
    const SPENDS: bool = true;
}

/// Reads one value from the front of `bytes` under BER rules.
pub trait FromBer<'a, E = Error>: Sized {
    /// The value at the front of `bytes` and what follows it.
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, E>;

    /// The one value that `bytes` holds, with nothing after it; an error
    /// says where in `bytes` it lies (see [`DecodeError`]).
    fn from_ber_exact(bytes: &'a [u8]) -> core::result::Result<Self, DecodeError<E>>
    where
        E: From<Error>,
    {
        crate::locate::from_ber_exact(bytes)
    }
}

/// Reads one value from the front of `bytes` under DER rules.
pub trait FromDer<'a, E = Error>: Sized {
    /// The value at the front of `bytes` and what follows it.
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, E>;

    /// Whether reading a value may read values of other types nested inside
    /// it without end, which the nesting budget bounds; the runtime's flat
    /// types say they do not, so that readers around them spend nothing.
    #[doc(hidden)]
    const NESTS: bool = true;

    /// The one value that `bytes` holds, with nothing after it; an error
    /// says where in `bytes` it lies (see [`DecodeError`]).
    fn from_der_exact(bytes: &'a [u8]) -> core::result::Result<Self, DecodeError<E>>
    where
        E: From<Error>,
    {
        crate::locate::from_der_exact(bytes)
    }
}

/// Checks the DER rules of a type on an element that was read already
/// (the header has been checked by the reader).
pub trait CheckDerConstraints {
    /// `Ok` if the element follows DER rules for this type.
    fn check_constraints(any: &Any) -> Result<()>;
}

/// Whether an element with this header is a value of the type: it lets
/// `Option<T>` tell an absent value from one that is present but broken.
pub trait Probe {
    /// Whether an element with this header is a value of the type.
    fn probe(header: &Header) -> bool;

    /// Whether every header probes true; an optional value of such a type
    /// is then read without the separate look at its header, which its own
    /// reader makes anyway, with the same errors.
    const ANY_HEADER: bool = false;

    /// [`Tagged::SPENDS`] of the type; a CHOICE keeps the default.
    #[doc(hidden)]
    const SPENDS: bool = true;
}

impl<T: Tagged> Probe for T {
    #[inline]
    fn probe(header: &Header) -> bool {
        header.tag == T::TAG && header.class == T::CLASS
    }

    const SPENDS: bool = T::SPENDS;
}

impl<'a> Probe for Any<'a> {
    #[inline]
    fn probe(_: &Header) -> bool {
        true
    }

    const ANY_HEADER: bool = true;
    const SPENDS: bool = false;
}

/// The error a type's BER decoder reports; collections need it to name
/// their own error, since `Any` (converting from itself infallibly) cannot
/// report it through `TryFrom`.
pub trait ErrorOf<'a> {
    /// The error of its BER decoder.
    type Error;
}

impl<'a, T: TryFrom<Any<'a>> + Tagged> ErrorOf<'a> for T {
    type Error = T::Error;
}

impl<'a> ErrorOf<'a> for Any<'a> {
    type Error = Error;
}

// The error parameter is tied to the type's `TryFrom::Error`, so a field
// statement that names neither infers it from the field's type alone. The
// `Probe` bound keeps `Option<T>` (which core makes `TryFrom<Any>` through
// `From<T>`) out of this impl in a way every supported compiler's coherence
// check can see.
impl<'a, T, E> FromBer<'a, E> for T
where
    T: TryFrom<Any<'a>, Error = E> + Probe,
    E: From<Error>,
{
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        // Matches and helpers, not `?` and closures: a debug build compiles
        // this once for every type a field has.
        let (rem, any) = match Any::read_ber(bytes) {
            Ok(read) => read,
            Err(e) => return Err(nom::Err::Error(E::from(noted(bytes, e)))),
        };
        // A constructed element's content is read by another decoder: one
        // level of the nesting budget.
        let deep = T::SPENDS && any.header.constructed;
        if deep {
            if let Err(e) = crate::depth::descend() {
                return Err(nom::Err::Error(E::from(noted(bytes, e))));
            }
        }
        let converted = T::try_from(any);
        if deep {
            crate::depth::ascend();
        }
        match converted {
            Ok(value) => Ok((rem, value)),
            Err(e) => Err(nom::Err::Error(noted_err::<T, _>(bytes, e))),
        }
    }
}

impl<'a, T, E> FromBer<'a, E> for Option<T>
where
    T: FromBer<'a, E> + Probe,
    E: From<Error>,
{
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        if bytes.is_empty() {
            return Ok((bytes, None));
        }
        if T::ANY_HEADER {
            let (rem, v) = match T::from_ber(bytes) {
                Ok(r) => r,
                Err(e) => return Err(noted_err::<T, _>(bytes, e)),
            };
            return Ok((rem, Some(v)));
        }
        let header = match Header::parse(bytes, false) {
            Ok((header, _)) => header,
            Err(e) => return Err(nom::Err::Error(E::from(noted(bytes, e)))),
        };
        if T::probe(&header) {
            let (rem, v) = match T::from_ber(bytes) {
                Ok(r) => r,
                Err(e) => return Err(noted_err::<T, _>(bytes, e)),
            };
            Ok((rem, Some(v)))
        } else {
            Ok((bytes, None))
        }
    }
}

impl<'a, T, E> FromDer<'a, E> for Option<T>
where
    T: FromDer<'a, E> + Probe,
    E: From<Error>,
{
    const NESTS: bool = T::NESTS;

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        if bytes.is_empty() {
            return Ok((bytes, None));
        }
        if T::ANY_HEADER {
            let (rem, v) = match T::from_der(bytes) {
                Ok(r) => r,
                Err(e) => return Err(noted_err::<T, _>(bytes, e)),
            };
            return Ok((rem, Some(v)));
        }
        let header = match Header::parse(bytes, true) {
            Ok((header, _)) => header,
            Err(e) => return Err(nom::Err::Error(E::from(noted(bytes, e)))),
        };
        if T::probe(&header) {
            let (rem, v) = match T::from_der(bytes) {
                Ok(r) => r,
                Err(e) => return Err(noted_err::<T, _>(bytes, e)),
            };
            Ok((rem, Some(v)))
        } else {
            Ok((bytes, None))
        }
    }
}

// An optional field is checked with the element that is there; the caller
// decides whether there is one.
impl<T: CheckDerConstraints> CheckDerConstraints for Option<T> {
    fn check_constraints(any: &Any) -> Result<()> {
        T::check_constraints(any)
    }
}

// A boxed value is tagged as the value: what an implicit tag on a field
// of a recursive type asks of it.
impl<T: Tagged> Tagged for alloc::boxed::Box<T> {
    const TAG: Tag = T::TAG;
    const CLASS: Class = T::CLASS;
    const SPENDS: bool = T::SPENDS;
}

impl<T: CheckDerConstraints> CheckDerConstraints for alloc::boxed::Box<T> {
    fn check_constraints(any: &Any) -> Result<()> {
        T::check_constraints(any)
    }
}

/// Reads the header only: what a decoder looks at to decide whether an
/// optional element is there. The remainder returned starts at the content.
impl<'a> FromBer<'a, Error> for Header {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        let (h, n) = Header::parse(bytes, false).map_err(nom::Err::Error)?;
        Ok((&bytes[n..], h))
    }
}

impl<'a> FromDer<'a, Error> for Header {
    const NESTS: bool = false;

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        let (h, n) = Header::parse(bytes, true).map_err(nom::Err::Error)?;
        Ok((&bytes[n..], h))
    }
}

pub(crate) mod sealed {
    use crate::any::Any;
    use crate::error::Result;
    use crate::traits::CheckDerConstraints;
    use core::convert::TryFrom;

    /// Types of this crate whose DER reader is "read an element, check it,
    /// convert it" (`builtin_from_der`); sealed, as that reader is for this
    /// crate's types alone.
    pub trait Builtin<'a>: Sized {
        /// The value of an element whose tag and class matched already,
        /// under DER rules. A type that overrides this checks its content
        /// once, where the checker and the converter would each look.
        #[inline]
        fn from_der_element(any: Any<'a>) -> Result<Self>
        where
            Self: TryFrom<Any<'a>, Error = crate::Error> + CheckDerConstraints,
        {
            Self::check_constraints(&any)?;
            Self::try_from(any)
        }
    }
}

/// Marks a derived DER struct that reports this crate's error, which gets
/// its `FromDer` from the impl below. A struct of an error type of its own
/// gets its impl from the derive, and the marker keeps the two apart even
/// where that type is this crate's `Error` under another name.
#[doc(hidden)]
pub trait RuntimeErrorStruct {}

/// A derived struct's DER reader: its header, then its content decoder
/// under DER rules. One impl here rather than one per struct, for the
/// structs that report this crate's error; a struct of its own error type
/// gets its impl from the derive.
impl<'a, T> FromDer<'a, Error> for T
where
    T: DecodeContent<'a, Error> + Tagged + RuntimeErrorStruct,
{
    const NESTS: bool = T::NESTS;

    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        // The shard directly: a debug build compiles each layer between
        // once per struct.
        <T::Shard as crate::shard::Shard>::from_der(bytes)
    }
}

/// The DER reader of a built-in type: "read an element, check it, convert
/// it". An impl over every `Builtin` type would overlap the one over
/// content decoders, so the types are listed (`with_builtin_types`).
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn builtin_from_der<'a, T>(bytes: &'a [u8]) -> ParseResult<'a, T, Error>
where
    T: sealed::Builtin<'a> + TryFrom<Any<'a>, Error = Error> + CheckDerConstraints + Tagged,
{
    let (rem, any) = Any::read_der(bytes).map_err(|e| failed::<T>(bytes, e))?;
    if any.header.tag != T::TAG || any.header.class != T::CLASS {
        let found = (any.header.tag, any.header.class);
        return Err(failed::<T>(bytes, mismatch(found, (T::TAG, T::CLASS))));
    }
    let v = T::from_der_element(any).map_err(|e| failed::<T>(bytes, e))?;
    Ok((rem, v))
}

macro_rules! via_builtin {
    ($($t:ty),* $(,)?) => {$(
        impl<'a> FromDer<'a, Error> for $t {
            const NESTS: bool = false;

            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
                builtin_from_der(bytes)
            }
        }
    )*};
}

use crate::types::{boolean::*, integer::*, octets::*, oid::*, seq::*, strings::*, time::*};
use alloc::string::String;

crate::types::with_builtin_types!(via_builtin, &'a [u8], &'a str);

/// An error out of a reader of `T`, noted with its type and where it began.
#[cold]
#[inline(never)]
fn noted_err<T, F>(bytes: &[u8], e: F) -> F {
    note_type::<T>(bytes);
    e
}

/// The error of a built-in type's DER reader, noted where it was found.
#[cold]
#[inline(never)]
fn failed<T>(bytes: &[u8], e: Error) -> nom::Err<Error> {
    note_type::<T>(bytes);
    nom::Err::Error(e)
}

/// The error of an element of another tag or class than the one expected;
/// out of line, so that the readers inline only their success path, and
/// given values rather than the header, which would have to be stored
/// for it on that path.
#[inline(never)]
#[cold]
fn mismatch(found: (Tag, Class), expected: (Tag, Class)) -> Error {
    // The class first: a tag number means nothing outside its class.
    if found.1 != expected.1 {
        Error::UnexpectedClass {
            expected: expected.1,
            found: found.1,
        }
    } else {
        Error::UnexpectedTag {
            class: expected.1,
            expected: Some(expected.0),
            found: found.0,
        }
    }
}

/// Reads values of `T` one after the other until `bytes` is used up.
#[inline]
pub(crate) fn read_all_ber<'a, T, E>(
    mut bytes: &'a [u8],
    out: &mut alloc::vec::Vec<T>,
) -> Result<(), E>
where
    T: FromBer<'a, E>,
    E: From<Error>,
{
    while !bytes.is_empty() {
        let (rem, v) = T::from_ber(bytes).map_err(|e| {
            crate::locate::note_item::<T>(bytes, out.len() + 1);
            flatten(e)
        })?;
        if rem.len() == bytes.len() {
            return Err(E::from(crate::types::seq::stalled()));
        }
        bytes = rem;
        out.push(v);
    }
    Ok(())
}

/// Turns a value that may borrow into one that borrows nothing.
pub trait ToStatic {
    /// The owned type.
    type Owned: 'static;
    /// A copy that borrows nothing.
    fn to_static(&self) -> Self::Owned;
}

/// DER encoding. A complete encoding is `write_der_header` followed by
/// `write_der_content`; derived sequences write their fields that way.
#[cfg(feature = "std")]
pub trait ToDer {
    /// Length of the complete encoding, header included.
    fn to_der_len(&self) -> Result<usize>;
    /// Writes the identifier and length octets; returns their count.
    fn write_der_header(&self, writer: &mut dyn std::io::Write) -> crate::SerializeResult<usize>;
    /// Writes the content octets; returns their count.
    fn write_der_content(&self, writer: &mut dyn std::io::Write) -> crate::SerializeResult<usize>;

    /// Whether the encoding is constructed, and the length of its content
    /// octets: what an implicit tag keeps of this value's own header. The
    /// provided body reads both back from the header written into a scratch
    /// buffer, which costs one `write_der_header`; the runtime's own types
    /// state them.
    fn der_form(&self) -> Result<(bool, usize)> {
        let h = crate::encode::written_header(self)?;
        Ok((h.constructed, h.length.definite()?))
    }

    /// Writes the complete encoding; returns its length.
    fn write_der(&self, writer: &mut dyn std::io::Write) -> crate::SerializeResult<usize> {
        let h = self.write_der_header(writer)?;
        let c = self.write_der_content(writer)?;
        Ok(h + c)
    }

    /// The complete encoding in a new vector.
    fn to_der_vec(&self) -> crate::SerializeResult<alloc::vec::Vec<u8>> {
        let mut v = alloc::vec::Vec::with_capacity(self.to_der_len().unwrap_or(0));
        self.write_der(&mut v)?;
        Ok(v)
    }
}
