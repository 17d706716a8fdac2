//! The character string types, each with the character set it admits.

use super::octets::{check_string, primitive_string, string_content};
#[cfg(feature = "std")]
use crate::error::tag::Class;
use crate::error::tag::Tag;
use crate::error::{Error, InvalidValue, Result};
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::wire::any::Any;
use alloc::borrow::Cow;
use alloc::string::String;
use core::convert::TryFrom;
use core::fmt;

/// PrintableString's characters, a flag per byte value: one load per byte,
/// which the tree check of every DER `Any` makes.
static PRINTABLE: [bool; 256] = {
    let mut set = [false; 256];
    let mut b = 0u8;
    while b < 128 {
        let punct = matches!(
            b,
            b' ' | b'\'' | b'(' | b')' | b'+' | b',' | b'-' | b'.' | b'/' | b':' | b'=' | b'?'
        );
        set[b as usize] = b.is_ascii_alphanumeric() || punct;
        b += 1;
    }
    set
};

#[inline]
fn is_printable(b: u8) -> bool {
    PRINTABLE[usize::from(b)]
}

/// NumericString's characters, in the same form as [`PRINTABLE`].
static NUMERIC: [bool; 256] = {
    let mut set = [false; 256];
    let mut b = b'0';
    while b <= b'9' {
        set[b as usize] = true;
        b += 1;
    }
    set[b' ' as usize] = true;
    set
};

/// Whether every byte is in `set`: one load and one `and` per byte with no
/// branch, so the loop runs at the speed of the loads; the position of a
/// bad byte is looked for only once there is one.
#[inline]
fn all_in(set: &[bool; 256], bytes: &[u8]) -> bool {
    bytes.iter().fold(true, |ok, &b| ok & set[usize::from(b)])
}

/// Whether every byte is a PrintableString character, with no branch: two
/// chains of table loads, so that each waits on the other's half.
#[inline]
fn all_printable(bytes: &[u8]) -> bool {
    let mut chunks = bytes.chunks_exact(8);
    let (mut a, mut b) = (true, true);
    for c in &mut chunks {
        a &= PRINTABLE[usize::from(c[0])] & PRINTABLE[usize::from(c[2])];
        b &= PRINTABLE[usize::from(c[1])] & PRINTABLE[usize::from(c[3])];
        a &= PRINTABLE[usize::from(c[4])] & PRINTABLE[usize::from(c[6])];
        b &= PRINTABLE[usize::from(c[5])] & PRINTABLE[usize::from(c[7])];
    }
    a & b & all_in(&PRINTABLE, chunks.remainder())
}

/// Whether every byte is below 0x80, eight at a time.
#[inline]
fn all_ascii(bytes: &[u8]) -> bool {
    let mut chunks = bytes.chunks_exact(8);
    let mut high = 0u64;
    for c in &mut chunks {
        let mut word = [0u8; 8];
        word.copy_from_slice(c);
        high |= u64::from_ne_bytes(word);
    }
    let tail = chunks.remainder().iter().fold(0u8, |h, &b| h | b);
    (high & 0x8080_8080_8080_8080) == 0 && tail < 0x80
}

/// Whether a primitive string of this universal tag passes its DER check
/// on these content octets, for the sets tested in one pass with no call;
/// `false` for every other tag, whose check is then made in full.
#[inline(always)]
pub(crate) fn quick_chars_ok(tag: Tag, bytes: &[u8]) -> bool {
    match tag {
        Tag::PrintableString => all_printable(bytes),
        Tag::Utf8String | Tag::Ia5String => all_ascii(bytes),
        _ => false,
    }
}

/// First byte that the character set of `tag` does not admit.
#[inline]
fn bad_char(tag: Tag, bytes: &[u8]) -> Option<usize> {
    // The common case, a clean string, takes the branch-free pass alone.
    let clean = match tag {
        Tag::NumericString => all_in(&NUMERIC, bytes),
        Tag::PrintableString => all_printable(bytes),
        Tag::Ia5String => all_ascii(bytes),
        Tag::VisibleString => bytes
            .iter()
            .fold(true, |ok, &b| ok & (0x20..0x7f).contains(&b)),
        _ => all_ascii(bytes),
    };
    if clean {
        return None;
    }
    first_bad_char(tag, bytes)
}

