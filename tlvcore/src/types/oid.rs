//! OBJECT IDENTIFIER, with dotted-text display and parsing.

#[cfg(feature = "std")]
use crate::error::tag::Class;
use crate::error::tag::Tag;
use crate::error::{Error, InvalidValue, Result};
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::wire::any::Any;
use alloc::borrow::Cow;
use alloc::vec::Vec;
use core::convert::TryFrom;
use core::fmt;
use core::str::FromStr;

/// Kept as its content octets; arcs are decoded on demand.
#[derive(Clone, Debug, Hash, PartialOrd, Ord)]
pub struct Oid<'a> {
    content: Cow<'a, [u8]>,
}

/// Equal content octets, whatever either borrows from: an open type
/// compares a decoded identifier with one constant after another, so this
/// compares words where a slice comparison would call `memcmp`.
impl<'a, 'b> PartialEq<Oid<'b>> for Oid<'a> {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn eq(&self, other: &Oid<'b>) -> bool {
        same_content(&self.content, &other.content)
    }
}

impl<'a> Eq for Oid<'a> {}

/// Most identifiers are three octets (names, extensions) or seven to nine
/// (algorithms), and those of one family share all octets but the last:
/// two overlapping words, or the octets, decide.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn same_content(a: &[u8], b: &[u8]) -> bool {
    let n = a.len();
    if n != b.len() {
        return false;
    }
    match n {
        8..=16 => {
            let (ha, hb) = (u64::from_ne_bytes(word(a)), u64::from_ne_bytes(word(b)));
            let (ta, tb) = (
                u64::from_ne_bytes(word(&a[n - 8..])),
                u64::from_ne_bytes(word(&b[n - 8..])),
            );
            ha == hb && ta == tb
        }
        4..=7 => {
            let w = |s: &[u8], k: usize| u32::from_ne_bytes([s[k], s[k + 1], s[k + 2], s[k + 3]]);
            w(a, 0) == w(b, 0) && w(a, n - 4) == w(b, n - 4)
        }
        _ => a == b,
    }
}

const INVALID: Error = Error::InvalidValue(&InvalidValue {
    ty: "OBJECT IDENTIFIER",
    reason: "bad subidentifier",
});

/// Subidentifiers must end, must not be padded with 0x80 (X.690 8.19.2,
/// a BER rule) and must fit in 126 bits (longer arcs are refused).
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn validate(content: &[u8]) -> Result<()> {
    if valid(content) {
        Ok(())
    } else {
        Err(INVALID)
    }
}

/// Whether these content octets are an OBJECT IDENTIFIER's: what its DER
/// check asks of a primitive universal element of its tag.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn valid(content: &[u8]) -> bool {
    // The last octet ends a subidentifier, so it is never 0x80 itself; a
    // 0x80 elsewhere pads a subidentifier when it starts one, that is when
    // the octet before it has no continuation bit. Certificates' OIDs are
    // three octets (names, extensions) or seven to nine (algorithms): the
    // first are compared directly, the second a word at a time.
    match *content {
        [] => false,
        [a] => a < 0x80,
        [a, b] => a != 0x80 && b < 0x80,
        [a, b, c] => a != 0x80 && !(a < 0x80 && b == 0x80) && c < 0x80,
        [a, b, c, d, ..] if content.len() <= 8 => {
            let n = content.len();
            let last = &content[n - 4..];
            let head = u32::from_be_bytes([a, b, c, d]);
            let tail = u32::from_be_bytes([last[0], last[1], last[2], last[3]]);
            let before = n > 4 && content[n - 5] >= 0x80;
            !window_pads(u64::from(head), 4, false)
                && !window_pads(u64::from(tail), 4, before)
                && last[3] < 0x80
        }
        _ if content.len() <= 16 => {
            let n = content.len();
            let head = u64::from_be_bytes(word(&content[..8]));
            let tail = u64::from_be_bytes(word(&content[n - 8..]));
            let before = n > 8 && content[n - 9] >= 0x80;
            !window_pads(head, 8, false) && !window_pads(tail, 8, before) && content[n - 1] < 0x80
        }
        _ => long_content(content),
    }
}

#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn word(b: &[u8]) -> [u8; 8] {
    [b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]]
}

/// Whether an octet of `w`, `octets` octets big-endian, is 0x80 and starts
/// a subidentifier; `before` is the continuation bit of the octet before
/// the window. Per octet, ((x & 0x7f) + 0x7f) | x has its high bit clear
/// only for x == 0, and the sums never carry into the next octet.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn window_pads(w: u64, octets: u32, before: bool) -> bool {
    let highs = 0x8080_8080_8080_8080u64 >> (64 - 8 * octets);
    let lows = highs - (highs >> 7);
    let x = w ^ highs;
    let is_80 = !(((x & lows) + lows) | x) & highs;
    let continued = (w & highs) >> 8 | u64::from(before) << (8 * octets - 1);
    is_80 & !continued != 0
}

