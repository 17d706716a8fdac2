//! The Certificate that `tlvderive asn1` generated from RFC 3280's
//! PKIX1Explicit88 decodes every certificate of the system CA bundle with
//! the values the hand-written structures of tests/x509 read, and encodes
//! each back to its bytes.
use tlvcore::*;
use tlvcore_asn1::generated::authentication_framework as x509;
use tlvcore_asn1::generated::pkix1_explicit88 as gen;
use tlvcore_asn1::generated::pkix1_implicit88 as implicit;
use tlvcore_x509 as hand;

const BUNDLE: &str = "/etc/ssl/certs/ca-certificates.crt";

fn bundle() -> Option<Vec<Vec<u8>>> {
    let text = match std::fs::read_to_string(BUNDLE) {
        Ok(text) => text,
        Err(e) => {
            eprintln!("skipped: {}: {}", BUNDLE, e);
            return None;
        }
    };
    let blocks = hand::pem::parse_blocks(&text);
    Some(
        blocks
            .into_iter()
            .map(|b| b.expect("a PEM block").der)
            .collect(),
    )
}

fn time_text(t: &gen::Time) -> String {
    match t {
        gen::Time::UtcTime(u) => u.to_string(),
        gen::Time::GeneralTime(g) => g.to_string(),
    }
}

fn hand_time_text(t: &tlvcore_x509::choice::Time) -> String {
    match t {
        tlvcore_x509::choice::Time::Utc(u) => u.to_string(),
        tlvcore_x509::choice::Time::General(g) => g.to_string(),
    }
}

/// A name as (type, value element) pairs, RDN by RDN.
fn gen_name(name: &gen::Name) -> Vec<Vec<(Vec<u8>, Vec<u8>)>> {
    let gen::Name::RdnSequence(rdns) = name;
    rdns.iter()
        .map(|rdn| {
            rdn.0
                .iter()
                .map(|atv| {
                    (
                        atv.r#type.as_bytes().to_vec(),
                        atv.value.to_der_vec().unwrap(),
                    )
                })
                .collect()
        })
        .collect()
}

fn hand_name(name: &hand::Name) -> Vec<Vec<(Vec<u8>, Vec<u8>)>> {
    name.iter()
        .map(|rdn| {
            rdn.iter()
                .map(|atv| {
                    (
                        atv.attr_type.as_bytes().to_vec(),
                        atv.attr_value.to_der_vec().unwrap(),
                    )
                })
                .collect()
        })
        .collect()
}

#[test]
fn generated_certificate_reads_the_ca_bundle_as_the_hand_written_one() {
    let certs = match bundle() {
        Some(certs) => certs,
        None => return,
    };
    assert!(!certs.is_empty());
    for (k, der) in certs.iter().enumerate() {
        let h = hand::Certificate::from_der_exact(der).expect("the hand-written certificate");
        let g = match gen::Certificate::from_der_exact(der) {
            Ok(g) => g,
            Err(e) => panic!("certificate {}: {}", k, e),
        };
        let (ht, gt) = (h.tbs(), &g.tbs_certificate);
        assert_eq!(gt.version, i64::from(ht.version), "certificate {}", k);
        assert_eq!(gt.serial_number.as_bytes(), ht.serial_number.as_bytes());
        assert_eq!(gt.signature.algorithm, ht.signature.algorithm);
        assert_eq!(
            gt.signature
                .parameters
                .as_ref()
                .map(|p| p.to_der_vec().unwrap()),
            ht.signature.parameters_der()
        );
        assert_eq!(
            gen_name(&gt.issuer),
            hand_name(&ht.issuer),
            "certificate {}",
            k
        );
        assert_eq!(
            gen_name(&gt.subject),
            hand_name(&ht.subject),
            "certificate {}",
            k
        );
        assert_eq!(
            time_text(&gt.validity.not_before),
            hand_time_text(&ht.validity.not_before)
        );
        assert_eq!(
            time_text(&gt.validity.not_after),
            hand_time_text(&ht.validity.not_after)
        );
        let (gk, hk) = (&gt.subject_public_key_info, &ht.subject_public_key_info);
        assert_eq!(gk.algorithm.algorithm, hk.algorithm.algorithm);
        assert_eq!(gk.subject_public_key, hk.subject_public_key);
        let gen_ext: Vec<_> = gt
            .extensions
            .iter()
            .flatten()
            .map(|e| {
                (
                    e.extn_id.clone(),
                    e.critical,
                    e.extn_value.as_bytes().to_vec(),
                )
            })
            .collect();
        let hand_ext: Vec<_> = h
            .extensions()
            .map(|e| {
                (
                    e.extn_id.clone(),
                    e.critical,
                    e.extn_value.as_bytes().to_vec(),
                )
            })
            .collect();
        assert_eq!(gen_ext, hand_ext, "certificate {}", k);
        // The module's identifiers are constants that compare with the
        // decoded ones.
        let basic = gt
            .extensions
            .iter()
            .flatten()
            .filter(|e| e.extn_id == implicit::ID_CE_BASIC_CONSTRAINTS)
            .count();
        let by_text = h
            .extensions()
            .filter(|e| e.extn_id.to_string() == "2.5.29.19")
            .count();
        assert_eq!(basic, by_text, "certificate {}", k);
        assert_eq!(
            g.signature_algorithm.algorithm,
            h.signature_algorithm.algorithm
        );
        assert_eq!(g.signature, h.signature_value);
        // Back to the same bytes.
        assert_eq!(
            &g.to_der_vec().unwrap(),
            der,
            "certificate {} re-encoded",
            k
        );
    }
    eprintln!("{} certificates read alike and re-encoded", certs.len());
}

/// X.509's own 2019 module, where Certificate is SIGNED{TBSCertificate}
/// expanded, reads and writes back the same certificates.
#[test]
fn generated_x509_2019_certificate_reads_the_ca_bundle() {
    let certs = match bundle() {
        Some(certs) => certs,
        None => return,
    };
    for (k, der) in certs.iter().enumerate() {
        let h = hand::Certificate::from_der_exact(der).expect("the hand-written certificate");
        let c = match x509::Certificate::from_der_exact(der) {
            Ok(c) => c,
            Err(e) => panic!("certificate {}: {}", k, e),
        };
        let tbs = &c.to_be_signed;
        assert_eq!(
            tbs.serial_number.as_bytes(),
            h.tbs().serial_number.as_bytes()
        );
        assert_eq!(
            c.algorithm_identifier.algorithm,
            h.signature_algorithm.algorithm
        );
        assert!(c.alt_algorithm_identifier.is_none() && c.alt_signature.is_none());
        assert_eq!(
            &c.to_der_vec().unwrap(),
            der,
            "certificate {} re-encoded",
            k
        );
    }
}