#[cold]
#[inline(never)]
fn first_bad_char(tag: Tag, bytes: &[u8]) -> Option<usize> {
    match tag {
        Tag::NumericString => bytes.iter().position(|&b| !NUMERIC[usize::from(b)]),
        Tag::PrintableString => bytes.iter().position(|&b| !is_printable(b)),
        Tag::Ia5String => bytes.iter().position(|&b| b >= 0x80),
        Tag::VisibleString => bytes.iter().position(|&b| !(0x20..0x7f).contains(&b)),
        _ => core::str::from_utf8(bytes).err().map(|e| e.valid_up_to()),
    }
}

/// The text of content octets that the character set of `tag` admits.
/// UTF-8 is checked once, by the conversion itself; the narrower sets are
/// checked before it, and every one of them is a subset of UTF-8.
#[inline]
fn checked_str<'a>(tag: Tag, ty: &'static str, bytes: &'a [u8]) -> Result<&'a str> {
    if tag != Tag::Utf8String {
        if let Some(position) = bad_char(tag, bytes) {
            return Err(Error::invalid_character(ty, position));
        }
    }
    core::str::from_utf8(bytes).map_err(|e| Error::invalid_character(ty, e.valid_up_to()))
}

/// What [`checked_str`] checks, without the text: the narrower sets are
/// ASCII, so their own test is the whole check.
#[inline]
fn check_chars(tag: Tag, ty: &'static str, bytes: &[u8]) -> Result<()> {
    match bad_char(tag, bytes) {
        Some(position) => Err(Error::invalid_character(ty, position)),
        None => Ok(()),
    }
}

fn text<'a>(any: &Any<'a>, tag: Tag, ty: &'static str) -> Result<Cow<'a, str>> {
    Ok(match string_content(any, tag)? {
        Cow::Borrowed(b) => Cow::Borrowed(checked_str(tag, ty, b)?),
        Cow::Owned(v) => {
            checked_str(tag, ty, &v)?;
            Cow::Owned(
                String::from_utf8(v).map_err(|_| Error::InvalidCharacter { ty, position: 0 })?,
            )
        }
    })
}

macro_rules! text_type {
    ($($name:ident, $tag:expr, $ty:expr;)*) => {$(
        /// A character string of this type, checked for its alphabet.
        #[derive(Clone, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
        pub struct $name<'a> {
            text: Cow<'a, str>,
        }

        impl<'a> $name<'a> {
            /// Fails on a character outside the type's set.
            pub fn new<S: Into<Cow<'a, str>>>(text: S) -> Result<$name<'a>> {
                let text = text.into();
                if let Some(position) = bad_char($tag, text.as_bytes()) {
                    return Err(Error::invalid_character($ty, position));
                }
                Ok($name { text })
            }

            /// The text.
            pub fn as_str(&self) -> &str {
                &self.text
            }
        }

        impl<'a> fmt::Display for $name<'a> {
            fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
                f.write_str(&self.text)
            }
        }

        impl<'a> TryFrom<Any<'a>> for $name<'a> {
            type Error = Error;
            #[inline]
            fn try_from(any: Any<'a>) -> Result<$name<'a>> {
                text(&any, $tag, $ty).map(|text| $name { text })
            }
        }

        impl<'a> Tagged for $name<'a> {
            const TAG: Tag = $tag;
        }

        // The character set too, so that the check refuses what from_der
        // refuses.
        impl<'a> CheckDerConstraints for $name<'a> {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                check_string(any, $tag)?;
                check_chars($tag, $ty, any.data)
            }
        }

        impl<'a> ToStatic for $name<'a> {
            type Owned = $name<'static>;
            fn to_static(&self) -> $name<'static> {
                $name { text: Cow::Owned(String::from(&*self.text)) }
            }
        }

        // Tag and class have matched; the form, the character set and the
        // conversion take one pass.
        impl<'a> crate::traits::sealed::Builtin<'a> for $name<'a> {
            #[cfg_attr(debug_assertions, inline)]
            #[cfg_attr(not(debug_assertions), inline(always))]
            fn from_der_element(any: Any<'a>) -> Result<$name<'a>> {
                primitive_string(&any)?;
                let text = Cow::Borrowed(checked_str($tag, $ty, any.data)?);
                Ok($name { text })
            }
        }

        #[cfg(feature = "std")]
        impl<'a> crate::encode::sealed::Encode for $name<'a> {
            fn identity(&self) -> (Class, bool, Tag) {
                (Class::Universal, false, $tag)
            }
            fn content_len(&self) -> Result<usize> {
                Ok(self.text.len())
            }
            fn write_content(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
                crate::encode::put(w, self.text.as_bytes())
            }
        }
    )*};
}

