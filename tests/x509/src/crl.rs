//! Certificate revocation lists (RFC 5280 section 5), with the CHOICE and
//! ENUMERATED derives where the definitions have them.

use tlvcore::*;

use crate::choice::Time;
use crate::{AlgorithmIdentifier, Extension, Extensions, Name};

/// ```text
/// CRLReason ::= ENUMERATED {
///     unspecified (0), keyCompromise (1), cACompromise (2),
///     affiliationChanged (3), superseded (4), cessationOfOperation (5),
///     certificateHold (6), -- value 7 is not used
///     removeFromCRL (8), privilegeWithdrawn (9), aACompromise (10) }
/// ```
#[derive(DerEnumerated, ToDerEnumerated, ToStatic, Debug, Clone, Copy, PartialEq, Eq)]
pub enum CrlReason {
    Unspecified = 0,
    KeyCompromise = 1,
    CaCompromise = 2,
    AffiliationChanged = 3,
    Superseded = 4,
    CessationOfOperation = 5,
    CertificateHold = 6,
    RemoveFromCrl = 8,
    PrivilegeWithdrawn = 9,
    AaCompromise = 10,
}

/// The reasonCode entry extension.
pub const REASON_CODE: &str = "2.5.29.21";
/// The cRLNumber extension.
pub const CRL_NUMBER: &str = "2.5.29.20";

/// ```text
/// revokedCertificates SEQUENCE OF SEQUENCE {
///     userCertificate    CertificateSerialNumber,
///     revocationDate     Time,
///     crlEntryExtensions Extensions OPTIONAL }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct RevokedCertificate<'a> {
    pub user_certificate: Integer<'a>,
    pub revocation_date: Time,
    #[optional]
    pub crl_entry_extensions: Option<Extensions<'a>>,
}

impl<'a> RevokedCertificate<'a> {
    pub fn extensions(&self) -> impl Iterator<Item = Extension<'a>> + '_ {
        self.crl_entry_extensions
            .as_ref()
            .into_iter()
            .flat_map(|list| list.iter())
    }

    /// The reasonCode extension's value; none without one, an error for a
    /// value that is no CRLReason.
    pub fn reason(&self) -> Result<Option<CrlReason>> {
        match self
            .extensions()
            .find(|e| e.extn_id.to_string() == REASON_CODE)
        {
            None => Ok(None),
            Some(e) => {
                let reason = CrlReason::from_der_exact(e.extn_value.as_bytes())
                    .map_err(DecodeError::into_error)?;
                Ok(Some(reason))
            }
        }
    }
}

/// ```text
/// TBSCertList ::= SEQUENCE {
///     version             Version OPTIONAL, -- if present, MUST be v2
///     signature           AlgorithmIdentifier,
///     issuer              Name,
///     thisUpdate          Time,
///     nextUpdate          Time OPTIONAL,
///     revokedCertificates SEQUENCE OF SEQUENCE { ... } OPTIONAL,
///     crlExtensions       [0] EXPLICIT Extensions OPTIONAL }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct TbsCertList<'a> {
    #[optional]
    pub version: Option<u32>,
    pub signature: crate::alg::AlgorithmIdentifier<'a>,
    pub issuer: Name<'a>,
    pub this_update: Time,
    #[optional]
    pub next_update: Option<Time>,
    #[optional]
    pub revoked_certificates: Option<Vec<RevokedCertificate<'a>>>,
    #[tag_explicit(0)]
    #[optional]
    pub crl_extensions: Option<Extensions<'a>>,
}

/// ```text
/// CertificateList ::= SEQUENCE { tbsCertList TBSCertList,
///                                signatureAlgorithm AlgorithmIdentifier,
///                                signatureValue BIT STRING }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct CertificateList<'a> {
    pub tbs_cert_list: TbsCertList<'a>,
    /// Untyped, as a certificate's outer copy is: only compared with the
    /// signed one.
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature_value: BitString<'a>,
}

impl<'a> CertificateList<'a> {
    /// The revoked entries in order, none for a list without any.
    pub fn revoked(&self) -> &[RevokedCertificate<'a>] {
        self.tbs_cert_list
            .revoked_certificates
            .as_deref()
            .unwrap_or(&[])
    }

    pub fn extensions(&self) -> impl Iterator<Item = Extension<'a>> + '_ {
        self.tbs_cert_list
            .crl_extensions
            .as_ref()
            .into_iter()
            .flat_map(|list| list.iter())
    }
}
