//! Our derived certificate decoding against OpenSSL's certificate parser
//! (`openssl x509 -inform DER -noout`). Where the two disagree, X.690 and
//! RFC 5280 decide; the decided cases are the rows of `decided`, and
//! `survey` (ignored; TLV_DIFF_COUNT mutations) lists new disagreements.

use std::io::Write;
use std::process::{Command, Stdio};

use tlvcore::*;
use tlvcore_fuzz::*;
use tlvcore_x509 as x509;

fn openssl_accepts(der: &[u8]) -> Option<bool> {
    let mut child = Command::new("openssl")
        .args(["x509", "-inform", "DER", "-noout"])
        .stdin(Stdio::piped())
        .stdout(Stdio::null())
        .stderr(Stdio::null())
        .spawn()
        .ok()?;
    child.stdin.take()?.write_all(der).ok()?;
    Some(child.wait().ok()?.success())
}

fn ours_accepts(der: &[u8]) -> bool {
    x509::Certificate::from_der_exact(der).is_ok()
}

/// Offsets of (identifier, length octets, content start, content end) of
/// the element at `path` (child indices from the outer SEQUENCE down).
fn locate(der: &[u8], path: &[usize]) -> (usize, usize, usize, usize) {
    let mut end = der.len();
    let mut pos = 0;
    let mut at = (0, 0, 0, 0);
    for &index in std::iter::once(&0).chain(path) {
        for i in 0.. {
            let (h, hl) =
                Header::parse(&der[pos..end], false).expect("a well-formed base certificate");
            let n = h.length.definite().unwrap();
            if i == index {
                at = (pos, pos + 1, pos + hl, pos + hl + n);
                end = pos + hl + n;
                pos += hl;
                break;
            }
            pos += hl + n;
        }
    }
    at
}

/// The base: the smallest certificate of the bundle with extensions, a
/// version field and NULL signature parameters (an RSA signature), so
/// every row finds what it changes.
fn base() -> Vec<u8> {
    let mut certs: Vec<Vec<u8>> = bundle_certificates()
        .into_iter()
        .filter(|c| {
            x509::Certificate::from_der_exact(c)
                .map(|x| {
                    let null_params = x
                        .signature_algorithm
                        .parameters
                        .as_ref()
                        .map_or(false, |p| p.tag() == Tag::Null);
                    x.tbs().version == 2 && x.extensions().next().is_some() && null_params
                })
                .unwrap_or(false)
        })
        .collect();
    certs.sort_by_key(|c| c.len());
    certs
        .into_iter()
        .next()
        .expect("a v3 certificate in the CA bundle")
}

/// Re-encodes the lengths of every element that encloses the one at `path`
/// after that one grew by `delta` octets (shrank, for a negative one). The
/// outer lengths are read on the way down, so they are fixed first when
/// they are too long and last when they are too short.
fn fix_lengths(der: &mut Vec<u8>, path: &[usize], delta: isize) {
    let mut depths: Vec<usize> = (0..path.len()).collect();
    if delta > 0 {
        depths.reverse();
    }
    for depth in depths {
        let (_, len_at, content, _) = locate(der, &path[..depth]);
        let old = der[len_at..content].to_vec();
        let value = match old[0] {
            n if n < 0x80 => n as usize,
            0x81 => old[1] as usize,
            0x82 => (old[1] as usize) << 8 | old[2] as usize,
            _ => panic!("unexpected length form"),
        };
        let new = (value as isize + delta) as usize;
        let enc: Vec<u8> = if new < 0x80 {
            vec![new as u8]
        } else if new < 0x100 {
            vec![0x81, new as u8]
        } else {
            vec![0x82, (new >> 8) as u8, new as u8]
        };
        der.splice(len_at..content, enc);
    }
}

