//! Subtype constraints checked on decoded values and on values about to be
//! encoded: `SIZE (n..m)` on collections and strings, value ranges on
//! INTEGER. The derives call these after a field is read and before it is
//! written, so both directions refuse the same values with the same error.

use crate::error::{Error, Result};
use crate::types::integer::Integer;
use crate::types::lazy::{LazyElement, LazySequenceOf, LazySetOf};
use crate::types::octets::{BitString, OctetString};
use crate::types::seq::{SequenceOf, SetOf};
use crate::types::strings::{
    BmpString, Ia5String, NumericString, PrintableString, TeletexString, UniversalString,
    Utf8String, VisibleString,
};
use alloc::string::String;
use alloc::vec::Vec;
use core::convert::TryFrom;

/// What a `SIZE` constraint counts in a value (X.680 51.5): the elements
/// of a SEQUENCE OF or SET OF, the characters of a character string, the
/// octets of an OCTET STRING, the bits of a BIT STRING.
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no size that `#[size(..)]` could bound",
    label = "SIZE bounds a collection, a string or a BIT STRING",
    note = "a value range (`#[range(..)]`) bounds an INTEGER; an alias of a type with a size takes `#[size(..)]` on its field"
)]
pub trait ConstrainedSize {
    /// The count the constraint bounds.
    fn constrained_size(&self) -> usize;

    /// Bounds of that count known without counting: a UTF-8 string of
    /// `n` octets holds between `n / 4` (rounded up) and `n` characters,
    /// which decides most checks without walking the string.
    #[inline]
    fn size_bounds(&self) -> (usize, usize) {
        let n = self.constrained_size();
        (n, n)
    }
}

/// Refuses a value whose size lies outside `SIZE (min..max)`; `max` is
/// `None` for `MAX`. `SIZE (1..MAX)` on a SEQUENCE OF is
/// `check_size(&names, 1, None)`.
///
/// ```
/// use tlvcore::*;
///
/// let none: Vec<u32> = Vec::new();
/// let err = check_size(&none, 1, None).unwrap_err();
/// assert_eq!(err.to_string(), "size 0 outside SIZE (1..MAX)");
/// // A UTF8String's size counts characters, not octets.
/// let name = Utf8String::new("Zoë").unwrap();
/// assert!(check_size(&name, 1, Some(3)).is_ok());
/// ```
#[inline]
pub fn check_size<T: ConstrainedSize + ?Sized>(
    value: &T,
    min: u32,
    max: Option<u32>,
) -> Result<()> {
    let within = |n: usize| max.map_or(true, |m| n <= m as usize);
    let (least, most) = value.size_bounds();
    if least >= min as usize && within(most) {
        return Ok(());
    }
    let found = value.constrained_size();
    if found >= min as usize && within(found) {
        Ok(())
    } else {
        Err(size_error(found, min, max))
    }
}

#[cold]
#[inline(never)]
fn size_error(found: usize, min: u32, max: Option<u32>) -> Error {
    Error::SizeConstraint {
        min,
        max: max.unwrap_or(u32::MAX),
        found: if found > u32::MAX as usize {
            u32::MAX
        } else {
            found as u32
        },
    }
}

/// An INTEGER whose value a range constraint bounds.
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no integer value that `#[range(..)]` could bound",
    label = "a value range bounds an INTEGER",
    note = "`#[size(..)]` bounds a collection, a string or a BIT STRING"
)]
pub trait ConstrainedValue {
    /// The value, saturated to what `i128` holds: beyond it, a value lies
    /// on the same side of every bound a constraint of `i64` can state.
    fn constrained_value(&self) -> i128;
}

