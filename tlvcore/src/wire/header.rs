//! Identifier and length octets: reading them under BER or DER rules and
//! writing them in DER.

use crate::error::tag::{Class, Tag};
use crate::error::trail::{note_header, Refused};
use crate::error::{DerRule, Error, Result};

/// The length octets of a header.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum Length {
    /// This many content octets.
    Definite(usize),
    /// Content up to an end-of-contents (BER, constructed only).
    Indefinite,
}

impl Length {
    /// Number of length octets in DER.
    #[inline]
    pub fn to_der_len(&self) -> Result<usize> {
        match *self {
            Length::Definite(n) if n < 0x80 => Ok(1),
            Length::Definite(n) => Ok(1 + byte_count(n as u64)),
            Length::Indefinite => Err(Error::NonDer(DerRule::IndefiniteLength)),
        }
    }

    /// The definite length; `InvalidLength` for an indefinite one.
    pub fn definite(&self) -> Result<usize> {
        match *self {
            Length::Definite(n) => Ok(n),
            Length::Indefinite => Err(Error::InvalidLength),
        }
    }
}

pub(crate) fn byte_count(v: u64) -> usize {
    (8 - (v.leading_zeros() / 8) as usize).max(1)
}

/// Identifier and length octets: class, form, tag number and length.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct Header {
    /// The tag's class.
    pub class: Class,
    /// Constructed (content of elements) rather than primitive.
    pub constructed: bool,
    /// The tag number.
    pub tag: Tag,
    /// The content length.
    pub length: Length,
}

impl Header {
    /// A header of these parts.
    #[must_use]
    pub const fn new(class: Class, constructed: bool, tag: Tag, length: Length) -> Header {
        Header {
            class,
            constructed,
            tag,
            length,
        }
    }

    /// The tag number.
    #[inline]
    pub fn tag(&self) -> Tag {
        self.tag
    }

    /// The class.
    pub fn class(&self) -> Class {
        self.class
    }

    /// Whether the form is constructed.
    pub fn is_constructed(&self) -> bool {
        self.constructed
    }

    /// The content length.
    pub fn length(&self) -> Length {
        self.length
    }

    /// `UnexpectedTag` unless the tag number is `expected`.
    #[inline]
    pub fn assert_tag(&self, expected: Tag) -> Result<()> {
        if self.tag == expected {
            Ok(())
        } else {
            Err(refused(
                self.class,
                self.constructed,
                self.tag,
                self.length,
                Error::UnexpectedTag {
                    class: self.class,
                    expected: Some(expected),
                    found: self.tag,
                },
            ))
        }
    }

    /// `UnexpectedClass` unless the class is `expected`.
    #[inline]
    pub fn assert_class(&self, expected: Class) -> Result<()> {
        if self.class == expected {
            Ok(())
        } else {
            Err(refused(
                self.class,
                self.constructed,
                self.tag,
                self.length,
                Error::UnexpectedClass {
                    expected,
                    found: self.class,
                },
            ))
        }
    }

    /// `UnexpectedForm` unless the form is primitive.
    #[inline]
    pub fn assert_primitive(&self) -> Result<()> {
        self.assert_form(false)
    }

    /// `UnexpectedForm` unless the form is constructed.
    #[inline]
    pub fn assert_constructed(&self) -> Result<()> {
        self.assert_form(true)
    }

    #[inline]
    fn assert_form(&self, constructed: bool) -> Result<()> {
        if self.constructed == constructed {
            Ok(())
        } else {
            Err(refused(
                self.class,
                self.constructed,
                self.tag,
                self.length,
                Error::UnexpectedForm {
                    class: self.class,
                    tag: self.tag,
                    constructed: self.constructed,
                },
            ))
        }
    }

    /// Universal class, constructed form and the given tag: the header of a
    /// derived SEQUENCE or SET (an implicit tag hands its struct a header
    /// rewritten to this tag and class, but with the form it came in).
    #[inline]
    pub fn expect_constructed(&self, tag: Tag) -> Result<()> {
        // The class first: a tag number means nothing outside its class.
        self.assert_class(Class::Universal)?;
        self.assert_tag(tag)?;
        self.assert_constructed()
    }

    /// A definite length: a DER check of an element that a BER reader
    /// read may meet an indefinite one.
    #[inline]
    pub(crate) fn assert_der_length(&self) -> Result<()> {
        match self.length {
            Length::Definite(_) => Ok(()),
            Length::Indefinite => Err(Error::NonDer(DerRule::IndefiniteLength)),
        }
    }

    /// Universal class and the given tag: what every built-in type checks.
    #[inline]
    pub(crate) fn expect_universal(&self, tag: Tag) -> Result<()> {
        self.assert_class(Class::Universal)?;
        self.assert_tag(tag)
    }

