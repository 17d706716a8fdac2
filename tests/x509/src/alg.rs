//! Algorithm identifiers with their parameters typed: the open type an
//! AlgorithmIdentifier's OBJECT IDENTIFIER selects, for the algorithms of
//! the CA bundle and the ones openssl signs with, the rest kept untyped.

use tlvcore::*;

/// The identifiers the alternatives below are chosen by.
pub mod ids {
    use tlvcore::{oid, Oid};

    pub const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");
    pub const MD5_WITH_RSA: Oid<'static> = oid!("1.2.840.113549.1.1.4");
    pub const SHA1_WITH_RSA: Oid<'static> = oid!("1.2.840.113549.1.1.5");
    pub const RSASSA_PSS: Oid<'static> = oid!("1.2.840.113549.1.1.10");
    pub const SHA256_WITH_RSA: Oid<'static> = oid!("1.2.840.113549.1.1.11");
    pub const SHA384_WITH_RSA: Oid<'static> = oid!("1.2.840.113549.1.1.12");
    pub const SHA512_WITH_RSA: Oid<'static> = oid!("1.2.840.113549.1.1.13");
    pub const EC_PUBLIC_KEY: Oid<'static> = oid!("1.2.840.10045.2.1");
    pub const ECDSA_WITH_SHA256: Oid<'static> = oid!("1.2.840.10045.4.3.2");
    pub const ECDSA_WITH_SHA384: Oid<'static> = oid!("1.2.840.10045.4.3.3");
    pub const ED25519: Oid<'static> = oid!("1.3.101.112");
    pub const PRIME_FIELD: Oid<'static> = oid!("1.2.840.10045.1.1");
}

/// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
///     parameters ANY DEFINED BY algorithm OPTIONAL }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: AlgorithmParameters<'a>,
}

/// The parameters of the algorithms of the CA bundle and of a few that
/// openssl writes. The PKCS #1 v1.5 ones are NULL, which some encoders
/// leave out: both read, and each is written back as it came. EdDSA's and
/// ECDSA's must be absent.
#[derive(OpenType, ToDerOpenType, ToStatic, Debug, Clone, PartialEq)]
pub enum AlgorithmParameters<'a> {
    #[oid(ids::RSA_ENCRYPTION)]
    RsaEncryption(Option<Null>),
    #[oid(ids::MD5_WITH_RSA)]
    Md5WithRsa(Option<Null>),
    #[oid(ids::SHA1_WITH_RSA)]
    Sha1WithRsa(Option<Null>),
    #[oid(ids::SHA256_WITH_RSA)]
    Sha256WithRsa(Option<Null>),
    #[oid(ids::SHA384_WITH_RSA)]
    Sha384WithRsa(Option<Null>),
    #[oid(ids::SHA512_WITH_RSA)]
    Sha512WithRsa(Option<Null>),
    /// Absent in a public key that may sign with any parameters. Boxed:
    /// the enum is as large as its largest alternative, and every reading
    /// moves it whichever alternative it holds.
    #[oid(ids::RSASSA_PSS)]
    RsassaPss(Option<Box<RsassaPssParams<'a>>>),
    #[oid(ids::EC_PUBLIC_KEY)]
    EcPublicKey(EcParameters<'a>),
    #[oid(ids::ECDSA_WITH_SHA256)]
    EcdsaWithSha256,
    #[oid(ids::ECDSA_WITH_SHA384)]
    EcdsaWithSha384,
    #[oid(ids::ED25519)]
    Ed25519,
    /// Any other algorithm, with the parameters it has.
    #[other]
    Other(Option<Any<'a>>),
}

/// RFC 4055's AlgorithmIdentifiers inside the PSS parameters, whose own
/// parameters stay untyped.
pub type HashAlgorithm<'a> = crate::AlgorithmIdentifier<'a>;

/// ```text
/// RSASSA-PSS-params ::= SEQUENCE {
///     hashAlgorithm    [0] HashAlgorithm    DEFAULT sha1,
///     maskGenAlgorithm [1] MaskGenAlgorithm DEFAULT mgf1SHA1,
///     saltLength       [2] INTEGER          DEFAULT 20,
///     trailerField     [3] TrailerField     DEFAULT trailerFieldBC }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct RsassaPssParams<'a> {
    #[tag_explicit(0)]
    #[optional]
    pub hash_algorithm: Option<HashAlgorithm<'a>>,
    #[tag_explicit(1)]
    #[optional]
    pub mask_gen_algorithm: Option<HashAlgorithm<'a>>,
    #[tag_explicit(2)]
    #[default(20)]
    pub salt_length: u32,
    #[tag_explicit(3)]
    #[default(1)]
    pub trailer_field: u32,
}

/// ECParameters ::= CHOICE { namedCurve OBJECT IDENTIFIER,
///     implicitCurve NULL, specifiedCurve SpecifiedECDomain }
#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum EcParameters<'a> {
    NamedCurve(Oid<'a>),
    ImplicitCurve(Null),
    SpecifiedCurve(Box<SpecifiedEcDomain<'a>>),
}

/// ```text
/// SpecifiedECDomain ::= SEQUENCE {
///     version   SpecifiedECDomainVersion (ecdpVer1 | ecdpVer2 | ecdpVer3),
///     fieldID   FieldID {{FieldTypes}},
///     curve     Curve,
///     base      ECPoint,
///     order     INTEGER,
///     cofactor  INTEGER OPTIONAL,
///     hash      HashAlgorithm OPTIONAL, ... }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct SpecifiedEcDomain<'a> {
    pub version: u32,
    pub field_id: FieldId<'a>,
    pub curve: Curve<'a>,
    pub base: OctetString<'a>,
    pub order: Integer<'a>,
    #[optional]
    pub cofactor: Option<Integer<'a>>,
    #[optional]
    pub hash: Option<HashAlgorithm<'a>>,
}

/// Curve ::= SEQUENCE { a FieldElement, b FieldElement,
///     seed BIT STRING OPTIONAL }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Curve<'a> {
    pub a: OctetString<'a>,
    pub b: OctetString<'a>,
    #[optional]
    pub seed: Option<BitString<'a>>,
}

/// FieldID { FIELD-ID:IOSet } ::= SEQUENCE {
///     fieldType FIELD-ID.&id({IOSet}), parameters FIELD-ID.&Type({IOSet}{@fieldType}) }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct FieldId<'a> {
    pub field_type: Oid<'a>,
    #[defined_by(field_type)]
    pub parameters: FieldParameters<'a>,
}

/// The prime of a prime field; a characteristic-two field's parameters
/// stay an element. Not OPTIONAL: an unknown field type's value must be
/// there.
#[derive(OpenType, ToDerOpenType, ToStatic, Debug, Clone, PartialEq)]
pub enum FieldParameters<'a> {
    #[oid(ids::PRIME_FIELD)]
    Prime(Integer<'a>),
    #[other]
    Other(Any<'a>),
}

#[cfg(feature = "std")]
impl<'a> AlgorithmIdentifier<'a> {
    /// The parameters as the element they are written as, `None` where
    /// they are absent: what an untyped identifier holds, for printing.
    pub fn parameters_der(&self) -> Option<Vec<u8>> {
        let der = self.parameters.to_der_vec().ok()?;
        if der.is_empty() {
            None
        } else {
            Some(der)
        }
    }
}
