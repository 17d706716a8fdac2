//! The generic element: a header and its content octets, borrowed from the
//! input; every other decoder starts from one.

use crate::error::tag::{Class, Tag};
use crate::error::{Error, InvalidValue, Result};
use crate::wire::depth::MAX_DEPTH;
use crate::wire::header::{short_header, Header, Length, Packed};

/// One element: its header and its content octets, borrowed from the input.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct Any<'a> {
    /// Identifier and length octets as read.
    pub header: Header,
    /// Content octets; for an indefinite length, without the end-of-contents.
    pub data: &'a [u8],
}

impl<'a> Any<'a> {
    /// An element of this header and content.
    #[must_use]
    pub const fn new(header: Header, data: &'a [u8]) -> Any<'a> {
        Any { header, data }
    }

    /// A primitive universal element with a definite length.
    pub fn from_tag_and_data(tag: Tag, data: &'a [u8]) -> Any<'a> {
        Any::new(
            Header::new(Class::Universal, false, tag, Length::Definite(data.len())),
            data,
        )
    }

    /// The tag number.
    #[inline]
    pub fn tag(&self) -> Tag {
        self.header.tag
    }

    /// The class.
    #[inline]
    pub fn class(&self) -> Class {
        self.header.class
    }

    /// Reads one element under BER rules.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn read_ber(input: &'a [u8]) -> Result<(&'a [u8], Any<'a>)> {
        read(input, false)
    }

    /// Reads one element under DER rules for its header; the content is
    /// checked by the type that decodes it.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn read_der(input: &'a [u8]) -> Result<(&'a [u8], Any<'a>)> {
        read(input, true)
    }

    /// The elements of a constructed element's content, in order.
    pub fn children(&self, der: bool) -> Children<'a> {
        Children {
            rest: self.data,
            der,
        }
    }

    /// Calls `f` on this element and on every element nested in constructed
    /// ones, depth first, with the depth of each. Content of primitive
    /// elements is not interpreted.
    pub fn walk<F>(&self, der: bool, f: &mut F) -> Result<()>
    where
        F: FnMut(&Any<'a>, usize),
    {
        walk(self, der, f)
    }
}

// Iterative with a fixed stack: recursion would cost a result move per
// level and stack growth that the input controls. The current level stays
// in a local; only descending and climbing touch the stack.
fn walk<'a, F>(root: &Any<'a>, der: bool, f: &mut F) -> Result<()>
where
    F: FnMut(&Any<'a>, usize),
{
    f(root, 0);
    if !root.header.constructed {
        return Ok(());
    }
    let mut stack: [&'a [u8]; MAX_DEPTH + 1] = [&[]; MAX_DEPTH + 1];
    let mut depth = 1;
    let mut rest = root.data;
    loop {
        if rest.is_empty() {
            depth -= 1;
            if depth == 0 {
                return Ok(());
            }
            rest = stack[depth];
            continue;
        }
        let (r, child) = read(rest, der)?;
        f(&child, depth);
        if child.header.constructed && !child.data.is_empty() {
            if depth == MAX_DEPTH {
                return Err(Error::DepthExceeded { limit: MAX_DEPTH });
            }
            stack[depth] = r;
            depth += 1;
            rest = child.data;
        } else {
            rest = r;
        }
    }
}

/// The elements of a constructed element's content, read one by one; see
/// [`Any::children`]. An error ends the iteration.
#[derive(Clone, Debug)]
#[must_use = "iterators are lazy and read nothing unless consumed"]
pub struct Children<'a> {
    rest: &'a [u8],
    der: bool,
}

impl<'a> Iterator for Children<'a> {
    type Item = Result<Any<'a>>;

    fn next(&mut self) -> Option<Self::Item> {
        if self.rest.is_empty() {
            return None;
        }
        match read(self.rest, self.der) {
            Ok((r, any)) => {
                self.rest = r;
                Some(Ok(any))
            }
            Err(e) => {
                self.rest = &[];
                Some(Err(e))
            }
        }
    }
}

/// One element: the common header is taken apart inline, everything else,
/// errors included, by the reference reader below.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn read(input: &[u8], der: bool) -> Result<(&[u8], Any<'_>)> {
    if let Some((first, body, n)) = short_header(input, der) {
        // Universal tag 0 (end-of-contents) goes to the reference reader,
        // which refuses it.
        if n <= body.len() && first & 0xdf != 0 {
            let (data, rem) = body.split_at(n);
            let header = Header::from_identifier(first, Length::Definite(n));
            return Ok((rem, Any { header, data }));
        }
    }
    // The out-of-line reader hands back two words, not an element, so
    // that the element of the fast path stays in registers.
    let p = read_packed(input, der);
    let (hl, n) = (p.header_len(), p.len());
    match (input.get(hl..hl + n), input.get(hl + n + p.eoc_len()..)) {
        (Some(data), Some(rem)) if !p.is_error() => Ok((
            rem,
            Any {
                header: p.header(),
                data,
            },
        )),
        _ => Err(read_error(input, der)),
    }
}

