//! Finding and splitting the input: PEM bundles or concatenated DER, from
//! files, standard input, or the system bundle where distributions keep it.
//! Every input yields entries in order, a certificate's bytes or what went
//! wrong in its place, so one bad input or block hides none of the others.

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

/// One certificate's bytes, or the failure that stands in its place, and
/// where it came from.
pub struct Item {
    pub input: String,
    /// The ordinal of the PEM block or DER element within its input, from
    /// 0; None when the failure concerns the whole input (unreadable,
    /// empty, no certificate in it).
    pub block: Option<usize>,
    /// Byte offset in the input: of the PEM BEGIN line, or of the DER
    /// element.
    pub offset: usize,
    /// The PEM label, None for DER.
    pub label: Option<String>,
    /// Why the whole input failed, when it did (`block` is then None).
    pub failure: Option<WholeFailure>,
    pub der: Result<Vec<u8>, String>,
}

/// Why an input gave no entry at all, for the closing count.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum WholeFailure {
    Unreadable,
    Empty,
    NothingKnown,
}

impl WholeFailure {
    pub fn text(self) -> &'static str {
        match self {
            WholeFailure::Unreadable => "unreadable",
            WholeFailure::Empty => "empty",
            WholeFailure::NothingKnown => "without a block certdump reads",
        }
    }
}

fn whole_input_failure(input: &str, failure: WholeFailure, message: String) -> Item {
    Item {
        input: input.to_string(),
        block: None,
        offset: 0,
        label: None,
        failure: Some(failure),
        der: Err(message),
    }
}

/// Reads and splits one input; a failure to read it is its one entry.
pub fn read(path: &str) -> Vec<Item> {
    let (name, data) = if path == "-" {
        let mut data = Vec::new();
        match std::io::stdin().read_to_end(&mut data) {
            Ok(_) => ("<stdin>".to_string(), data),
            Err(e) => {
                return vec![whole_input_failure(
                    "<stdin>",
                    WholeFailure::Unreadable,
                    format!("cannot read: {}", e),
                )]
            }
        }
    } else {
        match std::fs::read(path) {
            Ok(data) => (path.to_string(), data),
            Err(e) => {
                return vec![whole_input_failure(
                    path,
                    WholeFailure::Unreadable,
                    format!("cannot read: {}", e),
                )]
            }
        }
    };
    split(&name, &data)
}

pub fn system_bundle() -> Option<&'static str> {
    SYSTEM_BUNDLES
        .iter()
        .copied()
        .find(|p| std::path::Path::new(p).is_file())
}

/// The label of OpenSSL's trust form: the certificate, then its trust
/// settings in the same block.
pub const TRUSTED: &str = "TRUSTED CERTIFICATE";

/// PEM when the bytes hold an armour line, DER elements one after another
/// otherwise.
pub fn split(input: &str, data: &[u8]) -> Vec<Item> {
    if data.iter().all(u8::is_ascii_whitespace) {
        return vec![whole_input_failure(
            input,
            WholeFailure::Empty,
            if data.is_empty() {
                "empty input".to_string()
            } else {
                "nothing but whitespace".to_string()
            },
        )];
    }
    let looks_pem = data.windows(11).any(|w| w == b"-----BEGIN ");
    let items = if looks_pem {
        split_pem(input, data)
    } else {
        split_der(input, data)
    };
    if items.is_empty() {
        return vec![whole_input_failure(
            input,
            WholeFailure::NothingKnown,
            "no block of a kind certdump reads in the PEM input".to_string(),
        )];
    }
    items
}

fn split_pem(input: &str, data: &[u8]) -> Vec<Item> {
    let text = String::from_utf8_lossy(data);
    pem::parse_blocks(&text)
        .into_iter()
        .filter(|b| {
            b.as_ref()
                .map_or(true, |b| crate::others::Kind::of_label(&b.label).is_some())
        })
        .enumerate()
        .map(|(block, b)| match b {
            Ok(b) => {
                let der = if b.label == TRUSTED {
                    leading_element(&b.der)
                        .map(|end| b.der[..end].to_vec())
                        .ok_or_else(|| {
                            "the block does not start with a complete DER element".to_string()
                        })
                } else {
                    Ok(b.der)
                };
                Item {
                    input: input.to_string(),
                    block: Some(block),
                    offset: b.offset,
                    label: Some(b.label),
                    failure: None,
                    der,
                }
            }
            Err(e) => Item {
                input: input.to_string(),
                block: Some(block),
                offset: e.offset,
                label: None,
                failure: None,
                der: Err(e.message),
            },
        })
        .collect()
}

