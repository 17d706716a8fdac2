//! BIT STRING of a type with named bits (`BIT STRING { name(n), … }`): the
//! bits as a set of positions, which DER writes without trailing zero bits,
//! and the `named_bits!` macro that gives such a type its names.

use crate::error::tag::Tag;
use crate::error::{DerRule, Error, InvalidValue, ParseResult, Result};
use crate::traits::{CheckDerConstraints, FromDer, Tagged, ToStatic};
use crate::types::octets::{der_unused_bits, split_bits, BitString};
use crate::wire::any::Any;
use core::convert::TryFrom;
use core::fmt;

/// The bits of a BIT STRING whose type names its bits: bit `n` is the
/// bit of position `n`, counted from the first bit of the string, as
/// X.680 numbers named bits. Trailing zero bits mean nothing in such a type
/// (X.680 22.7), so a value is the set of the positions that are one; bits
/// no name covers are kept like the others. Positions up to 127 are held:
/// a one bit beyond is refused when read.
///
/// DER writes the string without trailing zero bits (X.690 11.2.2) and
/// refuses a string that has them; BER reads both. [`named_bits!`](crate::named_bits!)
/// wraps this type in one of named constants.
#[derive(Clone, Copy, Default, PartialEq, Eq, Hash, PartialOrd, Ord)]
pub struct NamedBits {
    bits: u128,
}

const TOO_LONG: &InvalidValue = &InvalidValue {
    ty: "BIT STRING",
    reason: "a named bit beyond position 127 is one",
};

impl NamedBits {
    /// No bit set: the empty string.
    pub const EMPTY: NamedBits = NamedBits { bits: 0 };

    /// The bits of this mask: position `n` is `1 << n`.
    #[must_use]
    pub const fn from_mask(bits: u128) -> NamedBits {
        NamedBits { bits }
    }

    /// Only bit `n` set; `n` is at most 127.
    #[must_use]
    pub const fn bit(n: u32) -> NamedBits {
        NamedBits { bits: 1 << n }
    }

    /// The mask: position `n` is `1 << n`.
    #[must_use]
    pub const fn mask(self) -> u128 {
        self.bits
    }

    /// Whether bit `n` is one; a position beyond 127 is zero.
    #[must_use]
    pub const fn get(self, n: u32) -> bool {
        n < 128 && self.bits & (1 << n) != 0
    }

    /// Whether every bit of `other` is one here.
    #[must_use]
    pub const fn contains(self, other: NamedBits) -> bool {
        self.bits & other.bits == other.bits
    }

    /// The bits of both.
    #[must_use]
    pub const fn union(self, other: NamedBits) -> NamedBits {
        NamedBits {
            bits: self.bits | other.bits,
        }
    }

    /// These bits without those of `other`.
    #[must_use]
    pub const fn without(self, other: NamedBits) -> NamedBits {
        NamedBits {
            bits: self.bits & !other.bits,
        }
    }

    /// Whether no bit is one.
    #[must_use]
    pub const fn is_empty(self) -> bool {
        self.bits == 0
    }

    /// The length of the string DER writes: one past the last one bit.
    #[must_use]
    pub const fn bit_len(self) -> usize {
        128 - self.bits.leading_zeros() as usize
    }

    /// The positions that are one, ascending.
    pub fn positions(self) -> impl Iterator<Item = u32> {
        (0..128).filter(move |&n| self.get(n))
    }

    /// The bits of a BIT STRING of any length, its trailing zero bits
    /// dropped.
    pub fn from_bit_string(s: &BitString) -> Result<NamedBits> {
        from_octets(s.as_bytes(), s.unused_bits())
    }

    /// The BIT STRING DER writes: the unused-bit count, the octets and how
    /// many of them there are. Octet `i` holds positions `8i` to `8i + 7`
    /// from its most significant bit down, the mask's bits of that octet
    /// reversed.
    fn octets(self) -> (u8, [u8; 16], usize) {
        let len = self.bit_len();
        let n = (len + 7) / 8;
        let mut out = [0u8; 16];
        for (i, octet) in out.iter_mut().enumerate().take(n) {
            *octet = ((self.bits >> (8 * i)) as u8).reverse_bits();
        }
        ((n * 8 - len) as u8, out, n)
    }
}

/// The positions that are one in these octets, whose last `unused` bits
/// are not part of the string.
fn from_octets(data: &[u8], unused: u8) -> Result<NamedBits> {
    let mut bits = 0u128;
    for (i, &octet) in data.iter().enumerate() {
        let octet = if i + 1 == data.len() {
            octet & !((1u16 << unused) - 1) as u8
        } else {
            octet
        };
        if octet == 0 {
            continue;
        }
        if i >= 16 {
            return Err(Error::InvalidValue(TOO_LONG));
        }
        bits |= u128::from(octet.reverse_bits()) << (8 * i);
    }
    Ok(NamedBits { bits })
}

