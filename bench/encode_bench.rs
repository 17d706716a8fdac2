// Benchmark: ToDerSequence on a flat struct of 10 fields against writing the
// same bytes by hand with the runtime's own field encoders (target: at most
// 2x), and how the derived encoder's cost grows with nesting depth 1 to 6.

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::*;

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

level!(D2(D1), D3(D2), D4(D3), D5(D4), D6(D5));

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
        Some(2.0),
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
    let mut out = Vec::with_capacity(128);
    let mut jobs: Vec<Box<dyn FnMut()>> = Vec::new();
    macro_rules! job {
        ($v:expr) => {{
            let v = $v;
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
    let mut named: Vec<(&str, &mut dyn FnMut())> = jobs
        .iter_mut()
        .map(|j| ("depth", &mut **j as &mut dyn FnMut()))
        .collect();
    let ns = measure(&mut named, 31, 20000);
    for (depth, t) in ns.iter().enumerate() {
        let growth = if depth == 0 {
            String::new()
        } else {
            format!("   x{:.2} over depth {}", t / ns[depth - 1], depth)
        };
        println!(
            "encode: nesting depth {}: {:>8.0} ns per value{}",
            depth + 1,
            t,
            growth
        );
    }
}