struct Decided {
    name: &'static str,
    change: fn(&mut Vec<u8>),
    /// What OpenSSL said when the row was decided (for the record; not
    /// asserted, since OpenSSL's leniency varies between versions).
    openssl: bool,
    /// What X.690 / RFC 5280 say, and what we therefore must do.
    ours: bool,
    rule: &'static str,
}

const TBS: usize = 0;

fn decided() -> Vec<Decided> {
    vec![
        Decided {
            name: "outer SEQUENCE with a non-minimal length",
            change: |d| {
                let (_, len_at, content, _) = locate(d, &[]);
                let value = (d[content - 2] as usize) << 8 | d[content - 1] as usize;
                d.splice(len_at..content, [0x83, 0x00, (value >> 8) as u8, value as u8]);
            },
            openssl: true,
            ours: false,
            rule: "X.690 10.1: DER lengths take the fewest octets (OpenSSL reads BER lengths here)",
        },
        Decided {
            name: "outer SEQUENCE in the indefinite form",
            change: |d| {
                let (_, len_at, content, _) = locate(d, &[]);
                d.splice(len_at..content, [0x80]);
                d.extend_from_slice(&[0, 0]);
            },
            openssl: true,
            ours: false,
            rule: "X.690 10.1: DER uses the definite form only (OpenSSL reads BER here)",
        },
        Decided {
            name: "a byte after the certificate",
            change: |d| d.push(0),
            openssl: true,
            ours: false,
            rule: "X.690 8.1.1: one encoding is one TLV; trailing octets are no part of it (OpenSSL reads one element and ignores the rest)",
        },
        Decided {
            name: "serial number with a redundant leading zero",
            change: |d| {
                let (id, _, content, _) = locate(d, &[TBS, 1]);
                let _ = id;
                d.insert(content, 0x00);
                d[content - 1] += 1;
                fix_lengths(d, &[TBS, 1], 1);
            },
            openssl: false,
            ours: false,
            rule: "X.690 8.3.2: the first nine bits of an INTEGER are not all zero (both refuse)",
        },
        Decided {
            name: "extension criticality TRUE encoded as 0x01",
            change: |d| {
                // The first BOOLEAN in the extensions, wherever it sits.
                let (_, _, from, to) = locate(d, &[TBS, 7]);
                let at = (from..to - 2).find(|&i| d[i] == 0x01 && d[i + 1] == 0x01 && d[i + 2] == 0xff).expect("a critical extension");
                d[at + 2] = 0x01;
            },
            openssl: true,
            ours: false,
            rule: "X.690 11.1: a DER BOOLEAN TRUE is 0xFF",
        },
        Decided {
            name: "outer SEQUENCE tagged [APPLICATION 16]",
            change: |d| d[0] = 0x70,
            openssl: false,
            ours: false,
            rule: "X.690 8.1.2: the class belongs to the tag, so this is no SEQUENCE and the certificate is invalid",
        },
        Decided {
            name: "signature BIT STRING with unused bits that are not zero",
            change: |d| {
                let (_, _, content, end) = locate(d, &[2]);
                d[content] = 1;
                d[end - 1] |= 1;
            },
            openssl: true,
            ours: false,
            rule: "X.690 11.2.1: unused bits of a DER BIT STRING are zero",
        },
        Decided {
            name: "validity notBefore as a GeneralizedTime with fractional seconds",
            change: |d| {
                let (id, _, _, _) = locate(d, &[TBS, 4, 0]);
                d[id] = 0x19; // an ObjectDescriptor-free tag: neither time type
            },
            openssl: false,
            ours: false,
            rule: "RFC 5280 4.1.2.5: Time is the CHOICE of UTCTime and GeneralizedTime, which Validity reads",
        },
        Decided {
            name: "issuer Name in the primitive form",
            change: |d| {
                let (id, _, _, _) = locate(d, &[TBS, 3]);
                d[id] = 0x10;
            },
            openssl: true,
            ours: false,
            rule: "X.690 8.9.1 and 8.10.1: SEQUENCE OF and SET OF are constructed",
        },
        Decided {
            name: "Validity SEQUENCE in the primitive form",
            change: |d| {
                let (id, _, _, _) = locate(d, &[TBS, 4]);
                d[id] = 0x10;
            },
            openssl: false,
            ours: false,
            rule: "X.690 8.9.1: a SEQUENCE is constructed, so the certificate is invalid",
        },
        Decided {
            name: "an extension value in the constructed form",
            change: |d| {
                let (_, _, from, to) = locate(d, &[TBS, 7]);
                // extnID (an OID under 2.5.29), then criticality or not, then extnValue.
                let oid = (from..to - 5).find(|&i| d[i..i + 4] == [0x06, 0x03, 0x55, 0x1d]).expect("an extension");
                let at = if d[oid + 5] == 0x01 { oid + 8 } else { oid + 5 };
                assert_eq!(d[at], 0x04);
                d[at] = 0x24;
            },
            openssl: true,
            ours: false,
            rule: "X.690 10.2: DER strings are primitive (and 8.7.3.2: segments of a constructed OCTET STRING are OCTET STRINGs, which the content is not)",
        },
        Decided {
            name: "a third element inside signatureAlgorithm",
            change: |d| {
                let (_, _, _, end) = locate(d, &[1]);
                d.splice(end..end, [0x05, 0x00]);
                // The new element is [1, 2]: its parents grow.
                fix_lengths(d, &[1, 2], 2);
            },
            openssl: false,
            ours: false,
            rule: "X.690 8.9.2 and RFC 5280 4.1.1.2: AlgorithmIdentifier has two components, and DER leaves no room for more",
        },
        Decided {
            name: "countryName value as an INTEGER",
            change: |d| {
                let at = (0..d.len() - 6).find(|&i| d[i..i + 5] == [0x06, 0x03, 0x55, 0x04, 0x06]).expect("a countryName");
                d[at + 5] = 0x02;
            },
            openssl: false,
            ours: true,
            rule: "RFC 5280 4.1.2.4 and appendix A: countryName is a PrintableString; AttributeValue is ANY DEFINED BY, kept as a raw element, so decoding accepts and the text accessors show it as it is",
        },
        Decided {
            name: "signature parameters NULL in the constructed form",
            change: |d| {
                let (_, _, from, to) = locate(d, &[1]);
                let at = (from..to - 1).find(|&i| d[i] == 0x05 && d[i + 1] == 0x00).expect("NULL parameters");
                d[at] = 0x25;
            },
            openssl: false,
            ours: false,
            rule: "X.690 8.8.1: NULL is primitive; the parameters, an ANY, are held to DER down their content",
        },
        Decided {
            name: "signature parameters NULL with a long-form length",
            change: |d| {
                let (_, _, from, to) = locate(d, &[1]);
                let at = (from..to - 1).find(|&i| d[i] == 0x05 && d[i + 1] == 0x00).expect("NULL parameters");
                d.splice(at + 1..at + 2, [0x81, 0x00]);
                fix_lengths(d, &[1, 1], 1);
            },
            openssl: false,
            ours: false,
            rule: "X.690 10.1: DER lengths take the fewest octets, inside an ANY as anywhere",
        },
        Decided {
            name: "an issuer attribute value as the BOOLEAN 01",
            change: |d| {
                let value = [TBS, 3, 0, 0, 1];
                let (id, _, _, end) = locate(d, &value);
                let delta = 3 - (end - id) as isize;
                d.splice(id..end, [0x01, 0x01, 0x01]);
                fix_lengths(d, &value, delta);
            },
            openssl: true,
            ours: false,
            rule: "X.690 11.1: a DER BOOLEAN TRUE is 0xFF, also where an ANY holds it",
        },
        Decided {
            name: "notBefore without seconds",
            change: |d| {
                let time = [TBS, 4, 0];
                let (id, _, content, end) = locate(d, &time);
                assert_eq!(d[id], 0x17, "a UTCTime");
                d.drain(end - 3..end - 1);
                d[content - 1] -= 2;
                fix_lengths(d, &time, -2);
            },
            openssl: true,
            ours: false,
            rule: "X.690 11.8 and RFC 5280 4.1.2.5.1: a DER UTCTime has its seconds",
        },
        Decided {
            name: "notBefore with the offset +0100",
            change: |d| {
                let time = [TBS, 4, 0];
                let (_, _, content, end) = locate(d, &time);
                d.splice(end - 1..end, *b"+0100");
                d[content - 1] += 4;
                fix_lengths(d, &time, 4);
            },
            openssl: true,
            ours: false,
            rule: "X.690 11.8 and RFC 5280 4.1.2.5.1: a DER UTCTime is in Z",
        },
        Decided {
            name: "notBefore as a GeneralizedTime with the fraction .0",
            change: |d| {
                let time = [TBS, 4, 0];
                let (id, _, content, end) = locate(d, &time);
                let utc = d[content..end].to_vec();
                let century: &[u8] = if utc[0] >= b'5' { b"19" } else { b"20" };
                let mut general = vec![0x18, 17];
                general.extend_from_slice(century);
                general.extend_from_slice(&utc[..12]);
                general.extend_from_slice(b".0Z");
                d.splice(id..end, general);
                fix_lengths(d, &time, 4);
            },
            openssl: true,
            ours: false,
            rule: "X.690 11.7: a DER GeneralizedTime's fraction has no trailing zero, and none at all when it is zero",
        },
    ]
}

