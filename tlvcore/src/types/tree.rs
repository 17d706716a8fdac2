//! The rules of every universal type met down an element's whole tree:
//! what an `Any` read by DER is held to, and what a BER SEQUENCE checks of
//! the trailing elements it skips.

use crate::error::tag::{Class, Tag};
use crate::error::{Error, Result};
use crate::traits::CheckDerConstraints;
use crate::types::boolean::Null;
use crate::types::integer::{check_enumerated, Integer};
use crate::types::octets::{BitString, OctetString};
use crate::types::oid::Oid;
use crate::types::strings::{
    BmpString, Ia5String, NumericString, PrintableString, TeletexString, UniversalString,
    Utf8String, VisibleString,
};
use crate::types::time::{GeneralizedTime, UtcTime};
use crate::wire::any::Any;
use crate::wire::depth::MAX_DEPTH;
use crate::wire::header::short_header;
use core::convert::TryFrom;

/// Checks `root` and every element nested in it. Under DER every length is
/// definite and minimal, strings are primitive and each value of a known
/// universal type follows its DER rules; under BER each such value is one
/// its BER reader takes. Elements of the other classes are checked for
/// their structure only, since their type is not known here.
///
/// Iterative with a fixed stack, as [`Any::walk`]: the input decides the
/// depth.
pub(crate) fn check_tree(root: &Any, der: bool) -> Result<()> {
    walk_checked(root, der, true)
}

/// [`check_tree`] under DER of an element that the DER reader has just
/// read, so that its length is definite already. A primitive value (an
/// attribute's string, an algorithm's NULL), the common case, is checked
/// by its type alone with no walk set up.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn check_read_der(root: &Any) -> Result<()> {
    let h = &root.header;
    if h.class == Class::Universal && !h.constructed && quick_value(h.tag, root.data) {
        return Ok(());
    }
    check_read_der_other(root)
}

#[inline(never)]
fn check_read_der_other(root: &Any) -> Result<()> {
    let h = &root.header;
    if h.class == Class::Universal && !h.constructed && !structured(h.tag) {
        return check_value(root, true).map(|_| ());
    }
    walk_checked(root, true, true)
}

/// The DER check of a primitive universal element of a type with no
/// nested elements. The types of names and algorithm parameters are
/// answered here without the call through [`check_value`], which
/// makes the check in full for the rest and for any that fail, so that
/// the error is its.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn check_primitive(any: &Any) -> Result<()> {
    if quick_value(any.header.tag, any.data) {
        return Ok(());
    }
    check_value(any, true).map(|_| ())
}

/// Whether a primitive universal element of this tag and content passes
/// its DER check, for the types answered in a few instructions; `false`
/// leaves the answer to the full check.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn quick_value(tag: Tag, data: &[u8]) -> bool {
    // The types of names first: their OIDs, then their strings.
    if tag == Tag::Oid {
        crate::types::oid::valid(data)
    } else if tag == Tag::PrintableString {
        crate::types::strings::quick_chars_ok(Tag::PrintableString, data)
    } else if tag == Tag::Utf8String {
        crate::types::strings::quick_chars_ok(Tag::Utf8String, data)
    } else if tag == Tag::OctetString {
        true
    } else if tag == Tag::Null {
        data.is_empty()
    } else if tag == Tag::Ia5String {
        crate::types::strings::quick_chars_ok(Tag::Ia5String, data)
    } else {
        false
    }
}

/// The universal tags that the tree check walks into (or refuses when
/// primitive), and end-of-contents: every other primitive universal
/// element is a value and nothing more.
#[inline]
fn structured(tag: Tag) -> bool {
    matches!(tag.0, 0 | 8 | 11 | 16 | 17)
}

/// What the walk does with an element that the inline reader took.
enum Step {
    /// Nothing below it to check.
    Leaf,
    /// Its content is elements, to be walked.
    Descend,
    /// The general path decides, errors included.
    General,
}

/// The step of a DER element of a low tag number, by its identifier octet
/// alone, for the shapes that need no look at the content or whose check
/// is the type's own: each answer is the one [`check_element`] gives, which
/// the element's length needs no part in, since the reader has made it
/// definite.
#[inline(always)]
fn step(first: u8, data: &[u8], values: bool) -> Result<Step> {
    // By the form and class bits first: most elements are a SEQUENCE, a
    // SET, a context tag or a primitive universal value.
    if first & 0x20 != 0 {
        // SEQUENCE, SET and every constructed element of another class:
        // the structure alone, their types not known here.
        return Ok(if first >= 0x40 || first & 0x1e == 0x10 {
            Step::Descend
        } else {
            Step::General
        });
    }
    if first >= 0x40 {
        return Ok(Step::Leaf);
    }
    // A primitive universal element: a value.
    let tag = Tag(u32::from(first));
    if structured(tag) {
        return Ok(Step::General);
    }
    if values {
        let any = Any::new(
            crate::wire::header::Header::from_identifier(
                first,
                crate::wire::header::Length::Definite(data.len()),
            ),
            data,
        );
        check_primitive(&any)?;
    }
    Ok(Step::Leaf)
}

