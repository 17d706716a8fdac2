//! Keys as files hold them: RSA's public and private keys (RFC 8017),
//! PKCS#8's private key info (RFC 5208, RFC 5958), SEC1's EC private key
//! (RFC 5915), and the DSA signature value (RFC 3279).

use tlvcore::*;

/// Dss-Sig-Value ::= SEQUENCE { r INTEGER, s INTEGER }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct DssSigValue<'a> {
    pub r: Integer<'a>,
    pub s: Integer<'a>,
}

/// ```text
/// RSAPrivateKey ::= SEQUENCE {
///     version Version, modulus INTEGER, publicExponent INTEGER,
///     privateExponent INTEGER, prime1 INTEGER, prime2 INTEGER,
///     exponent1 INTEGER, exponent2 INTEGER, coefficient INTEGER,
///     otherPrimeInfos OtherPrimeInfos OPTIONAL }
/// ```
/// Decoded whole so that a damaged key is refused, but certdump shows
/// nothing of it beyond the public half.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct RsaPrivateKey<'a> {
    pub version: u32,
    pub modulus: Integer<'a>,
    pub public_exponent: Integer<'a>,
    pub private_exponent: Integer<'a>,
    pub prime1: Integer<'a>,
    pub prime2: Integer<'a>,
    pub exponent1: Integer<'a>,
    pub exponent2: Integer<'a>,
    pub coefficient: Integer<'a>,
    #[optional]
    pub other_prime_infos: Option<Sequence<'a>>,
}

/// ```text
/// OneAsymmetricKey ::= SEQUENCE {
///     version                   Version,
///     privateKeyAlgorithm       AlgorithmIdentifier,
///     privateKey                OCTET STRING,
///     attributes            [0] IMPLICIT Attributes OPTIONAL,
///     ...,
///     [[2: publicKey        [1] IMPLICIT BIT STRING OPTIONAL ]] }
/// ```
/// PKCS#8's PrivateKeyInfo is its version 0, without the public key.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct PrivateKeyInfo<'a> {
    pub version: u32,
    pub private_key_algorithm: crate::alg::AlgorithmIdentifier<'a>,
    pub private_key: OctetString<'a>,
    #[tag_implicit(0)]
    #[optional]
    pub attributes: Option<Set<'a>>,
    #[tag_implicit(1)]
    #[optional]
    pub public_key: Option<BitString<'a>>,
}

/// ```text
/// EncryptedPrivateKeyInfo ::= SEQUENCE {
///     encryptionAlgorithm AlgorithmIdentifier,
///     encryptedData       OCTET STRING }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct EncryptedPrivateKeyInfo<'a> {
    pub encryption_algorithm: crate::AlgorithmIdentifier<'a>,
    pub encrypted_data: OctetString<'a>,
}

/// ```text
/// ECPrivateKey ::= SEQUENCE {
///     version        INTEGER { ecPrivkeyVer1(1) },
///     privateKey     OCTET STRING,
///     parameters [0] ECParameters {{ NamedCurve }} OPTIONAL,
///     publicKey  [1] BIT STRING OPTIONAL }
/// ```
/// (the module's tags are EXPLICIT).
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct EcPrivateKey<'a> {
    pub version: u32,
    pub private_key: OctetString<'a>,
    #[tag_explicit(0)]
    #[optional]
    pub parameters: Option<crate::alg::EcParameters<'a>>,
    #[tag_explicit(1)]
    #[optional]
    pub public_key: Option<BitString<'a>>,
}