/// Refuses a value outside `(min..max)`; `None` stands for `MIN` or `MAX`.
///
/// ```
/// use tlvcore::*;
///
/// // pathLenConstraint INTEGER (0..MAX)
/// assert!(check_range(&3u32, Some(0), None).is_ok());
/// let err = check_range(&Integer::from_i128(-1), Some(0), None).unwrap_err();
/// assert_eq!(err.to_string(), "INTEGER value outside (0..MAX)");
/// ```
#[inline]
pub fn check_range<T: ConstrainedValue + ?Sized>(
    value: &T,
    min: Option<i64>,
    max: Option<i64>,
) -> Result<()> {
    let v = value.constrained_value();
    if min.map_or(true, |m| v >= i128::from(m)) && max.map_or(true, |m| v <= i128::from(m)) {
        Ok(())
    } else {
        Err(Error::ValueConstraint {
            min: min.unwrap_or(i64::MIN),
            max: max.unwrap_or(i64::MAX),
        })
    }
}

macro_rules! size_by {
    ($($t:ty => |$v:ident| $count:expr;)*) => {$(
        impl<'a> ConstrainedSize for $t {
            #[inline]
            fn constrained_size(&self) -> usize {
                let $v = self;
                $count
            }
        }
    )*};
}

// Character strings held as UTF-8: their octets bound their characters.
macro_rules! size_by_chars {
    ($($t:ty => |$v:ident| $text:expr;)*) => {$(
        impl<'a> ConstrainedSize for $t {
            #[inline]
            fn constrained_size(&self) -> usize {
                let $v = self;
                $text.chars().count()
            }

            #[inline]
            fn size_bounds(&self) -> (usize, usize) {
                let $v = self;
                let n = $text.len();
                ((n + 3) / 4, n)
            }
        }
    )*};
}

size_by_chars! {
    Utf8String<'a> => |v| v.as_str();
    BmpString => |v| v.0.as_str();
    UniversalString => |v| v.0.as_str();
    String => |v| v.as_str();
    &'a str => |v| *v;
}

size_by! {
    OctetString<'a> => |v| v.as_bytes().len();
    &'a [u8] => |v| v.len();
    BitString<'a> => |v| v.bit_len();
    NumericString<'a> => |v| v.as_str().len();
    PrintableString<'a> => |v| v.as_str().len();
    Ia5String<'a> => |v| v.as_str().len();
    VisibleString<'a> => |v| v.as_str().len();
    TeletexString<'a> => |v| v.as_bytes().len();
}

// A recursive type's field is boxed: the box's size is its value's.
impl<T: ConstrainedSize + ?Sized> ConstrainedSize for alloc::boxed::Box<T> {
    #[inline]
    fn constrained_size(&self) -> usize {
        (**self).constrained_size()
    }

    #[inline]
    fn size_bounds(&self) -> (usize, usize) {
        (**self).size_bounds()
    }
}

impl<T> ConstrainedSize for [T] {
    #[inline]
    fn constrained_size(&self) -> usize {
        self.len()
    }
}

impl<T> ConstrainedSize for Vec<T> {
    #[inline]
    fn constrained_size(&self) -> usize {
        self.len()
    }
}

impl<T> ConstrainedSize for SequenceOf<T> {
    #[inline]
    fn constrained_size(&self) -> usize {
        self.0.len()
    }
}

impl<T> ConstrainedSize for SetOf<T> {
    #[inline]
    fn constrained_size(&self) -> usize {
        self.0.len()
    }
}

impl<'a, T: LazyElement<'a>> ConstrainedSize for LazySequenceOf<'a, T> {
    #[inline]
    fn constrained_size(&self) -> usize {
        self.len()
    }
}

impl<'a, T: LazyElement<'a>> ConstrainedSize for LazySetOf<'a, T> {
    #[inline]
    fn constrained_size(&self) -> usize {
        self.len()
    }
}

macro_rules! value_of_primitive {
    ($($t:ty),*) => {$(
        impl ConstrainedValue for $t {
            #[inline]
            fn constrained_value(&self) -> i128 {
                i128::try_from(*self).unwrap_or(i128::MAX)
            }
        }
    )*};
}

