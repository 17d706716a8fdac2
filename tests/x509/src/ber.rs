//! The certificate through the BER derives: the two outer SEQUENCEs are
//! BerSequence structs, and the DER-derived parts below them decode inside
//! them as BER, as a DER struct may sit in a BER one.

use tlvcore::*;

use crate::alg::AlgorithmIdentifier;
use crate::{Extensions, Name, SubjectPublicKeyInfo, Validity};

#[derive(BerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct TbsCertificate<'a> {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub serial_number: Integer<'a>,
    pub signature: AlgorithmIdentifier<'a>,
    pub issuer: Name<'a>,
    pub validity: Validity,
    pub subject: Name<'a>,
    pub subject_public_key_info: SubjectPublicKeyInfo<'a>,
    #[tag_implicit(1)]
    #[optional]
    pub issuer_unique_id: Option<BitString<'a>>,
    #[tag_implicit(2)]
    #[optional]
    pub subject_unique_id: Option<BitString<'a>>,
    #[tag_explicit(3)]
    #[optional]
    pub extensions: Option<Extensions<'a>>,
}

#[derive(BerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Certificate<'a> {
    pub tbs_certificate: TbsCertificate<'a>,
    pub signature_algorithm: crate::AlgorithmIdentifier<'a>,
    pub signature_value: BitString<'a>,
}