#[test]
fn decided_rows() {
    let base = base();
    assert!(ours_accepts(&base));
    for row in decided() {
        let mut d = base.clone();
        (row.change)(&mut d);
        let why = x509::Certificate::from_der_exact(&d)
            .err()
            .map(|f| f.to_string());
        assert_eq!(
            ours_accepts(&d),
            row.ours,
            "{} ({}); openssl said {}; {:?}",
            row.name,
            row.rule,
            row.openssl,
            why
        );
        if let Some(now) = openssl_accepts(&d) {
            if now != row.openssl {
                eprintln!("note: {}: this OpenSSL now says {}", row.name, now);
            }
        }
        let findings = check_all(&d);
        assert!(
            findings.is_empty(),
            "{}: {:?}",
            row.name,
            findings.iter().map(|f| f.what.clone()).collect::<Vec<_>>()
        );
    }
}

/// Where the two parsers part on mutated certificates; written to
/// target/differential.txt for deciding by hand.
#[test]
#[ignore]
fn survey() {
    let count: usize = std::env::var("TLV_DIFF_COUNT")
        .ok()
        .and_then(|s| s.parse().ok())
        .unwrap_or(2000);
    if openssl_accepts(&base()).is_none() {
        eprintln!("openssl not found; nothing to compare");
        return;
    }
    let certs = bundle_certificates();
    let mut rng = Rng::new(0xd1ff);
    let mut out = String::new();
    let (mut only_ours, mut only_openssl) = (0, 0);
    for _ in 0..count {
        let base = &certs[rng.below(certs.len())];
        let m = mutate(&mut rng, base, &[]);
        let (o, s) = (ours_accepts(&m), openssl_accepts(&m).unwrap());
        if o != s {
            if o {
                only_ours += 1
            } else {
                only_openssl += 1
            }
            let why = x509::Certificate::from_der_exact(&m)
                .err()
                .map(|f| f.to_string())
                .unwrap_or_default();
            out += &format!("ours={} openssl={} [{}] {}\n", o, s, why, to_hex(&m));
        }
    }
    let path = concat!(env!("CARGO_MANIFEST_DIR"), "/../../target/differential.txt");
    std::fs::write(path, &out).unwrap();
    println!(
        "{} mutations: {} accepted only by us, {} only by OpenSSL; listed in {}",
        count, only_ours, only_openssl, path
    );
}
