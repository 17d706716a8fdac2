//! The files of a PKI besides certificates: CRLs, certificate requests,
//! public and private keys, OCSP requests and responses, and PKCS#7/CMS
//! SignedData. Each is told by its PEM label or, for DER, by the first
//! structure it decodes as, and shown as the OpenSSL command for it shows
//! it, in text, as JSON and as a table row.

use tlvcore::{Any, Error, FromBer, FromDer, Integer, Tag};
use tlvcore_x509::choice::Time;
use tlvcore_x509::crl::CertificateList;
use tlvcore_x509::keys::{EcPrivateKey, EncryptedPrivateKeyInfo, PrivateKeyInfo, RsaPrivateKey};
use tlvcore_x509::ocsp::{
    BasicOcspResponse, CertId, CertStatus, OcspRequest, OcspResponse, ResponderId, BASIC_RESPONSE,
};
use tlvcore_x509::pkcs10::{CertificationRequest, CHALLENGE_PASSWORD, EXTENSION_REQUEST};
use tlvcore_x509::{
    alg, cms, oid, text, Certificate, DateTime, Name, NameExt, RsaPublicKey, SubjectPublicKeyInfo,
};

use crate::json::Json;
use crate::report::{self, AlgorithmView, ExtensionView};

#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum Kind {
    Certificate,
    Crl,
    Request,
    PublicKey,
    RsaPublicKey,
    PrivateKey,
    EncryptedPrivateKey,
    RsaPrivateKey,
    EcPrivateKey,
    OcspRequest,
    OcspResponse,
    Cms,
}

/// The order DER input is tried in: the commonest first, and each
/// structure before the looser ones it could be mistaken for.
const DER_ORDER: [Kind; 12] = [
    Kind::Certificate,
    Kind::Crl,
    Kind::Request,
    Kind::OcspResponse,
    Kind::OcspRequest,
    Kind::Cms,
    Kind::PrivateKey,
    Kind::EncryptedPrivateKey,
    Kind::RsaPrivateKey,
    Kind::EcPrivateKey,
    Kind::PublicKey,
    Kind::RsaPublicKey,
];

impl Kind {
    /// The kind a PEM label announces; None for a label certdump skips.
    pub fn of_label(label: &str) -> Option<Kind> {
        Some(match label {
            "CERTIFICATE" | "X509 CERTIFICATE" | "TRUSTED CERTIFICATE" => Kind::Certificate,
            "X509 CRL" => Kind::Crl,
            "CERTIFICATE REQUEST" | "NEW CERTIFICATE REQUEST" => Kind::Request,
            "PUBLIC KEY" => Kind::PublicKey,
            "RSA PUBLIC KEY" => Kind::RsaPublicKey,
            "PRIVATE KEY" => Kind::PrivateKey,
            "ENCRYPTED PRIVATE KEY" => Kind::EncryptedPrivateKey,
            "RSA PRIVATE KEY" => Kind::RsaPrivateKey,
            "EC PRIVATE KEY" => Kind::EcPrivateKey,
            "OCSP REQUEST" => Kind::OcspRequest,
            "OCSP RESPONSE" => Kind::OcspResponse,
            "PKCS7" | "CMS" => Kind::Cms,
            _ => return None,
        })
    }

    /// What the count and the messages call one.
    pub fn noun(self) -> &'static str {
        match self {
            Kind::Certificate => "certificate",
            Kind::Crl => "CRL",
            Kind::Request => "certificate request",
            Kind::PublicKey | Kind::RsaPublicKey => "public key",
            Kind::PrivateKey
            | Kind::EncryptedPrivateKey
            | Kind::RsaPrivateKey
            | Kind::EcPrivateKey => "private key",
            Kind::OcspRequest => "OCSP request",
            Kind::OcspResponse => "OCSP response",
            Kind::Cms => "SignedData",
        }
    }

    /// The JSON `type`.
    pub fn json_type(self) -> &'static str {
        match self {
            Kind::Certificate => "certificate",
            Kind::Crl => "crl",
            Kind::Request => "request",
            Kind::PublicKey | Kind::RsaPublicKey => "public_key",
            Kind::PrivateKey
            | Kind::EncryptedPrivateKey
            | Kind::RsaPrivateKey
            | Kind::EcPrivateKey => "private_key",
            Kind::OcspRequest => "ocsp_request",
            Kind::OcspResponse => "ocsp_response",
            Kind::Cms => "signed_data",
        }
    }
}

