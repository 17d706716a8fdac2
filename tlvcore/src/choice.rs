//! What derived CHOICE and ENUMERATED types call: the tags of a CHOICE's
//! alternatives, gathered and told apart while the user's crate compiles,
//! and the errors of an element no alternative takes and of a value no
//! variant has.

use crate::any::Any;
use crate::error::Error;
use crate::header::{Class, Header, Tag};
use crate::traits::Tagged;
use core::fmt;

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
            write!(f, "{}", crate::locate::TagName(class, tag))?;
        }
        if self.any {
            f.write_str(if first { "any tag" } else { ", any tag" })?;
        }
        Ok(())
    }
}

/// The tags a type's values can have, as a CHOICE's alternative.
pub trait Alternatives {
    /// Every tag a value of the type may carry.
    const TAGS: &'static TagSet;
}

impl<T: Tagged> Alternatives for T {
    const TAGS: &'static TagSet = &TagSet::new("").with_tag(T::CLASS as u8, T::TAG.0, "");
}

impl<'a> Alternatives for Any<'a> {
    const TAGS: &'static TagSet = &TagSet::every("ANY");
}

/// An optional component's tags are its value's.
impl<T: Alternatives> Alternatives for Option<T> {
    const TAGS: &'static TagSet = T::TAGS;
}

/// The error of an element that no alternative of a CHOICE takes.
#[cold]
#[inline(never)]
pub fn no_alternative(header: &Header, expected: &'static TagSet) -> Error {
    Error::NoAlternative {
        class: header.class,
        tag: header.tag,
        expected,
    }
}

/// What the ENUMERATED derives check of each discriminant of an enum whose
/// repr is wider than `i64`, when the crate that declares it compiles: the
/// value, given as both casts so that either sign of repr reads it exactly,
/// lies in the range of [`Enumerated`](crate::Enumerated), which the derived
/// code converts it to; otherwise `message` fails the build.
impl crate::Enumerated {
    #[doc(hidden)]
    pub const fn check_discriminant(
        signed: i128,
        unsigned: u128,
        repr_unsigned: bool,
        message: &str,
    ) {
        let fits = if repr_unsigned {
            unsigned <= i64::MAX as u128
        } else {
            signed >= i64::MIN as i128 && signed <= i64::MAX as i128
        };
        if !fits {
            panic!("{}", message);
        }
    }
}

/// The error of an ENUMERATED value that no variant of `ty` has.
#[cold]
#[inline(never)]
pub fn unknown_enumerated(ty: &'static &'static str, value: i64) -> Error {
    Error::UnknownEnumerated { ty, value }
}

/// The values of an ENUMERATED type: the derives implement it from the
/// enum's discriminants, and [`Extensible`] builds on it.
pub trait EnumeratedValue: Sized {
    /// The type's name, for the error of an unknown value.
    const NAME: &'static &'static str;
    /// The variant of `value`, if there is one.
    fn from_value(value: i64) -> Option<Self>;
    /// The value of this variant.
    fn value(&self) -> i64;
}

/// An extensible ENUMERATED (`{ a (0), b (1), ... }`): a value of a later
/// version of the definition is kept, not refused.
///
/// ```
/// use tlvcore::*;
///
/// #[derive(DerEnumerated, Debug, Clone, Copy, PartialEq)]
/// pub enum Color {
///     Red = 0,
///     Green = 1,
/// }
///
/// let (_, c) = <Extensible<Color>>::from_der(&[0x0a, 0x01, 0x01]).unwrap();
/// assert_eq!(c, Extensible::Known(Color::Green));
/// let (_, c) = <Extensible<Color>>::from_der(&[0x0a, 0x01, 0x07]).unwrap();
/// assert_eq!(c, Extensible::Unknown(7));
/// assert_eq!(c.value(), 7);
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum Extensible<E> {
    /// A value the type names.
    Known(E),
    /// A value of a later version of the definition.
    Unknown(i64),
}

impl<E: EnumeratedValue> Extensible<E> {
    /// The variant of `value`, or `value` kept as it is.
    pub fn from_value(value: i64) -> Self {
        E::from_value(value).map_or(Extensible::Unknown(value), Extensible::Known)
    }

    /// The value, known or not.
    pub fn value(&self) -> i64 {
        match self {
            Extensible::Known(e) => e.value(),
            Extensible::Unknown(v) => *v,
        }
    }
}

impl<'a, E: EnumeratedValue> core::convert::TryFrom<Any<'a>> for Extensible<E> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> crate::Result<Self> {
        let v = crate::Enumerated::try_from(any)?;
        Ok(Self::from_value(v.0))
    }
}

impl<E> Tagged for Extensible<E> {
    const TAG: Tag = Tag::Enumerated;
}

impl<E> crate::CheckDerConstraints for Extensible<E> {
    #[inline]
    fn check_constraints(any: &Any) -> crate::Result<()> {
        <crate::Enumerated as crate::CheckDerConstraints>::check_constraints(any)
    }
}

impl<'a, E: EnumeratedValue> crate::traits::sealed::Builtin<'a> for Extensible<E> {
    #[inline]
    fn from_der_element(any: Any<'a>) -> crate::Result<Self> {
        let v = <crate::Enumerated as crate::traits::sealed::Builtin>::from_der_element(any)?;
        Ok(Self::from_value(v.0))
    }
}

impl<'a, E: EnumeratedValue> crate::FromDer<'a, Error> for Extensible<E> {
    const NESTS: bool = false;

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der(bytes: &'a [u8]) -> crate::ParseResult<'a, Self, Error> {
        crate::traits::builtin_from_der(bytes)
    }
}

impl<E: crate::ToStatic> crate::ToStatic for Extensible<E> {
    type Owned = Extensible<E::Owned>;
    fn to_static(&self) -> Self::Owned {
        match self {
            Extensible::Known(e) => Extensible::Known(e.to_static()),
            Extensible::Unknown(v) => Extensible::Unknown(*v),
        }
    }
}

#[cfg(feature = "std")]
impl<E: EnumeratedValue> crate::ToDer for Extensible<E> {
    fn to_der_len(&self) -> crate::Result<usize> {
        crate::Enumerated(self.value()).to_der_len()
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> crate::SerializeResult<usize> {
        crate::Enumerated(self.value()).write_der_header(w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> crate::SerializeResult<usize> {
        crate::Enumerated(self.value()).write_der_content(w)
    }
    fn der_form(&self) -> crate::Result<(bool, usize)> {
        crate::Enumerated(self.value()).der_form()
    }
}
