//! Shared DER writing: the built-in types state their identifier and content
//! and get `ToDer` from that, and the tagged writers the derived encoders
//! call for fields with a helper tag.

use crate::error::{Result, SerializeResult};
use crate::header::{Class, Header, Length, Tag};
use crate::traits::ToDer;
use std::io::Write;

pub mod sealed {
    use super::*;

    /// Identifier and content of a built-in type.
    pub trait Encode {
        fn identity(&self) -> (Class, bool, Tag);
        fn content_len(&self) -> Result<usize>;
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize>;
    }
}

use sealed::Encode;

// A blanket impl over `Encode` would collide with the impls for `&T` and
// `Box<T>`, which other crates could meet through `Encode`; a list it is.
macro_rules! via_encode {
    ($($t:ty),* $(,)?) => {$(
        impl<'a> ToDer for $t {
            #[inline]
            fn to_der_len(&self) -> Result<usize> {
                encoded_len(self)
            }
            #[inline]
            fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
                encoded_header(self, writer)
            }
            #[inline]
            fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
                self.write_content(writer)
            }
            #[inline]
            fn der_form(&self) -> Result<(bool, usize)> {
                Ok((self.identity().1, self.content_len()?))
            }
        }
    )*};
}

use crate::types::{boolean::*, integer::*, octets::*, oid::*, seq::*, strings::*, time::*};

crate::types::with_builtin_types!(via_encode, [u8], str);

#[inline]
fn encoded_len<T: Encode + ?Sized>(v: &T) -> Result<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Ok(Header::new(class, constructed, tag, Length::Definite(len)).der_len()? + len)
}

#[inline]
fn encoded_header<T: Encode + ?Sized>(v: &T, writer: &mut dyn Write) -> SerializeResult<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Header::new(class, constructed, tag, Length::Definite(len)).write_der_header(writer)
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

// An element read by BER may hold indefinite lengths and segmented
// strings at any depth: it is written in its DER form, computed anew by
// each method, which costs only such elements more than a walk. The
// measures look at the structure; the content's writer checks the values
// too, so that content with no DER form fails the encoding there.
impl<'a> ToDer for crate::Any<'a> {
    fn to_der_len(&self) -> Result<usize> {
        let (h, len) = match crate::tree::der_rewrite(self, false)? {
            None => (
                self.own_header(self.header.constructed, self.data.len()),
                self.data.len(),
            ),
            Some((c, v)) => (self.own_header(c, v.len()), v.len()),
        };
        Ok(h.der_len()? + len)
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        let (c, len) = self.der_form()?;
        self.own_header(c, len).write_der_header(writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        match crate::tree::der_rewrite(self, true)? {
            None => put(writer, self.data),
            Some((_, v)) => put(writer, &v),
        }
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        Ok(match crate::tree::der_rewrite(self, false)? {
            None => (self.header.constructed, self.data.len()),
            Some((c, v)) => (c, v.len()),
        })
    }
}

impl<'a> crate::Any<'a> {
    // A BER element read with an indefinite length is written definite.
    fn own_header(&self, constructed: bool, len: usize) -> Header {
        Header {
            constructed,
            length: Length::Definite(len),
            ..self.header
        }
    }
}

/// The header a value writes, read back: how the provided `der_form` learns
/// a value's form and content length from an impl that does not state them,
/// a derived struct's among them. A header of a `u32` tag number and a
/// `usize` length takes at most 15 octets, so the scratch buffer is the
/// stack's.
pub(crate) fn written_header<T: ToDer + ?Sized>(v: &T) -> Result<Header> {
    let mut buf = [0u8; 16];
    let mut rest = &mut buf[..];
    let written = match v.write_der_header(&mut rest) {
        Ok(_) => 16 - rest.len(),
        Err(crate::SerializeError::Asn1(e)) => return Err(e),
        Err(crate::SerializeError::Io(_)) => return Err(crate::Error::Incomplete),
    };
    Ok(Header::parse(&buf[..written], true)?.0)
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
fn tagged_len(class: Class, constructed: bool, number: u32, content_len: usize) -> Result<usize> {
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

// A derived SEQUENCE's or SET's own header: out of line and not generic,
// so that every derived encoder shares one copy. They take the measured
// content length as it came, error included, so that the derived methods
// that call them hold no `?` of their own.

/// Length of a universal constructed element of `content_len` content
/// octets: what a derived SEQUENCE or SET takes in all.
pub fn constructed_der_len(content_len: Result<usize>) -> Result<usize> {
    tagged_len(Class::Universal, true, 0, content_len?)
}

/// Writes the identifier and length octets of a universal constructed
/// element, a derived SEQUENCE or SET.
pub fn write_constructed_header(
    tag: Tag,
    content_len: Result<usize>,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    write_tagged_header(Class::Universal, true, tag.0, content_len?, writer)
}

/// The fields of a derived SEQUENCE or SET, each handed to a [`FieldSink`]
/// as the encoder writes it: one body, written and checked once, serves
/// both the measuring and the writing of the content, each compiled for
/// its own sink.
#[doc(hidden)]
pub trait EncodeFields {
    /// The shard its field encoder is compiled in.
    type Shard: crate::shard::Shard;
    /// Hands every field that is written to `sink`, in order.
    fn encode_fields(&self, sink: &mut impl FieldSink);
}

/// Where a derived encoder's fields go: into a running length
/// ([`fields_der_len`]) or out through a writer ([`write_fields_der`]).
/// A sink keeps the first error and ignores the fields after it, so that
/// the derived body is a plain list of calls, with no branch of its own.
#[doc(hidden)]
pub trait FieldSink {
    /// A field under its own tag.
    fn field<T: ToDer + ?Sized>(&mut self, v: &T);
    /// A field under the explicit tag `[class number]`.
    fn explicit<T: ToDer + ?Sized>(&mut self, v: &T, class: Class, number: u32);
    /// A field under the implicit tag `[class number]`. The field's type
    /// has a tag of its own to replace, as the decoders demand: a CHOICE
    /// has none, and tagged implicitly it would lose which alternative it
    /// was, which X.680 forbids.
    fn implicit<T: ToDer + crate::Tagged + ?Sized>(&mut self, v: &T, class: Class, number: u32);
}

/// The content length so far, or the first error.
struct Measure(Result<usize>);

// The sinks' methods test for an earlier error themselves and hand the
// outcome to one non-generic step: a closure would be one more function
// per field type and method.
impl Measure {
    #[inline]
    fn add(&mut self, len: Result<usize>) {
        match (&mut self.0, len) {
            (Ok(sum), Ok(n)) => *sum += n,
            (Ok(_), Err(e)) => self.0 = Err(e),
            (Err(_), _) => {}
        }
    }
}

impl FieldSink for Measure {
    #[inline]
    fn field<T: ToDer + ?Sized>(&mut self, v: &T) {
        if self.0.is_ok() {
            self.add(v.to_der_len());
        }
    }

    #[inline]
    fn explicit<T: ToDer + ?Sized>(&mut self, v: &T, class: Class, number: u32) {
        if self.0.is_ok() {
            self.add(explicit_der_len(v, class, number));
        }
    }

    #[inline]
    fn implicit<T: ToDer + crate::Tagged + ?Sized>(&mut self, v: &T, class: Class, number: u32) {
        if self.0.is_ok() {
            self.add(implicit_der_len(v, class, number));
        }
    }
}

/// The writer and the count written so far, or the first error.
struct WriteOut<'w> {
    writer: &'w mut dyn Write,
    written: SerializeResult<usize>,
}

impl WriteOut<'_> {
    #[inline]
    fn put(&mut self, written: SerializeResult<usize>) {
        match (&mut self.written, written) {
            (Ok(sum), Ok(n)) => *sum += n,
            (Ok(_), Err(e)) => self.written = Err(e),
            (Err(_), _) => {}
        }
    }
}

impl FieldSink for WriteOut<'_> {
    #[inline]
    fn field<T: ToDer + ?Sized>(&mut self, v: &T) {
        if self.written.is_ok() {
            let written = v.write_der(&mut *self.writer);
            self.put(written);
        }
    }

