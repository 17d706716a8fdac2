//! Extensible ENUMERATED values, and the trait the ENUMERATED derives
//! implement.

use crate::error::tag::Tag;
use crate::error::{Error, ParseResult, Result};
use crate::traits::{sealed, CheckDerConstraints, FromDer, Tagged, ToStatic};
use crate::types::builtin_from_der;
use crate::types::integer::Enumerated;
use crate::wire::any::Any;
use core::convert::TryFrom;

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

impl<'a, E: EnumeratedValue> TryFrom<Any<'a>> for Extensible<E> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Self> {
        let v = Enumerated::try_from(any)?;
        Ok(Self::from_value(v.0))
    }
}

impl<E> Tagged for Extensible<E> {
    const TAG: Tag = Tag::Enumerated;
}

impl<E> CheckDerConstraints for Extensible<E> {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        <Enumerated as CheckDerConstraints>::check_constraints(any)
    }
}

impl<'a, E: EnumeratedValue> sealed::Builtin<'a> for Extensible<E> {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<Self> {
        let v = <Enumerated as sealed::Builtin>::from_der_element(any)?;
        Ok(Self::from_value(v.0))
    }
}

impl<'a, E: EnumeratedValue> FromDer<'a, Error> for Extensible<E> {
    const NESTS: bool = false;

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        builtin_from_der(bytes)
    }
}

impl<E: ToStatic> ToStatic for Extensible<E> {
    type Owned = Extensible<E::Owned>;
    fn to_static(&self) -> Self::Owned {
        match self {
            Extensible::Known(e) => Extensible::Known(e.to_static()),
            Extensible::Unknown(v) => Extensible::Unknown(*v),
        }
    }
}

#[cfg(feature = "std")]
impl<E: EnumeratedValue> crate::traits::ToDer for Extensible<E> {
    fn to_der_len(&self) -> Result<usize> {
        Enumerated(self.value()).to_der_len()
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        Enumerated(self.value()).write_der_header(w)
    }
    fn write_der_content(
        &self,
        w: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize> {
        Enumerated(self.value()).write_der_content(w)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        Enumerated(self.value()).der_form()
    }
}
