//! The CHOICE structures on the system's CA bundle: every validity Time,
//! every subject and issuer attribute that is a DirectoryString, and every
//! GeneralNames and CRL distribution point extension decode and are
//! written back byte for byte. Two GeneralName alternatives no certificate
//! of the bundle carries are built by hand, and so are the empty lists
//! their SIZE (1..MAX) refuses.

#![cfg(feature = "std")]

use std::str::FromStr;
use tlvcore::*;
use tlvcore_x509::choice::{
    CrlDistributionPoints, DirectoryString, EdiPartyName, GeneralName, GeneralNames, Time,
};
use tlvcore_x509::{pem, Certificate};

const CA_BUNDLE: &str = "/etc/ssl/certs/ca-certificates.crt";

fn bundle() -> Option<Vec<Vec<u8>>> {
    let text = match std::fs::read_to_string(CA_BUNDLE) {
        Ok(t) => t,
        Err(e) => {
            eprintln!("skipped: {}: {}", CA_BUNDLE, e);
            return None;
        }
    };
    Some(
        pem::parse_blocks(&text)
            .into_iter()
            .filter_map(|b| b.ok())
            .filter(|b| b.label == "CERTIFICATE")
            .map(|b| b.der)
            .collect(),
    )
}

fn round_trip<'a, T>(bytes: &'a [u8]) -> T
where
    T: FromDer<'a> + ToDer + std::fmt::Debug,
{
    let (rest, value) = T::from_der(bytes).unwrap_or_else(|e| panic!("{:?} on {:02x?}", e, bytes));
    assert!(rest.is_empty());
    assert_eq!(value.to_der_vec().unwrap(), bytes, "{:?}", value);
    value
}

#[test]
fn the_bundle_through_the_choices() {
    let certs = match bundle() {
        Some(c) => c,
        None => return,
    };
    let (mut strings, mut names, mut points) = (0, 0, 0);
    for der in &certs {
        let cert = Certificate::from_der_exact(der).expect("certificate");
        let tbs = cert.tbs();
        for t in [&tbs.validity.not_before, &tbs.validity.not_after] {
            let bytes = t.to_der_vec().unwrap();
            let time: Time = round_trip(&bytes);
            assert_eq!(time, *t);
            assert_eq!(matches!(time, Time::Utc(_)), bytes[0] == 0x17);
        }
        for name in [&tbs.issuer, &tbs.subject] {
            for rdn in name.iter() {
                for atv in rdn.iter() {
                    let bytes = atv.attr_value.to_der_vec().unwrap();
                    // countryName and a few others are PrintableString or
                    // IA5String by their own definitions.
                    if DirectoryString::probe(&atv.attr_value.header) {
                        let _: DirectoryString = round_trip(&bytes);
                        strings += 1;
                    }
                }
            }
        }
        for e in cert.extensions() {
            let value = e.extn_value.as_bytes();
            match e.extn_id.to_string().as_str() {
                "2.5.29.17" | "2.5.29.18" => {
                    let _: GeneralNames = round_trip(value);
                    names += 1;
                }
                "2.5.29.31" => {
                    let _: CrlDistributionPoints = round_trip(value);
                    points += 1;
                }
                _ => {}
            }
        }
    }
    assert!(strings > certs.len(), "{} DirectoryStrings", strings);
    eprintln!(
        "{} certificates: {} DirectoryStrings, {} GeneralNames, {} distribution point lists",
        certs.len(),
        strings,
        names,
        points
    );
}

