//! Open types written by hand the way a derive will write them: an
//! AlgorithmIdentifier's parameters, an elliptic curve's field and an
//! extension's value, each an enum of alternatives chosen by the OBJECT
//! IDENTIFIER before it, inside a certificate that the derives read and
//! write around them.

use tlvcore::__private_0_1::{
    boxed_option, constructed_der_len, expect_elements, expect_empty, read_alternative,
    write_constructed_header, ReadRules,
};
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
}

/// A SEQUENCE of an identifier and the value it selects, as
/// AlgorithmIdentifier and FieldID are: the struct a derive will write
/// around an open-type field, written by hand.
#[derive(Debug, Clone, PartialEq)]
pub struct Identified<'a, P> {
    pub id: Oid<'a>,
    pub value: P,
}

impl<'a, P: OpenType<'a>> Identified<'a, P> {
    /// The identifier, then the value it selects, then nothing more: the
    /// DER reading. Apart from the BER one, so that neither carries the
    /// other's readers.
    #[inline]
    fn content_der(content: &'a [u8]) -> Result<Identified<'a, P>> {
        let (i, id) = Oid::from_der(content)?;
        let (i, value) = P::from_der_defined_by(&id, i)?;
        expect_empty(i)?;
        Ok(Identified { id, value })
    }

    /// The BER reading: after the value, whole elements a later version
    /// may add.
    fn content_ber(content: &'a [u8]) -> Result<Identified<'a, P>> {
        let (i, id) = Oid::from_ber(content)?;
        let (i, value) = P::from_ber_defined_by(&id, i)?;
        expect_elements(i)?;
        Ok(Identified { id, value })
    }

    fn sequence(any: &Any) -> Result<()> {
        any.header.assert_class(Class::Universal)?;
        any.header.assert_tag(Tag::Sequence)?;
        any.header.assert_constructed()
    }
}

impl<'a, P> Tagged for Identified<'a, P> {
    const TAG: Tag = Tag::Sequence;
}

impl<'a, P: OpenType<'a>> core::convert::TryFrom<Any<'a>> for Identified<'a, P> {
    type Error = Error;
    fn try_from(any: Any<'a>) -> Result<Self> {
        Self::sequence(&any)?;
        Self::content_ber(any.data)
    }
}

impl<'a, P: OpenType<'a>> FromDer<'a> for Identified<'a, P> {
    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self> {
        let (rest, any) = Any::read_der(bytes)?;
        Self::sequence(&any)?;
        Ok((rest, Self::content_der(any.data)?))
    }
}

// The check reads the element it is given, of its own lifetime, so it
// names the parameters' type at that lifetime: one impl per open type.
macro_rules! identified_check {
    ($($p:ident),*) => {$(
        impl<'a> CheckDerConstraints for Identified<'a, $p<'a>> {
            fn check_constraints(any: &Any) -> Result<()> {
                Identified::<$p>::sequence(any)?;
                Identified::<$p>::content_der(any.data).map(|_| ())
            }
        }
    )*};
}

identified_check!(AlgorithmParameters, FieldParameters);

#[cfg(feature = "std")]
impl<'a, P: OpenType<'a> + ToDer> ToDer for Identified<'a, P> {
    fn to_der_len(&self) -> Result<usize> {
        constructed_der_len(self.content_len())
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        write_constructed_header(Tag::Sequence, self.content_len(), w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        self.value.check_id(&self.id)?;
        Ok(self.id.write_der(w)? + self.value.write_der(w)?)
    }
}

#[cfg(feature = "std")]
impl<'a, P: OpenType<'a> + ToDer> Identified<'a, P> {
    // The value must be the identifier's before anything is measured, so
    // that neither the length nor the writing gets past a mismatch.
    fn content_len(&self) -> Result<usize> {
        self.value.check_id(&self.id)?;
        Ok(self.id.to_der_len()? + self.value.to_der_len()?)
    }
}

