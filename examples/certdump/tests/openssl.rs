//! certdump's JSON over the whole system bundle against what `openssl x509`
//! prints for the same certificates, field by field. Skips, saying so,
//! where openssl is not installed (scripts/test.sh installs it).

use std::collections::BTreeMap;
use std::process::Command;

/// Just enough JSON to read certdump's lines back.
#[derive(Debug, Clone, PartialEq)]
enum Json {
    Null,
    Bool(bool),
    Num(f64),
    Str(String),
    Arr(Vec<Json>),
    Obj(BTreeMap<String, Json>),
}

impl Json {
    fn parse(text: &str) -> Json {
        let chars: Vec<char> = text.chars().collect();
        let mut pos = 0;
        let v = value(&chars, &mut pos);
        assert_eq!(pos, chars.len(), "trailing text in {}", text);
        v
    }

    fn get(&self, key: &str) -> &Json {
        match self {
            Json::Obj(m) => m
                .get(key)
                .unwrap_or_else(|| panic!("no {} in {:?}", key, self)),
            _ => panic!("{} of a non-object {:?}", key, self),
        }
    }

    fn str(&self) -> &str {
        match self {
            Json::Str(s) => s,
            _ => panic!("not a string: {:?}", self),
        }
    }

    fn arr(&self) -> &[Json] {
        match self {
            Json::Arr(a) => a,
            _ => panic!("not an array: {:?}", self),
        }
    }

    fn num(&self) -> Option<u64> {
        match self {
            Json::Num(n) => Some(*n as u64),
            _ => None,
        }
    }
}

fn value(c: &[char], pos: &mut usize) -> Json {
    let lit = |pos: &mut usize, word: &str, v: Json| {
        *pos += word.len();
        v
    };
    match c[*pos] {
        'n' => lit(pos, "null", Json::Null),
        't' => lit(pos, "true", Json::Bool(true)),
        'f' => lit(pos, "false", Json::Bool(false)),
        '"' => Json::Str(string(c, pos)),
        '[' => {
            *pos += 1;
            let mut items = Vec::new();
            while c[*pos] != ']' {
                items.push(value(c, pos));
                if c[*pos] == ',' {
                    *pos += 1;
                }
            }
            *pos += 1;
            Json::Arr(items)
        }
        '{' => {
            *pos += 1;
            let mut m = BTreeMap::new();
            while c[*pos] != '}' {
                let k = string(c, pos);
                assert_eq!(c[*pos], ':');
                *pos += 1;
                m.insert(k, value(c, pos));
                if c[*pos] == ',' {
                    *pos += 1;
                }
            }
            *pos += 1;
            Json::Obj(m)
        }
        _ => {
            let start = *pos;
            while *pos < c.len() && (c[*pos].is_ascii_digit() || "-+.eE".contains(c[*pos])) {
                *pos += 1;
            }
            Json::Num(
                c[start..*pos]
                    .iter()
                    .collect::<String>()
                    .parse()
                    .expect("number"),
            )
        }
    }
}

fn string(c: &[char], pos: &mut usize) -> String {
    assert_eq!(c[*pos], '"');
    *pos += 1;
    let mut out = String::new();
    while c[*pos] != '"' {
        if c[*pos] == '\\' {
            *pos += 1;
            match c[*pos] {
                'n' => out.push('\n'),
                'r' => out.push('\r'),
                't' => out.push('\t'),
                'u' => {
                    let hex: String = c[*pos + 1..*pos + 5].iter().collect();
                    out.push(char::from_u32(u32::from_str_radix(&hex, 16).unwrap()).unwrap());
                    *pos += 4;
                }
                other => out.push(other),
            }
        } else {
            out.push(c[*pos]);
        }
        *pos += 1;
    }
    *pos += 1;
    out
}

fn openssl(args: &[&str], der: &[u8]) -> String {
    use std::io::Write;
    let mut child = Command::new("openssl")
        .args(["x509", "-inform", "DER", "-noout"])
        .args(args)
        .stdin(std::process::Stdio::piped())
        .stdout(std::process::Stdio::piped())
        .spawn()
        .expect("run openssl");
    child.stdin.take().unwrap().write_all(der).unwrap();
    let out = child.wait_with_output().unwrap();
    assert!(out.status.success(), "openssl {:?}", args);
    String::from_utf8(out.stdout).expect("utf-8 from openssl")
}

