//! The common certificate extensions of RFC 5280 section 4.2.1, decoded
//! from an extension's extnValue octets.

use tlvcore::*;

/// BasicConstraints ::= SEQUENCE { cA BOOLEAN DEFAULT FALSE,
///                                 pathLenConstraint INTEGER (0..MAX) OPTIONAL }
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct BasicConstraints {
    #[default(false)]
    pub ca: bool,
    #[optional]
    pub path_len_constraint: Option<u32>,
}

/// KeyUsage ::= BIT STRING { digitalSignature (0), ... decipherOnly (8) }
#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct KeyUsage<'a>(pub BitString<'a>);

const KEY_USAGE_NAMES: [&str; 9] = [
    "digitalSignature",
    "nonRepudiation",
    "keyEncipherment",
    "dataEncipherment",
    "keyAgreement",
    "keyCertSign",
    "cRLSign",
    "encipherOnly",
    "decipherOnly",
];

impl<'a> KeyUsage<'a> {
    /// The names of the bits that are set, in bit order.
    pub fn names(&self) -> Vec<&'static str> {
        let data: &[u8] = self.0.as_bytes();
        KEY_USAGE_NAMES
            .iter()
            .enumerate()
            .filter(|(bit, _)| {
                data.get(bit / 8)
                    .map_or(false, |b| b & (0x80 >> (bit % 8)) != 0)
            })
            .map(|(_, name)| *name)
            .collect()
    }
}

/// GeneralName is a CHOICE of nine context-tagged alternatives: each
/// stays its element, and [`describe_general_name`] reads the common ones.
/// (An alias of `Any` has no tag of its own, which a SEQUENCE OF of it
/// would need.)
pub fn describe_general_name(name: &Any) -> String {
    let data = name.data;
    let ascii = || data.iter().map(|&b| b as char).collect::<String>();
    match name.tag().0 {
        1 => format!("email:{}", ascii()),
        2 => format!("DNS:{}", ascii()),
        6 => format!("URI:{}", ascii()),
        7 if data.len() == 4 => format!("IP:{}.{}.{}.{}", data[0], data[1], data[2], data[3]),
        n => format!("[{}]:{}", n, crate::text::hex(data)),
    }
}

/// GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct GeneralNames<'a>(pub Vec<Any<'a>>);

impl<'a> GeneralNames<'a> {
    pub fn describe(&self) -> Vec<String> {
        self.0.iter().map(describe_general_name).collect()
    }
}

/// SubjectAltName ::= GeneralNames
pub type SubjectAltName<'a> = GeneralNames<'a>;

/// KeyIdentifier ::= OCTET STRING; SubjectKeyIdentifier ::= KeyIdentifier
#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct SubjectKeyIdentifier<'a>(pub OctetString<'a>);

/// ```text
/// AuthorityKeyIdentifier ::= SEQUENCE {
///     keyIdentifier             [0] KeyIdentifier           OPTIONAL,
///     authorityCertIssuer       [1] GeneralNames            OPTIONAL,
///     authorityCertSerialNumber [2] CertificateSerialNumber OPTIONAL }
/// ```
/// (the module is IMPLICIT TAGS)
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct AuthorityKeyIdentifier<'a> {
    #[tag_implicit(0)]
    #[optional]
    pub key_identifier: Option<OctetString<'a>>,
    #[tag_implicit(1)]
    #[optional]
    pub authority_cert_issuer: Option<Vec<Any<'a>>>,
    #[tag_implicit(2)]
    #[optional]
    pub authority_cert_serial_number: Option<Integer<'a>>,
}

/// A known extension, decoded; `Other` keeps the OID of the rest.
#[derive(Debug, Clone, PartialEq)]
pub enum Parsed<'a> {
    BasicConstraints(BasicConstraints),
    KeyUsage(KeyUsage<'a>),
    SubjectAltName(SubjectAltName<'a>),
    AuthorityKeyIdentifier(AuthorityKeyIdentifier<'a>),
    SubjectKeyIdentifier(SubjectKeyIdentifier<'a>),
    Other(String),
}

fn whole<'d, T: FromDer<'d>>(data: &'d [u8]) -> std::result::Result<T, String> {
    match T::from_der(data) {
        Ok((rest, value)) if rest.is_empty() => Ok(value),
        Ok((rest, _)) => Err(format!("{} bytes after the extension value", rest.len())),
        Err(e) => Err(format!("{:?}", e)),
    }
}

impl<'a> crate::Extension<'a> {
    /// Decodes extnValue by the extension's OID.
    pub fn parse(&self) -> std::result::Result<Parsed<'_>, String> {
        let data = self.extn_value.as_bytes();
        let oid = self.extn_id.to_string();
        Ok(match oid.as_str() {
            crate::oid::BASIC_CONSTRAINTS => Parsed::BasicConstraints(whole(data)?),
            crate::oid::KEY_USAGE => Parsed::KeyUsage(whole(data)?),
            crate::oid::SUBJECT_ALT_NAME => Parsed::SubjectAltName(whole(data)?),
            crate::oid::AUTHORITY_KEY_ID => Parsed::AuthorityKeyIdentifier(whole(data)?),
            crate::oid::SUBJECT_KEY_ID => Parsed::SubjectKeyIdentifier(whole(data)?),
            _ => Parsed::Other(oid),
        })
    }
}
