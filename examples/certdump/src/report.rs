//! What certdump shows of one certificate, gathered once for the three
//! output forms: a table row, a JSON object and the `--text` view.

use tlvcore::{Any, Class, GeneralizedTime, Integer, Oid, Tag};
use tlvcore_x509::ext::{self, Parsed};
use tlvcore_x509::ext_misc;
use tlvcore_x509::{oid, text, AlgorithmIdentifier, Certificate, DateTime, KeyInfo, Name, NameExt};

use crate::digest;
use crate::json::Json;

pub struct NameView {
    pub text: String,
    /// (RDN ordinal in the encoding, type name, type OID, value in RFC
    /// 4514 form).
    pub attributes: Vec<(usize, String, String, String)>,
    /// The value to put in a narrow column: CN, else OU, else O.
    pub short: String,
}

pub struct ExtensionView {
    pub name: String,
    pub oid: String,
    pub critical: bool,
    /// The value as JSON and as `--text` lines; Ok(None) for an extension
    /// certdump does not read, Err((byte of the certificate, message)) for
    /// one it could not.
    pub value: Result<Option<(Json, Vec<String>)>, (usize, String)>,
    pub der: Vec<u8>,
}

pub struct Summary {
    pub version: u32,
    pub serial: String,
    /// The serial as `openssl x509 -text` writes it.
    pub serial_text: String,
    /// The outer signatureAlgorithm, the one the signature was made with.
    pub signature_algorithm: AlgorithmView,
    /// tbsCertificate.signature: the signed copy, which RFC 5280 wants
    /// identical to the outer one; a forger who swaps the outer field
    /// leaves this one behind.
    pub tbs_signature_algorithm: AlgorithmView,
    pub signature: Vec<u8>,
    pub subject: NameView,
    pub issuer: NameView,
    pub not_before: DateTime,
    pub not_after: DateTime,
    pub key: KeyInfo,
    /// The key's `--text` lines below its algorithm, in OpenSSL's layout.
    pub key_lines: Vec<String>,
    pub sha1: String,
    pub sha256: String,
    pub extensions: Vec<ExtensionView>,
    /// Where and how the certificate breaks DER, when it was read as BER.
    pub not_der: Option<(usize, String)>,
}

pub fn name_view(name: &Name) -> NameView {
    let mut attributes = Vec::new();
    for (rdn, set) in name.iter().enumerate() {
        for a in set.iter() {
            let oid_text = a.attr_type.to_string();
            attributes.push((
                rdn,
                oid::short_name(&oid_text),
                oid_text,
                text::rfc4514_value(&a.attr_value),
            ));
        }
    }
    let short = name
        .common_name()
        .or_else(|| name.attribute_text("2.5.4.11"))
        .or_else(|| name.attribute_text("2.5.4.10"))
        .unwrap_or_default();
    NameView {
        text: name.to_rfc4514(),
        attributes,
        short,
    }
}

/// An AlgorithmIdentifier: OpenSSL's name (the OID when it has none), the
/// OID, and the parameters' encoding, compared whole when the two copies
/// of a certificate's signature algorithm are checked against each other.
#[derive(Debug, Clone, PartialEq)]
pub struct AlgorithmView {
    pub name: String,
    pub oid: String,
    pub parameters: Option<Vec<u8>>,
}

impl AlgorithmView {
    pub fn of(id: &AlgorithmIdentifier) -> AlgorithmView {
        AlgorithmView::new(&id.algorithm, id.parameters.as_ref().map(text::encoding))
    }

    /// A typed identifier's view: its parameters as they are written.
    pub fn of_typed(id: &tlvcore_x509::alg::AlgorithmIdentifier) -> AlgorithmView {
        AlgorithmView::new(&id.algorithm, id.parameters_der())
    }

    fn new(algorithm: &tlvcore::Oid, parameters: Option<Vec<u8>>) -> AlgorithmView {
        let o = algorithm.to_string();
        let digest = match o.as_str() {
            "1.2.840.113549.2.5" => Some("md5"),
            "1.3.14.3.2.26" => Some("sha1"),
            "2.16.840.1.101.3.4.2.4" => Some("sha224"),
            "2.16.840.1.101.3.4.2.1" => Some("sha256"),
            "2.16.840.1.101.3.4.2.2" => Some("sha384"),
            "2.16.840.1.101.3.4.2.3" => Some("sha512"),
            _ => None,
        };
        AlgorithmView {
            name: oid::algorithm_name(&o)
                .or(digest)
                .map_or_else(|| o.clone(), String::from),
            oid: o,
            parameters,
        }
    }

    pub fn json(&self) -> Json {
        Json::Obj(vec![
            ("name", Json::str(self.name.clone())),
            ("oid", Json::str(self.oid.clone())),
            (
                "parameters",
                Json::opt_str(self.parameters.as_ref().map(|p| text::hex(p))),
            ),
        ])
    }
}

/// Offset of `part` in `whole` when it is a slice of it.
pub fn offset_in(whole: &[u8], part: &[u8]) -> Option<usize> {
    let start = whole.as_ptr() as usize;
    let at = part.as_ptr() as usize;
    if at >= start && at + part.len() <= start + whole.len() {
        Some(at - start)
    } else {
        None
    }
}

/// The extensions of a certificate, CRL, CRL entry, request or OCSP
/// message, each read by its OID; a failure is placed at its byte of
/// `der`, the whole encoding they were read from.
pub fn extension_views<'a>(
    der: &[u8],
    extensions: impl Iterator<Item = tlvcore_x509::Extension<'a>>,
) -> Vec<ExtensionView> {
    extensions
        .map(|e| {
            let oid_text = e.extn_id.to_string();
            let data = e.extn_value.as_bytes();
            let value = match e.parse() {
                // OpenSSL shows a nonce as the hex of the whole value.
                Ok(Parsed::Other(_)) if oid_text == ext_misc::OCSP_NONCE => {
                    let hex = text::hex(data);
                    Ok(Some((Json::str(&hex), vec![hex])))
                }
                Ok(parsed) => Ok(read_extension(parsed)),
                Err(m) => {
                    let start = offset_in(der, data).unwrap_or(0);
                    let inner = text::walk(data).err().unwrap_or(0);
                    Err((start + inner, m))
                }
            };
            ExtensionView {
                name: extension_name(&oid_text),
                oid: oid_text,
                critical: e.critical,
                value,
                der: data.to_vec(),
            }
        })
        .collect()
}

impl ExtensionView {
    pub fn json(&self) -> Json {
        let (value, error) = match &self.value {
            Ok(Some((json, _))) => (clone_json(json), Json::Null),
            Ok(None) => (Json::Null, Json::Null),
            Err((at, m)) => (
                Json::Null,
                Json::Obj(vec![
                    ("der_offset", Json::Num(*at as u64)),
                    ("message", Json::str(m.clone())),
                ]),
            ),
        };
        Json::Obj(vec![
            ("name", Json::str(self.name.clone())),
            ("oid", Json::str(self.oid.clone())),
            ("critical", Json::Bool(self.critical)),
            ("value", value),
            ("der", Json::Str(text::hex(&self.der))),
            ("error", error),
        ])
    }

    /// The label line and the value's lines, the value indented by four
    /// more than the label; `whole` names what the failure offsets count
    /// in ("certificate", "CRL").
    pub fn text(&self, indent: usize, whole: &str, out: &mut Vec<String>) {
        let critical = if self.critical { " critical" } else { "" };
        let pad = " ".repeat(indent);
        out.push(format!(
            "{}{}:{}",
            pad,
            text_label(&self.oid, &self.name),
            critical
        ));
        let pad = " ".repeat(indent + 4);
        match &self.value {
            Ok(Some((_, lines))) => {
                out.extend(lines.iter().map(|l| format!("{}{}", pad, l)));
            }
            Ok(None) => out.extend(
                hex_lines(&self.der, 18)
                    .iter()
                    .map(|l| format!("{}{}", pad, l)),
            ),
            Err((at, m)) => {
                out.push(format!(
                    "{}unreadable at byte {} of the {}: {}",
                    pad, at, whole, m
                ));
                out.extend(
                    hex_lines(&self.der, 18)
                        .iter()
                        .map(|l| format!("{}{}", pad, l)),
                );
            }
        }
    }
}

