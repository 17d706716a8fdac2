//! Finding and splitting the input: PEM bundles or concatenated DER, from
//! files, standard input, or the system bundle where distributions keep it.

use std::io::Read;

use tlvcore_x509::{pem, text};

/// The usual places of the system CA bundle, Debian's first.
pub const SYSTEM_BUNDLES: [&str; 6] = [
    "/etc/ssl/certs/ca-certificates.crt",
    "/etc/pki/tls/certs/ca-bundle.crt",
    "/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem",
    "/etc/ssl/ca-bundle.pem",
    "/etc/ssl/cert.pem",
    "/etc/pki/tls/cacert.pem",
];

/// One certificate's bytes and where they came from.
pub struct Item {
    pub source: String,
    /// Byte offset in the source: of the PEM BEGIN line, or of the DER
    /// element.
    pub offset: usize,
    pub der: Result<Vec<u8>, String>,
}

pub fn read_source(path: &str) -> Result<(String, Vec<u8>), String> {
    if path == "-" {
        let mut data = Vec::new();
        std::io::stdin()
            .read_to_end(&mut data)
            .map_err(|e| format!("stdin: {}", e))?;
        return Ok(("<stdin>".to_string(), data));
    }
    let data = std::fs::read(path).map_err(|e| format!("{}: {}", path, e))?;
    Ok((path.to_string(), data))
}

pub fn system_bundle() -> Option<&'static str> {
    SYSTEM_BUNDLES
        .iter()
        .copied()
        .find(|p| std::path::Path::new(p).is_file())
}

/// PEM when the bytes hold an armour line, DER elements one after another
/// otherwise.
pub fn split(source: &str, data: &[u8]) -> Vec<Item> {
    let looks_pem = data.windows(11).any(|w| w == b"-----BEGIN ");
    if looks_pem {
        let text = String::from_utf8_lossy(data);
        return pem::parse_blocks(&text)
            .into_iter()
            .filter(|b| {
                b.as_ref()
                    .map_or(true, |b| b.label.ends_with("CERTIFICATE"))
            })
            .map(|b| match b {
                Ok(b) => Item {
                    source: source.to_string(),
                    offset: b.offset,
                    der: Ok(b.der),
                },
                Err(e) => Item {
                    source: source.to_string(),
                    offset: e.offset,
                    der: Err(e.message),
                },
            })
            .collect();
    }
    let mut items = Vec::new();
    let mut pos = 0;
    while pos < data.len() {
        let whole = text::read_header(&data[pos..]).and_then(|h| {
            let end = h.header_len.checked_add(h.length?)?;
            if end <= data.len() - pos {
                Some(end)
            } else {
                None
            }
        });
        match whole {
            Some(len) => {
                let der = data[pos..pos + len].to_vec();
                items.push(Item {
                    source: source.to_string(),
                    offset: pos,
                    der: Ok(der),
                });
                pos += len;
            }
            None => {
                let message = "not a complete DER element (truncated or not DER)".to_string();
                items.push(Item {
                    source: source.to_string(),
                    offset: pos,
                    der: Err(message),
                });
                break;
            }
        }
    }
    items
}
