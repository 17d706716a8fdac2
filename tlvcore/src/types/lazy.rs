//! SEQUENCE OF and SET OF that keep their content octets instead of a
//! vector: decoding reads and checks every element, so a bad one is
//! reported then, but stores none; iterating reads them again. A name or an
//! extension list then costs no allocation to decode.

use super::seq::{check_of, constructed, der_elements, stalled, Discard};
use crate::error::tag::Tag;
use crate::error::{Error, ParseResult, Result};
use crate::traits::{CheckDerConstraints, ErrorOf, FromBer, FromDer, Tagged, ToStatic};
use crate::wire::any::Any;
use alloc::vec::Vec;
use core::convert::TryFrom;
use core::fmt;

/// An element type that a lazy collection can read again while iterating,
/// under the rules its content was checked with.
pub trait LazyElement<'a>: Sized {
    /// The element at the front of `input`, read again under the rules it was checked with; `None` if it does not read.
    fn reread(input: &'a [u8], der: bool) -> Option<(&'a [u8], Self)>;
}

impl<'a, T> LazyElement<'a> for T
where
    T: ErrorOf<'a>
        + FromBer<'a, <T as ErrorOf<'a>>::Error>
        + FromDer<'a, <T as ErrorOf<'a>>::Error>,
{
    #[inline]
    fn reread(input: &'a [u8], der: bool) -> Option<(&'a [u8], T)> {
        if der {
            T::from_der(input).ok()
        } else {
            T::from_ber(input).ok()
        }
    }
}

enum Items<'a, T> {
    /// Content whose `count` elements all decoded when it was read.
    Encoded {
        content: &'a [u8],
        der: bool,
        count: usize,
    },
    /// Built by hand or copied out of a borrowed buffer.
    Decoded(Vec<T>),
}

impl<'a, T: Clone> Clone for Items<'a, T> {
    fn clone(&self) -> Self {
        match self {
            Items::Encoded {
                content,
                der,
                count,
            } => Items::Encoded {
                content,
                der: *der,
                count: *count,
            },
            Items::Decoded(v) => Items::Decoded(v.clone()),
        }
    }
}

/// The elements of a lazy collection borrowed from it; stored elements
/// are cloned, encoded ones decoded.
#[derive(Debug)]
#[must_use = "iterators are lazy and read nothing unless consumed"]
pub struct LazyIter<'s, 'a, T> {
    state: IterState<'s, 'a, T>,
}

#[derive(Debug)]
enum IterState<'s, 'a, T> {
    Encoded {
        rest: &'a [u8],
        der: bool,
        left: usize,
    },
    Decoded(core::slice::Iter<'s, T>),
}

/// The elements of a lazy collection, which it gives up.
#[derive(Debug)]
#[must_use = "iterators are lazy and read nothing unless consumed"]
pub struct LazyIntoIter<'a, T> {
    state: IntoIterState<'a, T>,
}

#[derive(Debug)]
enum IntoIterState<'a, T> {
    Encoded {
        rest: &'a [u8],
        der: bool,
        left: usize,
    },
    Decoded(alloc::vec::IntoIter<T>),
}

// Every element decoded once already, from these very bytes, so a failure
// here cannot happen; ending the iteration keeps that path panic-free.
#[inline]
fn next_encoded<'a, T: LazyElement<'a>>(
    rest: &mut &'a [u8],
    der: bool,
    left: &mut usize,
) -> Option<T> {
    if rest.is_empty() {
        return None;
    }
    match T::reread(rest, der) {
        Some((r, v)) if r.len() < rest.len() => {
            *rest = r;
            *left = left.saturating_sub(1);
            Some(v)
        }
        _ => {
            *rest = &[];
            *left = 0;
            None
        }
    }
}

impl<'s, 'a, T: LazyElement<'a> + Clone> Iterator for LazyIter<'s, 'a, T> {
    type Item = T;

    #[inline]
    fn next(&mut self) -> Option<T> {
        match &mut self.state {
            IterState::Encoded { rest, der, left } => next_encoded(rest, *der, left),
            IterState::Decoded(it) => it.next().cloned(),
        }
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        match &self.state {
            IterState::Encoded { left, .. } => (0, Some(*left)),
            IterState::Decoded(it) => it.size_hint(),
        }
    }
}

impl<'a, T: LazyElement<'a>> Iterator for LazyIntoIter<'a, T> {
    type Item = T;

    #[inline]
    fn next(&mut self) -> Option<T> {
        match &mut self.state {
            IntoIterState::Encoded { rest, der, left } => next_encoded(rest, *der, left),
            IntoIterState::Decoded(it) => it.next(),
        }
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        match &self.state {
            IntoIterState::Encoded { left, .. } => (0, Some(*left)),
            IntoIterState::Decoded(it) => it.size_hint(),
        }
    }
}

