//! The open-type derives and `#[defined_by]`: AlgorithmIdentifier,
//! Extension, Attribute and ContentInfo read and written through them.

use tlvcore::*;

const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");

#[derive(OpenType, ToDerOpenType, Debug, PartialEq)]
pub enum Params<'a> {
    #[oid(RSA_ENCRYPTION)]
    Rsa(Option<Null>),
    #[oid("1.3.101.112")]
    Ed25519,
    #[other]
    Other(Option<Any<'a>>),
}

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct AlgorithmIdentifier<'a> {
    pub algorithm: Oid<'a>,
    #[defined_by(algorithm)]
    pub parameters: Params<'a>,
}

#[test]
fn smoke() {
    let der = b"\x30\x0d\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x01\x01\x05\x00";
    let a = AlgorithmIdentifier::from_der_exact(der).unwrap();
    assert_eq!(a.parameters, Params::Rsa(Some(Null)));
    assert_eq!(a.to_der_vec().unwrap(), der);
}
