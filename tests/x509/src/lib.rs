//! RFC 5280 certificates written only with the tlvcore derives and runtime
//! types, in three shapes that serve different jobs:
//!
//! - the crate root: the certificate as RFC 5280's ASN.1 reads, with the
//!   tags, OPTIONAL and DEFAULT written as helper attributes (DER), which
//!   `ToDerSequence` writes back byte for byte;
//! - [`ber`]: the same certificate decoded through the BER derives;
//! - [`wire`]: the same again with every tag carried by a field type (the
//!   runtime's tagged wrappers) and DEFAULT fields as options.
//!
//! [`ext`] holds the common extensions, [`pem`] reads bundles, [`time`] and
//! [`text`] turn times and names into what people read. [`alg`] types the
//! parameters of the key's and the signed signature's algorithm, and
//! [`ext_open`] reads extension values through an open type after the
//! certificate, whose extensions keep their values as octets.

pub mod alg;
pub mod ber;
pub mod choice;
pub mod cms;
pub mod crl;
pub mod ext;
pub mod ext_misc;
pub mod ext_open;
pub mod keys;
pub mod ocsp;
pub mod pem;
pub mod pkcs10;
pub mod text;
pub mod time;
pub mod wire;

use tlvcore::*;

use alg::AlgorithmParameters;

pub use time::DateTime;

/// AlgorithmIdentifier ::= SEQUENCE { algorithm OBJECT IDENTIFIER,
///                                    parameters ANY DEFINED BY algorithm OPTIONAL }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    #[optional]
    pub parameters: Option<Any<'a>>,
}

/// AttributeTypeAndValue ::= SEQUENCE { type OBJECT IDENTIFIER, value ANY }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct AttributeTypeAndValue<'a> {
    pub attr_type: Oid<'a>,
    pub attr_value: Any<'a>,
}

/// RelativeDistinguishedName ::= SET SIZE (1..MAX) OF AttributeTypeAndValue
///
/// Names, like extension lists, are lazy collections: a decoder that
/// borrows its input should not allocate for every RDN of every name, and
/// the attributes are checked when the certificate is read all the same.
pub type RelativeDistinguishedName<'a> = LazySetOf<'a, AttributeTypeAndValue<'a>>;

/// RDNSequence ::= SEQUENCE OF RelativeDistinguishedName
pub type RdnSequence<'a> = LazySequenceOf<'a, RelativeDistinguishedName<'a>>;

/// Extensions ::= SEQUENCE SIZE (1..MAX) OF Extension
pub type Extensions<'a> = LazySequenceOf<'a, Extension<'a>>;

/// Name ::= CHOICE { rdnSequence RDNSequence }: the CHOICE has one
/// alternative, so the SEQUENCE OF itself is the name. A plain type alias
/// rather than a `DerAlias` newtype: an alias struct converts through
/// `TryFrom<Any>`, the BER reader, so the DER rules inside a name (SET OF
/// order, shortest lengths) would go unchecked on the DER path. The
/// helpers live in [`NameExt`].
pub type Name<'a> = RdnSequence<'a>;

/// Validity ::= SEQUENCE { notBefore Time, notAfter Time }, each a
/// [`choice::Time`], so that DER holds a time to its one form (seconds,
/// `Z`).
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Validity {
    pub not_before: choice::Time,
    pub not_after: choice::Time,
}

/// SubjectPublicKeyInfo ::= SEQUENCE { algorithm AlgorithmIdentifier,
///                                     subjectPublicKey BIT STRING }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct SubjectPublicKeyInfo<'a> {
    pub algorithm: alg::AlgorithmIdentifier<'a>,
    pub subject_public_key: BitString<'a>,
}

/// Extension ::= SEQUENCE { extnID OBJECT IDENTIFIER,
///                          critical BOOLEAN DEFAULT FALSE,
///                          extnValue OCTET STRING }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Extension<'a> {
    pub extn_id: Oid<'a>,
    #[default(false)]
    pub critical: bool,
    pub extn_value: OctetString<'a>,
}

