//! Where a decode error happened: the byte offset from the start of the
//! whole input and the elements down to it.
//!
//! Nothing of this runs while decoding succeeds. A decoder that fails does
//! not know the whole input, only the slice it was handed, and `Error` has
//! no room to spare (it travels in every result), so the runtime's generic
//! readers leave notes on the way out instead: the slice the error was
//! found in, and the type each of them was reading. The notes live beside
//! the thread (feature `std`), which also makes them work for decoders
//! with error types of their own. The entry points that know the whole
//! input ([`from_der_exact`], [`from_ber_exact`]) clear them before
//! decoding and, on failure, turn the addresses into offsets and walk the
//! input's headers down to the fault to name every element on the way,
//! by the field and the type a note gave it, or by its tag.

use crate::any::Any;
use crate::depth::{Restore, MAX_DEPTH};
use crate::error::Error;
use crate::header::{Class, Header, Length, Tag};
use crate::nom;
use crate::traits::{FromBer, FromDer};
use alloc::vec::Vec;
use core::fmt;

/// How a note names the element it was reading.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum Label {
    /// A type by its path, printed as its last segment.
    Type(&'static str),
    /// One element of a SEQUENCE OF or SET OF, counted from 1.
    Item(&'static str, u32),
}

#[cfg(feature = "std")]
mod trail {
    use super::Label;
    use crate::header::Header;
    use core::cell::RefCell;

    /// As many readers as a certificate nests, with room; deeper ones keep
    /// the innermost notes.
    const FRAMES: usize = 24;

    #[derive(Clone, Copy)]
    pub(crate) struct Frame {
        pub(crate) start: usize,
        pub(crate) label: Option<Label>,
        /// The field of a derived struct that the element holds.
        pub(crate) field: Option<&'static str>,
    }

    pub(crate) struct Trail {
        /// Address of the input the error was found in, once one is.
        pub(crate) origin: Option<usize>,
        /// That input was empty: the fault is a missing element, at the
        /// end of the one around it.
        pub(crate) at_end: bool,
        /// The header a decoder refused, when that was where the error
        /// began: derived decoders check their own header, which knows
        /// nothing of where it was read.
        pub(crate) header: Option<Header>,
        pub(crate) frames: [Frame; FRAMES],
        pub(crate) len: usize,
    }

    const EMPTY: Frame = Frame {
        start: 0,
        label: None,
        field: None,
    };

    thread_local! {
        pub(crate) static TRAIL: RefCell<Trail> = const { RefCell::new(Trail {
            origin: None,
            at_end: false,
            header: None,
            frames: [EMPTY; FRAMES],
            len: 0,
        }) };
    }

    pub(crate) fn clear() {
        TRAIL.with(|t| {
            let mut t = t.borrow_mut();
            t.origin = None;
            t.header = None;
            t.len = 0;
        });
    }

    /// A refused header starts an error: what came before is dropped.
    pub(crate) fn note_header(h: &Header) {
        let _ = TRAIL.try_with(|t| {
            if let Ok(mut t) = t.try_borrow_mut() {
                t.origin = None;
                t.header = Some(*h);
                t.len = 0;
            }
        });
    }

    pub(crate) fn note(start: usize, len: usize, label: Option<Label>) {
        let end = start + len;
        // `try_with`: an error decoded while the thread is torn down keeps
        // its message and loses only its place.
        let _ = TRAIL.try_with(|t| {
            let mut t = match t.try_borrow_mut() {
                Ok(t) => t,
                Err(_) => return,
            };
            // A note outside this reader's input belongs to an error that
            // someone caught and dropped: this one starts afresh.
            match t.origin {
                Some(o) if o >= start && o <= end => {}
                // The first reader out of a refused header: the element it
                // was reading holds that header.
                None if t.header.is_some() => {
                    t.origin = Some(start);
                    t.at_end = false;
                }
                _ => {
                    t.origin = Some(start);
                    t.at_end = len == 0;
                    t.header = None;
                    t.len = 0;
                }
            }
            let label = match label {
                Some(l) => l,
                None => return,
            };
            let n = t.len;
            // Readers nested at one place (an optional value and its type,
            // a collection's element and its type): the innermost names the
            // element, a collection adds its count.
            if let Some(f) = t.frames[..n].iter_mut().find(|f| f.start == start) {
                match (label, f.label) {
                    (Label::Item(_, k), Some(Label::Type(inner))) => {
                        f.label = Some(Label::Item(inner, k))
                    }
                    (_, None) => f.label = Some(label),
                    _ => {}
                }
                return;
            }
            if n < FRAMES {
                t.frames[n] = Frame {
                    start,
                    label: Some(label),
                    field: None,
                };
                t.len = n + 1;
            }
        });
    }

    /// The element at `start` is the field `name` of a derived struct;
    /// `ty` names its type where no reader inside did.
    pub(crate) fn note_field(start: usize, len: usize, name: &'static str, ty: Option<Label>) {
        note(start, len, ty);
        let _ = TRAIL.try_with(|t| {
            let mut t = match t.try_borrow_mut() {
                Ok(t) => t,
                Err(_) => return,
            };
            let n = t.len;
            // The innermost field at one place names it.
            if let Some(f) = t.frames[..n].iter_mut().find(|f| f.start == start) {
                if f.field.is_none() {
                    f.field = Some(name);
                }
                return;
            }
            if n < FRAMES {
                t.frames[n] = Frame {
                    start,
                    label: None,
                    field: Some(name),
                };
                t.len = n + 1;
            }
        });
    }

    /// An error found by a reader after the readers inside it succeeded:
    /// whatever was noted before belongs to errors dropped since.
    pub(crate) fn restart(start: usize) {
        let _ = TRAIL.try_with(|t| {
            if let Ok(mut t) = t.try_borrow_mut() {
                t.origin = Some(start);
                t.at_end = false;
                t.header = None;
                t.len = 0;
            }
        });
    }
}

/// Leaves the note of a reader that failed on `input`; `label` names what
/// it was reading. Out of line and cold: only failures come here.
#[cold]
#[inline(never)]
pub(crate) fn note(input: &[u8], label: Option<Label>) {
    #[cfg(feature = "std")]
    trail::note(input.as_ptr() as usize, input.len(), label);
    #[cfg(not(feature = "std"))]
    let _ = (input, label);
}

/// Notes that the element at the front of `input` is the field `name` of a
/// derived struct, with the type that read it (a type name) where known.
#[cold]
#[inline(never)]
pub(crate) fn note_field(input: &[u8], name: &'static str, ty: Option<&'static str>) {
    #[cfg(feature = "std")]
    trail::note_field(
        input.as_ptr() as usize,
        input.len(),
        name,
        ty.map(|t| Label::Type(strip_option(t))),
    );
    #[cfg(not(feature = "std"))]
    let _ = (input, name, ty);
}

/// Starts the notes afresh at the front of `input`: an error that a reader
/// found after everything inside it succeeded.
#[cold]
#[inline(never)]
pub(crate) fn note_restart(input: &[u8]) {
    #[cfg(feature = "std")]
    trail::restart(input.as_ptr() as usize);
    #[cfg(not(feature = "std"))]
    let _ = input;
}

/// `T` of `core::option::Option<T>`: an optional field's element is its
/// value's.
#[cfg(feature = "std")]
fn strip_option(name: &'static str) -> &'static str {
    name.strip_prefix("core::option::Option<")
        .and_then(|r| r.strip_suffix('>'))
        .unwrap_or(name)
}

/// Notes a header that a check refused; the readers around it add where.
#[cold]
#[inline(never)]
pub(crate) fn note_header(header: &Header) {
    #[cfg(feature = "std")]
    trail::note_header(header);
    #[cfg(not(feature = "std"))]
    let _ = header;
}

/// [`note`] for a reader of type `T`.
#[cold]
#[inline(never)]
pub(crate) fn note_type<T: ?Sized>(input: &[u8]) {
    note(input, Some(Label::Type(core::any::type_name::<T>())));
}

/// [`note`] for the `index`th element (from 1) of a collection of `T`.
#[cold]
#[inline(never)]
pub(crate) fn note_item<T: ?Sized>(input: &[u8], index: usize) {
    let k = if index > u32::MAX as usize {
        u32::MAX
    } else {
        index as u32
    };
    note(input, Some(Label::Item(core::any::type_name::<T>(), k)));
}

/// Whether a type is one of the runtime's own or a primitive: the tag of
/// its element says more than its name.
fn is_builtin(name: &str) -> bool {
    name.starts_with("tlvcore::") || !(name.contains("::"))
}

/// The last path segment of each path in a type name, generic arguments
/// included: `a::b::Ext<c::Oid>` reads `Ext<Oid>`.
pub(crate) struct Short(pub(crate) &'static str);

impl fmt::Display for Short {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        // Cold path: a message being printed.
        let mut out = alloc::string::String::with_capacity(self.0.len());
        let mut word = 0;
        let s = self.0;
        let b = s.as_bytes();
        let mut i = 0;
        while i < b.len() {
            let c = b[i];
            if c == b':' && b.get(i + 1) == Some(&b':') {
                word = i + 2;
                i += 2;
                continue;
            }
            if c == b'\'' {
                // A lifetime says nothing here: it goes with its separator.
                let mut j = i + 1;
                while j < b.len() && (b[j].is_ascii_alphanumeric() || b[j] == b'_') {
                    j += 1;
                }
                if b.get(j) == Some(&b',') {
                    j += 1;
                }
                while b.get(j) == Some(&b' ') {
                    j += 1;
                }
                word = j;
                i = j;
                continue;
            }
            if !(c.is_ascii_alphanumeric() || c == b'_') {
                out.push_str(&s[word..=i]);
                word = i + 1;
            }
            i += 1;
        }
        out.push_str(&s[word..]);
        f.write_str(&out.replace("<>", ""))
    }
}

/// The element type of the runtime's SEQUENCE OF and SET OF types, with
/// the keyword to print before it.
fn collection(name: &'static str) -> Option<(&'static str, &'static str)> {
    const KINDS: [(&str, &str); 5] = [
        ("tlvcore::types::lazy::LazySequenceOf<", "SEQUENCE OF"),
        ("tlvcore::types::lazy::LazySetOf<", "SET OF"),
        ("tlvcore::types::seq::SequenceOf<", "SEQUENCE OF"),
        ("tlvcore::types::seq::SetOf<", "SET OF"),
        ("alloc::vec::Vec<", "SEQUENCE OF"),
    ];
    for (prefix, keyword) in KINDS.iter() {
        if let Some(rest) = name.strip_prefix(prefix) {
            let inner = rest.strip_suffix('>')?;
            // A lazy collection names its lifetime first.
            let inner = match inner.strip_prefix('\'') {
                Some(r) => r.split_once(", ")?.1,
                None => inner,
            };
            return Some((keyword, inner));
        }
    }
    None
}

/// A tag as people read it: the universal types by name, the other
/// classes in brackets, context-specific ones by number alone.
pub(crate) struct TagName(pub(crate) Class, pub(crate) Tag);

impl fmt::Display for TagName {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let TagName(class, Tag(n)) = *self;
        match class {
            Class::Universal => match universal_name(n) {
                Some(name) => f.write_str(name),
                None => write!(f, "[UNIVERSAL {}]", n),
            },
            Class::Application => write!(f, "[APPLICATION {}]", n),
            Class::ContextSpecific => write!(f, "[{}]", n),
            Class::Private => write!(f, "[PRIVATE {}]", n),
        }
    }
}

pub(crate) fn universal_name(n: u32) -> Option<&'static str> {
    Some(match n {
        0 => "end-of-contents",
        1 => "BOOLEAN",
        2 => "INTEGER",
        3 => "BIT STRING",
        4 => "OCTET STRING",
        5 => "NULL",
        6 => "OBJECT IDENTIFIER",
        7 => "ObjectDescriptor",
        8 => "EXTERNAL",
        9 => "REAL",
        10 => "ENUMERATED",
        11 => "EMBEDDED PDV",
        12 => "UTF8String",
        13 => "RELATIVE-OID",
        16 => "SEQUENCE",
        17 => "SET",
        18 => "NumericString",
        19 => "PrintableString",
        20 => "TeletexString",
        21 => "VideotexString",
        22 => "IA5String",
        23 => "UTCTime",
        24 => "GeneralizedTime",
        25 => "GraphicString",
        26 => "VisibleString",
        27 => "GeneralString",
        28 => "UniversalString",
        30 => "BMPString",
        _ => return None,
    })
}