/// `fingerprints`: whether to hash the certificate, which the table
/// does not show.
pub fn summarize(der: &[u8], cert: &Certificate, fingerprints: bool) -> Result<Summary, String> {
    let tbs = cert.tbs();
    let spki = &tbs.subject_public_key_info;
    let mut extensions = extension_views(der, cert.extensions());
    typed_key_usage(&mut extensions, cert);
    let n = &tbs.serial_number;
    Ok(Summary {
        version: tbs.version + 1,
        serial: text::serial_hex(n),
        serial_text: serial_text(n),
        signature_algorithm: AlgorithmView::of(&cert.signature_algorithm),
        tbs_signature_algorithm: AlgorithmView::of_typed(&tbs.signature),
        signature: cert.signature_value.as_bytes().to_vec(),
        subject: name_view(&tbs.subject),
        issuer: name_view(&tbs.issuer),
        not_before: tbs.validity.not_before()?,
        not_after: tbs.validity.not_after()?,
        key: spki.key_info(),
        key_lines: public_key_lines(spki),
        sha1: if fingerprints {
            digest::colon_hex(&digest::sha1(der))
        } else {
            String::new()
        },
        sha256: if fingerprints {
            digest::colon_hex(&digest::sha256(der))
        } else {
            String::new()
        },
        extensions,
        not_der: None,
    })
}

/// A serial that fits in 64 bits in decimal and hex, as OpenSSL writes
/// small ones; a longer one as its octets.
pub fn serial_text(n: &Integer) -> String {
    match n.as_i128() {
        Ok(v) if v.unsigned_abs() <= i64::MAX as u128 => {
            if v < 0 {
                format!("{} (-0x{:x})", v, v.unsigned_abs())
            } else {
                format!("{} (0x{:x})", v, v)
            }
        }
        _ => {
            let hex = text::serial_hex(n);
            let (sign, digits) = match hex.strip_prefix('-') {
                Some(d) => ("(Negative)", d),
                None => ("", hex.as_str()),
            };
            let pairs: Vec<String> = digits
                .as_bytes()
                .chunks(2)
                .map(|p| String::from_utf8_lossy(p).to_lowercase())
                .collect();
            format!("{}{}", sign, pairs.join(":"))
        }
    }
}

pub fn general_name_json(name: &Any) -> Json {
    let (kind, value) = ext::general_name(name);
    let kind = match kind {
        "othername" => "otherName",
        "X400Name" => "x400Address",
        "DirName" => "dirName",
        "EdiPartyName" => "ediPartyName",
        "IP Address" => "IP",
        "Registered ID" => "RID",
        k => k,
    };
    let mut fields = vec![("type", Json::str(kind)), ("value", Json::Str(value))];
    if let Some(fault) = ext::ia5_fault(name) {
        fields.push(("invalid", Json::Str(fault)));
    }
    Json::Obj(fields)
}

/// An otherName of a type OpenSSL names as it writes it
/// (`othername: UPN::ada@example.com`); any other as its OID, `=` and its
/// value, where OpenSSL says `<unsupported>`.
fn other_name_text(value: &str) -> String {
    let (type_id, text) = value.split_once('=').unwrap_or((value, ""));
    let name = match type_id {
        "1.3.6.1.4.1.311.20.2.3" => "UPN",
        "1.3.6.1.5.5.7.8.5" => "XmppAddr",
        "1.3.6.1.5.5.7.8.7" => "SRVName",
        "1.3.6.1.5.5.7.8.8" => "NAIRealm",
        "1.3.6.1.5.5.7.8.9" => "SmtpUTF8Mailbox",
        _ => return format!("othername:{}", value),
    };
    format!("othername: {}::{}", name, text)
}

/// `kind:value` as OpenSSL lists a name, and after a value that breaks
/// its type, the fault in angle brackets.
pub fn describe_general_name(name: &Any) -> String {
    let text = match ext::general_name(name) {
        ("othername", value) => other_name_text(&value),
        _ => ext::describe_general_name(name),
    };
    match ext::ia5_fault(name) {
        Some(fault) => format!("{} <{}>", text, fault),
        None => text,
    }
}

pub fn general_names(names: &[Any]) -> (Json, Vec<String>) {
    (
        Json::Arr(names.iter().map(general_name_json).collect()),
        names.iter().map(describe_general_name).collect(),
    )
}

fn eku_name(oid: &str) -> Option<(&'static str, &'static str)> {
    Some(match oid {
        "1.3.6.1.5.5.7.3.1" => ("serverAuth", "TLS Web Server Authentication"),
        "1.3.6.1.5.5.7.3.2" => ("clientAuth", "TLS Web Client Authentication"),
        "1.3.6.1.5.5.7.3.3" => ("codeSigning", "Code Signing"),
        "1.3.6.1.5.5.7.3.4" => ("emailProtection", "E-mail Protection"),
        "1.3.6.1.5.5.7.3.5" => ("ipsecEndSystem", "IPSec End System"),
        "1.3.6.1.5.5.7.3.6" => ("ipsecTunnel", "IPSec Tunnel"),
        "1.3.6.1.5.5.7.3.7" => ("ipsecUser", "IPSec User"),
        "1.3.6.1.5.5.7.3.8" => ("timeStamping", "Time Stamping"),
        "1.3.6.1.5.5.7.3.9" => ("OCSPSigning", "OCSP Signing"),
        "2.5.29.37.0" => ("anyExtendedKeyUsage", "Any Extended Key Usage"),
        "1.3.6.1.4.1.311.10.3.3" => ("msSGC", "Microsoft Server Gated Crypto"),
        "2.16.840.1.113730.4.1" => ("nsSGC", "Netscape Server Gated Crypto"),
        _ => return None,
    })
}

const KEY_USAGE_TEXT: [(&str, &str); 9] = [
    ("digitalSignature", "Digital Signature"),
    ("nonRepudiation", "Non Repudiation"),
    ("keyEncipherment", "Key Encipherment"),
    ("dataEncipherment", "Data Encipherment"),
    ("keyAgreement", "Key Agreement"),
    ("keyCertSign", "Certificate Sign"),
    ("cRLSign", "CRL Sign"),
    ("encipherOnly", "Encipher Only"),
    ("decipherOnly", "Decipher Only"),
];

const REASONS: [&str; 9] = [
    "unused",
    "keyCompromise",
    "cACompromise",
    "affiliationChanged",
    "superseded",
    "cessationOfOperation",
    "certificateHold",
    "privilegeWithdrawn",
    "aACompromise",
];

/// ReasonFlags' bits as OpenSSL names them.
const REASON_FLAG_TEXT: [&str; 9] = [
    "Unused",
    "Key Compromise",
    "CA Compromise",
    "Affiliation Changed",
    "Superseded",
    "Cessation Of Operation",
    "Certificate Hold",
    "Privilege Withdrawn",
    "AA Compromise",
];