/// ```text
/// TBSCertificate ::= SEQUENCE {
///      version         [0]  EXPLICIT Version DEFAULT v1,
///      serialNumber         CertificateSerialNumber,
///      signature            AlgorithmIdentifier,
///      issuer               Name,
///      validity             Validity,
///      subject              Name,
///      subjectPublicKeyInfo SubjectPublicKeyInfo,
///      issuerUniqueID  [1]  IMPLICIT UniqueIdentifier OPTIONAL,
///      subjectUniqueID [2]  IMPLICIT UniqueIdentifier OPTIONAL,
///      extensions      [3]  EXPLICIT Extensions OPTIONAL }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct TbsCertificate<'a> {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub serial_number: Integer<'a>,
    pub signature: alg::AlgorithmIdentifier<'a>,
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

/// Certificate ::= SEQUENCE { tbsCertificate TBSCertificate,
///                            signatureAlgorithm AlgorithmIdentifier,
///                            signatureValue BIT STRING }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Certificate<'a> {
    pub tbs_certificate: TbsCertificate<'a>,
    /// Untyped, unlike the signed copy in `tbs_certificate`: this one is
    /// only compared with that, and a reader that shows a mismatch needs to
    /// read the certificate whose outer copy is wrong.
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature_value: BitString<'a>,
}

/// A decoding failure as certdump reports it: the byte offset within the
/// certificate and the message without it (the elements down to the fault
/// and what went wrong there). Taken from the runtime's [`DecodeError`].
#[derive(Debug, Clone, PartialEq)]
pub struct DecodeFailure {
    pub offset: usize,
    pub message: String,
}

impl std::fmt::Display for DecodeFailure {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(f, "at byte {}: {}", self.offset, self.message)
    }
}

impl std::error::Error for DecodeFailure {}

impl From<DecodeError> for DecodeFailure {
    fn from(e: DecodeError) -> Self {
        DecodeFailure {
            offset: e.offset(),
            message: e.detail().to_string(),
        }
    }
}

impl<'a> Certificate<'a> {
    /// Decodes one DER certificate that must fill `der` completely: the
    /// runtime's [`FromDer::from_der_exact`], with its error as fields.
    pub fn from_der_exact(der: &'a [u8]) -> std::result::Result<Self, DecodeFailure> {
        Ok(<Certificate as FromDer>::from_der_exact(der)?)
    }

    pub fn tbs(&self) -> &TbsCertificate<'a> {
        &self.tbs_certificate
    }

    /// The extensions in order, none for a certificate without any.
    pub fn extensions(&self) -> impl Iterator<Item = Extension<'a>> + '_ {
        self.tbs_certificate
            .extensions
            .as_ref()
            .into_iter()
            .flat_map(|list| list.iter())
    }

    pub fn extension(&self, oid: &str) -> Option<Extension<'a>> {
        self.extensions().find(|e| e.extn_id.to_string() == oid)
    }
}

/// The instant a Time element holds, from its UTCTime or GeneralizedTime.
pub fn time_of(t: &Any) -> std::result::Result<DateTime, String> {
    let kind = match t.tag() {
        Tag::UtcTime => time::TimeKind::Utc,
        Tag::GeneralizedTime => time::TimeKind::Generalized,
        other => {
            return Err(format!(
                "{:?} is neither UTCTime nor GeneralizedTime",
                other
            ))
        }
    };
    DateTime::parse(kind, t.data)
}

impl Validity {
    pub fn not_before(&self) -> std::result::Result<DateTime, String> {
        time_of_choice(&self.not_before)
    }

    pub fn not_after(&self) -> std::result::Result<DateTime, String> {
        time_of_choice(&self.not_after)
    }
}

/// The instant a decoded Time holds, read from its DER encoding as
/// [`time_of`] reads an element.
pub fn time_of_choice(t: &choice::Time) -> std::result::Result<DateTime, String> {
    let der = t.to_der_vec().map_err(|e| e.to_string())?;
    let (_, any) = Any::read_der(&der).map_err(|e| e.to_string())?;
    time_of(&any)
}