#[inline(never)]
fn read_packed(input: &[u8], der: bool) -> Packed {
    match read_slow(input, der) {
        Ok((header, hl, n, eoc)) => Packed::new(&header, hl, n, eoc),
        Err(_) => Packed::ERROR,
    }
}

#[cold]
#[inline(never)]
fn read_error(input: &[u8], der: bool) -> Error {
    match read_slow(input, der) {
        Err(e) => e,
        Ok(_) => Error::Incomplete,
    }
}

/// The reference reader of every element: the header, its length, the
/// content length and the length of a closing end-of-contents.
fn read_slow(input: &[u8], der: bool) -> Result<(Header, usize, usize, usize)> {
    let (header, hl) = Header::parse_slow(input, der)?;
    // An end-of-contents closes an indefinite length; it is never a value.
    if header.tag == Tag::EndOfContent && header.class == Class::Universal {
        return Err(end_of_contents_error());
    }
    let body = &input[hl..];
    match header.length {
        Length::Definite(n) => {
            if n > body.len() {
                return Err(Error::LengthBeyondInput {
                    length: n,
                    available: body.len(),
                });
            }
            Ok((header, hl, n, 0))
        }
        Length::Indefinite => {
            let (end, after) = find_end_of_contents(body)?;
            Ok((header, hl, end, after - end))
        }
    }
}

/// The error of an end-of-contents where an element was to be.
#[cold]
pub(crate) fn end_of_contents_error() -> Error {
    Error::InvalidValue(&InvalidValue {
        ty: "end-of-contents",
        reason: "only closes an indefinite length; it is not a value",
    })
}

