//! Turning decoded elements into text people read, and a bare walk over
//! tag-length headers that locates where a damaged certificate goes wrong.

use tlvcore::Any;

/// DirectoryString and the other string CHOICEs of names: the element's
/// universal tag says how its octets spell characters.
pub fn directory_string(any: &Any) -> String {
    let data: &[u8] = any.data;
    match any.tag().0 {
        // UTF8String
        12 => String::from_utf8_lossy(data).into_owned(),
        // PrintableString, IA5String, VisibleString, NumericString; TeletexString
        // is read as Latin-1, which is what CA names in T61 use in practice.
        18 | 19 | 20 | 22 | 26 => data.iter().map(|&b| b as char).collect(),
        // BMPString: UTF-16BE
        30 => {
            let units: Vec<u16> = data
                .chunks(2)
                .map(|c| (c[0] as u16) << 8 | *c.get(1).unwrap_or(&0) as u16)
                .collect();
            String::from_utf16_lossy(&units)
        }
        // UniversalString: UTF-32BE
        28 => data
            .chunks(4)
            .map(|c| {
                let v = c.iter().fold(0u32, |acc, &b| acc << 8 | b as u32);
                std::char::from_u32(v).unwrap_or('\u{fffd}')
            })
            .collect(),
        _ => hex(data),
    }
}

pub fn hex(data: &[u8]) -> String {
    data.iter().map(|b| format!("{:02X}", b)).collect()
}

/// One identifier-and-length header as the walk reads it.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct RawHeader {
    pub class: u8,
    pub constructed: bool,
    pub number: u32,
    /// None for the indefinite form.
    pub length: Option<usize>,
    pub header_len: usize,
}

/// Reads one header at the front of `data`; None when it is malformed.
pub fn read_header(data: &[u8]) -> Option<RawHeader> {
    let first = *data.first()?;
    let mut pos = 1;
    let mut number = (first & 0x1f) as u32;
    if number == 0x1f {
        number = 0;
        loop {
            let b = *data.get(pos)?;
            pos += 1;
            number = number.checked_mul(128)? | (b & 0x7f) as u32;
            if b & 0x80 == 0 {
                break;
            }
        }
    }
    let lead = *data.get(pos)?;
    pos += 1;
    let length = if lead < 0x80 {
        Some(lead as usize)
    } else if lead == 0x80 {
        None
    } else {
        let n = (lead & 0x7f) as usize;
        if n > std::mem::size_of::<usize>() {
            return None;
        }
        let mut len = 0usize;
        for _ in 0..n {
            len = len << 8 | *data.get(pos)? as usize;
            pos += 1;
        }
        Some(len)
    };
    Some(RawHeader {
        class: first >> 6,
        constructed: first & 0x20 != 0,
        number,
        length,
        header_len: pos,
    })
}

/// Visits every header of the definite-length elements in `data`,
/// descending into constructed ones, and returns how many it saw, or the
/// offset of the first header that is malformed or overruns its parent.
pub fn walk(data: &[u8]) -> Result<usize, usize> {
    // The ends of the open constructed elements, innermost last: the input
    // decides how deep they go, so the call stack must not follow it.
    let mut ends = vec![data.len()];
    let mut pos = 0;
    let mut seen = 0;
    while let Some(&end) = ends.last() {
        if pos == end {
            ends.pop();
            continue;
        }
        let h = read_header(&data[pos..end]).ok_or(pos)?;
        let len = h.length.ok_or(pos)?;
        let start = pos + h.header_len;
        let stop = start.checked_add(len).filter(|&e| e <= end).ok_or(pos)?;
        seen += 1;
        if h.constructed {
            ends.push(stop);
            pos = start;
        } else {
            pos = stop;
        }
    }
    Ok(seen)
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn walk_finds_the_first_bad_header() {
        let table: [(&[u8], Result<usize, usize>); 6] = [
            (&[], Ok(0)),
            (&[0x30, 0x03, 0x02, 0x01, 0x05], Ok(2)),
            (&[0x30, 0x04, 0x02, 0x01, 0x05], Err(0)),
            (&[0x30, 0x03, 0x02, 0x02, 0x05], Err(2)),
            (&[0x30, 0x02, 0x1f, 0x81], Err(2)),
            (&[0x30, 0x80, 0x00, 0x00], Err(0)),
        ];
        for (data, want) in table {
            assert_eq!(walk(data), want, "{:02x?}", data);
        }
    }

    #[test]
    fn high_tag_numbers() {
        let h = read_header(&[0x7f, 0x81, 0x00, 0x81, 0x80]).unwrap();
        assert_eq!(
            (h.class, h.constructed, h.number, h.length, h.header_len),
            (1, true, 128, Some(128), 5)
        );
    }
}

/// The content octets of an INTEGER, two's complement, as encoded.
pub fn integer_bytes<'i>(value: &'i tlvcore::Integer) -> &'i [u8] {
    value.as_bytes()
}

/// Bit length of a non-negative two's complement number.
pub fn unsigned_bits(bytes: &[u8]) -> u32 {
    let bytes = match bytes.iter().position(|&b| b != 0) {
        Some(first) => &bytes[first..],
        None => return 0,
    };
    (bytes.len() as u32 - 1) * 8 + (8 - bytes[0].leading_zeros())
}

/// The serial number as `openssl x509 -serial` prints it: the magnitude in
/// upper-case hex, an even number of digits, a sign byte dropped, and a
/// minus sign before a negative one (which RFC 5280 forbids and CAs have
/// issued all the same).
pub fn serial_hex(value: &tlvcore::Integer) -> String {
    let bytes = integer_bytes(value);
    if value.is_negative() {
        return format!("-{}", hex(&trim_zeros(&negate(bytes))));
    }
    hex(&trim_zeros(bytes))
}

