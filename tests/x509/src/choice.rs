//! The CHOICEs of RFC 5280 as enums: Time, DirectoryString, GeneralName
//! with all nine alternatives and the CRL distribution points built on
//! them. Written beside the crate root's structures, which keep each of
//! these as the element it came as.

use tlvcore::*;

use crate::{AttributeTypeAndValue, Name};

/// ```text
/// Time ::= CHOICE { utcTime UTCTime, generalTime GeneralizedTime }
/// ```
#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum Time {
    Utc(UtcTime),
    General(GeneralizedTime),
}

/// ```text
/// DirectoryString ::= CHOICE {
///     teletexString   TeletexString   (SIZE (1..MAX)),
///     printableString PrintableString (SIZE (1..MAX)),
///     universalString UniversalString (SIZE (1..MAX)),
///     utf8String      UTF8String      (SIZE (1..MAX)),
///     bmpString       BMPString       (SIZE (1..MAX)) }
/// ```
#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum DirectoryString<'a> {
    Teletex(TeletexString<'a>),
    Printable(PrintableString<'a>),
    Universal(UniversalString),
    Utf8(Utf8String<'a>),
    Bmp(BmpString),
}

/// ```text
/// OtherName ::= SEQUENCE { type-id OBJECT IDENTIFIER,
///                          value [0] EXPLICIT ANY DEFINED BY type-id }
/// ```
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct OtherName<'a> {
    pub type_id: Oid<'a>,
    #[tag_explicit(0)]
    pub value: Any<'a>,
}

/// ```text
/// EDIPartyName ::= SEQUENCE { nameAssigner [0] DirectoryString OPTIONAL,
///                             partyName    [1] DirectoryString }
/// ```
///
/// The module's tags are IMPLICIT, but a CHOICE has no tag to replace, so
/// both are EXPLICIT.
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct EdiPartyName<'a> {
    #[tag_explicit(0)]
    #[optional]
    pub name_assigner: Option<DirectoryString<'a>>,
    #[tag_explicit(1)]
    pub party_name: DirectoryString<'a>,
}

/// ```text
/// GeneralName ::= CHOICE {
///     otherName                 [0] IMPLICIT OtherName,
///     rfc822Name                [1] IMPLICIT IA5String,
///     dNSName                   [2] IMPLICIT IA5String,
///     x400Address               [3] IMPLICIT ORAddress,
///     directoryName             [4] EXPLICIT Name,
///     ediPartyName              [5] IMPLICIT EDIPartyName,
///     uniformResourceIdentifier [6] IMPLICIT IA5String,
///     iPAddress                 [7] IMPLICIT OCTET STRING,
///     registeredID              [8] IMPLICIT OBJECT IDENTIFIER }
/// ```
///
/// otherName is an implicitly tagged SEQUENCE, which is fine: the SEQUENCE
/// has a tag to replace. Name is a CHOICE, so directoryName is EXPLICIT.
/// ORAddress is kept as its SEQUENCE.
#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum GeneralName<'a> {
    #[tag_implicit(0)]
    OtherName(OtherName<'a>),
    #[tag_implicit(1)]
    Rfc822Name(Ia5String<'a>),
    #[tag_implicit(2)]
    DnsName(Ia5String<'a>),
    #[tag_implicit(3)]
    X400Address(Sequence<'a>),
    #[tag_explicit(4)]
    DirectoryName(Name<'a>),
    #[tag_implicit(5)]
    EdiPartyName(EdiPartyName<'a>),
    #[tag_implicit(6)]
    Uri(Ia5String<'a>),
    #[tag_implicit(7)]
    IpAddress(OctetString<'a>),
    #[tag_implicit(8)]
    RegisteredId(Oid<'a>),
}

impl<'a> GeneralName<'a> {
    /// The name as openssl prints it in a certificate's text form, for
    /// the alternatives openssl spells out.
    pub fn describe(&self) -> String {
        match self {
            GeneralName::Rfc822Name(s) => format!("email:{}", s.as_str()),
            GeneralName::DnsName(s) => format!("DNS:{}", s.as_str()),
            GeneralName::Uri(s) => format!("URI:{}", s.as_str()),
            GeneralName::IpAddress(ip) => match ip.as_bytes() {
                [a, b, c, d] => format!("IP Address:{}.{}.{}.{}", a, b, c, d),
                other => format!("IP Address:{}", crate::text::hex(other)),
            },
            GeneralName::RegisteredId(oid) => format!("Registered ID:{}", oid),
            GeneralName::DirectoryName(name) => {
                let parts: Vec<String> = name
                    .iter()
                    .flat_map(|rdn| rdn.iter().collect::<Vec<AttributeTypeAndValue>>())
                    .map(|atv| crate::text::directory_string(&atv.attr_value))
                    .collect();
                format!("DirName:{}", parts.join("/"))
            }
            GeneralName::OtherName(o) => format!("othername:{}", o.type_id),
            GeneralName::X400Address(_) => "X400Name".to_string(),
            GeneralName::EdiPartyName(_) => "EdiPartyName".to_string(),
        }
    }
}

/// GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName
#[derive(DerAlias, ToDerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct GeneralNames<'a>(#[size(1..)] pub Vec<GeneralName<'a>>);

/// ```text
/// DistributionPointName ::= CHOICE {
///     fullName                [0] IMPLICIT GeneralNames,
///     nameRelativeToCRLIssuer [1] IMPLICIT RelativeDistinguishedName }
/// ```
#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum DistributionPointName<'a> {
    #[tag_implicit(0)]
    FullName(Vec<GeneralName<'a>>),
    #[tag_implicit(1)]
    NameRelativeToCrlIssuer(crate::RelativeDistinguishedName<'a>),
}

/// ```text
/// DistributionPoint ::= SEQUENCE {
///     distributionPoint [0] DistributionPointName OPTIONAL,
///     reasons           [1] IMPLICIT ReasonFlags OPTIONAL,
///     cRLIssuer         [2] IMPLICIT GeneralNames OPTIONAL }
/// ```
///
/// distributionPoint is a CHOICE, so its tag is EXPLICIT.
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct DistributionPoint<'a> {
    #[tag_explicit(0)]
    #[optional]
    pub distribution_point: Option<DistributionPointName<'a>>,
    #[tag_implicit(1)]
    #[optional]
    pub reasons: Option<BitString<'a>>,
    #[tag_implicit(2)]
    #[optional]
    #[size(1..)]
    pub crl_issuer: Option<Vec<GeneralName<'a>>>,
}

/// CRLDistributionPoints ::= SEQUENCE SIZE (1..MAX) OF DistributionPoint
#[derive(DerAlias, ToDerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct CrlDistributionPoints<'a>(#[size(1..)] pub Vec<DistributionPoint<'a>>);