/// What people ask of a [`Name`]; a trait because the name is the
/// runtime's SEQUENCE OF type, which this crate cannot give methods of its
/// own.
pub trait NameExt<'a> {
    /// The attributes of every RDN, in order.
    fn attributes(&self) -> NameAttributes<'_, 'a>;

    /// The value of the last attribute of type `oid` (the most specific one
    /// in RFC 4514 terms), as text.
    fn attribute_text(&self, oid: &str) -> Option<String> {
        self.attributes()
            .filter(|a| a.attr_type.to_string() == oid)
            .last()
            .map(|a| text::directory_string(&a.attr_value))
    }

    fn common_name(&self) -> Option<String> {
        self.attribute_text(oid::COMMON_NAME)
    }

    /// The name in RFC 4514 form: the last RDN of the encoding first (the
    /// most significant, C or DC, last), the values escaped, a value that
    /// is not a string as `#` and the hex of its encoding, e.g.
    /// "CN=Example Root,O=Example\\, Inc.,C=XX".
    fn to_rfc4514(&self) -> String;
}

/// The attributes of a name, RDN after RDN.
pub type NameAttributes<'s, 'a> = std::iter::FlatMap<
    LazyIter<'s, 'a, RelativeDistinguishedName<'a>>,
    LazyIntoIter<'a, AttributeTypeAndValue<'a>>,
    fn(RelativeDistinguishedName<'a>) -> LazyIntoIter<'a, AttributeTypeAndValue<'a>>,
>;

impl<'a> NameExt<'a> for Name<'a> {
    fn attributes(&self) -> NameAttributes<'_, 'a> {
        let rdn_attributes: fn(RelativeDistinguishedName<'a>) -> _ = IntoIterator::into_iter;
        self.iter().flat_map(rdn_attributes)
    }

    fn to_rfc4514(&self) -> String {
        let mut rdns = self.to_vec();
        rdns.reverse();
        let rdns: Vec<String> = rdns
            .iter()
            .map(|rdn| {
                let parts: Vec<String> = rdn
                    .iter()
                    .map(|a| {
                        let key = oid::short_name(&a.attr_type.to_string());
                        format!("{}={}", key, text::rfc4514_value(&a.attr_value))
                    })
                    .collect();
                parts.join("+")
            })
            .collect();
        rdns.join(",")
    }
}

/// Object identifiers the structures and certdump look at.
pub mod oid {
    pub const COMMON_NAME: &str = "2.5.4.3";
    pub const BASIC_CONSTRAINTS: &str = "2.5.29.19";
    pub const KEY_USAGE: &str = "2.5.29.15";
    pub const SUBJECT_ALT_NAME: &str = "2.5.29.17";
    pub const AUTHORITY_KEY_ID: &str = "2.5.29.35";
    pub const SUBJECT_KEY_ID: &str = "2.5.29.14";
    pub const RSA_ENCRYPTION: &str = "1.2.840.113549.1.1.1";
    pub const EC_PUBLIC_KEY: &str = "1.2.840.10045.2.1";
    pub const ED25519: &str = "1.3.101.112";
    pub const ED448: &str = "1.3.101.113";
    pub const RSASSA_PSS: &str = "1.2.840.113549.1.1.10";
    pub const DSA: &str = "1.2.840.10040.4.1";
    pub const EXT_KEY_USAGE: &str = "2.5.29.37";
    pub const CRL_DISTRIBUTION_POINTS: &str = "2.5.29.31";
    pub const AUTHORITY_INFO_ACCESS: &str = "1.3.6.1.5.5.7.1.1";
    pub const CERTIFICATE_POLICIES: &str = "2.5.29.32";
    pub const NAME_CONSTRAINTS: &str = "2.5.29.30";

    /// The attribute types' names: RFC 4514's own (CN, L, ST, O, OU, C,
    /// street, DC, UID) and for the rest the names OpenSSL prints, but for
    /// surname and givenName, whose OpenSSL short forms (SN, GN) read as
    /// something else; an unknown type stays its dotted OID, which RFC 4514
    /// allows as the type of any attribute.
    pub fn short_name(oid: &str) -> String {
        let name = match oid {
            "2.5.4.3" => "CN",
            "2.5.4.4" => "surname",
            "2.5.4.5" => "serialNumber",
            "2.5.4.6" => "C",
            "2.5.4.7" => "L",
            "2.5.4.8" => "ST",
            "2.5.4.9" => "street",
            "2.5.4.10" => "O",
            "2.5.4.11" => "OU",
            "2.5.4.12" => "title",
            "2.5.4.13" => "description",
            "2.5.4.15" => "businessCategory",
            "2.5.4.17" => "postalCode",
            "2.5.4.18" => "postOfficeBox",
            "2.5.4.41" => "name",
            "2.5.4.42" => "givenName",
            "2.5.4.43" => "initials",
            "2.5.4.44" => "generationQualifier",
            "2.5.4.45" => "x500UniqueIdentifier",
            "2.5.4.46" => "dnQualifier",
            "2.5.4.65" => "pseudonym",
            "2.5.4.72" => "role",
            "2.5.4.97" => "organizationIdentifier",
            "1.2.840.113549.1.9.1" => "emailAddress",
            "1.2.840.113549.1.9.2" => "unstructuredName",
            "0.9.2342.19200300.100.1.1" => "UID",
            "0.9.2342.19200300.100.1.25" => "DC",
            "1.3.6.1.4.1.311.60.2.1.1" => "jurisdictionL",
            "1.3.6.1.4.1.311.60.2.1.2" => "jurisdictionST",
            "1.3.6.1.4.1.311.60.2.1.3" => "jurisdictionC",
            _ => return oid.to_string(),
        };
        name.to_string()
    }

    /// The names `openssl x509 -text` gives signature and key algorithms.
    pub fn algorithm_name(oid: &str) -> Option<&'static str> {
        Some(match oid {
            "1.2.840.113549.1.1.1" => "rsaEncryption",
            "1.2.840.113549.1.1.2" => "md2WithRSAEncryption",
            "1.2.840.113549.1.1.4" => "md5WithRSAEncryption",
            "1.2.840.113549.1.1.5" => "sha1WithRSAEncryption",
            "1.2.840.113549.1.1.10" => "rsassaPss",
            "1.2.840.113549.1.1.11" => "sha256WithRSAEncryption",
            "1.2.840.113549.1.1.12" => "sha384WithRSAEncryption",
            "1.2.840.113549.1.1.13" => "sha512WithRSAEncryption",
            "1.2.840.113549.1.1.14" => "sha224WithRSAEncryption",
            "1.2.840.10040.4.1" => "dsaEncryption",
            "1.2.840.10040.4.3" => "dsaWithSHA1",
            "2.16.840.1.101.3.4.3.1" => "dsa_with_SHA224",
            "2.16.840.1.101.3.4.3.2" => "dsa_with_SHA256",
            "1.2.840.10045.2.1" => "id-ecPublicKey",
            "1.2.840.10045.4.1" => "ecdsa-with-SHA1",
            "1.2.840.10045.4.3.1" => "ecdsa-with-SHA224",
            "1.2.840.10045.4.3.2" => "ecdsa-with-SHA256",
            "1.2.840.10045.4.3.3" => "ecdsa-with-SHA384",
            "1.2.840.10045.4.3.4" => "ecdsa-with-SHA512",
            "1.3.101.110" => "X25519",
            "1.3.101.111" => "X448",
            "1.3.101.112" => "ED25519",
            "1.3.101.113" => "ED448",
            _ => return None,
        })
    }

    pub fn extension_name(oid: &str) -> String {
        let name = match oid {
            "2.5.29.14" => "subjectKeyIdentifier",
            "2.5.29.15" => "keyUsage",
            "2.5.29.17" => "subjectAltName",
            "2.5.29.19" => "basicConstraints",
            "2.5.29.30" => "nameConstraints",
            "2.5.29.31" => "cRLDistributionPoints",
            "2.5.29.32" => "certificatePolicies",
            "2.5.29.35" => "authorityKeyIdentifier",
            "2.5.29.37" => "extKeyUsage",
            "1.3.6.1.5.5.7.1.1" => "authorityInfoAccess",
            "2.16.840.1.113730.1.1" => "netscapeCertType",
            _ => return oid.to_string(),
        };
        name.to_string()
    }

    /// A named curve's usual name and the bit length of its order, which
    /// is what OpenSSL gives as the size of a key on it.
    pub fn curve_name(oid: &str) -> Option<(&'static str, u32)> {
        match oid {
            "1.2.840.10045.3.1.1" => Some(("P-192", 192)),
            "1.3.132.0.33" => Some(("P-224", 224)),
            "1.2.840.10045.3.1.7" => Some(("P-256", 256)),
            "1.3.132.0.34" => Some(("P-384", 384)),
            "1.3.132.0.35" => Some(("P-521", 521)),
            "1.3.132.0.10" => Some(("secp256k1", 256)),
            "1.3.36.3.3.2.8.1.1.7" => Some(("brainpoolP256r1", 256)),
            "1.3.36.3.3.2.8.1.1.11" => Some(("brainpoolP384r1", 384)),
            "1.3.36.3.3.2.8.1.1.13" => Some(("brainpoolP512r1", 512)),
            _ => None,
        }
    }
}