/// One entry that is no certificate, ready for each output form.
pub struct Dump {
    pub kind: Kind,
    /// The fields after the common ones of the JSON object.
    pub json: Vec<(&'static str, Json)>,
    /// The `--text` lines after the first, which names the entry.
    pub text: Vec<String>,
    /// The table's cell: what it is and the little that tells it apart.
    pub row: String,
    /// Where and how it breaks DER, when it was read as BER.
    pub not_der: Option<(usize, String)>,
    /// Certificates inside it (CMS, OCSP), shown after it.
    pub certificates: Vec<Vec<u8>>,
}

type Failure = (Option<usize>, String);

/// A value by DER; one that breaks a DER rule is read again by BER, and
/// the DER failure comes with it.
fn read<'a, T>(der: &'a [u8]) -> Result<(T, Option<(usize, String)>), Failure>
where
    T: FromDer<'a, Error> + FromBer<'a, Error>,
{
    let strict = match tlvcore::from_der_exact::<T, Error>(der) {
        Ok(v) => return Ok((v, None)),
        Err(e) => e,
    };
    if !matches!(strict.error(), Error::NonDer(_)) {
        return Err((Some(strict.offset()), strict.detail().to_string()));
    }
    match tlvcore::from_ber_exact::<T, Error>(der) {
        Ok(v) => Ok((v, Some((strict.offset(), strict.detail().to_string())))),
        Err(_) => Err((Some(strict.offset()), strict.detail().to_string())),
    }
}

/// Reads DER of no announced kind as the first kind it decodes as. The
/// certificate comes back as None: the caller reads it. A failure is that
/// of the kind it got furthest as.
pub fn detect(der: &[u8]) -> Result<Option<Dump>, Failure> {
    let mut best: Option<(Kind, Failure)> = None;
    for kind in DER_ORDER {
        let outcome = if kind == Kind::Certificate {
            read::<Certificate>(der).map(|_| None)
        } else {
            decode(kind, der).map(Some)
        };
        match outcome {
            Ok(found) => return Ok(found),
            Err(e) => {
                let further = best
                    .as_ref()
                    .map_or(true, |(_, b)| e.0.unwrap_or(0) > b.0.unwrap_or(0));
                if further {
                    best = Some((kind, e));
                }
            }
        }
    }
    let (kind, (at, message)) = best.expect("kinds were tried");
    Err((
        at,
        format!(
            "no certificate, CRL, request, key, OCSP message or SignedData; \
             read as a {} (the nearest fit): {}",
            kind.noun(),
            message
        ),
    ))
}

/// Reads `der` as `kind`, which is not a certificate.
pub fn decode(kind: Kind, der: &[u8]) -> Result<Dump, Failure> {
    match kind {
        Kind::Certificate => unreachable!("certificates are read by the caller"),
        Kind::Crl => crl(der),
        Kind::Request => request(der),
        Kind::PublicKey => {
            let (spki, not_der) = read::<SubjectPublicKeyInfo>(der)?;
            Ok(public_key(kind, &spki, not_der))
        }
        Kind::RsaPublicKey => {
            let (key, not_der) = read::<RsaPublicKey>(der)?;
            Ok(rsa_key(kind, &key.modulus, &key.public_exponent, not_der))
        }
        Kind::PrivateKey => pkcs8(der),
        Kind::EncryptedPrivateKey => {
            let (key, not_der) = read::<EncryptedPrivateKeyInfo>(der)?;
            let alg = AlgorithmView::of(&key.encryption_algorithm);
            Ok(Dump {
                kind,
                json: vec![
                    ("format", Json::str("PKCS#8 encrypted")),
                    ("encryption_algorithm", alg.json()),
                    ("algorithm", Json::Null),
                ],
                text: vec![
                    "Encrypted Private Key:".into(),
                    format!("    Encryption Algorithm: {}", alg.name),
                ],
                row: format!("encrypted private key ({})", alg.name),
                not_der,
                certificates: vec![],
            })
        }
        Kind::RsaPrivateKey => {
            let (key, not_der) = read::<RsaPrivateKey>(der)?;
            let mut d = rsa_key(kind, &key.modulus, &key.public_exponent, not_der);
            d.json.insert(0, ("format", Json::str("PKCS#1")));
            Ok(d)
        }
        Kind::EcPrivateKey => {
            let (key, not_der) = read::<EcPrivateKey>(der)?;
            let params = key.parameters.as_ref().map(|p| alg::AlgorithmIdentifier {
                algorithm: alg::ids::EC_PUBLIC_KEY,
                parameters: alg::AlgorithmParameters::EcPublicKey(p.clone()),
            });
            let spki = params.map(|algorithm| SubjectPublicKeyInfo {
                algorithm,
                subject_public_key: key
                    .public_key
                    .clone()
                    .unwrap_or_else(|| tlvcore::BitString::new(0, &[][..]).expect("empty")),
            });
            let mut d = match spki {
                Some(spki) => public_key(kind, &spki, not_der),
                None => Dump {
                    kind,
                    json: vec![("algorithm", Json::str("EC")), ("curve", Json::Null)],
                    text: vec!["Private-Key: (curve not given)".into()],
                    row: "private key EC (curve not given)".into(),
                    not_der,
                    certificates: vec![],
                },
            };
            d.json.insert(0, ("format", Json::str("SEC1")));
            Ok(d)
        }
        Kind::OcspRequest => ocsp_request(der),
        Kind::OcspResponse => ocsp_response(der),
        Kind::Cms => signed_data(der),
    }
}

