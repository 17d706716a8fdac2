//! The traits derived code implements and calls, and the blanket impls that
//! let a type's `TryFrom<Any>` stand in for its BER decoder.

pub(crate) mod exact;

use crate::error::located::DecodeError;
use crate::error::tag::{Class, Tag, TagSet};
use crate::error::trail::{note_reader, noted};
use crate::error::{nom, Error, ParseResult, Result};
use crate::wire::any::Any;
use crate::wire::depth;
use crate::wire::header::Header;
use core::convert::TryFrom;

/// The tag a type is encoded with when not tagged otherwise.
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no ASN.1 tag of its own",
    label = "no tag for this type",
    note = "derive a decoder for it (`DerSequence`, `DerSet`, `DerEnumerated`, ...); a CHOICE has no tag of its own: tag it EXPLICIT, or read it as `Any`"
)]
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

    /// A SEQUENCE OF or SET OF names itself in an error's path: its
    /// keyword and its elements' type.
    #[doc(hidden)]
    fn collection() -> Option<(&'static str, &'static str)> {
        None
    }
}

/// Reads one value from the front of `bytes` under BER rules.
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no BER decoder",
    label = "no BER decoder for this type",
    note = "derive one for it (`BerSequence`, `BerSet`, `BerChoice`, `BerEnumerated`, or a DER derive, which reads BER too), or read the value as `Any`"
)]
pub trait FromBer<'a, E = Error>: Sized {
    /// The value at the front of `bytes` and what follows it.
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, E>;

    /// The one value that `bytes` holds, with nothing after it; an error
    /// says where in `bytes` it lies (see [`DecodeError`]).
    fn from_ber_exact(bytes: &'a [u8]) -> core::result::Result<Self, DecodeError<E>>
    where
        E: From<Error>,
    {
        exact::from_ber_exact(bytes)
    }
}

/// Reads one value from the front of `bytes` under DER rules.
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no DER decoder",
    label = "no DER decoder for this type",
    note = "derive one for it (`DerSequence`, `DerSet`, `DerChoice`, `DerEnumerated`, `DerAlias`), or read the value as `Any`"
)]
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
        exact::from_der_exact(bytes)
    }
}

/// Checks the DER rules of a type on an element that was read already
/// (the header has been checked by the reader).
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no DER check",
    label = "no DER check for this type",
    note = "the DER derives (`DerSequence`, `DerSet`, `DerChoice`, `DerEnumerated`, `DerAlias`) give one"
)]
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

    /// [`Tagged::collection`] of the type.
    #[doc(hidden)]
    fn collection() -> Option<(&'static str, &'static str)> {
        None
    }
}

impl<T: Tagged> Probe for T {
    #[inline]
    fn probe(header: &Header) -> bool {
        header.tag == T::TAG && header.class == T::CLASS
    }

    const SPENDS: bool = T::SPENDS;

    fn collection() -> Option<(&'static str, &'static str)> {
        T::collection()
    }
}

impl<'a> Probe for Any<'a> {
    #[inline]
    fn probe(_: &Header) -> bool {
        true
    }

    const ANY_HEADER: bool = true;
    const SPENDS: bool = false;
}

/// The tags a type's values can have, as a CHOICE's alternative.
pub trait Alternatives {
    /// Every tag a value of the type may carry.
    const TAGS: &'static TagSet;
}

impl<T: Tagged> Alternatives for T {
    const TAGS: &'static TagSet = &TagSet::new("").with_tag(T::CLASS as u8, T::TAG.0, "");
}

impl<'a> Alternatives for Any<'a> {
    const TAGS: &'static TagSet = &TagSet::every("ANY");
}

/// An optional component's tags are its value's.
impl<T: Alternatives> Alternatives for Option<T> {
    const TAGS: &'static TagSet = T::TAGS;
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
        // Matches and helpers, not `?` and closures (compile cost).
        let (rem, any) = match Any::read_ber(bytes) {
            Ok(read) => read,
            Err(e) => return Err(nom::Err::Error(E::from(noted(bytes, e)))),
        };
        // A constructed element's content is read by another decoder: one
        // level of the nesting budget.
        let deep = T::SPENDS && any.header.constructed;
        if deep {
            if let Err(e) = depth::descend() {
                return Err(nom::Err::Error(E::from(noted(bytes, e))));
            }
        }
        let converted = T::try_from(any);
        if deep {
            depth::ascend();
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
    use crate::error::Result;
    use crate::traits::CheckDerConstraints;
    use crate::wire::any::Any;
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
            Self: TryFrom<Any<'a>, Error = crate::error::Error> + CheckDerConstraints,
        {
            Self::check_constraints(&any)?;
            Self::try_from(any)
        }
    }
}

/// An error out of a reader of `T`, noted with its type and where it began.
#[cold]
#[inline(never)]
fn noted_err<T: Probe, F>(bytes: &[u8], e: F) -> F {
    note_reader::<T>(bytes, T::collection());
    e
}

/// Turns a value that may borrow into one that borrows nothing.
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no owned copy",
    label = "no `ToStatic` for this type",
    note = "derive `ToStatic` for it"
)]
pub trait ToStatic {
    /// The owned type.
    type Owned: 'static;
    /// A copy that borrows nothing.
    fn to_static(&self) -> Self::Owned;
}