/// "May  5 09:37:37 2011 GMT" as 2011-05-05T09:37:37Z.
fn iso(openssl_date: &str) -> String {
    let months = [
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    ];
    let parts: Vec<&str> = openssl_date.split_whitespace().collect();
    let month = months.iter().position(|m| *m == parts[0]).unwrap() + 1;
    format!(
        "{}-{:02}-{:02}T{}Z",
        parts[3],
        month,
        parts[1].parse::<u32>().unwrap(),
        parts[2]
    )
}

/// The line after `label` in the X509v3 extensions of -text.
fn extension_line(text: &str, label: &str) -> Option<String> {
    let mut lines = text.lines();
    while let Some(l) = lines.next() {
        if l.trim_start().starts_with(label) {
            return lines.next().map(|v| v.trim().to_string());
        }
    }
    None
}

fn after<'t>(text: &'t str, lead: &str) -> Option<&'t str> {
    text.lines().find_map(|l| l.trim_start().strip_prefix(lead))
}

const KEY_USAGE: [(&str, &str); 9] = [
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

const EKU: [(&str, &str); 6] = [
    ("1.3.6.1.5.5.7.3.1", "TLS Web Server Authentication"),
    ("1.3.6.1.5.5.7.3.2", "TLS Web Client Authentication"),
    ("1.3.6.1.5.5.7.3.3", "Code Signing"),
    ("1.3.6.1.5.5.7.3.4", "E-mail Protection"),
    ("1.3.6.1.5.5.7.3.8", "Time Stamping"),
    ("1.3.6.1.5.5.7.3.9", "OCSP Signing"),
];

/// The value of one extension in the words of `openssl x509 -text`.
fn as_openssl(ext: &Json) -> Option<String> {
    let v = ext.get("value");
    Some(match ext.get("oid").str() {
        "2.5.29.19" => match (v.get("ca"), v.get("path_len").num()) {
            (Json::Bool(true), Some(n)) => format!("CA:TRUE, pathlen:{}", n),
            (Json::Bool(true), None) => "CA:TRUE".into(),
            _ => "CA:FALSE".into(),
        },
        "2.5.29.15" => {
            let names: Vec<&str> = v
                .arr()
                .iter()
                .map(|n| KEY_USAGE.iter().find(|(s, _)| *s == n.str()).unwrap().1)
                .collect();
            names.join(", ")
        }
        "2.5.29.37" => {
            let names: Vec<String> = v
                .arr()
                .iter()
                .map(|e| {
                    let o = e.get("oid").str();
                    EKU.iter()
                        .find(|(k, _)| *k == o)
                        .map_or(o.to_string(), |(_, l)| l.to_string())
                })
                .collect();
            names.join(", ")
        }
        "2.5.29.17" => {
            let names: Vec<String> = v
                .arr()
                .iter()
                .map(|g| {
                    let label = match g.get("type").str() {
                        "IP" => "IP Address",
                        "dirName" => return "DirName:".to_string(),
                        t => t,
                    };
                    format!("{}:{}", label, g.get("value").str())
                })
                .collect();
            names.join(", ")
        }
        _ => return None,
    })
}

#[test]
fn json_over_the_bundle_agrees_with_openssl() {
    if Command::new("openssl").arg("version").output().is_err() {
        eprintln!("skipped: openssl is not installed (apt-get install openssl)");
        return;
    }
    let bundle = "/etc/ssl/certs/ca-certificates.crt";
    let text = std::fs::read_to_string(bundle).expect("system bundle");
    let certs: Vec<Vec<u8>> = tlvcore_x509::pem::parse_blocks(&text)
        .into_iter()
        .map(|b| b.expect("PEM").der)
        .collect();
    let out = Command::new(env!("CARGO_BIN_EXE_certdump"))
        .args(["--json", bundle])
        .output()
        .expect("run certdump");
    assert!(out.status.success());
    let lines: Vec<Json> = String::from_utf8(out.stdout)
        .unwrap()
        .lines()
        .map(Json::parse)
        .collect();
    assert_eq!(lines.len(), certs.len());
    let mut compared = BTreeMap::new();
    let mut mismatches = Vec::new();
    for (n, (der, ours)) in certs.iter().zip(&lines).enumerate() {
        let main = openssl(
            &[
                "-serial",
                "-subject",
                "-issuer",
                "-nameopt",
                "RFC2253,-esc_msb",
                "-startdate",
                "-enddate",
                "-fingerprint",
                "-sha256",
                "-text",
            ],
            der,
        );
        let sha1 = openssl(&["-fingerprint", "-sha1"], der);
        let key = ours.get("public_key");
        let mut pairs: Vec<(&str, Option<String>, Option<String>)> = vec![
            (
                "serial",
                after(&main, "serial=").map(String::from),
                Some(ours.get("serial").str().into()),
            ),
            (
                "subject",
                after(&main, "subject=").map(String::from),
                Some(ours.get("subject").get("text").str().into()),
            ),
            (
                "issuer",
                after(&main, "issuer=").map(String::from),
                Some(ours.get("issuer").get("text").str().into()),
            ),
            (
                "not_before",
                after(&main, "notBefore=").map(iso),
                Some(ours.get("not_before").str().into()),
            ),
            (
                "not_after",
                after(&main, "notAfter=").map(iso),
                Some(ours.get("not_after").str().into()),
            ),
            (
                "sha256",
                after(&main, "sha256 Fingerprint=").map(String::from),
                Some(ours.get("fingerprints").get("sha256").str().into()),
            ),
            (
                "sha1",
                after(&sha1, "sha1 Fingerprint=").map(String::from),
                Some(ours.get("fingerprints").get("sha1").str().into()),
            ),
            (
                "version",
                after(&main, "Version: ").map(|v| v.split(' ').next().unwrap().to_string()),
                ours.get("version").num().map(|v| v.to_string()),
            ),
            (
                "signature algorithm",
                after(&main, "Signature Algorithm: ").map(String::from),
                Some(ours.get("signature_algorithm").get("name").str().into()),
            ),
            (
                "key bits",
                after(&main, "Public-Key: (").map(|b| b.trim_end_matches(" bit)").to_string()),
                key.get("bits").num().map(|b| b.to_string()),
            ),
        ];
        if let Some(e) = after(&main, "Exponent: ") {
            pairs.push((
                "RSA exponent",
                Some(e.split(' ').next().unwrap().to_string()),
                key.get("exponent").num().map(|e| e.to_string()),
            ));
        }
        if let Some(curve) = after(&main, "NIST CURVE: ").or_else(|| after(&main, "ASN1 OID: ")) {
            pairs.push((
                "EC curve",
                Some(curve.to_string()),
                Some(key.get("curve").str().to_string()),
            ));
        }
        let labels = [
            ("2.5.29.19", "X509v3 Basic Constraints"),
            ("2.5.29.15", "X509v3 Key Usage"),
            ("2.5.29.37", "X509v3 Extended Key Usage"),
            ("2.5.29.17", "X509v3 Subject Alternative Name"),
        ];
        for (oid, label) in labels {
            let theirs = extension_line(&main, label);
            let ext = ours
                .get("extensions")
                .arr()
                .iter()
                .find(|e| e.get("oid").str() == oid);
            let mine = ext.and_then(as_openssl);
            let theirs = match (&mine, theirs) {
                // A directory name prints as /C=../O=.. there; its RFC 4514
                // form is checked with the subject and issuer.
                (Some(m), Some(t)) if m.contains("DirName:") => Some(
                    t.split(", ")
                        .map(|p| {
                            if p.starts_with("DirName:") {
                                "DirName:"
                            } else {
                                p
                            }
                        })
                        .collect::<Vec<_>>()
                        .join(", "),
                ),
                (_, t) => t,
            };
            pairs.push((label, theirs, mine));
        }
        for (field, theirs, mine) in pairs {
            *compared.entry(field).or_insert(0) += 1;
            if theirs != mine {
                mismatches.push(format!(
                    "certificate {} {}: openssl {:?}, certdump {:?}",
                    n, field, theirs, mine
                ));
            }
        }
    }
    eprintln!("compared with openssl: {:?}", compared);
    assert!(
        mismatches.is_empty(),
        "{} mismatches:\n{}",
        mismatches.len(),
        mismatches.join("\n")
    );
}

/// A scratch directory of this test process, removed when dropped.
struct Scratch(std::path::PathBuf);

impl Scratch {
    fn new(name: &str) -> Scratch {
        let dir = std::env::temp_dir().join(format!("certdump-{}-{}", name, std::process::id()));
        std::fs::create_dir_all(&dir).expect("scratch directory");
        Scratch(dir)
    }

    fn path(&self, file: &str) -> String {
        self.0.join(file).to_str().expect("path").to_string()
    }
}

impl Drop for Scratch {
    fn drop(&mut self) {
        std::fs::remove_dir_all(&self.0).ok();
    }
}

fn have_openssl() -> bool {
    let found = Command::new("openssl").arg("version").output().is_ok();
    if !found {
        eprintln!("skipped: openssl is not installed (apt-get install openssl)");
    }
    found
}

/// Runs openssl with `args`, which must succeed; its standard output.
fn openssl_run(args: &[&str]) -> String {
    let out = Command::new("openssl")
        .args(args)
        .output()
        .expect("run openssl");
    assert!(
        out.status.success(),
        "openssl {:?}: {}",
        args,
        String::from_utf8_lossy(&out.stderr)
    );
    String::from_utf8(out.stdout).expect("utf-8 from openssl")
}

fn certdump_run(args: &[&str]) -> std::process::Output {
    Command::new(env!("CARGO_BIN_EXE_certdump"))
        .args(args)
        .output()
        .expect("run certdump")
}

/// The signed copy of the signature algorithm (tbsCertificate.signature)
/// and the outer one are shown apart, and a difference between them is
/// marked: an OID swapped for another, and parameters that differ under
/// the same OID. OpenSSL's two lines must come out the same.
#[test]
fn both_signature_algorithms_are_shown_and_a_mismatch_marked() {
    if !have_openssl() {
        return;
    }
    let dir = Scratch::new("sigalg");
    let (key, cert) = (dir.path("key.pem"), dir.path("cert.der"));
    openssl_run(&[
        "req",
        "-x509",
        "-newkey",
        "rsa:2048",
        "-nodes",
        "-sha256",
        "-subj",
        "/CN=sigalg",
        "-days",
        "1",
        "-keyout",
        &key,
        "-outform",
        "DER",
        "-out",
        &cert,
    ]);
    let der = std::fs::read(&cert).expect("certificate");
    // sha256WithRSAEncryption with its NULL parameters; the last copy is
    // the outer signatureAlgorithm.
    let id = b"\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x01\x0b\x05\x00";
    let outer = der
        .windows(id.len())
        .rposition(|w| w == id)
        .expect("the outer identifier");
    assert!(der[..outer].windows(id.len()).any(|w| w == id));
    let oid_swapped = {
        let mut d = der.clone();
        d[outer + 10] = 0x0d; // sha512WithRSAEncryption
        d
    };
    let params_changed = {
        let mut d = der.clone();
        d[outer + 11] = 0x04; // an empty OCTET STRING for the NULL
        d
    };
    let table: [(&str, &[u8], Option<&str>); 3] = [
        ("same.der", &der, None),
        (
            "oid.der",
            &oid_swapped,
            Some("signatureAlgorithm sha512WithRSAEncryption differs from tbsCertificate.signature sha256WithRSAEncryption"),
        ),
        (
            "params.der",
            &params_changed,
            Some("the parameters of signatureAlgorithm (0400) differ from those of tbsCertificate.signature (0500)"),
        ),
    ];
    for (file, bytes, mismatch) in table {
        let path = dir.path(file);
        std::fs::write(&path, bytes).expect("write");
        let theirs = openssl_run(&["x509", "-inform", "DER", "-noout", "-text", "-in", &path]);
        let algorithms = |text: &str| -> Vec<String> {
            text.lines()
                .filter(|l| l.trim_start().starts_with("Signature Algorithm: "))
                .map(|l| l.to_string())
                .collect()
        };
        let out = certdump_run(&["--text", &path]);
        assert!(out.status.success(), "{}", file);
        let ours = String::from_utf8(out.stdout).expect("utf-8");
        assert_eq!(algorithms(&ours), algorithms(&theirs), "{}", file);
        let stderr = String::from_utf8_lossy(&out.stderr);
        let json = String::from_utf8(certdump_run(&["--json", &path]).stdout).expect("utf-8");
        let line = Json::parse(json.trim_end());
        assert_eq!(
            line.get("tbs_signature_algorithm").get("name").str(),
            "sha256WithRSAEncryption"
        );
        match mismatch {
            None => {
                assert!(!ours.contains("MISMATCH"), "{}", ours);
                assert_eq!(line.get("signature_algorithms_match"), &Json::Bool(true));
            }
            Some(why) => {
                assert!(
                    ours.contains(&format!("    MISMATCH: {}\n", why)),
                    "{}: {}",
                    file,
                    ours
                );
                assert!(stderr.contains(why), "{}", stderr);
                assert_eq!(line.get("signature_algorithms_match"), &Json::Bool(false));
            }
        }
    }
    let json = String::from_utf8(certdump_run(&["--json", &dir.path("oid.der")]).stdout).unwrap();
    let line = Json::parse(json.trim_end());
    assert_eq!(
        line.get("signature_algorithm"),
        &Json::parse(
            r#"{"name":"sha512WithRSAEncryption","oid":"1.2.840.113549.1.1.13","parameters":"0500"}"#
        )
    );
}