fn time_of(t: &Time) -> DateTime {
    match t {
        Time::Utc(u) => DateTime {
            year: u.year,
            month: u.month,
            day: u.day,
            hour: u.hour,
            minute: u.minute,
            second: u.second.unwrap_or(0),
        },
        Time::General(g) => report::generalized(g),
    }
}

fn name_text(n: &Name) -> String {
    n.to_rfc4514()
}

fn extensions_text(exts: &[ExtensionView], indent: usize, whole: &str, out: &mut Vec<String>) {
    for e in exts {
        e.text(indent, whole, out);
    }
}

fn extensions_json(exts: &[ExtensionView]) -> Json {
    Json::Arr(exts.iter().map(ExtensionView::json).collect())
}

fn signature_text(alg: &AlgorithmView, signature: &[u8], out: &mut Vec<String>) {
    out.push(format!("    Signature Algorithm: {}", alg.name));
    out.push("    Signature Value:".into());
    for l in report::signature_lines(&alg.oid, signature) {
        out.push(format!("        {}", l));
    }
}

/// The text `openssl crl -text` prints, names in RFC 4514 form.
fn crl(der: &[u8]) -> Result<Dump, Failure> {
    let (list, not_der) = read::<CertificateList>(der)?;
    let tbs = &list.tbs_cert_list;
    let version = tbs.version.map_or(1, |v| v + 1);
    let alg = AlgorithmView::of_typed(&tbs.signature);
    let this = time_of(&tbs.this_update);
    let next = tbs.next_update.as_ref().map(time_of);
    let exts = report::extension_views(der, list.extensions());
    let mut t = vec![
        format!("        Version {} (0x{:x})", version, version - 1),
        format!("        Signature Algorithm: {}", alg.name),
        format!("        Issuer: {}", name_text(&tbs.issuer)),
        format!("        Last Update: {}", this.openssl()),
        format!(
            "        Next Update: {}",
            next.map_or("NONE".into(), |n| n.openssl())
        ),
    ];
    if !exts.is_empty() {
        t.push("        CRL extensions:".into());
        extensions_text(&exts, 12, "CRL", &mut t);
    }
    let mut revoked = Vec::new();
    if list.revoked().is_empty() {
        t.push("No Revoked Certificates.".into());
    } else {
        t.push("Revoked Certificates:".into());
    }
    for r in list.revoked() {
        let serial = text::serial_hex(&r.user_certificate);
        let date = time_of(&r.revocation_date);
        t.push(format!("    Serial Number: {}", serial));
        t.push(format!("        Revocation Date: {}", date.openssl()));
        let entry_exts = report::extension_views(der, r.extensions());
        if !entry_exts.is_empty() {
            t.push("        CRL entry extensions:".into());
            extensions_text(&entry_exts, 12, "CRL", &mut t);
        }
        let reason = r.reason().ok().flatten().map(|r| report::reason_names(r).0);
        revoked.push(Json::Obj(vec![
            ("serial", Json::Str(serial)),
            ("date", Json::Str(date.iso())),
            ("reason", Json::opt_str(reason)),
            ("extensions", extensions_json(&entry_exts)),
        ]));
    }
    let outer = AlgorithmView::of(&list.signature_algorithm);
    signature_text(&outer, list.signature_value.as_bytes(), &mut t);
    let number = exts
        .iter()
        .find(|e| e.oid == "2.5.29.20")
        .and_then(|e| e.value.as_ref().ok().and_then(|v| v.as_ref()))
        .and_then(|(_, l)| l.first().cloned());
    let issuer_short = tbs
        .issuer
        .common_name()
        .or_else(|| tbs.issuer.attribute_text("2.5.4.10"))
        .unwrap_or_default();
    Ok(Dump {
        kind: Kind::Crl,
        row: format!(
            "CRL of {}, {} revoked, updated {}, next {}",
            issuer_short,
            revoked.len(),
            &this.iso()[..10],
            next.map_or("none".into(), |n| n.iso()[..10].to_string())
        ),
        json: vec![
            ("version", Json::Num(version as u64)),
            ("signature_algorithm", outer.json()),
            ("tbs_signature_algorithm", alg.json()),
            ("issuer", Json::Str(name_text(&tbs.issuer))),
            ("this_update", Json::Str(this.iso())),
            ("next_update", Json::opt_str(next.map(|n| n.iso()))),
            ("crl_number", Json::opt_str(number)),
            ("extensions", extensions_json(&exts)),
            ("revoked", Json::Arr(revoked)),
        ],
        text: t,
        not_der,
        certificates: vec![],
    })
}

