//! OCSP requests and responses (RFC 6960), with the CHOICE and ENUMERATED
//! derives where the module has them; its tags are EXPLICIT.

use tlvcore::*;

use crate::choice::GeneralName;
use crate::crl::CrlReason;
use crate::{AlgorithmIdentifier, Certificate, Extensions, Name};

/// id-pkix-ocsp-basic, the one response type there is.
pub const BASIC_RESPONSE: &str = "1.3.6.1.5.5.7.48.1.1";

/// ```text
/// CertID ::= SEQUENCE {
///     hashAlgorithm  AlgorithmIdentifier,
///     issuerNameHash OCTET STRING,
///     issuerKeyHash  OCTET STRING,
///     serialNumber   CertificateSerialNumber }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct CertId<'a> {
    pub hash_algorithm: AlgorithmIdentifier<'a>,
    pub issuer_name_hash: OctetString<'a>,
    pub issuer_key_hash: OctetString<'a>,
    pub serial_number: Integer<'a>,
}

/// Request ::= SEQUENCE { reqCert CertID,
///     singleRequestExtensions [0] EXPLICIT Extensions OPTIONAL }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct Request<'a> {
    pub req_cert: CertId<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub single_request_extensions: Option<Extensions<'a>>,
}

/// ```text
/// TBSRequest ::= SEQUENCE {
///     version           [0] EXPLICIT Version DEFAULT v1,
///     requestorName     [1] EXPLICIT GeneralName OPTIONAL,
///     requestList           SEQUENCE OF Request,
///     requestExtensions [2] EXPLICIT Extensions OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct TbsRequest<'a> {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    #[tag_explicit(1)]
    #[optional]
    pub requestor_name: Option<GeneralName<'a>>,
    pub request_list: Vec<Request<'a>>,
    #[tag_explicit(2)]
    #[optional]
    pub request_extensions: Option<Extensions<'a>>,
}

/// ```text
/// Signature ::= SEQUENCE {
///     signatureAlgorithm AlgorithmIdentifier,
///     signature          BIT STRING,
///     certs          [0] EXPLICIT SEQUENCE OF Certificate OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct Signature<'a> {
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature: BitString<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub certs: Option<Vec<Certificate<'a>>>,
}

/// OCSPRequest ::= SEQUENCE { tbsRequest TBSRequest,
///     optionalSignature [0] EXPLICIT Signature OPTIONAL }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct OcspRequest<'a> {
    pub tbs_request: TbsRequest<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub optional_signature: Option<Signature<'a>>,
}

/// ```text
/// OCSPResponseStatus ::= ENUMERATED {
///     successful (0), malformedRequest (1), internalError (2),
///     tryLater (3), -- (4) is not used
///     sigRequired (5), unauthorized (6) }
/// ```
#[derive(DerEnumerated, Debug, Clone, Copy, PartialEq, Eq)]
pub enum OcspResponseStatus {
    Successful = 0,
    MalformedRequest = 1,
    InternalError = 2,
    TryLater = 3,
    SigRequired = 5,
    Unauthorized = 6,
}

impl OcspResponseStatus {
    /// The name in the module, which OpenSSL prints too.
    pub fn name(self) -> &'static str {
        match self {
            OcspResponseStatus::Successful => "successful",
            OcspResponseStatus::MalformedRequest => "malformedrequest",
            OcspResponseStatus::InternalError => "internalerror",
            OcspResponseStatus::TryLater => "trylater",
            OcspResponseStatus::SigRequired => "sigrequired",
            OcspResponseStatus::Unauthorized => "unauthorized",
        }
    }
}

/// ResponseBytes ::= SEQUENCE { responseType OBJECT IDENTIFIER,
///                              response OCTET STRING }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct ResponseBytes<'a> {
    pub response_type: Oid<'a>,
    pub response: OctetString<'a>,
}

/// OCSPResponse ::= SEQUENCE { responseStatus OCSPResponseStatus,
///     responseBytes [0] EXPLICIT ResponseBytes OPTIONAL }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct OcspResponse<'a> {
    pub response_status: OcspResponseStatus,
    #[tag_explicit(0)]
    #[optional]
    pub response_bytes: Option<ResponseBytes<'a>>,
}

/// ResponderID ::= CHOICE { byName [1] Name, byKey [2] KeyHash }
#[derive(DerChoice, Debug, Clone, PartialEq)]
pub enum ResponderId<'a> {
    #[tag_explicit(1)]
    ByName(Name<'a>),
    #[tag_explicit(2)]
    ByKey(OctetString<'a>),
}

/// RevokedInfo ::= SEQUENCE { revocationTime GeneralizedTime,
///     revocationReason [0] EXPLICIT CRLReason OPTIONAL }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct RevokedInfo {
    pub revocation_time: GeneralizedTime,
    #[tag_explicit(0)]
    #[optional]
    pub revocation_reason: Option<CrlReason>,
}

/// ```text
/// CertStatus ::= CHOICE {
///     good    [0] IMPLICIT NULL,
///     revoked [1] IMPLICIT RevokedInfo,
///     unknown [2] IMPLICIT UnknownInfo }   -- UnknownInfo ::= NULL
/// ```
#[derive(DerChoice, Debug, Clone, PartialEq)]
pub enum CertStatus {
    #[tag_implicit(0)]
    Good(Null),
    #[tag_implicit(1)]
    Revoked(RevokedInfo),
    #[tag_implicit(2)]
    Unknown(Null),
}

/// ```text
/// SingleResponse ::= SEQUENCE {
///     certID                CertID,
///     certStatus            CertStatus,
///     thisUpdate            GeneralizedTime,
///     nextUpdate        [0] EXPLICIT GeneralizedTime OPTIONAL,
///     singleExtensions  [1] EXPLICIT Extensions OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct SingleResponse<'a> {
    pub cert_id: CertId<'a>,
    pub cert_status: CertStatus,
    pub this_update: GeneralizedTime,
    #[tag_explicit(0)]
    #[optional]
    pub next_update: Option<GeneralizedTime>,
    #[tag_explicit(1)]
    #[optional]
    pub single_extensions: Option<Extensions<'a>>,
}

/// ```text
/// ResponseData ::= SEQUENCE {
///     version            [0] EXPLICIT Version DEFAULT v1,
///     responderID            ResponderID,
///     producedAt             GeneralizedTime,
///     responses              SEQUENCE OF SingleResponse,
///     responseExtensions [1] EXPLICIT Extensions OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct ResponseData<'a> {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub responder_id: ResponderId<'a>,
    pub produced_at: GeneralizedTime,
    pub responses: Vec<SingleResponse<'a>>,
    #[tag_explicit(1)]
    #[optional]
    pub response_extensions: Option<Extensions<'a>>,
}

/// ```text
/// BasicOCSPResponse ::= SEQUENCE {
///     tbsResponseData    ResponseData,
///     signatureAlgorithm AlgorithmIdentifier,
///     signature          BIT STRING,
///     certs          [0] EXPLICIT SEQUENCE OF Certificate OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct BasicOcspResponse<'a> {
    pub tbs_response_data: ResponseData<'a>,
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature: BitString<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub certs: Option<Vec<Certificate<'a>>>,
}
