//! PKCS#7 and CMS SignedData (RFC 5652): the certificates and CRLs it
//! carries and who signed it with what.

use tlvcore::*;

use crate::pkcs10::Attribute;
use crate::{AlgorithmIdentifier, Name};

pub const SIGNED_DATA: &str = "1.2.840.113549.1.7.2";
pub const CONTENT_TYPE: &str = "1.2.840.113549.1.9.3";
pub const MESSAGE_DIGEST: &str = "1.2.840.113549.1.9.4";
pub const SIGNING_TIME: &str = "1.2.840.113549.1.9.5";

/// ContentInfo ::= SEQUENCE { contentType ContentType,
///     content [0] EXPLICIT ANY DEFINED BY contentType }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct ContentInfo<'a> {
    pub content_type: Oid<'a>,
    #[tag_explicit(0)]
    pub content: Any<'a>,
}

/// EncapsulatedContentInfo ::= SEQUENCE { eContentType ContentType,
///     eContent [0] EXPLICIT OCTET STRING OPTIONAL }
///
/// PKCS#7 allowed any type in eContent; it is kept as the element.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct EncapsulatedContentInfo<'a> {
    pub e_content_type: Oid<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub e_content: Option<Any<'a>>,
}

/// IssuerAndSerialNumber ::= SEQUENCE { issuer Name,
///     serialNumber CertificateSerialNumber }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct IssuerAndSerialNumber<'a> {
    pub issuer: Name<'a>,
    pub serial_number: Integer<'a>,
}

/// SignerIdentifier ::= CHOICE {
///     issuerAndSerialNumber IssuerAndSerialNumber,
///     subjectKeyIdentifier  [0] IMPLICIT SubjectKeyIdentifier }
#[derive(DerChoice, Debug, Clone, PartialEq)]
pub enum SignerIdentifier<'a> {
    IssuerAndSerialNumber(IssuerAndSerialNumber<'a>),
    #[tag_implicit(0)]
    SubjectKeyIdentifier(OctetString<'a>),
}

/// ```text
/// SignerInfo ::= SEQUENCE {
///     version            CMSVersion,
///     sid                SignerIdentifier,
///     digestAlgorithm    DigestAlgorithmIdentifier,
///     signedAttrs        [0] IMPLICIT SignedAttributes OPTIONAL,
///     signatureAlgorithm SignatureAlgorithmIdentifier,
///     signature          SignatureValue,
///     unsignedAttrs      [1] IMPLICIT UnsignedAttributes OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct SignerInfo<'a> {
    pub version: u32,
    pub sid: SignerIdentifier<'a>,
    pub digest_algorithm: AlgorithmIdentifier<'a>,
    #[tag_implicit(0)]
    #[optional]
    pub signed_attrs: Option<SetOf<Attribute<'a>>>,
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature: OctetString<'a>,
    #[tag_implicit(1)]
    #[optional]
    pub unsigned_attrs: Option<SetOf<Attribute<'a>>>,
}

/// ```text
/// SignedData ::= SEQUENCE {
///     version          CMSVersion,
///     digestAlgorithms SET OF DigestAlgorithmIdentifier,
///     encapContentInfo EncapsulatedContentInfo,
///     certificates     [0] IMPLICIT CertificateSet OPTIONAL,
///     crls             [1] IMPLICIT RevocationInfoChoices OPTIONAL,
///     signerInfos      SET OF SignerInfo }
/// ```
/// A CertificateSet holds certificates and the older attribute
/// certificates as a CHOICE told apart by tag, RevocationInfoChoices CRLs
/// and other formats likewise: each stays its element, and a SEQUENCE
/// among them is read as a certificate or a CRL.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct SignedData<'a> {
    pub version: u32,
    pub digest_algorithms: SetOf<AlgorithmIdentifier<'a>>,
    pub encap_content_info: EncapsulatedContentInfo<'a>,
    #[tag_implicit(0)]
    #[optional]
    pub certificates: Option<SetOf<Any<'a>>>,
    #[tag_implicit(1)]
    #[optional]
    pub crls: Option<SetOf<Any<'a>>>,
    pub signer_infos: SetOf<SignerInfo<'a>>,
}
