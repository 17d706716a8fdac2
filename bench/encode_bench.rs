// Benchmark: ToDerSequence on a flat struct of 10 fields against writing the
// same bytes by hand with the runtime's own field encoders (target: at most
// 1.3x), how the derived encoder's cost grows with nesting depth 1 to 8
// (linearly in size times depth, not doubling), and re-encoding the system
// CA bundle through the derived X.509 structures beside a bare copy of the
// bytes and beside decoding them.

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::*;
use tlvcore_x509::{pem, wire, Certificate};

#[derive(ToDerSequence, Debug, Clone, PartialEq)]
pub struct Flat {
    pub a: u32,
    pub b: u64,
    pub c: i32,
    pub d: bool,
    pub e: u16,
    pub f: i64,
    pub g: u8,
    pub h: bool,
    pub i: u32,
    pub j: i64,
}

/// The bytes of `Flat`, written by hand: one length pass, then the header
/// and each field's header and content, with no dry run.
fn by_hand(v: &Flat, out: &mut Vec<u8>) -> SerializeResult<usize> {
    let content = v.a.to_der_len()?
        + v.b.to_der_len()?
        + v.c.to_der_len()?
        + v.d.to_der_len()?
        + v.e.to_der_len()?
        + v.f.to_der_len()?
        + v.g.to_der_len()?
        + v.h.to_der_len()?
        + v.i.to_der_len()?
        + v.j.to_der_len()?;
    let header = Header::new(
        Class::Universal,
        true,
        Tag::Sequence,
        Length::Definite(content),
    );
    let mut n = header.write_der_header(out)?;
    n += v.a.write_der(out)?;
    n += v.b.write_der(out)?;
    n += v.c.write_der(out)?;
    n += v.d.write_der(out)?;
    n += v.e.write_der(out)?;
    n += v.f.write_der(out)?;
    n += v.g.write_der(out)?;
    n += v.h.write_der(out)?;
    n += v.i.write_der(out)?;
    n += v.j.write_der(out)?;
    Ok(n)
}

#[derive(ToDerSequence, Debug, Clone, PartialEq)]
pub struct D1 {
    pub x: u32,
    pub y: u32,
}

macro_rules! level {
    ($($name:ident($inner:ident)),*) => {$(
        #[derive(ToDerSequence, Debug, Clone, PartialEq)]
        pub struct $name {
            pub inner: $inner,
            pub z: u32,
        }
    )*};
}

level!(D2(D1), D3(D2), D4(D3), D5(D4), D6(D5), D7(D6), D8(D7));

fn main() {
    let flat = Flat {
        a: 1,
        b: u64::MAX,
        c: -70000,
        d: true,
        e: 300,
        f: i64::MIN,
        g: 7,
        h: false,
        i: 0x8000_0000,
        j: 42,
    };
    let mut derived_out = Vec::with_capacity(128);
    let mut hand_out = Vec::with_capacity(128);
    by_hand(&flat, &mut hand_out).expect("hand encoding");
    flat.write_der(&mut derived_out).expect("derived encoding");
    assert_eq!(derived_out, hand_out, "both write the same bytes");

    let mut derived = || {
        derived_out.clear();
        keep(keep(&flat).write_der(&mut derived_out).is_ok());
    };
    let mut hand = || {
        hand_out.clear();
        keep(by_hand(keep(&flat), &mut hand_out).is_ok());
    };
    let ns = measure(
        &mut [("hand", &mut hand), ("derived", &mut derived)],
        31,
        20000,
    );
    println!(
        "encode: flat struct of 10 fields, {} bytes",
        derived_out.len()
    );
    report(
        "flat 10 fields, ToDerSequence",
        ns[1],
        "by hand, field encoders",
        ns[0],
        Some(1.3),
    );

    let d1 = D1 { x: 1, y: 2 };
    let d2 = D2 {
        inner: d1.clone(),
        z: 3,
    };
    let d3 = D3 {
        inner: d2.clone(),
        z: 4,
    };
    let d4 = D4 {
        inner: d3.clone(),
        z: 5,
    };
    let d5 = D5 {
        inner: d4.clone(),
        z: 6,
    };
    let d6 = D6 {
        inner: d5.clone(),
        z: 7,
    };
    let d7 = D7 {
        inner: d6.clone(),
        z: 8,
    };
    let d8 = D8 {
        inner: d7.clone(),
        z: 9,
    };
    let mut out = Vec::with_capacity(128);
    let mut sizes = Vec::new();
    let mut jobs: Vec<Box<dyn FnMut()>> = Vec::new();
    macro_rules! job {
        ($v:expr) => {{
            let v = $v;
            sizes.push(v.to_der_len().expect("measures"));
            let out: *mut Vec<u8> = &mut out;
            jobs.push(Box::new(move || {
                // One job runs at a time, so the shared buffer is never aliased.
                let out = unsafe { &mut *out };
                out.clear();
                keep(keep(&v).write_der(out).is_ok());
            }));
        }};
    }
    job!(d1);
    job!(d2);
    job!(d3);
    job!(d4);
    job!(d5);
    job!(d6);
    job!(d7);
    job!(d8);
    let mut named: Vec<(&str, &mut dyn FnMut())> = jobs
        .iter_mut()
        .map(|j| ("depth", &mut **j as &mut dyn FnMut()))
        .collect();
    let ns = measure(&mut named, 31, 20000);
    // A value of depth d is d levels of one more field each: size and depth
    // both grow with d, so linear cost in size times depth is about d^2,
    // and a doubling cost would be 2^d.
    println!(
        "encode: nesting depth, ns per value beside depth 1 (linear: ~(d/1)^2, doubling: 2^(d-1))"
    );
    for (depth, t) in ns.iter().enumerate() {
        let d = depth + 1;
        let growth = if depth == 0 {
            String::new()
        } else {
            format!("   x{:.2} over depth {}", t / ns[depth - 1], depth)
        };
        println!(
            "encode: nesting depth {}: {:>3} bytes {:>8.0} ns per value   baseline depth 1 {:>6.0} ns   ratio {:>6.2}x{}",
            d, sizes[depth], t, ns[0], t / ns[0], growth
        );
    }

    ca_bundle();
}