/// A CRLReason's name in the module and as OpenSSL's CRL text writes it.
pub fn reason_names(r: tlvcore_x509::crl::CrlReason) -> (&'static str, &'static str) {
    use tlvcore_x509::crl::CrlReason::*;
    match r {
        Unspecified => ("unspecified", "Unspecified"),
        KeyCompromise => ("keyCompromise", "Key Compromise"),
        CaCompromise => ("cACompromise", "CA Compromise"),
        AffiliationChanged => ("affiliationChanged", "Affiliation Changed"),
        Superseded => ("superseded", "Superseded"),
        CessationOfOperation => ("cessationOfOperation", "Cessation Of Operation"),
        CertificateHold => ("certificateHold", "Certificate Hold"),
        RemoveFromCrl => ("removeFromCRL", "Remove From CRL"),
        PrivilegeWithdrawn => ("privilegeWithdrawn", "Privilege Withdrawn"),
        AaCompromise => ("aACompromise", "AA Compromise"),
    }
}

/// Text of a DisplayText or any other string element; an element that is
/// not a string as `#` and its encoding.
fn string_of(any: &Any) -> String {
    if text::is_string(any) {
        text::directory_string(any)
    } else {
        format!("#{}", text::hex(&text::encoding(any)))
    }
}

fn elements(data: &[u8]) -> Vec<Any<'_>> {
    let mut out = Vec::new();
    let mut rest = data;
    while let Ok((r, a)) = Any::read_der(rest) {
        out.push(a);
        if r.is_empty() {
            break;
        }
        rest = r;
    }
    out
}

/// UserNotice ::= SEQUENCE { noticeRef NoticeReference OPTIONAL,
///                           explicitText DisplayText OPTIONAL },
/// NoticeReference ::= SEQUENCE { organization DisplayText,
///                                noticeNumbers SEQUENCE OF INTEGER }
fn user_notice(q: &Any, lines: &mut Vec<String>) -> Json {
    let mut fields = vec![("type", Json::str("userNotice"))];
    lines.push("  User Notice:".into());
    for part in elements(q.data) {
        if part.tag() == Tag::Sequence && part.class() == Class::Universal {
            let inner = elements(part.data);
            if let Some(org) = inner.first() {
                let org = string_of(org);
                lines.push(format!("    Organization: {}", org));
                fields.push(("organization", Json::Str(org)));
            }
            if let Some(numbers) = inner.get(1) {
                let numbers: Vec<String> = elements(numbers.data)
                    .iter()
                    .map(|n| {
                        Integer::from_bytes(n.data)
                            .ok()
                            .and_then(|i| i.as_i128().ok())
                            .map_or_else(|| text::hex(n.data), |v| v.to_string())
                    })
                    .collect();
                lines.push(format!("    Numbers: {}", numbers.join(", ")));
                fields.push((
                    "numbers",
                    Json::Arr(numbers.into_iter().map(Json::Str).collect()),
                ));
            }
        } else {
            let t = string_of(&part);
            lines.push(format!("    Explicit Text: {}", t));
            fields.push(("explicit_text", Json::Str(t)));
        }
    }
    Json::Obj(fields)
}

fn subtrees(
    label: &str,
    trees: &Option<Vec<ext::GeneralSubtree>>,
    lines: &mut Vec<String>,
) -> Json {
    let trees = match trees {
        Some(t) => t,
        None => return Json::Null,
    };
    lines.push(format!("{}:", label));
    Json::Arr(
        trees
            .iter()
            .map(|t| {
                let (kind, value) = ext::general_name(&t.base);
                let is_ip = kind == "IP Address";
                let value = if is_ip {
                    ext::ip_subnet(t.base.data)
                } else {
                    value
                };
                let base = if is_ip {
                    Json::Obj(vec![
                        ("type", Json::str("IP")),
                        ("value", Json::str(&value)),
                    ])
                } else {
                    general_name_json(&t.base)
                };
                lines.push(format!("  {}:{}", if is_ip { "IP" } else { kind }, value));
                Json::Obj(vec![
                    ("base", base),
                    ("minimum", Json::Num(t.minimum as u64)),
                    ("maximum", Json::opt_num(t.maximum.map(u64::from))),
                ])
            })
            .collect(),
    )
}

