//! Shared DER writing for the built-in types: each states its identifier and
//! content, and gets `ToDer` from that.

use crate::error::{Result, SerializeResult};
use crate::header::{Class, Header, Length, Tag};
use crate::traits::ToDer;
use std::io::Write;

pub mod sealed {
    use super::*;

    /// Identifier and content of a built-in type.
    pub trait Encode {
        fn identity(&self) -> (Class, bool, Tag);
        fn content_len(&self) -> Result<usize>;
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize>;
    }
}

use sealed::Encode;

// A blanket impl over `Encode` would collide with the impls for `&T` and
// `Box<T>`, which other crates could meet through `Encode`; a list it is.
macro_rules! via_encode {
    ($($t:ty),* $(,)?) => {$(
        impl<'a> ToDer for $t {
            #[inline]
            fn to_der_len(&self) -> Result<usize> {
                encoded_len(self)
            }
            #[inline]
            fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
                encoded_header(self, writer)
            }
            #[inline]
            fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
                self.write_content(writer)
            }
        }
    )*};
}

use crate::types::{boolean::*, integer::*, octets::*, oid::*, seq::*, strings::*, time::*};

via_encode!(
    bool,
    Boolean,
    Null,
    (),
    u8,
    u16,
    u32,
    u64,
    u128,
    usize,
    i8,
    i16,
    i32,
    i64,
    i128,
    isize,
    Integer<'a>,
    Enumerated,
    OctetString<'a>,
    [u8],
    BitString<'a>,
    Oid<'a>,
    Utf8String<'a>,
    NumericString<'a>,
    PrintableString<'a>,
    Ia5String<'a>,
    VisibleString<'a>,
    str,
    String,
    TeletexString<'a>,
    BmpString,
    UniversalString,
    UtcTime,
    GeneralizedTime,
    Sequence<'a>,
    Set<'a>,
);

#[inline]
fn encoded_len<T: Encode + ?Sized>(v: &T) -> Result<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Ok(Header::new(class, constructed, tag, Length::Definite(len)).der_len()? + len)
}

#[inline]
fn encoded_header<T: Encode + ?Sized>(v: &T, writer: &mut dyn Write) -> SerializeResult<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Header::new(class, constructed, tag, Length::Definite(len)).write_der_header(writer)
}

#[inline]
pub(crate) fn put(w: &mut dyn Write, bytes: &[u8]) -> SerializeResult<usize> {
    w.write_all(bytes)?;
    Ok(bytes.len())
}

impl<T: ToDer + ?Sized> ToDer for &T {
    fn to_der_len(&self) -> Result<usize> {
        (**self).to_der_len()
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_header(writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_content(writer)
    }
}

impl<T: ToDer + ?Sized> ToDer for Box<T> {
    fn to_der_len(&self) -> Result<usize> {
        (**self).to_der_len()
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_header(writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        (**self).write_der_content(writer)
    }
}

/// An absent optional value writes nothing.
impl<T: ToDer> ToDer for Option<T> {
    fn to_der_len(&self) -> Result<usize> {
        self.as_ref().map_or(Ok(0), ToDer::to_der_len)
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        self.as_ref().map_or(Ok(0), |v| v.write_der_header(writer))
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        self.as_ref().map_or(Ok(0), |v| v.write_der_content(writer))
    }
}

impl<'a> ToDer for crate::Any<'a> {
    fn to_der_len(&self) -> Result<usize> {
        Ok(self.own_header().der_len()? + self.data.len())
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        self.own_header().write_der_header(writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        put(writer, self.data)
    }
}

impl<'a> crate::Any<'a> {
    // A BER element read with an indefinite length is written definite.
    fn own_header(&self) -> Header {
        Header {
            length: Length::Definite(self.data.len()),
            ..self.header
        }
    }
}
