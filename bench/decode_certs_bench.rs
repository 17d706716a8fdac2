// Benchmark: decoding the system CA bundle through the derived certificate
// structures of tests/x509, against a bare walk over every tag-length header
// of the same bytes (target: at most 2x the walk).

#[path = "bench_util.rs"]
mod bench_util;

use bench_util::{bare_walk, keep, measure, report};
use tlvcore::*;
use tlvcore_x509::{ber, pem, wire, Certificate};
use tlvcore_x509::{AlgorithmIdentifier, Extension, SubjectPublicKeyInfo, Validity};

/// The certificate with both names kept as elements, to show what the
/// SEQUENCE OF SET OF of names costs (one allocation per RDN and per name).
#[derive(DerSequence)]
pub struct FlatNamesTbs<'a> {
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub serial_number: Integer<'a>,
    pub signature: AlgorithmIdentifier<'a>,
    pub issuer: Any<'a>,
    pub validity: Validity,
    pub subject: Any<'a>,
    pub subject_public_key_info: SubjectPublicKeyInfo<'a>,
    #[tag_implicit(1)]
    #[optional]
    pub issuer_unique_id: Option<BitString<'a>>,
    #[tag_implicit(2)]
    #[optional]
    pub subject_unique_id: Option<BitString<'a>>,
    #[tag_explicit(3)]
    #[optional]
    pub extensions: Option<LazySequenceOf<'a, Extension<'a>>>,
}

#[derive(DerSequence)]
pub struct FlatNamesCertificate<'a> {
    pub tbs_certificate: FlatNamesTbs<'a>,
    pub signature_algorithm: AlgorithmIdentifier<'a>,
    pub signature_value: BitString<'a>,
}

fn main() {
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
    let headers: usize = certs
        .iter()
        .map(|c| bare_walk(c).expect("well-formed"))
        .sum();
    println!(
        "decode_certs: {} certificates, {} bytes, {} headers, from {}",
        certs.len(),
        bytes,
        headers,
        path
    );

    let mut walk = || {
        for c in &certs {
            keep(bare_walk(keep(c)));
        }
    };
    let mut der = || {
        for c in &certs {
            keep(<Certificate as FromDer>::from_der(keep(c)).is_ok());
        }
    };
    let mut ber = || {
        for c in &certs {
            keep(<ber::Certificate as FromBer>::from_ber(keep(c)).is_ok());
        }
    };
    let mut wire = || {
        for c in &certs {
            keep(<wire::Certificate as FromDer>::from_der(keep(c)).is_ok());
        }
    };
    let mut flat_names = || {
        for c in &certs {
            keep(<FlatNamesCertificate as FromDer>::from_der(keep(c)).is_ok());
        }
    };
    // The runtime alone: every element read as an Any and descended into,
    // no typed field; it tells the runtime's share of the derived figures.
    let mut tree = || {
        for c in &certs {
            if let Ok((_, any)) = tlvcore::Any::read_der(keep(c)) {
                let mut n = 0usize;
                keep(any.walk(true, &mut |_, _| n += 1).is_ok());
                keep(n);
            }
        }
    };
    // DECODE_CERTS_ONLY=NAME runs that loop alone, for a profiler.
    if let Ok(only) = std::env::var("DECODE_CERTS_ONLY") {
        let mut jobs: [(&str, &mut dyn FnMut()); 6] = [
            ("walk", &mut walk),
            ("der", &mut der),
            ("ber", &mut ber),
            ("wire", &mut wire),
            ("tree", &mut tree),
            ("flat names", &mut flat_names),
        ];
        let job = jobs
            .iter_mut()
            .find(|(name, _)| *name == only)
            .unwrap_or_else(|| panic!("no loop named {:?}", only));
        for _ in 0..20_000 {
            (job.1)();
        }
        return;
    }
    let ns = measure(
        &mut [
            ("walk", &mut walk),
            ("der", &mut der),
            ("ber", &mut ber),
            ("wire", &mut wire),
            ("tree", &mut tree),
            ("flat names", &mut flat_names),
        ],
        21,
        20,
    );
    let base = "bare header walk";
    report(
        "bundle, DerSequence Certificate",
        ns[1],
        base,
        ns[0],
        Some(2.0),
    );
    report(
        "bundle, BerSequence Certificate",
        ns[2],
        base,
        ns[0],
        Some(2.0),
    );
    report(
        "bundle, DerSequence wire::Certificate",
        ns[3],
        base,
        ns[0],
        Some(2.0),
    );
    report(
        "bundle, runtime Any tree (no derive)",
        ns[4],
        base,
        ns[0],
        None,
    );
    report(
        "bundle, DerSequence Certificate",
        ns[1],
        "runtime Any tree",
        ns[4],
        None,
    );
    report("bundle, names kept as Any", ns[5], base, ns[0], None);
}