/// The names of a key usage's bits, and OpenSSL's line of them.
fn key_usage(names: &[&'static str]) -> (Json, Vec<String>) {
    let long: Vec<&str> = names
        .iter()
        .filter_map(|n| KEY_USAGE_TEXT.iter().find(|(s, _)| s == n).map(|(_, l)| *l))
        .collect();
    (
        Json::Arr(names.iter().map(|n| Json::str(*n)).collect()),
        vec![long.join(", ")],
    )
}

/// A certificate's key usage read as named bits, through its typed
/// extension values. Where DER's rule for named bits refuses the value
/// (trailing zero bits, which some CAs write), the reading of its octets
/// as a plain BIT STRING stays, and so does what is shown.
fn typed_key_usage(views: &mut [ExtensionView], cert: &tlvcore_x509::Certificate) {
    use tlvcore_x509::ext_open::ExtensionValue;
    for (view, (_, value)) in views.iter_mut().zip(cert.extension_values()) {
        if let Ok(ExtensionValue::KeyUsage(ku)) = value {
            view.value = Ok(Some(key_usage(&ku.0.names())));
        }
    }
}

fn read_extension(parsed: Parsed) -> Option<(Json, Vec<String>)> {
    Some(match parsed {
        Parsed::BasicConstraints(bc) => {
            let line = match (bc.ca, bc.path_len_constraint) {
                (true, Some(n)) => format!("CA:TRUE, pathlen:{}", n),
                (ca, _) => format!("CA:{}", if ca { "TRUE" } else { "FALSE" }),
            };
            (
                Json::Obj(vec![
                    ("ca", Json::Bool(bc.ca)),
                    (
                        "path_len",
                        Json::opt_num(bc.path_len_constraint.map(u64::from)),
                    ),
                ]),
                vec![line],
            )
        }
        Parsed::KeyUsage(ku) => key_usage(&ku.names()),
        Parsed::SubjectAltName(names) => {
            let (json, text) = general_names(&names.0);
            (json, vec![text.join(", ")])
        }
        Parsed::SubjectKeyIdentifier(id) => {
            let hex = digest::colon_hex(id.0.as_bytes());
            (
                Json::Obj(vec![("key_id", Json::str(hex.clone()))]),
                vec![hex],
            )
        }
        Parsed::AuthorityKeyIdentifier(aki) => {
            let mut lines = Vec::new();
            let id = aki
                .key_identifier
                .as_ref()
                .map(|id| digest::colon_hex(id.as_bytes()));
            // OpenSSL names the key identifier only when more follows it.
            let more =
                aki.authority_cert_issuer.is_some() || aki.authority_cert_serial_number.is_some();
            if let Some(id) = &id {
                lines.push(if more {
                    format!("keyid:{}", id)
                } else {
                    id.clone()
                });
            }
            let issuer = aki.authority_cert_issuer.as_ref().map(|n| general_names(n));
            if let Some((_, text)) = &issuer {
                lines.extend(text.iter().cloned());
            }
            let serial = aki
                .authority_cert_serial_number
                .as_ref()
                .map(text::serial_hex);
            if let Some(s) = &serial {
                lines.push(format!("serial:{}", colon_pairs(s)));
            }
            (
                Json::Obj(vec![
                    ("key_id", Json::opt_str(id)),
                    ("issuer", issuer.map_or(Json::Null, |(j, _)| j)),
                    ("serial", Json::opt_str(serial)),
                ]),
                lines,
            )
        }
        Parsed::ExtKeyUsage(eku) => {
            let mut long = Vec::new();
            let json = eku
                .0
                .iter()
                .map(|o| {
                    let o = o.to_string();
                    let names = eku_name(&o);
                    long.push(names.map_or_else(|| o.clone(), |(_, l)| l.to_string()));
                    Json::Obj(vec![
                        ("oid", Json::str(o.clone())),
                        ("name", Json::opt_str(names.map(|(s, _)| s))),
                    ])
                })
                .collect();
            (Json::Arr(json), vec![long.join(", ")])
        }
        Parsed::CrlDistributionPoints(points) => {
            let mut lines = Vec::new();
            let json = points
                .0
                .iter()
                .map(|p| {
                    let mut fields = Vec::new();
                    match &p.distribution_point {
                        Some(n) if n.tag().0 == 0 => {
                            let names = elements(n.data);
                            let (j, t) = general_names(&names);
                            lines.push("Full Name:".into());
                            lines.extend(t.iter().map(|l| format!("  {}", l)));
                            fields.push(("full_name", j));
                        }
                        Some(n) => {
                            let rdn: Vec<String> = elements(n.data)
                                .iter()
                                .map(|a| {
                                    let parts = elements(a.data);
                                    let key = parts
                                        .first()
                                        .and_then(|o| Oid::from_content(o.data).ok())
                                        .map(|o| oid::short_name(&o.to_string()))
                                        .unwrap_or_default();
                                    let value =
                                        parts.get(1).map(text::rfc4514_value).unwrap_or_default();
                                    format!("{}={}", key, value)
                                })
                                .collect();
                            let rdn = rdn.join("+");
                            lines.push("Relative Name:".into());
                            lines.push(format!("  {}", rdn));
                            fields.push(("relative_name", Json::Str(rdn)));
                        }
                        None => {}
                    }
                    if let Some(r) = &p.reasons {
                        let set: Vec<&str> = REASONS
                            .iter()
                            .enumerate()
                            .filter(|(bit, _)| {
                                r.as_bytes()
                                    .get(bit / 8)
                                    .map_or(false, |b| b & (0x80 >> (bit % 8)) != 0)
                            })
                            .map(|(_, n)| *n)
                            .collect();
                        let text: Vec<&str> = REASONS
                            .iter()
                            .zip(REASON_FLAG_TEXT.iter())
                            .filter(|(n, _)| set.contains(n))
                            .map(|(_, t)| *t)
                            .collect();
                        lines.push("Reasons:".into());
                        lines.push(format!("  {}", text.join(", ")));
                        fields.push((
                            "reasons",
                            Json::Arr(set.iter().map(|s| Json::str(*s)).collect()),
                        ));
                    }
                    if let Some(issuer) = &p.crl_issuer {
                        let (j, t) = general_names(issuer);
                        lines.push("CRL Issuer:".into());
                        lines.extend(t.iter().map(|l| format!("  {}", l)));
                        fields.push(("crl_issuer", j));
                    }
                    Json::Obj(fields)
                })
                .collect();
            (Json::Arr(json), lines)
        }
        Parsed::AuthorityInfoAccess(aia) => {
            let mut lines = Vec::new();
            let json = aia
                .0
                .iter()
                .map(|a| {
                    let o = a.access_method.to_string();
                    let (short, long) = match o.as_str() {
                        "1.3.6.1.5.5.7.48.1" => ("OCSP", "OCSP"),
                        "1.3.6.1.5.5.7.48.2" => ("caIssuers", "CA Issuers"),
                        _ => ("", ""),
                    };
                    let label = if long.is_empty() { o.as_str() } else { long };
                    lines.push(format!(
                        "{} - {}",
                        label,
                        describe_general_name(&a.access_location)
                    ));
                    Json::Obj(vec![
                        (
                            "method",
                            Json::opt_str(Some(short).filter(|s| !s.is_empty())),
                        ),
                        ("oid", Json::str(o.clone())),
                        ("location", general_name_json(&a.access_location)),
                    ])
                })
                .collect();
            (Json::Arr(json), lines)
        }
        Parsed::CertificatePolicies(policies) => {
            let mut lines = Vec::new();
            let json = policies
                .0
                .iter()
                .map(|p| {
                    let o = p.policy_identifier.to_string();
                    let shown = if o == "2.5.29.32.0" {
                        "X509v3 Any Policy"
                    } else {
                        &o
                    };
                    lines.push(format!("Policy: {}", shown));
                    let qualifiers: Vec<Json> = p
                        .policy_qualifiers
                        .iter()
                        .flatten()
                        .map(|q| match q.policy_qualifier_id.to_string().as_str() {
                            "1.3.6.1.5.5.7.2.1" => {
                                let uri = string_of(&q.qualifier);
                                lines.push(format!("  CPS: {}", uri));
                                Json::Obj(vec![
                                    ("type", Json::str("CPS")),
                                    ("value", Json::Str(uri)),
                                ])
                            }
                            "1.3.6.1.5.5.7.2.2" => user_notice(&q.qualifier, &mut lines),
                            other => {
                                let value =
                                    format!("#{}", text::hex(&text::encoding(&q.qualifier)));
                                lines.push(format!("  {}: {}", other, value));
                                Json::Obj(vec![
                                    ("type", Json::str(other)),
                                    ("value", Json::Str(value)),
                                ])
                            }
                        })
                        .collect();
                    Json::Obj(vec![
                        ("oid", Json::Str(o)),
                        ("qualifiers", Json::Arr(qualifiers)),
                    ])
                })
                .collect();
            (Json::Arr(json), lines)
        }
        Parsed::NameConstraints(nc) => {
            let mut lines = Vec::new();
            let permitted = subtrees("Permitted", &nc.permitted_subtrees, &mut lines);
            let excluded = subtrees("Excluded", &nc.excluded_subtrees, &mut lines);
            (
                Json::Obj(vec![("permitted", permitted), ("excluded", excluded)]),
                lines,
            )
        }
        Parsed::NetscapeCertType(t) => {
            let names = t.names();
            let long: Vec<&str> = names.iter().map(|(_, l)| *l).collect();
            (
                Json::Arr(names.iter().map(|(n, _)| Json::str(*n)).collect()),
                vec![long.join(", ")],
            )
        }
        Parsed::PrivateKeyUsagePeriod(p) => {
            let show = |t: &Option<GeneralizedTime>| t.as_ref().map(generalized);
            let (before, after) = (show(&p.not_before), show(&p.not_after));
            let mut parts = Vec::new();
            if let Some(t) = &before {
                parts.push(format!("Not Before: {}", t.openssl()));
            }
            if let Some(t) = &after {
                parts.push(format!("Not After: {}", t.openssl()));
            }
            (
                Json::Obj(vec![
                    ("not_before", Json::opt_str(before.map(|t| t.iso()))),
                    ("not_after", Json::opt_str(after.map(|t| t.iso()))),
                ]),
                vec![parts.join(", ")],
            )
        }
        Parsed::PolicyConstraints(p) => {
            let mut parts = Vec::new();
            let require = p.require_explicit_policy.as_ref().map(decimal);
            let inhibit = p.inhibit_policy_mapping.as_ref().map(decimal);
            if let Some(n) = &require {
                parts.push(format!("Require Explicit Policy:{}", n));
            }
            if let Some(n) = &inhibit {
                parts.push(format!("Inhibit Policy Mapping:{}", n));
            }
            (
                Json::Obj(vec![
                    ("require_explicit_policy", Json::opt_str(require)),
                    ("inhibit_policy_mapping", Json::opt_str(inhibit)),
                ]),
                vec![parts.join(", ")],
            )
        }
        Parsed::InhibitAnyPolicy(n) => {
            let n = decimal(&n.0);
            (Json::Obj(vec![("skip_certs", Json::str(&n))]), vec![n])
        }
        Parsed::SctList(list) => sct_list(&list),
        Parsed::CrlNumber(n) | Parsed::DeltaCrlIndicator(n) => {
            let n = decimal(&n.0);
            (Json::str(&n), vec![n])
        }
        Parsed::ReasonCode(r) => {
            let (name, label) = reason_names(r);
            (Json::str(name), vec![label.to_string()])
        }
        Parsed::InvalidityDate(t) => {
            let t = generalized(&t);
            (Json::Str(t.iso()), vec![t.openssl()])
        }
        Parsed::CertificateIssuer(names) => {
            let (json, text) = general_names(&names.0);
            (json, text)
        }
        Parsed::IssuingDistributionPoint(idp) => {
            let mut lines = Vec::new();
            let mut fields = Vec::new();
            if let Some(n) = &idp.distribution_point {
                if n.tag().0 == 0 {
                    let (j, t) = general_names(&elements(n.data));
                    lines.push("Full Name:".into());
                    lines.extend(t.iter().map(|l| format!("  {}", l)));
                    fields.push(("full_name", j));
                } else {
                    let rdn = format!("#{}", text::hex(&text::encoding(n)));
                    lines.push("Relative Name:".into());
                    lines.push(format!("  {}", rdn));
                    fields.push(("relative_name", Json::Str(rdn)));
                }
            }
            let flags = [
                (
                    idp.only_contains_user_certs,
                    "only_user_certs",
                    "Only User Certificates",
                ),
                (
                    idp.only_contains_ca_certs,
                    "only_ca_certs",
                    "Only CA Certificates",
                ),
                (idp.indirect_crl, "indirect_crl", "Indirect CRL"),
            ];
            for (set, _, label) in flags {
                if set {
                    lines.push(label.into());
                }
            }
            let reasons = idp.only_some_reasons.as_ref().map(|r| {
                let set: Vec<&str> = REASON_FLAG_TEXT
                    .iter()
                    .enumerate()
                    .filter(|(bit, _)| {
                        r.as_bytes()
                            .get(bit / 8)
                            .map_or(false, |b| b & (0x80 >> (bit % 8)) != 0)
                    })
                    .map(|(_, n)| *n)
                    .collect();
                lines.push("Only Some Reasons:".into());
                lines.push(format!("  {}", set.join(", ")));
                Json::Arr(set.iter().map(|s| Json::str(*s)).collect())
            });
            if idp.only_contains_attribute_certs {
                lines.push("Only Attribute Certificates".into());
            }
            if lines.is_empty() {
                lines.push("<EMPTY>".into());
            }
            for (set, name, _) in flags {
                fields.push((name, Json::Bool(set)));
            }
            fields.push(("only_some_reasons", reasons.unwrap_or(Json::Null)));
            fields.push((
                "only_attribute_certs",
                Json::Bool(idp.only_contains_attribute_certs),
            ));
            (Json::Obj(fields), lines)
        }
        Parsed::Other(_) => return None,
    })
}

/// A GeneralizedTime to the second, as the other dates are shown.
pub fn generalized(t: &GeneralizedTime) -> DateTime {
    DateTime {
        year: t.year,
        month: t.month,
        day: t.day,
        hour: t.hour,
        minute: t.minute.unwrap_or(0),
        second: t.second.unwrap_or(0),
    }
}

/// An INTEGER in decimal as OpenSSL writes small ones, in hex beyond.
pub fn decimal(n: &Integer) -> String {
    match n.as_i128() {
        Ok(v) => v.to_string(),
        Err(_) => format!("0x{}", text::hex(text::integer_bytes(n))),
    }
}

/// "0509" as "05:09", a sign kept in front.
pub fn colon_pairs(hex: &str) -> String {
    let (sign, digits) = match hex.strip_prefix('-') {
        Some(d) => ("-", d),
        None => ("", hex),
    };
    let pairs: Vec<&str> = (0..digits.len() / 2)
        .map(|k| &digits[2 * k..2 * k + 2])
        .collect();
    format!("{}{}", sign, pairs.join(":"))
}

/// Days since 1970-01-01 as (year, month, day) of the proleptic
/// Gregorian calendar.
fn civil_from_days(days: i64) -> (i64, u8, u8) {
    let z = days + 719_468;
    let era = z.div_euclid(146_097);
    let doe = z.rem_euclid(146_097);
    let yoe = (doe - doe / 1460 + doe / 36524 - doe / 146_096) / 365;
    let doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    let mp = (5 * doy + 2) / 153;
    let day = (doy - (153 * mp + 2) / 5 + 1) as u8;
    let month = if mp < 10 { mp + 3 } else { mp - 9 } as u8;
    let year = yoe + era * 400 + i64::from(month <= 2);
    (year, month, day)
}

/// An SCT's milliseconds since 1970 as OpenSSL prints them,
/// "Mar 21 17:07:24.474 2019 GMT", and as ISO 8601.
fn sct_time(ms: u64) -> (String, String) {
    let secs = ms / 1000;
    let (year, month, day) = civil_from_days((secs / 86_400) as i64);
    let t = DateTime {
        year: year as u16,
        month,
        day,
        hour: (secs / 3600 % 24) as u8,
        minute: (secs / 60 % 60) as u8,
        second: (secs % 60) as u8,
    };
    let plain = t.openssl();
    // "Mar 21 17:07:24 2019 GMT": the milliseconds go after the seconds.
    let at = plain.len() - " 2019 GMT".len();
    let shown = format!("{}.{:03}{}", &plain[..at], ms % 1000, &plain[at..]);
    let iso = t.iso();
    let iso = format!("{}.{:03}Z", &iso[..iso.len() - 1], ms % 1000);
    (shown, iso)
}

/// Upper-case colon hex, sixteen octets a line, as OpenSSL lays out an
/// SCT's fields.
fn sct_hex(data: &[u8]) -> Vec<String> {
    let mut lines = hex_lines(data, 16);
    for l in &mut lines {
        *l = l.to_uppercase();
    }
    lines
}

fn sct_list(list: &ext_misc::SctList) -> (Json, Vec<String>) {
    let mut lines = Vec::new();
    let mut json = Vec::new();
    let field = |lines: &mut Vec<String>, label: &str, values: Vec<String>| {
        for (k, v) in values.iter().enumerate() {
            if k == 0 {
                lines.push(format!("    {:<10}: {}", label, v));
            } else {
                lines.push(format!("{}{}", " ".repeat(16), v));
            }
        }
    };
    for sct in list.timestamps().unwrap_or_default() {
        lines.push("Signed Certificate Timestamp:".into());
        if sct.version != 0 {
            lines.push(format!("    Version   : unknown (0x{:x})", sct.version));
            field(&mut lines, "Data", sct_hex(sct.signature));
            json.push(Json::Obj(vec![
                ("version", Json::Num(sct.version as u64 + 1)),
                ("data", Json::Str(text::hex(sct.signature))),
            ]));
            continue;
        }
        lines.push("    Version   : v1 (0x0)".into());
        field(&mut lines, "Log ID", sct_hex(sct.log_id));
        let (shown, iso) = sct_time(sct.timestamp);
        field(&mut lines, "Timestamp", vec![shown]);
        if sct.extensions.is_empty() {
            field(&mut lines, "Extensions", vec!["none".into()]);
        } else {
            field(&mut lines, "Extensions", sct_hex(sct.extensions));
        }
        let algorithm = ext_misc::sct_signature_name(sct.hash_algorithm, sct.signature_algorithm)
            .map_or_else(
                || format!("{:02X}{:02X}", sct.hash_algorithm, sct.signature_algorithm),
                String::from,
            );
        let mut sig = vec![algorithm.clone()];
        sig.extend(sct_hex(sct.signature));
        field(&mut lines, "Signature", sig);
        json.push(Json::Obj(vec![
            ("version", Json::Num(1)),
            ("log_id", Json::Str(text::hex(sct.log_id))),
            ("timestamp", Json::Str(iso)),
            ("extensions", Json::Str(text::hex(sct.extensions))),
            ("signature_algorithm", Json::Str(algorithm)),
            ("signature", Json::Str(text::hex(sct.signature))),
        ]));
    }
    (Json::Arr(json), lines)
}

/// Where an entry came from, for JSON and messages alike.
#[derive(Clone, Copy)]
pub struct Origin<'a> {
    pub index: usize,
    pub input: &'a str,
    pub block: Option<usize>,
    pub offset: usize,
    pub label: Option<&'a str>,
    /// The certificate's place inside the entry (a SignedData, an OCSP
    /// response) it came in.
    pub nested: Option<usize>,
}

