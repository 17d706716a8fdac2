//! Helpers shared by the end-to-end tests: a DER builder for hand-made
//! input, the system CA bundle, and the two openssl commands the tests use
//! as outside references; [`open`] holds hand-written open types.

use std::io::Write;
use std::path::{Path, PathBuf};
use std::process::{Command, Stdio};

pub use tlvcore_x509::pem;

pub mod open;

/// Where Debian and its relatives keep the bundle of ca-certificates.
pub const CA_BUNDLE: &str = "/etc/ssl/certs/ca-certificates.crt";

/// Every certificate of the system bundle, DER-decoded from its PEM.
pub fn ca_certificates() -> Vec<Vec<u8>> {
    let text = std::fs::read_to_string(CA_BUNDLE)
        .unwrap_or_else(|e| panic!("{}: {} (install the ca-certificates package)", CA_BUNDLE, e));
    let certs: Vec<Vec<u8>> = pem::parse_blocks(&text)
        .into_iter()
        .map(|b| b.expect("the system bundle is well-formed PEM"))
        .filter(|b| b.label == "CERTIFICATE")
        .map(|b| b.der)
        .collect();
    assert!(!certs.is_empty(), "{} holds no certificate", CA_BUNDLE);
    certs
}

/// Identifier octets of a tag: class 0..=3, constructed flag and number,
/// with the high-tag-number form from 31 on.
pub fn identifier(class: u8, constructed: bool, number: u32) -> Vec<u8> {
    let lead = class << 6 | if constructed { 0x20 } else { 0 };
    if number < 31 {
        return vec![lead | number as u8];
    }
    let mut groups = vec![(number & 0x7f) as u8];
    let mut rest = number >> 7;
    while rest > 0 {
        groups.push(0x80 | (rest & 0x7f) as u8);
        rest >>= 7;
    }
    groups.push(lead | 0x1f);
    groups.reverse();
    groups
}

/// Minimal definite length octets.
pub fn length(len: usize) -> Vec<u8> {
    if len < 128 {
        return vec![len as u8];
    }
    let bytes: Vec<u8> = len
        .to_be_bytes()
        .iter()
        .copied()
        .skip_while(|&b| b == 0)
        .collect();
    let mut out = vec![0x80 | bytes.len() as u8];
    out.extend(bytes);
    out
}

/// One element with a minimal definite length; `id` is its identifier.
pub fn tlv(id: &[u8], content: &[u8]) -> Vec<u8> {
    let mut out = id.to_vec();
    out.extend(length(content.len()));
    out.extend_from_slice(content);
    out
}

/// The universal SEQUENCE around the concatenated parts.
pub fn seq(parts: &[&[u8]]) -> Vec<u8> {
    tlv(&[0x30], &parts.concat())
}

pub fn int(v: i64) -> Vec<u8> {
    let bytes = v.to_be_bytes();
    let mut start = 0;
    while start < 7
        && ((bytes[start] == 0 && bytes[start + 1] & 0x80 == 0)
            || (bytes[start] == 0xff && bytes[start + 1] & 0x80 != 0))
    {
        start += 1;
    }
    tlv(&[0x02], &bytes[start..])
}

pub fn octets(data: &[u8]) -> Vec<u8> {
    tlv(&[0x04], data)
}

pub fn boolean(v: bool) -> Vec<u8> {
    tlv(&[0x01], &[if v { 0xff } else { 0x00 }])
}

/// `[class number] EXPLICIT` around one element.
pub fn explicit(class: u8, number: u32, inner: &[u8]) -> Vec<u8> {
    tlv(&identifier(class, true, number), inner)
}

/// `[class number] IMPLICIT`: the inner element's identifier is replaced,
/// the constructed bit kept.
pub fn implicit(class: u8, number: u32, inner: &[u8]) -> Vec<u8> {
    let constructed = inner[0] & 0x20 != 0;
    let h = tlvcore_x509::text::read_header(inner).expect("well-formed inner element");
    tlv(
        &identifier(class, constructed, number),
        &inner[h.header_len..],
    )
}

pub fn openssl_available() -> bool {
    Command::new("openssl")
        .arg("version")
        .output()
        .map(|o| o.status.success())
        .unwrap_or(false)
}

fn scratch_dir() -> PathBuf {
    let dir = std::env::temp_dir().join(format!("tlvcore-e2e-{}", std::process::id()));
    std::fs::create_dir_all(&dir).expect("temporary directory");
    dir
}

/// The DER that `openssl asn1parse -genconf` makes of an ASN1_generate_nconf
/// configuration; `asn1=` names the top element.
pub fn openssl_genconf(config: &str) -> Vec<u8> {
    static COUNTER: std::sync::atomic::AtomicUsize = std::sync::atomic::AtomicUsize::new(0);
    let n = COUNTER.fetch_add(1, std::sync::atomic::Ordering::SeqCst);
    let dir = scratch_dir();
    let conf = dir.join(format!("gen{}.cnf", n));
    let out = dir.join(format!("gen{}.der", n));
    std::fs::write(&conf, config).expect("write config");
    let status = Command::new("openssl")
        .args(["asn1parse", "-noout", "-genconf"])
        .arg(&conf)
        .arg("-out")
        .arg(&out)
        .stdout(Stdio::null())
        .status()
        .expect("run openssl");
    assert!(
        status.success(),
        "openssl asn1parse -genconf failed on:\n{}",
        config
    );
    std::fs::read(&out).expect("openssl output")
}

/// What `openssl x509 -noout -serial -startdate -enddate` prints for one
/// DER certificate, as (serial hex, notBefore, notAfter).
pub fn openssl_serial_and_dates(der: &[u8]) -> (String, String, String) {
    let mut child = Command::new("openssl")
        .args([
            "x509",
            "-inform",
            "DER",
            "-noout",
            "-serial",
            "-startdate",
            "-enddate",
        ])
        .stdin(Stdio::piped())
        .stdout(Stdio::piped())
        .spawn()
        .expect("run openssl x509");
    child
        .stdin
        .take()
        .expect("stdin")
        .write_all(der)
        .expect("feed openssl");
    let out = child.wait_with_output().expect("openssl output");
    assert!(out.status.success(), "openssl x509 refused a certificate");
    let text = String::from_utf8(out.stdout).expect("openssl prints text");
    let field = |key: &str| {
        text.lines()
            .find_map(|l| l.strip_prefix(key))
            .unwrap_or_else(|| panic!("no {} in {:?}", key, text))
            .to_string()
    };
    (field("serial="), field("notBefore="), field("notAfter="))
}

/// The workspace root, for tests that run cargo on fixture crates.
pub fn workspace_root() -> &'static Path {
    Path::new(concat!(env!("CARGO_MANIFEST_DIR"), "/../.."))
}