/// One element on the way from the start of the input down to a fault.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub struct Step {
    offset: usize,
    class: Class,
    tag: Tag,
    label: Option<Label>,
    field: Option<&'static str>,
}

impl Step {
    /// Where the element starts, from the start of the whole input.
    pub fn offset(&self) -> usize {
        self.offset
    }

    /// The element's tag as it was read.
    pub fn tag(&self) -> (Class, Tag) {
        (self.class, self.tag)
    }

    /// The type that was reading the element, as `core::any::type_name`
    /// gives it, when a reader of the runtime knew it.
    pub fn type_name(&self) -> Option<&'static str> {
        match self.label {
            Some(Label::Type(t)) | Some(Label::Item(t, _)) => Some(t),
            _ => None,
        }
    }

    /// The element's place in its SEQUENCE OF or SET OF, counted from 1.
    pub fn item(&self) -> Option<u32> {
        match self.label {
            Some(Label::Item(_, k)) => Some(k),
            _ => None,
        }
    }

    /// The field of a derived struct that the element holds: its name, or
    /// its index in a tuple struct.
    pub fn field(&self) -> Option<&'static str> {
        self.field
    }
}

/// What a type name says beyond an element's tag: a type of the user's,
/// or a collection of one; the runtime's types and the primitives say no
/// more than the tag.
struct TypeName(&'static str);

impl TypeName {
    fn says_more(&self) -> bool {
        match collection(self.0) {
            Some((_, inner)) => !is_builtin(inner),
            None => !is_builtin(self.0),
        }
    }
}

impl fmt::Display for TypeName {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match collection(self.0) {
            Some((keyword, inner)) => write!(f, "{} {}", keyword, Short(inner)),
            None => write!(f, "{}", Short(self.0)),
        }
    }
}