/// RSAPublicKey ::= SEQUENCE { modulus INTEGER, publicExponent INTEGER }
/// (RFC 8017), the content of an RSA subjectPublicKey.
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct RsaPublicKey<'a> {
    pub modulus: Integer<'a>,
    pub public_exponent: Integer<'a>,
}

/// Dss-Parms ::= SEQUENCE { p INTEGER, q INTEGER, g INTEGER } (RFC 3279)
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct DssParms<'a> {
    pub p: Integer<'a>,
    pub q: Integer<'a>,
    pub g: Integer<'a>,
}

/// What a subject public key is, as far as its algorithm and parameters
/// tell: the facts `openssl x509 -text` shows about it.
#[derive(Debug, Clone, PartialEq, Default)]
pub struct KeyInfo {
    /// "RSA", "RSA-PSS", "EC", "DSA", "Ed25519", "Ed448", "X25519", "X448",
    /// or the algorithm's dotted OID.
    pub algorithm: String,
    pub algorithm_oid: String,
    /// RSA: of the modulus; EC: of the curve's order; DSA: of p.
    pub bits: Option<u32>,
    /// RSA's public exponent, as minimal big-endian octets.
    pub exponent: Option<Vec<u8>>,
    /// RSA's modulus, as minimal big-endian octets.
    pub modulus: Option<Vec<u8>>,
    /// EC: the curve's name, its OID where it has no name here, or
    /// "explicit" for parameters written out.
    pub curve: Option<String>,
    pub curve_oid: Option<String>,
    /// DSA: the bit length of q.
    pub q_bits: Option<u32>,
    /// Why the size is missing, when the key says so (DSA parameters
    /// inherited from the issuer).
    pub note: Option<&'static str>,
}