    /// The header of an identifier octet with a low tag number.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub(crate) const fn from_identifier(first: u8, length: Length) -> Header {
        Header {
            class: Class::from_bits(first >> 6),
            constructed: first & 0x20 != 0,
            tag: Tag((first & 0x1f) as u32),
            length,
        }
    }

    /// Reads identifier and length octets; returns the header and how many
    /// bytes they took. Lengths are not compared with the input here.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn parse(input: &[u8], der: bool) -> Result<(Header, usize)> {
        if let Some((first, body, n)) = short_header(input, der) {
            let hl = input.len() - body.len();
            return Ok((Header::from_identifier(first, Length::Definite(n)), hl));
        }
        let p = Packed::parse(input, der);
        if p.is_error() {
            return Err(parse_error(input, der));
        }
        Ok((p.header(), p.header_len()))
    }

    /// The reference reader of every header; the inline readers only take
    /// the common forms themselves.
    pub(crate) fn parse_slow(input: &[u8], der: bool) -> Result<(Header, usize)> {
        let first = *input.first().ok_or(Error::Truncated { needed: 1 })?;
        let class = Class::from_bits(first >> 6);
        let constructed = first & 0x20 != 0;
        let mut pos = 1;
        let mut number = u32::from(first & 0x1f);
        if number == 0x1f {
            number = 0;
            loop {
                let b = *input.get(pos).ok_or(Error::Truncated { needed: 1 })?;
                // A leading 0x80 pads the number; X.690 forbids it in BER too.
                if pos == 1 && b == 0x80 {
                    return Err(Error::InvalidTag);
                }
                if number > (u32::MAX >> 7) {
                    return Err(Error::InvalidTag);
                }
                number = (number << 7) | u32::from(b & 0x7f);
                pos += 1;
                if b & 0x80 == 0 {
                    break;
                }
            }
            if number < 0x1f {
                return Err(Error::InvalidTag);
            }
        }
        let lb = *input.get(pos).ok_or(Error::Truncated { needed: 1 })?;
        pos += 1;
        let length = if lb < 0x80 {
            Length::Definite(lb as usize)
        } else if lb == 0x80 {
            if der {
                return Err(Error::NonDer(DerRule::IndefiniteLength));
            }
            if !constructed {
                return Err(Error::InvalidLength);
            }
            Length::Indefinite
        } else if lb == 0xff {
            return Err(Error::InvalidLength);
        } else {
            let n = (lb & 0x7f) as usize;
            let octets = match input.get(pos..pos + n) {
                Some(o) => o,
                None => {
                    return Err(Error::Truncated {
                        needed: pos + n - input.len(),
                    })
                }
            };
            pos += n;
            if der && (octets[0] == 0 || (n == 1 && octets[0] < 0x80)) {
                return Err(Error::NonDer(DerRule::NonMinimalLength));
            }
            let mut v: u64 = 0;
            for &b in octets {
                if v >> 56 != 0 {
                    return Err(Error::InvalidLength);
                }
                v = (v << 8) | u64::from(b);
            }
            if v > usize::MAX as u64 {
                return Err(Error::InvalidLength);
            }
            Length::Definite(v as usize)
        };
        Ok((
            Header {
                class,
                constructed,
                tag: Tag(number),
                length,
            },
            pos,
        ))
    }

    /// Size of the identifier and length octets in DER.
    #[inline]
    pub fn der_len(&self) -> Result<usize> {
        let id = if self.tag.0 < 0x1f {
            1
        } else {
            1 + base128_len(self.tag.0)
        };
        Ok(id + self.length.to_der_len()?)
    }

    /// Writes identifier and length octets into `out`; returns the count.
    #[cfg(feature = "std")]
    #[inline]
    pub(crate) fn encode_into(&self, out: &mut [u8; 16]) -> Result<usize> {
        let len = self
            .length
            .definite()
            .map_err(|_| Error::NonDer(DerRule::IndefiniteLength))?;
        let lead = ((self.class as u8) << 6) | if self.constructed { 0x20 } else { 0 };
        let mut pos = 0;
        if self.tag.0 < 0x1f {
            out[0] = lead | self.tag.0 as u8;
            pos = 1;
        } else {
            out[0] = lead | 0x1f;
            pos += 1;
            let n = base128_len(self.tag.0);
            for k in (0..n).rev() {
                let more = if k == 0 { 0 } else { 0x80 };
                out[pos] = ((self.tag.0 >> (7 * k)) & 0x7f) as u8 | more;
                pos += 1;
            }
        }
        if len < 0x80 {
            out[pos] = len as u8;
            pos += 1;
        } else {
            let n = byte_count(len as u64);
            out[pos] = 0x80 | n as u8;
            pos += 1;
            for k in (0..n).rev() {
                out[pos] = (len >> (8 * k)) as u8;
                pos += 1;
            }
        }
        Ok(pos)
    }

    /// Writes the identifier and length octets in DER; returns their count.
    #[cfg(feature = "std")]
    #[inline]
    pub fn write_der_header(
        &self,
        writer: &mut dyn std::io::Write,
    ) -> Result<usize, crate::error::SerializeError> {
        let mut buf = [0u8; 16];
        let n = self.encode_into(&mut buf)?;
        writer.write_all(&buf[..n])?;
        Ok(n)
    }
}