/// A field reads `name [0]: Type`: its name, the tag when it is not a
/// universal one (a tagged field's, a CHOICE's alternative's), and the
/// type when it says more than the tag; an element of a collection reads
/// `#2 Type`; any other element, its type or its tag.
impl fmt::Display for Step {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let (name, item) = match self.label {
            Some(Label::Type(t)) => (Some(TypeName(t)), None),
            Some(Label::Item(t, k)) => (Some(TypeName(t)), Some(k)),
            None => (None, None),
        };
        let named = name.filter(TypeName::says_more);
        if let Some(field) = self.field {
            f.write_str(field)?;
            if self.class != Class::Universal {
                write!(f, " {}", TagName(self.class, self.tag))?;
            }
            return match named {
                Some(t) => write!(f, ": {}", t),
                None => Ok(()),
            };
        }
        if let Some(k) = item {
            write!(f, "#{} ", k)?;
        }
        match named {
            Some(t) => write!(f, "{}", t),
            None => write!(f, "{}", TagName(self.class, self.tag)),
        }
    }
}

/// A decode error with its place: the byte offset from the start of the
/// whole input and the elements down to it, outermost first.
///
/// Its `Display` reads `at byte 1475: Certificate > tbs_certificate:
/// TbsCertificate > extensions [3] > SEQUENCE OF Extension > #2 Extension >
/// critical: ...`: the fields of derived structs by their names, other
/// elements by the type that read them where the runtime knew it, by their
/// tag otherwise. A fault that a derived decoder finds itself (its own
/// tag, a DEFAULT value) is placed at the element it refused.
#[derive(Clone, Debug, PartialEq, Eq)]
#[must_use]
pub struct DecodeError<E = Error> {
    error: E,
    offset: usize,
    path: Vec<Step>,
}