fn integer_bits(n: &Integer) -> u32 {
    text::unsigned_bits(text::integer_bytes(n))
}

fn magnitude(n: &Integer) -> Vec<u8> {
    n.unsigned_bytes().unwrap_or_else(|| n.as_bytes()).to_vec()
}

impl<'a> SubjectPublicKeyInfo<'a> {
    pub fn key_info(&self) -> KeyInfo {
        let oid_text = self.algorithm.algorithm.to_string();
        let key: &[u8] = self.subject_public_key.as_bytes();
        let params = &self.algorithm.parameters;
        let mut info = KeyInfo {
            algorithm_oid: oid_text.clone(),
            ..KeyInfo::default()
        };
        match oid_text.as_str() {
            oid::RSA_ENCRYPTION | oid::RSASSA_PSS => {
                info.algorithm = if oid_text == oid::RSA_ENCRYPTION {
                    "RSA".into()
                } else {
                    "RSA-PSS".into()
                };
                if let Ok((_, k)) = <RsaPublicKey as FromDer>::from_der(key) {
                    info.bits = Some(integer_bits(&k.modulus));
                    info.modulus = Some(magnitude(&k.modulus));
                    info.exponent = Some(magnitude(&k.public_exponent));
                }
            }
            oid::EC_PUBLIC_KEY => {
                info.algorithm = "EC".into();
                match params {
                    AlgorithmParameters::EcPublicKey(alg::EcParameters::NamedCurve(curve)) => {
                        let curve = curve.to_string();
                        match oid::curve_name(&curve) {
                            Some((name, bits)) => {
                                info.curve = Some(name.into());
                                info.bits = Some(bits);
                            }
                            None => info.curve = Some(curve.clone()),
                        }
                        info.curve_oid = Some(curve);
                    }
                    AlgorithmParameters::EcPublicKey(alg::EcParameters::SpecifiedCurve(ec)) => {
                        info.curve = Some("explicit".into());
                        info.bits = Some(integer_bits(&ec.order));
                    }
                    _ => info.note = Some("curve inherited from the issuer"),
                }
            }
            oid::DSA => {
                info.algorithm = "DSA".into();
                match params {
                    AlgorithmParameters::Other(Some(p)) if p.tag() == Tag::Sequence => {
                        if let Ok((_, d)) = <DssParms as FromDer>::from_der(&text::encoding(p)) {
                            info.bits = Some(integer_bits(&d.p));
                            info.q_bits = Some(integer_bits(&d.q));
                        }
                    }
                    _ => info.note = Some("parameters inherited from the issuer"),
                }
            }
            oid::ED25519 => {
                info.algorithm = "Ed25519".into();
                info.bits = Some(256);
            }
            oid::ED448 => {
                info.algorithm = "Ed448".into();
                info.bits = Some(456);
            }
            "1.3.101.110" => {
                info.algorithm = "X25519".into();
                info.bits = Some(253);
            }
            "1.3.101.111" => {
                info.algorithm = "X448".into();
                info.bits = Some(448);
            }
            _ => info.algorithm = oid_text,
        }
        info
    }

