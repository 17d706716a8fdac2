//! Shared DER writing: the built-in types state their identifier and content
//! and get `ToDer` from that, and the tagged writers the derived encoders
//! call for fields with a helper tag.

use crate::error::tag::{Class, Tag};
use crate::error::{Result, SerializeResult};
use crate::traits::ToDer;
use crate::wire::header::{Header, Length};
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
        impl<'a> crate::traits::ToDer for $t {
            #[inline]
            fn to_der_len(&self) -> crate::error::Result<usize> {
                crate::encode::encoded_len(self)
            }
            #[inline]
            fn write_der_header(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::encoded_header(self, writer)
            }
            #[inline]
            fn write_der_content(
                &self,
                writer: &mut dyn std::io::Write,
            ) -> crate::error::SerializeResult<usize> {
                crate::encode::sealed::Encode::write_content(self, writer)
            }
            #[inline]
            fn der_form(&self) -> crate::error::Result<(bool, usize)> {
                use crate::encode::sealed::Encode;
                Ok((self.identity().1, self.content_len()?))
            }
        }
    )*};
}
pub(crate) use via_encode;

#[inline]
pub(crate) fn encoded_len<T: Encode + ?Sized>(v: &T) -> Result<usize> {
    let (class, constructed, tag) = v.identity();
    let len = v.content_len()?;
    Ok(Header::new(class, constructed, tag, Length::Definite(len)).der_len()? + len)
}

#[inline]
pub(crate) fn encoded_header<T: Encode + ?Sized>(
    v: &T,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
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
    fn der_form(&self) -> Result<(bool, usize)> {
        (**self).der_form()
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
    fn der_form(&self) -> Result<(bool, usize)> {
        (**self).der_form()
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
    fn der_form(&self) -> Result<(bool, usize)> {
        self.as_ref().map_or(Ok((false, 0)), ToDer::der_form)
    }
}

// The tagged writers take class and number as values, so a field type gets
// one copy of each whatever its tags; the header work is not generic at all.

/// Length of `inner` under the explicit tag `[class number]`: a constructed
/// outer header around the complete inner encoding.
#[inline]
pub fn explicit_der_len<T: ToDer + ?Sized>(inner: &T, class: Class, number: u32) -> Result<usize> {
    tagged_len(class, true, number, inner.to_der_len()?)
}

/// Writes `inner` under the explicit tag `[class number]`.
#[inline]
pub fn write_explicit_der<T: ToDer + ?Sized>(
    inner: &T,
    class: Class,
    number: u32,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let h = write_tagged_header(class, true, number, inner.to_der_len()?, writer)?;
    Ok(h + inner.write_der(writer)?)
}

/// Length of `inner` under the implicit tag `[class number]`, which
/// replaces the inner tag and keeps its form and content.
#[inline]
pub fn implicit_der_len<T: ToDer + ?Sized>(inner: &T, class: Class, number: u32) -> Result<usize> {
    let (constructed, len) = inner.der_form()?;
    tagged_len(class, constructed, number, len)
}

/// Writes `inner` under the implicit tag `[class number]`.
#[inline]
pub fn write_implicit_der<T: ToDer + ?Sized>(
    inner: &T,
    class: Class,
    number: u32,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    let (constructed, len) = inner.der_form()?;
    let h = write_tagged_header(class, constructed, number, len, writer)?;
    Ok(h + inner.write_der_content(writer)?)
}

/// Length of a whole element of `content_len` content octets.
pub(crate) fn tagged_len(
    class: Class,
    constructed: bool,
    number: u32,
    content_len: usize,
) -> Result<usize> {
    let header = Header::new(
        class,
        constructed,
        Tag(number),
        Length::Definite(content_len),
    );
    Ok(header.der_len()? + content_len)
}

pub(crate) fn write_tagged_header(
    class: Class,
    constructed: bool,
    number: u32,
    content_len: usize,
    writer: &mut dyn Write,
) -> SerializeResult<usize> {
    Header::new(
        class,
        constructed,
        Tag(number),
        Length::Definite(content_len),
    )
    .write_der_header(writer)
}