impl<E> DecodeError<E> {
    /// What went wrong, as the decoder reported it.
    pub fn error(&self) -> &E {
        &self.error
    }

    /// The decoder's own error, dropping the place.
    pub fn into_error(self) -> E {
        self.error
    }

    /// Bytes from the start of the whole input to the fault (without the
    /// feature `std`, to the start of the outermost element that holds it).
    pub fn offset(&self) -> usize {
        self.offset
    }

    /// The elements from the outermost down to the one with the fault.
    pub fn path(&self) -> &[Step] {
        &self.path
    }

    /// The message without the offset: the path and what went wrong.
    #[must_use]
    pub fn detail(&self) -> Detail<'_, E> {
        Detail(self)
    }
}

/// The path and the error of a [`DecodeError`], for callers that print the
/// offset their own way.
#[derive(Debug)]
pub struct Detail<'d, E>(&'d DecodeError<E>);

impl<'d, E: fmt::Display> fmt::Display for Detail<'d, E> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        for (i, step) in self.0.path.iter().enumerate() {
            if i > 0 {
                f.write_str(" > ")?;
            }
            write!(f, "{}", step)?;
        }
        if !self.0.path.is_empty() {
            f.write_str(": ")?;
        }
        write!(f, "{}", self.0.error)
    }
}

impl<E: fmt::Display> fmt::Display for DecodeError<E> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "at byte {}: {}", self.offset, self.detail())
    }
}

#[cfg(feature = "std")]
impl<E: fmt::Debug + fmt::Display> std::error::Error for DecodeError<E> {}

