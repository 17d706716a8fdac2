//! OBJECT IDENTIFIER constants built while compiling: the `oid!` macro and
//! the const functions it expands to, so that a wrong identifier stops the
//! build rather than a decoder.

/// An [`Oid`](crate::Oid) constant from its dotted form, encoded while
/// compiling: `oid!("1.2.840.113549.1.1.1")` is a value of type
/// `Oid<'static>` that borrows a constant and compares with a decoded
/// identifier without allocating.
///
/// ```
/// use tlvcore::*;
///
/// const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");
/// const BASIC_CONSTRAINTS: Oid<'static> = oid!(2.5.29.19);
/// const COMMON_NAME: Oid<'static> = oid!(2, 5, 4, 3);
///
/// let decoded = Oid::from_der_exact(b"\x06\x03\x55\x1d\x13").unwrap();
/// assert!(decoded == BASIC_CONSTRAINTS && decoded != RSA_ENCRYPTION);
/// assert_eq!(RSA_ENCRYPTION.to_string(), "1.2.840.113549.1.1.1");
/// ```
///
/// The text is read from the macro's tokens: a string literal, the
/// dotted form bare, or the arcs separated by commas as a list of them
/// reads. The string is the form to write by hand: rustfmt takes a bare
/// `2.5.29.19` for field accesses and spaces it (`2.5.29 .19`), which
/// still reads the same identifier. The comma form is what a list of arcs
/// turns into.
///
/// An identifier that is not one is refused by the compiler: fewer than
/// two arcs, a first arc above 2, a second above 39 under 0 or 1, an arc
/// with a leading zero or beyond 126 bits, or anything but digits and
/// separators.
///
/// ```compile_fail
/// const BAD: tlvcore::Oid<'static> = tlvcore::oid!("1.40.3");
/// ```
#[macro_export]
macro_rules! oid {
    ($($arcs:tt)+) => {{
        const TEXT: &str = ::core::stringify!($($arcs)+);
        const LEN: usize = $crate::__private_0_1::oid_dotted_content::<0>(TEXT).1;
        const CONTENT: [u8; LEN] = $crate::__private_0_1::oid_dotted_content::<LEN>(TEXT).0;
        $crate::Oid::new_static(&CONTENT)
    }};
}

/// The content octets of the dotted identifier `text` as far as `N` holds
/// them, and how many it needs: with `N` zero it only counts, so that the
/// macro can size the array it fills on the second call. Panics, which in
/// a constant stops the build, on text that is no identifier.
#[doc(hidden)]
pub const fn dotted_content<const N: usize>(text: &str) -> ([u8; N], usize) {
    let b = text.as_bytes();
    // A string literal arrives with its quotes.
    let (start, end) = if b.len() >= 2 && b[0] == b'"' && b[b.len() - 1] == b'"' {
        (1, b.len() - 1)
    } else {
        (0, b.len())
    };
    let (first, i) = arc(b, start, end);
    if i >= end {
        panic!("an OBJECT IDENTIFIER has at least two arcs");
    }
    let (second, mut i) = arc(b, i, end);
    if first > 2 {
        panic!("the first arc of an OBJECT IDENTIFIER is 0, 1 or 2");
    }
    if first < 2 && second > 39 {
        panic!("under arc 0 or 1 the second arc is at most 39");
    }
    let mut value = match (first * 40).checked_add(second) {
        Some(v) => v,
        None => panic!("arc beyond 126 bits"),
    };
    let mut out = [0u8; N];
    let mut len = 0;
    loop {
        let octets = if value == 0 {
            1
        } else {
            (128 - value.leading_zeros() as usize + 6) / 7
        };
        if octets > 18 {
            panic!("arc beyond 126 bits");
        }
        let mut k = octets;
        while k > 0 {
            k -= 1;
            if len < N {
                let more = if k == 0 { 0 } else { 0x80 };
                out[len] = ((value >> (7 * k)) & 0x7f) as u8 | more;
            }
            len += 1;
        }
        if i >= end {
            return (out, len);
        }
        let (next, j) = arc(b, i, end);
        value = next;
        i = j;
    }
}

