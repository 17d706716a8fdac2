//! Open types inside a certificate: an AlgorithmIdentifier's parameters,
//! an elliptic curve's field and an extension's value, each an enum of
//! alternatives chosen by the OBJECT IDENTIFIER before it, read and
//! written through the derives (the extension's value by hand, for the
//! SIZE checks it makes after reading); and CMS's ContentInfo, whose
//! content stands under an explicit tag.

use tlvcore::open::{read_alternative, ReadRules};
use tlvcore::*;
use tlvcore_x509::{Name, Validity};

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
    pub const BASIC_CONSTRAINTS: Oid<'static> = oid!("2.5.29.19");
    pub const KEY_USAGE: Oid<'static> = oid!("2.5.29.15");
    pub const SUBJECT_KEY_IDENTIFIER: Oid<'static> = oid!("2.5.29.14");
    pub const EXT_KEY_USAGE: Oid<'static> = oid!("2.5.29.37");
    pub const SUBJECT_ALT_NAME: Oid<'static> = oid!("2.5.29.17");
    pub const DATA: Oid<'static> = oid!("1.2.840.113549.1.7.1");
    pub const SIGNED_DATA: Oid<'static> = oid!("1.2.840.113549.1.7.2");
}

/// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
///     parameters ANY DEFINED BY algorithm OPTIONAL }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: AlgorithmParameters<'a>,
}

/// The parameters of the algorithms of the CA bundle and of a few that
/// openssl writes. The PKCS #1 v1.5 ones are NULL, which some encoders
/// leave out: both read, and each is written back as it came. EdDSA's and
/// ECDSA's must be absent.
#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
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
pub type HashAlgorithm<'a> = tlvcore_x509::AlgorithmIdentifier<'a>;

/// ```text
/// RSASSA-PSS-params ::= SEQUENCE {
///     hashAlgorithm    [0] HashAlgorithm    DEFAULT sha1,
///     maskGenAlgorithm [1] MaskGenAlgorithm DEFAULT mgf1SHA1,
///     saltLength       [2] INTEGER          DEFAULT 20,
///     trailerField     [3] TrailerField     DEFAULT trailerFieldBC }
/// ```
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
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
#[derive(DerChoice, ToDerChoice, Debug, Clone, PartialEq)]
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
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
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
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Curve<'a> {
    pub a: OctetString<'a>,
    pub b: OctetString<'a>,
    #[optional]
    pub seed: Option<BitString<'a>>,
}

/// FieldID { FIELD-ID:IOSet } ::= SEQUENCE {
///     fieldType FIELD-ID.&id({IOSet}), parameters FIELD-ID.&Type({IOSet}{@fieldType}) }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct FieldId<'a> {
    pub field_type: Oid<'a>,
    #[defined_by(field_type)]
    pub parameters: FieldParameters<'a>,
}

/// The prime of a prime field; a characteristic-two field's parameters
/// stay an element. Not OPTIONAL: an unknown field type's value must be
/// there.
#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum FieldParameters<'a> {
    #[oid(ids::PRIME_FIELD)]
    Prime(Integer<'a>),
    #[other]
    Other(Any<'a>),
}

/// SubjectPublicKeyInfo with its algorithm's parameters typed.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct SubjectPublicKeyInfo<'a> {
    pub algorithm: AlgorithmIdentifier<'a>,
    pub subject_public_key: BitString<'a>,
}

/// BasicConstraints ::= SEQUENCE { cA BOOLEAN DEFAULT FALSE,
///     pathLenConstraint INTEGER (0..MAX) OPTIONAL }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct BasicConstraints {
    #[default(false)]
    pub ca: bool,
    #[optional]
    pub path_len_constraint: Option<u32>,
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

/// Extension ::= SEQUENCE { extnID OBJECT IDENTIFIER,
///     critical BOOLEAN DEFAULT FALSE,
///     extnValue OCTET STRING -- the DER of the value extnID selects -- }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Extension<'a> {
    pub extn_id: Oid<'a>,
    #[default(false)]
    pub critical: bool,
    #[defined_by(extn_id)]
    pub extn_value: ExtensionValue<'a>,
}