/// [`check_tree`], the values of the universal types included or not.
fn walk_checked(root: &Any, der: bool, values: bool) -> Result<()> {
    walk_with::<true>(root, der, values)
}

/// The walk; without `QUICK` every element takes the general path, the
/// reference that the inline steps are tested against.
fn walk_with<const QUICK: bool>(root: &Any, der: bool, values: bool) -> Result<()> {
    if !check_element(root, der, values)? {
        return Ok(());
    }
    let mut stack: [&[u8]; MAX_DEPTH + 1] = [&[]; MAX_DEPTH + 1];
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
        if QUICK && der {
            // Headers of one or two length octets, nearly all of them,
            // are read here and the element's step taken from its
            // identifier; the rest, errors included, go the general way.
            if let Some((first, body, n)) = short_header(rest, true) {
                if n <= body.len() && first & 0xdf != 0 {
                    let (data, after) = body.split_at(n);
                    match step(first, data, values) {
                        Ok(Step::Leaf) => {
                            rest = after;
                            continue;
                        }
                        Ok(Step::Descend) => {
                            if data.is_empty() {
                                rest = after;
                            } else {
                                if depth == MAX_DEPTH {
                                    return Err(Error::DepthExceeded { limit: MAX_DEPTH });
                                }
                                stack[depth] = after;
                                depth += 1;
                                rest = data;
                            }
                            continue;
                        }
                        Ok(Step::General) => {}
                        Err(e) => return Err(crate::error::trail::noted(rest, e)),
                    }
                }
            }
        }
        let read = if der {
            Any::read_der(rest)
        } else {
            Any::read_ber(rest)
        };
        let (after, child) = match read {
            Ok(r) => r,
            Err(e) => return Err(crate::error::trail::noted(rest, e)),
        };
        let descend = match check_element(&child, der, values) {
            Ok(d) => d,
            Err(e) => return Err(crate::error::trail::noted(rest, e)),
        };
        if descend && !child.data.is_empty() {
            if depth == MAX_DEPTH {
                return Err(Error::DepthExceeded { limit: MAX_DEPTH });
            }
            stack[depth] = after;
            depth += 1;
            rest = child.data;
        } else {
            rest = after;
        }
    }
}

/// The checks of one element; whether its children are still to be
/// walked. Without `values`, the structure alone: lengths, forms, tags.
fn check_element(any: &Any, der: bool, values: bool) -> Result<bool> {
    if der {
        any.header.assert_der_length()?;
    }
    if any.header.class != Class::Universal {
        return Ok(any.header.constructed);
    }
    let tag = any.header.tag;
    match tag {
        Tag::EndOfContent => Err(crate::wire::any::end_of_contents_error()),
        // SEQUENCE, SET, EXTERNAL, EMBEDDED PDV: constructed only.
        Tag::Sequence | Tag::Set | Tag(8) | Tag(11) => {
            if any.header.constructed {
                Ok(true)
            } else {
                Err(Error::UnexpectedForm {
                    class: Class::Universal,
                    tag,
                    constructed: false,
                })
            }
        }
        _ if !values => {
            if der && any.header.constructed && is_string(tag) {
                return Err(Error::NonDer(crate::error::DerRule::ConstructedString));
            }
            Ok(any.header.constructed && !is_string(tag))
        }
        _ => {
            // A constructed string, allowed by BER alone, is checked whole
            // by its reader, which joins the segments.
            if check_value(any, der)? || !any.header.constructed {
                return Ok(false);
            }
            // A universal type of no reader here: its structure still counts.
            Ok(true)
        }
    }
}

/// The universal string types, times included: primitive under DER, and
/// in segments of their own type under BER.
fn is_string(tag: Tag) -> bool {
    matches!(tag.0, 3 | 4 | 7 | 12 | 18..=30)
}

