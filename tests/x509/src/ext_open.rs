//! Extension values read through an open type: the value inside each
//! extension's OCTET STRING, of the type its extnID selects, with KeyUsage
//! as named bits held to DER's rule for them.

use tlvcore::*;

use crate::ext::{BasicConstraints, ExtKeyUsage, GeneralNames, SubjectKeyIdentifier};
use crate::{DecodeFailure, Extension, Extensions};

/// The identifiers the alternatives below are chosen by.
pub mod ids {
    use tlvcore::{oid, Oid};

    pub const SUBJECT_KEY_IDENTIFIER: Oid<'static> = oid!("2.5.29.14");
    pub const KEY_USAGE: Oid<'static> = oid!("2.5.29.15");
    pub const SUBJECT_ALT_NAME: Oid<'static> = oid!("2.5.29.17");
    pub const BASIC_CONSTRAINTS: Oid<'static> = oid!("2.5.29.19");
    pub const EXT_KEY_USAGE: Oid<'static> = oid!("2.5.29.37");
}

named_bits! {
    /// KeyUsage ::= BIT STRING { digitalSignature (0), nonRepudiation (1),
    ///     keyEncipherment (2), dataEncipherment (3), keyAgreement (4),
    ///     keyCertSign (5), cRLSign (6), encipherOnly (7), decipherOnly (8) }
    pub struct KeyUsage {
        DIGITAL_SIGNATURE = 0,
        NON_REPUDIATION = 1,
        KEY_ENCIPHERMENT = 2,
        DATA_ENCIPHERMENT = 3,
        KEY_AGREEMENT = 4,
        KEY_CERT_SIGN = 5,
        CRL_SIGN = 6,
        ENCIPHER_ONLY = 7,
        DECIPHER_ONLY = 8,
    }
}

impl KeyUsage {
    /// RFC 5280's names of the bits that are set, in bit order; the bits
    /// past decipherOnly have none.
    pub fn names(self) -> Vec<&'static str> {
        let bits = self.bits();
        (0u32..)
            .zip(crate::ext::KEY_USAGE_NAMES.iter())
            .filter(|(n, _)| bits.get(*n))
            .map(|(_, name)| *name)
            .collect()
    }
}

/// The value an extension's OCTET STRING carries. The lists are
/// `SIZE (1..MAX)`, which their types check reading and writing.
#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum ExtensionValue<'a> {
    #[oid(ids::BASIC_CONSTRAINTS)]
    BasicConstraints(Encapsulated<BasicConstraints>),
    #[oid(ids::KEY_USAGE)]
    KeyUsage(Encapsulated<KeyUsage>),
    #[oid(ids::SUBJECT_KEY_IDENTIFIER)]
    SubjectKeyIdentifier(Encapsulated<SubjectKeyIdentifier<'a>>),
    #[oid(ids::EXT_KEY_USAGE)]
    ExtKeyUsage(Encapsulated<ExtKeyUsage<'a>>),
    #[oid(ids::SUBJECT_ALT_NAME)]
    SubjectAltName(Encapsulated<GeneralNames<'a>>),
    /// Any other extension: its OCTET STRING as it is.
    #[other]
    Other(OctetString<'a>),
}

/// Extension with its value typed: the same bytes as [`Extension`], the
/// value read as [`ExtensionValue`].
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct TypedExtension<'a> {
    pub extn_id: Oid<'a>,
    #[default(false)]
    pub critical: bool,
    #[defined_by(extn_id)]
    pub extn_value: ExtensionValue<'a>,
}

/// The extensions of a list, each with its value typed or the reason it
/// is not. A value that breaks its type's rules does not stop the list:
/// the certificate around it reads with the value kept as octets.
pub struct ExtensionValues<'a> {
    rest: &'a [u8],
}

impl<'a> Iterator for ExtensionValues<'a> {
    type Item = (
        Extension<'a>,
        std::result::Result<ExtensionValue<'a>, DecodeFailure>,
    );

    fn next(&mut self) -> Option<Self::Item> {
        // The list was read under DER with the certificate, so each
        // element is one plain Extension, whose OCTET STRING ends it in
        // the shortest form: the open type reads from that header on.
        let (next, plain) = <Extension as FromDer>::from_der(self.rest).ok()?;
        let element = &self.rest[..self.rest.len() - next.len()];
        self.rest = next;
        let n = plain.extn_value.as_bytes().len();
        let value = &element[element.len() - der_header_len(n) - n..];
        let typed = match ExtensionValue::from_der_defined_by(&plain.extn_id, value) {
            Ok(([], v)) => Ok(v),
            // Read again as a whole, for the error's place and path.
            _ => <TypedExtension as FromDer>::from_der_exact(element)
                .map(|t| t.extn_value)
                .map_err(DecodeFailure::from),
        };
        Some((plain, typed))
    }
}

/// The octets of a DER header of a universal primitive element of `n`
/// content octets: the tag, and the length in its shortest form.
fn der_header_len(n: usize) -> usize {
    let long = if n < 0x80 {
        0
    } else {
        ((usize::BITS - n.leading_zeros() + 7) / 8) as usize
    };
    2 + long
}

/// The typed values of an [`Extensions`] list.
pub trait ExtensionsExt<'a> {
    /// Every extension with its value read through [`ExtensionValue`];
    /// none for a list made in memory rather than read.
    fn values(&self) -> ExtensionValues<'a>;
}

impl<'a> ExtensionsExt<'a> for Extensions<'a> {
    fn values(&self) -> ExtensionValues<'a> {
        ExtensionValues {
            rest: self.content().unwrap_or(&[]),
        }
    }
}

impl<'a> crate::Certificate<'a> {
    /// The extensions with their values typed, in order; none for a
    /// certificate without any.
    pub fn extension_values(&self) -> ExtensionValues<'a> {
        match &self.tbs_certificate.extensions {
            Some(list) => list.values(),
            None => ExtensionValues { rest: &[] },
        }
    }
}
