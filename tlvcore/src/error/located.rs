//! A decode error with its place: the offset from the start of the whole
//! input and the elements down to the fault, as people read them.

use crate::error::tag::{Class, Tag, TagName};
use crate::error::trail::Label;
use crate::error::Error;
use alloc::vec::Vec;
use core::fmt;

/// Whether a type is one of the runtime's own or a primitive: the tag of
/// its element says as much as its name. Read off the name's text, which
/// Rust does not promise: at worst a message prints a name it could have
/// left out.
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

/// One element on the way from the start of the input down to a fault.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub struct Step {
    pub(crate) offset: usize,
    pub(crate) class: Class,
    pub(crate) tag: Tag,
    pub(crate) label: Option<Label>,
    pub(crate) field: Option<&'static str>,
    /// A field with no element: the structure ends before it.
    pub(crate) missing: bool,
}

impl Step {
    /// Where the element starts, from the start of the whole input.
    pub fn offset(&self) -> usize {
        self.offset
    }

    /// The element's tag as it was read; universal 0 for a missing field.
    pub fn tag(&self) -> (Class, Tag) {
        (self.class, self.tag)
    }

    /// The type that was reading the element, as `core::any::type_name`
    /// gives it, when a reader of the runtime knew it.
    pub fn type_name(&self) -> Option<&'static str> {
        match self.label {
            Some(Label::Type(t)) | Some(Label::Item(t, _)) => Some(t),
            Some(Label::Collection { name, .. }) => Some(name),
            None => None,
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

    /// Whether this is a field the structure ends before: the last step of
    /// an error of a missing element, at the end of the element holding it.
    pub fn is_missing(&self) -> bool {
        self.missing
    }
}

/// What a reader's label says beyond an element's tag: a type of the
/// user's, or a collection of one; the runtime's types and the primitives
/// say no more than the tag.
enum TypeName {
    Type(&'static str),
    Collection(&'static str, &'static str),
}

impl TypeName {
    fn says_more(&self) -> bool {
        match *self {
            TypeName::Type(t) | TypeName::Collection(_, t) => !is_builtin(t),
        }
    }
}

impl fmt::Display for TypeName {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match *self {
            TypeName::Type(t) => write!(f, "{}", Short(t)),
            TypeName::Collection(keyword, element) => write!(f, "{} {}", keyword, Short(element)),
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
            Some(Label::Type(t)) => (Some(TypeName::Type(t)), None),
            Some(Label::Collection {
                keyword, element, ..
            }) => (Some(TypeName::Collection(keyword, element)), None),
            Some(Label::Item(t, k)) => (Some(TypeName::Type(t)), Some(k)),
            None => (None, None),
        };
        let named = name.filter(TypeName::says_more);
        if let Some(field) = self.field {
            f.write_str(field)?;
            if self.class != Class::Universal {
                write!(f, " {}", TagName(self.class, self.tag))?;
            }
            if let Some(t) = named {
                write!(f, ": {}", t)?;
            }
            if self.missing {
                f.write_str(" (missing)")?;
            }
            return Ok(());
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
    pub(crate) error: E,
    pub(crate) offset: usize,
    pub(crate) path: Vec<Step>,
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
}