/// Checks a value of a universal type that has a reader in this crate;
/// whether it had one.
fn check_value(any: &Any, der: bool) -> Result<bool> {
    macro_rules! by_type {
        ($($tag:ident => $t:ty),* $(,)?) => {
            match any.header.tag {
                // The DER check alone: it refuses what the DER reader does,
                // without building the value.
                $(Tag::$tag => {
                    if der {
                        <$t as CheckDerConstraints>::check_constraints(any)?;
                    } else {
                        <$t>::try_from(*any)?;
                    }
                })*
                Tag::Enumerated => check_enumerated(any, der)?,
                _ => return Ok(false),
            }
        };
    }
    by_type!(
        Boolean => bool,
        Integer => Integer,
        BitString => BitString,
        OctetString => OctetString,
        Null => Null,
        Oid => Oid,
        Utf8String => Utf8String,
        NumericString => NumericString,
        PrintableString => PrintableString,
        TeletexString => TeletexString,
        Ia5String => Ia5String,
        UtcTime => UtcTime,
        GeneralizedTime => GeneralizedTime,
        VisibleString => VisibleString,
        UniversalString => UniversalString,
        BmpString => BmpString,
    );
    Ok(true)
}

/// The DER form of an element that is not in it: its form and content
/// octets, or `None` when the element is DER already and is written as it
/// was read. Lengths become definite and strings primitive; what that does
/// not mend (a BOOLEAN `01`, an INTEGER with a sign octet too many) is an
/// error, since the value it stands for is the encoder's to choose. The
/// values are checked only with `values`: what they are does not change
/// the form or the length, so only the writer of the content need ask.
#[cfg(feature = "std")]
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn der_rewrite(any: &Any, values: bool) -> Result<Option<(bool, alloc::vec::Vec<u8>)>> {
    // A primitive element of a definite length, an attribute's value or an
    // algorithm's NULL, is its own DER form when its value passes: what
    // the walk from it would answer, without setting the walk up.
    let h = &any.header;
    if !h.constructed && h.length != crate::wire::header::Length::Indefinite {
        let own = h.class != Class::Universal
            || (!structured(h.tag) && (!values || quick_value(h.tag, any.data)));
        if own {
            return Ok(None);
        }
    }
    der_rewrite_walked(any, values)
}

/// [`der_rewrite`] of every other element.
#[cfg(feature = "std")]
#[inline(never)]
fn der_rewrite_walked(any: &Any, values: bool) -> Result<Option<(bool, alloc::vec::Vec<u8>)>> {
    if walk_checked(any, true, values).is_ok() {
        return Ok(None);
    }
    let mut content = alloc::vec::Vec::new();
    let constructed = der_content(any, 0, &mut content)?;
    let header = crate::wire::header::Header::new(
        any.header.class,
        constructed,
        any.header.tag,
        crate::wire::header::Length::Definite(content.len()),
    );
    walk_checked(&Any::new(header, &content), true, values)?;
    Ok(Some((constructed, content)))
}

/// Appends the DER content of `any` to `out`; whether it is constructed.
/// Recursive, bounded by [`MAX_DEPTH`].
#[cfg(feature = "std")]
fn der_content(any: &Any, depth: usize, out: &mut alloc::vec::Vec<u8>) -> Result<bool> {
    use crate::traits::ToDer;
    if !any.header.constructed {
        out.extend_from_slice(any.data);
        return Ok(false);
    }
    if any.header.class == Class::Universal {
        match any.header.tag {
            Tag::BitString => {
                let joined = BitString::try_from(*any)?;
                joined
                    .write_der_content(out)
                    .map_err(|_| Error::Incomplete)?;
                return Ok(false);
            }
            Tag(4) | Tag(7) | Tag(12) | Tag(18..=30) => {
                let joined = crate::types::octets::string_content(any, any.header.tag)?;
                out.extend_from_slice(&joined);
                return Ok(false);
            }
            _ => {}
        }
    }
    if depth == MAX_DEPTH {
        return Err(Error::DepthExceeded { limit: MAX_DEPTH });
    }
    let mut child_content = alloc::vec::Vec::new();
    for child in any.children(false) {
        let child = child?;
        child_content.clear();
        let constructed = der_content(&child, depth + 1, &mut child_content)?;
        let header = crate::wire::header::Header::new(
            child.header.class,
            constructed,
            child.header.tag,
            crate::wire::header::Length::Definite(child_content.len()),
        );
        header
            .write_der_header(out)
            .map_err(|_| Error::Incomplete)?;
        out.extend_from_slice(&child_content);
    }
    Ok(true)
}

#[cfg(test)]
mod tests {
    use super::*;

