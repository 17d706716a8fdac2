//! The certificate with every tag in a field type (the runtime's tagged
//! wrappers) instead of a helper attribute and DEFAULT fields as options
//! that stay absent: the same bytes as the crate root's structures, read and
//! written through the wrappers' own impls.

use tlvcore::*;

use crate::alg::AlgorithmIdentifier;
use crate::{RdnSequence, SubjectPublicKeyInfo, Validity};

/// Extension with `critical` absent when the encoder left out its DEFAULT.
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Extension<'a> {
    pub extn_id: Oid<'a>,
    #[optional]
    pub critical: Option<bool>,
    pub extn_value: OctetString<'a>,
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct TbsCertificate<'a> {
    #[optional]
    pub version: Option<TaggedExplicit<u32, Error, 0>>,
    pub serial_number: Integer<'a>,
    pub signature: AlgorithmIdentifier<'a>,
    pub issuer: RdnSequence<'a>,
    pub validity: Validity,
    pub subject: RdnSequence<'a>,
    pub subject_public_key_info: SubjectPublicKeyInfo<'a>,
    #[optional]
    pub issuer_unique_id: Option<TaggedImplicit<BitString<'a>, Error, 1>>,
    #[optional]
    pub subject_unique_id: Option<TaggedImplicit<BitString<'a>, Error, 2>>,
    #[optional]
    pub extensions: Option<TaggedExplicit<LazySequenceOf<'a, Extension<'a>>, Error, 3>>,
}

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Certificate<'a> {
    pub tbs_certificate: TbsCertificate<'a>,
    pub signature_algorithm: crate::AlgorithmIdentifier<'a>,
    pub signature_value: BitString<'a>,
}