text_type! {
    Utf8String, Tag::Utf8String, "UTF8String";
    NumericString, Tag::NumericString, "NumericString";
    PrintableString, Tag::PrintableString, "PrintableString";
    Ia5String, Tag::Ia5String, "IA5String";
    VisibleString, Tag::VisibleString, "VisibleString";
}

/// UTF8String borrowed; only the primitive form fits a `&str`.
impl<'a> TryFrom<Any<'a>> for &'a str {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<&'a str> {
        any.header.expect_universal(Tag::Utf8String)?;
        any.header.assert_primitive()?;
        core::str::from_utf8(any.data)
            .map_err(|e| Error::invalid_character("UTF8String", e.valid_up_to()))
    }
}

impl<'a> TryFrom<Any<'a>> for String {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<String> {
        text(&any, Tag::Utf8String, "UTF8String").map(Cow::into_owned)
    }
}

/// TeletexString: T.61 has no faithful mapping to Unicode, so the octets
/// are kept; in certificates they are nearly always Latin-1.
#[derive(Clone, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
pub struct TeletexString<'a> {
    data: Cow<'a, [u8]>,
}

impl<'a> TeletexString<'a> {
    /// A TeletexString of these octets, kept as they are.
    pub fn new<D: Into<Cow<'a, [u8]>>>(data: D) -> TeletexString<'a> {
        TeletexString { data: data.into() }
    }

    /// The octets.
    pub fn as_bytes(&self) -> &[u8] {
        &self.data
    }

    /// The octets read as Latin-1, what TeletexString carries in practice.
    pub fn to_latin1_string(&self) -> String {
        self.data.iter().map(|&b| b as char).collect()
    }
}

impl<'a> TryFrom<Any<'a>> for TeletexString<'a> {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<TeletexString<'a>> {
        string_content(&any, Tag::TeletexString).map(|data| TeletexString { data })
    }
}

const ODD_LENGTH: &str = "length not a multiple of the unit";
const BMP_ODD: &InvalidValue = &InvalidValue {
    ty: "BMPString",
    reason: ODD_LENGTH,
};
const UNIVERSAL_ODD: &InvalidValue = &InvalidValue {
    ty: "UniversalString",
    reason: ODD_LENGTH,
};

/// BMPString (UCS-2, big-endian) and UniversalString (UCS-4, big-endian)
/// are converted on reading; their octets are not borrowable as text.
#[derive(Clone, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
pub struct BmpString(pub String);

/// UniversalString, decoded from UTF-32.
#[derive(Clone, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
pub struct UniversalString(pub String);

/// `odd` is the error of a length that is not a multiple of `width`.
fn decode_wide(
    bytes: &[u8],
    width: usize,
    ty: &'static str,
    odd: &'static InvalidValue,
) -> Result<String> {
    if bytes.len() % width != 0 {
        return Err(Error::InvalidValue(odd));
    }
    let mut out = String::with_capacity(bytes.len() / width);
    for (position, unit) in bytes.chunks(width).enumerate() {
        let v = unit.iter().fold(0u32, |v, &b| (v << 8) | u32::from(b));
        // UCS-2 has no surrogates; a code unit in that range is no character.
        let c = char::from_u32(v).ok_or_else(|| Error::invalid_character(ty, position))?;
        out.push(c);
    }
    Ok(out)
}

