//! SEQUENCE OF and SET OF as `Vec<T>`, `SequenceOf<T>` and `SetOf<T>`, and
//! the untyped `Sequence` and `Set` holders.

use super::builtin;
use crate::error::nom;
use crate::error::tag::{Class, Tag};
use crate::error::{flatten, DerRule, Error, InvalidValue, ParseResult, Result};
use crate::traits::{CheckDerConstraints, ErrorOf, FromBer, FromDer, Tagged, ToStatic};
use crate::wire::any::Any;
#[cfg(feature = "std")]
use crate::wire::header::Header;
use alloc::borrow::Cow;
use alloc::vec::Vec;
use core::cmp::Ordering;
use core::convert::TryFrom;

/// SEQUENCE OF, the elements in a vector.
#[derive(Clone, Debug, Default, PartialEq, Eq, Hash)]
pub struct SequenceOf<T>(pub Vec<T>);

/// SET OF; DER wants the elements in ascending order of their encodings,
/// which the encoder establishes and the checker demands.
#[derive(Clone, Debug, Default, PartialEq, Eq, Hash)]
pub struct SetOf<T>(pub Vec<T>);

#[inline]
pub(crate) fn constructed(any: &Any, tag: Tag) -> Result<()> {
    any.header.expect_universal(tag)?;
    any.header.assert_constructed()
}

fn decode_of<'a, T>(any: Any<'a>, tag: Tag) -> Result<Vec<T>, <T as ErrorOf<'a>>::Error>
where
    T: ErrorOf<'a> + FromBer<'a, <T as ErrorOf<'a>>::Error>,
    <T as ErrorOf<'a>>::Error: From<Error>,
{
    constructed(&any, tag)?;
    let mut out = Vec::new();
    read_all_ber::<T, <T as ErrorOf<'a>>::Error>(any.data, &mut out)?;
    Ok(out)
}

fn der_of<'a, T, E>(bytes: &'a [u8], tag: Tag) -> ParseResult<'a, Vec<T>, E>
where
    T: FromDer<'a, E>,
    E: From<Error>,
{
    let mut out = Vec::new();
    let rem = der_elements(bytes, tag, |v| out.push(v))?.0;
    Ok((rem, out))
}

/// Where [`der_elements`] puts each element it reads: a closure keeps it,
/// [`Discard`] only checks it.
pub(crate) trait Sink<T> {
    /// Whether the elements are kept at all.
    const KEEPS: bool;
    fn keep(&mut self, value: T);
}

impl<T, F: FnMut(T)> Sink<T> for F {
    const KEEPS: bool = true;

    #[inline(always)]
    fn keep(&mut self, value: T) {
        self(value)
    }
}

/// The sink of a lazy collection, which reads its elements to check them
/// and keeps none: each is dropped where its reader built it, since moving
/// it out to drop it copies it, and the copy's wide reloads of the narrow
/// stores just made stall the loop.
pub(crate) struct Discard;

impl<T> Sink<T> for Discard {
    const KEEPS: bool = false;

    #[inline(always)]
    fn keep(&mut self, _: T) {}
}

/// The next element of a collection's content `i`, handed to `keep`, and
/// what follows it.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn next_element<'a, T, E, K>(
    i: &'a [u8],
    count: usize,
    keep: &mut K,
) -> core::result::Result<&'a [u8], nom::Err<E>>
where
    T: FromDer<'a, E>,
    K: Sink<T>,
{
    if K::KEEPS {
        match T::from_der(i) {
            Ok((r, v)) => {
                keep.keep(v);
                Ok(r)
            }
            Err(e) => Err(item_failed::<T, _>(i, count, e)),
        }
    } else {
        match T::from_der(i) {
            Ok((r, _)) => Ok(r),
            Err(e) => Err(item_failed::<T, _>(i, count, e)),
        }
    }
}

/// Reads a DER SEQUENCE OF or SET OF and hands each element to `keep`;
/// returns the remainder, the content and the element count. Elements that
/// may nest read a level of the nesting budget further down.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn der_elements<'a, T, E, K>(
    bytes: &'a [u8],
    tag: Tag,
    keep: K,
) -> core::result::Result<(&'a [u8], &'a [u8], usize), nom::Err<E>>
where
    T: FromDer<'a, E>,
    E: From<Error>,
    K: Sink<T>,
{
    if !T::NESTS {
        return read_elements(bytes, tag, keep);
    }
    if let Err(e) = crate::wire::depth::descend() {
        return Err(nom::Err::Error(E::from(noted(bytes, e))));
    }
    let read = read_elements(bytes, tag, keep);
    crate::wire::depth::ascend();
    read
}

