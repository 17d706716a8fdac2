//! Tables of encodings for every built-in type: valid DER (which must also
//! round-trip), valid BER that DER refuses, and malformed input.

mod common;
use common::hex;
use std::fmt::Debug;
use tlvcore::*;

/// One row: the input, what BER decoding gives, and what DER decoding gives
/// when that differs. A row whose DER result is a value must re-encode to
/// exactly its input.
fn row<T>(input: &str, ber: Result<T>, der: Option<Result<T>>)
where
    T: FromBer<'static>
        + FromDer<'static>
        + CheckDerConstraints
        + ToDer
        + PartialEq
        + Debug
        + Clone,
{
    // Leaked so that borrowing types can be decoded from it; tests only.
    let bytes: &'static [u8] = Box::leak(hex(input).into_boxed_slice());
    let b = T::from_ber(bytes)
        .map(|(rem, v)| (rem.len(), v))
        .map_err(Error::from);
    assert_eq!(b, ber.clone().map(|v| (0, v)), "BER of {}", input);
    let der = der.unwrap_or(ber);
    let d = T::from_der(bytes)
        .map(|(rem, v)| (rem.len(), v))
        .map_err(Error::from);
    assert_eq!(d, der.clone().map(|v| (0, v)), "DER of {}", input);
    if let Ok(v) = der {
        assert_eq!(v.to_der_vec().unwrap(), bytes, "encoding of {:?}", v);
        assert_eq!(v.to_der_len().unwrap(), bytes.len());
        let (_, any) = Any::read_der(bytes).unwrap();
        assert_eq!(T::check_constraints(&any), Ok(()), "check of {}", input);
    }
}

fn out<T>(ty: &'static str) -> Result<T> {
    Err(Error::IntegerOutOfRange { ty })
}

fn bad<T>(ty: &'static str, position: u32) -> Result<T> {
    Err(Error::InvalidCharacter { ty, position })
}

/// The error carries its reason by static reference; a table row names
/// the reason as text, so the test leaks one to compare with.
fn invalid(ty: &'static str, reason: &'static str) -> Error {
    Error::InvalidValue(Box::leak(Box::new(InvalidValue { ty, reason })))
}

const fn tag_err(expected: Tag, found: Tag) -> Error {
    Error::UnexpectedTag {
        class: Class::Universal,
        expected: Some(expected),
        found,
    }
}

/// The error of INTEGER or ENUMERATED content with a redundant octet.
fn long(ty: &'static str) -> Error {
    invalid(ty, "content not in its shortest form (X.690 8.3.2)")
}

const fn non_der(rule: DerRule) -> Error {
    Error::NonDer(rule)
}

#[test]
fn boolean() {
    let t: &[(&str, Result<bool>, Option<Result<bool>>)] = &[
        ("01 01 ff", Ok(true), None),
        ("01 01 00", Ok(false), None),
        (
            "01 01 01",
            Ok(true),
            Some(Err(non_der(DerRule::BooleanValue))),
        ),
        (
            "01 81 01 ff",
            Ok(true),
            Some(Err(non_der(DerRule::NonMinimalLength))),
        ),
        (
            "01 00",
            Err(Error::InvalidValue(&InvalidValue {
                ty: "BOOLEAN",
                reason: "content must be one byte",
            })),
            None,
        ),
        (
            "01 02 00 00",
            Err(Error::InvalidValue(&InvalidValue {
                ty: "BOOLEAN",
                reason: "content must be one byte",
            })),
            None,
        ),
        (
            "21 03 01 01 ff",
            Err(Error::UnexpectedForm {
                class: Class::Universal,
                tag: Tag::Boolean,
                constructed: true,
            }),
            None,
        ),
        ("02 01 00", Err(tag_err(Tag::Boolean, Tag::Integer)), None),
        (
            "81 01 ff",
            Err(Error::UnexpectedClass {
                expected: Class::Universal,
                found: Class::ContextSpecific,
            }),
            None,
        ),
        (
            "01 01",
            Err(Error::LengthBeyondInput {
                length: 1,
                available: 0,
            }),
            None,
        ),
        ("01", Err(Error::Truncated { needed: 1 }), None),
        ("", Err(Error::Truncated { needed: 1 }), None),
    ];
    for (i, b, d) in t.iter().cloned() {
        row(i, b, d);
        row(i, b.map(Boolean), d.map(|r| r.map(Boolean)));
    }
}

#[test]
fn null() {
    row::<Null>("05 00", Ok(Null), None);
    row::<()>("05 00", Ok(()), None);
    row::<()>(
        "05 01 00",
        Err(Error::InvalidValue(&InvalidValue {
            ty: "NULL",
            reason: "content must be empty",
        })),
        None,
    );
    row::<()>(
        "05 81 00",
        Ok(()),
        Some(Err(non_der(DerRule::NonMinimalLength))),
    );
}

#[test]
fn primitive_integers() {
    row::<u8>("02 01 00", Ok(0), None);
    row::<u8>("02 01 7f", Ok(127), None);
    row::<u8>("02 02 00 ff", Ok(255), None);
    row::<u8>("02 02 01 00", out("u8"), None);
    row::<u8>("02 01 ff", out("u8"), None);
    // The shortest form is BER's rule as well (X.690 8.3.2).
    row::<u8>(
        "02 03 00 00 ff",
        Err(long("INTEGER")),
        Some(Err(non_der(DerRule::NonMinimalInteger))),
    );
    row::<u16>("02 03 00 ff ff", Ok(65535), None);
    row::<u32>("02 05 00 ff ff ff ff", Ok(u32::MAX), None);
    row::<u32>("02 05 01 00 00 00 00", out("u32"), None);
    row::<u64>("02 09 00 ff ff ff ff ff ff ff ff", Ok(u64::MAX), None);
    row::<u128>(
        "02 11 00 ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff",
        Ok(u128::MAX),
        None,
    );
    row::<u128>(
        "02 11 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        out("u128"),
        None,
    );
    row::<i8>("02 01 80", Ok(-128), None);
    row::<i8>("02 02 ff 7f", out("i8"), None);
    row::<i8>(
        "02 02 ff 80",
        Err(long("INTEGER")),
        Some(Err(non_der(DerRule::NonMinimalInteger))),
    );
    row::<Integer>(
        "02 02 00 01",
        Err(long("INTEGER")),
        Some(Err(non_der(DerRule::NonMinimalInteger))),
    );
    row::<i32>("02 04 80 00 00 00", Ok(i32::MIN), None);
    row::<i32>("02 01 ff", Ok(-1), None);
    row::<i64>("02 02 00 80", Ok(128), None);
    row::<i64>("02 08 7f ff ff ff ff ff ff ff", Ok(i64::MAX), None);
    row::<i128>(
        "02 10 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        Ok(i128::MIN),
        None,
    );
    row::<i32>(
        "02 00",
        Err(Error::InvalidValue(&InvalidValue {
            ty: "i32",
            reason: "no content octets",
        })),
        None,
    );
    row::<i32>(
        "0a 01 01",
        Err(tag_err(Tag::Integer, Tag::Enumerated)),
        None,
    );
    row::<i32>(
        "22 03 02 01 01",
        Err(Error::UnexpectedForm {
            class: Class::Universal,
            tag: Tag::Integer,
            constructed: true,
        }),
        None,
    );
}

