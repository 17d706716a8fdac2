//! Shared DER writing: the built-in types state their identifier and content
//! and get `ToDer` from that, the tagged writers the derived encoders call
//! for fields with a helper tag, and the appending of elements to a vector
//! whose length octets are written after their content.

use crate::error::tag::{Class, Tag};
use crate::error::{Result, SerializeResult};
use crate::traits::ToDer;
use crate::wire::header::{base128_len, byte_count, Header, Length};
use alloc::vec::Vec;
use std::io::Write;

pub mod sealed {
    use super::*;

    /// Identifier and content of a built-in type.
    pub trait Encode {
        fn identity(&self) -> (Class, bool, Tag);
        fn content_len(&self) -> Result<usize>;
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize>;

        /// Appends the whole element; returns its length. A type whose
        /// content takes computing, which its length would compute again,
        /// computes it once here. Called, not copied into each struct's
        /// encoder (compile cost).
        #[inline(never)]
        fn append(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
            let (class, constructed, tag) = self.identity();
            let len = self.content_len()?;
            let begin = out.len();
            push_header(out, class, constructed, tag.0, len);
            self.write_content(out)?;
            Ok(out.len() - begin)
        }
    }
}

use sealed::Encode;

// A blanket impl over `Encode` would collide with the impls for `&T` and
// `Box<T>`, which other crates could meet through `Encode`; a list it is.
macro_rules! via_encode {
    ($($t:ty),* $(,)?) => {$(
        impl<'a> crate::traits::ToDer for $t {
            #[inline]
            fn to_der_len(&self) -> crate::error::Result<usize> {
                crate::encode::encoded_len(self)
            }
            #[inline]
            fn write_der_header(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::encoded_header(self, writer)
            }
            #[inline]
            fn write_der_content(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::sealed::Encode::write_content(self, writer)
            }
            #[inline]
            fn der_form(&self) -> crate::error::Result<(bool, usize)> {
                use crate::encode::sealed::Encode;
                Ok((self.identity().1, self.content_len()?))
            }
            // Its length is known before its content: no scratch buffer.
            #[inline]
            fn write_der(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::encoded_direct(self, writer)
            }
            #[inline]
            fn encode_into(
                &self,
                out: &mut alloc::vec::Vec<u8>,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::sealed::Encode::append(self, out)
            }
        }
    )*};
}
pub(crate) use via_encode;

#[inline]
pub(crate) fn encoded_len<T: Encode + ?Sized>(v: &T) -> Result<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Ok(Header::new(class, constructed, tag, Length::Definite(len)).der_len()? + len)
}

#[inline]
pub(crate) fn encoded_header<T: Encode + ?Sized>(
    v: &T,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Header::new(class, constructed, tag, Length::Definite(len)).write_der_header(writer)
}

/// Header, then content, of a built-in type.
#[inline]
pub(crate) fn encoded_direct<T: Encode + ?Sized>(
    v: &T,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let h = encoded_header(v, writer)?;
    Ok(h + v.write_content(writer)?)
}

#[inline]
pub(crate) fn put(w: &mut dyn Write, bytes: &[u8]) -> SerializeResult<usize> {
    w.write_all(bytes)?;
    Ok(bytes.len())
}

impl<T: ToDer + ?Sized> ToDer for &T {
    fn to_der_len(&self) -> Result<usize> {
        (**self).to_der_len()
    }
    fn write_der(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der(writer)
    }
    fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
        (**self).encode_into(out)
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_header(writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_content(writer)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        (**self).der_form()
    }
}

impl<T: ToDer + ?Sized> ToDer for Box<T> {
    fn to_der_len(&self) -> Result<usize> {
        (**self).to_der_len()
    }
    fn write_der(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der(writer)
    }
    fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
        (**self).encode_into(out)
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_header(writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_content(writer)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        (**self).der_form()
    }
}

/// An absent optional value writes nothing.
impl<T: ToDer> ToDer for Option<T> {
    fn to_der_len(&self) -> Result<usize> {
        self.as_ref().map_or(Ok(0), ToDer::to_der_len)
    }
    fn write_der(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        self.as_ref().map_or(Ok(0), |v| v.write_der(writer))
    }
    fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
        self.as_ref().map_or(Ok(0), |v| v.encode_into(out))
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        self.as_ref().map_or(Ok(0), |v| v.write_der_header(writer))
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        self.as_ref().map_or(Ok(0), |v| v.write_der_content(writer))
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        self.as_ref().map_or(Ok((false, 0)), ToDer::der_form)
    }
}

