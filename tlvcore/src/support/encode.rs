//! What derived encoders call: the fields of a struct handed to a sink
//! that measures or writes them, its own header, and a SET's components
//! in DER's order.

use crate::encode::{
    explicit_der_len, implicit_der_len, tagged_len, write_explicit_der, write_implicit_der,
    write_tagged_header,
};
use crate::error::tag::{Class, Tag};
use crate::error::{Result, SerializeResult};
use crate::traits::{written_header, ToDer};
use alloc::vec::Vec;
use std::io::Write;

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
    type Shard: crate::support::shard::Shard;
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
    fn implicit<T: ToDer + crate::traits::Tagged + ?Sized>(
        &mut self,
        v: &T,
        class: Class,
        number: u32,
    );
    /// The outcome of a field's constraint check: a refusal is the
    /// encoder's error, and nothing after it is written.
    fn check(&mut self, outcome: Result<()>);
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
    fn check(&mut self, outcome: Result<()>) {
        if let (Ok(_), Err(e)) = (&self.0, outcome) {
            self.0 = Err(e);
        }
    }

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
    fn implicit<T: ToDer + crate::traits::Tagged + ?Sized>(
        &mut self,
        v: &T,
        class: Class,
        number: u32,
    ) {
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
    fn check(&mut self, outcome: Result<()>) {
        if let (Ok(_), Err(e)) = (&self.written, outcome) {
            self.written = Err(e.into());
        }
    }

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
    fn implicit<T: ToDer + crate::traits::Tagged + ?Sized>(
        &mut self,
        v: &T,
        class: Class,
        number: u32,
    ) {
        if self.written.is_ok() {
            let written = write_implicit_der(v, class, number, &mut *self.writer);
            self.put(written);
        }
    }
}

/// Length of a derived struct's content octets.
#[inline]
pub fn fields_der_len<T: EncodeFields + ?Sized>(v: &T) -> Result<usize> {
    <T::Shard as crate::support::shard::Shard>::fields_len(v)
}

/// Writes a derived struct's content octets; returns their count.
#[inline]
pub fn write_fields_der<T: EncodeFields + ?Sized>(
    v: &T,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    <T::Shard as crate::support::shard::Shard>::write_fields(v, writer)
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