/// The text `openssl req -text` prints.
fn request(der: &[u8]) -> Result<Dump, Failure> {
    let (req, not_der) = read::<CertificationRequest>(der)?;
    let info = &req.certification_request_info;
    let key = info.subject_pk_info.key_info();
    let mut t = vec![
        "    Data:".to_string(),
        format!(
            "        Version: {} (0x{:x})",
            info.version + 1,
            info.version
        ),
        format!("        Subject: {}", name_text(&info.subject)),
        "        Subject Public Key Info:".into(),
        format!(
            "            Public Key Algorithm: {}",
            oid::algorithm_name(&key.algorithm_oid).unwrap_or(&key.algorithm_oid)
        ),
    ];
    for l in report::public_key_lines(&info.subject_pk_info) {
        t.push(format!("                {}", l));
    }
    t.push("        Attributes:".into());
    let mut attributes = Vec::new();
    let mut challenge = None;
    for a in &info.attributes.0 {
        let o = a.attr_type.to_string();
        if o == EXTENSION_REQUEST {
            continue;
        }
        let values: Vec<String> = a.values.0.iter().map(string_value).collect();
        let name = match o.as_str() {
            CHALLENGE_PASSWORD => "challengePassword".to_string(),
            "1.2.840.113549.1.9.2" => "unstructuredName".to_string(),
            _ => oid::short_name(&o),
        };
        if o == CHALLENGE_PASSWORD {
            challenge = values.first().cloned();
        }
        for v in &values {
            t.push(format!("            {:<25}:{}", name, v));
        }
        attributes.push(Json::Obj(vec![
            ("type", Json::str(&name)),
            ("oid", Json::Str(o)),
            (
                "values",
                Json::Arr(values.into_iter().map(Json::Str).collect()),
            ),
        ]));
    }
    let exts = match req.requested_extensions() {
        Ok(Some(list)) => report::extension_views(der, list.iter()),
        _ => Vec::new(),
    };
    if !exts.is_empty() {
        t.push("            Requested Extensions:".into());
        extensions_text(&exts, 16, "request", &mut t);
    }
    if info.attributes.0.is_empty() {
        t.push("            (none)".into());
    }
    let outer = AlgorithmView::of(&req.signature_algorithm);
    signature_text(&outer, req.signature.as_bytes(), &mut t);
    let (key_name, bits) = info.subject_pk_info.key_description();
    let bits = bits.filter(|_| shows_bits(&key));
    let cn = info.subject.common_name().unwrap_or_default();
    Ok(Dump {
        kind: Kind::Request,
        row: format!(
            "request for {}, {}{}",
            cn,
            key_name,
            bits.map_or(String::new(), |b| format!(" {}", b))
        ),
        json: vec![
            ("version", Json::Num(info.version as u64 + 1)),
            ("subject", Json::Str(name_text(&info.subject))),
            ("public_key", key_json(&info.subject_pk_info)),
            ("challenge_password", Json::opt_str(challenge)),
            ("attributes", Json::Arr(attributes)),
            ("extensions", extensions_json(&exts)),
            ("signature_algorithm", outer.json()),
        ],
        text: t,
        not_der,
        certificates: vec![],
    })
}

/// An attribute value as OpenSSL prints one: a string's text, anything
/// else as its encoding in hex.
fn string_value(v: &Any) -> String {
    if text::is_string(v) {
        text::directory_string(v)
    } else {
        format!("#{}", text::hex(&text::encoding(v)))
    }
}

fn key_json(spki: &SubjectPublicKeyInfo) -> Json {
    let k = spki.key_info();
    Json::Obj(vec![
        ("algorithm", Json::str(k.algorithm.clone())),
        ("oid", Json::str(k.algorithm_oid.clone())),
        ("bits", Json::opt_num(k.bits.map(u64::from))),
        (
            "exponent",
            Json::opt_num(k.exponent.as_ref().and_then(|e| report::small(e))),
        ),
        ("curve", Json::opt_str(k.curve.clone())),
        ("curve_oid", Json::opt_str(k.curve_oid.clone())),
    ])
}

/// A public key (or the public half of a private one) as `openssl pkey
/// -text_pub` prints it.
fn public_key(kind: Kind, spki: &SubjectPublicKeyInfo, not_der: Option<(usize, String)>) -> Dump {
    let (name, bits) = spki.key_description();
    let noun = kind.noun();
    let mut json = vec![("format", Json::str(format_name(kind)))];
    if let Json::Obj(fields) = key_json(spki) {
        json.extend(fields);
    }
    Dump {
        kind,
        json,
        text: report::public_key_lines(spki),
        row: format!(
            "{} {}{}",
            noun,
            name,
            bits.filter(|_| shows_bits(&spki.key_info()))
                .map_or(String::new(), |b| format!(" {}", b))
        ),
        not_der,
        certificates: vec![],
    }
}

