//! What `openssl cms -sign` writes, in DER and streamed (indefinite-length
//! BER), decoded through the CMS module of RFC 3852 that `tlvderive asn1`
//! generated, the signer's certificate through the RFC 3280 module it
//! imports. Skipped, with a message, where openssl is not installed.
use std::path::PathBuf;
use std::process::Command;

use tlvcore::*;
use tlvcore_asn1::generated::cryptographic_message_syntax2004 as cms;
use tlvcore_asn1::generated::pkix1_explicit88 as pkix;

const MESSAGE: &[u8] = b"a signed message, long enough to be streamed in more than one piece \
    when openssl writes it with -stream; ";

fn openssl(dir: &PathBuf, args: &[&str]) {
    let out = Command::new("openssl")
        .args(args)
        .current_dir(dir)
        .output()
        .expect("openssl");
    assert!(
        out.status.success(),
        "openssl {}: {}",
        args.join(" "),
        String::from_utf8_lossy(&out.stderr)
    );
}

/// The signed message's content octets, also where streamed BER split
/// them into a constructed OCTET STRING.
fn content_bytes(info: &cms::EncapsulatedContentInfo) -> Vec<u8> {
    info.e_content
        .as_ref()
        .expect("attached content")
        .as_bytes()
        .to_vec()
}

fn check(der_or_ber: &[u8], signer: &pkix::Certificate, der: bool) {
    let info = if der {
        cms::ContentInfo::from_der_exact(der_or_ber).expect("ContentInfo in DER")
    } else {
        cms::ContentInfo::from_ber_exact(der_or_ber).expect("ContentInfo in BER")
    };
    assert_eq!(info.content_type.to_string(), "1.2.840.113549.1.7.2"); // id-signedData
    let signed = cms::SignedData::try_from(info.content).expect("SignedData");
    if der {
        cms::SignedData::check_constraints(&info.content).expect("SignedData in DER");
    }
    assert_eq!(signed.version, 1);
    assert_eq!(
        signed.encap_content_info.e_content_type.to_string(),
        "1.2.840.113549.1.7.1"
    );
    assert_eq!(
        content_bytes(&signed.encap_content_info),
        MESSAGE.repeat(40)
    );
    let certs = signed
        .certificates
        .as_ref()
        .expect("the signer's certificate");
    assert_eq!(certs.0.len(), 1);
    match &certs.0[0] {
        cms::CertificateChoices::Certificate(c) => assert_eq!(c, signer),
        other => panic!("not a certificate: {:?}", other),
    }
    assert_eq!(signed.signer_infos.0.len(), 1);
    let si = &signed.signer_infos.0[0];
    assert_eq!(si.version, 1);
    match &si.sid {
        cms::SignerIdentifier::IssuerAndSerialNumber(ias) => {
            assert_eq!(ias.serial_number, signer.tbs_certificate.serial_number);
            assert_eq!(ias.issuer, signer.tbs_certificate.issuer);
        }
        other => panic!("not an issuer and serial number: {:?}", other),
    }
    let attrs = si.signed_attrs.as_ref().expect("signed attributes");
    let types: Vec<String> = attrs.0.iter().map(|a| a.attr_type.to_string()).collect();
    assert!(
        types.contains(&"1.2.840.113549.1.9.4".to_string()),
        "{:?}",
        types
    ); // messageDigest
    assert!(!si.signature.as_bytes().is_empty());
    if der {
        assert_eq!(
            info.to_der_vec().unwrap(),
            der_or_ber,
            "the DER is written back"
        );
    }
}

#[test]
fn openssl_cms_sign_decodes_in_der_and_streamed_ber() {
    if Command::new("openssl").arg("version").output().is_err() {
        eprintln!("skipped: openssl is not installed");
        return;
    }
    let dir = std::env::temp_dir().join(format!("tlvcore-asn1-cms-{}", std::process::id()));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(&dir).unwrap();
    std::fs::write(dir.join("message.txt"), MESSAGE.repeat(40)).unwrap();
    openssl(
        &dir,
        &[
            "req",
            "-x509",
            "-newkey",
            "ec",
            "-pkeyopt",
            "ec_paramgen_curve:P-256",
            "-nodes",
            "-keyout",
            "key.pem",
            "-out",
            "cert.pem",
            "-subj",
            "/CN=Signer",
            "-days",
            "2",
            "-outform",
            "DER",
        ],
    );
    let cert_der = std::fs::read(dir.join("cert.pem")).unwrap();
    let signer = pkix::Certificate::from_der_exact(&cert_der).expect("the signer's certificate");
    let sign = |out: &str, stream: bool| -> Vec<u8> {
        let mut args = vec![
            "cms",
            "-sign",
            "-binary",
            "-nodetach",
            "-in",
            "message.txt",
            "-signer",
            "cert.pem",
            "-inkey",
            "key.pem",
            "-outform",
            "DER",
            "-out",
            out,
        ];
        if stream {
            args.push("-stream");
        }
        openssl(&dir, &args);
        std::fs::read(dir.join(out)).unwrap()
    };
    let der = sign("signed.der", false);
    check(&der, &signer, true);
    let ber = sign("signed.ber", true);
    assert_eq!(
        ber[1], 0x80,
        "streamed output starts with an indefinite length"
    );
    check(&ber, &signer, false);
    let _ = std::fs::remove_dir_all(&dir);
}
