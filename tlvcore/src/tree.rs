//! The rules of every universal type met down an element's whole tree:
//! what an `Any` read by DER is held to, and what a BER SEQUENCE checks of
//! the trailing elements it skips.

use crate::any::Any;
use crate::depth::MAX_DEPTH;
use crate::error::{Error, Result};
use crate::header::{Class, Tag};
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

/// [`check_tree`], the values of the universal types included or not.
fn walk_checked(root: &Any, der: bool, values: bool) -> Result<()> {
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
        let read = if der {
            Any::read_der(rest)
        } else {
            Any::read_ber(rest)
        };
        let (after, child) = match read {
            Ok(r) => r,
            Err(e) => return Err(crate::fields::noted(rest, e)),
        };
        let descend = match check_element(&child, der, values) {
            Ok(d) => d,
            Err(e) => return Err(crate::fields::noted(rest, e)),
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
        Tag::EndOfContent => Err(crate::any::end_of_contents_error()),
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
pub(crate) fn der_rewrite(any: &Any, values: bool) -> Result<Option<(bool, alloc::vec::Vec<u8>)>> {
    if walk_checked(any, true, values).is_ok() {
        return Ok(None);
    }
    let mut content = alloc::vec::Vec::new();
    let constructed = der_content(any, 0, &mut content)?;
    let header = crate::header::Header::new(
        any.header.class,
        constructed,
        any.header.tag,
        crate::header::Length::Definite(content.len()),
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
        let header = crate::header::Header::new(
            child.header.class,
            constructed,
            child.header.tag,
            crate::header::Length::Definite(child_content.len()),
        );
        header
            .write_der_header(out)
            .map_err(|_| Error::Incomplete)?;
        out.extend_from_slice(&child_content);
    }
    Ok(true)
}