// The tagged writers take class and number as values, so a field type gets
// one copy of each whatever its tags; the header work is not generic at all.

/// Length of `inner` under the explicit tag `[class number]`: a constructed
/// outer header around the complete inner encoding.
#[inline]
pub fn explicit_der_len<T: ToDer + ?Sized>(inner: &T, class: Class, number: u32) -> Result<usize> {
    tagged_len(class, true, number, inner.to_der_len()?)
}

/// Writes `inner` under the explicit tag `[class number]`.
#[inline]
pub fn write_explicit_der<T: ToDer + ?Sized>(
    inner: &T,
    class: Class,
    number: u32,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let h = write_tagged_header(class, true, number, inner.to_der_len()?, writer)?;
    Ok(h + inner.write_der(writer)?)
}

/// Length of `inner` under the implicit tag `[class number]`, which
/// replaces the inner tag and keeps its form and content.
#[inline]
pub fn implicit_der_len<T: ToDer + ?Sized>(inner: &T, class: Class, number: u32) -> Result<usize> {
    let (constructed, len) = inner.der_form()?;
    tagged_len(class, constructed, number, len)
}

/// Writes `inner` under the implicit tag `[class number]`.
#[inline]
pub fn write_implicit_der<T: ToDer + ?Sized>(
    inner: &T,
    class: Class,
    number: u32,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let (constructed, len) = inner.der_form()?;
    let h = write_tagged_header(class, constructed, number, len, writer)?;
    Ok(h + inner.write_der_content(writer)?)
}

/// Length of a whole element of `content_len` content octets.
pub(crate) fn tagged_len(
    class: Class,
    constructed: bool,
    number: u32,
    content_len: usize,
) -> Result<usize> {
    let header = Header::new(
        class,
        constructed,
        Tag(number),
        Length::Definite(content_len),
    );
    Ok(header.der_len()? + content_len)
}

pub(crate) fn write_tagged_header(
    class: Class,
    constructed: bool,
    number: u32,
    content_len: usize,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    Header::new(
        class,
        constructed,
        Tag(number),
        Length::Definite(content_len),
    )
    .write_der_header(writer)
}

// Elements appended to a vector: the identifier first, then the content
// through the children's own `encode_into`, and the length octets last,
// in the one octet reserved for them when the content is short (the
// content moves up only when it is not). Not generic, so that every type
// shares one copy.

/// Appends the identifier octets of `[class number]`.
#[inline]
pub(crate) fn push_identifier(out: &mut Vec<u8>, class: Class, constructed: bool, number: u32) {
    let lead = ((class as u8) << 6) | if constructed { 0x20 } else { 0 };
    if number < 0x1f {
        out.push(lead | number as u8);
    } else {
        push_long_identifier(out, lead, number);
    }
}

#[inline(never)]
fn push_long_identifier(out: &mut Vec<u8>, lead: u8, number: u32) {
    out.push(lead | 0x1f);
    let n = base128_len(number);
    for k in (0..n).rev() {
        let more = if k == 0 { 0 } else { 0x80 };
        out.push(((number >> (7 * k)) & 0x7f) as u8 | more);
    }
}

/// Appends the identifier and length octets of an element of `[class
/// number]` whose content length is known before its content.
#[inline]
pub(crate) fn push_header(
    out: &mut Vec<u8>,
    class: Class,
    constructed: bool,
    number: u32,
    len: usize,
) {
    push_identifier(out, class, constructed, number);
    if len < 0x80 {
        out.push(len as u8);
    } else {
        push_long_length(out, len);
    }
}

#[inline(never)]
fn push_long_length(out: &mut Vec<u8>, len: usize) {
    let n = byte_count(len as u64);
    out.push(0x80 | n as u8);
    for k in (0..n).rev() {
        out.push((len >> (8 * k)) as u8);
    }
}

