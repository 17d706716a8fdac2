//! PEM armour and base64, enough to read certificate bundles such as
//! /etc/ssl/certs/ca-certificates.crt without any outside crate.

/// One `-----BEGIN label-----` block with its decoded bytes.
#[derive(Debug, Clone, PartialEq, Eq)]
pub struct PemBlock {
    pub label: String,
    pub der: Vec<u8>,
    /// Byte offset of the BEGIN line in the text, for error reports.
    pub offset: usize,
}

#[derive(Debug, Clone, PartialEq, Eq)]
pub struct PemError {
    pub offset: usize,
    pub message: String,
}

impl std::fmt::Display for PemError {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(f, "PEM at byte {}: {}", self.offset, self.message)
    }
}

impl std::error::Error for PemError {}

/// Every block of `text` in order. Text outside blocks (comments, the
/// human-readable dumps some bundles carry) is skipped; a block that does
/// not close or whose body is not base64 is an error for that block only,
/// so one damaged entry does not hide the others.
pub fn parse_blocks(text: &str) -> Vec<Result<PemBlock, PemError>> {
    let mut out = Vec::new();
    let mut offset = 0;
    let mut current: Option<(String, usize, String)> = None;
    for line in text.split_inclusive('\n') {
        let line_offset = offset;
        offset += line.len();
        let trimmed = line.trim();
        if let Some(label) = armour_label(trimmed, "-----BEGIN ") {
            if let Some((_, start, _)) = current.take() {
                out.push(Err(PemError {
                    offset: start,
                    message: "block not closed".into(),
                }));
            }
            current = Some((label.to_string(), line_offset, String::new()));
        } else if let Some(label) = armour_label(trimmed, "-----END ") {
            if let Some((begin_label, start, body)) = current.take() {
                out.push(if begin_label != label {
                    Err(PemError {
                        offset: start,
                        message: format!("BEGIN {} closed by END {}", begin_label, label),
                    })
                } else {
                    match decode_base64(&body) {
                        Ok(der) => Ok(PemBlock {
                            label: begin_label,
                            der,
                            offset: start,
                        }),
                        Err(message) => Err(PemError {
                            offset: start,
                            message,
                        }),
                    }
                });
            }
        } else if let Some((_, _, body)) = current.as_mut() {
            body.push_str(trimmed);
        }
    }
    if let Some((_, start, _)) = current {
        out.push(Err(PemError {
            offset: start,
            message: "block not closed".into(),
        }));
    }
    out
}

fn armour_label<'t>(line: &'t str, lead: &str) -> Option<&'t str> {
    line.strip_prefix(lead)?.strip_suffix("-----")
}

fn sextet(c: u8) -> Option<u32> {
    match c {
        b'A'..=b'Z' => Some((c - b'A') as u32),
        b'a'..=b'z' => Some((c - b'a') as u32 + 26),
        b'0'..=b'9' => Some((c - b'0') as u32 + 52),
        b'+' => Some(62),
        b'/' => Some(63),
        _ => None,
    }
}

/// Standard base64 with padding; whitespace is ignored, anything else that
/// is not of the alphabet is refused rather than skipped.
pub fn decode_base64(text: &str) -> Result<Vec<u8>, String> {
    let chars: Vec<u8> = text.bytes().filter(|c| !c.is_ascii_whitespace()).collect();
    if chars.len() % 4 != 0 {
        return Err(format!(
            "base64 length {} is not a multiple of 4",
            chars.len()
        ));
    }
    let mut out = Vec::with_capacity(chars.len() / 4 * 3);
    for (n, quad) in chars.chunks(4).enumerate() {
        let last = n + 1 == chars.len() / 4;
        let pad = quad.iter().rev().take_while(|&&c| c == b'=').count();
        if pad > 2 || (pad > 0 && !last) {
            return Err("misplaced '=' padding".into());
        }
        let mut acc = 0u32;
        for &c in &quad[..4 - pad] {
            let v = sextet(c).ok_or_else(|| format!("invalid base64 character {:?}", c as char))?;
            acc = acc << 6 | v;
        }
        acc <<= 6 * pad as u32;
        let bytes = [(acc >> 16) as u8, (acc >> 8) as u8, acc as u8];
        out.extend_from_slice(&bytes[..3 - pad]);
    }
    Ok(out)
}

/// Standard base64 with padding, used to print certificates back as PEM.
pub fn encode_base64(data: &[u8]) -> String {
    const ALPHABET: &[u8; 64] = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    let mut out = String::with_capacity((data.len() + 2) / 3 * 4);
    for chunk in data.chunks(3) {
        let mut buf = [0u8; 3];
        buf[..chunk.len()].copy_from_slice(chunk);
        let acc = (buf[0] as u32) << 16 | (buf[1] as u32) << 8 | buf[2] as u32;
        for k in 0..4 {
            if k <= chunk.len() {
                out.push(ALPHABET[(acc >> (18 - 6 * k) & 63) as usize] as char);
            } else {
                out.push('=');
            }
        }
    }
    out
}

/// Wraps DER bytes as a PEM block with 64-column lines.
pub fn to_pem(label: &str, der: &[u8]) -> String {
    let body = encode_base64(der);
    let mut out = format!("-----BEGIN {}-----\n", label);
    for line in body.as_bytes().chunks(64) {
        out.push_str(std::str::from_utf8(line).unwrap_or(""));
        out.push('\n');
    }
    out.push_str(&format!("-----END {}-----\n", label));
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn base64_vectors() {
        // RFC 4648 section 10.
        let table = [
            ("", ""),
            ("f", "Zg=="),
            ("fo", "Zm8="),
            ("foo", "Zm9v"),
            ("foob", "Zm9vYg=="),
            ("fooba", "Zm9vYmE="),
            ("foobar", "Zm9vYmFy"),
        ];
        for (plain, coded) in table {
            assert_eq!(encode_base64(plain.as_bytes()), coded);
            assert_eq!(decode_base64(coded).unwrap(), plain.as_bytes(), "{}", coded);
        }
    }

    #[test]
    fn base64_refusals() {
        for bad in ["Zm9", "Zm=v", "Zg==Zg==", "Z===", "Zm9*"] {
            assert!(decode_base64(bad).is_err(), "{}", bad);
        }
    }

    #[test]
    fn blocks_survive_damage() {
        let text = "junk\n-----BEGIN A-----\nZm9v\n-----END A-----\n\
                    -----BEGIN B-----\nZ*9v\n-----END B-----\n\
                    -----BEGIN C-----\nZg==\n-----END D-----\n\
                    -----BEGIN E-----\nZm8=\n-----END E-----\n-----BEGIN F-----\n";
        let blocks = parse_blocks(text);
        let summary: Vec<Result<(&str, &[u8], usize), usize>> = blocks
            .iter()
            .map(|b| match b {
                Ok(b) => Ok((b.label.as_str(), b.der.as_slice(), b.offset)),
                Err(e) => Err(e.offset),
            })
            .collect();
        assert_eq!(
            summary,
            vec![
                Ok(("A", &b"foo"[..], 5)),
                Err(44),
                Err(83),
                Ok(("E", &b"fo"[..], 122)),
                Err(161)
            ]
        );
    }
}