#[test]
fn big_integer_and_enumerated() {
    let i = |b: &'static [u8]| Integer::from_bytes(b).unwrap();
    let big = "02 15 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
    let bytes = hex(big);
    let (_, v) = Integer::from_der(&bytes).unwrap();
    assert_eq!(v.as_u128(), Err(Error::IntegerOutOfRange { ty: "u128" }));
    assert_eq!(v.unsigned_bytes().map(<[u8]>::len), Some(20));
    assert_eq!(v.to_der_vec().unwrap(), bytes);
    // A redundant sign octet is refused by BER too; `from_bytes` is the
    // lenient way, and trims it.
    let check = |input: &str, expect: &'static [u8], der_ok: bool| {
        let bytes = hex(input);
        let ber = Integer::from_ber(&bytes).map(|(_, v)| v);
        assert_eq!(ber.is_ok(), der_ok, "BER of {}", input);
        assert_eq!(Integer::from_bytes(&bytes[2..]).unwrap(), i(expect));
        assert_eq!(Integer::from_der(&bytes).is_ok(), der_ok, "{}", input);
    };
    check("02 01 00", &[0], true);
    check("02 02 00 80", &[0, 0x80], true);
    check("02 03 00 00 80", &[0, 0x80], false);
    check("02 03 ff ff 7f", &[0xff, 0x7f], false);
    check("02 02 ff 7f", &[0xff, 0x7f], true);
    check("02 02 ff ff", &[0xff], false);
    assert_eq!(Integer::from_i128(-129).as_bytes(), [0xff, 0x7f]);
    assert_eq!(Integer::from_u128(255).as_bytes(), [0x00, 0xff]);
    assert!(Integer::from_i128(-1).is_negative());

    row("0a 01 03", Ok(Enumerated(3)), None);
    row("0a 01 ff", Ok(Enumerated(-1)), None);
    row::<Enumerated>(
        "0a 02 00 03",
        Err(long("ENUMERATED")),
        Some(Err(non_der(DerRule::NonMinimalInteger))),
    );
    row::<Enumerated>(
        "02 01 03",
        Err(tag_err(Tag::Enumerated, Tag::Integer)),
        None,
    );
}

#[test]
fn octet_strings() {
    let os = |b: &'static [u8]| OctetString::new(b);
    let owned = |b: &'static [u8]| OctetString::new(b.to_vec());
    row("04 00", Ok(os(b"")), None);
    row("04 03 01 02 03", Ok(os(&[1, 2, 3])), None);
    // Constructed, definite and indefinite, with a nested segment.
    let segmented = "24 0c 04 02 01 02 24 06 04 01 03 04 01 04";
    row(
        segmented,
        Ok(owned(&[1, 2, 3, 4])),
        Some(Err(non_der(DerRule::ConstructedString))),
    );
    row(
        "24 80 04 02 01 02 00 00",
        Ok(owned(&[1, 2])),
        Some(Err(non_der(DerRule::IndefiniteLength))),
    );
    row::<OctetString>(
        "24 03 02 01 00",
        Err(tag_err(Tag::OctetString, Tag::Integer)),
        Some(Err(non_der(DerRule::ConstructedString))),
    );
    row::<OctetString>(
        "04 05 01",
        Err(Error::LengthBeyondInput {
            length: 5,
            available: 1,
        }),
        None,
    );

    let bytes = hex("04 02 aa bb");
    assert_eq!(<&[u8]>::from_der(&bytes).unwrap().1, [0xaa, 0xbb]);
    assert_eq!(
        <&[u8]>::from_ber(&hex(segmented)).unwrap_err(),
        nom::Err::Error(Error::UnexpectedForm {
            class: Class::Universal,
            tag: Tag::OctetString,
            constructed: true
        })
    );
}

#[test]
fn bit_strings() {
    let bs = |u, b: &'static [u8]| BitString::new(u, b).unwrap();
    row("03 01 00", Ok(bs(0, b"")), None);
    row("03 02 07 80", Ok(bs(7, &[0x80])), None);
    row("03 03 04 ab c0", Ok(bs(4, &[0xab, 0xc0])), None);
    row(
        "03 02 04 f1",
        Ok(bs(4, &[0xf1])),
        Some(Err(non_der(DerRule::UnusedBitsNotZero))),
    );
    let bits = |reason| Err(invalid("BIT STRING", reason));
    row::<BitString>("03 00", bits("no content octets"), None);
    row::<BitString>("03 02 08 00", bits("bad unused bit count"), None);
    row::<BitString>("03 01 03", bits("bad unused bit count"), None);
    let segs = "23 09 03 02 00 0a 03 03 04 ab c0";
    row(
        segs,
        Ok(BitString::new(4, vec![0x0a, 0xab, 0xc0]).unwrap()),
        Some(Err(non_der(DerRule::ConstructedString))),
    );
    row::<BitString>(
        "23 08 03 02 04 a0 03 02 00 0b",
        bits("unused bits in a segment other than the last"),
        Some(Err(non_der(DerRule::ConstructedString))),
    );
    let b = bs(4, &[0xab, 0xc0]);
    assert_eq!(
        (b.bit_len(), b.bit(0), b.bit(1), b.bit(11), b.bit(12)),
        (12, true, false, false, false)
    );
    // Encoding clears bits the value holds beyond its length.
    assert_eq!(
        bs(4, &[0xff]).to_der_vec().unwrap(),
        [0x03, 0x02, 0x04, 0xf0]
    );
}

