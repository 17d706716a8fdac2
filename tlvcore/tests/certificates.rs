//! Real data: every certificate of the system CA bundle read as an `Any`
//! tree and through typed fields, re-encoded byte for byte, and a sample
//! compared with what openssl reports.

mod common;
use common::{pem_certificates, CA_BUNDLE};
use std::convert::TryFrom;
use std::process::Command;
use tlvcore::*;

fn bundle() -> Vec<Vec<u8>> {
    let pem = std::fs::read_to_string(CA_BUNDLE)
        .unwrap_or_else(|e| panic!("{}: {} (install the ca-certificates package)", CA_BUNDLE, e));
    let certs = pem_certificates(&pem);
    assert!(!certs.is_empty(), "no certificates in {}", CA_BUNDLE);
    certs
}

/// Re-encodes an `Any` tree from its leaves up: equal bytes prove that the
/// tree holds every header and every octet of the input.
fn rebuild(any: &Any) -> Vec<u8> {
    if !any.header.constructed {
        return any.to_der_vec().unwrap();
    }
    let mut content = Vec::new();
    for child in any.children(true) {
        content.extend(rebuild(&child.unwrap()));
    }
    let header = Header {
        length: Length::Definite(content.len()),
        ..any.header
    };
    let mut out = Vec::new();
    header.write_der_header(&mut out).unwrap();
    out.extend(content);
    out
}

#[test]
fn every_certificate_is_a_der_any_tree() {
    for (k, der) in bundle().iter().enumerate() {
        let (rem, root) = Any::from_der(der).unwrap_or_else(|e| panic!("cert {}: {:?}", k, e));
        assert!(rem.is_empty());
        let mut max_depth = 0;
        root.walk(true, &mut |_, d| max_depth = max_depth.max(d))
            .unwrap();
        assert!(max_depth >= 5, "cert {}", k);
        assert_eq!(&rebuild(&root), der, "cert {}", k);
        // BER reading sees the same tree.
        let (_, ber_root) = Any::from_ber(der).unwrap();
        assert_eq!(ber_root, root);
    }
}

struct Fields<'a> {
    version: u32,
    serial: Integer<'a>,
    not_before: String,
    not_after: String,
    names: usize,
    extensions: usize,
}

fn time_text(any: Any) -> Result<String> {
    let (y, mo, d, h, mi, s) = match any.tag() {
        Tag::UtcTime => {
            let t = UtcTime::try_from(any)?;
            (
                t.year,
                t.month,
                t.day,
                t.hour,
                t.minute,
                t.second.unwrap_or(0),
            )
        }
        Tag::GeneralizedTime => {
            let t = GeneralizedTime::try_from(any)?;
            (
                t.year,
                t.month,
                t.day,
                t.hour,
                t.minute.unwrap_or(0),
                t.second.unwrap_or(0),
            )
        }
        other => {
            return Err(Error::UnexpectedTag {
                class: Class::Universal,
                expected: None,
                found: other,
            })
        }
    };
    const MONTHS: [&str; 12] = [
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    ];
    Ok(format!(
        "{} {:>2} {:02}:{:02}:{:02} {} GMT",
        MONTHS[mo as usize - 1],
        d,
        h,
        mi,
        s,
        y
    ))
}

type Name<'a> = Vec<SetOf<Vec<Any<'a>>>>;

/// The text of an attribute value, through the string type its tag names.
fn attribute_text(value: Any) -> Result<String> {
    Ok(match value.tag() {
        Tag::PrintableString => PrintableString::try_from(value)?.to_string(),
        Tag::Utf8String => Utf8String::try_from(value)?.to_string(),
        Tag::Ia5String => Ia5String::try_from(value)?.to_string(),
        Tag::TeletexString => TeletexString::try_from(value)?.to_latin1_string(),
        Tag::BmpString => BmpString::try_from(value)?.0,
        Tag::UniversalString => UniversalString::try_from(value)?.0,
        Tag::NumericString => NumericString::try_from(value)?.to_string(),
        Tag::VisibleString => VisibleString::try_from(value)?.to_string(),
        other => {
            return Err(Error::UnexpectedTag {
                class: Class::Universal,
                expected: None,
                found: other,
            })
        }
    })
}

fn count_names(name: &Name) -> Result<usize> {
    let mut n = 0;
    for rdn in name {
        for atv in &rdn.0 {
            let (oid, value) = match atv[..] {
                [oid, value] => (oid, value),
                _ => {
                    return Err(Error::InvalidValue(&InvalidValue {
                        ty: "AttributeTypeAndValue",
                        reason: "not two elements",
                    }))
                }
            };
            Oid::try_from(oid)?;
            attribute_text(value)?;
            n += 1;
        }
    }
    Ok(n)
}