impl<'a> Origin<'a> {
    pub fn fields(&self) -> Vec<(&'static str, Json)> {
        let mut fields = vec![
            ("index", Json::Num(self.index as u64)),
            ("input", Json::str(self.input)),
            ("block", Json::opt_num(self.block.map(|b| b as u64))),
            ("offset", Json::Num(self.offset as u64)),
        ];
        if let Some(k) = self.nested {
            fields.push(("inside", Json::Num(k as u64)));
        }
        fields
    }

    /// "file, block 3 at byte 5120" or "file" for the whole input.
    pub fn describe(&self) -> String {
        let place = match self.block {
            Some(b) => format!("{}, block {} at byte {}", self.input, b, self.offset),
            None => self.input.to_string(),
        };
        match self.nested {
            Some(k) => format!("{}, certificate {} inside", place, k),
            None => place,
        }
    }
}

pub fn error_json(origin: &Origin, der_offset: Option<usize>, message: &str) -> Json {
    let mut fields = vec![("type", Json::str("error"))];
    fields.extend(origin.fields());
    fields.push(("der_offset", Json::opt_num(der_offset.map(|o| o as u64))));
    fields.push(("message", Json::str(message)));
    Json::Obj(fields)
}

pub fn name_json(n: &NameView) -> Json {
    Json::Obj(vec![
        ("text", Json::str(n.text.clone())),
        (
            "attributes",
            Json::Arr(
                n.attributes
                    .iter()
                    .map(|(rdn, ty, o, v)| {
                        Json::Obj(vec![
                            ("rdn", Json::Num(*rdn as u64)),
                            ("type", Json::str(ty.clone())),
                            ("oid", Json::str(o.clone())),
                            ("value", Json::str(v.clone())),
                        ])
                    })
                    .collect(),
            ),
        ),
    ])
}

