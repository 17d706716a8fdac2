// Benchmark of an open-type field: the CA bundle's sha256WithRSAEncryption
// AlgorithmIdentifiers read with their parameters chosen by the identifier,
// from a derived open type of that one alternative (target: at most 1.2x)
// and from the twelve of tests/x509's AlgorithmParameters, against the same
// derived struct whose open-type field reads that alternative's type,
// `Option<Null>`, whatever the identifier, and against the derived struct
// of the same two fields with no open type at all; the derived open type
// of one beside the same written by hand, and the twelve once more with
// the value forgotten rather than dropped: the larger enum's drop glue is
// the type's cost, not the reading's. Then whole certificates with
// typed parameters and extension values beside the derived certificate of
// tests/x509, whose algorithm parameters are typed and extension values
// octets, and that certificate with every value then read through its
// extension_values().

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::open::{read_alternative, ReadRules};
use tlvcore::*;
use tlvcore_e2e::open::{self, AlgorithmIdentifier};

/// The alternative as a plain field: read whatever the identifier.
pub struct PlainNull(pub Option<Null>);

impl<'a> OpenType<'a> for PlainNull {
    const IDS: &'static [Oid<'static>] = &[];
    // A NULL nests nothing, so the struct around it spends no level of the
    // nesting budget, as the derived open types of flat alternatives say.
    const NESTS: bool = false;
    #[inline]
    fn decode_defined_by(
        _: &Oid<'a>,
        bytes: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self> {
        let (rest, v) = read_alternative(bytes, rules)?;
        Ok((rest, PlainNull(v)))
    }
    fn id(&self) -> Option<Oid<'static>> {
        None
    }
}

/// An open type of that one alternative and a catch-all.
#[derive(OpenType)]
pub enum OneAlternative<'a> {
    #[oid(open::ids::SHA256_WITH_RSA)]
    Sha256WithRsa(Option<Null>),
    #[other]
    Other(Option<Any<'a>>),
}

/// The same written by hand.
pub enum HandWritten<'a> {
    Sha256WithRsa(Option<Null>),
    Other(Option<Any<'a>>),
}

impl<'a> OpenType<'a> for HandWritten<'a> {
    const IDS: &'static [Oid<'static>] = &[open::ids::SHA256_WITH_RSA];
    const NESTS: bool = false;
    #[inline]
    fn decode_defined_by(
        id: &Oid<'a>,
        bytes: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self> {
        const SHA256_RSA: u64 = open::ids::SHA256_WITH_RSA.const_selector();
        match id.selector() {
            SHA256_RSA if *id == Self::IDS[0] => {
                let (rest, v) = read_alternative(bytes, rules)?;
                Ok((rest, HandWritten::Sha256WithRsa(v)))
            }
            _ => {
                let (rest, v) = read_alternative(bytes, rules)?;
                Ok((rest, HandWritten::Other(v)))
            }
        }
    }
    fn id(&self) -> Option<Oid<'static>> {
        match self {
            HandWritten::Sha256WithRsa(_) => Some(Self::IDS[0].clone()),
            HandWritten::Other(_) => None,
        }
    }
}

/// The struct around each of them.
#[derive(DerSequence)]
pub struct Plain<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: PlainNull,
}

#[derive(DerSequence)]
pub struct One<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: OneAlternative<'a>,
}

#[derive(DerSequence)]
pub struct Hand<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: HandWritten<'a>,
}

/// The same two fields with no open type.
#[derive(DerSequence)]
pub struct DerivedRsa<'a> {
    pub algorithm: Oid<'a>,
    #[optional]
    pub parameters: Option<Null>,
}

fn main() {
    let certs = tlvcore_e2e::ca_certificates();
    // Each certificate's signatureAlgorithm element, where it is
    // sha256WithRSAEncryption with NULL.
    let sha256 = open::ids::SHA256_WITH_RSA;
    let algs: Vec<Vec<u8>> = certs
        .iter()
        .filter_map(|c| {
            let (_, cert) = <tlvcore_x509::Certificate as FromDer>::from_der(c).ok()?;
            let alg = cert.signature_algorithm;
            (alg.algorithm == sha256).then(|| alg.to_der_vec().unwrap())
        })
        .collect();
    println!(
        "open_type: {} sha256WithRSAEncryption identifiers and {} certificates, from {}",
        algs.len(),
        certs.len(),
        tlvcore_e2e::CA_BUNDLE
    );

    let mut plain = || {
        for a in &algs {
            keep(<Plain as FromDer>::from_der(keep(a)).is_ok());
        }
    };
    let mut one = || {
        for a in &algs {
            keep(<One as FromDer>::from_der(keep(a)).is_ok());
        }
    };
    let mut twelve = || {
        for a in &algs {
            keep(<AlgorithmIdentifier as FromDer>::from_der(keep(a)).is_ok());
        }
    };
    let mut derived = || {
        for a in &algs {
            keep(<DerivedRsa as FromDer>::from_der(keep(a)).is_ok());
        }
    };
    let mut twelve_kept = || {
        for a in &algs {
            let read = <AlgorithmIdentifier as FromDer>::from_der(keep(a));
            keep(read.map(|(_, v)| core::mem::forget(v)).is_ok());
        }
    };
    let mut hand = || {
        for a in &algs {
            keep(<Hand as FromDer>::from_der(keep(a)).is_ok());
        }
    };
    let mut untyped_certs = || {
        for c in &certs {
            keep(<tlvcore_x509::Certificate as FromDer>::from_der(keep(c)).is_ok());
        }
    };
    let mut typed_certs = || {
        for c in &certs {
            keep(<open::Certificate as FromDer>::from_der(keep(c)).is_ok());
        }
    };
    let mut values_after = || {
        for c in &certs {
            if let Ok((_, cert)) = <tlvcore_x509::Certificate as FromDer>::from_der(keep(c)) {
                for (_, v) in cert.extension_values() {
                    keep(v.is_ok());
                }
            }
        }
    };
    let ns = measure(
        &mut [
            ("plain", &mut plain),
            ("one", &mut one),
            ("twelve", &mut twelve),
            ("derived", &mut derived),
            ("untyped", &mut untyped_certs),
            ("typed", &mut typed_certs),
            ("hand", &mut hand),
            ("twelve kept", &mut twelve_kept),
            ("values after", &mut values_after),
        ],
        31,
        200,
    );
    let plain_field = "the alternative as a plain field";
    report(
        "open type of 1 alternative",
        ns[1],
        plain_field,
        ns[0],
        Some(1.2),
    );
    report("open type of 12, the 4th", ns[2], plain_field, ns[0], None);
    report(
        "open type of 12, the 4th",
        ns[2],
        "DerSequence {Oid, Option<Null>}",
        ns[3],
        None,
    );
    report(
        "open type of 12, the 4th, not dropped",
        ns[7],
        plain_field,
        ns[0],
        None,
    );
    report(
        "derived open type of 1",
        ns[1],
        "the same written by hand",
        ns[6],
        None,
    );
    report(
        "bundle, typed parameters and extensions",
        ns[5],
        "DerSequence Certificate",
        ns[4],
        None,
    );
    report(
        "bundle, then extension_values()",
        ns[8],
        "DerSequence Certificate",
        ns[4],
        None,
    );
}