/// The value inside an extension's OCTET STRING. The lists are
/// `SIZE (1..MAX)`: empty ones are refused reading and writing, a check
/// after the reading that the derive does not make, so this open type is
/// written by hand, as the derive writes one.
#[derive(Debug, Clone, PartialEq)]
pub enum ExtensionValue<'a> {
    BasicConstraints(Encapsulated<BasicConstraints>),
    KeyUsage(Encapsulated<KeyUsage>),
    SubjectKeyIdentifier(Encapsulated<OctetString<'a>>),
    /// ExtKeyUsageSyntax ::= SEQUENCE SIZE (1..MAX) OF KeyPurposeId
    ExtKeyUsage(Encapsulated<SequenceOf<Oid<'a>>>),
    /// GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
    SubjectAltName(Encapsulated<SequenceOf<Any<'a>>>),
    /// Any other extension: its OCTET STRING as it is.
    Other(OctetString<'a>),
}

impl<'a> ExtensionValue<'a> {
    /// The SIZE constraints of the lists: called after reading and before
    /// writing.
    fn check_sizes(&self) -> Result<()> {
        match self {
            ExtensionValue::ExtKeyUsage(v) => check_size(&v.0, 1, None),
            ExtensionValue::SubjectAltName(v) => check_size(&v.0, 1, None),
            _ => Ok(()),
        }
    }

    fn checked(read: ParseResult<'a, Self>) -> ParseResult<'a, Self> {
        let (rest, v) = read?;
        v.check_sizes()?;
        Ok((rest, v))
    }
}

/// The decoding of one variant's field: what the derive writes for each.
macro_rules! alternative {
    ($bytes:expr, $rules:expr, $variant:path) => {{
        let (rest, v) = read_alternative($bytes, $rules)?;
        Ok((rest, $variant(v)))
    }};
}

impl<'a> OpenType<'a> for ExtensionValue<'a> {
    const IDS: &'static [Oid<'static>] = &[
        ids::BASIC_CONSTRAINTS,
        ids::KEY_USAGE,
        ids::SUBJECT_KEY_IDENTIFIER,
        ids::EXT_KEY_USAGE,
        ids::SUBJECT_ALT_NAME,
    ];
    // As the derive says it: an alternative nests if its type does.
    const NESTS: bool = <Encapsulated<BasicConstraints> as FromDer>::NESTS
        || <Encapsulated<KeyUsage> as FromDer>::NESTS
        || <Encapsulated<SequenceOf<Oid>> as FromDer>::NESTS
        || <Encapsulated<SequenceOf<Any>> as FromDer>::NESTS;

    #[inline]
    fn decode_defined_by(
        id: &Oid<'a>,
        bytes: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self> {
        use ExtensionValue as V;
        let ids = Self::IDS;
        if *id == ids[0] {
            return alternative!(bytes, rules, V::BasicConstraints);
        }
        if *id == ids[1] {
            return alternative!(bytes, rules, V::KeyUsage);
        }
        if *id == ids[2] {
            return alternative!(bytes, rules, V::SubjectKeyIdentifier);
        }
        if *id == ids[3] {
            return Self::checked(alternative!(bytes, rules, V::ExtKeyUsage));
        }
        if *id == ids[4] {
            return Self::checked(alternative!(bytes, rules, V::SubjectAltName));
        }
        alternative!(bytes, rules, V::Other)
    }

    fn id(&self) -> Option<Oid<'static>> {
        use ExtensionValue as V;
        let k = match self {
            V::BasicConstraints(_) => 0,
            V::KeyUsage(_) => 1,
            V::SubjectKeyIdentifier(_) => 2,
            V::ExtKeyUsage(_) => 3,
            V::SubjectAltName(_) => 4,
            V::Other(_) => return None,
        };
        Some(Self::IDS[k].clone())
    }
}

#[cfg(feature = "std")]
impl<'a> ExtensionValue<'a> {
    fn inner(&self) -> Result<&dyn ToDer> {
        self.check_sizes()?;
        use ExtensionValue as V;
        Ok(match self {
            V::BasicConstraints(v) => v,
            V::KeyUsage(v) => v,
            V::SubjectKeyIdentifier(v) => v,
            V::ExtKeyUsage(v) => v,
            V::SubjectAltName(v) => v,
            V::Other(v) => v,
        })
    }
}

#[cfg(feature = "std")]
impl<'a> ToDer for ExtensionValue<'a> {
    fn to_der_len(&self) -> Result<usize> {
        self.inner()?.to_der_len()
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        self.inner()?.write_der_header(w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        self.inner()?.write_der_content(w)
    }
}

/// TBSCertificate with its algorithms and extensions typed.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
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
    pub extensions: Option<SequenceOf<Extension<'a>>>,
}

/// Certificate with its algorithms and extensions typed.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Certificate<'a> {
    pub tbs_certificate: TbsCertificate<'a>,
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature_value: BitString<'a>,
}

/// ContentInfo ::= SEQUENCE { contentType ContentType,
///     content [0] EXPLICIT ANY DEFINED BY contentType OPTIONAL }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct ContentInfo<'a> {
    pub content_type: Oid<'a>,
    #[tag_explicit(0)]
    #[optional]
    #[defined_by(content_type)]
    pub content: Option<Content<'a>>,
}

#[derive(OpenType, ToDerOpenType, Debug, Clone, PartialEq)]
pub enum Content<'a> {
    #[oid(ids::DATA)]
    Data(OctetString<'a>),
    /// id-ct-contentInfo: a ContentInfo inside another, which input may
    /// nest without end.
    #[oid("1.2.840.113549.1.9.16.1.6")]
    Nested(Box<ContentInfo<'a>>),
    #[other]
    Other(Any<'a>),
}