impl Summary {
    /// "RSA 2048", "EC P-256", "DSA 2048", "Ed25519".
    pub fn key(&self) -> String {
        let mut s = self.key.algorithm.clone();
        if let Some(c) = &self.key.curve {
            s.push(' ');
            s.push_str(c);
        }
        match (self.key.bits, &self.key.curve) {
            (Some(bits), None) if !s.starts_with("Ed") && !s.starts_with('X') => {
                format!("{} {}", s, bits)
            }
            _ => s,
        }
    }

    /// What differs between the outer signatureAlgorithm and
    /// tbsCertificate.signature, None when they are the same.
    pub fn signature_mismatch(&self) -> Option<String> {
        let (outer, inner) = (&self.signature_algorithm, &self.tbs_signature_algorithm);
        if outer == inner {
            None
        } else if outer.oid != inner.oid {
            Some(format!(
                "signatureAlgorithm {} differs from tbsCertificate.signature {}",
                outer.name, inner.name
            ))
        } else {
            let hex = |p: &Option<Vec<u8>>| p.as_ref().map_or("absent".into(), |p| text::hex(p));
            Some(format!(
                "the parameters of signatureAlgorithm ({}) differ from those of \
                 tbsCertificate.signature ({})",
                hex(&outer.parameters),
                hex(&inner.parameters)
            ))
        }
    }

    /// Extension names joined by commas, `!` after a critical one, `?`
    /// after one whose value could not be read.
    pub fn extension_list(&self) -> String {
        let names: Vec<String> = self
            .extensions
            .iter()
            .map(|e| {
                let mut n = e.name.clone();
                if e.critical {
                    n.push('!');
                }
                if e.value.is_err() {
                    n.push('?');
                }
                n
            })
            .collect();
        names.join(",")
    }

    pub fn json(&self, origin: &Origin, check: Option<bool>) -> Json {
        let mut fields = vec![("type", Json::str("certificate"))];
        fields.extend(origin.fields());
        fields.push(("label", Json::opt_str(origin.label)));
        let k = &self.key;
        let extensions = self.extensions.iter().map(ExtensionView::json).collect();
        fields.extend(vec![
            ("version", Json::Num(self.version as u64)),
            ("serial", Json::str(self.serial.clone())),
            ("signature_algorithm", self.signature_algorithm.json()),
            (
                "tbs_signature_algorithm",
                self.tbs_signature_algorithm.json(),
            ),
            (
                "signature_algorithms_match",
                Json::Bool(self.signature_mismatch().is_none()),
            ),
            ("issuer", name_json(&self.issuer)),
            ("issuer_cn", Json::str(self.issuer.short.clone())),
            ("subject", name_json(&self.subject)),
            ("subject_cn", Json::str(self.subject.short.clone())),
            ("not_before", Json::Str(self.not_before.iso())),
            ("not_after", Json::Str(self.not_after.iso())),
            (
                "public_key",
                Json::Obj(vec![
                    ("algorithm", Json::str(k.algorithm.clone())),
                    ("oid", Json::str(k.algorithm_oid.clone())),
                    ("bits", Json::opt_num(k.bits.map(u64::from))),
                    (
                        "exponent",
                        Json::opt_num(k.exponent.as_ref().and_then(|e| small(e))),
                    ),
                    ("curve", Json::opt_str(k.curve.clone())),
                    ("curve_oid", Json::opt_str(k.curve_oid.clone())),
                    ("q_bits", Json::opt_num(k.q_bits.map(u64::from))),
                    ("note", Json::opt_str(k.note)),
                ]),
            ),
            (
                "fingerprints",
                Json::Obj(vec![
                    ("sha1", Json::str(self.sha1.clone())),
                    ("sha256", Json::str(self.sha256.clone())),
                ]),
            ),
            ("extensions", Json::Arr(extensions)),
            (
                "not_der",
                self.not_der.as_ref().map_or(Json::Null, |(at, m)| {
                    Json::Obj(vec![
                        ("der_offset", Json::Num(*at as u64)),
                        ("message", Json::str(m.clone())),
                    ])
                }),
            ),
        ]);
        if let Some(ok) = check {
            fields.push(("round_trip", Json::Bool(ok)));
        }
        Json::Obj(fields)
    }