/// Whether a key's size says something its name does not: not for a
/// curve, whose name gives it, nor for Ed25519 and its kin.
fn shows_bits(k: &tlvcore_x509::KeyInfo) -> bool {
    k.curve.is_none()
        && !matches!(
            k.algorithm.as_str(),
            "Ed25519" | "Ed448" | "X25519" | "X448"
        )
}

fn format_name(kind: Kind) -> &'static str {
    match kind {
        Kind::PublicKey => "SubjectPublicKeyInfo",
        Kind::RsaPublicKey | Kind::RsaPrivateKey => "PKCS#1",
        Kind::PrivateKey => "PKCS#8",
        Kind::EcPrivateKey => "SEC1",
        _ => "",
    }
}

/// An RSA key from its modulus and exponent, shown as any RSA key is.
fn rsa_key(
    kind: Kind,
    modulus: &Integer,
    exponent: &Integer,
    not_der: Option<(usize, String)>,
) -> Dump {
    let encoded = tlvcore::ToDer::to_der_vec(&RsaPublicKey {
        modulus: modulus.clone(),
        public_exponent: exponent.clone(),
    })
    .unwrap_or_default();
    let spki = SubjectPublicKeyInfo {
        algorithm: alg::AlgorithmIdentifier {
            algorithm: alg::ids::RSA_ENCRYPTION,
            parameters: alg::AlgorithmParameters::RsaEncryption(None),
        },
        subject_public_key: tlvcore::BitString::new(0, encoded).expect("no unused bits"),
    };
    public_key(kind, &spki, not_der)
}

/// PKCS#8: the algorithm tells how to read the key inside; only its
/// public facts are shown.
fn pkcs8(der: &[u8]) -> Result<Dump, Failure> {
    let (info, not_der) = read::<PrivateKeyInfo>(der)?;
    let inner: &[u8] = info.private_key.as_bytes();
    let alg = info.private_key_algorithm.algorithm.to_string();
    let bad = |what: &str, e: String| (Some(0), format!("the {} inside: {}", what, e));
    match alg.as_str() {
        oid::RSA_ENCRYPTION | oid::RSASSA_PSS => {
            let key = tlvcore::from_der_exact::<RsaPrivateKey, Error>(inner)
                .map_err(|e| bad("RSAPrivateKey", e.to_string()))?;
            Ok(rsa_key(
                Kind::PrivateKey,
                &key.modulus,
                &key.public_exponent,
                not_der,
            ))
        }
        oid::EC_PUBLIC_KEY => {
            let key = tlvcore::from_der_exact::<EcPrivateKey, Error>(inner)
                .map_err(|e| bad("ECPrivateKey", e.to_string()))?;
            let spki = SubjectPublicKeyInfo {
                algorithm: info.private_key_algorithm.clone(),
                subject_public_key: key
                    .public_key
                    .clone()
                    .unwrap_or_else(|| tlvcore::BitString::new(0, &[][..]).expect("empty")),
            };
            Ok(public_key(Kind::PrivateKey, &spki, not_der))
        }
        _ => {
            // Ed25519 and the others keep the public key only in the
            // optional field of version 2; size and type come from the OID.
            let spki = SubjectPublicKeyInfo {
                algorithm: info.private_key_algorithm.clone(),
                subject_public_key: info
                    .public_key
                    .clone()
                    .unwrap_or_else(|| tlvcore::BitString::new(0, &[][..]).expect("empty")),
            };
            Ok(public_key(Kind::PrivateKey, &spki, not_der))
        }
    }
}

fn cert_id_text(id: &CertId, indent: usize, out: &mut Vec<String>) -> Json {
    let pad = " ".repeat(indent);
    let hash_name = AlgorithmView::of(&id.hash_algorithm).name;
    let serial = text::serial_hex(&id.serial_number);
    out.push(format!("{}Certificate ID:", pad));
    out.push(format!("{}  Hash Algorithm: {}", pad, hash_name));
    out.push(format!(
        "{}  Issuer Name Hash: {}",
        pad,
        text::hex(id.issuer_name_hash.as_bytes())
    ));
    out.push(format!(
        "{}  Issuer Key Hash: {}",
        pad,
        text::hex(id.issuer_key_hash.as_bytes())
    ));
    out.push(format!("{}  Serial Number: {}", pad, serial));
    Json::Obj(vec![
        ("hash_algorithm", Json::Str(hash_name)),
        (
            "issuer_name_hash",
            Json::Str(text::hex(id.issuer_name_hash.as_bytes())),
        ),
        (
            "issuer_key_hash",
            Json::Str(text::hex(id.issuer_key_hash.as_bytes())),
        ),
        ("serial", Json::Str(serial)),
    ])
}

