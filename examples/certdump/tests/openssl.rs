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

/// The intended differences between `certdump --text` and `openssl x509
/// -text -noout -nameopt RFC2253,-esc_msb`, each taken out before the two
/// are compared, and nothing else (docs/certdump.md lists the same):
///
/// 1. certdump's first line names the input and block
///    (`Certificate: FILE, block N at byte M`);
/// 2. certdump adds the SHA-1 and SHA-256 fingerprints at the end;
/// 3. OpenSSL ends a non-critical extension's label with a space;
/// 4. a directory name inside an extension is RFC 4514 text, as the
///    subject and issuer are, where OpenSSL writes `/C=../O=..`;
/// 5. the value of an extension certdump does not read is its hex dump,
///    where OpenSSL prints the octets as characters (`.` for most);
/// 6. a userNotice's explicitText in a BMPString is its text, where
///    OpenSSL 3.0 leaves the line empty.
mod text_parity {
    /// OpenSSL's `/C=US/O=A, Inc./CN=x` as RFC 4514 text.
    fn rfc4514_of_oneline(oneline: &str) -> String {
        let mut rdns: Vec<String> = oneline
            .split('/')
            .skip(1)
            .map(|ava| match ava.split_once('=') {
                Some((k, v)) => {
                    let mut out = String::new();
                    for (i, c) in v.chars().enumerate() {
                        let lead = i == 0 && (c == '#' || c == ' ');
                        if lead || ",+\"\\<>;".contains(c) {
                            out.push('\\');
                        }
                        out.push(c);
                    }
                    format!("{}={}", k, out)
                }
                None => ava.to_string(),
            })
            .collect();
        rdns.reverse();
        rdns.join(",")
    }

    const NAME_KINDS: [&str; 9] = [
        "email:",
        "DNS:",
        "URI:",
        "IP Address:",
        "Registered ID:",
        "othername:",
        "DirName:",
        "X400Name:",
        "EdiPartyName:",
    ];

    /// Every `DirName:/..` of a line in RFC 4514 form; a name ends at the
    /// end of the line or where `, ` and the next name's kind follow.
    fn dirnames(line: &str) -> String {
        let mut out = String::new();
        let mut rest = line;
        while let Some(at) = rest.find("DirName:/") {
            out.push_str(&rest[..at + "DirName:".len()]);
            let name = &rest[at + "DirName:".len()..];
            let end = NAME_KINDS
                .iter()
                .filter_map(|k| name.find(&format!(", {}", k)))
                .min()
                .unwrap_or(name.len());
            out.push_str(&rfc4514_of_oneline(&name[..end]));
            rest = &name[end..];
        }
        out.push_str(rest);
        out
    }

    fn is_extension_label(line: &str) -> bool {
        line.len() > 12
            && line.starts_with("            ")
            && !line[12..].starts_with(' ')
            && (line.ends_with(':') || line.ends_with(": critical"))
    }

    /// The lines of one certificate's text with the differences taken
    /// out: the body of each extension `undecoded` marks becomes one
    /// placeholder line.
    pub fn normalize(lines: Vec<String>, undecoded: &[bool]) -> Vec<String> {
        let mut out = Vec::new();
        let mut in_extensions = false;
        let mut extension = 0;
        let mut skipping = false;
        for (k, line) in lines.into_iter().enumerate() {
            let line = line.trim_end().to_string();
            if k == 0 && line.starts_with("Certificate:") {
                out.push("Certificate:".to_string());
                continue;
            }
            if line.contains(" Fingerprint=") || line.is_empty() {
                continue;
            }
            if line == "        X509v3 extensions:" {
                in_extensions = true;
            } else if line.starts_with("    Signature Algorithm: ") {
                in_extensions = false;
                skipping = false;
            } else if in_extensions && is_extension_label(&line) {
                skipping = undecoded.get(extension).copied().unwrap_or(false);
                extension += 1;
                out.push(line);
                if skipping {
                    out.push("                <not decoded>".to_string());
                }
                continue;
            }
            if !skipping {
                out.push(dirnames(&line));
            }
        }
        out
    }

    /// OpenSSL 3.0 prints nothing of an explicitText in a BMPString: its
    /// empty line stands for what certdump shows there.
    pub fn explicit_texts(theirs: &mut [String], mine: &[String]) {
        for (t, m) in theirs.iter_mut().zip(mine) {
            if t.trim_start() == "Explicit Text:" && m.starts_with(t.as_str()) {
                *t = m.clone();
            }
        }
    }

    #[test]
    fn oneline_names_and_their_ends() {
        let table = [
            (
                "DirName:/C=BM/O=Q Ltd/CN=Q 2",
                "DirName:CN=Q 2,O=Q Ltd,C=BM",
            ),
            (
                "email:a@b, DirName:/O=A, Inc./street=B 1, DNS:c",
                "email:a@b, DirName:street=B 1,O=A\\, Inc., DNS:c",
            ),
            ("keyid:01:02", "keyid:01:02"),
        ];
        for (line, want) in table {
            assert_eq!(dirnames(line), want);
        }
    }
}