/// [`der_elements`] within the level it is read at: returns the remainder, the content and the element count. SET OF order
/// is checked on the encodings the element reads consumed, so no element
/// header is read twice. The two loops are apart so that a SEQUENCE OF
/// carries no previous encoding through its loop.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn read_elements<'a, T, E, K>(
    bytes: &'a [u8],
    tag: Tag,
    mut keep: K,
) -> core::result::Result<(&'a [u8], &'a [u8], usize), nom::Err<E>>
where
    T: FromDer<'a, E>,
    E: From<Error>,
    K: Sink<T>,
{
    let fail = |e: Error| nom::Err::Error(E::from(e));
    let (rem, any) = Any::read_der(bytes).map_err(|e| fail(noted(bytes, e)))?;
    let h = any.header;
    if h.tag != tag || h.class != Class::Universal || !h.constructed {
        return Err(fail(noted(bytes, not_collection(h.tag, h.class, tag))));
    }
    let mut i = any.data;
    let mut count = 0;
    if tag == Tag::Set {
        let mut prev: &[u8] = &[];
        while !i.is_empty() {
            // The element is kept before its place is checked: on an
            // error the caller drops what was kept.
            let r = next_element::<T, E, K>(i, count, &mut keep)?;
            if r.len() >= i.len() {
                return Err(fail(stalled()));
            }
            let whole = &i[..i.len() - r.len()];
            if count > 0 && der_order(prev, whole) == Ordering::Greater {
                let e = item_failed::<T, _>(i, count, Error::NonDer(DerRule::SetOrder));
                return Err(fail(e));
            }
            prev = whole;
            count += 1;
            i = r;
        }
    } else {
        while !i.is_empty() {
            let r = next_element::<T, E, K>(i, count, &mut keep)?;
            if r.len() >= i.len() {
                return Err(fail(stalled()));
            }
            count += 1;
            i = r;
        }
    }
    Ok((rem, any.data, count))
}

/// The error of the element after `count` good ones, noted with its place
/// in the collection.
#[cold]
#[inline(never)]
pub(crate) fn item_failed<T, F>(at: &[u8], count: usize, e: F) -> F {
    crate::error::trail::note_item::<T>(at, count + 1);
    e
}

/// The error of a collection `C` of elements `T`, noted where it starts
/// with the name it goes by.
#[cold]
#[inline(never)]
pub(crate) fn collection_failed<C, T, F>(at: &[u8], tag: Tag, e: F) -> F {
    crate::error::trail::note_collection::<C, T>(at, keyword(tag));
    e
}

/// How an error's path names a collection of this tag.
pub(crate) fn keyword(tag: Tag) -> &'static str {
    if tag == Tag::Set {
        "SET OF"
    } else {
        "SEQUENCE OF"
    }
}

#[cold]
#[inline(never)]
fn noted(at: &[u8], e: Error) -> Error {
    crate::error::trail::note(at, None);
    e
}

/// The error of a collection's header that is not a universal constructed
/// `want`; the tag and class are known to differ or the form to be
/// primitive.
#[cold]
#[inline(never)]
fn not_collection(tag: Tag, class: Class, want: Tag) -> Error {
    // The class first: a tag number means nothing outside its class.
    if class != Class::Universal {
        Error::UnexpectedClass {
            expected: Class::Universal,
            found: class,
        }
    } else if tag != want {
        Error::UnexpectedTag {
            class,
            expected: Some(want),
            found: tag,
        }
    } else {
        Error::UnexpectedForm {
            class,
            tag,
            constructed: false,
        }
    }
}

/// An element decoder that consumed nothing would make a collection's
/// loop spin forever.
pub(crate) fn stalled() -> Error {
    Error::InvalidValue(&InvalidValue {
        ty: "SEQUENCE OF or SET OF",
        reason: "element decoder consumed no input",
    })
}

pub(crate) fn check_of<T: CheckDerConstraints>(any: &Any, tag: Tag) -> Result<()> {
    constructed(any, tag)?;
    any.header.assert_der_length()?;
    crate::wire::depth::nested(|| -> Result<()> {
        for child in any.children(true) {
            T::check_constraints(&child?)?;
        }
        Ok(())
    })?;
    if tag == Tag::Set {
        check_set_order(any.data)?;
    }
    Ok(())
}

/// X.690 11.6: encodings compared as octet strings, the shorter one padded
/// with zeros at its end.
pub(crate) fn der_order(a: &[u8], b: &[u8]) -> Ordering {
    let n = a.len().min(b.len());
    match a[..n].cmp(&b[..n]) {
        Ordering::Equal => {
            if a[n..].iter().any(|&x| x != 0) {
                Ordering::Greater
            } else if b[n..].iter().any(|&x| x != 0) {
                Ordering::Less
            } else {
                Ordering::Equal
            }
        }
        o => o,
    }
}

