//! What certdump prints for one certificate: a table row or a JSON object.

use tlvcore_x509::ext::Parsed;
use tlvcore_x509::{oid, text, Certificate, NameExt};

/// The facts a row shows, gathered once for both output forms.
pub struct Summary {
    pub subject_cn: String,
    pub issuer_cn: String,
    pub subject: String,
    pub issuer: String,
    pub serial: String,
    pub not_before: String,
    pub not_after: String,
    pub key_algorithm: String,
    pub key_bits: Option<u32>,
    pub extensions: Vec<ExtensionSummary>,
}

pub struct ExtensionSummary {
    pub name: String,
    pub oid: String,
    pub critical: bool,
    /// A short reading of the value for the extensions the structures know.
    pub value: Option<String>,
}

fn time_text(t: &tlvcore::Any) -> Result<String, String> {
    tlvcore_x509::time_of(t).map(|d| d.iso())
}

pub fn summarize(cert: &Certificate) -> Result<Summary, String> {
    let tbs = cert.tbs();
    let cn = |name: &tlvcore_x509::Name| {
        name.common_name()
            .or_else(|| name.attribute_text("2.5.4.11"))
            .or_else(|| name.attribute_text("2.5.4.10"))
            .unwrap_or_default()
    };
    let (key_algorithm, key_bits) = tbs.subject_public_key_info.key_description();
    let mut extensions = Vec::new();
    for e in cert.extensions() {
        let oid_text = e.extn_id.to_string();
        let value = match e.parse() {
            Ok(Parsed::BasicConstraints(bc)) => Some(match (bc.ca, bc.path_len_constraint) {
                (true, Some(n)) => format!("CA:TRUE, pathlen:{}", n),
                (ca, _) => format!("CA:{}", if ca { "TRUE" } else { "FALSE" }),
            }),
            Ok(Parsed::KeyUsage(ku)) => Some(ku.names().join(", ")),
            Ok(Parsed::SubjectAltName(names)) => Some(names.describe().join(", ")),
            Ok(Parsed::SubjectKeyIdentifier(id)) => Some(text::hex(id.0.as_bytes())),
            Ok(Parsed::AuthorityKeyIdentifier(aki)) => aki
                .key_identifier
                .as_ref()
                .map(|id| text::hex(id.as_bytes())),
            Ok(Parsed::Other(_)) => None,
            Err(m) => {
                return Err(format!(
                    "extension {}: {}",
                    oid::extension_name(&oid_text),
                    m
                ))
            }
        };
        extensions.push(ExtensionSummary {
            name: oid::extension_name(&oid_text),
            oid: oid_text,
            critical: e.critical,
            value,
        });
    }
    Ok(Summary {
        subject_cn: cn(&tbs.subject),
        issuer_cn: cn(&tbs.issuer),
        subject: tbs.subject.to_rfc4514(),
        issuer: tbs.issuer.to_rfc4514(),
        serial: text::serial_hex(&tbs.serial_number),
        not_before: time_text(&tbs.validity.not_before)?,
        not_after: time_text(&tbs.validity.not_after)?,
        key_algorithm,
        key_bits,
        extensions,
    })
}

impl Summary {
    pub fn key(&self) -> String {
        match self.key_bits {
            Some(bits) => format!("{} {}", self.key_algorithm, bits),
            None => self.key_algorithm.clone(),
        }
    }

    pub fn extension_list(&self) -> String {
        let names: Vec<String> = self
            .extensions
            .iter()
            .map(|e| {
                if e.critical {
                    format!("{}!", e.name)
                } else {
                    e.name.clone()
                }
            })
            .collect();
        names.join(",")
    }

    pub fn json(&self, index: usize, source: &str, offset: usize) -> String {
        let extensions: Vec<String> = self
            .extensions
            .iter()
            .map(|e| {
                let value = match &e.value {
                    Some(v) => json_string(v),
                    None => "null".to_string(),
                };
                format!(
                    "{{\"name\":{},\"oid\":{},\"critical\":{},\"value\":{}}}",
                    json_string(&e.name),
                    json_string(&e.oid),
                    e.critical,
                    value
                )
            })
            .collect();
        let bits = self.key_bits.map_or("null".to_string(), |b| b.to_string());
        format!(
            "{{\"index\":{},\"source\":{},\"offset\":{},\"subject\":{},\"subject_cn\":{},\
             \"issuer\":{},\"issuer_cn\":{},\"serial\":{},\"not_before\":{},\"not_after\":{},\
             \"key_algorithm\":{},\"key_bits\":{},\"extensions\":[{}]}}",
            index,
            json_string(source),
            offset,
            json_string(&self.subject),
            json_string(&self.subject_cn),
            json_string(&self.issuer),
            json_string(&self.issuer_cn),
            json_string(&self.serial),
            json_string(&self.not_before),
            json_string(&self.not_after),
            json_string(&self.key_algorithm),
            bits,
            extensions.join(",")
        )
    }
}

pub fn json_string(s: &str) -> String {
    let mut out = String::with_capacity(s.len() + 2);
    out.push('"');
    for c in s.chars() {
        match c {
            '"' => out.push_str("\\\""),
            '\\' => out.push_str("\\\\"),
            '\n' => out.push_str("\\n"),
            '\r' => out.push_str("\\r"),
            '\t' => out.push_str("\\t"),
            c if (c as u32) < 0x20 => out.push_str(&format!("\\u{:04x}", c as u32)),
            c => out.push(c),
        }
    }
    out.push('"');
    out
}

/// Cuts `s` to `width` characters, marking the cut.
pub fn fit(s: &str, width: usize) -> String {
    if s.chars().count() <= width {
        return s.to_string();
    }
    let mut out: String = s.chars().take(width.saturating_sub(1)).collect();
    out.push('…');
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn json_strings_escape_what_json_requires() {
        let table = [
            ("plain", "\"plain\""),
            ("a\"b\\c", "\"a\\\"b\\\\c\""),
            ("line\nnext\u{1}", "\"line\\nnext\\u0001\""),
            ("Ünïcødé", "\"Ünïcødé\""),
        ];
        for (input, want) in table {
            assert_eq!(json_string(input), want);
        }
    }

    #[test]
    fn fit_counts_characters_not_bytes() {
        assert_eq!(fit("Ünïcødé", 7), "Ünïcødé");
        assert_eq!(fit("Ünïcødé", 4), "Ünï…");
    }
}