/// The text `openssl ocsp -req_text` prints.
fn ocsp_request(der: &[u8]) -> Result<Dump, Failure> {
    let (req, not_der) = read::<OcspRequest>(der)?;
    let tbs = &req.tbs_request;
    let mut t = vec![
        "OCSP Request Data:".to_string(),
        format!("    Version: {} (0x{:x})", tbs.version + 1, tbs.version),
    ];
    let requestor = tbs.requestor_name.as_ref().map(|n| n.describe());
    if let Some(r) = &requestor {
        t.push(format!("    Requestor Name: {}", r));
    }
    t.push("    Requestor List:".into());
    let mut requests = Vec::new();
    for r in &tbs.request_list {
        let id = cert_id_text(&r.req_cert, 8, &mut t);
        let exts = report::extension_views(
            der,
            r.single_request_extensions
                .as_ref()
                .into_iter()
                .flat_map(|l| l.iter()),
        );
        extensions_text(&exts, 8, "request", &mut t);
        requests.push(Json::Obj(vec![
            ("cert_id", id),
            ("extensions", extensions_json(&exts)),
        ]));
    }
    let exts = report::extension_views(
        der,
        tbs.request_extensions
            .as_ref()
            .into_iter()
            .flat_map(|l| l.iter()),
    );
    if !exts.is_empty() {
        t.push("    Request Extensions:".into());
        extensions_text(&exts, 8, "request", &mut t);
    }
    let mut certificates = Vec::new();
    let signature = req.optional_signature.as_ref().map(|s| {
        let alg = AlgorithmView::of(&s.signature_algorithm);
        signature_text(&alg, s.signature.as_bytes(), &mut t);
        for c in s.certs.iter().flatten() {
            certificates.push(tlvcore::ToDer::to_der_vec(c).unwrap_or_default());
        }
        alg.json()
    });
    Ok(Dump {
        kind: Kind::OcspRequest,
        row: format!("OCSP request for {} certificates", requests.len()),
        json: vec![
            ("version", Json::Num(tbs.version as u64 + 1)),
            ("requestor", Json::opt_str(requestor)),
            ("requests", Json::Arr(requests)),
            ("extensions", extensions_json(&exts)),
            ("signature_algorithm", signature.unwrap_or(Json::Null)),
        ],
        text: t,
        not_der,
        certificates,
    })
}

