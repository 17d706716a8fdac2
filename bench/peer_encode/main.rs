// DER re-encoding of the system CA bundle through tlvcore-x509's derived
// certificate beside the comparison library (the `asn1` 0.12 crate and its
// derives) over the same structures, and beside our own decode, in one run.
// bench/peer_encode.sh builds it in a scratch crate outside the workspace.

#[path = "../bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::ToDer;
use tlvcore_x509::{pem, Certificate};

/// The certificate in the comparison library's derives, field for field as
/// tlvcore-x509 has it. Its lazy collections re-read and re-write every
/// element when written, where ours write back the content they were read
/// from, so names and extension lists come in two shapes: its lazy
/// collections (`Certificate`, the library used as its API asks) and raw
/// elements (`RawCertificate`, the same copy of the content that ours
/// does). The times stay raw elements on both sides (ours keeps a Time as
/// `Any`), and so do algorithm parameters and attribute values.
mod peer {
    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct AlgorithmIdentifier<'a> {
        pub algorithm: asn1::ObjectIdentifier,
        pub parameters: Option<asn1::Tlv<'a>>,
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write, PartialEq)]
    pub struct AttributeTypeAndValue<'a> {
        pub attr_type: asn1::ObjectIdentifier,
        pub attr_value: asn1::Tlv<'a>,
    }

    pub type Name<'a> = asn1::SequenceOf<'a, asn1::SetOf<'a, AttributeTypeAndValue<'a>>>;

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct Validity<'a> {
        pub not_before: asn1::Tlv<'a>,
        pub not_after: asn1::Tlv<'a>,
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct SubjectPublicKeyInfo<'a> {
        pub algorithm: AlgorithmIdentifier<'a>,
        pub subject_public_key: asn1::BitString<'a>,
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct Extension<'a> {
        pub extn_id: asn1::ObjectIdentifier,
        #[default(false)]
        pub critical: bool,
        pub extn_value: &'a [u8],
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct TbsCertificate<'a> {
        #[explicit(0)]
        #[default(0u32)]
        pub version: u32,
        pub serial_number: asn1::BigInt<'a>,
        pub signature: AlgorithmIdentifier<'a>,
        pub issuer: Name<'a>,
        pub validity: Validity<'a>,
        pub subject: Name<'a>,
        pub subject_public_key_info: SubjectPublicKeyInfo<'a>,
        #[implicit(1)]
        pub issuer_unique_id: Option<asn1::BitString<'a>>,
        #[implicit(2)]
        pub subject_unique_id: Option<asn1::BitString<'a>>,
        #[explicit(3)]
        pub extensions: Option<asn1::SequenceOf<'a, Extension<'a>>>,
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct Certificate<'a> {
        pub tbs_certificate: TbsCertificate<'a>,
        pub signature_algorithm: AlgorithmIdentifier<'a>,
        pub signature_value: asn1::BitString<'a>,
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct RawTbsCertificate<'a> {
        #[explicit(0)]
        #[default(0u32)]
        pub version: u32,
        pub serial_number: asn1::BigInt<'a>,
        pub signature: AlgorithmIdentifier<'a>,
        pub issuer: asn1::Tlv<'a>,
        pub validity: Validity<'a>,
        pub subject: asn1::Tlv<'a>,
        pub subject_public_key_info: SubjectPublicKeyInfo<'a>,
        #[implicit(1)]
        pub issuer_unique_id: Option<asn1::BitString<'a>>,
        #[implicit(2)]
        pub subject_unique_id: Option<asn1::BitString<'a>>,
        #[explicit(3)]
        pub extensions: Option<asn1::Tlv<'a>>,
    }

    #[derive(asn1::Asn1Read, asn1::Asn1Write)]
    pub struct RawCertificate<'a> {
        pub tbs_certificate: RawTbsCertificate<'a>,
        pub signature_algorithm: AlgorithmIdentifier<'a>,
        pub signature_value: asn1::BitString<'a>,
    }
}

/// Why a certificate left the timed set, if it did: any of the three
/// decoders failing to read it or to write back the bytes it came as.
fn fault(der: &[u8]) -> Option<String> {
    let ours = match Certificate::from_der_exact(der) {
        Ok(c) => match c.to_der_vec() {
            Ok(v) if v == der => None,
            Ok(_) => Some("ours: re-encoding differs".to_string()),
            Err(e) => Some(format!("ours: re-encoding failed: {:?}", e)),
        },
        Err(e) => Some(format!("ours: decode failed {}", e)),
    };
    let faults: Vec<String> = [
        ours,
        peer_fault::<peer::Certificate>(der, "peer"),
        peer_fault::<peer::RawCertificate>(der, "peer, raw lists"),
    ]
    .into_iter()
    .flatten()
    .collect();
    if faults.is_empty() {
        None
    } else {
        Some(faults.join("; "))
    }
}

