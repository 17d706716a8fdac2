//! Tags and their classes, and how every message prints them: the
//! universal types by name, the other classes in brackets; and the sets of
//! tags a CHOICE's alternatives gather, which its errors print.

use crate::error::{Error, Result};
use core::fmt;

/// Tag class. The integer constants exist because const generic arguments
/// cannot be of an enum type on the compilers this crate supports.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub enum Class {
    /// The ASN.1 types themselves.
    Universal = 0,
    /// Tags of an application.
    Application = 1,
    /// Tags that mean something only inside their type, `[0]`.
    ContextSpecific = 2,
    /// Tags of an enterprise.
    Private = 3,
}

impl Class {
    /// [`Class::Universal`] as a const generic argument.
    pub const UNIVERSAL: u8 = 0;
    /// [`Class::Application`] as a const generic argument.
    pub const APPLICATION: u8 = 1;
    /// [`Class::ContextSpecific`] as a const generic argument.
    pub const CONTEXT_SPECIFIC: u8 = 2;
    /// [`Class::Private`] as a const generic argument.
    pub const PRIVATE: u8 = 3;

    /// Maps the two class bits; only the low two bits are looked at.
    #[inline]
    pub const fn from_bits(bits: u8) -> Class {
        match bits & 3 {
            0 => Class::Universal,
            1 => Class::Application,
            2 => Class::ContextSpecific,
            _ => Class::Private,
        }
    }
}

/// A tag number; the class lives beside it in the header.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Tag(pub u32);

#[allow(non_upper_case_globals)]
impl Tag {
    /// The universal tag of end-of-contents.
    pub const EndOfContent: Tag = Tag(0);
    /// The universal tag of BOOLEAN.
    pub const Boolean: Tag = Tag(1);
    /// The universal tag of INTEGER.
    pub const Integer: Tag = Tag(2);
    /// The universal tag of BIT STRING.
    pub const BitString: Tag = Tag(3);
    /// The universal tag of OCTET STRING.
    pub const OctetString: Tag = Tag(4);
    /// The universal tag of NULL.
    pub const Null: Tag = Tag(5);
    /// The universal tag of OBJECT IDENTIFIER.
    pub const Oid: Tag = Tag(6);
    /// The universal tag of ENUMERATED.
    pub const Enumerated: Tag = Tag(10);
    /// The universal tag of UTF8String.
    pub const Utf8String: Tag = Tag(12);
    /// The universal tag of SEQUENCE and SEQUENCE OF.
    pub const Sequence: Tag = Tag(16);
    /// The universal tag of SET and SET OF.
    pub const Set: Tag = Tag(17);
    /// The universal tag of NumericString.
    pub const NumericString: Tag = Tag(18);
    /// The universal tag of PrintableString.
    pub const PrintableString: Tag = Tag(19);
    /// The universal tag of TeletexString.
    pub const TeletexString: Tag = Tag(20);
    /// The universal tag of IA5String.
    pub const Ia5String: Tag = Tag(22);
    /// The universal tag of UTCTime.
    pub const UtcTime: Tag = Tag(23);
    /// The universal tag of GeneralizedTime.
    pub const GeneralizedTime: Tag = Tag(24);
    /// The universal tag of VisibleString.
    pub const VisibleString: Tag = Tag(26);
    /// The universal tag of UniversalString.
    pub const UniversalString: Tag = Tag(28);
    /// The universal tag of BMPString.
    pub const BmpString: Tag = Tag(30);

    /// `UnexpectedTag` unless this is `expected`.
    #[inline]
    pub fn assert_eq(&self, expected: Tag) -> Result<()> {
        if *self == expected {
            Ok(())
        } else {
            Err(Error::UnexpectedTag {
                class: Class::Universal,
                expected: Some(expected),
                found: *self,
            })
        }
    }
}

impl fmt::Display for Tag {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "[{}]", self.0)
    }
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

