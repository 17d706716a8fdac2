//! What certdump shows of one certificate, gathered once for the three
//! output forms: a table row, a JSON object and the `--text` view.

use tlvcore::{Any, Class, Integer, Oid, Tag};
use tlvcore_x509::ext::{self, Parsed};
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
    pub public_key: Vec<u8>,
    pub sha1: String,
    pub sha256: String,
    pub extensions: Vec<ExtensionView>,
}

fn name_view(name: &Name) -> NameView {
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
        let o = id.algorithm.to_string();
        AlgorithmView {
            name: oid::algorithm_name(&o).map_or_else(|| o.clone(), String::from),
            oid: o,
            parameters: id.parameters.as_ref().map(text::encoding),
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
fn offset_in(whole: &[u8], part: &[u8]) -> Option<usize> {
    let start = whole.as_ptr() as usize;
    let at = part.as_ptr() as usize;
    if at >= start && at + part.len() <= start + whole.len() {
        Some(at - start)
    } else {
        None
    }
}

/// `fingerprints`: whether to hash the certificate, which the table
/// does not show.
pub fn summarize(der: &[u8], cert: &Certificate, fingerprints: bool) -> Result<Summary, String> {
    let tbs = cert.tbs();
    let spki = &tbs.subject_public_key_info;
    let mut extensions = Vec::new();
    for e in cert.extensions() {
        let oid_text = e.extn_id.to_string();
        let data = e.extn_value.as_bytes();
        let value = match e.parse() {
            Ok(parsed) => Ok(read_extension(parsed)),
            Err(m) => {
                let start = offset_in(der, data).unwrap_or(0);
                let inner = text::walk(data).err().unwrap_or(0);
                Err((start + inner, m))
            }
        };
        extensions.push(ExtensionView {
            name: oid::extension_name(&oid_text),
            oid: oid_text,
            critical: e.critical,
            value,
            der: data.to_vec(),
        });
    }
    let n = &tbs.serial_number;
    Ok(Summary {
        version: tbs.version + 1,
        serial: text::serial_hex(n),
        serial_text: serial_text(n),
        signature_algorithm: AlgorithmView::of(&cert.signature_algorithm),
        tbs_signature_algorithm: AlgorithmView::of(&tbs.signature),
        signature: cert.signature_value.as_bytes().to_vec(),
        subject: name_view(&tbs.subject),
        issuer: name_view(&tbs.issuer),
        not_before: tbs.validity.not_before()?,
        not_after: tbs.validity.not_after()?,
        key: spki.key_info(),
        public_key: spki.subject_public_key.as_bytes().to_vec(),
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
    })
}

/// A serial that fits in 64 bits in decimal and hex, as OpenSSL writes
/// small ones; a longer one as its octets.
fn serial_text(n: &Integer) -> String {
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

fn general_name_json(name: &Any) -> Json {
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
    Json::Obj(vec![("type", Json::str(kind)), ("value", Json::Str(value))])
}

fn general_names(names: &[Any]) -> (Json, Vec<String>) {
    (
        Json::Arr(names.iter().map(general_name_json).collect()),
        names.iter().map(ext::describe_general_name).collect(),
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
                let kind = if kind == "IP Address" { "IP" } else { kind };
                lines.push(format!("  {}:{}", kind, value));
                Json::Obj(vec![
                    ("base", general_name_json(&t.base)),
                    ("minimum", Json::Num(t.minimum as u64)),
                    ("maximum", Json::opt_num(t.maximum.map(u64::from))),
                ])
            })
            .collect(),
    )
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
        Parsed::KeyUsage(ku) => {
            let names = ku.names();
            let long: Vec<&str> = names
                .iter()
                .filter_map(|n| KEY_USAGE_TEXT.iter().find(|(s, _)| s == n).map(|(_, l)| *l))
                .collect();
            (
                Json::Arr(names.iter().map(|n| Json::str(*n)).collect()),
                vec![long.join(", ")],
            )
        }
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
            if let Some(id) = &id {
                lines.push(id.clone());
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
                lines.push(format!("serial:{}", s));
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
                        lines.push(format!("Reasons: {}", set.join(", ")));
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
                        ext::describe_general_name(&a.access_location)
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
        Parsed::Other(_) => return None,
    })
}

/// Where an entry came from, for JSON and messages alike.
pub struct Origin<'a> {
    pub index: usize,
    pub input: &'a str,
    pub block: Option<usize>,
    pub offset: usize,
    pub label: Option<&'a str>,
}

impl<'a> Origin<'a> {
    fn fields(&self) -> Vec<(&'static str, Json)> {
        vec![
            ("index", Json::Num(self.index as u64)),
            ("input", Json::str(self.input)),
            ("block", Json::opt_num(self.block.map(|b| b as u64))),
            ("offset", Json::Num(self.offset as u64)),
        ]
    }