#[test]
fn text_over_the_bundle_is_openssls() {
    if !have_openssl() {
        return;
    }
    let bundle = "/etc/ssl/certs/ca-certificates.crt";
    let text = std::fs::read_to_string(bundle).expect("system bundle");
    let certs: Vec<Vec<u8>> = tlvcore_x509::pem::parse_blocks(&text)
        .into_iter()
        .map(|b| b.expect("PEM").der)
        .collect();
    let ours = certdump_run(&["--text", bundle]);
    assert!(ours.status.success());
    let ours = String::from_utf8(ours.stdout).expect("utf-8");
    let mut blocks: Vec<Vec<String>> = Vec::new();
    for line in ours.lines() {
        if line.starts_with("Certificate: ") {
            blocks.push(Vec::new());
        }
        blocks
            .last_mut()
            .expect("a first block")
            .push(line.to_string());
    }
    let json = certdump_run(&["--json", bundle]);
    let undecoded: Vec<Vec<bool>> = String::from_utf8(json.stdout)
        .expect("utf-8")
        .lines()
        .map(|l| {
            Json::parse(l)
                .get("extensions")
                .arr()
                .iter()
                .map(|e| e.get("value") == &Json::Null && e.get("error") == &Json::Null)
                .collect()
        })
        .collect();
    assert_eq!(blocks.len(), certs.len());
    assert_eq!(undecoded.len(), certs.len());
    let mut differing = Vec::new();
    for (n, der) in certs.iter().enumerate() {
        use std::io::Write;
        let mut child = Command::new("openssl")
            .args(["x509", "-inform", "DER", "-noout", "-text"])
            .args(["-nameopt", "RFC2253,-esc_msb"])
            .stdin(std::process::Stdio::piped())
            .stdout(std::process::Stdio::piped())
            .spawn()
            .expect("run openssl");
        child.stdin.take().unwrap().write_all(der).unwrap();
        let theirs = child.wait_with_output().unwrap();
        assert!(theirs.status.success());
        let theirs = String::from_utf8_lossy(&theirs.stdout);
        let theirs = theirs.lines().map(String::from).collect();
        let mut theirs = text_parity::normalize(theirs, &undecoded[n]);
        let mine = text_parity::normalize(blocks[n].clone(), &undecoded[n]);
        text_parity::explicit_texts(&mut theirs, &mine);
        if theirs != mine {
            let first = theirs
                .iter()
                .zip(&mine)
                .position(|(a, b)| a != b)
                .unwrap_or(theirs.len().min(mine.len()));
            differing.push(format!(
                "certificate {}, line {}:\n  openssl:  {:?}\n  certdump: {:?}",
                n,
                first,
                theirs.get(first),
                mine.get(first)
            ));
        }
    }
    assert!(
        differing.is_empty(),
        "{} of {} certificates differ:\n{}",
        differing.len(),
        certs.len(),
        differing.join("\n")
    );
}

fn hex_of(data: &[u8]) -> String {
    data.iter().map(|b| format!("{:02x}", b)).collect()
}

/// The SCT list of two timestamps, the second with an extension and an
/// RSA signature, as the OCTET STRING an extension's DER: value holds.
fn sct_list_der() -> Vec<u8> {
    let vector = |data: &[u8]| [&(data.len() as u16).to_be_bytes()[..], data].concat();
    let sct = |log: u8, ms: u64, ext: &[u8], algs: [u8; 2], sig: &[u8]| {
        let log_id: Vec<u8> = (log..log + 32).collect();
        vector(
            &[
                &[0u8][..],
                &log_id,
                &ms.to_be_bytes(),
                &vector(ext),
                &algs,
                &vector(sig),
            ]
            .concat(),
        )
    };
    let ecdsa: Vec<u8> = [&[0x30u8, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02][..]].concat();
    let list = vector(
        &[
            sct(0, 1_553_188_044_474, b"", [4, 3], &ecdsa),
            sct(
                32,
                1_553_188_045_004,
                b"\xab\xcd",
                [4, 1],
                b"\x01\x02\x03\x04",
            ),
        ]
        .concat(),
    );
    let mut der = vec![0x04, list.len() as u8];
    der.extend(list);
    der
}