impl<'a> TryFrom<Any<'a>> for BmpString {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<BmpString> {
        let bytes = string_content(&any, Tag::BmpString)?;
        decode_wide(&bytes, 2, "BMPString", BMP_ODD).map(BmpString)
    }
}

impl<'a> TryFrom<Any<'a>> for UniversalString {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<UniversalString> {
        let bytes = string_content(&any, Tag::UniversalString)?;
        decode_wide(&bytes, 4, "UniversalString", UNIVERSAL_ODD).map(UniversalString)
    }
}

// `$content` checks the content octets as from_der does.
macro_rules! tag_and_check {
    ($($t:ty, $tag:expr, $content:expr;)*) => {$(
        impl<'a> Tagged for $t {
            const TAG: Tag = $tag;
        }
        impl<'a> CheckDerConstraints for $t {
            #[inline]
            fn check_constraints(any: &Any) -> Result<()> {
                check_string(any, $tag)?;
                $content(any.data)
            }
        }
    )*};
}

fn utf8_content(data: &[u8]) -> Result<()> {
    // ASCII is UTF-8 as it is; the conversion's own scan costs more on the
    // short texts of names.
    if all_ascii(data) {
        return Ok(());
    }
    checked_str(Tag::Utf8String, "UTF8String", data).map(|_| ())
}

fn any_content(_: &[u8]) -> Result<()> {
    Ok(())
}

/// What [`decode_wide`] refuses, without building the text.
fn check_wide(
    bytes: &[u8],
    width: usize,
    ty: &'static str,
    odd: &'static InvalidValue,
) -> Result<()> {
    if bytes.len() % width != 0 {
        return Err(Error::InvalidValue(odd));
    }
    for (position, unit) in bytes.chunks_exact(width).enumerate() {
        let v = unit.iter().fold(0u32, |v, &b| (v << 8) | u32::from(b));
        if char::from_u32(v).is_none() {
            return Err(Error::invalid_character(ty, position));
        }
    }
    Ok(())
}

fn bmp_content(data: &[u8]) -> Result<()> {
    check_wide(data, 2, "BMPString", BMP_ODD)
}

fn universal_content(data: &[u8]) -> Result<()> {
    check_wide(data, 4, "UniversalString", UNIVERSAL_ODD)
}

tag_and_check! {
    &'a str, Tag::Utf8String, utf8_content;
    String, Tag::Utf8String, utf8_content;
    TeletexString<'a>, Tag::TeletexString, any_content;
    BmpString, Tag::BmpString, bmp_content;
    UniversalString, Tag::UniversalString, universal_content;
}

impl<'a> ToStatic for TeletexString<'a> {
    type Owned = TeletexString<'static>;
    fn to_static(&self) -> TeletexString<'static> {
        TeletexString {
            data: Cow::Owned(self.data.to_vec()),
        }
    }
}

impl ToStatic for BmpString {
    type Owned = BmpString;
    fn to_static(&self) -> BmpString {
        self.clone()
    }
}