    /// "file, block 3 at byte 5120" or "file" for the whole input.
    pub fn describe(&self) -> String {
        match self.block {
            Some(b) => format!("{}, block {} at byte {}", self.input, b, self.offset),
            None => self.input.to_string(),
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

fn name_json(n: &NameView) -> Json {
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
        let extensions = self
            .extensions
            .iter()
            .map(|e| {
                let (value, error) = match &e.value {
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
                    ("name", Json::str(e.name.clone())),
                    ("oid", Json::str(e.oid.clone())),
                    ("critical", Json::Bool(e.critical)),
                    ("value", value),
                    ("der", Json::Str(text::hex(&e.der))),
                    ("error", error),
                ])
            })
            .collect();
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
        let mut push =
            |indent: usize, line: String| out.push(format!("{}{}", " ".repeat(indent), line));
        push(0, format!("Certificate: {}", origin.describe()));
        push(4, "Data:".into());
        push(
            8,
            format!("Version: {} (0x{:x})", self.version, self.version - 1),
        );
        if self.serial_text.contains(':') || self.serial_text.starts_with('(') {
            push(8, "Serial Number:".into());
            push(12, self.serial_text.clone());
        } else {
            push(8, format!("Serial Number: {}", self.serial_text));
        }
        push(
            8,
            format!("Signature Algorithm: {}", self.tbs_signature_algorithm.name),
        );
        push(8, format!("Issuer: {}", self.issuer.text));
        push(8, "Validity".into());
        push(12, format!("Not Before: {}", self.not_before.openssl()));
        push(12, format!("Not After : {}", self.not_after.openssl()));
        push(8, format!("Subject: {}", self.subject.text));
        push(8, "Subject Public Key Info:".into());
        let k = &self.key;
        let alg = oid::algorithm_name(&k.algorithm_oid).unwrap_or(&k.algorithm_oid);
        push(12, format!("Public Key Algorithm: {}", alg));
        match k.bits {
            Some(b) => push(16, format!("Public-Key: ({} bit)", b)),
            None => push(
                16,
                format!("Public-Key: ({})", k.note.unwrap_or("size unknown")),
            ),
        }
        match (&k.modulus, &k.exponent) {
            (Some(m), Some(e)) => {
                push(16, "Modulus:".into());
                let mut padded = m.clone();
                if m.first().map_or(false, |b| b & 0x80 != 0) {
                    padded.insert(0, 0);
                }
                for l in hex_lines(&padded, 15) {
                    push(20, l);
                }
                match small(e) {
                    Some(v) => push(16, format!("Exponent: {} (0x{:x})", v, v)),
                    None => push(16, format!("Exponent: {}", text::hex(e))),
                }
            }
            _ => {
                push(16, "pub:".into());
                for l in hex_lines(&self.public_key, 15) {
                    push(20, l);
                }
            }
        }
        if let Some(curve) = &k.curve {
            match &k.curve_oid {
                Some(o) => push(16, format!("ASN1 OID: {} ({})", curve, o)),
                None => push(16, format!("Curve: {}", curve)),
            }
        }
        if let Some(q) = k.q_bits {
            push(16, format!("Q: ({} bit)", q));
        }
        if !self.extensions.is_empty() {
            push(8, "X509v3 extensions:".into());
        }
        for e in &self.extensions {
            let critical = if e.critical { " critical" } else { "" };
            push(12, format!("{}:{}", text_label(&e.oid, &e.name), critical));
            match &e.value {
                Ok(Some((_, lines))) => {
                    for l in lines {
                        push(16, l.clone());
                    }
                }
                Ok(None) => {
                    for l in hex_lines(&e.der, 18) {
                        push(16, l);
                    }
                }
                Err((at, m)) => {
                    push(
                        16,
                        format!("unreadable at byte {} of the certificate: {}", at, m),
                    );
                    for l in hex_lines(&e.der, 18) {
                        push(16, l);
                    }
                }
            }
        }
        push(
            4,
            format!("Signature Algorithm: {}", self.signature_algorithm.name),
        );
        if let Some(why) = self.signature_mismatch() {
            push(4, format!("MISMATCH: {}", why));
        }
        push(4, "Signature Value:".into());
        for l in hex_lines(&self.signature, 18) {
            push(8, l);
        }
        push(4, format!("SHA1 Fingerprint={}", self.sha1));
        push(4, format!("SHA256 Fingerprint={}", self.sha256));
        out.push(String::new());
        out.join("\n")
    }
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
        _ => name,
    }
}

/// A big-endian number that fits in 64 bits.
fn small(bytes: &[u8]) -> Option<u64> {
    let bytes = &bytes[bytes.iter().position(|&b| b != 0).unwrap_or(bytes.len())..];
    if bytes.len() > 8 {
        return None;
    }
    Some(bytes.iter().fold(0u64, |acc, &b| acc << 8 | b as u64))
}

/// Lower-case colon-separated hex, `per_line` octets a line, as OpenSSL
/// dumps keys and signatures.
fn hex_lines(data: &[u8], per_line: usize) -> Vec<String> {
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
