//! Explicit and implicit tagging of any class, as a wrapper type whose tag
//! lives in its generic arguments.

use crate::error::nom;
use crate::error::tag::{Class, Tag};
use crate::error::{flatten, Error, ParseResult, Result};
use crate::traits::{CheckDerConstraints, FromBer, FromDer, Tagged, ToStatic};
use crate::wire::any::Any;
use crate::wire::depth::{ascend, descend, nested};
use crate::wire::header::Header;
use core::convert::TryFrom;
use core::fmt;
use core::marker::PhantomData;

/// The tag wraps a complete inner element.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub struct Explicit;

/// The tag replaces the inner element's own tag.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub struct Implicit;

/// A value of `T` tagged `[CLASS TAG]`; `E` is the error its decoders
/// report, carried here so that it can be inferred from `T`.
pub struct TaggedValue<T, E, TagKind, const CLASS: u8, const TAG: u32> {
    inner: T,
    marker: PhantomData<fn() -> (E, TagKind)>,
}

/// `[TAG] EXPLICIT T`, context-specific.
pub type TaggedExplicit<T, E, const TAG: u32> =
    TaggedValue<T, E, Explicit, { Class::CONTEXT_SPECIFIC }, TAG>;
/// `[TAG] IMPLICIT T`, context-specific.
pub type TaggedImplicit<T, E, const TAG: u32> =
    TaggedValue<T, E, Implicit, { Class::CONTEXT_SPECIFIC }, TAG>;
/// `[APPLICATION TAG] EXPLICIT T`.
pub type ApplicationExplicit<T, E, const TAG: u32> =
    TaggedValue<T, E, Explicit, { Class::APPLICATION }, TAG>;
/// `[APPLICATION TAG] IMPLICIT T`.
pub type ApplicationImplicit<T, E, const TAG: u32> =
    TaggedValue<T, E, Implicit, { Class::APPLICATION }, TAG>;

impl<T, E, K, const CLASS: u8, const TAG: u32> TaggedValue<T, E, K, CLASS, TAG> {
    /// The tagged value of `inner`.
    pub const fn new(inner: T) -> Self {
        TaggedValue {
            inner,
            marker: PhantomData,
        }
    }

    /// The value without its tag.
    pub fn into_inner(self) -> T {
        self.inner
    }

    /// The value without its tag.
    pub fn inner(&self) -> &T {
        &self.inner
    }
}

impl<T: Clone, E, K, const C: u8, const N: u32> Clone for TaggedValue<T, E, K, C, N> {
    fn clone(&self) -> Self {
        TaggedValue::new(self.inner.clone())
    }
}

impl<T: PartialEq, E, K, const C: u8, const N: u32> PartialEq for TaggedValue<T, E, K, C, N> {
    fn eq(&self, other: &Self) -> bool {
        self.inner == other.inner
    }
}

impl<T: Eq, E, K, const C: u8, const N: u32> Eq for TaggedValue<T, E, K, C, N> {}

impl<T: fmt::Debug, E, K, const C: u8, const N: u32> fmt::Debug for TaggedValue<T, E, K, C, N> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "[{:?} {}] ", Class::from_bits(C), N)?;
        self.inner.fmt(f)
    }
}

// An explicit tag's inner value spends for itself, read by its own BER
// reader; an implicit one is read by its conversion, which spends nothing,
// so its element spends here.
impl<T, E, const C: u8, const N: u32> Tagged for TaggedValue<T, E, Explicit, C, N> {
    const TAG: Tag = Tag(N);
    const CLASS: Class = Class::from_bits(C);
    const SPENDS: bool = false;
}

impl<T, E, const C: u8, const N: u32> Tagged for TaggedValue<T, E, Implicit, C, N> {
    const TAG: Tag = Tag(N);
    const CLASS: Class = Class::from_bits(C);
}

/// Class and number of the tagging element; compared as values, inline,
/// so that the header need not be stored for an out-of-line check.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn check_outer(header: &Header, class: u8, number: u32) -> Result<()> {
    if header.class == Class::from_bits(class) && header.tag == Tag(number) {
        Ok(())
    } else {
        Err(outer_mismatch(header.class, header.tag, class, number))
    }
}

#[cold]
#[inline(never)]
fn outer_mismatch(class: Class, tag: Tag, want_class: u8, want_number: u32) -> Error {
    let want_class = Class::from_bits(want_class);
    if class != want_class {
        Error::UnexpectedClass {
            expected: want_class,
            found: class,
        }
    } else {
        Error::UnexpectedTag {
            class,
            expected: Some(Tag(want_number)),
            found: tag,
        }
    }
}

/// The element as the inner type would carry it untagged; the length and
/// the form stay, since implicit tagging keeps both.
fn untag<'a, T: Tagged>(any: &Any<'a>) -> Any<'a> {
    Any::new(
        Header {
            class: T::CLASS,
            tag: T::TAG,
            ..any.header
        },
        any.data,
    )
}