#[test]
fn object_identifiers() {
    let cases = [
        ("06 03 55 04 03", "2.5.4.3"),
        ("06 09 2a 86 48 86 f7 0d 01 01 0b", "1.2.840.113549.1.1.11"),
        ("06 01 00", "0.0"),
        ("06 02 88 37", "2.999"),
        ("06 03 81 34 03", "2.100.3"),
    ];
    for (input, text) in cases.iter() {
        let oid: Oid<'static> = text.parse().unwrap();
        row(input, Ok(oid.clone()), None);
        assert_eq!(oid.to_string(), *text);
    }
    let sub = || {
        Err(Error::InvalidValue(&InvalidValue {
            ty: "OBJECT IDENTIFIER",
            reason: "bad subidentifier",
        }))
    };
    row::<Oid>("06 00", sub(), None);
    row::<Oid>("06 02 2a 86", sub(), None);
    row::<Oid>("06 03 2a 80 01", sub(), None);
    row::<Oid>(
        "26 03 06 01 00",
        Err(Error::UnexpectedForm {
            class: Class::Universal,
            tag: Tag::Oid,
            constructed: true,
        }),
        None,
    );
    for text in ["", "1", "3.1", "1.40", "1..2", "1.2.a", "1.2.", " 1.2"] {
        assert!(text.parse::<Oid>().is_err(), "{:?}", text);
    }
}

