//! What derived encoders call: the fields of a struct handed to a sink
//! that measures them or appends them to a vector, its own header, and a
//! SET's components in DER's order.

use crate::encode::{
    append_explicit, append_implicit, close, explicit_der_len, implicit_der_len, open,
    sort_elements, tagged_len, write_tagged_header,
};
use crate::error::tag::{Class, Tag};
use crate::error::{Result, SerializeResult};
use crate::traits::scratch::write_through;
use crate::traits::ToDer;
use crate::wire::depth::nested;
use crate::wire::header::Header;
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
/// ([`fields_der_len`]) or onto the end of a vector ([`encode_struct_into`]).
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

/// The vector the fields are appended to, and the first error.
struct Append<'v> {
    out: &'v mut Vec<u8>,
    failed: SerializeResult<()>,
}

impl Append<'_> {
    #[inline]
    fn keep(&mut self, appended: SerializeResult<usize>) {
        if let Err(e) = appended {
            self.failed = Err(e);
        }
    }
}

impl FieldSink for Append<'_> {
    #[inline]
    fn check(&mut self, outcome: Result<()>) {
        if let (Ok(_), Err(e)) = (&self.failed, outcome) {
            self.failed = Err(e.into());
        }
    }

    #[inline]
    fn field<T: ToDer + ?Sized>(&mut self, v: &T) {
        if self.failed.is_ok() {
            let appended = v.encode_into(self.out);
            self.keep(appended);
        }
    }

    #[inline]
    fn explicit<T: ToDer + ?Sized>(&mut self, v: &T, class: Class, number: u32) {
        if self.failed.is_ok() {
            let appended = append_explicit(v, class, number, self.out);
            self.keep(appended);
        }
    }

    #[inline]
    fn implicit<T: ToDer + crate::traits::Tagged + ?Sized>(
        &mut self,
        v: &T,
        class: Class,
        number: u32,
    ) {
        if self.failed.is_ok() {
            let appended = append_implicit(v, class, number, self.out);
            self.keep(appended);
        }
    }
}

/// Length of a derived struct's content octets.
#[inline]
pub fn fields_der_len<T: EncodeFields + ?Sized>(v: &T) -> Result<usize> {
    <T::Shard as crate::support::shard::Shard>::fields_len(v)
}

/// A derived struct's content appender as an object, so that one writer
/// of the content serves every struct, each adding an entry of one method
/// (compile cost).
#[doc(hidden)]
pub trait Content {
    /// Appends the content octets.
    fn append_content(&self, out: &mut Vec<u8>) -> SerializeResult<()>;
}

impl<T: EncodeFields> Content for T {
    #[inline]
    fn append_content(&self, out: &mut Vec<u8>) -> SerializeResult<()> {
        <T::Shard as crate::support::shard::Shard>::append_fields(self, out)
    }
}

/// Writes a derived struct's content octets; returns their count. They
/// are appended to a buffer first, as the struct's complete encoding is.
pub fn write_fields_der(v: &dyn Content, writer: &mut dyn Write) -> SerializeResult<usize> {
    write_through(
        writer,
        &mut |out| {
            v.append_content(out)?;
            Ok(out.len())
        },
        None,
    )
}

/// Appends the complete encoding of a derived SEQUENCE or SET, `tag`, to
/// `out`: its fields first, its length after them. Returns the count
/// appended.
#[inline]
pub fn encode_struct_into<T: EncodeFields + ?Sized>(
    v: &T,
    tag: Tag,
    out: &mut Vec<u8>,
) -> SerializeResult<usize> {
    let begin = out.len();
    let content = open(out, Class::Universal, true, tag.0);
    match <T::Shard as crate::support::shard::Shard>::append_fields(v, out) {
        Ok(()) => Ok(close(out, content) - begin),
        Err(e) => Err(e),
    }
}

/// `v`'s content length, through the measuring sink: the body of a shard's
/// `fields_len`.
#[inline(always)]
pub(crate) fn measure_fields<T: EncodeFields + ?Sized>(v: &T) -> Result<usize> {
    let mut sink = Measure(Ok(0));
    v.encode_fields(&mut sink);
    sink.0
}

/// Appends `v`'s content octets through the appending sink: the body of a
/// shard's `append_fields`.
#[inline(always)]
pub(crate) fn append_fields_out<T: EncodeFields + ?Sized>(
    v: &T,
    out: &mut Vec<u8>,
) -> SerializeResult<()> {
    let mut sink = Append {
        out,
        failed: Ok(()),
    };
    v.encode_fields(&mut sink);
    sink.failed
}

/// Appends a derived SET: its content as its content writer puts it, in
/// DER order, and its length after it. Returns the count appended.
#[inline]
pub fn encode_set_into<T: ToDer + ?Sized>(v: &T, out: &mut Vec<u8>) -> SerializeResult<usize> {
    let begin = out.len();
    let content = open(out, Class::Universal, true, Tag::Set.0);
    // The components a level of the nesting budget further down, as the
    // measure of its fields spends.
    match nested(|| v.write_der_content(out)) {
        Ok(_) => Ok(close(out, content) - begin),
        Err(e) => Err(e),
    }
}

/// Writes the components of a SET in DER order, ascending by class and
/// number, whichever order the struct declares them in: a component's tag
/// may only be known from its value (a CHOICE, `Any`), so each is read
/// back from the element it appends. Absent components write nothing.
pub fn write_der_set_content(
    components: &[&dyn ToDer],
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    write_through(writer, &mut |out| append_set_content(components, out), None)
}

fn append_set_content(components: &[&dyn ToDer], out: &mut Vec<u8>) -> SerializeResult<usize> {
    let begin = out.len();
    let mut starts = Vec::with_capacity(components.len());
    for c in components {
        let start = out.len();
        c.encode_into(out)?;
        if out.len() > start {
            Header::parse(&out[start..], true)?;
            starts.push(start);
        }
    }
    // Stable, so that two components of one tag (which no valid SET has)
    // stay as declared and the decoder reports them.
    sort_elements(out, &starts, by_tag);
    Ok(out.len() - begin)
}

/// Elements, whose headers were read once already, by class and number.
fn by_tag(a: &[u8], b: &[u8]) -> core::cmp::Ordering {
    let key = |e: &[u8]| Header::parse(e, true).ok().map(|(h, _)| (h.class, h.tag));
    key(a).cmp(&key(b))
}
