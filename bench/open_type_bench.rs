// Benchmark of an open-type field: the CA bundle's sha256WithRSAEncryption
// AlgorithmIdentifiers read with their parameters chosen by the identifier,
// from an open type of that one alternative (target: at most 1.2x) and
// from the twelve of tests/e2e's AlgorithmParameters, against the same
// struct whose field reads that alternative's type, `Option<Null>`, with no
// choice at all, and against the derived struct of the same two fields.
// Then whole certificates with typed parameters and extension values
// beside the untyped derived certificate.

#[path = "bench_util.rs"]
#[allow(dead_code)]
mod bench_util;

use bench_util::{keep, measure, report};
use tlvcore::__private_0_1::{read_alternative, ReadRules};
use tlvcore::*;
use tlvcore_e2e::open::{self, AlgorithmIdentifier, Identified};

/// The alternative as a plain field: read whatever the identifier.
pub struct PlainNull(pub Option<Null>);

impl<'a> OpenType<'a> for PlainNull {
    const IDS: &'static [Oid<'static>] = &[];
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
pub enum OneAlternative<'a> {
    Sha256WithRsa(Option<Null>),
    Other(Option<Any<'a>>),
}

impl<'a> OpenType<'a> for OneAlternative<'a> {
    const IDS: &'static [Oid<'static>] = &[open::ids::SHA256_WITH_RSA];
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
                Ok((rest, OneAlternative::Sha256WithRsa(v)))
            }
            _ => {
                let (rest, v) = read_alternative(bytes, rules)?;
                Ok((rest, OneAlternative::Other(v)))
            }
        }
    }
    fn id(&self) -> Option<Oid<'static>> {
        match self {
            OneAlternative::Sha256WithRsa(_) => Some(Self::IDS[0].clone()),
            OneAlternative::Other(_) => None,
        }
    }
}

/// The same two fields through the derive.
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
            keep(<Identified<PlainNull> as FromDer>::from_der(keep(a)).is_ok());
        }
    };
    let mut one = || {
        for a in &algs {
            keep(<Identified<OneAlternative> as FromDer>::from_der(keep(a)).is_ok());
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
    let ns = measure(
        &mut [
            ("plain", &mut plain),
            ("one", &mut one),
            ("twelve", &mut twelve),
            ("derived", &mut derived),
            ("untyped", &mut untyped_certs),
            ("typed", &mut typed_certs),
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
        "bundle, typed parameters and extensions",
        ns[5],
        "DerSequence Certificate",
        ns[4],
        None,
    );
}
