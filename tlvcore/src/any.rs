//! The generic element: a header and its content octets, borrowed from the
//! input; every other decoder starts from one.

use crate::error::{Error, InvalidValue, ParseResult, Result};
use crate::header::{Class, Header, Length, Tag};
use crate::nom;
use crate::traits::{CheckDerConstraints, FromBer, FromDer};

/// How deep indefinite-length elements and trees may nest before reading
/// gives up; keeps hostile input from costing unbounded time or stack.
pub const MAX_DEPTH: usize = 64;

#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct Any<'a> {
    pub header: Header,
    /// Content octets; for an indefinite length, without the end-of-contents.
    pub data: &'a [u8],
}

impl<'a> Any<'a> {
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

    #[inline]
    pub fn tag(&self) -> Tag {
        self.header.tag
    }

    #[inline]
    pub fn class(&self) -> Class {
        self.header.class
    }

    /// Reads one element under BER rules.
    #[inline]
    pub fn read_ber(input: &'a [u8]) -> Result<(&'a [u8], Any<'a>)> {
        read(input, false)
    }

    /// Reads one element under DER rules for its header; the content is
    /// checked by the type that decodes it.
    #[inline]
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
        let (r, child) = match read_fast(rest, der) {
            Some(v) => v,
            None => read_slow(rest, der)?,
        };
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

#[inline(always)]
fn read(input: &[u8], der: bool) -> Result<(&[u8], Any<'_>)> {
    match read_fast(input, der) {
        Some(v) => Ok(v),
        None => read_slow(input, der),
    }
}

// A low tag number with a definite length of up to two octets covers nearly
// every element; it is read here, inline, and DER's shortest-form rule for
// it is a single comparison. `None` sends everything else the long way,
// errors included.
#[inline(always)]
fn read_fast(input: &[u8], der: bool) -> Option<(&[u8], Any<'_>)> {
    if let [first, l0, ref rest @ ..] = *input {
        if first & 0x1f != 0x1f {
            let (n, hl) = match (l0, rest) {
                (0..=0x7f, _) => (l0 as usize, 2),
                (0x81, [a, ..]) if !der || *a >= 0x80 => (*a as usize, 3),
                (0x82, [a, b, ..]) if !der || *a != 0 => (((*a as usize) << 8) | *b as usize, 4),
                _ => return None,
            };
            if n <= input.len() - hl {
                let header = Header {
                    class: Class::from_bits(first >> 6),
                    constructed: first & 0x20 != 0,
                    tag: Tag(u32::from(first & 0x1f)),
                    length: Length::Definite(n),
                };
                let (data, rem) = input[hl..].split_at(n);
                return Some((rem, Any { header, data }));
            }
        }
    }
    None
}

#[inline(never)]
fn read_slow(input: &[u8], der: bool) -> Result<(&[u8], Any<'_>)> {
    let (header, hl) = Header::parse(input, der)?;
    let body = &input[hl..];
    match header.length {
        Length::Definite(n) => {
            if n > body.len() {
                return Err(Error::LengthBeyondInput {
                    length: n,
                    available: body.len(),
                });
            }
            Ok((
                &body[n..],
                Any {
                    header,
                    data: &body[..n],
                },
            ))
        }
        Length::Indefinite => {
            let (end, after) = find_end_of_contents(body)?;
            Ok((
                &body[after..],
                Any {
                    header,
                    data: &body[..end],
                },
            ))
        }
    }
}

/// Finds the end-of-contents that closes an indefinite length starting at
/// `body`: returns where the content ends and where the element ends. Only
/// nesting of indefinite lengths needs counting, so no recursion.
fn find_end_of_contents(body: &[u8]) -> Result<(usize, usize)> {
    let mut pos = 0;
    let mut open = 1usize;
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
                if open > MAX_DEPTH {
                    return Err(Error::DepthExceeded { limit: MAX_DEPTH });
                }
            }
        }
    }
}

impl<'a> FromBer<'a, Error> for Any<'a> {
    #[inline]
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        read(bytes, false).map_err(nom::Err::Error)
    }
}

impl<'a> FromDer<'a, Error> for Any<'a> {
    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        read(bytes, true).map_err(nom::Err::Error)
    }
}

impl<'a> CheckDerConstraints for Any<'a> {
    fn check_constraints(_: &Any) -> Result<()> {
        Ok(())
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

    #[test]
    fn fast_and_slow_readers_agree() {
        let inputs: [&[u8]; 6] = [
            &[0x04, 0x01, 0xaa],
            &[0x04, 0x81, 0x01, 0xaa],
            &[0x04, 0x82, 0x00, 0x01, 0xaa],
            &[0x04, 0x81, 0x05, 0xaa],
            &[0x1f, 0x1f, 0x01, 0xaa],
            &[0x24, 0x80, 0x04, 0x01, 0xaa, 0x00, 0x00],
        ];
        for input in inputs.iter() {
            for &der in &[false, true] {
                assert_eq!(
                    read(input, der),
                    read_slow(input, der),
                    "{:02x?} der={}",
                    input,
                    der
                );
            }
        }
    }
}