/// Decodes one DER value of `T` that must fill `bytes` exactly; see
/// [`FromDer::from_der_exact`].
pub fn from_der_exact<'a, T, E>(bytes: &'a [u8]) -> Result<T, DecodeError<E>>
where
    T: FromDer<'a, E>,
    E: From<Error>,
{
    begin();
    let _restore = Restore::new();
    let result = T::from_der(bytes);
    finish::<T, E>(bytes, result, true)
}

/// Decodes one BER value of `T` that must fill `bytes` exactly; see
/// [`FromBer::from_ber_exact`].
pub fn from_ber_exact<'a, T, E>(bytes: &'a [u8]) -> Result<T, DecodeError<E>>
where
    T: FromBer<'a, E>,
    E: From<Error>,
{
    begin();
    let _restore = Restore::new();
    let result = T::from_ber(bytes);
    finish::<T, E>(bytes, result, false)
}

#[inline]
fn begin() {
    #[cfg(feature = "std")]
    trail::clear();
}

#[inline]
fn finish<'a, T, E: From<Error>>(
    whole: &'a [u8],
    result: Result<(&'a [u8], T), nom::Err<E>>,
    der: bool,
) -> Result<T, DecodeError<E>> {
    match result {
        Ok(([], value)) => Ok(value),
        Ok((rest, _)) => Err(trailing::<T, E>(whole, rest)),
        Err(e) => Err(locate::<T, E>(whole, crate::error::flatten(e), der)),
    }
}

#[cold]
#[inline(never)]
fn trailing<T, E: From<Error>>(whole: &[u8], rest: &[u8]) -> DecodeError<E> {
    DecodeError {
        error: E::from(Error::trailing_data(
            core::any::type_name::<T>(),
            rest.len(),
        )),
        offset: whole.len() - rest.len(),
        path: Vec::new(),
    }
}