/// The form an implicitly tagged element must have for the universal type
/// it replaces, where X.690 fixes one: SEQUENCE and SET constructed, the
/// types that hold no elements primitive. Checked on the element as it
/// stands, so that the error names its own tag (`[0]`), not the type's.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn implicit_form<T: Tagged>(header: &Header) -> Result<()> {
    if T::CLASS != Class::Universal {
        return Ok(());
    }
    let constructed = match T::TAG.0 {
        16 | 17 => true,
        1 | 2 | 5 | 6 | 9 | 10 | 13 => false,
        _ => return Ok(()),
    };
    if header.constructed == constructed {
        Ok(())
    } else {
        Err(Error::UnexpectedForm {
            class: header.class,
            tag: header.tag,
            constructed: header.constructed,
        })
    }
}

#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn no_trailing(rest: &[u8]) -> Result<()> {
    if rest.is_empty() {
        Ok(())
    } else {
        Err(trailing(rest.len()))
    }
}

/// The error of the tagged value, noted with the inner type's name where
/// the inner element starts.
#[cold]
#[inline(never)]
fn inner_failed<T, F>(at: &[u8], e: F) -> F {
    crate::error::trail::note_type::<T>(at);
    e
}

/// [`inner_failed`] for an implicitly tagged value, whose inner type has
/// its tag replaced and may be a collection that names itself.
#[cold]
#[inline(never)]
fn implicit_failed<T: Tagged, F>(at: &[u8], e: F) -> F {
    crate::error::trail::note_reader::<T>(at, T::collection());
    e
}

#[cold]
#[inline(never)]
fn noted(at: &[u8], e: Error) -> Error {
    crate::error::trail::note(at, None);
    e
}

#[cold]
#[inline(never)]
fn trailing(count: usize) -> Error {
    Error::trailing_data("explicitly tagged value", count)
}

impl<'a, T, E, const C: u8, const N: u32> TryFrom<Any<'a>> for TaggedValue<T, E, Explicit, C, N>
where
    T: FromBer<'a, E>,
    E: From<Error>,
{
    type Error = E;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Self, E> {
        check_outer(&any.header, C, N)?;
        any.header.assert_constructed()?;
        let (rest, inner) =
            T::from_ber(any.data).map_err(|e| inner_failed::<T, _>(any.data, flatten(e)))?;
        no_trailing(rest).map_err(|e| noted(rest, e))?;
        Ok(TaggedValue::new(inner))
    }
}

impl<'a, T, E, const C: u8, const N: u32> TryFrom<Any<'a>> for TaggedValue<T, E, Implicit, C, N>
where
    T: TryFrom<Any<'a>, Error = E> + Tagged,
    E: From<Error>,
{
    type Error = E;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Self, E> {
        check_outer(&any.header, C, N)?;
        implicit_form::<T>(&any.header)?;
        T::try_from(untag::<T>(&any)).map(TaggedValue::new)
    }
}

impl<'a, T, E, const C: u8, const N: u32> FromDer<'a, E> for TaggedValue<T, E, Explicit, C, N>
where
    T: FromDer<'a, E>,
    E: From<Error>,
{
    const NESTS: bool = T::NESTS;

    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        if !T::NESTS {
            return explicit_from_der(bytes, C, N);
        }
        if let Err(e) = descend() {
            return Err(nom::Err::Error(E::from(noted(bytes, e))));
        }
        let read = explicit_from_der(bytes, C, N);
        ascend();
        read
    }
}

/// The DER reader of `[class number] EXPLICIT T`, within the level it is
/// read at.
#[inline(always)]
fn explicit_from_der<'a, T, E, const C: u8, const N: u32>(
    bytes: &'a [u8],
    class: u8,
    number: u32,
) -> ParseResult<'a, TaggedValue<T, E, Explicit, C, N>, E>
where
    T: FromDer<'a, E>,
    E: From<Error>,
{
    let fail = |e: Error| nom::Err::Error(E::from(noted(bytes, e)));
    let (rem, any) = Any::read_der(bytes).map_err(fail)?;
    check_outer(&any.header, class, number).map_err(fail)?;
    any.header.assert_constructed().map_err(fail)?;
    let (rest, inner) = T::from_der(any.data).map_err(|e| inner_failed::<T, _>(any.data, e))?;
    no_trailing(rest).map_err(|e| fail(noted(rest, e)))?;
    Ok((rem, TaggedValue::new(inner)))
}