fn check_set_order(mut content: &[u8]) -> Result<()> {
    let mut prev: Option<&[u8]> = None;
    while !content.is_empty() {
        let (rem, _) = Any::read_der(content)?;
        let whole = &content[..content.len() - rem.len()];
        if let Some(p) = prev {
            if der_order(p, whole) == Ordering::Greater {
                return Err(Error::NonDer(DerRule::SetOrder));
            }
        }
        prev = Some(whole);
        content = rem;
    }
    Ok(())
}

macro_rules! collection {
    ($t:ty, $owned:ty, $tag:expr, $wrap:expr) => {
        impl<'a, T> TryFrom<Any<'a>> for $t
        where
            T: ErrorOf<'a> + FromBer<'a, <T as ErrorOf<'a>>::Error>,
            <T as ErrorOf<'a>>::Error: From<Error>,
        {
            type Error = <T as ErrorOf<'a>>::Error;
            #[inline]
            fn try_from(any: Any<'a>) -> Result<Self, Self::Error> {
                decode_of(any, $tag).map($wrap)
            }
        }

        impl<'a, T, E> FromDer<'a, E> for $t
        where
            T: FromDer<'a, E>,
            E: From<Error>,
        {
            const NESTS: bool = T::NESTS;

            fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
                match der_of(bytes, $tag) {
                    Ok((r, v)) => Ok((r, $wrap(v))),
                    Err(e) => Err(collection_failed::<Self, T, _>(bytes, $tag, e)),
                }
            }
        }

        impl<T> Tagged for $t {
            const TAG: Tag = $tag;
            const SPENDS: bool = false;

            fn collection() -> Option<(&'static str, &'static str)> {
                Some((keyword($tag), core::any::type_name::<T>()))
            }
        }

        impl<T: CheckDerConstraints> CheckDerConstraints for $t {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                check_of::<T>(any, $tag)
            }
        }

        impl<T: ToStatic> ToStatic for $t {
            type Owned = $owned;
            fn to_static(&self) -> Self::Owned {
                $wrap(self.items().iter().map(ToStatic::to_static).collect())
            }
        }
    };
}

// Helpers so the macro can treat the three collections alike.
trait AsSlice<T> {
    fn items(&self) -> &[T];
}
impl<T> AsSlice<T> for Vec<T> {
    fn items(&self) -> &[T] {
        self
    }
}
impl<T> AsSlice<T> for SequenceOf<T> {
    fn items(&self) -> &[T] {
        &self.0
    }
}
impl<T> AsSlice<T> for SetOf<T> {
    fn items(&self) -> &[T] {
        &self.0
    }
}

fn same<T>(v: Vec<T>) -> Vec<T> {
    v
}

collection!(Vec<T>, Vec<T::Owned>, Tag::Sequence, same);
collection!(
    SequenceOf<T>,
    SequenceOf<T::Owned>,
    Tag::Sequence,
    SequenceOf
);
collection!(SetOf<T>, SetOf<T::Owned>, Tag::Set, SetOf);

/// The content of a SEQUENCE, undecoded; for structures read by hand.
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub struct Sequence<'a> {
    content: Cow<'a, [u8]>,
}

/// The content of a SET, undecoded.
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub struct Set<'a> {
    content: Cow<'a, [u8]>,
}

macro_rules! holder {
    ($name:ident, $tag:expr) => {
        impl<'a> $name<'a> {
            /// Also reachable without the `Tagged` trait in scope.
            pub const TAG: Tag = $tag;

            /// The holder of these content octets.
            pub fn new<C: Into<Cow<'a, [u8]>>>(content: C) -> $name<'a> {
                $name {
                    content: content.into(),
                }
            }

            /// The content octets.
            pub fn content(&self) -> &[u8] {
                &self.content
            }

            /// Decodes the content as a run of BER values of one type.
            pub fn ber_items<'s, T>(&'s self) -> Result<Vec<T>>
            where
                T: FromBer<'s, Error>,
            {
                let mut out = Vec::new();
                read_all_ber(&self.content, &mut out)?;
                Ok(out)
            }
        }

        impl<'a> TryFrom<Any<'a>> for $name<'a> {
            type Error = Error;
            #[inline]
            fn try_from(any: Any<'a>) -> Result<$name<'a>> {
                constructed(&any, $tag)?;
                Ok($name {
                    content: Cow::Borrowed(any.data),
                })
            }
        }

        impl<'a> Tagged for $name<'a> {
            const TAG: Tag = $tag;
            const SPENDS: bool = false;
        }

        impl<'a> CheckDerConstraints for $name<'a> {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                constructed(any, $tag)?;
                any.header.assert_der_length()
            }
        }

        impl<'a> ToStatic for $name<'a> {
            type Owned = $name<'static>;
            fn to_static(&self) -> $name<'static> {
                $name {
                    content: Cow::Owned(self.content.to_vec()),
                }
            }
        }

        #[cfg(feature = "std")]
        impl<'a> crate::encode::sealed::Encode for $name<'a> {
            fn identity(&self) -> (Class, bool, Tag) {
                (Class::Universal, true, $tag)
            }
            fn content_len(&self) -> Result<usize> {
                Ok(self.content.len())
            }
            fn write_content(
                &self,
                w: &mut dyn std::io::Write,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::put(w, &self.content)
            }
        }
    };
}