impl ToStatic for UniversalString {
    type Owned = UniversalString;
    fn to_static(&self) -> UniversalString {
        self.clone()
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for &'a str {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<&'a str> {
        primitive_string(&any)?;
        checked_str(Tag::Utf8String, "UTF8String", any.data)
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for String {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<String> {
        primitive_string(&any)?;
        checked_str(Tag::Utf8String, "UTF8String", any.data).map(String::from)
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for TeletexString<'a> {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<TeletexString<'a>> {
        primitive_string(&any)?;
        Ok(TeletexString {
            data: Cow::Borrowed(any.data),
        })
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for BmpString {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<BmpString> {
        primitive_string(&any)?;
        decode_wide(any.data, 2, "BMPString", BMP_ODD).map(BmpString)
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for UniversalString {
    #[inline]
    fn from_der_element(any: Any<'a>) -> Result<UniversalString> {
        primitive_string(&any)?;
        decode_wide(any.data, 4, "UniversalString", UNIVERSAL_ODD).map(UniversalString)
    }
}

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{put, sealed::Encode};
    use crate::error::SerializeResult;
    use alloc::vec::Vec;
    use std::io::Write;

    impl Encode for str {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::Utf8String)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.len())
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, self.as_bytes())
        }
    }

    impl Encode for String {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::Utf8String)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.len())
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, self.as_bytes())
        }
    }

    impl<'a> Encode for TeletexString<'a> {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::TeletexString)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.data.len())
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, &self.data)
        }
    }

    fn wide(s: &str, width: usize) -> Vec<u8> {
        let mut out = Vec::with_capacity(s.len() * width);
        for c in s.chars() {
            let v = c as u32;
            out.extend_from_slice(&v.to_be_bytes()[4 - width..]);
        }
        out
    }

    fn check_bmp(s: &str) -> Result<()> {
        match s.chars().position(|c| c as u32 > 0xffff) {
            Some(position) => Err(Error::invalid_character("BMPString", position)),
            None => Ok(()),
        }
    }

    impl Encode for BmpString {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::BmpString)
        }
        fn content_len(&self) -> Result<usize> {
            check_bmp(&self.0)?;
            Ok(self.0.chars().count() * 2)
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            check_bmp(&self.0)?;
            put(w, &wide(&self.0, 2))
        }
    }

    impl Encode for UniversalString {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::UniversalString)
        }
        fn content_len(&self) -> Result<usize> {
            Ok(self.0.chars().count() * 4)
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, &wide(&self.0, 4))
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    /// The NumericString table is the set itself, byte for byte.
    #[test]
    fn quick_sets_match_the_alphabets() {
        for b in 0u8..=0xff {
            assert_eq!(
                NUMERIC[usize::from(b)],
                b.is_ascii_digit() || b == b' ',
                "{:#04x}",
                b
            );
        }
    }

    /// The one-pass checks agree with the position search on clean and
    /// dirty strings, the bad byte in each lane of the word loop and in
    /// the tail after it.
    #[test]
    fn clean_pass_and_position_agree() {
        let tags = [
            Tag::NumericString,
            Tag::PrintableString,
            Tag::Ia5String,
            Tag::VisibleString,
            Tag::Utf8String,
        ];
        for len in 0..20 {
            for bad_at in 0..=len {
                for bad in [0x00u8, b'*', 0x7f, 0x80, 0xc3, 0xff] {
                    let mut s = alloc::vec![b'1'; len];
                    if bad_at < len {
                        s[bad_at] = bad;
                    }
                    for &tag in &tags {
                        assert_eq!(
                            bad_char(tag, &s),
                            first_bad_char(tag, &s),
                            "{:?} {:02x?}",
                            tag,
                            s
                        );
                        if quick_chars_ok(tag, &s) {
                            assert_eq!(first_bad_char(tag, &s), None, "{:?} {:02x?}", tag, s);
                        }
                    }
                    assert_eq!(
                        utf8_content(&s).is_ok(),
                        core::str::from_utf8(&s).is_ok(),
                        "{:02x?}",
                        s
                    );
                }
            }
        }
    }

    /// The wide strings' check without the text refuses what the
    /// conversion does, with the same error.
    #[test]
    fn wide_check_matches_the_conversion() {
        let table: [&[u8]; 6] = [
            b"",
            b"\x00A\x00B",
            b"\xd8\x00",
            b"\x00A\x00",
            b"\x00\x00\x00A\x00\x11\x00\x00",
            b"\x00\x00\xd8\x00",
        ];
        for data in table.iter() {
            for (width, ty, odd) in [
                (2, "BMPString", BMP_ODD),
                (4, "UniversalString", UNIVERSAL_ODD),
            ] {
                assert_eq!(
                    check_wide(data, width, ty, odd),
                    decode_wide(data, width, ty, odd).map(|_| ()),
                    "{:02x?} width {}",
                    data,
                    width
                );
            }
        }
    }
}
