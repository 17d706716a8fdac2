//! `Element`: any element, as `Any` reads it, whose content may be owned,
//! so that the owned copy `to_static` makes is freed with it.

use crate::error::{Error, ParseResult, Result};
use crate::traits::{CheckDerConstraints, ErrorOf, FromDer, Probe, ToStatic};
use crate::wire::any::Any;
use crate::wire::header::Header;
use alloc::borrow::Cow;
use core::convert::TryFrom;

/// One element of any type, like [`Any`], whose content octets are
/// borrowed from the input when read and owned once copied: the field type
/// for an untyped value that a program keeps with
/// [`to_static`](ToStatic::to_static). `Any`'s content is a plain slice,
/// which its owned copy can only make by leaking; this one's is freed when
/// the copy is dropped.
///
/// It reads, checks and writes as `Any` does; [`as_any`](Element::as_any)
/// lends it as one for the decoders that take an `Any`.
///
/// ```
/// use core::convert::TryFrom;
/// use tlvcore::*;
///
/// #[derive(DerSequence, ToDerSequence, ToStatic, Debug, PartialEq)]
/// pub struct Attribute<'a> {
///     pub attr_type: Oid<'a>,
///     pub attr_value: Element<'a>,
/// }
///
/// let der = b"\x30\x0a\x06\x03\x55\x04\x03\x0c\x03abc".to_vec();
/// let kept: Attribute<'static> = Attribute::from_der_exact(&der).unwrap().to_static();
/// drop(der);
/// let value = Utf8String::try_from(kept.attr_value.as_any()).unwrap();
/// assert_eq!(value.as_str(), "abc");
/// assert_eq!(kept.to_der_vec().unwrap(), b"\x30\x0a\x06\x03\x55\x04\x03\x0c\x03abc");
/// ```
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub struct Element<'a> {
    /// Identifier and length octets as read.
    pub header: Header,
    data: Cow<'a, [u8]>,
}

impl<'a> Element<'a> {
    /// The element of this header and content.
    pub fn new<D: Into<Cow<'a, [u8]>>>(header: Header, data: D) -> Element<'a> {
        Element {
            header,
            data: data.into(),
        }
    }

    /// The element `any` is, borrowing its content.
    pub fn borrowing(any: Any<'a>) -> Element<'a> {
        Element {
            header: any.header,
            data: Cow::Borrowed(any.data),
        }
    }

    /// The content octets.
    pub fn data(&self) -> &[u8] {
        &self.data
    }

    /// The element as an [`Any`] borrowing from this value.
    pub fn as_any(&self) -> Any<'_> {
        Any::new(self.header, &self.data)
    }
}

// `TryFrom` rather than `From`, which would bring core's `TryFrom` of
// error `Infallible`: the readers want the runtime's error.
impl<'a> TryFrom<Any<'a>> for Element<'a> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<Element<'a>> {
        Ok(Element::borrowing(any))
    }
}

impl<'a> Probe for Element<'a> {
    #[inline]
    fn probe(header: &Header) -> bool {
        Any::probe(header)
    }

    const ANY_HEADER: bool = <Any as Probe>::ANY_HEADER;
    const SPENDS: bool = <Any as Probe>::SPENDS;
}

impl<'a> ErrorOf<'a> for Element<'a> {
    type Error = Error;
}

impl<'a> FromDer<'a, Error> for Element<'a> {
    const NESTS: bool = false;

    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self, Error> {
        let (rest, any) = Any::from_der(bytes)?;
        Ok((rest, Element::borrowing(any)))
    }
}

impl<'a> CheckDerConstraints for Element<'a> {
    fn check_constraints(any: &Any) -> Result<()> {
        Any::check_constraints(any)
    }
}

impl<'a> ToStatic for Element<'a> {
    type Owned = Element<'static>;
    fn to_static(&self) -> Element<'static> {
        Element {
            header: self.header,
            data: Cow::Owned(self.data.to_vec()),
        }
    }
}

#[cfg(feature = "std")]
impl<'a> crate::traits::ToDer for Element<'a> {
    fn to_der_len(&self) -> Result<usize> {
        self.as_any().to_der_len()
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        self.as_any().write_der_header(w)
    }
    fn write_der_content(
        &self,
        w: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize> {
        self.as_any().write_der_content(w)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        self.as_any().der_form()
    }
}

#[cfg(all(test, feature = "std"))]
mod tests {
    use super::*;
    use crate::traits::{FromBer, ToDer};

    #[test]
    fn reads_checks_and_writes_as_any_does() {
        // (input, DER reads it, the DER both write after a BER reading)
        let table: [(&[u8], bool, &[u8]); 3] = [
            (b"\x0c\x02ab", true, b"\x0c\x02ab"),
            // Indefinite length: BER, written definite.
            (b"\x30\x80\x05\x00\x00\x00", false, b"\x30\x02\x05\x00"),
            // A BOOLEAN of content 0x01 inside: no DER form to write.
            (b"\x30\x03\x01\x01\x01", false, b""),
        ];
        for (input, der_ok, written) in table.iter() {
            let any = Any::from_der(input).map(|r| r.1);
            let element = Element::from_der(input).map(|r| r.1);
            assert_eq!(any.is_ok(), *der_ok, "{:02x?}", input);
            assert_eq!(element.is_ok(), *der_ok, "{:02x?}", input);
            let (_, any) = Any::from_ber(input).unwrap();
            let (_, element) = Element::from_ber(input).unwrap();
            let copy = element.to_static();
            assert_eq!(copy, element);
            for v in [any.to_der_vec().ok(), copy.to_der_vec().ok()].iter() {
                assert_eq!(v.as_deref().unwrap_or(b""), *written, "{:02x?}", input);
            }
        }
    }
}