/// Longer than any OID of a certificate: octet by octet.
#[inline(never)]
fn long_content(content: &[u8]) -> bool {
    match content.last() {
        Some(&last) if last < 0x80 => long_subidentifiers(content).is_ok(),
        _ => false,
    }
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
    /// The identifier of these content octets, checked.
    #[inline]
    pub fn from_content(content: &'a [u8]) -> Result<Oid<'a>> {
        validate(content)?;
        Ok(Oid {
            content: Cow::Borrowed(content),
        })
    }

    /// The identifier of these content octets, which a constant can hold:
    /// what [`oid!`](crate::oid!) expands to. Content that is no
    /// identifier's panics, which in a constant stops the build.
    #[must_use]
    pub const fn new_static(content: &'static [u8]) -> Oid<'static> {
        if !super::oid_const::valid_const(content) {
            panic!("invalid OBJECT IDENTIFIER content");
        }
        Oid {
            content: Cow::Borrowed(content),
        }
    }

    /// The identifier of these arcs; the first two must form a valid pair.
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

    /// A word that stands for this identifier among a few: its length and
    /// its last seven content octets, where identifiers of one family
    /// differ. Equal identifiers have equal selectors, so an open type
    /// matches the selector of the identifier it reads against the
    /// constant ones of its alternatives, one switch, and compares only the
    /// alternative found in full.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn selector(&self) -> u64 {
        selector_of(&self.content)
    }

    /// [`selector`](Oid::selector) of a constant, for a `match` arm:
    /// `const RSA: u64 = RSA_ENCRYPTION.const_selector();`. An identifier
    /// that owns its content, which no constant does, panics.
    #[must_use]
    pub const fn const_selector(self) -> u64 {
        let selector = match &self.content {
            Cow::Borrowed(content) => selector_of(content),
            Cow::Owned(_) => panic!("const_selector of an identifier that is no constant"),
        };
        // A constant cannot run the destructor, and borrowed content
        // needs none.
        core::mem::forget(self);
        selector
    }

    /// The content octets of a constant, in a constant: an identifier
    /// that owns its content panics, as in [`const_selector`](Oid::const_selector).
    pub(crate) const fn const_content(&self) -> &[u8] {
        match &self.content {
            Cow::Borrowed(content) => content,
            Cow::Owned(_) => panic!("the content of an identifier that is no constant"),
        }
    }

    /// The content octets.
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

/// The selector of these content octets: the length in the top octet,
/// the last seven octets (or all, when fewer) below it.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
const fn selector_of(c: &[u8]) -> u64 {
    let n = c.len();
    let low = if n >= 8 {
        let w = [
            c[n - 8],
            c[n - 7],
            c[n - 6],
            c[n - 5],
            c[n - 4],
            c[n - 3],
            c[n - 2],
            c[n - 1],
        ];
        u64::from_be_bytes(w) & 0x00ff_ffff_ffff_ffff
    } else {
        let mut v = 0u64;
        let mut i = 0;
        while i < n {
            v = v << 8 | c[i] as u64;
            i += 1;
        }
        v
    };
    low | (n as u64) << 56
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
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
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
        any.header.assert_primitive()?;
        Oid::from_content(any.data).map(|_| ())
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
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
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
    fn write_content(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        crate::encode::put(w, &self.content)
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    /// The rules read literally, subidentifier by subidentifier.
    fn reference(content: &[u8]) -> bool {
        if content.last().map_or(true, |&b| b >= 0x80) {
            return false;
        }
        let mut start = 0;
        for (i, &b) in content.iter().enumerate() {
            if i == start && b == 0x80 {
                return false;
            }
            if b < 0x80 {
                if i + 1 - start > 18 {
                    return false;
                }
                start = i + 1;
            }
        }
        true
    }

    #[test]
    fn equality_is_the_content_octets_at_every_length() {
        // Pairs that differ in one octet at each place, at every length
        // the word comparison splits at and beyond.
        for n in 0..24usize {
            let a: Vec<u8> = (0..n as u8).map(|x| x | 0x01).collect();
            let oid = |c: &[u8]| Oid {
                content: Cow::Owned(c.to_vec()),
            };
            assert_eq!(oid(&a), oid(&a));
            for i in 0..n {
                let mut b = a.clone();
                b[i] ^= 0x40;
                assert_ne!(oid(&a), oid(&b), "{} octets, octet {}", n, i);
            }
            let mut longer = a.clone();
            longer.push(1);
            assert_ne!(oid(&a), oid(&longer));
        }
    }

    #[test]
    fn validation_agrees_with_the_rules_at_every_length() {
        // Octets that end, continue, pad and neither, in every arrangement
        // up to six octets, then random ones across the word windows'
        // edges (4, 8, 16 octets) and the 18-octet subidentifier limit.
        let alphabet = [0x00u8, 0x7f, 0x80, 0x81, 0xff];
        let mut inputs: Vec<Vec<u8>> = vec![Vec::new()];
        let mut level = inputs.clone();
        for _ in 0..6 {
            level = level
                .iter()
                .flat_map(|p| {
                    alphabet.iter().map(move |&b| {
                        let mut v = p.clone();
                        v.push(b);
                        v
                    })
                })
                .collect();
            inputs.extend(level.iter().cloned());
        }
        let mut seed = 0x2545_f491_4f6c_dd1du64;
        for k in 0..40_000 {
            let len = 7 + k % 34;
            let v = (0..len)
                .map(|_| {
                    seed ^= seed << 13;
                    seed ^= seed >> 7;
                    seed ^= seed << 17;
                    // Mostly continuation octets, so that long
                    // subidentifiers come up too.
                    match seed % 8 {
                        0 => 0x00,
                        1 => 0x7f,
                        2 | 3 => 0x80,
                        _ => 0x81,
                    }
                })
                .collect();
            inputs.push(v);
        }
        for content in &inputs {
            assert_eq!(
                validate(content).is_ok(),
                reference(content),
                "{:02x?}",
                content
            );
            assert_eq!(
                super::super::oid_const::valid_const(content),
                reference(content),
                "const {:02x?}",
                content
            );
        }
    }
}