impl<'a, T, E, const C: u8, const N: u32> FromDer<'a, E> for TaggedValue<T, E, Implicit, C, N>
where
    T: TryFrom<Any<'a>, Error = E> + CheckDerConstraints + Tagged,
    E: From<Error>,
{
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        let fail = |e: Error| nom::Err::Error(E::from(noted(bytes, e)));
        let (rem, any) = Any::read_der(bytes).map_err(fail)?;
        check_outer(&any.header, C, N).map_err(fail)?;
        implicit_form::<T>(&any.header).map_err(fail)?;
        let plain = untag::<T>(&any);
        // A constructed element's content is read by the inner type's
        // decoders, a level of the nesting budget further down.
        let deep = plain.header.constructed;
        if deep {
            descend().map_err(fail)?;
        }
        // The conversion first: input that is not even BER gets the inner
        // type's own error, which for a struct with an error type of its
        // own says more than its DER check can.
        let inner = T::try_from(plain).map(|inner| (inner, T::check_constraints(&plain)));
        if deep {
            ascend();
        }
        let (inner, checked) =
            inner.map_err(|e| nom::Err::Error(implicit_failed::<T, _>(bytes, e)))?;
        checked.map_err(fail)?;
        Ok((rem, TaggedValue::new(inner)))
    }
}

impl<T: CheckDerConstraints, E, const C: u8, const N: u32> CheckDerConstraints
    for TaggedValue<T, E, Explicit, C, N>
{
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_outer(&any.header, C, N)?;
        any.header.assert_constructed()?;
        any.header.assert_der_length()?;
        let (rest, inner) = Any::read_der(any.data)?;
        no_trailing(rest)?;
        nested(|| T::check_constraints(&inner))
    }
}

impl<T: CheckDerConstraints + Tagged, E, const C: u8, const N: u32> CheckDerConstraints
    for TaggedValue<T, E, Implicit, C, N>
{
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_outer(&any.header, C, N)?;
        implicit_form::<T>(&any.header)?;
        T::check_constraints(&untag::<T>(any))
    }
}

impl<T, E, K, const C: u8, const N: u32> ToStatic for TaggedValue<T, E, K, C, N>
where
    T: ToStatic,
    E: 'static,
    K: 'static,
{
    type Owned = TaggedValue<T::Owned, E, K, C, N>;
    fn to_static(&self) -> Self::Owned {
        TaggedValue::new(self.inner.to_static())
    }
}

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{
        append_explicit, append_implicit, explicit_der_len, implicit_der_len, write_tagged_header,
    };
    use crate::error::SerializeResult;
    use crate::traits::ToDer;
    use alloc::vec::Vec;
    use std::io::Write;

    impl<T: ToDer, E, const C: u8, const N: u32> ToDer for TaggedValue<T, E, Explicit, C, N> {
        // Each reaches into the inner value a level of the nesting budget
        // further down.
        fn to_der_len(&self) -> Result<usize> {
            nested(|| explicit_der_len(&self.inner, Class::from_bits(C), N))
        }
        fn write_der_header(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            let len = nested(|| self.inner.to_der_len())?;
            write_tagged_header(Class::from_bits(C), true, N, len, w)
        }
        fn write_der_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            nested(|| self.inner.write_der(w))
        }
        fn der_form(&self) -> Result<(bool, usize)> {
            Ok((true, nested(|| self.inner.to_der_len())?))
        }
        fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
            nested(|| append_explicit(&self.inner, Class::from_bits(C), N, out))
        }
    }

    impl<T: ToDer, E, const C: u8, const N: u32> ToDer for TaggedValue<T, E, Implicit, C, N> {
        fn to_der_len(&self) -> Result<usize> {
            implicit_der_len(&self.inner, Class::from_bits(C), N)
        }
        fn write_der_header(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            let (constructed, len) = self.inner.der_form()?;
            write_tagged_header(Class::from_bits(C), constructed, N, len, w)
        }
        fn write_der_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            self.inner.write_der_content(w)
        }
        fn der_form(&self) -> Result<(bool, usize)> {
            self.inner.der_form()
        }
        fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
            append_implicit(&self.inner, Class::from_bits(C), N, out)
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::types::seq::SequenceOf;

    #[test]
    fn an_implicit_tag_of_the_wrong_form_is_named_by_its_own_tag() {
        type Number = TaggedValue<u32, Error, Implicit, 2, 0>;
        type Numbers = TaggedValue<SequenceOf<u32>, Error, Implicit, 2, 0>;
        let wrong = |constructed| Error::UnexpectedForm {
            class: Class::ContextSpecific,
            tag: Tag(0),
            constructed,
        };
        // (input, error of the INTEGER, error of the SEQUENCE OF)
        let table: [(&[u8], Option<Error>, Option<Error>); 2] = [
            (&[0xa0, 0x03, 0x02, 0x01, 0x01], Some(wrong(true)), None),
            (&[0x80, 0x01, 0x01], None, Some(wrong(false))),
        ];
        for (input, number, numbers) in table.iter() {
            let ber = |r: core::result::Result<_, nom::Err<Error>>| r.err().map(flatten::<Error>);
            assert_eq!(
                ber(Number::from_der(input).map(drop)),
                *number,
                "{:02x?}",
                input
            );
            assert_eq!(
                ber(Number::from_ber(input).map(drop)),
                *number,
                "{:02x?}",
                input
            );
            if let Some(e) = numbers {
                assert_eq!(ber(Numbers::from_der(input).map(drop)), Some(*e));
                assert_eq!(ber(Numbers::from_ber(input).map(drop)), Some(*e));
            }
        }
    }
}