// What the trail recorded of a failure inside `whole`: where it sits and
// whether at the end of an element, the header refused there, and the
// frames open on the way, as offsets into `whole`. Without std there is no
// trail, and the walk alone places the failure.
/// A frame of the trail as an offset into the whole input: the type and
/// the field noted there.
type Frame = (usize, Option<Label>, Option<&'static str>);

#[cfg(feature = "std")]
fn recorded(whole: &[u8], frames: &mut Vec<Frame>) -> (Option<(usize, bool)>, Option<Header>) {
    let base = whole.as_ptr() as usize;
    let mut fault = None;
    let mut refused = None;
    let _ = trail::TRAIL.try_with(|t| {
        if let Ok(t) = t.try_borrow() {
            refused = t.header;
            if let Some(o) = t.origin {
                if o >= base && o - base <= whole.len() {
                    fault = Some((o - base, t.at_end));
                }
            }
            for f in &t.frames[..t.len] {
                if f.start >= base && f.start - base <= whole.len() {
                    frames.push((f.start - base, f.label, f.field));
                }
            }
        }
    });
    (fault, refused)
}

#[cfg(not(feature = "std"))]
fn recorded(_: &[u8], _: &mut Vec<Frame>) -> (Option<(usize, bool)>, Option<Header>) {
    (None, None)
}

#[cold]
#[inline(never)]
fn locate<T, E>(whole: &[u8], error: E, der: bool) -> DecodeError<E> {
    let mut frames: Vec<Frame> = Vec::new();
    let (fault, refused) = recorded(whole, &mut frames);
    let outermost = Label::Type(core::any::type_name::<T>());
    let (mut offset, mut at_end) = fault.unwrap_or((0, false));
    if let Some(h) = refused {
        if let Some(at) = find_header(whole, offset, &h, der) {
            offset = at;
            at_end = false;
        }
    }
    let mut path = walk(whole, offset, at_end, der);
    for step in path.iter_mut() {
        if let Some(frame) = frames.iter().find(|f| f.0 == step.offset) {
            step.label = frame.1;
            step.field = frame.2;
        }
        if step.offset == 0 && step.label.is_none() {
            step.label = Some(outermost);
        }
    }
    if path.is_empty() && !whole.is_empty() {
        // Not even the outermost header reads: name the type asked for.
        path.push(Step {
            offset: 0,
            class: Class::Universal,
            tag: Tag(0),
            label: Some(outermost),
            field: None,
        });
    }
    DecodeError {
        error,
        offset,
        path,
    }
}

/// The first element, depth first, from the one at `from` on (the one at
/// `from` included, its content and what follows it), whose header is
/// `wanted`: the header a derived decoder refused, with its length, which
/// seldom occurs twice.
fn find_header(whole: &[u8], from: usize, wanted: &Header, der: bool) -> Option<usize> {
    let mut ends: [usize; MAX_DEPTH + 1] = [0; MAX_DEPTH + 1];
    let mut depth = 0;
    ends[0] = whole.len();
    let mut pos = from;
    loop {
        if pos >= ends[depth] {
            if depth == 0 {
                return None;
            }
            depth -= 1;
            continue;
        }
        let input = &whole[pos..ends[depth]];
        let (h, hl) = Header::parse(input, der)
            .or_else(|_| Header::parse(input, false))
            .ok()?;
        if h == *wanted {
            return Some(pos);
        }
        let n = match h.length {
            Length::Definite(n) => n,
            Length::Indefinite => return None,
        };
        let content = pos + hl;
        let end = content.checked_add(n).filter(|&e| e <= ends[depth])?;
        if h.constructed && depth < MAX_DEPTH {
            depth += 1;
            ends[depth] = end;
            pos = content;
        } else {
            pos = end;
        }
    }
}

/// The elements that hold `offset`, outermost first, read from the headers
/// alone. `at_end`: the fault is a missing element, so an element that
/// ends at `offset` holds it and one that starts there does not.
fn walk(whole: &[u8], offset: usize, at_end: bool, der: bool) -> Vec<Step> {
    let mut path = Vec::new();
    let mut start = 0;
    let mut rest = whole;
    while path.len() <= MAX_DEPTH {
        // The element of `rest` that holds the offset.
        let mut found = None;
        while !rest.is_empty() {
            let (header, hl) =
                match Header::parse(rest, der).or_else(|_| Header::parse(rest, false)) {
                    Ok(h) => h,
                    Err(_) => {
                        if start == offset {
                            found = Some((start, None));
                        }
                        break;
                    }
                };
            let end = match header.length {
                Length::Definite(n) => start + hl.saturating_add(n).min(rest.len()),
                Length::Indefinite => match Any::read_ber(rest) {
                    Ok((after, _)) => start + rest.len() - after.len(),
                    Err(_) => start + rest.len(),
                },
            };
            let holds = if at_end {
                start < offset && offset <= end
            } else {
                start <= offset && offset < end
            };
            if holds {
                found = Some((start, Some((header, hl, end))));
                break;
            }
            if end <= start || start >= offset {
                break;
            }
            rest = &rest[end - start..];
            start = end;
        }
        match found {
            Some((at, Some((header, hl, end)))) => {
                path.push(Step {
                    offset: at,
                    class: header.class,
                    tag: header.tag,
                    label: None,
                    field: None,
                });
                let content = at + hl;
                if !header.constructed || content > end || offset < content {
                    break;
                }
                let content_end = match header.length {
                    Length::Indefinite => end.saturating_sub(2).max(content),
                    Length::Definite(_) => end,
                };
                if at_end && offset == content {
                    break;
                }
                rest = &whole[content..content_end];
                start = content;
            }
            _ => break,
        }
    }
    path
}

#[cfg(test)]
mod tests {
    use super::*;
    use alloc::string::ToString;

    #[test]
    fn type_names_read_as_their_last_segments() {
        let table = [
            ("bool", "bool"),
            ("my_crate::x509::Extension", "Extension"),
            (
                "tlvcore::types::lazy::LazySequenceOf<my::Extension>",
                "LazySequenceOf<Extension>",
            ),
            (
                "core::option::Option<a::b::TaggedValue<u32, tlvcore::error::Error, c::Explicit, 2, 0>>",
                "Option<TaggedValue<u32, Error, Explicit, 2, 0>>",
            ),
            ("&[u8]", "&[u8]"),
            ("x509::Certificate<'_>", "Certificate"),
            ("x509::Pair<'_, '_, u8>", "Pair<u8>"),
            ("x::Ref<&'static str>", "Ref<&str>"),
        ];
        for (name, short) in table.iter() {
            assert_eq!(Short(name).to_string(), *short, "{}", name);
        }
    }

    #[test]
    fn tags_read_as_people_write_them() {
        let table = [
            (Class::Universal, 16, "SEQUENCE"),
            (Class::Universal, 2, "INTEGER"),
            (Class::Universal, 29, "[UNIVERSAL 29]"),
            (Class::ContextSpecific, 0, "[0]"),
            (Class::Application, 1, "[APPLICATION 1]"),
            (Class::Private, 7, "[PRIVATE 7]"),
        ];
        for (class, n, text) in table.iter() {
            assert_eq!(TagName(*class, Tag(*n)).to_string(), *text);
        }
    }
}