/// BER SET OF has no order, so the BER reader is the same for both.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn ber_count<'a, T>(any: &Any<'a>, tag: Tag) -> Result<usize, <T as ErrorOf<'a>>::Error>
where
    T: ErrorOf<'a> + FromBer<'a, <T as ErrorOf<'a>>::Error>,
    <T as ErrorOf<'a>>::Error: From<Error>,
{
    constructed(any, tag)?;
    let mut i = any.data;
    let mut count = 0;
    while !i.is_empty() {
        let (r, _) = T::from_ber(i)
            .map_err(|e| super::seq::item_failed::<T, _>(i, count, crate::error::flatten(e)))?;
        if r.len() == i.len() {
            return Err(stalled().into());
        }
        i = r;
        count += 1;
    }
    Ok(count)
}

macro_rules! lazy_collection {
    ($(#[$doc:meta])* $name:ident, $tag:expr) => {
        $(#[$doc])*
        pub struct $name<'a, T> {
            items: Items<'a, T>,
        }

        impl<'a, T> $name<'a, T> {
            /// Elements held in memory, written in the order given (a SET OF
            /// is sorted when encoded).
            pub fn from_vec(items: Vec<T>) -> Self {
                $name {
                    items: Items::Decoded(items),
                }
            }

            /// How many elements there are.
            pub fn len(&self) -> usize {
                match &self.items {
                    Items::Encoded { count, .. } => *count,
                    Items::Decoded(v) => v.len(),
                }
            }

            /// Whether there are none.
            pub fn is_empty(&self) -> bool {
                self.len() == 0
            }

            /// The content octets the elements were read from, if they were.
            pub fn content(&self) -> Option<&'a [u8]> {
                match self.items {
                    Items::Encoded { content, .. } => Some(content),
                    Items::Decoded(_) => None,
                }
            }

            /// The elements in order.
            pub fn iter<'s>(&'s self) -> LazyIter<'s, 'a, T>
            where
                T: LazyElement<'a> + Clone,
            {
                let state = match &self.items {
                    Items::Encoded {
                        content,
                        der,
                        count,
                    } => IterState::Encoded {
                        rest: content,
                        der: *der,
                        left: *count,
                    },
                    Items::Decoded(v) => IterState::Decoded(v.iter()),
                };
                LazyIter { state }
            }

            /// The elements in a vector.
            pub fn to_vec(&self) -> Vec<T>
            where
                T: LazyElement<'a> + Clone,
            {
                self.iter().collect()
            }
        }

        impl<'a, T> Default for $name<'a, T> {
            fn default() -> Self {
                $name::from_vec(Vec::new())
            }
        }

        impl<'a, T> From<Vec<T>> for $name<'a, T> {
            fn from(items: Vec<T>) -> Self {
                $name::from_vec(items)
            }
        }

        impl<'a, T: Clone> Clone for $name<'a, T> {
            fn clone(&self) -> Self {
                $name {
                    items: self.items.clone(),
                }
            }
        }

        impl<'s, 'a, T: LazyElement<'a> + Clone> IntoIterator for &'s $name<'a, T> {
            type Item = T;
            type IntoIter = LazyIter<'s, 'a, T>;
            fn into_iter(self) -> LazyIter<'s, 'a, T> {
                self.iter()
            }
        }

        impl<'a, T: LazyElement<'a>> IntoIterator for $name<'a, T> {
            type Item = T;
            type IntoIter = LazyIntoIter<'a, T>;
            fn into_iter(self) -> LazyIntoIter<'a, T> {
                let state = match self.items {
                    Items::Encoded {
                        content,
                        der,
                        count,
                    } => IntoIterState::Encoded {
                        rest: content,
                        der,
                        left: count,
                    },
                    Items::Decoded(v) => IntoIterState::Decoded(v.into_iter()),
                };
                LazyIntoIter { state }
            }
        }

        // Equal content read under equal rules holds equal elements; anything
        // else is compared element by element.
        impl<'a, T: LazyElement<'a> + Clone + PartialEq> PartialEq for $name<'a, T> {
            fn eq(&self, other: &Self) -> bool {
                if let (
                    Items::Encoded {
                        content: a,
                        der: da,
                        ..
                    },
                    Items::Encoded {
                        content: b,
                        der: db,
                        ..
                    },
                ) = (&self.items, &other.items)
                {
                    if a == b && da == db {
                        return true;
                    }
                }
                self.len() == other.len() && self.iter().eq(other.iter())
            }
        }

        impl<'a, T: LazyElement<'a> + Clone + fmt::Debug> fmt::Debug for $name<'a, T> {
            fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
                f.debug_list().entries(self.iter()).finish()
            }
        }

        impl<'a, T> TryFrom<Any<'a>> for $name<'a, T>
        where
            T: ErrorOf<'a> + FromBer<'a, <T as ErrorOf<'a>>::Error>,
            <T as ErrorOf<'a>>::Error: From<Error>,
        {
            type Error = <T as ErrorOf<'a>>::Error;
            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn try_from(any: Any<'a>) -> Result<Self, Self::Error> {
                let count = ber_count::<T>(&any, $tag)?;
                Ok($name {
                    items: Items::Encoded {
                        content: any.data,
                        der: false,
                        count,
                    },
                })
            }
        }

        impl<'a, T, E> FromDer<'a, E> for $name<'a, T>
        where
            T: FromDer<'a, E>,
            E: From<Error>,
        {
            const NESTS: bool = T::NESTS;

            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
                let (rem, content, count) = match der_elements::<T, E, _>(bytes, $tag, Discard) {
                    Ok(r) => r,
                    Err(e) => return Err(super::seq::collection_failed::<Self, T, _>(bytes, $tag, e)),
                };
                let items = Items::Encoded {
                    content,
                    der: true,
                    count,
                };
                Ok((rem, $name { items }))
            }
        }

        impl<'a, T> Tagged for $name<'a, T> {
            const TAG: Tag = $tag;
            const SPENDS: bool = false;

            fn collection() -> Option<(&'static str, &'static str)> {
                Some((super::seq::keyword($tag), core::any::type_name::<T>()))
            }
        }

        impl<'a, T: CheckDerConstraints> CheckDerConstraints for $name<'a, T> {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                check_of::<T>(any, $tag)
            }
        }

        impl<'a, T: LazyElement<'a> + Clone + ToStatic> ToStatic for $name<'a, T> {
            type Owned = $name<'static, T::Owned>;
            fn to_static(&self) -> Self::Owned {
                $name::from_vec(self.iter().map(|v| v.to_static()).collect())
            }
        }
    };
}