holder!(Sequence, Tag::Sequence);
holder!(Set, Tag::Set);
builtin!(Sequence<'x>, Set<'x>);

#[cfg(feature = "std")]
pub(crate) mod enc {
    use super::*;
    use crate::encode::{close, open, put, sort_elements};
    use crate::error::SerializeResult;
    use crate::traits::ToDer;
    use crate::wire::depth::nested;
    use std::io::Write;

    fn seq_header(len: usize, tag: Tag) -> Header {
        Header::new(
            Class::Universal,
            true,
            tag,
            crate::wire::header::Length::Definite(len),
        )
    }

    // The elements are a level of the nesting budget further down.
    fn items_len<T: ToDer>(items: &[T]) -> Result<usize> {
        nested(|| {
            items
                .iter()
                .try_fold(0usize, |n, v| Ok(n + v.to_der_len()?))
        })
    }

    fn write_items<T: ToDer>(items: &[T], w: &mut dyn Write) -> SerializeResult<usize> {
        nested(|| {
            items
                .iter()
                .try_fold(0usize, |n, v| Ok(n + v.write_der(w)?))
        })
    }

    /// Elements of a SET OF, encoded and put in DER order.
    fn sorted<T: ToDer>(items: &[T]) -> SerializeResult<Vec<Vec<u8>>> {
        let mut enc = nested(|| {
            items
                .iter()
                .map(ToDer::to_der_vec)
                .collect::<SerializeResult<Vec<_>>>()
        })?;
        enc.sort_by(|a, b| der_order(a, b));
        Ok(enc)
    }

    macro_rules! of_to_der {
        ($t:ty, $tag:expr, $write:expr, $append:expr) => {
            impl<T: ToDer> ToDer for $t {
                fn to_der_len(&self) -> Result<usize> {
                    let n = items_len(self.items())?;
                    Ok(seq_header(n, $tag).der_len()? + n)
                }
                fn write_der_header(&self, w: &mut dyn Write) -> SerializeResult<usize> {
                    seq_header(items_len(self.items())?, $tag).write_der_header(w)
                }
                fn write_der_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
                    $write(self.items(), w)
                }
                fn der_form(&self) -> Result<(bool, usize)> {
                    Ok((true, items_len(self.items())?))
                }
                fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
                    let begin = out.len();
                    let content = open(out, Class::Universal, true, $tag.0);
                    nested(|| $append(self.items().iter(), out))?;
                    close(out, content);
                    Ok(out.len() - begin)
                }
            }
        };
    }

    /// Appends each element in turn.
    pub(crate) fn append_in_order<T: ToDer, I: Iterator<Item = T>>(
        items: I,
        out: &mut Vec<u8>,
    ) -> SerializeResult<()> {
        for v in items {
            v.encode_into(out)?;
        }
        Ok(())
    }

    /// Appends each element, then puts the encodings in DER order.
    pub(crate) fn append_sorted<T: ToDer, I: Iterator<Item = T>>(
        items: I,
        out: &mut Vec<u8>,
    ) -> SerializeResult<()> {
        let mut starts = Vec::new();
        for v in items {
            starts.push(out.len());
            v.encode_into(out)?;
        }
        sort_elements(out, &starts, der_order);
        Ok(())
    }

    fn write_sorted<T: ToDer>(items: &[T], w: &mut dyn Write) -> SerializeResult<usize> {
        sorted(items)?
            .iter()
            .try_fold(0usize, |n, e| Ok(n + put(w, e)?))
    }

    of_to_der!(Vec<T>, Tag::Sequence, write_items, append_in_order);
    of_to_der!(SequenceOf<T>, Tag::Sequence, write_items, append_in_order);
    of_to_der!(SetOf<T>, Tag::Set, write_sorted, append_sorted);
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
            crate::error::trail::note_item::<T>(bytes, out.len() + 1);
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

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn der_order_pads_the_shorter_encoding_with_zeros() {
        let table: [(&[u8], &[u8], Ordering); 5] = [
            (&[1], &[2], Ordering::Less),
            (&[1, 0], &[1], Ordering::Equal),
            (&[1, 1], &[1], Ordering::Greater),
            (&[], &[0, 0], Ordering::Equal),
            (&[2], &[1, 0xff], Ordering::Greater),
        ];
        for (a, b, want) in table.iter() {
            assert_eq!(der_order(a, b), *want, "{:?} {:?}", a, b);
        }
    }
}