/// x400Address and ediPartyName, which openssl cannot write: an implicitly
/// tagged SEQUENCE each, the latter holding DirectoryStrings under explicit
/// tags.
#[test]
fn the_alternatives_no_certificate_carries() {
    let (_, name) = GeneralName::from_der(&[0xa3, 0x00]).unwrap();
    assert!(matches!(name, GeneralName::X400Address(_)));
    assert_eq!(name.to_der_vec().unwrap(), [0xa3, 0x00]);

    let party = [
        0xa5, 0x0b, // [5] IMPLICIT EDIPartyName
        0xa0, 0x03, 0x13, 0x01, b'A', // nameAssigner [0] PrintableString
        0xa1, 0x04, 0x0c, 0x02, b'p', b'n', // partyName [1] UTF8String
    ];
    let (_, name) = GeneralName::from_der(&party).unwrap();
    match &name {
        GeneralName::EdiPartyName(EdiPartyName {
            name_assigner: Some(DirectoryString::Printable(a)),
            party_name: DirectoryString::Utf8(p),
        }) => assert_eq!((a.as_str(), p.as_str()), ("A", "pn")),
        other => panic!("{:?}", other),
    }
    assert_eq!(name.to_der_vec().unwrap(), party);
    // [9] is no alternative.
    let err = Error::from(GeneralName::from_der(&[0x89, 0x00]).unwrap_err());
    assert_eq!(
        err.to_string(),
        "no alternative of GeneralName has the tag [9]; expected one of [0], [1], [2], [3], [4], [5], [6], [7], [8]"
    );
}

/// SIZE (1..MAX) on the lists RFC 5280 wants non-empty: an empty one is
/// refused where it lies, through the extension parser as by the types,
/// and none can be written.
#[test]
fn empty_name_and_distribution_point_lists_are_refused() {
    use tlvcore_x509::ext;
    // (extnID, extnValue, where the error lies in it)
    let cases: [(&str, &[u8], &str); 5] = [
        (
            "2.5.29.17",
            b"\x30\x00",
            "at byte 0: GeneralNames: size 0 outside SIZE (1..MAX)",
        ),
        (
            "2.5.29.37",
            b"\x30\x00",
            "at byte 0: ExtKeyUsage: size 0 outside SIZE (1..MAX)",
        ),
        (
            "2.5.29.31",
            b"\x30\x00",
            "at byte 0: CrlDistributionPoints: size 0 outside SIZE (1..MAX)",
        ),
        // A distribution point whose cRLIssuer [2] GeneralNames is empty.
        (
            "2.5.29.31",
            b"\x30\x04\x30\x02\xa2\x00",
            "at byte 4: CrlDistributionPoints > SEQUENCE > crl_issuer [2]: size 0 outside SIZE (1..MAX)",
        ),
        // authorityCertIssuer [1] GeneralNames, empty.
        (
            "2.5.29.35",
            b"\x30\x02\xa1\x00",
            "at byte 2: AuthorityKeyIdentifier > authority_cert_issuer [1]: size 0 outside SIZE (1..MAX)",
        ),
    ];
    for (oid, value, want) in cases.iter() {
        let extension = tlvcore_x509::Extension {
            extn_id: Oid::from_str(oid).unwrap(),
            critical: false,
            extn_value: OctetString::new(*value),
        };
        let err = extension.parse().unwrap_err();
        assert!(
            err.ends_with(want.split(": ").last().unwrap()),
            "{}: {}",
            oid,
            err
        );
        let located = match *oid {
            "2.5.29.17" => ext::GeneralNames::from_der_exact(value).map(|_| ()),
            "2.5.29.37" => ext::ExtKeyUsage::from_der_exact(value).map(|_| ()),
            "2.5.29.35" => ext::AuthorityKeyIdentifier::from_der_exact(value).map(|_| ()),
            _ => CrlDistributionPoints::from_der_exact(value).map(|_| ()),
        };
        assert_eq!(located.unwrap_err().to_string(), *want, "{}", oid);
    }
    assert!(GeneralNames(vec![]).to_der_vec().is_err());
    assert!(CrlDistributionPoints(vec![]).to_der_vec().is_err());
    let (_, one) = GeneralNames::from_der(b"\x30\x03\x82\x01a").unwrap();
    assert_eq!(one.to_der_vec().unwrap(), b"\x30\x03\x82\x01a");
}