pub(crate) fn base128_len(v: u32) -> usize {
    let bits = 32 - v.leading_zeros() as usize;
    ((bits + 6) / 7).max(1)
}

/// Identifier and length octets of the common element: a low tag number
/// and a definite length of up to two octets, as (identifier octet, the
/// input after the header, content length). DER's shortest-form rule for
/// them is a single comparison. `None` sends everything else, errors
/// included, to the out-of-line reader.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn short_header(input: &[u8], der: bool) -> Option<(u8, &[u8], usize)> {
    match *input {
        [first, l0, ref rest @ ..] if first & 0x1f != 0x1f => match (l0, rest) {
            (0..=0x7f, _) => Some((first, rest, l0 as usize)),
            (0x81, [a, ref rest @ ..]) if !der || *a >= 0x80 => Some((first, rest, *a as usize)),
            (0x82, [a, b, ref rest @ ..]) if !der || *a != 0 => {
                Some((first, rest, ((*a as usize) << 8) | *b as usize))
            }
            _ => None,
        },
        _ => None,
    }
}

/// A header read out of line, in two words so that it comes back in
/// registers: were it returned through memory, the inline fast path would
/// store its own header there too, field by field, and reload it as wider
/// words, which the store buffer cannot forward. The first word holds the
/// tag number (bits 0..32), the class (32..34), the constructed bit (34),
/// an indefinite length (35), the header length (40..48) and the length
/// of the end-of-contents that closes an indefinite length (48..56; a
/// header takes at most 133 octets); the second the content length. Zero stands for an error, which the caller
/// asks the reference reader for again.
#[derive(Clone, Copy)]
pub(crate) struct Packed(u64, usize);

impl Packed {
    pub(crate) const ERROR: Packed = Packed(0, 0);

    pub(crate) fn new(header: &Header, header_len: usize, len: usize, eoc_len: usize) -> Packed {
        let indefinite = header.length == Length::Indefinite;
        Packed(
            u64::from(header.tag.0)
                | (header.class as u64) << 32
                | u64::from(header.constructed) << 34
                | u64::from(indefinite) << 35
                | (header_len as u64) << 40
                | (eoc_len as u64) << 48,
            len,
        )
    }

    #[inline(never)]
    fn parse(input: &[u8], der: bool) -> Packed {
        match Header::parse_slow(input, der) {
            Ok((h, hl)) => {
                let n = match h.length {
                    Length::Definite(n) => n,
                    Length::Indefinite => 0,
                };
                Packed::new(&h, hl, n, 0)
            }
            Err(_) => Packed::ERROR,
        }
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub(crate) fn is_error(self) -> bool {
        self.0 == 0
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub(crate) fn header(self) -> Header {
        let w = self.0;
        Header {
            class: Class::from_bits((w >> 32) as u8),
            constructed: w & 1 << 34 != 0,
            tag: Tag(w as u32),
            length: if w & 1 << 35 != 0 {
                Length::Indefinite
            } else {
                Length::Definite(self.1)
            },
        }
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub(crate) fn header_len(self) -> usize {
        (self.0 >> 40) as u8 as usize
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub(crate) fn len(self) -> usize {
        self.1
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub(crate) fn eoc_len(self) -> usize {
        (self.0 >> 48) as u8 as usize
    }
}

#[cold]
#[inline(never)]
fn parse_error(input: &[u8], der: bool) -> Error {
    match Header::parse_slow(input, der) {
        Err(e) => e,
        Ok(_) => Error::Incomplete,
    }
}

/// The error of a check of a header, noted with the header so that the
/// exact decoders can find the element it came from. Given the parts as
/// values: a reference would make the inline checks keep the header in
/// memory for a path that almost never runs.
#[cold]
#[inline(never)]
fn refused(class: Class, constructed: bool, tag: Tag, length: Length, e: Error) -> Error {
    note_header(&Header::new(class, constructed, tag, length).refused());
    e
}

impl Header {
    /// The header as the trail keeps a refused one.
    pub(crate) fn refused(&self) -> Refused {
        Refused {
            class: self.class,
            constructed: self.constructed,
            tag: self.tag,
            length: match self.length {
                Length::Definite(n) => Some(n),
                Length::Indefinite => None,
            },
        }
    }
}