/// The length of the complete definite-length element at the front.
fn leading_element(data: &[u8]) -> Option<usize> {
    let h = text::read_header(data)?;
    let end = h.header_len.checked_add(h.length?)?;
    if end <= data.len() {
        Some(end)
    } else {
        None
    }
}

fn split_der(input: &str, data: &[u8]) -> Vec<Item> {
    let mut items = Vec::new();
    let mut pos = 0;
    while pos < data.len() {
        let block = items.len();
        let item = move |der| Item {
            input: input.to_string(),
            block: Some(block),
            offset: pos,
            label: None,
            failure: None,
            der,
        };
        // Every kind read is a SEQUENCE; whatever else follows one is not
        // a run of further entries but trailing bytes, one failure.
        let whole = if data[pos] == 0x30 {
            leading_element(&data[pos..])
        } else {
            None
        };
        match whole {
            Some(len) => {
                let der = data[pos..pos + len].to_vec();
                items.push(item(Ok(der)));
                pos += len;
            }
            None => {
                let rest = data.len() - pos;
                let message = if pos == 0 {
                    "not a certificate: neither PEM nor a complete DER SEQUENCE".to_string()
                } else if data[pos] == 0x30 {
                    format!(
                        "{} bytes of a cut DER element after the last certificate",
                        rest
                    )
                } else {
                    format!(
                        "{} bytes after the last certificate are not a certificate",
                        rest
                    )
                };
                items.push(item(Err(message)));
                break;
            }
        }
    }
    items
}

#[cfg(test)]
mod tests {
    use super::*;

    fn summary(data: &[u8]) -> Vec<(Option<usize>, usize, Result<usize, String>)> {
        split("t", data)
            .into_iter()
            .map(|i| (i.block, i.offset, i.der.map(|d| d.len())))
            .collect()
    }

    #[test]
    fn der_runs_and_what_follows_them() {
        let cert: &[u8] = &[0x30, 0x03, 0x02, 0x01, 0x05];
        let trailing = |n: usize| {
            format!(
                "{} bytes after the last certificate are not a certificate",
                n
            )
        };
        let table: Vec<(Vec<u8>, Vec<(Option<usize>, usize, Result<usize, String>)>)> = vec![
            (vec![], vec![(None, 0, Err("empty input".into()))]),
            (
                b" \n".to_vec(),
                vec![(None, 0, Err("nothing but whitespace".into()))],
            ),
            (
                [cert, cert].concat(),
                vec![(Some(0), 0, Ok(5)), (Some(1), 5, Ok(5))],
            ),
            (
                [cert, b"\x00\x00junk"].concat(),
                vec![(Some(0), 0, Ok(5)), (Some(1), 5, Err(trailing(6)))],
            ),
            (
                [cert, &[0x30, 0x82, 0x01]].concat(),
                vec![
                    (Some(0), 0, Ok(5)),
                    (
                        Some(1),
                        5,
                        Err("3 bytes of a cut DER element after the last certificate".into()),
                    ),
                ],
            ),
            (
                b"junk".to_vec(),
                vec![(
                    Some(0),
                    0,
                    Err("not a certificate: neither PEM nor a complete DER SEQUENCE".into()),
                )],
            ),
        ];
        for (data, want) in table {
            assert_eq!(summary(&data), want, "{:02x?}", data);
        }
    }

    #[test]
    fn pem_without_a_certificate_is_a_failure_and_trusted_blocks_lose_their_trust() {
        let params = pem::to_pem("DH PARAMETERS", b"\x30\x00");
        assert_eq!(
            summary(params.as_bytes()),
            vec![(
                None,
                0,
                Err("no block of a kind certdump reads in the PEM input".into())
            )]
        );
        let cert: &[u8] = &[0x30, 0x03, 0x02, 0x01, 0x05];
        let aux: &[u8] = &[0x30, 0x02, 0x0c, 0x00];
        let text = [
            pem::to_pem(TRUSTED, &[cert, aux].concat()),
            pem::to_pem("CERTIFICATE", cert),
            pem::to_pem(TRUSTED, &[0x30, 0x09]),
        ]
        .concat();
        let second = pem::to_pem(TRUSTED, &[cert, aux].concat()).len();
        let third = second + pem::to_pem("CERTIFICATE", cert).len();
        assert_eq!(
            summary(text.as_bytes()),
            vec![
                (Some(0), 0, Ok(5)),
                (Some(1), second, Ok(5)),
                (
                    Some(2),
                    third,
                    Err("the block does not start with a complete DER element".into())
                ),
            ]
        );
    }
}