fn text_row<T>(input: &str, make: fn(&'static str) -> Result<T>, value: &'static str)
where
    T: FromBer<'static>
        + FromDer<'static>
        + CheckDerConstraints
        + ToDer
        + PartialEq
        + Debug
        + Clone,
{
    row(input, Ok(make(value).unwrap()), None);
}

#[test]
fn character_strings() {
    text_row("0c 03 61 c3 a9", Utf8String::new, "aé");
    text_row("13 05 41 20 27 3d 3f", PrintableString::new, "A '=?");
    text_row("16 03 61 40 7e", Ia5String::new, "a@~");
    text_row("12 03 31 20 32", NumericString::new, "1 2");
    text_row("1a 02 20 7e", VisibleString::new, " ~");
    row::<Utf8String>("0c 02 61 ff", bad("UTF8String", 1), None);
    row::<PrintableString>("13 02 41 40", bad("PrintableString", 1), None);
    row::<PrintableString>("13 01 2a", bad("PrintableString", 0), None);
    row::<Ia5String>("16 01 80", bad("IA5String", 0), None);
    row::<NumericString>("12 02 31 2d", bad("NumericString", 1), None);
    row::<VisibleString>("1a 01 0a", bad("VisibleString", 0), None);
    row::<Utf8String>(
        "13 01 41",
        Err(tag_err(Tag::Utf8String, Tag::PrintableString)),
        None,
    );
    row(
        "2c 08 0c 02 61 62 0c 02 63 64",
        Ok(Utf8String::new(String::from("abcd")).unwrap()),
        Some(Err(non_der(DerRule::ConstructedString))),
    );
    // A segment split inside a UTF-8 sequence is fine once joined.
    row(
        "2c 08 0c 02 61 c3 0c 02 a9 62",
        Ok(Utf8String::new(String::from("aéb")).unwrap()),
        Some(Err(non_der(DerRule::ConstructedString))),
    );

    row("0c 02 68 69", Ok(String::from("hi")), None);
    assert_eq!(<&str>::from_der(&hex("0c 02 68 69")).unwrap().1, "hi");
    row(
        "14 02 e9 41",
        Ok(TeletexString::new(&[0xe9, 0x41][..])),
        None,
    );
    assert_eq!(
        TeletexString::new(&[0xe9, 0x41][..]).to_latin1_string(),
        "éA"
    );
    row("1e 04 00 41 20 ac", Ok(BmpString("A€".into())), None);
    row::<BmpString>(
        "1e 03 00 41 20",
        Err(Error::InvalidValue(&InvalidValue {
            ty: "BMPString",
            reason: "length not a multiple of the unit",
        })),
        None,
    );
    row::<BmpString>("1e 04 00 41 d8 00", bad("BMPString", 1), None);
    row(
        "1c 08 00 00 00 41 00 01 f6 00",
        Ok(UniversalString("A😀".into())),
        None,
    );
    row::<UniversalString>("1c 04 00 11 00 00", bad("UniversalString", 0), None);
    assert!(BmpString("😀".into()).to_der_vec().is_err());
}

#[test]
fn times() {
    let utc = |y, mo, d, h, mi, s, zone| UtcTime {
        year: y,
        month: mo,
        day: d,
        hour: h,
        minute: mi,
        second: s,
        zone,
    };
    let text = |s: &str| {
        let mut v = format!("{:02x} {:02x}", 0x17, s.len());
        for b in s.bytes() {
            v.push_str(&format!(" {:02x}", b));
        }
        v
    };
    let u = |reason| Err(invalid("UTCTime", reason));
    let cases: Vec<(&str, Result<UtcTime>, Option<Result<UtcTime>>)> = vec![
        (
            "491231235959Z",
            Ok(utc(2049, 12, 31, 23, 59, Some(59), TimeZone::Z)),
            None,
        ),
        (
            "500101000000Z",
            Ok(utc(1950, 1, 1, 0, 0, Some(0), TimeZone::Z)),
            None,
        ),
        (
            "240229120000Z",
            Ok(utc(2024, 2, 29, 12, 0, Some(0), TimeZone::Z)),
            None,
        ),
        (
            "2301011200Z",
            Ok(utc(2023, 1, 1, 12, 0, None, TimeZone::Z)),
            Some(Err(non_der(DerRule::TimeFormat))),
        ),
        (
            "230101120000+0130",
            Ok(utc(2023, 1, 1, 12, 0, Some(0), TimeZone::Offset(90))),
            Some(Err(non_der(DerRule::TimeFormat))),
        ),
        (
            "230101120000-0500",
            Ok(utc(2023, 1, 1, 12, 0, Some(0), TimeZone::Offset(-300))),
            Some(Err(non_der(DerRule::TimeFormat))),
        ),
        ("230229120000Z", u("no such date"), None),
        ("231301120000Z", u("bad month"), None),
        ("230101240000Z", u("bad hour"), None),
        ("230101120000", u("bad time zone"), None),
        ("230101120000Zx", u("trailing characters"), None),
        ("2301011200+01", u("bad zone minutes"), None),
    ];
    for (t, b, d) in cases {
        row(&text(t), b, d);
    }
    let g = |reason| Err(invalid("GeneralizedTime", reason));
    let gen = |t: &str| {
        let mut v = format!("18 {:02x}", t.len());
        for b in t.bytes() {
            v.push_str(&format!(" {:02x}", b));
        }
        v
    };
    let full = |frac, zone| GeneralizedTime {
        year: 2031,
        month: 11,
        day: 10,
        hour: 1,
        minute: Some(2),
        second: Some(3),
        fraction: frac,
        zone,
    };
    row(
        &gen("20311110010203Z"),
        Ok(full(None, Some(TimeZone::Z))),
        None,
    );
    row(
        &gen("20311110010203.25Z"),
        Ok(full(Some((25, 2)), Some(TimeZone::Z))),
        None,
    );
    row(
        &gen("20311110010203.250Z"),
        Ok(full(Some((250, 3)), Some(TimeZone::Z))),
        Some(Err(non_der(DerRule::TimeFormat))),
    );
    row(
        &gen("20311110010203,25Z"),
        Ok(full(Some((25, 2)), Some(TimeZone::Z))),
        Some(Err(non_der(DerRule::TimeFormat))),
    );
    row(
        &gen("20311110010203"),
        Ok(full(None, None)),
        Some(Err(non_der(DerRule::TimeFormat))),
    );
    row(
        &gen("20311110010203+0100"),
        Ok(full(None, Some(TimeZone::Offset(60)))),
        Some(Err(non_der(DerRule::TimeFormat))),
    );
    let hour_only = GeneralizedTime {
        minute: None,
        second: None,
        fraction: Some((5, 1)),
        ..full(None, Some(TimeZone::Z))
    };
    row(
        &gen("2031111001.5Z"),
        Ok(hour_only),
        Some(Err(non_der(DerRule::TimeFormat))),
    );
    row::<GeneralizedTime>(&gen("20311110010203.Z"), g("bad fraction"), None);
    row::<GeneralizedTime>(&gen("21000229000000Z"), g("no such date"), None);
    row::<GeneralizedTime>(&gen("2000022900000Z"), g("bad second"), None);
    assert_eq!(
        full(Some((5, 1)), Some(TimeZone::Z)).to_string(),
        "2031-11-10 01:02:03.5Z"
    );
}

/// The time encoders write the one DER form of every valid value, the BER
/// forms (no seconds, an offset, a fraction of the hour, trailing zeros)
/// included, and refuse a field out of its range; what they write reads
/// back by DER.
#[test]
fn time_encoders_write_the_one_der_form() {
    let utc = |year, month, day, hour, minute, second, zone| UtcTime {
        year,
        month,
        day,
        hour,
        minute,
        second,
        zone,
    };
    let z = TimeZone::Z;
    let u = |reason| Err(invalid("UTCTime", reason));
    let utc_rows: Vec<(UtcTime, Result<&str>)> = vec![
        (utc(2023, 1, 1, 12, 0, Some(5), z), Ok("230101120005Z")),
        (utc(2023, 1, 1, 12, 0, None, z), Ok("230101120000Z")),
        (
            utc(2023, 1, 1, 12, 0, Some(0), TimeZone::Offset(90)),
            Ok("230101103000Z"),
        ),
        (
            utc(2023, 12, 31, 22, 30, Some(0), TimeZone::Offset(-120)),
            Ok("240101003000Z"),
        ),
        (
            utc(2024, 3, 1, 0, 10, Some(0), TimeZone::Offset(60)),
            Ok("240229231000Z"),
        ),
        (utc(2023, 13, 1, 0, 0, Some(0), z), u("bad month")),
        (utc(2023, 1, 32, 0, 0, Some(0), z), u("no such date")),
        (utc(2023, 2, 29, 0, 0, Some(0), z), u("no such date")),
        (utc(2023, 1, 1, 99, 0, Some(0), z), u("bad hour")),
        (utc(2023, 1, 1, 0, 60, Some(0), z), u("bad minute")),
        (utc(2023, 1, 1, 0, 0, Some(60), z), u("bad second")),
        (utc(2050, 1, 1, 0, 0, Some(0), z), u("bad year")),
        (
            utc(2049, 12, 31, 23, 30, Some(0), TimeZone::Offset(-60)),
            u("bad year"),
        ),
        (
            utc(2023, 1, 1, 0, 0, Some(0), TimeZone::Offset(24 * 60)),
            u("bad time zone"),
        ),
    ];
    for (value, want) in utc_rows {
        let got = value.to_der_vec().map_err(|e| match e {
            SerializeError::Asn1(e) => e,
            other => panic!("{:?}", other),
        });
        let want = want.map(|t| [&[0x17, t.len() as u8][..], t.as_bytes()].concat());
        assert_eq!(got, want, "{:?}", value);
        if let Ok(der) = got {
            assert_eq!(value.to_der_len().unwrap(), der.len());
            UtcTime::from_der(&der).expect("the encoding reads back");
        }
    }

    let gen = |minute, second, fraction, zone| GeneralizedTime {
        year: 2031,
        month: 11,
        day: 10,
        hour: 1,
        minute,
        second,
        fraction,
        zone,
    };
    let g = |reason| Err(invalid("GeneralizedTime", reason));
    let z = Some(TimeZone::Z);
    let gen_rows: Vec<(GeneralizedTime, Result<&str>)> = vec![
        (gen(Some(2), Some(3), None, z), Ok("20311110010203Z")),
        (
            gen(Some(2), Some(3), Some((5, 1)), z),
            Ok("20311110010203.5Z"),
        ),
        (
            gen(Some(2), Some(3), Some((50, 2)), z),
            Ok("20311110010203.5Z"),
        ),
        (
            gen(Some(2), Some(3), Some((0, 3)), z),
            Ok("20311110010203Z"),
        ),
        (
            gen(Some(2), Some(3), Some((123_456_789, 9)), z),
            Ok("20311110010203.123456789Z"),
        ),
        (
            gen(Some(2), Some(3), Some((7, 3)), z),
            Ok("20311110010203.007Z"),
        ),
        (gen(Some(2), None, None, z), Ok("20311110010200Z")),
        (gen(None, None, None, z), Ok("20311110010000Z")),
        (gen(None, None, Some((5, 1)), z), Ok("20311110013000Z")),
        (gen(None, None, Some((1, 4)), z), Ok("20311110010000.36Z")),
        (gen(Some(2), None, Some((25, 2)), z), Ok("20311110010215Z")),
        (gen(Some(2), Some(60), None, z), Ok("20311110010260Z")),
        (
            gen(Some(2), Some(3), None, Some(TimeZone::Offset(-90))),
            Ok("20311110023203Z"),
        ),
        (gen(Some(2), Some(3), Some((123, 2)), z), g("bad fraction")),
        (gen(Some(2), Some(3), Some((1, 10)), z), g("bad fraction")),
        (gen(Some(2), Some(3), Some((1, 0)), z), g("bad fraction")),
        (gen(Some(60), Some(3), None, z), g("bad minute")),
        (gen(None, Some(3), None, z), g("bad minute")),
        (gen(Some(2), Some(61), None, z), g("bad second")),
        (
            gen(Some(2), Some(3), None, None),
            Err(invalid("GeneralizedTime", "a local time has no DER form")),
        ),
        (
            GeneralizedTime {
                year: 10_000,
                ..gen(Some(2), Some(3), None, z)
            },
            g("bad year"),
        ),
        (
            GeneralizedTime {
                month: 0,
                ..gen(Some(2), Some(3), None, z)
            },
            g("bad month"),
        ),
    ];
    for (value, want) in gen_rows {
        let got = value.to_der_vec().map_err(|e| match e {
            SerializeError::Asn1(e) => e,
            other => panic!("{:?}", other),
        });
        let want = want.map(|t| [&[0x18, t.len() as u8][..], t.as_bytes()].concat());
        assert_eq!(got, want, "{:?}", value);
        if let Ok(der) = got {
            assert_eq!(value.to_der_len().unwrap(), der.len());
            GeneralizedTime::from_der(&der).expect("the encoding reads back");
        }
    }

    // BER to DER: every BER reading of a time writes out.
    for text in [
        "2301011200Z",
        "230101120000+0130",
        "2301011200-0500",
        "20311110010203.250Z",
        "20311110010203,25Z",
        "2031111001.5Z",
        "20311110010203+0100",
    ] {
        let tag = if text.len() > 17 || text.contains(['.', ',']) {
            0x18
        } else {
            0x17
        };
        let ber = [&[tag, text.len() as u8][..], text.as_bytes()].concat();
        let (_, any) = Any::read_ber(&ber).unwrap();
        let der = any.to_der_vec();
        assert!(der.is_err(), "{}: an Any keeps its bytes, not DER", text);
        let der = if tag == 0x17 {
            UtcTime::from_ber(&ber).unwrap().1.to_der_vec()
        } else {
            GeneralizedTime::from_ber(&ber).unwrap().1.to_der_vec()
        };
        let der = der.unwrap_or_else(|e| panic!("{}: {:?}", text, e));
        assert!(Any::from_der(&der).is_ok(), "{}: {:02x?}", text, der);
    }
}

#[test]
fn sequence_and_set_of() {
    row("30 06 02 01 01 02 01 02", Ok(vec![1u32, 2]), None);
    row("30 00", Ok(Vec::<u32>::new()), None);
    row(
        "30 80 02 01 01 00 00",
        Ok(vec![1u32]),
        Some(Err(non_der(DerRule::IndefiniteLength))),
    );
    row::<Vec<u32>>(
        "31 03 02 01 01",
        Err(tag_err(Tag::Sequence, Tag::Set)),
        None,
    );
    row::<Vec<u32>>(
        "30 03 04 01 01",
        Err(tag_err(Tag::Integer, Tag::OctetString)),
        None,
    );
    row::<Vec<u32>>(
        "10 00",
        Err(Error::UnexpectedForm {
            class: Class::Universal,
            tag: Tag::Sequence,
            constructed: false,
        }),
        None,
    );
    row::<Vec<u32>>(
        "b0 00",
        Err(Error::UnexpectedClass {
            expected: Class::Universal,
            found: Class::ContextSpecific,
        }),
        None,
    );
    row("30 03 02 01 05", Ok(SequenceOf(vec![5i64])), None);
    row("31 06 02 01 01 02 01 02", Ok(SetOf(vec![1u8, 2])), None);
    row(
        "31 06 02 01 02 02 01 01",
        Ok(SetOf(vec![2u8, 1])),
        Some(Err(non_der(DerRule::SetOrder))),
    );
    // Encoding sorts the elements; a shorter encoding sorts as if padded.
    assert_eq!(
        SetOf(vec![2u8, 1]).to_der_vec().unwrap(),
        hex("31 06 02 01 01 02 01 02")
    );
    let mixed = SetOf(vec![
        OctetString::new(&[1u8, 0][..]),
        OctetString::new(&[1u8][..]),
    ]);
    assert_eq!(
        mixed.to_der_vec().unwrap(),
        hex("31 07 04 01 01 04 02 01 00")
    );
    let nested: Vec<Vec<bool>> = vec![vec![true], vec![]];
    row("30 07 30 03 01 01 ff 30 00", Ok(nested), None);
}

// A lazy collection read under DER writes its content back as it came;
// one read under BER, whose elements need not be in DER form, and one
// built in memory encode their elements anew.
#[test]
fn lazy_collections_reencode() {
    let der = hex("31 09 02 01 01 02 01 02 02 01 03");
    let (_, set) = <LazySetOf<u32> as FromDer>::from_der(&der).unwrap();
    assert_eq!(set.to_der_len().unwrap(), der.len());
    assert_eq!(set.der_form().unwrap(), (true, der.len() - 2));
    assert_eq!(set.to_der_vec().unwrap(), der);

    // Long-form lengths: fine for BER, and rewritten in DER form, SET OF
    // order established.
    let ber = hex("31 81 0b 02 01 03 02 81 01 01 02 81 01 02");
    let (_, set) = <LazySetOf<u32> as FromBer>::from_ber(&ber).unwrap();
    assert_eq!(set.to_der_len().unwrap(), der.len());
    assert_eq!(set.to_der_vec().unwrap(), der);
    let indefinite = hex("30 80 02 81 01 07 00 00");
    let (_, seq) = <LazySequenceOf<u32> as FromBer>::from_ber(&indefinite).unwrap();
    assert_eq!(seq.to_der_vec().unwrap(), hex("30 03 02 01 07"));

    let built = LazySetOf::<'_, u32>::from_vec(vec![3, 1, 2]);
    assert_eq!(built.to_der_len().unwrap(), der.len());
    assert_eq!(built.to_der_vec().unwrap(), der);
    let built = LazySequenceOf::<'_, u32>::from_vec(vec![3, 1]);
    assert_eq!(built.to_der_vec().unwrap(), hex("30 06 02 01 03 02 01 01"));

    // Written inside a derived-style tag, the stored content still counts.
    let bools = hex("30 03 01 01 ff");
    let (_, seq) = <LazySequenceOf<bool> as FromDer>::from_der(&bools).unwrap();
    let mut out = Vec::new();
    write_implicit_der(&seq, Class::ContextSpecific, 2, &mut out).unwrap();
    assert_eq!(out, hex("a2 03 01 01 ff"));
}

#[test]
fn options_and_holders() {
    let present = hex("02 01 05 04 00");
    assert_eq!(
        Option::<u8>::from_ber(&present).unwrap(),
        (&present[3..], Some(5))
    );
    assert_eq!(
        Option::<bool>::from_der(&present).unwrap(),
        (&present[..], None)
    );
    assert_eq!(Option::<u8>::from_der(&[]).unwrap(), (&[][..], None));
    // Same number, other class: absent, not an error.
    let ctx = hex("82 01 05");
    assert_eq!(Option::<u8>::from_ber(&ctx).unwrap().1, None);
    // Present but broken is the element's error.
    assert_eq!(
        Option::<u8>::from_ber(&hex("02 02 01 00")).unwrap_err(),
        nom::Err::Error(Error::IntegerOutOfRange { ty: "u8" })
    );
    assert_eq!(
        Option::<Any>::from_ber(&ctx).unwrap().1.map(|a| a.class()),
        Some(Class::ContextSpecific)
    );
    assert_eq!(None::<u8>.to_der_vec().unwrap(), []);

    // An optional Any skips the look at the header that other types need
    // to tell absent from present: it must fail and succeed exactly where
    // that look and the element's own reader would.
    let edges = [
        "",
        "04",
        "04 81",
        "1f",
        "1f 80 01 00",
        "04 05 00",
        "04 81 01 00",
        "04 82 00 01 00",
        "30 80 00 00",
        "30 80 04 00",
        "0c 00",
        "a0 03 02 01 05 00",
        "04 ff",
    ];
    for input in edges.iter() {
        let b = hex(input);
        for der in [false, true] {
            let probed = match Header::parse(&b, der) {
                _ if b.is_empty() => Ok((&b[..], None)),
                Err(e) => Err(nom::Err::Error(e)),
                Ok(_) if der => Any::from_der(&b).map(|(r, a)| (r, Some(a))),
                Ok(_) => Any::from_ber(&b).map(|(r, a)| (r, Some(a))),
            };
            let direct = if der {
                Option::<Any>::from_der(&b)
            } else {
                Option::<Any>::from_ber(&b)
            };
            assert_eq!(direct, probed, "{} der={}", input, der);
        }
    }

    row("30 03 02 01 01", Ok(Sequence::new(&[2u8, 1, 1][..])), None);
    row("31 00", Ok(Set::new(&[][..])), None);
    let seq_bytes = hex("30 06 02 01 01 02 01 02");
    let seq = Sequence::from_der(&seq_bytes).unwrap().1;
    assert_eq!(seq.ber_items::<u8>().unwrap(), [1, 2]);
    row::<Sequence>("31 00", Err(tag_err(Tag::Sequence, Tag::Set)), None);
}

#[test]
fn tagged_values_of_every_class() {
    type E<const C: u8> = TaggedValue<u8, Error, Explicit, C, 5>;
    type I<const C: u8> = TaggedValue<u8, Error, Implicit, C, 5>;
    let explicit = [
        ("65 03 02 01 07", 0),
        ("a5 03 02 01 07", 1),
        ("e5 03 02 01 07", 2),
    ];
    row(explicit[0].0, Ok(E::<{ Class::APPLICATION }>::new(7)), None);
    row(
        explicit[1].0,
        Ok(E::<{ Class::CONTEXT_SPECIFIC }>::new(7)),
        None,
    );
    row(explicit[2].0, Ok(E::<{ Class::PRIVATE }>::new(7)), None);
    row(
        "25 03 02 01 07",
        Ok(E::<{ Class::UNIVERSAL }>::new(7)),
        None,
    );
    row("45 01 07", Ok(I::<{ Class::APPLICATION }>::new(7)), None);
    row(
        "85 01 07",
        Ok(I::<{ Class::CONTEXT_SPECIFIC }>::new(7)),
        None,
    );
    row("c5 01 07", Ok(I::<{ Class::PRIVATE }>::new(7)), None);
    // The conversion runs first under an implicit tag, and BER refuses
    // the redundant octet already.
    row::<I<{ Class::CONTEXT_SPECIFIC }>>("85 02 00 07", Err(long("INTEGER")), None);
    let wrong_class = Error::UnexpectedClass {
        expected: Class::ContextSpecific,
        found: Class::Application,
    };
    row::<TaggedExplicit<u8, Error, 5>>("65 03 02 01 07", Err(wrong_class), None);
    // The tags are context-specific, and the message says so: [5], not NULL.
    let wrong = Error::UnexpectedTag {
        class: Class::ContextSpecific,
        expected: Some(Tag(5)),
        found: Tag(4),
    };
    assert_eq!(wrong.to_string(), "tag expected [5], found [4]");
    row::<TaggedExplicit<u8, Error, 5>>("a4 03 02 01 07", Err(wrong), None);
    let primitive = Error::UnexpectedForm {
        class: Class::ContextSpecific,
        tag: Tag(5),
        constructed: false,
    };
    assert_eq!(
        primitive.to_string(),
        "[5] in primitive form where constructed is required"
    );
    row::<TaggedExplicit<u8, Error, 5>>("85 01 07", Err(primitive), None);
    row::<TaggedExplicit<u8, Error, 5>>(
        "a5 06 02 01 07 02 01 08",
        Err(Error::TrailingData {
            ty: "explicitly tagged value",
            count: 3,
        }),
        None,
    );
    // High tag numbers, and an implicit tag on a constructed type.
    row(
        "bf 81 00 03 02 01 09",
        Ok(TaggedExplicit::<u8, Error, 128>::new(9)),
        None,
    );
    row(
        "9f 1f 01 09",
        Ok(TaggedImplicit::<u8, Error, 31>::new(9)),
        None,
    );
    row(
        "a1 03 02 01 01",
        Ok(TaggedImplicit::<Vec<u8>, Error, 1>::new(vec![1])),
        None,
    );
    row(
        "a1 80 02 01 01 00 00",
        Ok(TaggedImplicit::<Vec<u8>, Error, 1>::new(vec![1])),
        Some(Err(non_der(DerRule::IndefiniteLength))),
    );
}

/// An encoder written by hand with the three required methods only: the
/// tagged writers fall back on reading its header back.
#[cfg(feature = "std")]
struct Raw(&'static [u8]);

#[cfg(feature = "std")]
impl ToDer for Raw {
    fn to_der_len(&self) -> Result<usize> {
        Ok(2 + self.0.len())
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        let len = Length::Definite(self.0.len());
        Header::new(Class::Universal, true, Tag::Sequence, len).write_der_header(w)
    }
    fn write_der_content(&self, w: &mut dyn std::io::Write) -> SerializeResult<usize> {
        w.write_all(self.0)?;
        Ok(self.0.len())
    }
}

#[cfg(feature = "std")]
#[test]
fn tagged_writers_take_form_and_length_from_any_encoder() {
    let raw = Raw(&[0x05, 0x00]);
    assert_eq!(raw.der_form().unwrap(), (true, 2));
    // A long-form length, read back as well.
    assert_eq!(Raw(&[0; 300]).der_form().unwrap(), (true, 300));
    let table: [(bool, Class, u32, &[u8]); 3] = [
        (false, Class::ContextSpecific, 3, &[0xa3, 0x02, 0x05, 0x00]),
        (false, Class::Private, 31, &[0xff, 0x1f, 0x02, 0x05, 0x00]),
        (
            true,
            Class::Application,
            1,
            &[0x61, 0x04, 0x30, 0x02, 0x05, 0x00],
        ),
    ];
    for (explicit, class, number, want) in table {
        let mut out = Vec::new();
        let (len, written) = if explicit {
            let len = explicit_der_len(&raw, class, number).unwrap();
            (
                len,
                write_explicit_der(&raw, class, number, &mut out).unwrap(),
            )
        } else {
            let len = implicit_der_len(&raw, class, number).unwrap();
            (
                len,
                write_implicit_der(&raw, class, number, &mut out).unwrap(),
            )
        };
        assert_eq!(out, want, "{:?} {}", class, number);
        assert_eq!((len, written), (want.len(), want.len()));
    }
}

#[test]
fn headers() {
    let h = |input: &str, der| Header::parse(&hex(input), der).map(|(h, n)| (h.tag.0, h.length, n));
    assert_eq!(h("1f 1f 00", true), Ok((31, Length::Definite(0), 3)));
    assert_eq!(
        h("1f 8f ff ff ff 7f 00", true),
        Ok((u32::MAX, Length::Definite(0), 7))
    );
    assert_eq!(h("1f 90 80 80 80 00 00", true), Err(Error::InvalidTag));
    assert_eq!(h("1f 1e 00", false), Err(Error::InvalidTag));
    assert_eq!(h("1f 80 1f 00", false), Err(Error::InvalidTag));
    assert_eq!(h("1f 81", false), Err(Error::Truncated { needed: 1 }));
    assert_eq!(h("04 82 01", false), Err(Error::Truncated { needed: 1 }));
    assert_eq!(
        h("04 84 00 00 01 00", false),
        Ok((4, Length::Definite(256), 6))
    );
    assert_eq!(
        h("04 84 00 00 01 00", true),
        Err(non_der(DerRule::NonMinimalLength))
    );
    assert_eq!(h("04 81 7f", true), Err(non_der(DerRule::NonMinimalLength)));
    assert_eq!(h("04 81 80", true), Ok((4, Length::Definite(128), 3)));
    assert_eq!(h("04 ff", false), Err(Error::InvalidLength));
    assert_eq!(h("04 80", false), Err(Error::InvalidLength));
    assert_eq!(h("24 80", false), Ok((4, Length::Indefinite, 2)));
    assert_eq!(
        h("04 89 01 00 00 00 00 00 00 00 00", false),
        Err(Error::InvalidLength)
    );
    for (len, octets) in [
        (0usize, 1usize),
        (127, 1),
        (128, 2),
        (255, 2),
        (256, 3),
        (65535, 3),
        (65536, 4),
    ] {
        assert_eq!(Length::Definite(len).to_der_len(), Ok(octets), "{}", len);
    }
    let header = Header::new(Class::Private, true, Tag(1000), Length::Definite(300));
    let mut out = Vec::new();
    assert_eq!(header.write_der_header(&mut out).unwrap(), 6);
    assert_eq!(out, hex("ff 87 68 82 01 2c"));
    assert_eq!(Header::parse(&out, true).unwrap(), (header, 6));
    assert_eq!(header.der_len(), Ok(6));
}

/// What reading under DER was before the built-in types read their content
/// in one pass: the element, its tag and class, the DER check, then the
/// BER conversion.
fn check_then_convert<'a, T>(b: &'a [u8]) -> ParseResult<'a, T>
where
    T: std::convert::TryFrom<Any<'a>, Error = Error> + CheckDerConstraints + Tagged,
{
    let (rem, any) = Any::read_der(b)?;
    any.header.assert_tag(T::TAG)?;
    any.header.assert_class(T::CLASS)?;
    T::check_constraints(&any)?;
    Ok((rem, T::try_from(any)?))
}

#[test]
fn one_pass_der_readers_agree_with_check_then_convert() {
    // Contents at the edges of every type's rules: lengths, sign octets,
    // BOOLEAN values, character sets, UTF-8, time forms.
    let contents: Vec<Vec<u8>> = [
        "",
        "00",
        "01",
        "7f",
        "80",
        "ff",
        "00 7f",
        "00 80",
        "ff 7f",
        "ff 80",
        "00 00",
        "80 00 00 00 00",
        "00 ff ff ff ff",
        "01 00 00 00 00",
        "00 ff ff ff ff ff ff ff ff",
        "7f ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff",
        "00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "c3 a9",
        "c3",
        "00 e9",
        "d8 00",
        "00 00 00 41",
        "00 11 00 00",
    ]
    .iter()
    .map(|h| hex(h))
    .chain(
        [
            "ab 12",
            "a b",
            "a*b",
            "a@b",
            "a~b",
            "a\x7fb",
            "12 34",
            "1.2",
            "250101000000Z",
            "251301000000Z",
            "2501010000Z",
            "250101000000+0100",
            "20250101000000Z",
            "20250101000000.5Z",
            "20250101000000.50Z",
            "20250101000000,5Z",
            "202501010000Z",
        ]
        .iter()
        .map(|t| t.as_bytes().to_vec()),
    )
    .collect();
    macro_rules! agree {
        ($($t:ty),* $(,)?) => {$(
            let tag = <$t as Tagged>::TAG.0 as u8;
            // The type's own identifier, constructed, and in another class.
            for id in [tag, tag | 0x20, tag | 0x80] {
                for c in &contents {
                    let input = common::tlv(id, c);
                    assert_eq!(
                        <$t as FromDer>::from_der(&input),
                        check_then_convert::<$t>(&input),
                        "{} {:02x?}",
                        stringify!($t),
                        input
                    );
                }
            }
        )*};
    }
    agree!(
        bool,
        Boolean,
        Null,
        (),
        u8,
        u16,
        u32,
        u64,
        u128,
        usize,
        i8,
        i16,
        i32,
        i64,
        i128,
        isize,
        Integer,
        Enumerated,
        Oid,
        OctetString,
        &[u8],
        BitString,
        Utf8String,
        NumericString,
        PrintableString,
        Ia5String,
        VisibleString,
        &str,
        String,
        TeletexString,
        BmpString,
        UniversalString,
        UtcTime,
        GeneralizedTime,
    );
}

#[test]
fn integers_print_as_numbers() {
    // (two's complement octets, printed)
    let table: &[(&[u8], &str)] = &[
        (&[0x00], "0"),
        (&[0x7f], "127"),
        (&[0x00, 0x80], "128"),
        (&[0xff], "-1"),
        (&[0x80], "-128"),
        (&[0xff, 0x7f], "-129"),
        // i128 and u128 at their edges
        (
            &[0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
            "-170141183460469231731687303715884105728",
        ),
        (
            &[
                0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                0xff, 0xff, 0xff,
            ],
            "340282366920938463463374607431768211455",
        ),
        // beyond both: hexadecimal with the sign
        (
            &[0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0a],
            "0x10000000000000000000000000000000a",
        ),
        (
            &[
                0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                0xff, 0xff, 0xff,
            ],
            "-0x100000000000000000000000000000001",
        ),
        (
            &[
                0xff, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                0xff, 0xff, 0xff,
            ],
            "-0x80000000000000000000000000000001",
        ),
    ];
    for (bytes, text) in table {
        let v = Integer::from_bytes(bytes).unwrap();
        assert_eq!(v.to_string(), *text, "{:02x?}", bytes);
    }
}

#[test]
fn integers_convert_to_primitives_or_say_they_do_not_fit() {
    use std::convert::TryFrom;
    let v = |b: &'static [u8]| Integer::from_bytes(b).unwrap();
    assert_eq!(u8::try_from(&v(&[0x00, 0xff])), Ok(255));
    assert_eq!(
        u8::try_from(&v(&[0x01, 0x00])),
        Err(Error::IntegerOutOfRange { ty: "u8" })
    );
    assert_eq!(
        u32::try_from(&v(&[0xff])),
        Err(Error::IntegerOutOfRange { ty: "u32" })
    );
    assert_eq!(i8::try_from(&v(&[0x80])), Ok(-128));
    assert_eq!(
        i8::try_from(&v(&[0xff, 0x7f])),
        Err(Error::IntegerOutOfRange { ty: "i8" })
    );
    assert_eq!(i64::try_from(v(&[0xff, 0x7f])), Ok(-129));
    assert_eq!(
        u128::try_from(v(&[
            0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
            0xff, 0xff, 0xff
        ])),
        Ok(u128::MAX)
    );
    assert_eq!(
        i128::try_from(v(&[0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])),
        Err(Error::IntegerOutOfRange { ty: "i128" })
    );
    assert_eq!(
        Error::IntegerOutOfRange { ty: "u8" }.to_string(),
        "INTEGER out of range for u8"
    );
}