/// The DER rules of a named-bit string's content: unused bits zero, and no
/// trailing zero bit, so the last bit of the string is one.
#[inline]
fn der_content(content: &[u8]) -> Result<NamedBits> {
    let (unused, rest) = split_bits(content)?;
    der_unused_bits(unused, rest)?;
    match rest.last() {
        Some(&last) if last & (1 << unused) == 0 => {
            Err(Error::NonDer(DerRule::NamedBitTrailingZero))
        }
        _ => from_octets(rest, unused),
    }
}

impl fmt::Debug for NamedBits {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_set().entries(self.positions()).finish()
    }
}

impl<'a> TryFrom<Any<'a>> for NamedBits {
    type Error = Error;
    fn try_from(any: Any<'a>) -> Result<NamedBits> {
        NamedBits::from_bit_string(&BitString::try_from(any)?)
    }
}

impl Tagged for NamedBits {
    const TAG: Tag = Tag::BitString;
}

impl CheckDerConstraints for NamedBits {
    fn check_constraints(any: &Any) -> Result<()> {
        crate::types::octets::check_string(any, Tag::BitString)?;
        der_content(any.data).map(|_| ())
    }
}

impl<'a> FromDer<'a, Error> for NamedBits {
    const NESTS: bool = false;

    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, NamedBits, Error> {
        let read = Any::read_der(bytes).and_then(|(rem, any)| {
            crate::types::octets::check_string(&any, Tag::BitString)?;
            Ok((rem, der_content(any.data)?))
        });
        read.map_err(|e| {
            crate::error::trail::note_type::<NamedBits>(bytes);
            crate::error::nom::Err::Error(e)
        })
    }
}

impl ToStatic for NamedBits {
    type Owned = NamedBits;
    fn to_static(&self) -> NamedBits {
        *self
    }
}

