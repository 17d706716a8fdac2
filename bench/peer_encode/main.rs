// DER re-encoding of the system CA bundle through tlvcore-x509's derived
// certificate beside the comparison library (the `asn1` 0.12 crate and its
// derives) over the same structures, and beside our own decode, in one run;
// then a SEQUENCE nested 1 to 64 deep encoded by both.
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

/// A SEQUENCE nested `depth` deep, one more INTEGER at each level: the
/// length of every level's header depends on all the levels below it,
/// which an encoder that measures each level anew pays for at each level.
trait Nested {
    fn build() -> Self;
}

// The levels, written once for both derives: `$first` holds two INTEGERs,
// each level after it the one before and one INTEGER more.
macro_rules! nested {
    ($derive:path, $first:ident; $($name:ident($inner:ident)),*) => {
        #[derive($derive)]
        pub struct $first {
            pub x: u32,
            pub y: u32,
        }
        impl Nested for $first {
            fn build() -> Self {
                $first { x: 1, y: 2 }
            }
        }
        $(
        #[derive($derive)]
        pub struct $name {
            pub inner: $inner,
            pub z: u32,
        }
        impl Nested for $name {
            fn build() -> Self {
                $name { inner: $inner::build(), z: 300 }
            }
        }
        )*
    };
}

nested!(
    tlvcore::ToDerSequence,
    L1;
    L2(L1),
    L3(L2),
    L4(L3),
    L5(L4),
    L6(L5),
    L7(L6),
    L8(L7),
    L9(L8),
    L10(L9),
    L11(L10),
    L12(L11),
    L13(L12),
    L14(L13),
    L15(L14),
    L16(L15),
    L17(L16),
    L18(L17),
    L19(L18),
    L20(L19),
    L21(L20),
    L22(L21),
    L23(L22),
    L24(L23),
    L25(L24),
    L26(L25),
    L27(L26),
    L28(L27),
    L29(L28),
    L30(L29),
    L31(L30),
    L32(L31),
    L33(L32),
    L34(L33),
    L35(L34),
    L36(L35),
    L37(L36),
    L38(L37),
    L39(L38),
    L40(L39),
    L41(L40),
    L42(L41),
    L43(L42),
    L44(L43),
    L45(L44),
    L46(L45),
    L47(L46),
    L48(L47),
    L49(L48),
    L50(L49),
    L51(L50),
    L52(L51),
    L53(L52),
    L54(L53),
    L55(L54),
    L56(L55),
    L57(L56),
    L58(L57),
    L59(L58),
    L60(L59),
    L61(L60),
    L62(L61),
    L63(L62),
    L64(L63)
);
nested!(
    asn1::Asn1Write,
    P1;
    P2(P1),
    P3(P2),
    P4(P3),
    P5(P4),
    P6(P5),
    P7(P6),
    P8(P7),
    P9(P8),
    P10(P9),
    P11(P10),
    P12(P11),
    P13(P12),
    P14(P13),
    P15(P14),
    P16(P15),
    P17(P16),
    P18(P17),
    P19(P18),
    P20(P19),
    P21(P20),
    P22(P21),
    P23(P22),
    P24(P23),
    P25(P24),
    P26(P25),
    P27(P26),
    P28(P27),
    P29(P28),
    P30(P29),
    P31(P30),
    P32(P31),
    P33(P32),
    P34(P33),
    P35(P34),
    P36(P35),
    P37(P36),
    P38(P37),
    P39(P38),
    P40(P39),
    P41(P40),
    P42(P41),
    P43(P42),
    P44(P43),
    P45(P44),
    P46(P45),
    P47(P46),
    P48(P47),
    P49(P48),
    P50(P49),
    P51(P50),
    P52(P51),
    P53(P52),
    P54(P53),
    P55(P54),
    P56(P55),
    P57(P56),
    P58(P57),
    P59(P58),
    P60(P59),
    P61(P60),
    P62(P61),
    P63(P62),
    P64(P63)
);

/// Ours and the library's encoders of a SEQUENCE nested 1, 4, 16 and 64
/// deep, each into a new vector, timed in one run. Our encoders spend the
/// nesting budget, which by default stops short of 64 levels.
fn nesting() {
    tlvcore::with_depth_limit(128, nesting_timed);
}

fn nesting_timed() {
    let ours: (L1, L4, L16, L64) = (
        Nested::build(),
        Nested::build(),
        Nested::build(),
        Nested::build(),
    );
    let theirs: (P1, P4, P16, P64) = (
        Nested::build(),
        Nested::build(),
        Nested::build(),
        Nested::build(),
    );
    let pairs = [
        (ours.0.to_der_vec().ok(), asn1::write_single(&theirs.0).ok()),
        (ours.1.to_der_vec().ok(), asn1::write_single(&theirs.1).ok()),
        (ours.2.to_der_vec().ok(), asn1::write_single(&theirs.2).ok()),
        (ours.3.to_der_vec().ok(), asn1::write_single(&theirs.3).ok()),
    ];
    for (o, p) in pairs.iter() {
        assert!(
            o.is_some() && o == p,
            "both encoders write the same bytes: {:02x?} {:02x?}",
            o,
            p
        );
    }
    let mut o1 = || {
        keep(keep(&ours.0).to_der_vec().is_ok());
    };
    let mut o4 = || {
        keep(keep(&ours.1).to_der_vec().is_ok());
    };
    let mut o16 = || {
        keep(keep(&ours.2).to_der_vec().is_ok());
    };
    let mut o64 = || {
        keep(keep(&ours.3).to_der_vec().is_ok());
    };
    let mut p1 = || {
        keep(asn1::write_single(keep(&theirs.0)).is_ok());
    };
    let mut p4 = || {
        keep(asn1::write_single(keep(&theirs.1)).is_ok());
    };
    let mut p16 = || {
        keep(asn1::write_single(keep(&theirs.2)).is_ok());
    };
    let mut p64 = || {
        keep(asn1::write_single(keep(&theirs.3)).is_ok());
    };
    let ns = measure(
        &mut [
            ("ours 1", &mut o1 as &mut dyn FnMut()),
            ("peer 1", &mut p1),
            ("ours 4", &mut o4),
            ("peer 4", &mut p4),
            ("ours 16", &mut o16),
            ("peer 16", &mut p16),
            ("ours 64", &mut o64),
            ("peer 64", &mut p64),
        ],
        31,
        2000,
    );
    for (k, depth) in [1, 4, 16, 64].iter().enumerate() {
        let bytes = pairs[k].0.as_ref().map_or(0, Vec::len);
        report(
            &format!("SEQUENCE nested {} deep ({} bytes), ours", depth, bytes),
            ns[2 * k],
            "peer write_single",
            ns[2 * k + 1],
            Some(1.2),
        );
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

    nesting();
}