/// The text `openssl ocsp -resp_text` prints; the certificates in the
/// response follow it as certificates of their own.
fn ocsp_response(der: &[u8]) -> Result<Dump, Failure> {
    let (resp, not_der) = read::<OcspResponse>(der)?;
    let status = resp.response_status;
    let mut t = vec![
        "OCSP Response Data:".to_string(),
        format!(
            "    OCSP Response Status: {} (0x{:x})",
            status.name(),
            status as u32
        ),
    ];
    let mut json = vec![("status", Json::str(status.name()))];
    let mut row = format!("OCSP response, {}", status.name());
    let mut certificates = Vec::new();
    let mut not_der = not_der;
    if let Some(bytes) = &resp.response_bytes {
        let kind = bytes.response_type.to_string();
        json.push(("response_type", Json::str(&kind)));
        if kind != BASIC_RESPONSE {
            t.push(format!("    Response Type: {}", kind));
        } else {
            t.push("    Response Type: Basic OCSP Response".into());
            let inner: &[u8] = bytes.response.as_bytes();
            let (basic, inner_not_der) = read::<BasicOcspResponse>(inner).map_err(|(at, m)| {
                let base = report::offset_in(der, inner).unwrap_or(0);
                (
                    Some(base + at.unwrap_or(0)),
                    format!("BasicOCSPResponse: {}", m),
                )
            })?;
            if not_der.is_none() {
                not_der = inner_not_der.map(|(at, m)| {
                    (
                        report::offset_in(der, inner).unwrap_or(0) + at,
                        format!("BasicOCSPResponse: {}", m),
                    )
                });
            }
            let data = &basic.tbs_response_data;
            t.push(format!(
                "    Version: {} (0x{:x})",
                data.version + 1,
                data.version
            ));
            let responder = match &data.responder_id {
                ResponderId::ByName(n) => {
                    t.push(format!("    Responder Id: {}", name_text(n)));
                    Json::Obj(vec![("name", Json::Str(name_text(n)))])
                }
                ResponderId::ByKey(k) => {
                    t.push(format!("    Responder Id: {}", text::hex(k.as_bytes())));
                    Json::Obj(vec![("key_hash", Json::Str(text::hex(k.as_bytes())))])
                }
            };
            let produced = report::generalized(&data.produced_at);
            t.push(format!("    Produced At: {}", produced.openssl()));
            t.push("    Responses:".into());
            let mut responses = Vec::new();
            for r in &data.responses {
                let id = cert_id_text(&r.cert_id, 4, &mut t);
                let mut fields = vec![("cert_id", id)];
                match &r.cert_status {
                    CertStatus::Good(_) => {
                        t.push("    Cert Status: good".into());
                        fields.push(("status", Json::str("good")));
                    }
                    CertStatus::Unknown(_) => {
                        t.push("    Cert Status: unknown".into());
                        fields.push(("status", Json::str("unknown")));
                    }
                    CertStatus::Revoked(info) => {
                        let when = report::generalized(&info.revocation_time);
                        t.push("    Cert Status: revoked".into());
                        t.push(format!("    Revocation Time: {}", when.openssl()));
                        let reason = info.revocation_reason.map(|r| {
                            let name = report::reason_names(r).0;
                            t.push(format!(
                                "    Revocation Reason: {} (0x{:x})",
                                name, r as u32
                            ));
                            name
                        });
                        fields.push(("status", Json::str("revoked")));
                        fields.push(("revocation_time", Json::Str(when.iso())));
                        fields.push(("revocation_reason", Json::opt_str(reason)));
                    }
                }
                let this = report::generalized(&r.this_update);
                t.push(format!("    This Update: {}", this.openssl()));
                let next = r.next_update.as_ref().map(report::generalized);
                if let Some(n) = &next {
                    t.push(format!("    Next Update: {}", n.openssl()));
                }
                let exts = report::extension_views(
                    inner,
                    r.single_extensions
                        .as_ref()
                        .into_iter()
                        .flat_map(|l| l.iter()),
                );
                if !exts.is_empty() {
                    t.push("        Response Single Extensions:".into());
                    extensions_text(&exts, 12, "response", &mut t);
                }
                t.push(String::new());
                fields.push(("this_update", Json::Str(this.iso())));
                fields.push(("next_update", Json::opt_str(next.map(|n| n.iso()))));
                fields.push(("extensions", extensions_json(&exts)));
                responses.push(Json::Obj(fields));
            }
            let exts = report::extension_views(
                inner,
                data.response_extensions
                    .as_ref()
                    .into_iter()
                    .flat_map(|l| l.iter()),
            );
            if !exts.is_empty() {
                t.push("    Response Extensions:".into());
                extensions_text(&exts, 8, "response", &mut t);
            }
            let alg = AlgorithmView::of(&basic.signature_algorithm);
            signature_text(&alg, basic.signature.as_bytes(), &mut t);
            for c in basic.certs.iter().flatten() {
                certificates.push(tlvcore::ToDer::to_der_vec(c).unwrap_or_default());
            }
            row = format!("{}, {} responses", row, responses.len());
            json.extend(vec![
                ("version", Json::Num(data.version as u64 + 1)),
                ("responder", responder),
                ("produced_at", Json::Str(produced.iso())),
                ("responses", Json::Arr(responses)),
                ("extensions", extensions_json(&exts)),
                ("signature_algorithm", alg.json()),
                ("certificates", Json::Num(certificates.len() as u64)),
            ]);
        }
    }
    Ok(Dump {
        kind: Kind::OcspResponse,
        json,
        text: t,
        row,
        not_der,
        certificates,
    })
}

