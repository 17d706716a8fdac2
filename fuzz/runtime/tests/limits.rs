//! The runtime's limits as rows: nesting 100,000 deep, lengths and tag
//! numbers at the edge of the machine's integers, every prefix of a real
//! certificate, and inputs built to make decoders allocate.

use tlvcore::*;
use tlvcore_fuzz::*;
use tlvcore_x509 as x509;

fn indefinite_nest(depth: usize, open: &[u8]) -> Vec<u8> {
    let mut v = Vec::with_capacity(depth * 4);
    for _ in 0..depth {
        v.extend_from_slice(open);
    }
    for _ in 0..depth {
        v.extend_from_slice(&[0, 0]);
    }
    v
}

/// Definite lengths, built from the inside out, each in the four-octet form.
fn definite_nest(depth: usize) -> Vec<u8> {
    let mut v = vec![0x05, 0x00];
    for _ in 0..depth {
        let n = v.len() as u32;
        let mut outer = vec![0x30, 0x84];
        outer.extend_from_slice(&n.to_be_bytes());
        outer.extend_from_slice(&v);
        v = outer;
    }
    v
}

/// Every decoder on `input`, on the small stack: no panic, no allocation
/// beyond the bound, and no overflow (which would abort the whole test).
fn survives(name: &str, input: Vec<u8>) {
    let findings = on_small_stack(move || {
        quiet_panics();
        check_all(&input)
            .into_iter()
            .map(|f| f.to_string())
            .collect::<Vec<_>>()
    });
    assert!(findings.is_empty(), "{}: {:?}", name, findings);
}

#[test]
fn deep_nesting() {
    let rows: Vec<(&str, Vec<u8>, Error)> = vec![
        (
            "SEQUENCE, indefinite, 100,000 deep",
            indefinite_nest(100_000, &[0x30, 0x80]),
            Error::DepthExceeded { limit: MAX_DEPTH },
        ),
        (
            "context tags, indefinite, 100,000 deep",
            indefinite_nest(100_000, &[0xa0, 0x80]),
            Error::DepthExceeded { limit: MAX_DEPTH },
        ),
        (
            "constructed OCTET STRING segments, 100,000 deep",
            indefinite_nest(100_000, &[0x24, 0x80]),
            Error::DepthExceeded { limit: MAX_DEPTH },
        ),
        (
            "one past the bound",
            indefinite_nest(MAX_DEPTH + 1, &[0x30, 0x80]),
            Error::DepthExceeded { limit: MAX_DEPTH },
        ),
    ];
    for (name, input, err) in rows {
        assert_eq!(
            Any::from_ber(&input).map(|_| ()),
            Err(nom::Err::Error(err)),
            "{}",
            name
        );
        survives(name, input);
    }
    // At the bound itself the element reads.
    let at = indefinite_nest(MAX_DEPTH, &[0x30, 0x80]);
    assert!(Any::from_ber(&at).is_ok());
    survives("indefinite at the bound", at);
}

// Found by this row: the certificate crate's header walk, which
// `from_der_exact` runs on every failure, recursed once per level.
#[test]
fn deep_definite_nesting() {
    let input = definite_nest(100_000);
    let (_, any) = Any::from_ber(&input).expect("one element, read without descending");
    let mut seen = 0;
    assert_eq!(
        any.walk(false, &mut |_, _| seen += 1),
        Err(Error::DepthExceeded { limit: MAX_DEPTH })
    );
    survives("SEQUENCE, definite, 100,000 deep", input);
    // Constructed strings hold their segments by definite length too.
    let mut s = vec![0x04, 0x01, 0x61];
    for _ in 0..100_000 {
        let n = s.len() as u32;
        let mut outer = vec![0x24, 0x84];
        outer.extend_from_slice(&n.to_be_bytes());
        outer.extend_from_slice(&s);
        s = outer;
    }
    assert!(OctetString::from_ber(&s).is_err());
    survives("constructed OCTET STRING, definite, 100,000 deep", s);
}

