//! Certificate requests (PKCS#10, RFC 2986) and the attributes they carry.

use tlvcore::*;

use crate::{AlgorithmIdentifier, Extensions, Name, SubjectPublicKeyInfo};

/// The extensionRequest attribute (PKCS#9).
pub const EXTENSION_REQUEST: &str = "1.2.840.113549.1.9.14";
/// The challengePassword attribute (PKCS#9).
pub const CHALLENGE_PASSWORD: &str = "1.2.840.113549.1.9.7";

/// ```text
/// Attribute ::= SEQUENCE { type OBJECT IDENTIFIER, values SET SIZE(1..MAX) OF ANY }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct Attribute<'a> {
    pub attr_type: Oid<'a>,
    pub values: SetOf<Any<'a>>,
}

/// ```text
/// CertificationRequestInfo ::= SEQUENCE {
///     version       INTEGER { v1(0) },
///     subject       Name,
///     subjectPKInfo SubjectPublicKeyInfo,
///     attributes    [0] IMPLICIT SET OF Attribute }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct CertificationRequestInfo<'a> {
    pub version: u32,
    pub subject: Name<'a>,
    pub subject_pk_info: SubjectPublicKeyInfo<'a>,
    #[tag_implicit(0)]
    pub attributes: SetOf<Attribute<'a>>,
}

/// ```text
/// CertificationRequest ::= SEQUENCE {
///     certificationRequestInfo CertificationRequestInfo,
///     signatureAlgorithm       AlgorithmIdentifier,
///     signature                BIT STRING }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct CertificationRequest<'a> {
    pub certification_request_info: CertificationRequestInfo<'a>,
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature: BitString<'a>,
}

impl<'a> CertificationRequest<'a> {
    /// The extensions of the extensionRequest attribute, read as the
    /// certificate's are; none without one.
    pub fn requested_extensions(&self) -> Result<Option<Extensions<'a>>> {
        for a in &self.certification_request_info.attributes.0 {
            if a.attr_type.to_string() == EXTENSION_REQUEST {
                if let Some(v) = a.values.0.first() {
                    let exts = <Extensions as core::convert::TryFrom<Any<'a>>>::try_from(*v)?;
                    return Ok(Some(exts));
                }
            }
        }
        Ok(None)
    }
}