/// DER encoding. A complete encoding is `write_der_header` followed by
/// `write_der_content`, which is all an impl must write; the provided
/// `write_der` and `to_der_vec` build it in a buffer, where the runtime's
/// and the derived encoders write each length after its content.
#[cfg(feature = "std")]
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no DER encoder",
    label = "no DER encoder for this type",
    note = "derive one for it (`ToDerSequence`, `ToDerSet`, `ToDerChoice`, `ToDerEnumerated`, `ToDerAlias`); the encoders need the feature `std` of tlvcore"
)]
pub trait ToDer {
    /// Length of the complete encoding, header included.
    fn to_der_len(&self) -> Result<usize>;
    /// Writes the identifier and length octets; returns their count.
    fn write_der_header(
        &self,
        writer: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize>;
    /// Writes the content octets; returns their count.
    fn write_der_content(
        &self,
        writer: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize>;

    /// Whether the encoding is constructed, and the length of its content
    /// octets: what an implicit tag keeps of this value's own header. The
    /// provided body reads both back from the header written into a scratch
    /// buffer, which costs one `write_der_header`; the runtime's own types
    /// state them.
    fn der_form(&self) -> Result<(bool, usize)> {
        let h = written_header(self)?;
        Ok((h.constructed, h.length.definite()?))
    }

    /// Writes the complete encoding; returns its length. The provided body
    /// appends it to a buffer the thread reuses and writes that in one
    /// call; a value written while that buffer is in use, inside another's
    /// encoding, writes its header and content straight out.
    fn write_der(&self, writer: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        scratch::write_through(
            writer,
            &mut |out| self.encode_into(out),
            Some(&mut |w| {
                let h = self.write_der_header(w)?;
                let c = self.write_der_content(w)?;
                Ok(h + c)
            }),
        )
    }

    /// The complete encoding in a new vector. The provided body appends it
    /// to the buffer `write_der` uses and copies it out, which allocates
    /// once where a vector grown as it is appended to would reallocate.
    fn to_der_vec(&self) -> crate::error::SerializeResult<alloc::vec::Vec<u8>> {
        match scratch::take() {
            Some(mut held) => {
                self.encode_into(&mut held.0)?;
                Ok(held.0.to_vec())
            }
            None => {
                let mut v = alloc::vec::Vec::new();
                self.encode_into(&mut v)?;
                Ok(v)
            }
        }
    }

    /// Appends the complete encoding to `out`; returns its length. A value
    /// that holds others overrides it to write its content first and its
    /// length after, so that no level measures the levels below it again,
    /// which makes a header's cost grow with the depth below it; the
    /// provided body writes the header, then the content.
    #[doc(hidden)]
    fn encode_into(&self, out: &mut alloc::vec::Vec<u8>) -> crate::error::SerializeResult<usize> {
        let h = self.write_der_header(out)?;
        let c = self.write_der_content(out)?;
        Ok(h + c)
    }
}

/// The buffer the provided `write_der` encodes into before its one write.
#[cfg(feature = "std")]
pub(crate) mod scratch {
    use crate::error::SerializeResult;
    use alloc::vec::Vec;
    use core::cell::Cell;
    use std::io::Write;

    // A buffer grown past this by one large value is dropped rather than
    // kept for the thread's life.
    const KEPT: usize = 1 << 16;

    std::thread_local! {
        // `None` while an encoding is using it: the values nested in that
        // one, should their writer be called, write straight to it.
        static SCRATCH: Cell<Option<Vec<u8>>> = const { Cell::new(Some(Vec::new())) };
    }

    /// Writes what `fill` appends to the buffer out to `writer` in one call
    /// and returns `fill`'s count. While the buffer is in use, `direct`
    /// writes to `writer` instead, or without it `fill` appends to a new
    /// vector. Not generic, so every type shares it.
    pub(crate) fn write_through(
        writer: &mut dyn Write,
        fill: &mut dyn FnMut(&mut Vec<u8>) -> SerializeResult<usize>,
        direct: Option<&mut dyn FnMut(&mut dyn Write) -> SerializeResult<usize>>,
    ) -> SerializeResult<usize> {
        let mut held = match (take(), direct) {
            (Some(held), _) => held,
            (None, Some(direct)) => return direct(writer),
            (None, None) => {
                let mut buf = Vec::new();
                let n = fill(&mut buf)?;
                writer.write_all(&buf)?;
                return Ok(n);
            }
        };
        let n = fill(&mut held.0)?;
        writer.write_all(&held.0)?;
        Ok(n)
    }

    /// The buffer while an encoding uses it; dropped, even by a panic, it
    /// goes back emptied for the next one.
    pub(crate) struct Held(pub(crate) Vec<u8>);

    impl Drop for Held {
        fn drop(&mut self) {
            let mut buf = core::mem::take(&mut self.0);
            buf.clear();
            if buf.capacity() > KEPT {
                buf = Vec::new();
            }
            // A thread past its locals' end keeps nothing.
            let _ = SCRATCH.try_with(|s| s.set(Some(buf)));
        }
    }

    /// The buffer, unless an encoding is using it.
    #[inline]
    pub(crate) fn take() -> Option<Held> {
        SCRATCH.try_with(Cell::take).ok().flatten().map(Held)
    }
}

#[cfg(feature = "std")]
/// The header a value writes, read back: how the provided `der_form` learns
/// a value's form and content length from an impl that does not state them,
/// a derived struct's among them. A header of a `u32` tag number and a
/// `usize` length takes at most 15 octets, so the scratch buffer is the
/// stack's.
pub(crate) fn written_header<T: ToDer + ?Sized>(v: &T) -> Result<Header> {
    let mut buf = [0u8; 16];
    let mut rest = &mut buf[..];
    let written = match v.write_der_header(&mut rest) {
        Ok(_) => 16 - rest.len(),
        Err(crate::error::SerializeError::Asn1(e)) => return Err(e),
        Err(crate::error::SerializeError::Io(_)) => return Err(Error::Incomplete),
    };
    Ok(Header::parse(&buf[..written], true)?.0)
}
