//! The generic element: a header and its content octets, borrowed from the
//! input; every other decoder starts from one.

use crate::error::{Error, ParseResult, Result};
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

    pub fn tag(&self) -> Tag {
        self.header.tag
    }

    pub fn class(&self) -> Class {
        self.header.class
    }

    /// Reads one element under BER rules.
    pub fn read_ber(input: &'a [u8]) -> Result<(&'a [u8], Any<'a>)> {
        read(input, false)
    }

    /// Reads one element under DER rules for its header; the content is
    /// checked by the type that decodes it.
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
// level and stack growth that the input controls.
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
    stack[1] = root.data;
    loop {
        let rest = stack[depth];
        if rest.is_empty() {
            depth -= 1;
            if depth == 0 {
                return Ok(());
            }
            continue;
        }
        let (r, child) = read(rest, der)?;
        stack[depth] = r;
        f(&child, depth);
        if child.header.constructed && !child.data.is_empty() {
            if depth == MAX_DEPTH {
                return Err(Error::DepthExceeded { limit: MAX_DEPTH });
            }
            depth += 1;
            stack[depth] = child.data;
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

// The two-octet header with a definite length is the common case and valid
// under both rules; forcing it inline keeps the walk's values in registers.
#[inline(always)]
fn read(input: &[u8], der: bool) -> Result<(&[u8], Any<'_>)> {
    if let [first, len, ..] = *input {
        let n = len as usize;
        if first & 0x1f != 0x1f && len < 0x80 && n <= input.len() - 2 {
            let header = Header {
                class: Class::from_bits(first >> 6),
                constructed: first & 0x20 != 0,
                tag: Tag(u32::from(first & 0x1f)),
                length: Length::Definite(n),
            };
            return Ok((
                &input[2 + n..],
                Any {
                    header,
                    data: &input[2..2 + n],
                },
            ));
        }
    }
    read_slow(input, der)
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
                return Err(Error::InvalidValue {
                    ty: "end-of-contents",
                    reason: "must be primitive with no content",
                });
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
    fn from_ber(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        read(bytes, false).map_err(nom::Err::Error)
    }
}

impl<'a> FromDer<'a, Error> for Any<'a> {
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        read(bytes, true).map_err(nom::Err::Error)
    }
}

impl<'a> CheckDerConstraints for Any<'a> {
    fn check_constraints(_: &Any) -> Result<()> {
        Ok(())
    }
}
