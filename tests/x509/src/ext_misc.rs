//! The less common extensions OpenSSL also spells out: Netscape's
//! certificate type, the private key usage period, the policy constraints,
//! inhibitAnyPolicy and the Certificate Transparency SCT list, whose TLS
//! encoding inside the OCTET STRING is read here by hand.

use tlvcore::*;

pub const PRIVATE_KEY_USAGE_PERIOD: &str = "2.5.29.16";
pub const POLICY_CONSTRAINTS: &str = "2.5.29.36";
pub const INHIBIT_ANY_POLICY: &str = "2.5.29.54";
pub const NETSCAPE_CERT_TYPE: &str = "2.16.840.1.113730.1.1";
pub const SCT_LIST: &str = "1.3.6.1.4.1.11129.2.4.2";
pub const CRL_NUMBER: &str = "2.5.29.20";
pub const REASON_CODE: &str = "2.5.29.21";
pub const INVALIDITY_DATE: &str = "2.5.29.24";
pub const DELTA_CRL_INDICATOR: &str = "2.5.29.27";
pub const ISSUING_DISTRIBUTION_POINT: &str = "2.5.29.28";
pub const CERTIFICATE_ISSUER: &str = "2.5.29.29";
pub const OCSP_NONCE: &str = "1.3.6.1.5.5.7.48.1.2";

/// CRLNumber ::= INTEGER (0..MAX), and BaseCRLNumber, the value of the
/// delta CRL indicator, likewise.
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct CrlNumber<'a>(pub Integer<'a>);

/// ```text
/// IssuingDistributionPoint ::= SEQUENCE {
///     distributionPoint          [0] DistributionPointName OPTIONAL,
///     onlyContainsUserCerts      [1] BOOLEAN DEFAULT FALSE,
///     onlyContainsCACerts        [2] BOOLEAN DEFAULT FALSE,
///     onlySomeReasons            [3] ReasonFlags OPTIONAL,
///     indirectCRL                [4] BOOLEAN DEFAULT FALSE,
///     onlyContainsAttributeCerts [5] BOOLEAN DEFAULT FALSE }
/// ```
/// The name is a CHOICE, so its [0] is explicit; the element inside is
/// the alternative, as in a distribution point.
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct IssuingDistributionPoint<'a> {
    #[tag_explicit(0)]
    #[optional]
    pub distribution_point: Option<Any<'a>>,
    #[tag_implicit(1)]
    #[default(false)]
    pub only_contains_user_certs: bool,
    #[tag_implicit(2)]
    #[default(false)]
    pub only_contains_ca_certs: bool,
    #[tag_implicit(3)]
    #[optional]
    pub only_some_reasons: Option<BitString<'a>>,
    #[tag_implicit(4)]
    #[default(false)]
    pub indirect_crl: bool,
    #[tag_implicit(5)]
    #[default(false)]
    pub only_contains_attribute_certs: bool,
}

/// NetscapeCertType ::= BIT STRING { sslClient (0), sslServer (1),
///     smime (2), objectSigning (3), reserved (4), sslCA (5), smimeCA (6),
///     objectSigningCA (7) }
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct NetscapeCertType<'a>(pub BitString<'a>);

/// The bits' names in the JSON and in OpenSSL's words.
pub const NETSCAPE_CERT_TYPE_NAMES: [(&str, &str); 8] = [
    ("sslClient", "SSL Client"),
    ("sslServer", "SSL Server"),
    ("smime", "S/MIME"),
    ("objectSigning", "Object Signing"),
    ("reserved", "Unused"),
    ("sslCA", "SSL CA"),
    ("smimeCA", "S/MIME CA"),
    ("objectSigningCA", "Object Signing CA"),
];

impl<'a> NetscapeCertType<'a> {
    /// The (name, OpenSSL label) of every bit set, in bit order.
    pub fn names(&self) -> Vec<(&'static str, &'static str)> {
        let data: &[u8] = self.0.as_bytes();
        NETSCAPE_CERT_TYPE_NAMES
            .iter()
            .enumerate()
            .filter(|(bit, _)| data.first().map_or(false, |b| b & (0x80 >> bit) != 0))
            .map(|(_, n)| *n)
            .collect()
    }
}

/// ```text
/// PrivateKeyUsagePeriod ::= SEQUENCE {
///     notBefore [0] IMPLICIT GeneralizedTime OPTIONAL,
///     notAfter  [1] IMPLICIT GeneralizedTime OPTIONAL }
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct PrivateKeyUsagePeriod {
    #[tag_implicit(0)]
    #[optional]
    pub not_before: Option<GeneralizedTime>,
    #[tag_implicit(1)]
    #[optional]
    pub not_after: Option<GeneralizedTime>,
}

/// ```text
/// PolicyConstraints ::= SEQUENCE {
///     requireExplicitPolicy [0] IMPLICIT SkipCerts OPTIONAL,
///     inhibitPolicyMapping  [1] IMPLICIT SkipCerts OPTIONAL }
/// SkipCerts ::= INTEGER (0..MAX)
/// ```
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct PolicyConstraints<'a> {
    #[tag_implicit(0)]
    #[optional]
    pub require_explicit_policy: Option<Integer<'a>>,
    #[tag_implicit(1)]
    #[optional]
    pub inhibit_policy_mapping: Option<Integer<'a>>,
}

/// InhibitAnyPolicy ::= SkipCerts
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct InhibitAnyPolicy<'a>(pub Integer<'a>);

