//! OBJECT IDENTIFIER, with dotted-text display and parsing.

use crate::error::{Error, InvalidValue, Result};
#[cfg(feature = "std")]
use crate::header::Class;
use crate::header::Tag;
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::Any;
use alloc::borrow::Cow;
use alloc::vec::Vec;
use core::convert::TryFrom;
use core::fmt;
use core::str::FromStr;

/// Kept as its content octets; arcs are decoded on demand.
#[derive(Clone, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
pub struct Oid<'a> {
    content: Cow<'a, [u8]>,
}

const INVALID: Error = Error::InvalidValue(&InvalidValue {
    ty: "OBJECT IDENTIFIER",
    reason: "bad subidentifier",
});

/// Subidentifiers must end, must not be padded with 0x80 (X.690 8.19.2,
/// a BER rule) and must fit in 126 bits (longer arcs are refused).
#[inline]
fn validate(content: &[u8]) -> Result<()> {
    let (first, last) = match (content.first(), content.last()) {
        (Some(&f), Some(&l)) => (f, l),
        _ => return Err(INVALID),
    };
    // A subidentifier starts where the previous octet had no continuation
    // bit; an OR over all pairs has no branch per octet.
    let padded = content
        .iter()
        .zip(&content[1..])
        .fold(false, |acc, (&a, &b)| acc | ((a < 0x80) & (b == 0x80)));
    if last & 0x80 != 0 || first == 0x80 || padded {
        return Err(INVALID);
    }
    // No subidentifier can be longer than the whole content.
    if content.len() <= 18 {
        return Ok(());
    }
    long_subidentifiers(content)
}

#[inline(never)]
fn long_subidentifiers(content: &[u8]) -> Result<()> {
    let mut start = true;
    let mut len = 0;
    for &b in content {
        if start && b == 0x80 {
            return Err(INVALID);
        }
        len += 1;
        if len > 18 {
            return Err(INVALID);
        }
        start = b & 0x80 == 0;
        if start {
            len = 0;
        }
    }
    Ok(())
}

impl<'a> Oid<'a> {
    #[inline]
    pub fn from_content(content: &'a [u8]) -> Result<Oid<'a>> {
        validate(content)?;
        Ok(Oid {
            content: Cow::Borrowed(content),
        })
    }

    pub fn from_arcs(arcs: &[u128]) -> Result<Oid<'static>> {
        let bad = Error::InvalidValue(&InvalidValue {
            ty: "OBJECT IDENTIFIER",
            reason: "bad arcs",
        });
        if arcs.len() < 2 || arcs[0] > 2 || (arcs[0] < 2 && arcs[1] > 39) {
            return Err(bad);
        }
        let first = (arcs[0] * 40).checked_add(arcs[1]).ok_or(bad)?;
        let mut out = Vec::new();
        for &a in core::iter::once(&first).chain(&arcs[2..]) {
            let n = ((128 - a.leading_zeros() as usize) + 6) / 7;
            for k in (0..n.max(1)).rev() {
                let more = if k == 0 { 0 } else { 0x80 };
                out.push(((a >> (7 * k)) & 0x7f) as u8 | more);
            }
        }
        Ok(Oid {
            content: Cow::Owned(out),
        })
    }

    pub fn as_bytes(&self) -> &[u8] {
        &self.content
    }

    /// The arcs; a value beyond 128 bits cannot come from a validated OID.
    pub fn arcs(&self) -> impl Iterator<Item = u128> + '_ {
        let mut subs = Subids {
            rest: &self.content,
        };
        let mut pending: Option<u128> = None;
        let mut first = true;
        core::iter::from_fn(move || {
            if let Some(p) = pending.take() {
                return Some(p);
            }
            let v = subs.next()?;
            if first {
                first = false;
                let (a, b) = if v < 40 {
                    (0, v)
                } else if v < 80 {
                    (1, v - 40)
                } else {
                    (2, v - 80)
                };
                pending = Some(b);
                return Some(a);
            }
            Some(v)
        })
    }
}

struct Subids<'b> {
    rest: &'b [u8],
}

impl<'b> Iterator for Subids<'b> {
    type Item = u128;
    fn next(&mut self) -> Option<u128> {
        let mut v: u128 = 0;
        while let Some((&b, r)) = self.rest.split_first() {
            self.rest = r;
            v = v.checked_shl(7)? | u128::from(b & 0x7f);
            if b & 0x80 == 0 {
                return Some(v);
            }
        }
        None
    }
}

impl<'a> fmt::Display for Oid<'a> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        for (i, a) in self.arcs().enumerate() {
            if i > 0 {
                f.write_str(".")?;
            }
            write!(f, "{}", a)?;
        }
        Ok(())
    }
}

impl FromStr for Oid<'static> {
    type Err = Error;
    fn from_str(s: &str) -> Result<Oid<'static>> {
        let mut arcs = Vec::new();
        for part in s.split('.') {
            if part.is_empty() || !part.bytes().all(|b| b.is_ascii_digit()) {
                return Err(Error::InvalidValue(&InvalidValue {
                    ty: "OBJECT IDENTIFIER",
                    reason: "bad text",
                }));
            }
            arcs.push(part.parse::<u128>().map_err(|_| {
                Error::InvalidValue(&InvalidValue {
                    ty: "OBJECT IDENTIFIER",
                    reason: "arc too large",
                })
            })?);
        }
        Oid::from_arcs(&arcs)
    }
}

impl<'a> TryFrom<Any<'a>> for Oid<'a> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Oid<'a>> {
        any.header.expect_universal(Tag::Oid)?;
        any.header.assert_primitive()?;
        Oid::from_content(any.data)
    }
}

impl<'a> Tagged for Oid<'a> {
    const TAG: Tag = Tag::Oid;
}

impl<'a> CheckDerConstraints for Oid<'a> {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        any.header.expect_universal(Tag::Oid)?;
        any.header.assert_primitive()
    }
}

impl<'a> ToStatic for Oid<'a> {
    type Owned = Oid<'static>;
    fn to_static(&self) -> Oid<'static> {
        Oid {
            content: Cow::Owned(self.content.to_vec()),
        }
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for Oid<'a> {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<Oid<'a>> {
        any.header.assert_primitive()?;
        Oid::from_content(any.data)
    }
}

#[cfg(feature = "std")]
impl<'a> crate::encode::sealed::Encode for Oid<'a> {
    fn identity(&self) -> (Class, bool, Tag) {
        (Class::Universal, false, Tag::Oid)
    }
    fn content_len(&self) -> Result<usize> {
        Ok(self.content.len())
    }
    fn write_content(&self, w: &mut dyn std::io::Write) -> crate::SerializeResult<usize> {
        crate::encode::put(w, &self.content)
    }
}