fn peer_fault<'a, T>(der: &'a [u8], who: &str) -> Option<String>
where
    T: asn1::Asn1Readable<'a> + asn1::Asn1Writable,
{
    match asn1::parse_single::<T>(der) {
        Ok(c) => match asn1::write_single(&c) {
            Ok(v) if v == der => None,
            Ok(_) => Some(format!("{}: re-encoding differs", who)),
            Err(e) => Some(format!("{}: re-encoding failed: {:?}", who, e)),
        },
        Err(e) => Some(format!("{}: decode failed: {:?}", who, e)),
    }
}

fn main() {
    let path = std::env::args()
        .nth(1)
        .unwrap_or_else(|| "/etc/ssl/certs/ca-certificates.crt".into());
    let bundle = std::fs::read_to_string(&path).unwrap_or_else(|e| panic!("{}: {}", path, e));
    let blocks = pem::parse_blocks(&bundle);
    let unreadable = blocks.iter().filter(|b| b.is_err()).count();
    let all: Vec<Vec<u8>> = blocks
        .into_iter()
        .filter_map(|b| b.ok())
        .filter(|b| b.label == "CERTIFICATE")
        .map(|b| b.der)
        .collect();

    // Both sides are timed on the certificates that both decode and write
    // back byte for byte, so that neither is credited for one it gave up on.
    let mut certs: Vec<&[u8]> = Vec::with_capacity(all.len());
    for (i, der) in all.iter().enumerate() {
        match fault(der) {
            None => certs.push(der),
            Some(why) => println!("peer_encode: certificate {} left out: {}", i, why),
        }
    }
    println!(
        "peer_encode: CA bundle {}: {} certificates, {} timed, {} left out, {} PEM blocks unreadable",
        path,
        all.len(),
        certs.len(),
        all.len() - certs.len(),
        unreadable
    );
    if certs.is_empty() {
        println!("peer_encode: no certificate both libraries round-trip, nothing to time");
        return;
    }
    let bytes: usize = certs.iter().map(|c| c.len()).sum();
    let ours: Vec<Certificate> = certs
        .iter()
        .map(|c| Certificate::from_der_exact(c).expect("decoded before"))
        .collect();
    let theirs: Vec<peer::Certificate> = certs
        .iter()
        .map(|c| asn1::parse_single(c).expect("decoded before"))
        .collect();
    let theirs_raw: Vec<peer::RawCertificate> = certs
        .iter()
        .map(|c| asn1::parse_single(c).expect("decoded before"))
        .collect();

    // The comparison library writes only into a vector of its own, so the
    // like-for-like figure is ours writing each certificate to a new vector
    // as well; encode_bench's figure, one buffer reused, is the one held
    // against our decode.
    let mut out = Vec::with_capacity(bytes);
    let mut ours_vec = || {
        for c in keep(&ours) {
            keep(c.to_der_vec().is_ok());
        }
    };
    let mut ours_buf = || {
        out.clear();
        for c in keep(&ours) {
            keep(c.write_der(&mut out).is_ok());
        }
    };
    let mut peer_write = || {
        for c in keep(&theirs) {
            keep(asn1::write_single(c).is_ok());
        }
    };
    let mut peer_raw_write = || {
        for c in keep(&theirs_raw) {
            keep(asn1::write_single(c).is_ok());
        }
    };
    let mut ours_decode = || {
        for c in keep(&certs) {
            keep(Certificate::from_der_exact(c).is_ok());
        }
    };
    let mut peer_decode = || {
        for c in keep(&certs) {
            keep(asn1::parse_single::<peer::Certificate>(c).is_ok());
        }
    };
    // Interleaved rounds and medians: on a shared, noisy machine the
    // absolute figures drift, and only ratios taken side by side in one
    // run mean something.
    let ns = measure(
        &mut [
            ("ours to_der_vec", &mut ours_vec),
            ("ours write_der", &mut ours_buf),
            ("peer write_single", &mut peer_write),
            ("peer write_single, raw lists", &mut peer_raw_write),
            ("ours decode", &mut ours_decode),
            ("peer decode", &mut peer_decode),
        ],
        31,
        20,
    );
    let per_cert: Vec<f64> = ns.iter().map(|t| t / certs.len() as f64).collect();
    println!(
        "peer_encode: {} certificates, {} bytes, ns per certificate",
        certs.len(),
        bytes
    );
    report(
        "CA bundle re-encoded, ours to_der_vec",
        per_cert[0],
        "peer write_single, lazy lists",
        per_cert[2],
        Some(1.0),
    );
    report(
        "CA bundle re-encoded, ours to_der_vec",
        per_cert[0],
        "peer write_single, raw lists",
        per_cert[3],
        Some(1.0),
    );
    report(
        "CA bundle, ours re-encode vs our decode",
        per_cert[1],
        "decoded, DER derives",
        per_cert[4],
        Some(3.0),
    );
    report(
        "CA bundle, peer re-encode vs its decode",
        per_cert[2],
        "decoded, peer, lazy lists",
        per_cert[5],
        None,
    );
}