value_of_primitive!(u8, u16, u32, u64, u128, usize, i8, i16, i32, i64, i128, isize);

impl<T: ConstrainedValue + ?Sized> ConstrainedValue for alloc::boxed::Box<T> {
    #[inline]
    fn constrained_value(&self) -> i128 {
        (**self).constrained_value()
    }
}

impl<'a> ConstrainedValue for Integer<'a> {
    #[inline]
    fn constrained_value(&self) -> i128 {
        match self.as_i128() {
            Ok(v) => v,
            Err(_) if self.is_negative() => i128::MIN,
            Err(_) => i128::MAX,
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn size_bounds_are_inclusive_and_count_what_the_type_counts() {
        let three = alloc::vec![1u8, 2, 3];
        // (min, max, accepted)
        let table = [
            (3, Some(3), true),
            (1, None, true),
            (4, None, false),
            (0, Some(2), false),
            (0, Some(0), false),
        ];
        for &(min, max, ok) in table.iter() {
            assert_eq!(
                check_size(&three, min, max).is_ok(),
                ok,
                "{} {:?}",
                min,
                max
            );
        }
        let bits = BitString::new(6, &[0xc0u8][..]).unwrap();
        assert_eq!(bits.constrained_size(), 2);
        assert_eq!(
            Utf8String::new("€€").unwrap().constrained_size(),
            2,
            "characters, not octets"
        );
        assert_eq!(
            check_size(&three, 4, Some(8)),
            Err(Error::SizeConstraint {
                min: 4,
                max: 8,
                found: 3
            })
        );
    }

    #[test]
    fn strings_decided_by_their_octets_agree_with_their_characters() {
        // (text, min, max): the octets alone decide some, the characters
        // the others, and both must say what counting says.
        let table: [(&str, u32, Option<u32>); 9] = [
            ("", 0, Some(0)),
            ("", 1, None),
            ("abc", 3, Some(3)),
            ("€€€", 3, Some(3)),
            ("€€€", 4, None),
            ("€€€", 1, Some(2)),
            ("€€€", 1, Some(9)),
            ("𝄞𝄞", 1, Some(2)),
            ("𝄞𝄞", 3, None),
        ];
        for &(text, min, max) in table.iter() {
            let chars = text.chars().count();
            let want = chars >= min as usize && max.map_or(true, |m| chars <= m as usize);
            let utf8 = Utf8String::new(text).unwrap();
            assert_eq!(check_size(&utf8, min, max).is_ok(), want, "{:?}", text);
            assert_eq!(check_size(&String::from(text), min, max).is_ok(), want);
            if !want {
                assert_eq!(
                    check_size(&text, min, max),
                    Err(Error::SizeConstraint {
                        min,
                        max: max.unwrap_or(u32::MAX),
                        found: chars as u32
                    })
                );
            }
        }
    }

    #[test]
    fn ranges_compare_across_every_integer_width() {
        assert!(check_range(&u64::MAX, Some(0), None).is_ok());
        assert!(check_range(&u64::MAX, None, Some(i64::MAX)).is_err());
        assert!(check_range(&i8::MIN, Some(-128), Some(127)).is_ok());
        assert!(check_range(&-1i32, Some(0), None).is_err());
        // Beyond i128, on the side its sign says.
        let huge = Integer::from_bytes(&[0x7f; 20][..]).unwrap();
        let tiny = Integer::from_bytes(&[0x80; 20][..]).unwrap();
        assert!(check_range(&huge, Some(0), None).is_ok());
        assert!(check_range(&huge, None, Some(i64::MAX)).is_err());
        assert!(check_range(&tiny, None, Some(0)).is_ok());
        assert!(check_range(&tiny, Some(i64::MIN), None).is_err());
        assert_eq!(
            check_range(&300u32, Some(0), Some(255))
                .unwrap_err()
                .to_string(),
            "INTEGER value outside (0..255)"
        );
    }
}