    #[inline]
    fn explicit<T: ToDer + ?Sized>(&mut self, v: &T, class: Class, number: u32) {
        if self.written.is_ok() {
            let written = write_explicit_der(v, class, number, &mut *self.writer);
            self.put(written);
        }
    }

    #[inline]
    fn implicit<T: ToDer + crate::Tagged + ?Sized>(&mut self, v: &T, class: Class, number: u32) {
        if self.written.is_ok() {
            let written = write_implicit_der(v, class, number, &mut *self.writer);
            self.put(written);
        }
    }
}

/// Length of a derived struct's content octets.
#[inline]
pub fn fields_der_len<T: EncodeFields + ?Sized>(v: &T) -> Result<usize> {
    <T::Shard as crate::shard::Shard>::fields_len(v)
}

/// Writes a derived struct's content octets; returns their count.
#[inline]
pub fn write_fields_der<T: EncodeFields + ?Sized>(
    v: &T,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    <T::Shard as crate::shard::Shard>::write_fields(v, writer)
}

/// `v`'s content length, through the measuring sink: the body of a shard's
/// `fields_len`.
#[inline(always)]
pub(crate) fn measure_fields<T: EncodeFields + ?Sized>(v: &T) -> Result<usize> {
    let mut sink = Measure(Ok(0));
    v.encode_fields(&mut sink);
    sink.0
}

/// Writes `v`'s content octets through the writing sink: the body of a
/// shard's `write_fields`.
#[inline(always)]
pub(crate) fn write_fields_out<T: EncodeFields + ?Sized>(
    v: &T,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let mut sink = WriteOut {
        writer,
        written: Ok(0),
    };
    v.encode_fields(&mut sink);
    sink.written
}

/// Writes the components of a SET in DER order, ascending by class and
/// number, whichever order the struct declares them in: a component's tag
/// may only be known from its value (a CHOICE, `Any`), so each is read
/// back from the header it writes. Absent components write nothing.
pub fn write_der_set_content(
    components: &[&dyn ToDer],
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let mut order: Vec<((Class, Tag), usize)> = Vec::with_capacity(components.len());
    for (k, c) in components.iter().enumerate() {
        if c.to_der_len()? == 0 {
            continue;
        }
        let h = written_header(*c)?;
        order.push(((h.class, h.tag), k));
    }
    // Stable, so that two components of one tag (which no valid SET has)
    // stay as declared and the decoder reports them.
    order.sort_by_key(|&(key, _)| key);
    let mut n = 0;
    for (_, k) in order {
        n += components[k].write_der(writer)?;
    }
    Ok(n)
}
