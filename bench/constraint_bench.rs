// Benchmark of constrained fields: a SEQUENCE whose list, integer and
// string carry SIZE and range constraints, read with from_der, against the
// same SEQUENCE without them (target: at most 1.1x the unconstrained one),
// and the same for the encoder.

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::*;

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Constrained<'a> {
    #[size(1..)]
    pub names: Vec<Ia5String<'a>>,
    #[range(0..=100)]
    pub percent: u8,
    #[size(1..=64)]
    pub label: Utf8String<'a>,
    #[optional]
    #[tag_implicit(0)]
    #[size(4..=16)]
    pub key_id: Option<OctetString<'a>>,
}

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Plain<'a> {
    pub names: Vec<Ia5String<'a>>,
    pub percent: u8,
    pub label: Utf8String<'a>,
    #[optional]
    #[tag_implicit(0)]
    pub key_id: Option<OctetString<'a>>,
}

fn input(k: usize) -> Vec<u8> {
    let tlv = |id: u8, content: &[u8]| {
        let mut v = vec![id, content.len() as u8];
        v.extend_from_slice(content);
        v
    };
    let mut names = Vec::new();
    for n in 0..1 + k % 3 {
        names.extend(tlv(0x16, format!("host{}.example.com", n).as_bytes()));
    }
    let mut c = tlv(0x30, &names);
    c.extend(tlv(0x02, &[(k % 101) as u8]));
    c.extend(tlv(0x0c, "Zoë's certificate authority".as_bytes()));
    if k % 2 == 0 {
        c.extend(tlv(0x80, &[7; 8]));
    }
    tlv(0x30, &c)
}

fn main() {
    let inputs: Vec<Vec<u8>> = (0..32).map(input).collect();
    for bytes in &inputs {
        let (_, c) = Constrained::from_der(bytes).unwrap();
        let (_, p) = Plain::from_der(bytes).unwrap();
        assert_eq!(c.to_der_vec().unwrap(), p.to_der_vec().unwrap());
    }
    let mut constrained = || {
        for bytes in &inputs {
            keep(Constrained::from_der(keep(bytes)).is_ok());
        }
    };
    let mut plain = || {
        for bytes in &inputs {
            keep(Plain::from_der(keep(bytes)).is_ok());
        }
    };
    let c_values: Vec<Constrained> = inputs
        .iter()
        .map(|b| Constrained::from_der(b).unwrap().1)
        .collect();
    let p_values: Vec<Plain> = inputs
        .iter()
        .map(|b| Plain::from_der(b).unwrap().1)
        .collect();
    let mut out = Vec::with_capacity(256);
    let mut c_encode = || {
        for v in &c_values {
            out.clear();
            keep(keep(v).write_der(&mut out).is_ok());
        }
    };
    let mut out2 = Vec::with_capacity(256);
    let mut p_encode = || {
        for v in &p_values {
            out2.clear();
            keep(keep(v).write_der(&mut out2).is_ok());
        }
    };
    let ns = measure(
        &mut [
            ("constrained", &mut constrained),
            ("plain", &mut plain),
            ("constrained encode", &mut c_encode),
            ("plain encode", &mut p_encode),
        ],
        31,
        2000,
    );
    let per = inputs.len() as f64;
    report(
        "4 constrained fields, from_der, per value",
        ns[0] / per,
        "the same fields unconstrained",
        ns[1] / per,
        Some(1.1),
    );
    report(
        "4 constrained fields, write_der, per value",
        ns[2] / per,
        "the same fields unconstrained",
        ns[3] / per,
        Some(1.1),
    );
}