    /// The certificates of the system bundle, or none where it is missing.
    fn bundle() -> alloc::vec::Vec<alloc::vec::Vec<u8>> {
        let pem = std::fs::read_to_string("/etc/ssl/certs/ca-certificates.crt").unwrap_or_default();
        let value = |c: u8| match c {
            b'A'..=b'Z' => Some(c - b'A'),
            b'a'..=b'z' => Some(c - b'a' + 26),
            b'0'..=b'9' => Some(c - b'0' + 52),
            b'+' => Some(62),
            b'/' => Some(63),
            _ => None,
        };
        pem.split("-----BEGIN CERTIFICATE-----")
            .skip(1)
            .filter_map(|block| block.split("-----END").next())
            .map(|body| {
                let (mut out, mut acc, mut bits) = (alloc::vec::Vec::new(), 0u32, 0);
                for v in body.bytes().filter_map(value) {
                    acc = (acc << 6) | u32::from(v);
                    bits += 6;
                    if bits >= 8 {
                        bits -= 8;
                        out.push((acc >> bits) as u8);
                    }
                }
                out
            })
            .collect()
    }

    /// Small elements of every identifier octet that the inline steps
    /// answer, with content that each type's rules take or refuse, alone
    /// and nested in the constructed shapes the walk descends into.
    fn shapes() -> alloc::vec::Vec<alloc::vec::Vec<u8>> {
        let contents: [&[u8]; 14] = [
            b"",
            b"\x00",
            b"\xff",
            b"\x00\x7f",
            b"\xff\x80",
            b"\x2a\x86\x48",
            b"\x80\x01",
            b"\x2a\x80",
            b"Name (x)+-./:=?",
            b"bad*char",
            b"\xc3\xa9t\xc3\xa9",
            b"\xc3(",
            b"250229235959Z",
            b"240229235960Z",
        ];
        let mut out = alloc::vec::Vec::new();
        for id in 0u8..=0xfe {
            if id & 0x1f == 0x1f {
                continue;
            }
            for c in contents.iter() {
                let mut e = alloc::vec![id, c.len() as u8];
                e.extend_from_slice(c);
                for wrap in [None, Some(0x30u8), Some(0x31), Some(0xa0), Some(0x24)] {
                    out.push(match wrap {
                        None => e.clone(),
                        Some(w) => {
                            let mut outer = alloc::vec![w, e.len() as u8];
                            outer.extend_from_slice(&e);
                            outer
                        }
                    });
                }
            }
        }
        // Lengths in the long forms, DER's and not, and an indefinite one.
        out.push(alloc::vec![0x30, 0x81, 0x03, 0x04, 0x01, 0x00]);
        out.push(alloc::vec![0x30, 0x03, 0x04, 0x81, 0x00]);
        out.push(alloc::vec![0x30, 0x06, 0x30, 0x80, 0x05, 0x00, 0x00, 0x00]);
        out
    }

    /// The inline steps decide as the general path does, error for error,
    /// on real certificates changed at many octets and on small shapes.
    #[test]
    fn inline_steps_agree_with_the_general_path() {
        let mut inputs = shapes();
        // A debug build samples fewer octets of each certificate.
        let stride = if cfg!(debug_assertions) { 97 } else { 13 };
        for cert in bundle() {
            for at in (0..cert.len()).step_by(stride) {
                for value in [0x00, 0x05, 0x0c, 0x13, 0x80, 0xff, cert[at] ^ 0x20] {
                    let mut m = cert.clone();
                    m[at] = value;
                    inputs.push(m);
                }
            }
            inputs.push(cert);
        }
        let mut read = 0;
        for input in inputs.iter() {
            if let Ok((_, root)) = Any::read_ber(input) {
                read += 1;
                #[cfg(feature = "std")]
                for &values in &[true, false] {
                    assert_eq!(
                        der_rewrite(&root, values),
                        der_rewrite_walked(&root, values),
                        "{:02x?} values={}",
                        &input[..input.len().min(12)],
                        values
                    );
                }
                for &(der, values) in &[(true, true), (true, false), (false, true), (false, false)]
                {
                    assert_eq!(
                        walk_with::<true>(&root, der, values),
                        walk_with::<false>(&root, der, values),
                        "{:02x?} der={} values={}",
                        &input[..input.len().min(12)],
                        der,
                        values
                    );
                }
            }
            if let Ok((_, root)) = Any::read_der(input) {
                assert_eq!(
                    check_read_der(&root),
                    walk_with::<false>(&root, true, true),
                    "{:02x?}",
                    &input[..input.len().min(12)]
                );
            }
        }
        assert!(read > inputs.len() / 2, "too few inputs read: {}", read);
    }
}