/// Starts an element of `[class number]` whose length is not known yet:
/// its identifier and one length octet. Returns where its content starts,
/// which [`close`] takes.
#[inline]
pub(crate) fn open(out: &mut Vec<u8>, class: Class, constructed: bool, number: u32) -> usize {
    push_identifier(out, class, constructed, number);
    out.push(0);
    out.len()
}

/// Ends the element whose content started at `content`: writes its length.
/// Returns where the element ends.
#[inline]
pub(crate) fn close(out: &mut Vec<u8>, content: usize) -> usize {
    let len = out.len() - content;
    if len < 0x80 {
        out[content - 1] = len as u8;
    } else {
        close_long(out, content, len);
    }
    out.len()
}

#[inline(never)]
fn close_long(out: &mut Vec<u8>, content: usize, len: usize) {
    let n = byte_count(len as u64);
    let end = out.len();
    out.resize(end + n, 0);
    out.copy_within(content..end, content + n);
    out[content - 1] = 0x80 | n as u8;
    for k in 0..n {
        out[content + k] = (len >> (8 * (n - 1 - k))) as u8;
    }
}

/// Appends `inner` under the explicit tag `[class number]`; returns the
/// count appended.
#[inline]
pub(crate) fn append_explicit<T: ToDer + ?Sized>(
    inner: &T,
    class: Class,
    number: u32,
    out: &mut Vec<u8>,
) -> SerializeResult<usize> {
    let begin = out.len();
    let content = open(out, class, true, number);
    match inner.encode_into(out) {
        Ok(_) => Ok(close(out, content) - begin),
        Err(e) => Err(e),
    }
}

/// Appends `inner` under the implicit tag `[class number]`: its own
/// encoding, whose identifier is then replaced, its form kept. Returns the
/// count appended.
#[inline]
pub(crate) fn append_implicit<T: ToDer + ?Sized>(
    inner: &T,
    class: Class,
    number: u32,
    out: &mut Vec<u8>,
) -> SerializeResult<usize> {
    let begin = out.len();
    match inner.encode_into(out) {
        Ok(_) => {
            retag(out, begin, class, number);
            Ok(out.len() - begin)
        }
        Err(e) => Err(e),
    }
}

/// Replaces the identifier of the element appended at `begin` with
/// `[class number]` of the same form. A value that appended nothing (an
/// absent option) gets an empty primitive element, as its header says.
#[inline(never)]
fn retag(out: &mut Vec<u8>, begin: usize, class: Class, number: u32) {
    if out.len() == begin {
        push_identifier(out, class, false, number);
        out.push(0);
        return;
    }
    let constructed = out[begin] & 0x20 != 0;
    let mut old = 1;
    if out[begin] & 0x1f == 0x1f {
        while out.get(begin + old).map_or(false, |b| b & 0x80 != 0) {
            old += 1;
        }
        old = (old + 1).min(out.len() - begin);
    }
    if old == 1 && number < 0x1f {
        let lead = ((class as u8) << 6) | if constructed { 0x20 } else { 0 };
        out[begin] = lead | number as u8;
        return;
    }
    let mut id = Vec::with_capacity(6);
    push_identifier(&mut id, class, constructed, number);
    out.splice(begin..begin + old, id);
}

/// Puts the elements appended at `starts`, which run to the end of `out`,
/// in the order `order` says; a stable sort, so that elements equal by it
/// stay as they came. Elements in order already, as content read by DER
/// is, cost one comparison each.
#[inline(never)]
pub(crate) fn sort_elements(
    out: &mut Vec<u8>,
    starts: &[usize],
    order: fn(&[u8], &[u8]) -> core::cmp::Ordering,
) {
    let first = match starts.first() {
        Some(&first) => first,
        None => return,
    };
    let ends = starts[1..].iter().copied().chain(Some(out.len()));
    let mut spans: Vec<(usize, usize)> = starts.iter().copied().zip(ends).collect();
    let element = |&(a, b): &(usize, usize)| &out[a..b];
    if spans
        .windows(2)
        .all(|w| order(element(&w[0]), element(&w[1])) != core::cmp::Ordering::Greater)
    {
        return;
    }
    spans.sort_by(|x, y| order(element(x), element(y)));
    let appended = out.split_off(first);
    for (a, b) in spans {
        out.extend_from_slice(&appended[a - first..b - first]);
    }
}