/// SignedCertificateTimestampList (RFC 6962 3.3): an OCTET STRING whose
/// content is TLS-encoded, so no ASN.1 below the OCTET STRING.
#[derive(DerAlias, Debug, Clone, PartialEq)]
pub struct SctList<'a>(pub OctetString<'a>);

/// One SignedCertificateTimestamp, as far as a dump shows it.
#[derive(Debug, Clone, PartialEq)]
pub struct Sct<'a> {
    pub version: u8,
    pub log_id: &'a [u8],
    /// Milliseconds since 1970 (UTC, leap seconds ignored).
    pub timestamp: u64,
    pub extensions: &'a [u8],
    pub hash_algorithm: u8,
    pub signature_algorithm: u8,
    pub signature: &'a [u8],
}

/// A TLS opaque vector with a two-octet length at the front of `data`.
fn vector(data: &[u8]) -> std::result::Result<(&[u8], &[u8]), String> {
    if data.len() < 2 {
        return Err("a TLS vector cut before its length".into());
    }
    let len = (data[0] as usize) << 8 | data[1] as usize;
    let rest = &data[2..];
    if rest.len() < len {
        return Err(format!(
            "a TLS vector of {} octets with {} left",
            len,
            rest.len()
        ));
    }
    Ok((&rest[..len], &rest[len..]))
}

fn take(data: &[u8], n: usize) -> std::result::Result<(&[u8], &[u8]), String> {
    if data.len() < n {
        return Err(format!("{} octets wanted, {} left", n, data.len()));
    }
    Ok(data.split_at(n))
}

impl<'a> SctList<'a> {
    /// The timestamps in order; an error for a list the TLS encoding
    /// does not fill exactly. A version other than v1 keeps its whole
    /// body in `signature`, since its layout is unknown.
    pub fn timestamps(&self) -> std::result::Result<Vec<Sct<'_>>, String> {
        let data: &[u8] = self.0.as_bytes();
        let (mut list, rest) = vector(data)?;
        if !rest.is_empty() {
            return Err(format!("{} octets after the SCT list", rest.len()));
        }
        let mut out = Vec::new();
        while !list.is_empty() {
            let (body, next) = vector(list)?;
            list = next;
            let (version, b) = take(body, 1)?;
            if version[0] != 0 {
                out.push(Sct {
                    version: version[0],
                    log_id: &[],
                    timestamp: 0,
                    extensions: &[],
                    hash_algorithm: 0,
                    signature_algorithm: 0,
                    signature: b,
                });
                continue;
            }
            let (log_id, b) = take(b, 32)?;
            let (ts, b) = take(b, 8)?;
            let (extensions, b) = vector(b)?;
            let (algs, b) = take(b, 2)?;
            let (signature, b) = vector(b)?;
            if !b.is_empty() {
                return Err(format!("{} octets after an SCT's signature", b.len()));
            }
            out.push(Sct {
                version: 0,
                log_id,
                timestamp: ts.iter().fold(0u64, |acc, &x| acc << 8 | x as u64),
                extensions,
                hash_algorithm: algs[0],
                signature_algorithm: algs[1],
                signature,
            });
        }
        Ok(out)
    }
}

/// The name OpenSSL gives an SCT's (hash, signature) pair.
pub fn sct_signature_name(hash: u8, signature: u8) -> Option<&'static str> {
    Some(match (hash, signature) {
        (4, 1) => "sha256WithRSAEncryption",
        (4, 3) => "ecdsa-with-SHA256",
        _ => return None,
    })
}

#[cfg(test)]
mod tests {
    use super::*;

    fn sct(version: u8, body: &[u8]) -> Vec<u8> {
        let mut s = vec![version];
        s.extend_from_slice(body);
        let mut out = vec![(s.len() >> 8) as u8, s.len() as u8];
        out.extend(s);
        out
    }

    fn list(scts: &[Vec<u8>]) -> Vec<u8> {
        let all = scts.concat();
        let mut out = vec![(all.len() >> 8) as u8, all.len() as u8];
        out.extend(all);
        out
    }

    #[test]
    fn sct_lists_and_their_faults() {
        let mut v1 = vec![7u8; 32];
        v1.extend_from_slice(&1_553_188_044_474u64.to_be_bytes());
        v1.extend_from_slice(&[0, 1, 0xab, 4, 3, 0, 2, 0x30, 0x00]);
        let good = list(&[sct(0, &v1), sct(1, b"future")]);
        let good_list = SctList(OctetString::new(&good));
        let scts = good_list.timestamps().unwrap();
        assert_eq!(scts.len(), 2);
        assert_eq!(scts[0].timestamp, 1_553_188_044_474);
        assert_eq!(scts[0].extensions, &[0xab]);
        assert_eq!(
            (scts[0].hash_algorithm, scts[0].signature_algorithm),
            (4, 3)
        );
        assert_eq!(scts[0].signature, &[0x30, 0x00]);
        assert_eq!((scts[1].version, scts[1].signature), (1, &b"future"[..]));

        let mut trailing = sct(0, &v1);
        trailing.insert(trailing.len(), 0);
        trailing[1] += 1;
        let table: [(Vec<u8>, &str); 4] = [
            (vec![0], "a TLS vector cut before its length"),
            (list(&[sct(0, &v1[..20])]), "32 octets wanted, 20 left"),
            (list(&[trailing]), "1 octets after an SCT's signature"),
            (
                [good.clone(), vec![0]].concat(),
                "1 octets after the SCT list",
            ),
        ];
        for (data, want) in table {
            assert_eq!(
                SctList(OctetString::new(&data)).timestamps(),
                Err(want.to_string()),
                "{:02x?}",
                data
            );
        }
    }
}
