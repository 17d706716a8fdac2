//! Open types inside a certificate: the x509 crate's AlgorithmIdentifier
//! and elliptic curve FieldID, and here an extension's value, each an enum
//! of alternatives chosen by the OBJECT IDENTIFIER before it, read and
//! written through the derives (the extension's value by hand, for the
//! SIZE checks it makes after reading); and CMS's ContentInfo, whose
//! content stands under an explicit tag.

use tlvcore::open::{read_alternative, ReadRules};
use tlvcore::*;
use tlvcore_x509::{Name, Validity};

/// The identifiers the alternatives below are chosen by.
pub mod ids {
    use tlvcore::{oid, Oid};

    pub use tlvcore_x509::alg::ids::*;

    pub const BASIC_CONSTRAINTS: Oid<'static> = oid!("2.5.29.19");
    pub const KEY_USAGE: Oid<'static> = oid!("2.5.29.15");
    pub const SUBJECT_KEY_IDENTIFIER: Oid<'static> = oid!("2.5.29.14");
    pub const EXT_KEY_USAGE: Oid<'static> = oid!("2.5.29.37");
    pub const SUBJECT_ALT_NAME: Oid<'static> = oid!("2.5.29.17");
    pub const DATA: Oid<'static> = oid!("1.2.840.113549.1.7.1");
    pub const SIGNED_DATA: Oid<'static> = oid!("1.2.840.113549.1.7.2");
}

// The algorithm identifiers with typed parameters are the x509 crate's,
// and so is the key info that holds one.
pub use tlvcore_x509::alg::{
    AlgorithmIdentifier, AlgorithmParameters, Curve, EcParameters, FieldId, FieldParameters,
    HashAlgorithm, RsassaPssParams, SpecifiedEcDomain,
};
pub use tlvcore_x509::SubjectPublicKeyInfo;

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
