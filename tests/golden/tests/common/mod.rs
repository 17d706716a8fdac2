//! Building encodings by hand for the tests of the compiled expansions.

#![allow(dead_code)]

/// One element with a single identifier octet and a DER length.
pub fn tlv(id: u8, content: &[u8]) -> Vec<u8> {
    let mut out = vec![id];
    let n = content.len();
    if n < 0x80 {
        out.push(n as u8);
    } else {
        let bytes = n.to_be_bytes();
        let skip = bytes.iter().take_while(|&&b| b == 0).count();
        out.push(0x80 | (bytes.len() - skip) as u8);
        out.extend_from_slice(&bytes[skip..]);
    }
    out.extend_from_slice(content);
    out
}

/// sha256WithRSAEncryption with `params` as the encoded parameters.
pub fn alg_bytes(params: &[u8]) -> Vec<u8> {
    let mut c = tlv(
        0x06,
        &[0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x01, 0x01, 0x0b],
    );
    c.extend_from_slice(params);
    tlv(0x30, &c)
}
