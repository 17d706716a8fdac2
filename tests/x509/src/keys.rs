//! Keys as files hold them: RSA's public and private keys (RFC 8017),
//! PKCS#8's private key info (RFC 5208, RFC 5958), SEC1's EC private key
//! (RFC 5915), and the DSA signature value (RFC 3279).

use tlvcore::*;

/// Dss-Sig-Value ::= SEQUENCE { r INTEGER, s INTEGER }
#[derive(DerSequence, Debug, Clone, PartialEq)]
pub struct DssSigValue<'a> {
    pub r: Integer<'a>,
    pub s: Integer<'a>,
}