/// The decoding of one variant's field: what a derive writes for each.
macro_rules! alternative {
    ($bytes:expr, $rules:expr, $variant:path) => {{
        let (rest, v) = read_alternative($bytes, $rules)?;
        Ok((rest, $variant(v)))
    }};
}

/// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
///     parameters ANY DEFINED BY algorithm OPTIONAL }
pub type AlgorithmIdentifier<'a> = Identified<'a, AlgorithmParameters<'a>>;

/// The parameters of the algorithms of the CA bundle and of a few that
/// openssl writes. The PKCS #1 v1.5 ones are NULL, which some encoders
/// leave out: both read, and each is written back as it came. EdDSA's and
/// ECDSA's must be absent.
#[derive(Debug, Clone, PartialEq)]
pub enum AlgorithmParameters<'a> {
    RsaEncryption(Option<Null>),
    Md5WithRsa(Option<Null>),
    Sha1WithRsa(Option<Null>),
    Sha256WithRsa(Option<Null>),
    Sha384WithRsa(Option<Null>),
    Sha512WithRsa(Option<Null>),
    /// Absent in a public key that may sign with any parameters. Boxed:
    /// the enum is as large as its largest alternative, and every reading
    /// moves it whichever alternative it holds.
    RsassaPss(Option<Box<RsassaPssParams<'a>>>),
    EcPublicKey(EcParameters<'a>),
    EcdsaWithSha256,
    EcdsaWithSha384,
    Ed25519,
    /// Any other algorithm, with the parameters it has.
    Other(Option<Any<'a>>),
}

impl<'a> OpenType<'a> for AlgorithmParameters<'a> {
    const IDS: &'static [Oid<'static>] = &[
        ids::RSA_ENCRYPTION,
        ids::MD5_WITH_RSA,
        ids::SHA1_WITH_RSA,
        ids::SHA256_WITH_RSA,
        ids::SHA384_WITH_RSA,
        ids::SHA512_WITH_RSA,
        ids::RSASSA_PSS,
        ids::EC_PUBLIC_KEY,
        ids::ECDSA_WITH_SHA256,
        ids::ECDSA_WITH_SHA384,
        ids::ED25519,
    ];

    #[inline]
    fn decode_defined_by(
        id: &Oid<'a>,
        bytes: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self> {
        use AlgorithmParameters as P;
        // One switch on the selector, then one comparison in full.
        const RSA: u64 = ids::RSA_ENCRYPTION.const_selector();
        const MD5_RSA: u64 = ids::MD5_WITH_RSA.const_selector();
        const SHA1_RSA: u64 = ids::SHA1_WITH_RSA.const_selector();
        const SHA256_RSA: u64 = ids::SHA256_WITH_RSA.const_selector();
        const SHA384_RSA: u64 = ids::SHA384_WITH_RSA.const_selector();
        const SHA512_RSA: u64 = ids::SHA512_WITH_RSA.const_selector();
        const PSS: u64 = ids::RSASSA_PSS.const_selector();
        const EC: u64 = ids::EC_PUBLIC_KEY.const_selector();
        const ECDSA_SHA256: u64 = ids::ECDSA_WITH_SHA256.const_selector();
        const ECDSA_SHA384: u64 = ids::ECDSA_WITH_SHA384.const_selector();
        const ED25519: u64 = ids::ED25519.const_selector();
        let ids = Self::IDS;
        match id.selector() {
            RSA if *id == ids[0] => alternative!(bytes, rules, P::RsaEncryption),
            MD5_RSA if *id == ids[1] => alternative!(bytes, rules, P::Md5WithRsa),
            SHA1_RSA if *id == ids[2] => alternative!(bytes, rules, P::Sha1WithRsa),
            SHA256_RSA if *id == ids[3] => alternative!(bytes, rules, P::Sha256WithRsa),
            SHA384_RSA if *id == ids[4] => alternative!(bytes, rules, P::Sha384WithRsa),
            SHA512_RSA if *id == ids[5] => alternative!(bytes, rules, P::Sha512WithRsa),
            PSS if *id == ids[6] => {
                let (rest, v) = read_alternative::<Option<RsassaPssParams>, _>(bytes, rules)?;
                Ok((rest, P::RsassaPss(boxed_option(v))))
            }
            EC if *id == ids[7] => alternative!(bytes, rules, P::EcPublicKey),
            ECDSA_SHA256 if *id == ids[8] => Ok((bytes, P::EcdsaWithSha256)),
            ECDSA_SHA384 if *id == ids[9] => Ok((bytes, P::EcdsaWithSha384)),
            ED25519 if *id == ids[10] => Ok((bytes, P::Ed25519)),
            _ => alternative!(bytes, rules, P::Other),
        }
    }

    fn id(&self) -> Option<Oid<'static>> {
        use AlgorithmParameters as P;
        let k = match self {
            P::RsaEncryption(_) => 0,
            P::Md5WithRsa(_) => 1,
            P::Sha1WithRsa(_) => 2,
            P::Sha256WithRsa(_) => 3,
            P::Sha384WithRsa(_) => 4,
            P::Sha512WithRsa(_) => 5,
            P::RsassaPss(_) => 6,
            P::EcPublicKey(_) => 7,
            P::EcdsaWithSha256 => 8,
            P::EcdsaWithSha384 => 9,
            P::Ed25519 => 10,
            P::Other(_) => return None,
        };
        Some(Self::IDS[k].clone())
    }
}