impl Class {
    /// The class as messages name it: `context-specific`.
    pub(crate) fn name(self) -> &'static str {
        match self {
            Class::Universal => "universal",
            Class::Application => "application",
            Class::ContextSpecific => "context-specific",
            Class::Private => "private",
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

/// How many tags one CHOICE may gather from its alternatives, nested
/// CHOICEs included; a const fn cannot grow a collection.
pub const MAX_ALTERNATIVE_TAGS: usize = 48;

/// The tags a type can be encoded with: one for a tagged type, those of
/// its alternatives for a CHOICE, every tag for `Any`. The derives build
/// a CHOICE's set in a constant, and adding a tag that is there already
/// fails the constant's evaluation with the derive's message: two
/// alternatives a decoder could not tell apart are a compile error of the
/// crate that declares them.
#[derive(Clone, Copy, PartialEq, Eq)]
pub struct TagSet {
    name: &'static str,
    len: usize,
    tags: [(u8, u32); MAX_ALTERNATIVE_TAGS],
    any: bool,
}

impl TagSet {
    /// No tag yet; `name` is the CHOICE's, for its errors.
    pub const fn new(name: &'static str) -> TagSet {
        TagSet {
            name,
            len: 0,
            tags: [(0, 0); MAX_ALTERNATIVE_TAGS],
            any: false,
        }
    }

    /// Every tag: what `Any` takes.
    pub const fn every(name: &'static str) -> TagSet {
        let mut set = TagSet::new(name);
        set.any = true;
        set
    }

    /// The set with `[class number]` added; `clash` is the panic message
    /// when the tag is there already, or when an earlier alternative takes
    /// every element (an `Any`, or a CHOICE that ends in one).
    pub const fn with_tag(mut self, class: u8, number: u32, clash: &'static str) -> TagSet {
        if self.any {
            panic!("{}", clash);
        }
        let class = class & 3;
        let mut i = 0;
        while i < self.len {
            if self.tags[i].0 == class && self.tags[i].1 == number {
                panic!("{}", clash);
            }
            i += 1;
        }
        if self.len == MAX_ALTERNATIVE_TAGS {
            panic!("a CHOICE with more alternative tags than tlvcore::MAX_ALTERNATIVE_TAGS");
        }
        self.tags[self.len] = (class, number);
        self.len += 1;
        self
    }

    /// The set with every tag of `other` added, each checked as by
    /// [`TagSet::with_tag`].
    pub const fn with(mut self, other: &TagSet, clash: &'static str) -> TagSet {
        let mut i = 0;
        while i < other.len {
            self = self.with_tag(other.tags[i].0, other.tags[i].1, clash);
            i += 1;
        }
        if other.any {
            // It takes what the alternatives before it leave; one after it
            // could never be chosen, which `with_tag` refuses.
            if self.any {
                panic!("{}", clash);
            }
            self.any = true;
        }
        self
    }

    /// [`TagSet::with`] for the components of a SEQUENCE or SET that a
    /// decoder must tell apart: one that takes every element (an `Any`)
    /// clashes with any other, before or after it.
    pub const fn with_apart(self, other: &TagSet, clash: &'static str) -> TagSet {
        if other.any && (self.any || self.len > 0) {
            panic!("{}", clash);
        }
        self.with(other, clash)
    }

    /// The name given to [`TagSet::new`]: the CHOICE's.
    pub fn name(&self) -> &'static str {
        self.name
    }

    /// Whether an alternative takes every element.
    pub fn takes_any(&self) -> bool {
        self.any
    }

    /// The tags in the order the alternatives were declared.
    pub fn tags(&self) -> impl Iterator<Item = (Class, Tag)> + '_ {
        self.tags[..self.len]
            .iter()
            .map(|&(c, n)| (Class::from_bits(c), Tag(n)))
    }

    /// Whether an element with this class and number is one of the set's.
    pub fn contains(&self, class: Class, tag: Tag) -> bool {
        self.any || self.tags().any(|t| t == (class, tag))
    }
}

impl fmt::Debug for TagSet {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "TagSet({:?}: {})", self.name, self)
    }
}

/// The tags as every message prints them (`UTCTime, [2]`).
impl fmt::Display for TagSet {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let mut first = true;
        for (class, tag) in self.tags() {
            if !first {
                f.write_str(", ")?;
            }
            first = false;
            write!(f, "{}", TagName(class, tag))?;
        }
        if self.any {
            f.write_str(if first { "any tag" } else { ", any tag" })?;
        }
        Ok(())
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use alloc::string::ToString;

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
