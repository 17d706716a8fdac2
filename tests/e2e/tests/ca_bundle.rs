//! Every certificate of the system CA bundle through the derived X.509
//! structures: decoded with the DER and the BER derives, checked against
//! openssl, re-encoded byte for byte (with the feature "std" that gates
//! the encoders), and copied to owned values.

use tlvcore::*;
use tlvcore_e2e::*;
#[cfg(feature = "std")]
use tlvcore_x509::wire;
use tlvcore_x509::{ber, ext, text, Certificate, NameExt};

#[test]
fn serials_and_dates_agree_with_openssl() {
    let certs = ca_certificates();
    for (n, der) in certs.iter().enumerate() {
        let cert = Certificate::from_der_exact(der)
            .unwrap_or_else(|e| panic!("certificate {} does not decode: {}", n, e));
        let tbs = cert.tbs();
        let (serial, not_before, not_after) = openssl_serial_and_dates(der);
        let ours = (
            text::serial_hex(&tbs.serial_number),
            tbs.validity.not_before().expect("notBefore").openssl(),
            tbs.validity.not_after().expect("notAfter").openssl(),
        );
        assert_eq!(ours, (serial, not_before, not_after), "certificate {}", n);
    }
}

#[test]
fn ber_and_der_derives_agree() {
    for (n, der) in ca_certificates().iter().enumerate() {
        let d = Certificate::from_der_exact(der).expect("DER");
        let (rest, b) = <ber::Certificate as FromBer>::from_ber(der).expect("BER");
        assert!(rest.is_empty(), "certificate {}", n);
        let (dt, bt) = (&d.tbs_certificate, &b.tbs_certificate);
        assert_eq!(
            (
                dt.version,
                &dt.serial_number,
                &dt.issuer,
                &dt.subject,
                &dt.extensions
            ),
            (
                bt.version,
                &bt.serial_number,
                &bt.issuer,
                &bt.subject,
                &bt.extensions
            ),
            "certificate {}",
            n
        );
        assert_eq!(d.signature_value, b.signature_value, "certificate {}", n);
    }
}

#[test]
fn names_and_extensions_decode_down_to_their_leaves() {
    for (n, der) in ca_certificates().iter().enumerate() {
        let cert = Certificate::from_der_exact(der).expect("decodes");
        let tbs = cert.tbs();
        assert!(tbs.subject.attributes().count() > 0, "certificate {}", n);
        assert!(tbs.version <= 2, "certificate {}", n);
        for attr in tbs.subject.attributes() {
            assert!(
                !text::directory_string(&attr.attr_value).is_empty(),
                "certificate {}",
                n
            );
        }
        for e in cert.extensions() {
            let parsed = e
                .parse()
                .unwrap_or_else(|m| panic!("certificate {} {}: {}", n, e.extn_id, m));
            if let ext::Parsed::BasicConstraints(bc) = parsed {
                // Every CA certificate here is one: a leaf in the bundle
                // would mean the decoder read the DEFAULT wrongly.
                if tbs.version == 2 {
                    assert!(bc.ca, "certificate {}", n);
                }
            }
        }
    }
}

#[cfg(feature = "std")]
#[test]
fn wire_structures_re_encode_every_certificate_byte_for_byte() {
    for (n, der) in ca_certificates().iter().enumerate() {
        let (rest, cert) = <wire::Certificate as FromDer>::from_der(der)
            .unwrap_or_else(|e| panic!("certificate {}: {:?}", n, e));
        assert!(rest.is_empty());
        let encoded = cert.to_der_vec().expect("encodes");
        assert_eq!(
            cert.to_der_len().expect("measures"),
            der.len(),
            "certificate {}",
            n
        );
        assert!(encoded == *der, "certificate {} re-encodes differently", n);
    }
}

#[cfg(feature = "std")]
#[test]
fn attribute_tagged_structures_re_encode_every_certificate_byte_for_byte() {
    for (n, der) in ca_certificates().iter().enumerate() {
        let cert =
            Certificate::from_der_exact(der).unwrap_or_else(|e| panic!("certificate {}: {}", n, e));
        assert_eq!(
            cert.to_der_len().expect("measures"),
            der.len(),
            "certificate {}",
            n
        );
        let encoded = cert.to_der_vec().expect("encodes");
        assert!(encoded == *der, "certificate {} re-encodes differently", n);
    }
}

#[test]
fn owned_copies_outlive_their_buffer() {
    let owned: Vec<Certificate<'static>> = {
        let buffers = ca_certificates();
        buffers
            .iter()
            .map(|b| Certificate::from_der_exact(b).expect("decodes").to_static())
            .collect()
    };
    let again = ca_certificates();
    for (n, (kept, der)) in owned.iter().zip(again.iter()).enumerate() {
        let fresh = Certificate::from_der_exact(der).expect("decodes");
        assert!(*kept == fresh, "certificate {}", n);
    }
}

#[cfg(feature = "std")]
#[test]
fn owned_wire_copies_re_encode_after_their_buffer_is_gone() {
    let wire_owned: Vec<wire::Certificate<'static>> = ca_certificates()
        .iter()
        .map(|b| {
            <wire::Certificate as FromDer>::from_der(b)
                .expect("decodes")
                .1
                .to_static()
        })
        .collect();
    for (kept, der) in wire_owned.iter().zip(ca_certificates().iter()) {
        assert!(kept.to_der_vec().expect("encodes") == *der);
    }
}