#[cfg(feature = "std")]
impl crate::traits::ToDer for NamedBits {
    fn to_der_len(&self) -> Result<usize> {
        let n = self.octets().2 + 1;
        Ok(crate::wire::header::Header::new(
            crate::error::tag::Class::Universal,
            false,
            Tag::BitString,
            crate::wire::header::Length::Definite(n),
        )
        .der_len()?
            + n)
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        crate::wire::header::Header::new(
            crate::error::tag::Class::Universal,
            false,
            Tag::BitString,
            crate::wire::header::Length::Definite(self.octets().2 + 1),
        )
        .write_der_header(w)
    }
    fn write_der_content(
        &self,
        w: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize> {
        let (unused, octets, n) = self.octets();
        w.write_all(&[unused])?;
        w.write_all(&octets[..n])?;
        Ok(n + 1)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        Ok((false, self.octets().2 + 1))
    }
}

/// A type of named bits, `BIT STRING { name(n), … }`: a struct around
/// [`NamedBits`] with one constant a name, which reads and writes itself
/// as a BIT STRING (DER without trailing zero bits) and keeps the bits no
/// name covers.
///
/// ```
/// use tlvcore::*;
///
/// named_bits! {
///     /// KeyUsage ::= BIT STRING { digitalSignature (0), nonRepudiation (1),
///     ///     keyEncipherment (2), dataEncipherment (3), keyAgreement (4),
///     ///     keyCertSign (5), cRLSign (6), encipherOnly (7), decipherOnly (8) }
///     pub struct KeyUsage {
///         DIGITAL_SIGNATURE = 0,
///         NON_REPUDIATION = 1,
///         KEY_ENCIPHERMENT = 2,
///         DATA_ENCIPHERMENT = 3,
///         KEY_AGREEMENT = 4,
///         KEY_CERT_SIGN = 5,
///         CRL_SIGN = 6,
///         ENCIPHER_ONLY = 7,
///         DECIPHER_ONLY = 8,
///     }
/// }
///
/// // keyCertSign and cRLSign: seven bits, the last one.
/// let usage = KeyUsage::from_der_exact(b"\x03\x02\x01\x06").unwrap();
/// assert!(usage.contains(KeyUsage::KEY_CERT_SIGN | KeyUsage::CRL_SIGN));
/// assert!(!usage.contains(KeyUsage::DIGITAL_SIGNATURE));
/// assert_eq!(format!("{:?}", usage), "KeyUsage(KEY_CERT_SIGN | CRL_SIGN)");
/// assert_eq!(usage.to_der_vec().unwrap(), b"\x03\x02\x01\x06");
///
/// // The same bits with a trailing zero bit are BER, not DER.
/// assert!(KeyUsage::from_der_exact(b"\x03\x02\x00\x06").is_err());
/// assert_eq!(KeyUsage::from_ber_exact(b"\x03\x02\x00\x06").unwrap(), usage);
///
/// // A bit without a name is kept and written back.
/// let more = KeyUsage::from_der_exact(b"\x03\x03\x06\x80\x40").unwrap();
/// assert_eq!(more.unnamed(), NamedBits::bit(9));
/// assert_eq!(format!("{:?}", more), "KeyUsage(DIGITAL_SIGNATURE | bit 9)");
/// assert_eq!(more.to_der_vec().unwrap(), b"\x03\x03\x06\x80\x40");
/// ```
///
/// Each constant is a value with its one bit set; `|` joins them,
/// `contains`, `insert` and `remove` test and change them, `bits` gives
/// the [`NamedBits`] inside and `unnamed` the bits no constant names. The
/// type derives `Clone`, `Copy`, `Default`, the comparisons and `Hash`
/// itself, and prints its names with `Debug`; attributes given before
/// `struct` (its documentation) are kept.
#[macro_export]
macro_rules! named_bits {
    (
        $(#[$attr:meta])*
        $vis:vis struct $name:ident {
            $($bit:ident = $n:expr),* $(,)?
        }
    ) => {
        $(#[$attr])*
        #[derive(Clone, Copy, Default, PartialEq, Eq, Hash, PartialOrd, Ord)]
        $vis struct $name($crate::NamedBits);

        #[allow(dead_code)]
        impl $name {
            $(
                #[allow(missing_docs)]
                pub const $bit: $name = $name($crate::NamedBits::bit($n));
            )*

            /// Every name, with its bit, in the order of the definition.
            pub const NAMES: &'static [(&'static str, $name)] =
                &[$((::core::stringify!($bit), $name::$bit)),*];

            /// The value of these bits.
            pub const fn from_bits(bits: $crate::NamedBits) -> $name {
                $name(bits)
            }

            /// The bits, named or not.
            pub const fn bits(self) -> $crate::NamedBits {
                self.0
            }

            /// Every named bit set.
            pub const fn all() -> $name {
                $name($crate::NamedBits::from_mask(0 $(| (1u128 << $n))*))
            }

            /// Whether every bit of `other` is set here.
            pub const fn contains(self, other: $name) -> bool {
                self.0.contains(other.0)
            }

            /// Sets the bits of `other`.
            pub fn insert(&mut self, other: $name) {
                self.0 = self.0.union(other.0);
            }

            /// Clears the bits of `other`.
            pub fn remove(&mut self, other: $name) {
                self.0 = self.0.without(other.0);
            }

            /// Whether no bit is set.
            pub const fn is_empty(self) -> bool {
                self.0.is_empty()
            }

            /// The bits set that no name covers.
            pub const fn unnamed(self) -> $crate::NamedBits {
                self.0.without($name::all().0)
            }
        }

        impl ::core::ops::BitOr for $name {
            type Output = $name;
            fn bitor(self, other: $name) -> $name {
                $name(self.0.union(other.0))
            }
        }

        impl ::core::fmt::Debug for $name {
            fn fmt(&self, f: &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
                $crate::__private_0_1::named_bits_debug(f, ::core::stringify!($name), self.0, $name::NAMES.iter().map(|&(n, b)| (n, b.0)))
            }
        }

        impl<'a> ::core::convert::TryFrom<$crate::Any<'a>> for $name {
            type Error = $crate::Error;
            fn try_from(any: $crate::Any<'a>) -> $crate::Result<$name> {
                <$crate::NamedBits as ::core::convert::TryFrom<$crate::Any<'a>>>::try_from(any).map($name)
            }
        }

        impl $crate::Tagged for $name {
            const TAG: $crate::Tag = $crate::Tag::BitString;
        }

        impl $crate::CheckDerConstraints for $name {
            fn check_constraints(any: &$crate::Any) -> $crate::Result<()> {
                <$crate::NamedBits as $crate::CheckDerConstraints>::check_constraints(any)
            }
        }

        impl<'a> $crate::FromDer<'a, $crate::Error> for $name {
            const NESTS: bool = false;
            fn from_der(bytes: &'a [u8]) -> $crate::ParseResult<'a, $name, $crate::Error> {
                match <$crate::NamedBits as $crate::FromDer<'a, $crate::Error>>::from_der(bytes) {
                    Ok((rest, bits)) => Ok((rest, $name(bits))),
                    Err(e) => Err(e),
                }
            }
        }

        impl $crate::ToStatic for $name {
            type Owned = $name;
            fn to_static(&self) -> $name {
                *self
            }
        }

        $crate::named_bits_to_der!($name);
    };
}

/// The encoder of a `named_bits!` type, there when this crate is built
/// with `std`: decided by this crate's feature, not by the user's, so that
/// the type encodes wherever `ToDer` exists.
#[cfg(feature = "std")]
#[doc(hidden)]
#[macro_export]
macro_rules! named_bits_to_der {
    ($name:ident) => {
        impl $crate::ToDer for $name {
            fn to_der_len(&self) -> $crate::Result<usize> {
                $crate::ToDer::to_der_len(&self.0)
            }
            fn write_der_header(
                &self,
                w: &mut dyn ::std::io::Write,
            ) -> $crate::SerializeResult<usize> {
                $crate::ToDer::write_der_header(&self.0, w)
            }
            fn write_der_content(
                &self,
                w: &mut dyn ::std::io::Write,
            ) -> $crate::SerializeResult<usize> {
                $crate::ToDer::write_der_content(&self.0, w)
            }
            fn der_form(&self) -> $crate::Result<(bool, usize)> {
                $crate::ToDer::der_form(&self.0)
            }
        }
    };
}

#[cfg(not(feature = "std"))]
#[doc(hidden)]
#[macro_export]
macro_rules! named_bits_to_der {
    ($name:ident) => {};
}

/// `Name(A | B | bit 12)`: the names of the bits set, then the positions
/// no name covers.
#[doc(hidden)]
pub fn debug(
    f: &mut fmt::Formatter<'_>,
    ty: &str,
    bits: NamedBits,
    names: impl Iterator<Item = (&'static str, NamedBits)>,
) -> fmt::Result {
    write!(f, "{}(", ty)?;
    let mut rest = bits;
    let mut first = true;
    for (name, bit) in names {
        if bits.contains(bit) && !bit.is_empty() {
            f.write_str(if first { "" } else { " | " })?;
            f.write_str(name)?;
            rest = rest.without(bit);
            first = false;
        }
    }
    for p in rest.positions() {
        f.write_str(if first { "" } else { " | " })?;
        write!(f, "bit {}", p)?;
        first = false;
    }
    f.write_str(")")
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn der_refuses_trailing_zero_bits_and_ber_drops_them() {
        // (content octets, DER's verdict, the bits either reading gives)
        let table: [(&[u8], Option<DerRule>, u128); 8] = [
            (&[0x00], None, 0),
            (&[0x07, 0x80], None, 1),
            (&[0x00, 0x80], Some(DerRule::NamedBitTrailingZero), 1),
            (&[0x01, 0x06], None, 0b110_0000),
            (
                &[0x00, 0x06],
                Some(DerRule::NamedBitTrailingZero),
                0b110_0000,
            ),
            (&[0x07, 0x80, 0x80], None, 0x101),
            (&[0x07, 0x80, 0x00], Some(DerRule::NamedBitTrailingZero), 1),
            (&[0x07, 0x81], Some(DerRule::UnusedBitsNotZero), 1),
        ];
        for (content, rule, bits) in table.iter() {
            assert_eq!(
                der_content(content).err(),
                rule.map(Error::NonDer),
                "{:02x?}",
                content
            );
            let (unused, rest) = split_bits(content).unwrap();
            assert_eq!(from_octets(rest, unused).unwrap().mask(), *bits);
        }
    }

    #[test]
    fn positions_past_127_are_refused_only_when_one() {
        let mut long = alloc::vec![0x00u8; 18];
        long[0] = 0x80;
        assert_eq!(from_octets(&long, 0).unwrap(), NamedBits::bit(0));
        long[17] = 0x01;
        assert_eq!(from_octets(&long, 0), Err(Error::InvalidValue(TOO_LONG)));
        long[17] = 0;
        long[15] = 0x01;
        assert_eq!(from_octets(&long, 0).unwrap().mask(), 1 | 1 << 127);
    }

    #[cfg(feature = "std")]
    #[test]
    fn the_encoder_writes_the_shortest_string() {
        use crate::traits::ToDer;
        let table: [(u128, &[u8]); 5] = [
            (0, b"\x03\x01\x00"),
            (1, b"\x03\x02\x07\x80"),
            (1 << 7, b"\x03\x02\x00\x01"),
            (1 << 8, b"\x03\x03\x07\x00\x80"),
            (
                1 << 127,
                b"\x03\x11\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01",
            ),
        ];
        for (mask, der) in table.iter() {
            let v = NamedBits::from_mask(*mask);
            assert_eq!(v.to_der_vec().unwrap(), *der, "{:x}", mask);
            assert_eq!(v.to_der_len().unwrap(), der.len());
            assert_eq!(NamedBits::from_der_exact(der).unwrap(), v);
        }
    }
}