/// The arc that starts at `i` of `b[..end]` and where the next one starts
/// (`end` after the last): decimal digits without a leading zero, spaces
/// around them ignored, then a dot or a comma unless the text ends.
const fn arc(b: &[u8], mut i: usize, end: usize) -> (u128, usize) {
    while i < end && b[i] == b' ' {
        i += 1;
    }
    let start = i;
    let mut value: u128 = 0;
    while i < end && b[i].is_ascii_digit() {
        value = match value.checked_mul(10) {
            Some(v) => match v.checked_add((b[i] - b'0') as u128) {
                Some(v) => v,
                None => panic!("arc beyond 126 bits"),
            },
            None => panic!("arc beyond 126 bits"),
        };
        i += 1;
    }
    if i == start {
        panic!("an OBJECT IDENTIFIER is decimal arcs separated by dots");
    }
    if b[start] == b'0' && i - start > 1 {
        panic!("an arc has no leading zero");
    }
    while i < end && b[i] == b' ' {
        i += 1;
    }
    if i < end {
        if (b[i] != b'.' && b[i] != b',') || i + 1 == end {
            panic!("an OBJECT IDENTIFIER is decimal arcs separated by dots");
        }
        i += 1;
    }
    (value, i)
}

/// Whether these content octets are an identifier's, by the rules of
/// `oid::valid`, in a form a constant can evaluate.
pub(crate) const fn valid_const(content: &[u8]) -> bool {
    let n = content.len();
    if n == 0 || content[n - 1] >= 0x80 {
        return false;
    }
    let mut i = 0;
    let mut start = 0;
    while i < n {
        if i == start && content[i] == 0x80 {
            return false;
        }
        if content[i] < 0x80 {
            if i + 1 - start > 18 {
                return false;
            }
            start = i + 1;
        }
        i += 1;
    }
    true
}

#[cfg(test)]
mod tests {
    use crate::types::oid::Oid;
    use core::str::FromStr;

    #[test]
    fn constants_match_the_runtime_encoder() {
        // Arcs at the edges of the first-pair rule and of base-128 octets.
        // The bare forms as written: rustfmt would space them.
        #[rustfmt::skip]
        let table = [
            (oid!(0.0), "0.0"),
            (oid!(0.39), "0.39"),
            (oid!(1.0), "1.0"),
            (oid!(1.39), "1.39"),
            (oid!(2.0), "2.0"),
            (oid!(2.47), "2.47"),
            (oid!(2.48), "2.48"),
            (oid!(2.999.3), "2.999.3"),
            (oid!(1.2.127.128.16383.16384), "1.2.127.128.16383.16384"),
            (oid!(1.2.840.113549.1.1.1), "1.2.840.113549.1.1.1"),
            (oid!("2.5.29.19"), "2.5.29.19"),
            (oid!(1 . 3 . 6), "1.3.6"),
            (oid!(1, 3, 6, 1), "1.3.6.1"),
            (oid!(1, 3, 6, 1), "1.3.6.1"),
            (
                oid!(2.25.85070591730234615865843651857942052863),
                "2.25.85070591730234615865843651857942052863",
            ),
        ];
        for (constant, text) in table.iter() {
            assert_eq!(*constant, Oid::from_str(text).unwrap(), "{}", text);
            assert_eq!(constant.to_string(), *text);
            assert!(Oid::from_content(constant.as_bytes()).is_ok(), "{}", text);
        }
    }

    #[cfg(feature = "std")]
    #[test]
    fn invalid_text_is_refused_while_counting() {
        // The macro's constants run the same function; here it panics at
        // run time where the macro would stop the build.
        let bad = [
            "1",
            "3.1",
            "1.40",
            "0.40",
            "1..2",
            "1.2.",
            ".1.2",
            "1.02",
            "1.2a",
            "",
            "1.2 3",
            // 2^126 needs 19 octets.
            "1.2.85070591730234615865843651857942052864",
            "2.340282366920938463463374607431768211455",
            "1.2.999999999999999999999999999999999999999",
        ];
        for text in bad.iter() {
            let text: &'static str = text;
            let counted = std::panic::catch_unwind(|| super::dotted_content::<0>(text));
            assert!(counted.is_err(), "{:?} was accepted", text);
        }
    }
}