    /// The `--text` view: the fields of `openssl x509 -text` in its order
    /// and labels, names in RFC 4514 form, then the fingerprints.
    pub fn text(&self, origin: &Origin) -> String {
        let mut out = Vec::new();
        push(&mut out, 0, format!("Certificate: {}", origin.describe()));
        if let Some((at, m)) = &self.not_der {
            push(
                &mut out,
                4,
                format!("NOT DER, read as BER: at byte {}: {}", at, m),
            );
        }
        push(&mut out, 4, "Data:".into());
        push(
            &mut out,
            8,
            format!("Version: {} (0x{:x})", self.version, self.version - 1),
        );
        if self.serial_text.contains(':') || self.serial_text.starts_with('(') {
            push(&mut out, 8, "Serial Number:".into());
            push(&mut out, 12, self.serial_text.clone());
        } else {
            push(&mut out, 8, format!("Serial Number: {}", self.serial_text));
        }
        push(
            &mut out,
            8,
            format!("Signature Algorithm: {}", self.tbs_signature_algorithm.name),
        );
        push(&mut out, 8, format!("Issuer: {}", self.issuer.text));
        push(&mut out, 8, "Validity".into());
        push(
            &mut out,
            12,
            format!("Not Before: {}", self.not_before.openssl()),
        );
        push(
            &mut out,
            12,
            format!("Not After : {}", self.not_after.openssl()),
        );
        push(&mut out, 8, format!("Subject: {}", self.subject.text));
        push(&mut out, 8, "Subject Public Key Info:".into());
        let k = &self.key;
        let alg = oid::algorithm_name(&k.algorithm_oid).unwrap_or(&k.algorithm_oid);
        push(&mut out, 12, format!("Public Key Algorithm: {}", alg));
        for l in &self.key_lines {
            push(&mut out, 16, l.clone());
        }
        if !self.extensions.is_empty() {
            push(&mut out, 8, "X509v3 extensions:".into());
        }
        for e in &self.extensions {
            e.text(12, "certificate", &mut out);
        }
        push(
            &mut out,
            4,
            format!("Signature Algorithm: {}", self.signature_algorithm.name),
        );
        if let Some(why) = self.signature_mismatch() {
            push(&mut out, 4, format!("MISMATCH: {}", why));
        }
        push(&mut out, 4, "Signature Value:".into());
        for l in signature_lines(&self.signature_algorithm.oid, &self.signature) {
            push(&mut out, 8, l);
        }
        push(&mut out, 4, format!("SHA1 Fingerprint={}", self.sha1));
        push(&mut out, 4, format!("SHA256 Fingerprint={}", self.sha256));
        out.push(String::new());
        out.join("\n")
    }
}

pub fn push(out: &mut Vec<String>, indent: usize, line: String) {
    out.push(format!("{}{}", " ".repeat(indent), line));
}

/// The label `openssl x509 -text` gives an extension.
fn text_label<'n>(oid: &str, name: &'n str) -> &'n str {
    match oid {
        "2.5.29.14" => "X509v3 Subject Key Identifier",
        "2.5.29.15" => "X509v3 Key Usage",
        "2.5.29.17" => "X509v3 Subject Alternative Name",
        "2.5.29.19" => "X509v3 Basic Constraints",
        "2.5.29.30" => "X509v3 Name Constraints",
        "2.5.29.31" => "X509v3 CRL Distribution Points",
        "2.5.29.32" => "X509v3 Certificate Policies",
        "2.5.29.35" => "X509v3 Authority Key Identifier",
        "2.5.29.37" => "X509v3 Extended Key Usage",
        "1.3.6.1.5.5.7.1.1" => "Authority Information Access",
        "2.16.840.1.113730.1.1" => "Netscape Cert Type",
        "2.5.29.16" => "X509v3 Private Key Usage Period",
        "2.5.29.36" => "X509v3 Policy Constraints",
        "2.5.29.54" => "X509v3 Inhibit Any Policy",
        "1.3.6.1.4.1.11129.2.4.2" => "CT Precertificate SCTs",
        "2.23.42.7.0" => "setCext-hashedRoot",
        "2.5.29.20" => "X509v3 CRL Number",
        "2.5.29.21" => "X509v3 CRL Reason Code",
        "2.5.29.24" => "Invalidity Date",
        "2.5.29.27" => "X509v3 Delta CRL Indicator",
        "2.5.29.28" => "X509v3 Issuing Distribution Point",
        "2.5.29.29" => "X509v3 Certificate Issuer",
        "1.3.6.1.5.5.7.48.1.2" => "OCSP Nonce",
        _ => name,
    }
}

/// The names of the extensions the structure crate's table lacks, in the
/// same style; the rest from that table (the OID when it has none).
fn extension_name(oid_text: &str) -> String {
    match oid_text {
        ext_misc::PRIVATE_KEY_USAGE_PERIOD => "privateKeyUsagePeriod".into(),
        ext_misc::POLICY_CONSTRAINTS => "policyConstraints".into(),
        ext_misc::INHIBIT_ANY_POLICY => "inhibitAnyPolicy".into(),
        ext_misc::SCT_LIST => "ctPrecertificateScts".into(),
        ext_misc::CRL_NUMBER => "cRLNumber".into(),
        ext_misc::REASON_CODE => "reasonCode".into(),
        ext_misc::INVALIDITY_DATE => "invalidityDate".into(),
        ext_misc::DELTA_CRL_INDICATOR => "deltaCRLIndicator".into(),
        ext_misc::ISSUING_DISTRIBUTION_POINT => "issuingDistributionPoint".into(),
        ext_misc::CERTIFICATE_ISSUER => "certificateIssuer".into(),
        ext_misc::OCSP_NONCE => "ocspNonce".into(),
        _ => oid::extension_name(oid_text),
    }
}

/// The lines `openssl x509 -text` prints below a key's algorithm, which
/// `openssl pkey -text_pub` prints alone: size, key, parameters.
pub fn public_key_lines(spki: &tlvcore_x509::SubjectPublicKeyInfo) -> Vec<String> {
    use tlvcore::FromDer;
    let k = spki.key_info();
    let key: &[u8] = spki.subject_public_key.as_bytes();
    let mut lines = Vec::new();
    let indented = |data: &[u8], lines: &mut Vec<String>| {
        lines.extend(
            hex_lines(data, 15)
                .into_iter()
                .map(|l| format!("    {}", l)),
        );
    };
    let raw_name = match k.algorithm.as_str() {
        "Ed25519" => Some("ED25519"),
        "Ed448" => Some("ED448"),
        "X25519" => Some("X25519"),
        "X448" => Some("X448"),
        _ => None,
    };
    match (k.bits, raw_name) {
        (_, Some(name)) => lines.push(format!("{} Public-Key:", name)),
        (Some(b), None) => lines.push(format!("Public-Key: ({} bit)", b)),
        (None, None) => lines.push(format!(
            "Public-Key: ({})",
            k.note.unwrap_or("size unknown")
        )),
    }
    match (&k.modulus, &k.exponent) {
        (Some(m), Some(e)) => {
            bignum_lines("Modulus:", m, &mut lines);
            match small(e) {
                Some(v) => lines.push(format!("Exponent: {} (0x{:x})", v, v)),
                None => lines.push(format!("Exponent: {}", text::hex(e))),
            }
            return lines;
        }
        _ if k.algorithm == "DSA" => {
            // The key is an INTEGER inside the BIT STRING; the group is
            // the parameters, when the certificate has its own.
            match <Integer as FromDer>::from_der(key) {
                Ok((_, y)) => bignum_lines("pub:", text::integer_bytes(&y), &mut lines),
                Err(_) => {
                    lines.push("pub:".into());
                    indented(key, &mut lines);
                }
            }
            let params = spki.algorithm.parameters_der();
            if let Some(Ok((_, d))) = params
                .as_ref()
                .map(|p| <tlvcore_x509::DssParms as FromDer>::from_der(p))
            {
                bignum_lines("P:", text::integer_bytes(&d.p), &mut lines);
                bignum_lines("Q:", text::integer_bytes(&d.q), &mut lines);
                bignum_lines("G:", text::integer_bytes(&d.g), &mut lines);
            }
            return lines;
        }
        // A private key file may leave the public key out (PKCS#8 v1,
        // SEC1 without it): only the secret would tell it.
        _ if key.is_empty() => lines.push("pub: not in the file".into()),
        _ => {
            lines.push("pub:".into());
            indented(key, &mut lines);
        }
    }
    if let Some(curve) = &k.curve {
        match &k.curve_oid {
            Some(o) => {
                let (asn1, nist) = curve_names(o);
                lines.push(format!("ASN1 OID: {}", asn1.unwrap_or(o)));
                if let Some(nist) = nist {
                    lines.push(format!("NIST CURVE: {}", nist));
                }
            }
            None => match explicit_ec_parameters(spki) {
                Some(params) => lines.extend(params),
                None => lines.push(format!("Curve: {}", curve)),
            },
        }
    }
    lines
}

