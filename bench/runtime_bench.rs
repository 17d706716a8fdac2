// Benchmark of the runtime crate: the CA bundle decoded into Any trees,
// every constructed element descended into under DER rules, against a bare
// walk over the same tag-length headers (target: at most 1.5x the walk).

use std::time::Instant;
use tlvcore::{Any, FromDer};

fn base64(text: &str) -> Vec<u8> {
    let mut out = Vec::new();
    let (mut acc, mut bits) = (0u32, 0);
    for c in text.bytes() {
        let v = match c {
            b'A'..=b'Z' => c - b'A',
            b'a'..=b'z' => c - b'a' + 26,
            b'0'..=b'9' => c - b'0' + 52,
            b'+' => 62,
            b'/' => 63,
            b'=' => break,
            _ => continue,
        };
        acc = (acc << 6) | u32::from(v);
        bits += 6;
        if bits >= 8 {
            bits -= 8;
            out.push((acc >> bits) as u8);
        }
    }
    out
}

fn certificates(pem: &str) -> Vec<Vec<u8>> {
    let mut out = Vec::new();
    let mut rest = pem;
    while let Some(start) = rest.find("-----BEGIN CERTIFICATE-----") {
        let body = &rest[start + 27..];
        let end = body
            .find("-----END CERTIFICATE-----")
            .expect("unterminated PEM block");
        out.push(base64(&body[..end]));
        rest = &body[end..];
    }
    out
}

/// The baseline: identifier and length octets only, each element checked
/// to stay inside its parent, constructed ones descended into; returns the
/// number of elements seen, or `None` for a malformed header.
fn bare_walk(data: &[u8]) -> Option<usize> {
    fn level(data: &[u8], seen: &mut usize) -> Option<()> {
        let mut pos = 0;
        while pos < data.len() {
            let id = data[pos];
            let mut p = pos + 1;
            if id & 0x1f == 0x1f {
                while *data.get(p)? & 0x80 != 0 {
                    p += 1;
                }
                p += 1;
            }
            let l = *data.get(p)?;
            p += 1;
            let mut len = l as usize;
            if l & 0x80 != 0 {
                let n = (l & 0x7f) as usize;
                len = 0;
                for &b in data.get(p..p + n)? {
                    len = (len << 8) | b as usize;
                }
                p += n;
            }
            let end = p.checked_add(len).filter(|&e| e <= data.len())?;
            *seen += 1;
            if id & 0x20 != 0 {
                level(&data[p..end], seen)?;
            }
            pos = end;
        }
        Some(())
    }
    let mut seen = 0;
    level(data, &mut seen).map(|_| seen)
}

/// The figure: a checked DER read of every element into an `Any`, each
/// handed to a visitor that adds up its tag, depth and content length.
fn any_tree(cert: &[u8]) -> usize {
    let (_, root) = Any::from_der(cert).expect("certificate does not read as DER");
    let mut sum = 0;
    root.walk(true, &mut |any, depth| {
        sum += any.data.len() + depth + any.tag().0 as usize
    })
    .expect("bad element");
    sum
}

fn count_elements(cert: &[u8]) -> usize {
    let (_, root) = Any::from_der(cert).unwrap();
    let mut n = 0;
    root.walk(true, &mut |_, _| n += 1).unwrap();
    n
}

fn keep(v: usize) -> usize {
    unsafe { std::ptr::read_volatile(&v) }
}

fn median(mut v: Vec<f64>) -> f64 {
    v.sort_by(|a, b| a.partial_cmp(b).unwrap());
    v[v.len() / 2]
}

fn main() {
    let path = std::env::args()
        .nth(1)
        .unwrap_or_else(|| "/etc/ssl/certs/ca-certificates.crt".into());
    let pem = std::fs::read_to_string(&path).unwrap_or_else(|e| panic!("{}: {}", path, e));
    let certs = certificates(&pem);
    let walked: usize = certs
        .iter()
        .map(|c| bare_walk(c).expect("malformed header"))
        .sum();
    let decoded: usize = certs.iter().map(|c| count_elements(c)).sum();
    assert_eq!(
        walked, decoded,
        "the two walks disagree on the element count"
    );

    // Rounds alternate the two jobs so both see the same machine state.
    let (rounds, iters) = (31, 20);
    let (mut base, mut fig) = (Vec::new(), Vec::new());
    for _ in 0..rounds {
        let t = Instant::now();
        for _ in 0..iters {
            for c in &certs {
                keep(bare_walk(c).unwrap_or(0));
            }
        }
        base.push(t.elapsed().as_secs_f64() * 1e6 / iters as f64);
        let t = Instant::now();
        for _ in 0..iters {
            for c in &certs {
                keep(any_tree(c));
            }
        }
        fig.push(t.elapsed().as_secs_f64() * 1e6 / iters as f64);
    }
    let (b, f) = (median(base), median(fig));
    let figure = format!(
        "CA bundle ({} certs, {} elements) into Any trees",
        certs.len(),
        decoded
    );
    println!(
        "runtime: {}  {:.1} us  baseline header walk {:.1} us  ratio {:.2} (target <= 1.50)",
        figure,
        f,
        b,
        f / b
    );
}