/// The system bundle re-encoded through the attribute-tagged structures and
/// through the type-tagged ones, beside copying its bytes and decoding it.
fn ca_bundle() {
    let path = std::env::args()
        .nth(1)
        .unwrap_or_else(|| "/etc/ssl/certs/ca-certificates.crt".into());
    let bundle = std::fs::read_to_string(&path).unwrap_or_else(|e| panic!("{}: {}", path, e));
    let certs: Vec<Vec<u8>> = pem::parse_blocks(&bundle)
        .into_iter()
        .filter_map(|b| b.ok())
        .filter(|b| b.label == "CERTIFICATE")
        .map(|b| b.der)
        .collect();
    let bytes: usize = certs.iter().map(|c| c.len()).sum();
    let decoded: Vec<Certificate> = certs
        .iter()
        .map(|c| Certificate::from_der_exact(c).expect("decodes"))
        .collect();
    let wired: Vec<wire::Certificate> = certs
        .iter()
        .map(|c| {
            <wire::Certificate as FromDer>::from_der(c)
                .expect("decodes")
                .1
        })
        .collect();
    for ((c, w), der) in decoded.iter().zip(&wired).zip(&certs) {
        assert_eq!(c.to_der_vec().expect("encodes"), *der, "attribute-tagged");
        assert_eq!(w.to_der_vec().expect("encodes"), *der, "type-tagged");
    }

    let mut out = Vec::with_capacity(bytes);
    let out_ptr: *mut Vec<u8> = &mut out;
    // One job runs at a time, so the shared buffer is never aliased.
    let buffer = move || unsafe { &mut *out_ptr };
    let mut copy = || {
        let out = buffer();
        out.clear();
        for c in keep(&certs) {
            out.extend_from_slice(c);
        }
        keep(out.len());
    };
    let mut decode = || {
        for c in keep(&certs) {
            keep(Certificate::from_der_exact(c).is_ok());
        }
    };
    let mut encode = || {
        let out = buffer();
        out.clear();
        for c in keep(&decoded) {
            keep(c.write_der(out).is_ok());
        }
    };
    let mut encode_wire = || {
        let out = buffer();
        out.clear();
        for c in keep(&wired) {
            keep(c.write_der(out).is_ok());
        }
    };
    let ns = measure(
        &mut [
            ("copy", &mut copy),
            ("decode", &mut decode),
            ("encode", &mut encode),
            ("encode wire", &mut encode_wire),
        ],
        15,
        20,
    );
    println!(
        "encode: CA bundle, {} certificates, {} bytes",
        certs.len(),
        bytes
    );
    report(
        "CA bundle re-encoded, attribute tags",
        ns[2],
        "bare copy of the bytes",
        ns[0],
        None,
    );
    report(
        "CA bundle re-encoded, attribute tags",
        ns[2],
        "decoded, DER derives",
        ns[1],
        None,
    );
    report(
        "CA bundle re-encoded, wire types",
        ns[3],
        "bare copy of the bytes",
        ns[0],
        None,
    );
    report(
        "CA bundle re-encoded, wire types",
        ns[3],
        "decoded, DER derives",
        ns[1],
        None,
    );
}