    /// A short name of the key's algorithm and its size in bits, when the
    /// size is known: ("RSA", Some(2048)), ("EC P-384", Some(384)).
    pub fn key_description(&self) -> (String, Option<u32>) {
        let info = self.key_info();
        let name = match &info.curve {
            Some(curve) => format!("{} {}", info.algorithm, curve),
            None => info.algorithm.clone(),
        };
        (name, info.bits)
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    // C=ZZ and CN=a in one RDN; DER orders them by encoding, CN=a first.
    const C_ZZ: &[u8] = b"\x30\x09\x06\x03\x55\x04\x06\x13\x02ZZ";
    const CN_A: &[u8] = b"\x30\x08\x06\x03\x55\x04\x03\x0c\x01a";

    fn name(first: &[u8], second: &[u8]) -> Vec<u8> {
        let mut der = vec![0x30, 0x17, 0x31, 0x15];
        der.extend_from_slice(first);
        der.extend_from_slice(second);
        der
    }

    #[test]
    fn names_are_read_under_der_rules_on_the_der_path() {
        let sorted = name(CN_A, C_ZZ);
        let (rest, n) = <Name as FromDer>::from_der(&sorted).unwrap();
        assert!(rest.is_empty());
        assert_eq!(n.to_rfc4514(), "CN=a+C=ZZ");
        assert_eq!(n.common_name().as_deref(), Some("a"));

        let unsorted = name(C_ZZ, CN_A);
        assert_eq!(
            <Name as FromDer>::from_der(&unsorted).map(|_| ()),
            Err(nom::Err::Error(Error::NonDer(DerRule::SetOrder)))
        );
        let (_, n) = <Name as FromBer>::from_ber(&unsorted).unwrap();
        assert_eq!(n.to_rfc4514(), "C=ZZ+CN=a");
    }
}
