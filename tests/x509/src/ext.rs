//! The common certificate extensions of RFC 5280 section 4.2.1, decoded
//! from an extension's extnValue octets.

use tlvcore::*;

/// BasicConstraints ::= SEQUENCE { cA BOOLEAN DEFAULT FALSE,
///                                 pathLenConstraint INTEGER (0..MAX) OPTIONAL }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct BasicConstraints {
    #[default(false)]
    pub ca: bool,
    #[optional]
    pub path_len_constraint: Option<u32>,
}

/// KeyUsage ::= BIT STRING { digitalSignature (0), ... decipherOnly (8) }
#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct KeyUsage<'a>(pub BitString<'a>);

pub(crate) const KEY_USAGE_NAMES: [&str; 9] = [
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
/// stays its element, and [`general_name`] reads it as the derived
/// [`crate::choice::GeneralName`]. (An alias of `Any` has no tag of its
/// own, which a SEQUENCE OF of it would need.)
///
/// The kind is the label `openssl x509 -text` gives the alternative; the
/// value is its text: IP addresses (and the address/mask pairs of name
/// constraints) as OpenSSL writes them, directory names in RFC 4514 form,
/// an otherName as its type OID, `=`, and its value.
pub fn general_name(name: &Any) -> (&'static str, String) {
    use crate::choice::GeneralName;
    let typed = <GeneralName as core::convert::TryFrom<Any>>::try_from(*name);
    match typed {
        Ok(GeneralName::Rfc822Name(s)) => return ("email", s.as_str().to_string()),
        Ok(GeneralName::DnsName(s)) => return ("DNS", s.as_str().to_string()),
        Ok(GeneralName::Uri(s)) => return ("URI", s.as_str().to_string()),
        Ok(GeneralName::IpAddress(ip)) => return ("IP Address", ip_address(ip.as_bytes())),
        Ok(GeneralName::RegisteredId(oid)) => return ("Registered ID", oid.to_string()),
        Ok(GeneralName::DirectoryName(n)) => {
            return ("DirName", crate::NameExt::to_rfc4514(&n));
        }
        // What the typed value does not keep as written (an otherName's
        // value, an x400Address, an ediPartyName), and a value the typed
        // reader refuses, are shown from the element itself.
        _ => {}
    }
    let data = name.data;
    // An IA5String the typed reader refused holds octets above 0x7F: they
    // are shown escaped, never as characters of some guessed charset, and
    // [`ia5_fault`] says why.
    let ascii = || escape_non_ascii(data);
    if name.class() != Class::ContextSpecific {
        return ("unknown", crate::text::hex(data));
    }
    match name.tag().0 {
        0 => ("othername", other_name(data)),
        1 => ("email", ascii()),
        2 => ("DNS", ascii()),
        3 => ("X400Name", crate::text::hex(data)),
        4 => (
            "DirName",
            match <crate::Name as FromDer>::from_der(data) {
                Ok(([], n)) => crate::NameExt::to_rfc4514(&n),
                _ => format!("#{}", crate::text::hex(data)),
            },
        ),
        5 => ("EdiPartyName", crate::text::hex(data)),
        6 => ("URI", ascii()),
        7 => ("IP Address", ip_address(data)),
        8 => (
            "Registered ID",
            Oid::from_content(data)
                .map(|o| o.to_string())
                .unwrap_or_else(|_| crate::text::hex(data)),
        ),
        _ => ("unknown", crate::text::hex(data)),
    }
}

/// otherName ::= SEQUENCE { type-id OBJECT IDENTIFIER, value [0] EXPLICIT ANY }
fn other_name(data: &[u8]) -> String {
    let (rest, type_id) = match Any::read_der(data) {
        Ok((rest, a)) if a.tag() == Tag::Oid && a.class() == Class::Universal => (
            rest,
            Oid::from_content(a.data)
                .map(|o| o.to_string())
                .unwrap_or_default(),
        ),
        _ => return crate::text::hex(data),
    };
    let value = match Any::read_der(rest) {
        Ok((_, wrapper)) => match Any::read_der(wrapper.data) {
            Ok((_, inner)) if crate::text::is_string(&inner) => {
                crate::text::directory_string(&inner)
            }
            Ok((_, inner)) => format!("#{}", crate::text::hex(&crate::text::encoding(&inner))),
            Err(_) => crate::text::hex(wrapper.data),
        },
        Err(_) => String::new(),
    };
    format!("{}={}", type_id, value)
}

fn escape_non_ascii(data: &[u8]) -> String {
    let mut out = String::new();
    for &b in data {
        if b.is_ascii() {
            out.push(b as char);
        } else {
            out.push_str(&format!("\\x{:02X}", b));
        }
    }
    out
}

/// Why an rfc822Name, dNSName or URI is no IA5String, which certdump
/// flags beside its escaped text: None for one that is.
pub fn ia5_fault(name: &Any) -> Option<String> {
    if name.class() != Class::ContextSpecific || ![1, 2, 6].contains(&name.tag().0) {
        return None;
    }
    let bad = name.data.iter().position(|b| !b.is_ascii())?;
    Some(format!(
        "not an IA5String: octet {} is 0x{:02X}, beyond ASCII",
        bad, name.data[bad]
    ))
}

fn one_address(a: &[u8]) -> String {
    if a.len() == 4 {
        format!("{}.{}.{}.{}", a[0], a[1], a[2], a[3])
    } else {
        let groups: Vec<String> = a
            .chunks(2)
            .map(|g| format!("{:X}", (g[0] as u16) << 8 | g[1] as u16))
            .collect();
        groups.join(":")
    }
}

/// An iPAddress name: four octets or sixteen; any other length is shown
/// as OpenSSL shows it, not guessed at.
pub fn ip_address(data: &[u8]) -> String {
    match data.len() {
        4 | 16 => one_address(data),
        n => format!("<invalid length={}>", n),
    }
}

/// An iPAddress in a name constraint: an address and its mask, eight or
/// thirty-two octets.
pub fn ip_subnet(data: &[u8]) -> String {
    match data.len() {
        8 | 32 => {
            let (address, mask) = data.split_at(data.len() / 2);
            format!("{}/{}", one_address(address), one_address(mask))
        }
        n => format!("<invalid length={}>", n),
    }
}

/// `kind:value`, as OpenSSL lists the names of a subjectAltName.
pub fn describe_general_name(name: &Any) -> String {
    let (kind, value) = general_name(name);
    format!("{}:{}", kind, value)
}

/// GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
#[derive(DerAlias, ToDerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct GeneralNames<'a>(#[size(1..)] pub Vec<Any<'a>>);

impl<'a> GeneralNames<'a> {
    pub fn describe(&self) -> Vec<String> {
        self.0.iter().map(describe_general_name).collect()
    }
}

/// SubjectAltName ::= GeneralNames
pub type SubjectAltName<'a> = GeneralNames<'a>;

/// KeyIdentifier ::= OCTET STRING; SubjectKeyIdentifier ::= KeyIdentifier
#[derive(DerAlias, ToDerAlias, ToStatic, Debug, Clone, PartialEq)]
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
    #[size(1..)]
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
    ExtKeyUsage(ExtKeyUsage<'a>),
    CrlDistributionPoints(CrlDistributionPoints<'a>),
    AuthorityInfoAccess(AuthorityInfoAccess<'a>),
    CertificatePolicies(CertificatePolicies<'a>),
    NameConstraints(NameConstraints<'a>),
    NetscapeCertType(crate::ext_misc::NetscapeCertType<'a>),
    PrivateKeyUsagePeriod(crate::ext_misc::PrivateKeyUsagePeriod),
    PolicyConstraints(crate::ext_misc::PolicyConstraints<'a>),
    InhibitAnyPolicy(crate::ext_misc::InhibitAnyPolicy<'a>),
    SctList(crate::ext_misc::SctList<'a>),
    CrlNumber(crate::ext_misc::CrlNumber<'a>),
    DeltaCrlIndicator(crate::ext_misc::CrlNumber<'a>),
    ReasonCode(crate::crl::CrlReason),
    InvalidityDate(GeneralizedTime),
    IssuingDistributionPoint(crate::ext_misc::IssuingDistributionPoint<'a>),
    CertificateIssuer(GeneralNames<'a>),
    Other(String),
}

// The error's text and the elements down to it; the caller places it in
// the whole input.
fn whole<'d, T: FromDer<'d>>(data: &'d [u8]) -> std::result::Result<T, String> {
    T::from_der_exact(data).map_err(|e| e.detail().to_string())
}

impl<'a> crate::Extension<'a> {
    /// Decodes extnValue by the extension's OID.
    pub fn parse(&self) -> std::result::Result<Parsed<'_>, String> {
        use crate::ext_misc as m;
        let data = self.extn_value.as_bytes();
        let oid = self.extn_id.to_string();
        Ok(match oid.as_str() {
            crate::oid::BASIC_CONSTRAINTS => Parsed::BasicConstraints(whole(data)?),
            crate::oid::KEY_USAGE => Parsed::KeyUsage(whole(data)?),
            crate::oid::SUBJECT_ALT_NAME => Parsed::SubjectAltName(whole(data)?),
            crate::oid::AUTHORITY_KEY_ID => Parsed::AuthorityKeyIdentifier(whole(data)?),
            crate::oid::SUBJECT_KEY_ID => Parsed::SubjectKeyIdentifier(whole(data)?),
            crate::oid::EXT_KEY_USAGE => Parsed::ExtKeyUsage(whole(data)?),
            crate::oid::CRL_DISTRIBUTION_POINTS => Parsed::CrlDistributionPoints(whole(data)?),
            crate::oid::AUTHORITY_INFO_ACCESS => Parsed::AuthorityInfoAccess(whole(data)?),
            crate::oid::CERTIFICATE_POLICIES => Parsed::CertificatePolicies(whole(data)?),
            crate::oid::NAME_CONSTRAINTS => Parsed::NameConstraints(whole(data)?),
            m::NETSCAPE_CERT_TYPE => Parsed::NetscapeCertType(whole(data)?),
            m::PRIVATE_KEY_USAGE_PERIOD => Parsed::PrivateKeyUsagePeriod(whole(data)?),
            m::POLICY_CONSTRAINTS => Parsed::PolicyConstraints(whole(data)?),
            m::INHIBIT_ANY_POLICY => Parsed::InhibitAnyPolicy(whole(data)?),
            m::CRL_NUMBER => Parsed::CrlNumber(whole(data)?),
            m::DELTA_CRL_INDICATOR => Parsed::DeltaCrlIndicator(whole(data)?),
            m::REASON_CODE => Parsed::ReasonCode(whole(data)?),
            m::INVALIDITY_DATE => Parsed::InvalidityDate(whole(data)?),
            m::ISSUING_DISTRIBUTION_POINT => Parsed::IssuingDistributionPoint(whole(data)?),
            m::CERTIFICATE_ISSUER => Parsed::CertificateIssuer(whole(data)?),
            m::SCT_LIST => {
                let list: crate::ext_misc::SctList = whole(data)?;
                list.timestamps()?;
                Parsed::SctList(list)
            }
            _ => Parsed::Other(oid),
        })
    }
}

/// ExtKeyUsageSyntax ::= SEQUENCE SIZE (1..MAX) OF KeyPurposeId
#[derive(DerAlias, ToDerAlias, Debug, Clone, PartialEq)]
pub struct ExtKeyUsage<'a>(#[size(1..)] pub Vec<Oid<'a>>);

/// ```text
/// DistributionPoint ::= SEQUENCE {
///     distributionPoint [0] DistributionPointName OPTIONAL,
///     reasons           [1] ReasonFlags OPTIONAL,
///     cRLIssuer         [2] GeneralNames OPTIONAL }
/// ```
/// DistributionPointName is a CHOICE, so its [0] is explicit even in an
/// IMPLICIT module; the element inside is the alternative, [0] fullName or
/// [1] nameRelativeToCRLIssuer, told apart by its tag.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct DistributionPoint<'a> {
    #[tag_explicit(0)]
    #[optional]
    pub distribution_point: Option<Any<'a>>,
    #[tag_implicit(1)]
    #[optional]
    pub reasons: Option<BitString<'a>>,
    #[tag_implicit(2)]
    #[optional]
    #[size(1..)]
    pub crl_issuer: Option<Vec<Any<'a>>>,
}

/// CRLDistributionPoints ::= SEQUENCE SIZE (1..MAX) OF DistributionPoint
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct CrlDistributionPoints<'a>(#[size(1..)] pub Vec<DistributionPoint<'a>>);

/// AccessDescription ::= SEQUENCE { accessMethod OBJECT IDENTIFIER,
///                                  accessLocation GeneralName }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct AccessDescription<'a> {
    pub access_method: Oid<'a>,
    pub access_location: Any<'a>,
}

/// AuthorityInfoAccessSyntax ::= SEQUENCE SIZE (1..MAX) OF AccessDescription
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct AuthorityInfoAccess<'a>(pub Vec<AccessDescription<'a>>);

/// PolicyQualifierInfo ::= SEQUENCE { policyQualifierId OBJECT IDENTIFIER,
///                                    qualifier ANY DEFINED BY policyQualifierId }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct PolicyQualifierInfo<'a> {
    pub policy_qualifier_id: Oid<'a>,
    pub qualifier: Any<'a>,
}

/// PolicyInformation ::= SEQUENCE { policyIdentifier CertPolicyId,
///     policyQualifiers SEQUENCE SIZE (1..MAX) OF PolicyQualifierInfo OPTIONAL }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct PolicyInformation<'a> {
    pub policy_identifier: Oid<'a>,
    #[optional]
    pub policy_qualifiers: Option<Vec<PolicyQualifierInfo<'a>>>,
}

/// CertificatePolicies ::= SEQUENCE SIZE (1..MAX) OF PolicyInformation
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct CertificatePolicies<'a>(pub Vec<PolicyInformation<'a>>);

/// ```text
/// GeneralSubtree ::= SEQUENCE {
///     base    GeneralName,
///     minimum [0] BaseDistance DEFAULT 0,
///     maximum [1] BaseDistance OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct GeneralSubtree<'a> {
    pub base: Any<'a>,
    #[tag_implicit(0)]
    #[default(0)]
    pub minimum: u32,
    #[tag_implicit(1)]
    #[optional]
    pub maximum: Option<u32>,
}

/// NameConstraints ::= SEQUENCE { permittedSubtrees [0] GeneralSubtrees OPTIONAL,
///                                excludedSubtrees  [1] GeneralSubtrees OPTIONAL }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct NameConstraints<'a> {
    #[tag_implicit(0)]
    #[optional]
    pub permitted_subtrees: Option<Vec<GeneralSubtree<'a>>>,
    #[tag_implicit(1)]
    #[optional]
    pub excluded_subtrees: Option<Vec<GeneralSubtree<'a>>>,
}