/// A signature as OpenSSL shows it: DSA's r and s apart, any other as
/// its octets.
pub fn signature_lines(algorithm: &str, signature: &[u8]) -> Vec<String> {
    use tlvcore::FromDer;
    let dsa = matches!(
        algorithm,
        "1.2.840.10040.4.3" | "2.16.840.1.101.3.4.3.1" | "2.16.840.1.101.3.4.3.2"
    );
    if dsa {
        if let Ok(([], rs)) = <tlvcore_x509::keys::DssSigValue as FromDer>::from_der(signature) {
            let mut lines = Vec::new();
            bignum_lines("r:", text::integer_bytes(&rs.r), &mut lines);
            bignum_lines("s:", text::integer_bytes(&rs.s), &mut lines);
            return lines;
        }
    }
    hex_lines(signature, 18)
}

/// OpenSSL's name of a named curve and, for the NIST ones, the NIST name.
fn curve_names(oid_text: &str) -> (Option<&'static str>, Option<&'static str>) {
    match oid_text {
        "1.2.840.10045.3.1.1" => (Some("prime192v1"), Some("P-192")),
        "1.3.132.0.33" => (Some("secp224r1"), Some("P-224")),
        "1.2.840.10045.3.1.7" => (Some("prime256v1"), Some("P-256")),
        "1.3.132.0.34" => (Some("secp384r1"), Some("P-384")),
        "1.3.132.0.35" => (Some("secp521r1"), Some("P-521")),
        "1.3.132.0.10" => (Some("secp256k1"), None),
        "1.3.36.3.3.2.8.1.1.7" => (Some("brainpoolP256r1"), None),
        "1.3.36.3.3.2.8.1.1.11" => (Some("brainpoolP384r1"), None),
        "1.3.36.3.3.2.8.1.1.13" => (Some("brainpoolP512r1"), None),
        _ => (None, None),
    }
}

/// A number as OpenSSL's bignum printer lays it out under `label`: on
/// the label's line when it fits in 64 bits, else as hex lines below
/// with a 00 in front of a high first bit.
pub fn bignum_lines(label: &str, magnitude: &[u8], lines: &mut Vec<String>) {
    let digits = &magnitude[magnitude
        .iter()
        .position(|&b| b != 0)
        .unwrap_or(magnitude.len())..];
    match small(digits) {
        Some(v) => lines.push(format!("{} {} (0x{:x})", label, v, v)),
        None => {
            lines.push(label.to_string());
            let mut padded = digits.to_vec();
            if digits[0] & 0x80 != 0 {
                padded.insert(0, 0);
            }
            lines.extend(
                hex_lines(&padded, 15)
                    .into_iter()
                    .map(|l| format!("    {}", l)),
            );
        }
    }
}

/// The lines `openssl x509 -text` shows for an EC key's explicit
/// parameters over a prime field; None for a named or inherited curve,
/// or parameters that do not read.
fn explicit_ec_parameters(spki: &tlvcore_x509::SubjectPublicKeyInfo) -> Option<Vec<String>> {
    use tlvcore_x509::alg::{AlgorithmParameters, EcParameters, FieldParameters};
    let ec = match &spki.algorithm.parameters {
        AlgorithmParameters::EcPublicKey(EcParameters::SpecifiedCurve(ec)) => ec,
        _ => return None,
    };
    let mut lines = Vec::new();
    let field_type = ec.field_id.field_type.to_string();
    match (&ec.field_id.parameters, field_type.as_str()) {
        (FieldParameters::Prime(p), _) => {
            lines.push("Field Type: prime-field".into());
            bignum_lines("Prime:", text::integer_bytes(p), &mut lines);
        }
        (FieldParameters::Other(basis), "1.2.840.10045.1.2") => {
            lines.push("Field Type: characteristic-two-field".into());
            lines.push("Basis:".into());
            lines.extend(
                hex_lines(&text::encoding(basis), 15)
                    .into_iter()
                    .map(|l| format!("    {}", l)),
            );
        }
        (_, other) => lines.push(format!("Field Type: {}", other)),
    }
    bignum_lines("A:   ", ec.curve.a.as_bytes(), &mut lines);
    bignum_lines("B:   ", ec.curve.b.as_bytes(), &mut lines);
    let form = match ec.base.as_bytes().first() {
        Some(2) | Some(3) => "compressed",
        Some(4) => "uncompressed",
        Some(6) | Some(7) => "hybrid",
        _ => "unknown",
    };
    bignum_lines(
        &format!("Generator ({}):", form),
        ec.base.as_bytes(),
        &mut lines,
    );
    bignum_lines("Order: ", text::integer_bytes(&ec.order), &mut lines);
    if let Some(c) = &ec.cofactor {
        bignum_lines("Cofactor: ", text::integer_bytes(c), &mut lines);
    }
    if let Some(seed) = &ec.curve.seed {
        lines.push("Seed:".into());
        lines.extend(
            hex_lines(seed.as_bytes(), 15)
                .into_iter()
                .map(|l| format!("    {}", l)),
        );
    }
    Some(lines)
}

/// A big-endian number that fits in 64 bits.
pub fn small(bytes: &[u8]) -> Option<u64> {
    let bytes = &bytes[bytes.iter().position(|&b| b != 0).unwrap_or(bytes.len())..];
    if bytes.len() > 8 {
        return None;
    }
    Some(bytes.iter().fold(0u64, |acc, &b| acc << 8 | b as u64))
}

/// Lower-case colon-separated hex, `per_line` octets a line, as OpenSSL
/// dumps keys and signatures.
pub fn hex_lines(data: &[u8], per_line: usize) -> Vec<String> {
    let n = data.chunks(per_line).count();
    data.chunks(per_line)
        .enumerate()
        .map(|(k, c)| {
            let parts: Vec<String> = c.iter().map(|b| format!("{:02x}", b)).collect();
            let mut line = parts.join(":");
            if k + 1 < n {
                line.push(':');
            }
            line
        })
        .collect()
}

fn clone_json(j: &Json) -> Json {
    match j {
        Json::Null => Json::Null,
        Json::Bool(b) => Json::Bool(*b),
        Json::Num(n) => Json::Num(*n),
        Json::Str(s) => Json::Str(s.clone()),
        Json::Arr(a) => Json::Arr(a.iter().map(clone_json).collect()),
        Json::Obj(o) => Json::Obj(o.iter().map(|(k, v)| (*k, clone_json(v))).collect()),
    }
}

/// Cuts `s` to `width` characters, marking the cut.
pub fn fit(s: &str, width: usize) -> String {
    if s.chars().count() <= width {
        return s.to_string();
    }
    let mut out: String = s.chars().take(width.saturating_sub(1)).collect();
    out.push('…');
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn fit_counts_characters_not_bytes() {
        assert_eq!(fit("Ünïcødé", 7), "Ünïcødé");
        assert_eq!(fit("Ünïcødé", 4), "Ünï…");
    }

    #[test]
    fn serials_in_the_text_view() {
        let table: [(&[u8], &str); 4] = [
            (&[0x01], "1 (0x1)"),
            (
                &[0xfb, 0xce, 0x99, 0x6c, 0x13],
                "-18008675309 (-0x4316693ed)",
            ),
            (
                &[0x00, 0x9b, 0xa9, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde],
                "9b:a9:12:34:56:78:9a:bc:de",
            ),
            (
                &[0x80, 0, 0, 0, 0, 0, 0, 0, 0, 1],
                "(Negative)7f:ff:ff:ff:ff:ff:ff:ff:ff:ff",
            ),
        ];
        for (bytes, want) in table {
            let n = Integer::from_bytes(bytes).unwrap();
            assert_eq!(serial_text(&n), want, "{:02x?}", bytes);
        }
    }
}