/// The two's complement negation, as wide as the input.
fn negate(bytes: &[u8]) -> Vec<u8> {
    let mut out: Vec<u8> = bytes.iter().map(|b| !b).collect();
    for b in out.iter_mut().rev() {
        let (sum, carry) = b.overflowing_add(1);
        *b = sum;
        if !carry {
            break;
        }
    }
    out
}

fn trim_zeros(bytes: &[u8]) -> Vec<u8> {
    match bytes.iter().position(|&b| b != 0) {
        Some(first) => bytes[first..].to_vec(),
        None => vec![0],
    }
}

/// Whether the element is one of the string types a name attribute's value
/// is read as text from (the alternatives of DirectoryString, the
/// IA5String of emailAddress and DC, the PrintableString of C and the
/// legacy types OpenSSL also prints as text).
pub fn is_string(any: &Any) -> bool {
    any.class() == tlvcore::Class::Universal
        && !any.header.constructed
        && matches!(any.tag().0, 12 | 18 | 19 | 20 | 22 | 23 | 24 | 26 | 28 | 30)
}

/// The element's whole DER encoding, its identifier and length octets
/// rebuilt (a decoded DER header has one encoding only) before its content.
pub fn encoding(any: &Any) -> Vec<u8> {
    let mut out = Vec::with_capacity(any.data.len() + 6);
    let class = any.class() as u8;
    let first = class << 6 | if any.header.constructed { 0x20 } else { 0 };
    let number = any.tag().0;
    if number < 31 {
        out.push(first | number as u8);
    } else {
        out.push(first | 0x1f);
        let mut groups = vec![(number & 0x7f) as u8];
        let mut rest = number >> 7;
        while rest > 0 {
            groups.push((rest & 0x7f) as u8 | 0x80);
            rest >>= 7;
        }
        out.extend(groups.iter().rev());
    }
    let len = any.data.len();
    if len < 0x80 {
        out.push(len as u8);
    } else {
        let octets: Vec<u8> = len
            .to_be_bytes()
            .iter()
            .copied()
            .skip_while(|&b| b == 0)
            .collect();
        out.push(0x80 | octets.len() as u8);
        out.extend(octets);
    }
    out.extend_from_slice(any.data);
    out
}

/// An attribute value in RFC 4514 form: a string escaped, anything else
/// `#` and the hex of its whole encoding.
pub fn rfc4514_value(any: &Any) -> String {
    if is_string(any) {
        escape_rfc4514(&directory_string(any))
    } else {
        format!("#{}", hex(&encoding(any)))
    }
}

/// Escapes a string value the way RFC 4514 asks: the special characters
/// after a backslash, a leading `#` or space and a trailing space too, and
/// control characters as `\XX` so that the text stays one printable line.
pub fn escape_rfc4514(value: &str) -> String {
    let mut out = String::with_capacity(value.len() + 4);
    let count = value.chars().count();
    for (k, c) in value.chars().enumerate() {
        match c {
            '"' | '+' | ',' | ';' | '<' | '>' | '\\' => {
                out.push('\\');
                out.push(c);
            }
            '#' | ' ' if k == 0 => {
                out.push('\\');
                out.push(c);
            }
            ' ' if k + 1 == count => out.push_str("\\ "),
            c if (c as u32) < 0x20 || c as u32 == 0x7f => {
                out.push_str(&format!("\\{:02X}", c as u32))
            }
            c => out.push(c),
        }
    }
    out
}

#[cfg(test)]
mod value_tests {
    use super::*;
    use tlvcore::{Integer, Tag};

    #[test]
    fn serials_print_signed_like_openssl() {
        let table: [(&[u8], &str); 6] = [
            (&[0x00], "00"),
            (&[0x01], "01"),
            (&[0x00, 0x80], "80"),
            (&[0xff], "-01"),
            (&[0x80], "-80"),
            (&[0xfb, 0xce, 0x99, 0x6c, 0x13], "-04316693ED"),
        ];
        for (bytes, want) in table {
            let n = Integer::from_bytes(bytes).unwrap();
            assert_eq!(serial_hex(&n), want, "{:02x?}", bytes);
        }
    }

    #[test]
    fn rfc4514_escapes() {
        let table = [
            ("DigiCert, Inc.", "DigiCert\\, Inc."),
            ("a+b=c", "a\\+b=c"),
            ("#1 trailing ", "\\#1 trailing\\ "),
            (" lead", "\\ lead"),
            ("mid # ok", "mid # ok"),
            ("q\"<>;\\", "q\\\"\\<\\>\\;\\\\"),
            ("tab\tnul\u{0}", "tab\\09nul\\00"),
            ("München", "München"),
        ];
        for (value, want) in table {
            assert_eq!(escape_rfc4514(value), want, "{:?}", value);
        }
    }

    #[test]
    fn values_that_are_not_strings_print_their_encoding() {
        let int = Any::from_tag_and_data(Tag::Integer, &[0x01, 0x00]);
        assert_eq!(rfc4514_value(&int), "#02020100");
        let long = vec![b'x'; 200];
        let octets = Any::from_tag_and_data(Tag::OctetString, &long);
        assert!(rfc4514_value(&octets).starts_with("#0481C8787878"));
        let utf8 = Any::from_tag_and_data(Tag::Utf8String, "a,b".as_bytes());
        assert_eq!(rfc4514_value(&utf8), "a\\,b");
    }
}