#[cfg(feature = "std")]
impl<'a> ToDer for AlgorithmParameters<'a> {
    fn to_der_len(&self) -> Result<usize> {
        self.inner().to_der_len()
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        self.inner().write_der_header(w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        self.inner().write_der_content(w)
    }
}

#[cfg(feature = "std")]
impl<'a> AlgorithmParameters<'a> {
    /// The variant's field, or nothing for a variant without one.
    fn inner(&self) -> Option<&dyn ToDer> {
        use AlgorithmParameters as P;
        match self {
            P::RsaEncryption(v)
            | P::Md5WithRsa(v)
            | P::Sha1WithRsa(v)
            | P::Sha256WithRsa(v)
            | P::Sha384WithRsa(v)
            | P::Sha512WithRsa(v) => v.as_ref().map(|v| v as &dyn ToDer),
            P::RsassaPss(v) => v.as_ref().map(|v| &**v as &dyn ToDer),
            P::EcPublicKey(v) => Some(v),
            P::EcdsaWithSha256 | P::EcdsaWithSha384 | P::Ed25519 => None,
            P::Other(v) => v.as_ref().map(|v| v as &dyn ToDer),
        }
    }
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
pub type FieldId<'a> = Identified<'a, FieldParameters<'a>>;

/// The prime of a prime field; a characteristic-two field's parameters
/// stay an element. Not OPTIONAL: an unknown field type's value must be
/// there.
#[derive(Debug, Clone, PartialEq)]
pub enum FieldParameters<'a> {
    Prime(Integer<'a>),
    Other(Any<'a>),
}

impl<'a> OpenType<'a> for FieldParameters<'a> {
    const IDS: &'static [Oid<'static>] = &[ids::PRIME_FIELD];

