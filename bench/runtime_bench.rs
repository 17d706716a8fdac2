// Benchmark of the runtime crate: the CA bundle decoded into Any trees,
// every constructed element descended into under DER rules, against a bare
// walk over the same tag-length headers (target: at most 1.5x the walk).

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::bare_walk;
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