/// Finds the end-of-contents that closes an indefinite length starting at
/// `body`: returns where the content ends and where the element ends. Only
/// nesting of indefinite lengths needs counting, so no recursion; it may
/// nest as deep as the levels left of the nesting budget.
fn find_end_of_contents(body: &[u8]) -> Result<(usize, usize)> {
    let mut pos = 0;
    let mut open = 1usize;
    let deepest = crate::wire::depth::left().clamp(1, MAX_DEPTH);
    loop {
        if pos >= body.len() {
            return Err(Error::MissingEndOfContents);
        }
        let (h, hl) = Header::parse(&body[pos..], false)?;
        if h.tag == Tag::EndOfContent && h.class == Class::Universal {
            if h.constructed || h.length != Length::Definite(0) {
                return Err(Error::InvalidValue(&InvalidValue {
                    ty: "end-of-contents",
                    reason: "must be primitive with no content",
                }));
            }
            open -= 1;
            if open == 0 {
                return Ok((pos, pos + hl));
            }
            pos += hl;
            continue;
        }
        pos += hl;
        match h.length {
            Length::Definite(n) => {
                let avail = body.len() - pos;
                if n > avail {
                    return Err(Error::LengthBeyondInput {
                        length: n,
                        available: avail,
                    });
                }
                pos += n;
            }
            Length::Indefinite => {
                open += 1;
                if open > deepest {
                    return Err(crate::wire::depth::exceeded());
                }
            }
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn end_of_contents_is_matched_across_nesting() {
        // (content, where the content ends, where the element ends)
        let table: [(&[u8], Result<(usize, usize)>); 5] = [
            (&[0, 0], Ok((0, 2))),
            (&[0x30, 0x80, 0, 0, 0, 0], Ok((4, 6))),
            (&[0x04, 0x02, 0, 0, 0, 0], Ok((4, 6))),
            (&[0x30, 0x80, 0, 0], Err(Error::MissingEndOfContents)),
            (
                &[0x04, 0x05, 0, 0],
                Err(Error::LengthBeyondInput {
                    length: 5,
                    available: 2,
                }),
            ),
        ];
        for (body, want) in table.iter() {
            assert_eq!(find_end_of_contents(body), *want, "{:02x?}", body);
        }
    }

    /// The element as the reference reader alone reads it.
    fn reference(input: &[u8], der: bool) -> Result<(&[u8], Any<'_>)> {
        let (header, hl, n, eoc) = read_slow(input, der)?;
        let data = &input[hl..hl + n];
        Ok((&input[hl + n + eoc..], Any { header, data }))
    }

    #[test]
    fn fast_and_slow_readers_agree() {
        let mut inputs: Vec<Vec<u8>> = [
            &[0x04, 0x01, 0xaa][..],
            &[0x04, 0x81, 0x01, 0xaa],
            &[0x04, 0x82, 0x00, 0x01, 0xaa],
            &[0x04, 0x81, 0x05, 0xaa],
            &[0x1f, 0x1f, 0x01, 0xaa],
            &[0x24, 0x80, 0x04, 0x01, 0xaa, 0x00, 0x00],
            &[],
            &[0x04],
            &[0x04, 0x81],
            &[0x04, 0x82, 0x01],
            &[0x04, 0xff, 0x00],
            &[0x04, 0x80, 0x00, 0x00],
            &[0x1f, 0x80, 0x01, 0x00],
            &[0x1f, 0x1e, 0x00],
            &[0x3f, 0x81, 0x00, 0x00],
        ]
        .iter()
        .map(|i| i.to_vec())
        .collect();
        // Every identifier shape against every length form at the edges of
        // the inline reader (0x7f, one and two length octets, shortest form
        // or not), with the content complete and one octet short.
        let ids: [&[u8]; 6] = [
            &[0x04],
            &[0x30],
            &[0x44],
            &[0xa3],
            &[0xdf],
            &[0x1f, 0x81, 0x00],
        ];
        let lengths: [(&[u8], usize); 11] = [
            (&[0x00], 0),
            (&[0x7f], 0x7f),
            (&[0x81, 0x00], 0),
            (&[0x81, 0x7f], 0x7f),
            (&[0x81, 0x80], 0x80),
            (&[0x81, 0xff], 0xff),
            (&[0x82, 0x00, 0xff], 0xff),
            (&[0x82, 0x01, 0x00], 0x100),
            (&[0x82, 0x01, 0x01], 0x101),
            (&[0x83, 0x00, 0x01, 0x00], 0x100),
            (&[0x83, 0x01, 0x00, 0x00], 0x10000),
        ];
        for id in ids.iter() {
            for (len, n) in lengths.iter() {
                for short in 0..2 {
                    let mut input = id.to_vec();
                    input.extend_from_slice(len);
                    input.resize(input.len() + n - short.min(*n), 0x55);
                    input.push(0xee);
                    inputs.push(input);
                }
            }
        }
        for input in inputs.iter() {
            for &der in &[false, true] {
                assert_eq!(
                    read(input, der),
                    reference(input, der),
                    "{:02x?} der={}",
                    &input[..input.len().min(8)],
                    der
                );
                assert_eq!(
                    Header::parse(input, der),
                    Header::parse_slow(input, der),
                    "{:02x?} der={}",
                    &input[..input.len().min(8)],
                    der
                );
            }
        }
    }

    #[test]
    fn der_refusals_survive_the_inline_reader() {
        use crate::error::DerRule;
        let table: [(&[u8], Error); 5] = [
            (
                &[0x04, 0x81, 0x7f],
                Error::NonDer(DerRule::NonMinimalLength),
            ),
            (
                &[0x04, 0x82, 0x00, 0xff],
                Error::NonDer(DerRule::NonMinimalLength),
            ),
            (
                &[0x04, 0x83, 0x00, 0x01, 0x00],
                Error::NonDer(DerRule::NonMinimalLength),
            ),
            (
                &[0x30, 0x80, 0x00, 0x00],
                Error::NonDer(DerRule::IndefiniteLength),
            ),
            (
                &[0x04, 0x81, 0x00],
                Error::NonDer(DerRule::NonMinimalLength),
            ),
        ];
        for (input, want) in table.iter() {
            let mut input = input.to_vec();
            input.resize(0x200, 0);
            assert_eq!(
                read(&input, true).map(|_| ()),
                Err(*want),
                "{:02x?}",
                &input[..4]
            );
            assert_eq!(Header::parse(&input, true).map(|_| ()), Err(*want));
            assert!(
                read(&input, false).is_ok(),
                "{:02x?} under BER",
                &input[..4]
            );
        }
    }
}