/// TBSCertificate of RFC 5280 read field by field with the built-in types.
fn typed(der: &[u8]) -> Result<Fields<'_>> {
    let (_, cert) = Any::from_der(der)?;
    cert.header.assert_tag(Tag::Sequence)?;
    let (_, tbs) = Any::from_der(cert.data)?;
    let i = tbs.data;
    let (i, version) = Option::<TaggedExplicit<u32, Error, 0>>::from_der(i)?;
    let (i, serial) = Integer::from_der(i)?;
    let (i, _signature) = Sequence::from_der(i)?;
    let (i, issuer) = Name::from_der(i)?;
    let (i, validity) = Sequence::from_der(i)?;
    let (i, subject) = Name::from_der(i)?;
    let (i, _spki) = Sequence::from_der(i)?;
    let (i, _issuer_uid) = Option::<TaggedImplicit<BitString, Error, 1>>::from_der(i)?;
    let (i, _subject_uid) = Option::<TaggedImplicit<BitString, Error, 2>>::from_der(i)?;
    let (i, extensions) = Option::<TaggedExplicit<Vec<Vec<Any>>, Error, 3>>::from_der(i)?;
    if !i.is_empty() {
        return Err(Error::trailing_data("TBSCertificate", i.len()));
    }
    let extensions = extensions.map(TaggedValue::into_inner).unwrap_or_default();
    for ext in &extensions {
        match ext[..] {
            [id, value] => {
                Oid::try_from(id)?;
                OctetString::try_from(value)?;
            }
            [id, critical, value] => {
                Oid::try_from(id)?;
                bool::try_from(critical)?;
                OctetString::try_from(value)?;
            }
            _ => {
                return Err(Error::InvalidValue(&InvalidValue {
                    ty: "Extension",
                    reason: "bad shape",
                }))
            }
        }
    }
    let times: Vec<Any> = validity.ber_items()?;
    if times.len() != 2 {
        return Err(Error::InvalidValue(&InvalidValue {
            ty: "Validity",
            reason: "not two times",
        }));
    }
    Ok(Fields {
        version: version.map_or(0, TaggedValue::into_inner),
        serial,
        not_before: time_text(times[0])?,
        not_after: time_text(times[1])?,
        names: count_names(&issuer)? + count_names(&subject)?,
        extensions: extensions.len(),
    })
}

fn openssl(der: &[u8], args: &[&str]) -> String {
    let path = std::env::temp_dir().join(format!("tlvcore-cert-{}.der", std::process::id()));
    std::fs::write(&path, der).unwrap();
    let out = Command::new("openssl")
        .args(args)
        .arg("-in")
        .arg(&path)
        .output()
        .expect("openssl is needed for this test");
    std::fs::remove_file(&path).ok();
    assert!(
        out.status.success(),
        "{}",
        String::from_utf8_lossy(&out.stderr)
    );
    String::from_utf8(out.stdout).unwrap()
}

#[test]
fn every_certificate_through_typed_fields_and_a_sample_against_openssl() {
    let certs = bundle();
    for (k, der) in certs.iter().enumerate() {
        let f = typed(der).unwrap_or_else(|e| panic!("cert {}: {}", k, e));
        assert!(f.version <= 2 && f.names >= 2, "cert {}", k);
        if k % 12 != 0 {
            continue;
        }
        let report = openssl(
            der,
            &["x509", "-inform", "DER", "-noout", "-serial", "-dates"],
        );
        let serial: String = f
            .serial
            .unsigned_bytes()
            .unwrap()
            .iter()
            .map(|b| format!("{:02X}", b))
            .collect();
        let serial = if serial.is_empty() {
            "00".to_string()
        } else {
            serial
        };
        let expected = format!(
            "serial={}\nnotBefore={}\nnotAfter={}\n",
            serial, f.not_before, f.not_after
        );
        assert_eq!(report, expected, "cert {}", k);
        // asn1parse prints one line per element.
        let lines = openssl(der, &["asn1parse", "-inform", "DER"])
            .lines()
            .count();
        let (_, root) = Any::from_der(der).unwrap();
        let mut elements = 0;
        root.walk(true, &mut |_, _| elements += 1).unwrap();
        assert!(
            lines <= elements && elements > 0,
            "cert {}: {} lines, {} elements",
            k,
            lines,
            elements
        );
        let _ = f.extensions;
    }
}

#[test]
fn damaged_certificates_give_errors_not_panics() {
    let certs = bundle();
    let mut seed = 0x2545_f491_4f6c_dd1du64;
    for der in certs.iter().take(24) {
        for cut in (0..der.len()).step_by(7) {
            assert!(
                Any::from_der(&der[..cut])
                    .map(|(r, _)| r.is_empty())
                    .unwrap_or(true)
                    || cut == 0
            );
            let _ = typed(&der[..cut]);
        }
        let mut copy = der.clone();
        for _ in 0..200 {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            let pos = (seed % copy.len() as u64) as usize;
            copy[pos] ^= (seed >> 32) as u8 | 1;
            let _ = typed(&copy);
            if let Ok((_, root)) = Any::from_ber(&copy) {
                let _ = root.walk(false, &mut |_, _| {});
            }
            copy[pos] = der[pos];
        }
    }
}