lazy_collection!(
    /// SEQUENCE OF, kept as its content octets once checked.
    LazySequenceOf,
    Tag::Sequence
);
lazy_collection!(
    /// SET OF, kept as its content octets once checked; DER order is
    /// checked when read and established when written.
    LazySetOf,
    Tag::Set
);

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{close, open, push_header, put};
    use crate::error::tag::Class;
    use crate::error::SerializeResult;
    use crate::traits::ToDer;
    use crate::types::seq::enc::{append_in_order, append_sorted};
    use crate::wire::header::{Header, Length};
    use alloc::vec::Vec;
    use std::io::Write;

    fn header(len: usize, tag: Tag) -> Header {
        Header::new(Class::Universal, true, tag, Length::Definite(len))
    }

    fn items_len<T, I>(items: I) -> Result<usize>
    where
        I: Iterator<Item = T>,
        T: ToDer,
    {
        items
            .into_iter()
            .try_fold(0usize, |n, v| Ok(n + v.to_der_len()?))
    }

    // Content read under DER was checked element by element, SET OF order
    // included, so it is its own DER encoding and is written as it came;
    // only elements held in memory, or read under BER, are encoded anew.
    macro_rules! lazy_to_der {
        ($name:ident, $tag:expr, $write:expr, $append:expr) => {
            impl<'a, T: LazyElement<'a> + Clone + ToDer> ToDer for $name<'a, T> {
                fn to_der_len(&self) -> Result<usize> {
                    let (_, n) = self.der_form()?;
                    Ok(header(n, $tag).der_len()? + n)
                }
                fn write_der_header(&self, w: &mut dyn Write) -> SerializeResult<usize> {
                    let (_, n) = self.der_form()?;
                    header(n, $tag).write_der_header(w)
                }
                fn der_form(&self) -> Result<(bool, usize)> {
                    let n = match der_content(&self.items) {
                        Some(content) => content.len(),
                        None => items_len(self.iter())?,
                    };
                    Ok((true, n))
                }
                fn write_der_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
                    match der_content(&self.items) {
                        Some(content) => put(w, content),
                        None => $write(self.iter(), w),
                    }
                }
                fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
                    let begin = out.len();
                    if let Some(content) = der_content(&self.items) {
                        push_header(out, Class::Universal, true, $tag.0, content.len());
                        out.extend_from_slice(content);
                    } else {
                        let at = open(out, Class::Universal, true, $tag.0);
                        $append(self.iter(), out)?;
                        close(out, at);
                    }
                    Ok(out.len() - begin)
                }
            }
        };
    }

    #[inline]
    fn der_content<'a, T>(items: &Items<'a, T>) -> Option<&'a [u8]> {
        match *items {
            Items::Encoded {
                content, der: true, ..
            } => Some(content),
            _ => None,
        }
    }

    fn write_in_order<T: ToDer, I: Iterator<Item = T>>(
        items: I,
        w: &mut dyn Write,
    ) -> SerializeResult<usize> {
        items
            .into_iter()
            .try_fold(0usize, |n, v| Ok(n + v.write_der(w)?))
    }

    fn write_sorted<T: ToDer, I: Iterator<Item = T>>(
        items: I,
        w: &mut dyn Write,
    ) -> SerializeResult<usize> {
        let mut enc = items
            .map(|v| v.to_der_vec())
            .collect::<SerializeResult<Vec<_>>>()?;
        enc.sort_by(|a, b| super::super::seq::der_order(a, b));
        enc.iter().try_fold(0usize, |n, e| Ok(n + put(w, e)?))
    }

    lazy_to_der!(
        LazySequenceOf,
        Tag::Sequence,
        write_in_order,
        append_in_order
    );
    lazy_to_der!(LazySetOf, Tag::Set, write_sorted, append_sorted);
}