/// A SignedData: its certificates follow it as certificates of their
/// own; its CRLs, signers and algorithms are listed.
fn signed_data(der: &[u8]) -> Result<Dump, Failure> {
    let (info, not_der) = read::<cms::ContentInfo>(der)?;
    let content_type = info.content_type.to_string();
    if content_type != cms::SIGNED_DATA {
        return Err((
            Some(0),
            format!("a ContentInfo of type {}, not SignedData", content_type),
        ));
    }
    // The content is read from a copy with its header rewritten, so a
    // place in it is moved back to the input's bytes.
    let body = text::encoding(&info.content);
    let base = report::offset_in(der, info.content.data)
        .map_or(0, |at| at - (body.len() - info.content.data.len()));
    let place = |at: usize| base + at;
    let (sd, inner_not_der) =
        read::<cms::SignedData>(&body).map_err(|(at, m)| (at.map(place), m))?;
    let not_der = not_der.or_else(|| inner_not_der.map(|(at, m)| (place(at), m)));
    let mut t = vec![
        "SignedData:".to_string(),
        format!("    Version: {}", sd.version),
    ];
    let digests: Vec<AlgorithmView> = sd
        .digest_algorithms
        .0
        .iter()
        .map(AlgorithmView::of)
        .collect();
    t.push(format!(
        "    Digest Algorithms: {}",
        digests
            .iter()
            .map(|d| d.name.clone())
            .collect::<Vec<_>>()
            .join(", ")
    ));
    let content = sd.encap_content_info.e_content_type.to_string();
    let detached = sd.encap_content_info.e_content.is_none();
    t.push(format!(
        "    Content Type: {}{}",
        content_type_name(&content),
        if detached { " (detached)" } else { "" }
    ));
    let mut certificates = Vec::new();
    let mut other_certificates = 0;
    for c in sd.certificates.iter().flat_map(|s| s.0.iter()) {
        if c.tag() == Tag::Sequence && c.class() == tlvcore::Class::Universal {
            certificates.push(text::encoding(c));
        } else {
            other_certificates += 1;
        }
    }
    t.push(format!(
        "    Certificates: {}{}",
        certificates.len(),
        if other_certificates > 0 {
            format!(" and {} of other formats", other_certificates)
        } else {
            String::new()
        }
    ));
    let mut crls = Vec::new();
    for c in sd.crls.iter().flat_map(|s| s.0.iter()) {
        let encoded = text::encoding(c);
        match crl(&encoded) {
            Ok(d) => {
                t.push(format!("    CRL: {}", d.row));
                crls.push(Json::Obj(d.json));
            }
            Err((_, m)) => {
                t.push(format!("    CRL not read: {}", m));
                crls.push(Json::Null);
            }
        }
    }
    let mut signers = Vec::new();
    for s in &sd.signer_infos.0 {
        let digest = AlgorithmView::of(&s.digest_algorithm);
        let signature = AlgorithmView::of(&s.signature_algorithm);
        t.push("    Signer:".into());
        let sid = match &s.sid {
            cms::SignerIdentifier::IssuerAndSerialNumber(i) => {
                let issuer = name_text(&i.issuer);
                let serial = text::serial_hex(&i.serial_number);
                t.push(format!("        Issuer: {}", issuer));
                t.push(format!("        Serial Number: {}", serial));
                Json::Obj(vec![
                    ("issuer", Json::Str(issuer)),
                    ("serial", Json::Str(serial)),
                ])
            }
            cms::SignerIdentifier::SubjectKeyIdentifier(k) => {
                let id = crate::digest::colon_hex(k.as_bytes());
                t.push(format!("        Subject Key Identifier: {}", id));
                Json::Obj(vec![("key_id", Json::Str(id))])
            }
        };
        t.push(format!("        Digest Algorithm: {}", digest.name));
        t.push(format!("        Signature Algorithm: {}", signature.name));
        let mut attrs = Vec::new();
        for a in s.signed_attrs.iter().flat_map(|l| l.0.iter()) {
            let o = a.attr_type.to_string();
            let v = a.values.0.first();
            let (name, value) = match o.as_str() {
                cms::CONTENT_TYPE => (
                    "contentType",
                    v.and_then(|v| tlvcore::Oid::from_content(v.data).ok())
                        .map(|o| content_type_name(&o.to_string()))
                        .unwrap_or_default(),
                ),
                cms::MESSAGE_DIGEST => (
                    "messageDigest",
                    v.map(|v| text::hex(v.data)).unwrap_or_default(),
                ),
                cms::SIGNING_TIME => (
                    "signingTime",
                    v.and_then(|v| tlvcore_x509::time_of(v).ok())
                        .map(|d| d.iso())
                        .unwrap_or_default(),
                ),
                _ => (
                    "",
                    v.map(|v| format!("#{}", text::hex(&text::encoding(v))))
                        .unwrap_or_default(),
                ),
            };
            let label = if name.is_empty() {
                o.clone()
            } else {
                name.to_string()
            };
            t.push(format!("        Signed Attribute {}: {}", label, value));
            attrs.push(Json::Obj(vec![
                ("type", Json::Str(label)),
                ("oid", Json::Str(o)),
                ("value", Json::Str(value)),
            ]));
        }
        signers.push(Json::Obj(vec![
            ("version", Json::Num(s.version as u64)),
            ("sid", sid),
            ("digest_algorithm", digest.json()),
            ("signature_algorithm", signature.json()),
            ("signed_attributes", Json::Arr(attrs)),
        ]));
    }
    if signers.is_empty() {
        t.push("    Signers: none".into());
    }
    Ok(Dump {
        kind: Kind::Cms,
        row: format!(
            "SignedData with {} certificates, {} CRLs, {} signers",
            certificates.len(),
            crls.len(),
            signers.len()
        ),
        json: vec![
            ("version", Json::Num(sd.version as u64)),
            (
                "digest_algorithms",
                Json::Arr(digests.iter().map(AlgorithmView::json).collect()),
            ),
            ("content_type", Json::Str(content)),
            ("detached", Json::Bool(detached)),
            ("certificates", Json::Num(certificates.len() as u64)),
            ("crls", Json::Arr(crls)),
            ("signers", Json::Arr(signers)),
        ],
        text: t,
        not_der,
        certificates,
    })
}

fn content_type_name(o: &str) -> String {
    match o {
        "1.2.840.113549.1.7.1" => "pkcs7-data".into(),
        "1.2.840.113549.1.7.2" => "pkcs7-signedData".into(),
        "1.2.840.113549.1.9.16.1.4" => "id-smime-ct-TSTInfo".into(),
        other => other.into(),
    }
}