/// A certificate OpenSSL makes with every extension certdump learnt to
/// read beside it, shown as `openssl x509 -text` shows it (the
/// differences documented above aside), and one whose subjectAltName
/// breaks its types, shown with the faults flagged.
#[test]
fn extensions_openssl_decodes_read_as_openssl_reads_them() {
    if !have_openssl() {
        return;
    }
    let dir = Scratch::new("extensions");
    let config = format!(
        "[req]\ndistinguished_name=dn\n[dn]\n[ext]\n\
         basicConstraints=critical,CA:TRUE\n\
         policyConstraints=requireExplicitPolicy:0,inhibitPolicyMapping:3\n\
         inhibitAnyPolicy=2\n\
         nsCertType=client,server,email,sslCA,objCA\n\
         2.5.29.16=DER:3022800f32303036313132373230323334325a810f32303236313132373230353334325a\n\
         1.3.6.1.4.1.11129.2.4.2=DER:{}\n\
         subjectKeyIdentifier=hash\n\
         authorityKeyIdentifier=keyid:always,issuer:always\n\
         subjectAltName=otherName:1.3.6.1.4.1.311.20.2.3;UTF8:ada@example.com,DNS:a.example\n\
         crlDistributionPoints=crldp\n\
         [crldp]\n\
         fullname=URI:http://crl.example.com/a.crl\n\
         reasons=keyCompromise,CACompromise\n\
         CRLissuer=dirName:issuer\n\
         [issuer]\n\
         CN=CRL issuer\n\
         [bad]\n\
         2.5.29.17=DER:30118205636166c3a987080102030405060708\n",
        hex_of(&sct_list_der())
    );
    let cnf = dir.path("ext.cnf");
    std::fs::write(&cnf, config).expect("config");
    let key = dir.path("key.pem");
    for (section, out) in [("ext", "ext.pem"), ("bad", "bad.pem")] {
        openssl_run(&[
            "req",
            "-x509",
            "-newkey",
            "ec",
            "-pkeyopt",
            "ec_paramgen_curve:P-384",
            "-nodes",
            "-keyout",
            &key,
            "-subj",
            "/CN=ext/O=A, Inc.",
            "-days",
            "1",
            "-config",
            &cnf,
            "-extensions",
            section,
            "-out",
            &dir.path(out),
        ]);
    }
    let path = dir.path("ext.pem");
    let theirs = openssl_run(&[
        "x509",
        "-noout",
        "-text",
        "-nameopt",
        "RFC2253,-esc_msb",
        "-in",
        &path,
    ]);
    // A CRL issuer's directory name comes in the spaced form there.
    let theirs: Vec<String> = comparable(&theirs)
        .into_iter()
        .map(|l| match l.split_once("DirName:") {
            Some((head, name)) if name.contains(" = ") => {
                format!("{}DirName:{}", head, rfc4514_of_spaced(name))
            }
            _ => l,
        })
        .collect();
    let theirs = text_parity::normalize(theirs, &[]);
    let out = certdump_run(&["--text", &path]);
    assert!(out.status.success());
    let ours = String::from_utf8(out.stdout).expect("utf-8");
    let ours = text_parity::normalize(ours.lines().map(String::from).collect(), &[]);
    assert_eq!(ours, theirs);
    for want in [
        "X509v3 Policy Constraints:",
        "Require Explicit Policy:0, Inhibit Policy Mapping:3",
        "Timestamp : Mar 21 17:07:25.004 2019 GMT",
        "Extensions: AB:CD",
        "keyid:",
        "othername: UPN::ada@example.com, DNS:a.example",
        "Key Compromise, CA Compromise",
    ] {
        assert!(ours.iter().any(|l| l.contains(want)), "{}", want);
    }

    let json = String::from_utf8(certdump_run(&["--json", &path]).stdout).expect("utf-8");
    let line = Json::parse(json.trim_end());
    let value = |name: &str| -> Json {
        line.get("extensions")
            .arr()
            .iter()
            .find(|e| e.get("name").str() == name)
            .unwrap_or_else(|| panic!("no {}", name))
            .get("value")
            .clone()
    };
    let table = [
        (
            "netscapeCertType",
            r#"["sslClient","sslServer","smime","sslCA","objectSigningCA"]"#,
        ),
        (
            "privateKeyUsagePeriod",
            r#"{"not_after":"2026-11-27T20:53:42Z","not_before":"2006-11-27T20:23:42Z"}"#,
        ),
        (
            "policyConstraints",
            r#"{"inhibit_policy_mapping":"3","require_explicit_policy":"0"}"#,
        ),
        ("inhibitAnyPolicy", r#"{"skip_certs":"2"}"#),
    ];
    for (name, want) in table {
        assert_eq!(value(name), Json::parse(want), "{}", name);
    }
    let scts = value("ctPrecertificateScts");
    assert_eq!(scts.arr().len(), 2);
    assert_eq!(
        scts.arr()[1].get("timestamp").str(),
        "2019-03-21T17:07:25.004Z"
    );
    assert_eq!(
        scts.arr()[1].get("signature_algorithm").str(),
        "sha256WithRSAEncryption"
    );

    // OpenSSL prints the dNSName's octets raw and says the address has
    // the wrong length; certdump escapes the octets and flags them.
    let bad = dir.path("bad.pem");
    let theirs = openssl_run(&["x509", "-noout", "-text", "-in", &bad]);
    assert!(
        theirs.contains("DNS:caf\u{e9}, IP Address:<invalid length=8>"),
        "{}",
        theirs
    );
    let ours = String::from_utf8(certdump_run(&["--text", &bad]).stdout).expect("utf-8");
    assert!(
        ours.contains(
            "DNS:caf\\xC3\\xA9 <not an IA5String: octet 3 is 0xC3, beyond ASCII>, \
             IP Address:<invalid length=8>"
        ),
        "{}",
        ours
    );
    let json = String::from_utf8(certdump_run(&["--json", &bad]).stdout).expect("utf-8");
    let line = Json::parse(json.trim_end());
    let san = line.get("extensions").arr()[0].get("value").clone();
    assert_eq!(
        san,
        Json::parse(
            r#"[{"type":"DNS","value":"caf\\xC3\\xA9","invalid":"not an IA5String: octet 3 is 0xC3, beyond ASCII"},{"type":"IP","value":"<invalid length=8>"}]"#
        )
    );
}

/// Just enough of a TLV tree to re-encode a certificate with one change:
/// one-octet tags, definite lengths, a length written long on request.
#[derive(Clone, Debug)]
struct Node {
    tag: u8,
    content: Vec<u8>,
    children: Vec<Node>,
    long_length: bool,
}

impl Node {
    fn parse(data: &[u8]) -> (Node, &[u8]) {
        let tag = data[0];
        let (len, head) = match data[1] {
            n if n < 0x80 => (n as usize, 2),
            n => {
                let k = (n & 0x7f) as usize;
                let len = data[2..2 + k].iter().fold(0, |a, &b| a << 8 | b as usize);
                (len, 2 + k)
            }
        };
        let content = &data[head..head + len];
        let mut children = Vec::new();
        // Constructed, but not the BIT STRING a key or signature is in.
        if tag & 0x20 != 0 {
            let mut rest = content;
            while !rest.is_empty() {
                let (child, r) = Node::parse(rest);
                children.push(child);
                rest = r;
            }
        }
        let node = Node {
            tag,
            content: content.to_vec(),
            children,
            long_length: false,
        };
        (node, &data[head + len..])
    }

    fn encode(&self) -> Vec<u8> {
        let content = if self.tag & 0x20 != 0 {
            self.children.iter().flat_map(Node::encode).collect()
        } else {
            self.content.clone()
        };
        let mut out = vec![self.tag];
        let len = content.len();
        if len < 0x80 && !self.long_length {
            out.push(len as u8);
        } else {
            let bytes: Vec<u8> = len
                .to_be_bytes()
                .iter()
                .copied()
                .skip_while(|&b| b == 0)
                .collect();
            let bytes = if bytes.is_empty() { vec![0] } else { bytes };
            out.push(0x80 | bytes.len() as u8);
            out.extend(bytes);
        }
        out.extend(content);
        out
    }
}

/// A certificate that breaks DER is shown all the same, read by BER,
/// with the rule it breaks and where, and certdump exits with 3.
#[test]
fn a_certificate_that_is_not_der_is_read_as_ber() {
    if !have_openssl() {
        return;
    }
    let dir = Scratch::new("ber");
    let cnf = dir.path("ext.cnf");
    std::fs::write(
        &cnf,
        "[req]\ndistinguished_name=dn\n[dn]\n[ext]\n\
         basicConstraints=critical,CA:TRUE\nsubjectKeyIdentifier=hash\n",
    )
    .expect("config");
    let cert = dir.path("cert.der");
    openssl_run(&[
        "req",
        "-x509",
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-nodes",
        "-keyout",
        &dir.path("key.pem"),
        "-subj",
        "/CN=ber",
        "-days",
        "1",
        "-config",
        &cnf,
        "-extensions",
        "ext",
        "-outform",
        "DER",
        "-out",
        &cert,
    ]);
    let der = std::fs::read(&cert).expect("certificate");
    let (tree, _) = Node::parse(&der);

    // subjectKeyIdentifier with `critical FALSE` written out.
    let mut explicit_false = tree.clone();
    let exts = &mut explicit_false.children[0]
        .children
        .iter_mut()
        .find(|n| n.tag == 0xa3)
        .expect("extensions")
        .children[0]
        .children;
    let ski = exts
        .iter_mut()
        .find(|e| e.children.len() == 2)
        .expect("a non-critical one");
    ski.children.insert(
        1,
        Node {
            tag: 0x01,
            content: vec![0],
            children: vec![],
            long_length: false,
        },
    );
    // The outer signatureAlgorithm with its length in two octets.
    let mut long_length = tree.clone();
    long_length.children[1].long_length = true;

    let table = [
        (
            "false.der",
            explicit_false.encode(),
            "DEFAULT component encoded with its default value",
            vec![0x01, 0x01, 0x00, 0x04],
        ),
        (
            "length.der",
            long_length.encode(),
            "length not in its shortest form",
            vec![0x30, 0x81],
        ),
    ];
    for (file, bytes, rule, at) in table {
        let path = dir.path(file);
        std::fs::write(&path, &bytes).expect("write");
        let out = certdump_run(&["--json", &path]);
        assert_eq!(out.status.code(), Some(3), "{}", file);
        let line = Json::parse(String::from_utf8(out.stdout).unwrap().trim_end());
        assert_eq!(line.get("type").str(), "certificate");
        let not_der = line.get("not_der");
        let offset = not_der.get("der_offset").num().unwrap() as usize;
        // The place is the element that breaks the rule: the length's own
        // header, or the DEFAULT written out.
        let near = &bytes[offset..(offset + 12).min(bytes.len())];
        assert!(
            near.windows(at.len()).any(|w| w == &at[..]),
            "{} at {}: {:02x?}",
            file,
            offset,
            near
        );
        assert!(not_der.get("message").str().contains(rule), "{:?}", not_der);
        let stderr = String::from_utf8_lossy(&out.stderr);
        assert!(
            stderr.contains("not DER, read as BER: at byte"),
            "{}",
            stderr
        );
        assert!(
            stderr.contains("1 of them not DER but read as BER"),
            "{}",
            stderr
        );

        // Beside its NOT DER line, the text is what openssl makes of it.
        let out = certdump_run(&["--text", &path]);
        assert_eq!(out.status.code(), Some(3));
        let ours = String::from_utf8(out.stdout).unwrap();
        let mark = format!("    NOT DER, read as BER: at byte {}: ", offset);
        assert!(ours.lines().nth(1).unwrap().starts_with(&mark), "{}", ours);
        let ours: Vec<String> = ours
            .lines()
            .filter(|l| !l.starts_with(&mark))
            .map(String::from)
            .collect();
        let theirs = openssl_run(&[
            "x509",
            "-inform",
            "DER",
            "-noout",
            "-text",
            "-nameopt",
            "RFC2253,-esc_msb",
            "-in",
            &path,
        ]);
        assert_eq!(
            text_parity::normalize(ours, &[]),
            text_parity::normalize(theirs.lines().map(String::from).collect(), &[]),
            "{}",
            file
        );
    }
}

/// The configuration of the small CA the PKI test runs.
const CA_CONFIG: &str = "\
[ca]
default_ca=test
[test]
dir=.
database=index.txt
crlnumber=crlnumber
default_md=sha256
default_crl_days=30
[crl_ext]
authorityKeyIdentifier=keyid:always
issuingDistributionPoint=critical,@idp
2.5.29.27=critical,DER:02020fff
[idp]
fullname=URI:http://crl.example.com/test.crl
onlyuser=TRUE
[req]
distinguished_name=dn
[dn]
[v3]
basicConstraints=critical,CA:TRUE
subjectKeyIdentifier=hash
keyUsage=keyCertSign,cRLSign
[leaf]
subjectAltName=DNS:www.example.com,IP:192.0.2.1
keyUsage=digitalSignature
[challenge]
distinguished_name=dn2
attributes=attrs
prompt=no
[dn2]
CN=challenge
[attrs]
challengePassword=s3cret
unstructuredName=Acme
";

/// OpenSSL's `C = US, O = Test CA, CN = Test Root`, the form of the
/// commands without -nameopt, as RFC 4514 text (for names without commas).
fn rfc4514_of_spaced(name: &str) -> String {
    let mut parts: Vec<String> = name.split(", ").map(|p| p.replace(" = ", "=")).collect();
    parts.reverse();
    parts.join(",")
}

/// Each line as the comparison takes it: trailing spaces off, empty lines
/// out, and OpenSSL 3.0's run-on lines (an issuing distribution point's
/// first flag on the line of its last name) split where they run on.
fn comparable(text: &str) -> Vec<String> {
    let mut out = Vec::new();
    for line in text.lines() {
        let line = line.trim_end();
        if line.is_empty() {
            continue;
        }
        let indent = line.len() - line.trim_start().len();
        match line[indent..].find("                ") {
            Some(at) => {
                out.push(line[..indent + at].to_string());
                out.push(line[indent + at..].trim_start().to_string());
                let last = out.len() - 1;
                out[last] = format!("{}{}", " ".repeat(16), out[last]);
            }
            None => out.push(line.to_string()),
        }
    }
    out
}

/// certdump's text of one file, its first line (which names the file)
/// taken as OpenSSL's title alone.
fn certdump_text(path: &str) -> Vec<String> {
    let out = certdump_run(&["--text", path]);
    assert!(
        out.status.success(),
        "{}: {}",
        path,
        String::from_utf8_lossy(&out.stderr)
    );
    let mut lines = comparable(&String::from_utf8(out.stdout).expect("utf-8"));
    let title = lines[0].split(": ").next().unwrap().to_string();
    lines[0] = format!("{}:", title);
    lines
}

fn certdump_json(path: &str) -> Json {
    let out = certdump_run(&["--json", path]);
    Json::parse(String::from_utf8(out.stdout).expect("utf-8").trim_end())
}

/// A CA made in the test issues, revokes and answers for certificates;
/// its CRL, a request with extensions and one with a challenge, keys in
/// every format, an OCSP request and response, and SignedData made by
/// `openssl cms` are each shown as the OpenSSL command for them shows
/// them, the intended differences aside:
///
/// - certdump's first line names the file after the title, and the keys
///   get a title (`Private Key:`, `Public Key:`), which `openssl pkey`
///   does not print;
/// - names are RFC 4514 text (compared with `-nameopt RFC2253` where the
///   command takes it);
/// - a request without extensions: OpenSSL 3.0 prints an empty
///   `Requested Extensions:` heading;
/// - a PKCS#8 Ed25519 key holds no public key: OpenSSL computes it from
///   the secret, certdump says `pub: not in the file`;
/// - the certificates of an OCSP response follow it as certdump's
///   certificates, without OpenSSL's PEM copy.
#[test]
fn pki_files_read_as_openssl_reads_them() {
    if !have_openssl() {
        return;
    }
    let dir = Scratch::new("pki");
    let at = |f: &str| dir.path(f);
    std::fs::write(at("ca.cnf"), CA_CONFIG).unwrap();
    std::fs::write(at("crlnumber"), "1000\n").unwrap();
    let run = |args: &[&str]| {
        let out = Command::new("openssl")
            .args(args)
            .current_dir(&dir.0)
            .output()
            .expect("run openssl");
        assert!(
            out.status.success(),
            "openssl {:?}: {}",
            args,
            String::from_utf8_lossy(&out.stderr)
        );
        String::from_utf8_lossy(&out.stdout).into_owned()
    };
    run(&[
        "req",
        "-x509",
        "-newkey",
        "rsa:2048",
        "-nodes",
        "-keyout",
        "ca.key",
        "-subj",
        "/C=US/O=Test CA/CN=Test Root",
        "-days",
        "10",
        "-config",
        "ca.cnf",
        "-extensions",
        "v3",
        "-out",
        "ca.pem",
    ]);
    run(&[
        "req",
        "-new",
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-nodes",
        "-keyout",
        "leaf.key",
        "-subj",
        "/CN=www.example.com",
        "-config",
        "ca.cnf",
        "-reqexts",
        "leaf",
        "-out",
        "leaf.csr",
    ]);
    run(&[
        "req",
        "-new",
        "-key",
        "leaf.key",
        "-config",
        "ca.cnf",
        "-section",
        "challenge",
        "-out",
        "challenge.csr",
    ]);
    // Serials 1234 (good), 1235 (revoked, superseded), 1236 (revoked as
    // compromised, with an invalidity date), 1237 (unknown to the CA).
    let mut index = String::new();
    for (serial, state) in [
        ("1234", "V\t291231235959Z\t\t"),
        ("1235", "R\t291231235959Z\t270101000000Z,superseded\t"),
        (
            "1236",
            "R\t291231235959Z\t270101000000Z,keyTime,20261231120000Z\t",
        ),
    ] {
        index.push_str(&format!(
            "{}{}\tunknown\t/CN=www.example.com\n",
            state, serial
        ));
    }
    std::fs::write(at("index.txt"), index).unwrap();
    for serial in ["1234", "1237"] {
        run(&[
            "x509",
            "-req",
            "-in",
            "leaf.csr",
            "-CA",
            "ca.pem",
            "-CAkey",
            "ca.key",
            "-set_serial",
            &format!("0x{}", serial),
            "-days",
            "5",
            "-out",
            &format!("{}.pem", serial),
        ]);
    }
    run(&[
        "ca", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key", "-gencrl", "-crlexts",
        "crl_ext", "-out", "ca.crl",
    ]);
    run(&[
        "ocsp", "-issuer", "ca.pem", "-cert", "1234.pem", "-serial", "0x1235", "-serial", "0x1236",
        "-cert", "1237.pem", "-reqout", "req.der",
    ]);
    run(&[
        "ocsp",
        "-index",
        "index.txt",
        "-rsigner",
        "ca.pem",
        "-rkey",
        "ca.key",
        "-CA",
        "ca.pem",
        "-reqin",
        "req.der",
        "-respout",
        "resp.der",
        "-ndays",
        "1",
    ]);
    run(&[
        "genpkey",
        "-algorithm",
        "rsa",
        "-pkeyopt",
        "rsa_keygen_bits:1024",
        "-out",
        "rsa8.key",
    ]);
    run(&["rsa", "-in", "rsa8.key", "-traditional", "-out", "rsa1.key"]);
    run(&["ec", "-in", "leaf.key", "-out", "sec1.key"]);
    run(&["genpkey", "-algorithm", "ed25519", "-out", "ed.key"]);
    run(&["pkey", "-in", "leaf.key", "-pubout", "-out", "leaf.pub"]);
    run(&[
        "pkey", "-in", "rsa8.key", "-outform", "DER", "-out", "rsa8.der",
    ]);
    run(&[
        "rsa",
        "-in",
        "rsa8.key",
        "-RSAPublicKey_out",
        "-out",
        "rsa1.pub",
    ]);
    std::fs::write(at("msg"), "hello\n").unwrap();
    run(&[
        "cms",
        "-sign",
        "-in",
        "msg",
        "-signer",
        "1234.pem",
        "-inkey",
        "leaf.key",
        "-certfile",
        "ca.pem",
        "-nodetach",
        "-outform",
        "DER",
        "-out",
        "signed.der",
    ]);
    run(&[
        "cms",
        "-sign",
        "-in",
        "msg",
        "-signer",
        "ca.pem",
        "-inkey",
        "ca.key",
        "-keyid",
        "-outform",
        "PEM",
        "-out",
        "signed.pem",
    ]);

    // Text beside the OpenSSL command's.
    let names = ["-nameopt", "RFC2253,-esc_msb"];
    let crl = comparable(&run(&[
        &["crl", "-noout", "-text", "-in", "ca.crl"][..],
        &names,
    ]
    .concat()));
    assert_eq!(certdump_text(&at("ca.crl")), crl);
    let req = comparable(&run(&[
        &["req", "-noout", "-text", "-in", "leaf.csr"][..],
        &names,
    ]
    .concat()));
    assert_eq!(certdump_text(&at("leaf.csr")), req);
    let mut challenge = comparable(&run(&[
        &["req", "-noout", "-text", "-in", "challenge.csr"][..],
        &names,
    ]
    .concat()));
    challenge.retain(|l| l.trim() != "Requested Extensions:");
    assert_eq!(certdump_text(&at("challenge.csr")), challenge);
    for (file, args, title) in [
        (
            "rsa8.key",
            &["pkey", "-noout", "-text_pub", "-in"][..],
            "Private Key:",
        ),
        (
            "rsa8.der",
            &["pkey", "-inform", "DER", "-noout", "-text_pub", "-in"],
            "Private Key:",
        ),
        (
            "rsa1.key",
            &["pkey", "-noout", "-text_pub", "-in"],
            "Private Key:",
        ),
        (
            "sec1.key",
            &["pkey", "-noout", "-text_pub", "-in"],
            "Private Key:",
        ),
        (
            "leaf.key",
            &["pkey", "-noout", "-text_pub", "-in"],
            "Private Key:",
        ),
        (
            "leaf.pub",
            &["pkey", "-pubin", "-noout", "-text_pub", "-in"],
            "Public Key:",
        ),
        (
            "rsa1.pub",
            &["rsa", "-RSAPublicKey_in", "-noout", "-text", "-in"],
            "Public Key:",
        ),
    ] {
        let mut theirs = comparable(&run(&[args, &[file]].concat()));
        theirs.insert(0, title.to_string());
        assert_eq!(certdump_text(&at(file)), theirs, "{}", file);
    }
    let ed = certdump_text(&at("ed.key"));
    assert_eq!(
        ed,
        [
            "Private Key:",
            "ED25519 Public-Key:",
            "pub: not in the file"
        ]
    );
    let theirs = run(&["pkey", "-noout", "-text_pub", "-in", "ed.key"]);
    assert!(
        theirs.starts_with("ED25519 Public-Key:\npub:\n"),
        "{}",
        theirs
    );

    let mut theirs = comparable(&run(&["ocsp", "-reqin", "req.der", "-req_text"]));
    theirs.insert(0, "OCSP Request:".into());
    assert_eq!(certdump_text(&at("req.der")), theirs);
    let theirs = run(&["ocsp", "-respin", "resp.der", "-resp_text", "-noverify"]);
    let head = theirs.split("\nCertificate:\n").next().unwrap();
    let mut theirs: Vec<String> = comparable(head)
        .into_iter()
        .map(|l| match l.strip_prefix("    Responder Id: ") {
            Some(n) => format!("    Responder Id: {}", rfc4514_of_spaced(n)),
            None => l,
        })
        .collect();
    theirs.insert(0, "OCSP Response:".into());
    let ours = certdump_text(&at("resp.der"));
    assert_eq!(&ours[..theirs.len()], &theirs[..]);
    assert!(
        ours[theirs.len()].starts_with("Certificate: ")
            && ours[theirs.len()].ends_with(", certificate 0 inside"),
        "{}",
        ours[theirs.len()]
    );

    // JSON of each kind.
    let json = certdump_json(&at("ca.crl"));
    assert_eq!(json.get("type").str(), "crl");
    assert_eq!(json.get("issuer").str(), "CN=Test Root,O=Test CA,C=US");
    assert_eq!(json.get("crl_number").str(), "4096");
    let revoked = json.get("revoked").arr();
    let entries: Vec<(&str, &Json)> = revoked
        .iter()
        .map(|r| (r.get("serial").str(), r.get("reason")))
        .collect();
    assert_eq!(
        entries,
        [
            ("1235", &Json::Str("superseded".into())),
            ("1236", &Json::Str("keyCompromise".into()))
        ]
    );
    let invalidity = revoked[1]
        .get("extensions")
        .arr()
        .iter()
        .find(|e| e.get("name").str() == "invalidityDate")
        .expect("invalidity date");
    assert_eq!(invalidity.get("value").str(), "2026-12-31T12:00:00Z");
    let exts = json.get("extensions").arr();
    let idp = exts
        .iter()
        .find(|e| e.get("name").str() == "issuingDistributionPoint")
        .unwrap();
    assert_eq!(idp.get("value").get("only_user_certs"), &Json::Bool(true));
    let delta = exts
        .iter()
        .find(|e| e.get("name").str() == "deltaCRLIndicator")
        .unwrap();
    assert_eq!(delta.get("value").str(), "4095");

    let json = certdump_json(&at("challenge.csr"));
    assert_eq!(json.get("type").str(), "request");
    assert_eq!(json.get("challenge_password").str(), "s3cret");
    let json = certdump_json(&at("leaf.csr"));
    assert_eq!(json.get("public_key").get("curve").str(), "P-256");
    let names: Vec<&str> = json
        .get("extensions")
        .arr()
        .iter()
        .map(|e| e.get("name").str())
        .collect();
    assert_eq!(names, ["subjectAltName", "keyUsage"]);

    for (file, format, algorithm, bits, curve) in [
        ("rsa8.key", "PKCS#8", "RSA", 1024, None),
        ("rsa1.key", "PKCS#1", "RSA", 1024, None),
        ("sec1.key", "SEC1", "EC", 256, Some("P-256")),
        ("leaf.key", "PKCS#8", "EC", 256, Some("P-256")),
        ("ed.key", "PKCS#8", "Ed25519", 256, None),
        ("leaf.pub", "SubjectPublicKeyInfo", "EC", 256, Some("P-256")),
        ("rsa1.pub", "PKCS#1", "RSA", 1024, None),
    ] {
        let json = certdump_json(&at(file));
        let kind = if file.ends_with(".pub") {
            "public_key"
        } else {
            "private_key"
        };
        assert_eq!(json.get("type").str(), kind, "{}", file);
        assert_eq!(json.get("format").str(), format, "{}", file);
        assert_eq!(json.get("algorithm").str(), algorithm, "{}", file);
        assert_eq!(json.get("bits").num(), Some(bits), "{}", file);
        assert_eq!(
            json.get("curve"),
            &curve.map_or(Json::Null, |c| Json::Str(c.into())),
            "{}",
            file
        );
        // Nothing of the secret: no field beyond the public facts.
        let line = String::from_utf8(certdump_run(&["--json", &at(file)]).stdout).unwrap();
        for secret in [
            "\"private_key\":",
            "\"private_exponent\"",
            "\"prime",
            "\"coefficient\"",
            "\"secret",
        ] {
            assert!(!line.contains(secret), "{}: {}", file, line);
        }
    }

    // The secret itself appears nowhere: OpenSSL's dump of it is looked
    // for in certdump's text and JSON.
    for (file, from, to) in [
        ("sec1.key", "priv:", "pub:"),
        ("rsa8.key", "privateExponent:", "prime1:"),
    ] {
        let full = run(&["pkey", "-noout", "-text", "-in", file]);
        let start = full.find(from).unwrap() + from.len();
        let end = start + full[start..].find(to).unwrap();
        let secret: String = full[start..end]
            .chars()
            .filter(|c| c.is_ascii_hexdigit())
            .collect();
        let secret = secret.trim_start_matches("00").to_lowercase();
        assert!(secret.len() >= 64, "{}", secret);
        for form in ["--text", "--json"] {
            let out = String::from_utf8(certdump_run(&[form, &at(file)]).stdout).unwrap();
            let digits: String = out
                .chars()
                .filter(|c| c.is_ascii_hexdigit())
                .collect::<String>()
                .to_lowercase();
            assert!(!digits.contains(&secret[..32]), "{} {}", file, form);
        }
    }

    let json = certdump_json(&at("req.der"));
    assert_eq!(json.get("type").str(), "ocsp_request");
    let serials: Vec<&str> = json
        .get("requests")
        .arr()
        .iter()
        .map(|r| r.get("cert_id").get("serial").str())
        .collect();
    assert_eq!(serials, ["1234", "1235", "1236", "1237"]);
    let json = certdump_json(&at("resp.der"));
    assert_eq!(json.get("type").str(), "ocsp_response");
    assert_eq!(json.get("status").str(), "successful");
    assert_eq!(
        json.get("responder").get("name").str(),
        "CN=Test Root,O=Test CA,C=US"
    );
    let statuses: Vec<(&str, &Json)> = json
        .get("responses")
        .arr()
        .iter()
        .map(|r| (r.get("status").str(), r.get("next_update")))
        .collect();
    assert_eq!(
        statuses.iter().map(|s| s.0).collect::<Vec<_>>(),
        ["good", "revoked", "revoked", "unknown"]
    );
    assert!(statuses.iter().all(|s| matches!(s.1, Json::Str(_))));
    assert_eq!(
        json.get("responses").arr()[1]
            .get("revocation_reason")
            .str(),
        "superseded"
    );
    assert_eq!(
        json.get("certificate_list").arr()[0]
            .get("subject")
            .get("text")
            .str(),
        "CN=Test Root,O=Test CA,C=US"
    );

    for (file, version, sid, signature, certs, detached) in [
        (
            "signed.der",
            1,
            r#"{"issuer":"CN=Test Root,O=Test CA,C=US","serial":"1234"}"#,
            "ecdsa-with-SHA256",
            2,
            false,
        ),
        ("signed.pem", 3, "", "rsaEncryption", 1, true),
    ] {
        let json = certdump_json(&at(file));
        assert_eq!(json.get("type").str(), "signed_data", "{}", file);
        assert_eq!(json.get("version").num(), Some(version));
        assert_eq!(json.get("detached"), &Json::Bool(detached));
        assert_eq!(json.get("certificates").num(), Some(certs));
        assert_eq!(json.get("certificate_list").arr().len(), certs as usize);
        let signer = &json.get("signers").arr()[0];
        if sid.is_empty() {
            assert!(signer.get("sid").get("key_id").str().contains(':'));
        } else {
            assert_eq!(signer.get("sid"), &Json::parse(sid));
        }
        assert_eq!(signer.get("digest_algorithm").get("name").str(), "sha256");
        assert_eq!(
            signer.get("signature_algorithm").get("name").str(),
            signature
        );
        let attrs: Vec<&str> = signer
            .get("signed_attributes")
            .arr()
            .iter()
            .map(|a| a.get("type").str())
            .collect();
        assert!(
            attrs.starts_with(&["contentType", "signingTime", "messageDigest"]),
            "{:?}",
            attrs
        );
    }

    // DER files are told by their structure: the same kinds come back.
    let out = certdump_run(&[
        "--json",
        &at("req.der"),
        &at("resp.der"),
        &at("rsa8.der"),
        &at("signed.der"),
    ]);
    assert!(out.status.success());
    let kinds: Vec<String> = String::from_utf8(out.stdout)
        .unwrap()
        .lines()
        .map(|l| Json::parse(l).get("type").str().to_string())
        .collect();
    assert_eq!(
        kinds,
        [
            "ocsp_request",
            "ocsp_response",
            "private_key",
            "signed_data"
        ]
    );
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert!(
        stderr.contains(
            "4 of 4 entries decoded (1 OCSP request, 1 OCSP response, 1 private key, 1 SignedData)"
        ),
        "{}",
        stderr
    );
}

/// The whole bundle as one PKCS#7 SignedData, as `openssl crl2pkcs7`
/// writes it: every certificate comes out as it does from the bundle, and
/// the SET OF certificates, which OpenSSL leaves in bundle order rather
/// than DER's, is named as the rule broken (exit status 3).
#[test]
fn the_bundle_as_pkcs7_holds_every_certificate() {
    if !have_openssl() {
        return;
    }
    let dir = Scratch::new("p7");
    let p7 = dir.path("bundle.p7");
    let bundle = "/etc/ssl/certs/ca-certificates.crt";
    openssl_run(&["crl2pkcs7", "-nocrl", "-certfile", bundle, "-out", &p7]);
    let out = certdump_run(&["--json", &p7]);
    let stderr = String::from_utf8_lossy(&out.stderr);
    let line = Json::parse(String::from_utf8(out.stdout).unwrap().trim_end());
    let inside: Vec<String> = line
        .get("certificate_list")
        .arr()
        .iter()
        .map(|c| c.get("fingerprints").get("sha256").str().to_string())
        .collect();
    let direct = certdump_run(&["--json", bundle]);
    let direct: Vec<String> = String::from_utf8(direct.stdout)
        .unwrap()
        .lines()
        .map(|l| {
            Json::parse(l)
                .get("fingerprints")
                .get("sha256")
                .str()
                .to_string()
        })
        .collect();
    let (mut a, mut b) = (inside.clone(), direct.clone());
    a.sort();
    b.sort();
    assert_eq!(a, b);
    assert_eq!(
        inside.len(),
        line.get("certificates").num().unwrap() as usize
    );
    if inside != direct {
        // Sorted by DER after all: nothing to flag.
        assert_eq!(out.status.code(), Some(0));
    } else {
        assert_eq!(out.status.code(), Some(3), "{}", stderr);
        let rule = line.get("not_der").get("message").str();
        assert!(
            rule.contains("SET OF elements not in ascending order"),
            "{}",
            rule
        );
    }
}