    #[inline]
    fn decode_defined_by(
        id: &Oid<'a>,
        bytes: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self> {
        if *id == Self::IDS[0] {
            return alternative!(bytes, rules, FieldParameters::Prime);
        }
        alternative!(bytes, rules, FieldParameters::Other)
    }

    fn id(&self) -> Option<Oid<'static>> {
        match self {
            FieldParameters::Prime(_) => Some(Self::IDS[0].clone()),
            FieldParameters::Other(_) => None,
        }
    }
}

#[cfg(feature = "std")]
impl<'a> ToDer for FieldParameters<'a> {
    fn to_der_len(&self) -> Result<usize> {
        match self {
            FieldParameters::Prime(v) => v.to_der_len(),
            FieldParameters::Other(v) => v.to_der_len(),
        }
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        match self {
            FieldParameters::Prime(v) => v.write_der_header(w),
            FieldParameters::Other(v) => v.write_der_header(w),
        }
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        match self {
            FieldParameters::Prime(v) => v.write_der_content(w),
            FieldParameters::Other(v) => v.write_der_content(w),
        }
    }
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
///
/// The critical flag stands between the identifier and the value it
/// selects, so this struct is written out by hand rather than as an
/// [`Identified`].
#[derive(Debug, Clone, PartialEq)]
pub struct Extension<'a> {
    pub extn_id: Oid<'a>,
    pub critical: bool,
    pub extn_value: ExtensionValue<'a>,
}

/// The value inside an extension's OCTET STRING. The lists are
/// `SIZE (1..MAX)`: empty ones are refused reading and writing.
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

impl<'a> OpenType<'a> for ExtensionValue<'a> {
    const IDS: &'static [Oid<'static>] = &[
        ids::BASIC_CONSTRAINTS,
        ids::KEY_USAGE,
        ids::SUBJECT_KEY_IDENTIFIER,
        ids::EXT_KEY_USAGE,
        ids::SUBJECT_ALT_NAME,
    ];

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

impl<'a> Extension<'a> {
    #[inline]
    fn content(content: &'a [u8], der: bool) -> Result<Extension<'a>> {
        let (i, extn_id) = if der {
            Oid::from_der(content)
        } else {
            Oid::from_ber(content)
        }?;
        let (i, critical) = if der {
            <Option<bool>>::from_der(i)
        } else {
            <Option<bool>>::from_ber(i)
        }?;
        // DER leaves a DEFAULT's value out.
        if der && critical == Some(false) {
            return Err(Error::NonDer(DerRule::DefaultEncoded));
        }
        let critical = critical.unwrap_or(false);
        let (i, extn_value) = if der {
            ExtensionValue::from_der_defined_by(&extn_id, i)
        } else {
            ExtensionValue::from_ber_defined_by(&extn_id, i)
        }?;
        if der {
            expect_empty(i)?;
        } else {
            expect_elements(i)?;
        }
        Ok(Extension {
            extn_id,
            critical,
            extn_value,
        })
    }
}

impl<'a> Tagged for Extension<'a> {
    const TAG: Tag = Tag::Sequence;
}

impl<'a> core::convert::TryFrom<Any<'a>> for Extension<'a> {
    type Error = Error;
    fn try_from(any: Any<'a>) -> Result<Self> {
        any.header.assert_class(Class::Universal)?;
        any.header.assert_tag(Tag::Sequence)?;
        any.header.assert_constructed()?;
        Self::content(any.data, false)
    }
}

impl<'a> FromDer<'a> for Extension<'a> {
    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Self> {
        let (rest, any) = Any::read_der(bytes)?;
        any.header.assert_class(Class::Universal)?;
        any.header.assert_tag(Tag::Sequence)?;
        any.header.assert_constructed()?;
        Ok((rest, Self::content(any.data, true)?))
    }
}

impl<'a> CheckDerConstraints for Extension<'a> {
    fn check_constraints(any: &Any) -> Result<()> {
        any.header.assert_tag(Tag::Sequence)?;
        any.header.assert_constructed()?;
        Extension::content(any.data, true).map(|_| ())
    }
}

#[cfg(feature = "std")]
impl<'a> Extension<'a> {
    fn content_len(&self) -> Result<usize> {
        self.extn_value.check_id(&self.extn_id)?;
        let critical = if self.critical { 3 } else { 0 };
        Ok(self.extn_id.to_der_len()? + critical + self.extn_value.to_der_len()?)
    }
}

#[cfg(feature = "std")]
impl<'a> ToDer for Extension<'a> {
    fn to_der_len(&self) -> Result<usize> {
        constructed_der_len(self.content_len())
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        write_constructed_header(Tag::Sequence, self.content_len(), w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        self.extn_value.check_id(&self.extn_id)?;
        let mut n = self.extn_id.write_der(w)?;
        if self.critical {
            n += true.write_der(w)?;
        }
        Ok(n + self.extn_value.write_der(w)?)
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