#[test]
fn lengths_and_tags_at_the_edge() {
    let max = usize::MAX.to_be_bytes();
    let mut near = max;
    near[7] = 0xfe;
    let with = |prefix: &[u8], len: &[u8], content: &[u8]| {
        let mut v = prefix.to_vec();
        v.push(0x80 | len.len() as u8);
        v.extend_from_slice(len);
        v.extend_from_slice(content);
        v
    };
    let rows: Vec<(&str, Vec<u8>, Error)> = vec![
        (
            "SEQUENCE of length usize::MAX",
            with(&[0x30], &max, &[5, 0]),
            Error::LengthBeyondInput {
                length: usize::MAX,
                available: 2,
            },
        ),
        (
            "OCTET STRING of length usize::MAX - 1",
            with(&[0x04], &near, b"ab"),
            Error::LengthBeyondInput {
                length: usize::MAX - 1,
                available: 2,
            },
        ),
        (
            "INTEGER of length usize::MAX, no content",
            with(&[0x02], &max, &[]),
            Error::LengthBeyondInput {
                length: usize::MAX,
                available: 0,
            },
        ),
        (
            "length in nine octets",
            with(&[0x30], &[1, 0, 0, 0, 0, 0, 0, 0, 0], &[]),
            Error::InvalidLength,
        ),
        (
            "length in 126 octets",
            with(&[0x30], &[0xff; 126], &[]),
            Error::InvalidLength,
        ),
        (
            "reserved length octet 0xff",
            vec![0x30, 0xff, 0, 0],
            Error::InvalidLength,
        ),
        (
            "four-octet length, 4 GiB",
            with(&[0x04], &[0xff, 0xff, 0xff, 0xff], &[0; 8]),
            Error::LengthBeyondInput {
                length: 0xffff_ffff,
                available: 8,
            },
        ),
        (
            "length octets cut short",
            vec![0x30, 0x88, 0xff, 0xff],
            Error::Truncated { needed: 6 },
        ),
        (
            "tag number past u32",
            vec![0x1f, 0x90, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00],
            Error::InvalidTag,
        ),
        (
            "tag number that never ends",
            vec![0x1f, 0xff, 0xff, 0xff],
            Error::Truncated { needed: 1 },
        ),
    ];
    for (name, input, err) in rows {
        let got = Any::from_ber(&input).map(|_| ()).map_err(Error::from);
        assert_eq!(got, Err(err), "{}", name);
        survives(name, input);
    }
    // The largest tag number fits in its 32 bits and reads.
    let top = vec![0x1f, 0x8f, 0xff, 0xff, 0xff, 0x7f, 0x00];
    assert_eq!(Any::from_ber(&top).map(|(_, a)| a.tag()), Ok(Tag(u32::MAX)));
    survives("tag number u32::MAX", top);
}

#[test]
fn every_prefix_of_a_certificate() {
    let certs = bundle_certificates();
    assert!(
        !certs.is_empty(),
        "the CA bundle is missing (apt-get install -y ca-certificates)"
    );
    // The smallest and the largest: short and long length forms both occur.
    let small = certs.iter().min_by_key(|c| c.len()).unwrap().clone();
    let large = certs.iter().max_by_key(|c| c.len()).unwrap().clone();
    for der in [small, large] {
        assert!(
            x509::Certificate::from_der_exact(&der).is_ok(),
            "the certificate itself decodes"
        );
        let found = on_small_stack(move || {
            quiet_panics();
            let mut out = Vec::new();
            for n in 0..der.len() {
                let cut = &der[..n];
                if <x509::Certificate as FromDer>::from_der(cut).is_ok() {
                    out.push(format!("DER accepted a prefix of {} bytes", n));
                }
                if <x509::ber::Certificate as FromBer>::from_ber(cut).is_ok() {
                    out.push(format!("BER accepted a prefix of {} bytes", n));
                }
                out.extend(
                    check_all(cut)
                        .into_iter()
                        .map(|f| format!("prefix {}: {}: {}", n, f.decoder, f.what)),
                );
            }
            let mut longer = der.clone();
            longer.push(0);
            if x509::Certificate::from_der_exact(&longer).is_ok() {
                out.push("a trailing byte was accepted".to_string());
            }
            out
        });
        assert!(found.is_empty(), "{:?}", &found[..found.len().min(5)]);
    }
}

/// Inputs made of the smallest elements, where a decoded value is largest
/// beside its encoding.
#[test]
fn allocation_stays_a_small_multiple() {
    let many = |header: &[u8], element: &[u8], count: usize| {
        let mut content = Vec::new();
        for _ in 0..count {
            content.extend_from_slice(element);
        }
        let mut v = header.to_vec();
        v.push(0x83);
        v.extend_from_slice(&(content.len() as u32).to_be_bytes()[1..]);
        v.extend_from_slice(&content);
        v
    };
    let rows: Vec<(&str, Vec<u8>)> = vec![
        (
            "SEQUENCE OF 50,000 NULLs",
            many(&[0x30], &[0x05, 0x00], 50_000),
        ),
        // One past a power of two: the vector has just doubled.
        (
            "SEQUENCE OF 32,769 NULLs",
            many(&[0x30], &[0x05, 0x00], 32_769),
        ),
        (
            "SEQUENCE OF 50,000 empty SEQUENCEs",
            many(&[0x30], &[0x30, 0x00], 50_000),
        ),
        (
            "SET OF 50,000 empty UTF8Strings",
            many(&[0x31], &[0x0c, 0x00], 50_000),
        ),
        (
            "BMPString of 50,000 characters",
            many(&[0x1e], &[0x00, 0x41], 50_000),
        ),
        (
            "UniversalString of 50,000 characters",
            many(&[0x1c], &[0x00, 0x01, 0x00, 0x00], 50_000),
        ),
        ("OID of 50,000 arcs", many(&[0x06], &[0x81, 0x01], 50_000)),
        (
            "constructed OCTET STRING of 50,000 empty segments",
            many(&[0x24], &[0x04, 0x00], 50_000),
        ),
        (
            "name of 50,000 empty RDNs",
            many(&[0x30], &[0x31, 0x00], 50_000),
        ),
        (
            "extensions of 30,000 minimal extensions",
            many(&[0x30], &[0x30, 0x04, 0x06, 0x00, 0x04, 0x00], 30_000),
        ),
    ];
    for (name, input) in rows {
        survives(name, input);
    }
}
