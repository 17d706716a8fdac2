//! UTCTime and GeneralizedTime, in every form BER admits; DER admits only
//! the one with seconds and "Z".

use super::octets::{check_string, primitive_string};
#[cfg(feature = "std")]
use crate::error::tag::Class;
use crate::error::tag::Tag;
use crate::error::{DerRule, Error, InvalidValue, Result};
use crate::traits::{CheckDerConstraints, Tagged, ToStatic};
use crate::wire::any::Any;
use core::convert::TryFrom;
use core::fmt;

/// Time zone of a time value: UTC ("Z") or an offset in minutes.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum TimeZone {
    /// UTC, written `Z`.
    Z,
    /// Minutes east of UTC.
    Offset(i16),
}

/// UTCTime; the two-digit year maps to 1950..=2049 as RFC 5280 requires.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct UtcTime {
    /// Four digits, from the two of UTCTime (50 to 99 are 19xx).
    pub year: u16,
    /// 1 to 12.
    pub month: u8,
    /// 1 to 31.
    pub day: u8,
    /// 0 to 23.
    pub hour: u8,
    /// 0 to 59.
    pub minute: u8,
    /// 0 to 59, when given.
    pub second: Option<u8>,
    /// Where the time is given.
    pub zone: TimeZone,
}

/// GeneralizedTime. A fraction belongs to the last unit present;
/// `zone` is `None` for local time.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct GeneralizedTime {
    /// Four digits.
    pub year: u16,
    /// 1 to 12.
    pub month: u8,
    /// 1 to 31.
    pub day: u8,
    /// 0 to 23.
    pub hour: u8,
    /// 0 to 59, when given.
    pub minute: Option<u8>,
    /// 0 to 59, when given.
    pub second: Option<u8>,
    /// Digits and their count, at most nine: (5, 1) is ".5".
    pub fraction: Option<(u32, u8)>,
    /// `None` for a local time.
    pub zone: Option<TimeZone>,
}

/// The same reason for each of the two time types, so that an error can
/// point at a static of its own type.
type Reason = [InvalidValue; 2];

const fn reason(text: &'static str) -> Reason {
    [
        InvalidValue {
            ty: "UTCTime",
            reason: text,
        },
        InvalidValue {
            ty: "GeneralizedTime",
            reason: text,
        },
    ]
}

const BAD_ZONE_HOURS: Reason = reason("bad zone hours");
const BAD_ZONE_MINUTES: Reason = reason("bad zone minutes");
const BAD_TIME_ZONE: Reason = reason("bad time zone");
const TRAILING_CHARACTERS: Reason = reason("trailing characters");
const BAD_MONTH: Reason = reason("bad month");
const BAD_DAY: Reason = reason("bad day");
const NO_SUCH_DATE: Reason = reason("no such date");
const BAD_HOUR: Reason = reason("bad hour");
const BAD_YEAR: Reason = reason("bad year");
const BAD_MINUTE: Reason = reason("bad minute");
const BAD_SECOND: Reason = reason("bad second");
const BAD_FRACTION: Reason = reason("bad fraction");

struct Cursor<'b> {
    s: &'b [u8],
    generalized: bool,
}

impl<'b> Cursor<'b> {
    fn bad(&self, reason: &'static Reason) -> Error {
        Error::InvalidValue(&reason[usize::from(self.generalized)])
    }

    fn digits(&mut self, n: usize, max: u8, reason: &'static Reason) -> Result<u8> {
        let d = self.s.get(..n).ok_or_else(|| self.bad(reason))?;
        if !d.iter().all(u8::is_ascii_digit) {
            return Err(self.bad(reason));
        }
        self.s = &self.s[n..];
        let v = d.iter().fold(0u16, |v, &b| v * 10 + u16::from(b - b'0'));
        if v > u16::from(max) {
            return Err(self.bad(reason));
        }
        Ok(v as u8)
    }

    fn starts_with_digit(&self) -> bool {
        self.s.first().map_or(false, u8::is_ascii_digit)
    }

    fn zone(&mut self, required: bool) -> Result<Option<TimeZone>> {
        match self.s.first() {
            Some(b'Z') => {
                self.s = &self.s[1..];
                Ok(Some(TimeZone::Z))
            }
            Some(&sign) if sign == b'+' || sign == b'-' => {
                self.s = &self.s[1..];
                let h = self.digits(2, 23, &BAD_ZONE_HOURS)?;
                let m = self.digits(2, 59, &BAD_ZONE_MINUTES)?;
                let v = i16::from(h) * 60 + i16::from(m);
                Ok(Some(TimeZone::Offset(if sign == b'-' { -v } else { v })))
            }
            None if !required => Ok(None),
            _ => Err(self.bad(&BAD_TIME_ZONE)),
        }
    }

    fn end(&self) -> Result<()> {
        if self.s.is_empty() {
            Ok(())
        } else {
            Err(self.bad(&TRAILING_CHARACTERS))
        }
    }
}

fn days_in_month(year: u16, month: u8) -> u8 {
    match month {
        4 | 6 | 9 | 11 => 30,
        2 if (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 => 29,
        2 => 28,
        _ => 31,
    }
}

fn date(c: &mut Cursor, year: u16) -> Result<(u8, u8, u8)> {
    let month = c.digits(2, 12, &BAD_MONTH)?;
    let day = c.digits(2, 31, &BAD_DAY)?;
    if month == 0 || day == 0 || day > days_in_month(year, month) {
        return Err(c.bad(&NO_SUCH_DATE));
    }
    let hour = c.digits(2, 23, &BAD_HOUR)?;
    Ok((month, day, hour))
}

/// The value of two ASCII digits, or `None`.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn two(d: &[u8], at: usize) -> Option<u8> {
    let (a, b) = (d[at].wrapping_sub(b'0'), d[at + 1].wrapping_sub(b'0'));
    if a < 10 && b < 10 {
        Some(a * 10 + b)
    } else {
        None
    }
}

/// Month, day, hour, minute and second of the digits `MMDDhhmmss` at
/// `at`, when each is in range and the date exists; `None` leaves the
/// verdict, and the error, to the general reader.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
fn der_fields(d: &[u8], at: usize, year: u16, max_second: u8) -> Option<[u8; 5]> {
    let f = [
        two(d, at)?,
        two(d, at + 2)?,
        two(d, at + 4)?,
        two(d, at + 6)?,
        two(d, at + 8)?,
    ];
    let ok = (1..=12).contains(&f[0])
        && f[1] != 0
        && f[1] <= days_in_month(year, f[0])
        && f[2] <= 23
        && f[3] <= 59
        && f[4] <= max_second;
    if ok {
        Some(f)
    } else {
        None
    }
}

impl UtcTime {
    /// The one DER form, `YYMMDDhhmmssZ`, read directly: what
    /// [`UtcTime::parse`] gives for it. `None` for anything else, valid
    /// or not.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn parse_der_form(d: &[u8]) -> Option<UtcTime> {
        if d.len() != 13 || d[12] != b'Z' {
            return None;
        }
        let yy = two(d, 0)?;
        let year = if yy < 50 { 2000 } else { 1900 } + u16::from(yy);
        let [month, day, hour, minute, second] = der_fields(d, 2, year, 59)?;
        Some(UtcTime {
            year,
            month,
            day,
            hour,
            minute,
            second: Some(second),
            zone: TimeZone::Z,
        })
    }

    /// A DER UTCTime's value: the common form directly, anything else,
    /// errors included, by the general reader.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn parse_der(d: &[u8]) -> Result<UtcTime> {
        if let Some(t) = UtcTime::parse_der_form(d) {
            return Ok(t);
        }
        UtcTime::parse_der_other(d)
    }

    /// [`UtcTime::parse_der`] of any other text.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn parse_der_other(d: &[u8]) -> Result<UtcTime> {
        let t = UtcTime::parse(d)?;
        if t.is_der() {
            Ok(t)
        } else {
            Err(Error::NonDer(DerRule::TimeFormat))
        }
    }

    /// Reads the text of a UTCTime under BER rules.
    pub fn parse(text: &[u8]) -> Result<UtcTime> {
        let mut c = Cursor {
            s: text,
            generalized: false,
        };
        let yy = c.digits(2, 99, &BAD_YEAR)?;
        let year = if yy < 50 {
            2000 + u16::from(yy)
        } else {
            1900 + u16::from(yy)
        };
        let (month, day, hour) = date(&mut c, year)?;
        let minute = c.digits(2, 59, &BAD_MINUTE)?;
        let second = if c.starts_with_digit() {
            Some(c.digits(2, 59, &BAD_SECOND)?)
        } else {
            None
        };
        let zone = c.zone(true)?.unwrap_or(TimeZone::Z);
        c.end()?;
        Ok(UtcTime {
            year,
            month,
            day,
            hour,
            minute,
            second,
            zone,
        })
    }

    fn is_der(&self) -> bool {
        self.second.is_some() && self.zone == TimeZone::Z
    }
}

impl GeneralizedTime {
    /// The DER form of a whole second, `YYYYMMDDhhmmssZ`, read directly;
    /// see [`UtcTime::parse_der_form`].
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn parse_der_form(d: &[u8]) -> Option<GeneralizedTime> {
        if d.len() != 15 || d[14] != b'Z' {
            return None;
        }
        let year = u16::from(two(d, 0)?) * 100 + u16::from(two(d, 2)?);
        let [month, day, hour, minute, second] = der_fields(d, 4, year, 60)?;
        Some(GeneralizedTime {
            year,
            month,
            day,
            hour,
            minute: Some(minute),
            second: Some(second),
            fraction: None,
            zone: Some(TimeZone::Z),
        })
    }

    /// A DER GeneralizedTime's value; see [`UtcTime::parse_der`].
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn parse_der(d: &[u8]) -> Result<GeneralizedTime> {
        if let Some(t) = GeneralizedTime::parse_der_form(d) {
            return Ok(t);
        }
        GeneralizedTime::parse_der_other(d)
    }

    /// [`GeneralizedTime::parse_der`] of any other text.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn parse_der_other(d: &[u8]) -> Result<GeneralizedTime> {
        let (t, comma) = GeneralizedTime::parse_form(d)?;
        if t.is_der() && !comma {
            Ok(t)
        } else {
            Err(Error::NonDer(DerRule::TimeFormat))
        }
    }

    /// Reads the text of a GeneralizedTime under BER rules.
    pub fn parse(text: &[u8]) -> Result<GeneralizedTime> {
        Self::parse_form(text).map(|(t, _)| t)
    }

    /// Also tells whether the fraction used a comma, which DER forbids.
    fn parse_form(text: &[u8]) -> Result<(GeneralizedTime, bool)> {
        let mut c = Cursor {
            s: text,
            generalized: true,
        };
        let hi = c.digits(2, 99, &BAD_YEAR)?;
        let lo = c.digits(2, 99, &BAD_YEAR)?;
        let year = u16::from(hi) * 100 + u16::from(lo);
        let (month, day, hour) = date(&mut c, year)?;
        let minute = if c.starts_with_digit() {
            Some(c.digits(2, 59, &BAD_MINUTE)?)
        } else {
            None
        };
        let second = if minute.is_some() && c.starts_with_digit() {
            Some(c.digits(2, 60, &BAD_SECOND)?)
        } else {
            None
        };
        let mut comma = false;
        let fraction = match c.s.first() {
            Some(&sep) if sep == b'.' || sep == b',' => {
                comma = sep == b',';
                c.s = &c.s[1..];
                let n = c.s.iter().take_while(|b| b.is_ascii_digit()).count();
                if n == 0 || n > 9 {
                    return Err(c.bad(&BAD_FRACTION));
                }
                let v = c.s[..n]
                    .iter()
                    .fold(0u32, |v, &b| v * 10 + u32::from(b - b'0'));
                c.s = &c.s[n..];
                Some((v, n as u8))
            }
            _ => None,
        };
        let zone = c.zone(false)?;
        c.end()?;
        Ok((
            GeneralizedTime {
                year,
                month,
                day,
                hour,
                minute,
                second,
                fraction,
                zone,
            },
            comma,
        ))
    }

    fn is_der(&self) -> bool {
        self.minute.is_some()
            && self.second.is_some()
            && self.zone == Some(TimeZone::Z)
            && self.fraction.map_or(true, |(v, _)| v % 10 != 0)
    }
}

impl fmt::Display for TimeZone {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match *self {
            TimeZone::Z => f.write_str("Z"),
            TimeZone::Offset(m) => {
                let sign = if m < 0 { '-' } else { '+' };
                write!(f, "{}{:02}{:02}", sign, m.abs() / 60, m.abs() % 60)
            }
        }
    }
}

/// ISO 8601 text, e.g. "2031-11-10 00:00:00Z".
impl fmt::Display for UtcTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(
            f,
            "{:04}-{:02}-{:02} {:02}:{:02}",
            self.year, self.month, self.day, self.hour, self.minute
        )?;
        if let Some(s) = self.second {
            write!(f, ":{:02}", s)?;
        }
        write!(f, "{}", self.zone)
    }
}

impl fmt::Display for GeneralizedTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(
            f,
            "{:04}-{:02}-{:02} {:02}",
            self.year, self.month, self.day, self.hour
        )?;
        if let Some(m) = self.minute {
            write!(f, ":{:02}", m)?;
        }
        if let Some(s) = self.second {
            write!(f, ":{:02}", s)?;
        }
        if let Some((v, n)) = self.fraction {
            write!(f, ".{:0width$}", v, width = n as usize)?;
        }
        match self.zone {
            Some(z) => write!(f, "{}", z),
            None => Ok(()),
        }
    }
}

fn time_text<'a>(any: &Any<'a>, tag: Tag) -> Result<&'a [u8]> {
    // Segmented times exist in theory only; they are refused here.
    any.header.expect_universal(tag)?;
    any.header.assert_primitive()?;
    Ok(any.data)
}

impl<'a> TryFrom<Any<'a>> for UtcTime {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<UtcTime> {
        UtcTime::parse(time_text(&any, Tag::UtcTime)?)
    }
}

impl<'a> TryFrom<Any<'a>> for GeneralizedTime {
    type Error = Error;
    #[inline]
    fn try_from(any: Any<'a>) -> Result<GeneralizedTime> {
        GeneralizedTime::parse(time_text(&any, Tag::GeneralizedTime)?)
    }
}

impl Tagged for UtcTime {
    const TAG: Tag = Tag::UtcTime;
}

impl Tagged for GeneralizedTime {
    const TAG: Tag = Tag::GeneralizedTime;
}

impl CheckDerConstraints for UtcTime {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_string(any, Tag::UtcTime)?;
        UtcTime::parse_der(any.data).map(|_| ())
    }
}

impl CheckDerConstraints for GeneralizedTime {
    #[inline]
    fn check_constraints(any: &Any) -> Result<()> {
        check_string(any, Tag::GeneralizedTime)?;
        GeneralizedTime::parse_der(any.data).map(|_| ())
    }
}

impl ToStatic for UtcTime {
    type Owned = UtcTime;
    fn to_static(&self) -> UtcTime {
        *self
    }
}

impl ToStatic for GeneralizedTime {
    type Owned = GeneralizedTime;
    fn to_static(&self) -> GeneralizedTime {
        *self
    }
}

// Tag and class have matched; the time is parsed once, for the DER form
// and the value both, in the caller: called, the time comes back through
// memory in narrow stores that the caller's wide reloads wait on.
impl<'a> crate::traits::sealed::Builtin<'a> for UtcTime {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<UtcTime> {
        primitive_string(&any)?;
        UtcTime::parse_der(any.data)
    }
}

impl<'a> crate::traits::sealed::Builtin<'a> for GeneralizedTime {
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn from_der_element(any: Any<'a>) -> Result<GeneralizedTime> {
        primitive_string(&any)?;
        GeneralizedTime::parse_der(any.data)
    }
}

#[cfg(feature = "std")]
mod enc {
    use super::*;
    use crate::encode::{put, sealed::Encode};
    use crate::error::SerializeResult;
    use std::io::Write;

    /// A time in UTC with its seconds, and the fraction of a second in at
    /// most nine digits, none of them trailing zeros: the one DER form of a
    /// value (X.690 11.7, 11.8).
    struct Utc {
        year: u16,
        month: u8,
        day: u8,
        hour: u8,
        minute: u8,
        second: u8,
        /// Digits and their count; `None` for a whole second.
        fraction: Option<(u32, u8)>,
    }

    fn bad(generalized: bool, reason: &'static Reason) -> Error {
        Error::InvalidValue(&reason[usize::from(generalized)])
    }

    const LOCAL_TIME: &InvalidValue = &InvalidValue {
        ty: "GeneralizedTime",
        reason: "a local time has no DER form",
    };

    /// Days from 1970-01-01 to the date (proleptic Gregorian).
    fn days_from_civil(year: i64, month: u8, day: u8) -> i64 {
        let y = if month <= 2 { year - 1 } else { year };
        let era = y.div_euclid(400);
        let yoe = y - era * 400;
        let m = i64::from(month);
        let doy = (153 * (if m > 2 { m - 3 } else { m + 9 }) + 2) / 5 + i64::from(day) - 1;
        era * 146_097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719_468
    }

    fn civil_from_days(z: i64) -> (i64, u8, u8) {
        let z = z + 719_468;
        let era = z.div_euclid(146_097);
        let doe = z - era * 146_097;
        let yoe = (doe - doe / 1460 + doe / 36524 - doe / 146_096) / 365;
        let doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        let mp = (5 * doy + 2) / 153;
        let day = (doy - (153 * mp + 2) / 5 + 1) as u8;
        let month = if mp < 10 { mp + 3 } else { mp - 9 } as u8;
        let year = era * 400 + yoe + i64::from(month <= 2);
        (year, month, day)
    }

    /// Checks every field against its range and brings the value to UTC,
    /// with seconds: a fraction of the hour or minute becomes minutes,
    /// seconds and a fraction of the second, exactly, since 3600 and 60
    /// add no decimal digits.
    #[allow(clippy::too_many_arguments)]
    fn to_utc(
        generalized: bool,
        (year, month, day, hour): (u16, u8, u8, u8),
        minute: Option<u8>,
        second: Option<u8>,
        fraction: Option<(u32, u8)>,
        zone: Option<TimeZone>,
        years: core::ops::RangeInclusive<u16>,
    ) -> Result<Utc> {
        let bad = |r| bad(generalized, r);
        if !years.contains(&year) {
            return Err(bad(&BAD_YEAR));
        }
        if !(1..=12).contains(&month) {
            return Err(bad(&BAD_MONTH));
        }
        if day == 0 || day > days_in_month(year, month) {
            return Err(bad(&NO_SUCH_DATE));
        }
        if hour > 23 {
            return Err(bad(&BAD_HOUR));
        }
        if minute.map_or(false, |m| m > 59) || (minute.is_none() && second.is_some()) {
            return Err(bad(&BAD_MINUTE));
        }
        if second.map_or(false, |s| s > if generalized { 60 } else { 59 }) {
            return Err(bad(&BAD_SECOND));
        }
        // The fraction in nanoseconds of the last unit present.
        let mut nanos: u64 = 0;
        if let Some((v, n)) = fraction {
            if !(1..=9).contains(&n) || u64::from(v) >= 10u64.pow(u32::from(n)) {
                return Err(bad(&BAD_FRACTION));
            }
            let unit = match (minute, second) {
                (_, Some(_)) => 1,
                (Some(_), None) => 60,
                (None, _) => 3600,
            };
            nanos = u64::from(v) * 10u64.pow(9 - u32::from(n)) * unit;
        }
        let extra = nanos / 1_000_000_000;
        let nanos = (nanos % 1_000_000_000) as u32;
        let mut minute = minute.unwrap_or(0) + (extra / 60) as u8;
        let second = second.unwrap_or(0) + (extra % 60) as u8;
        let offset = match zone {
            Some(TimeZone::Z) => 0,
            Some(TimeZone::Offset(o)) if o.unsigned_abs() < 24 * 60 => i64::from(o),
            Some(TimeZone::Offset(_)) => return Err(bad(&BAD_TIME_ZONE)),
            None => return Err(Error::InvalidValue(LOCAL_TIME)),
        };
        let (mut year, mut month, mut day, mut hour) = (year, month, day, hour);
        if offset != 0 {
            let local = days_from_civil(i64::from(year), month, day) * 1440
                + i64::from(hour) * 60
                + i64::from(minute);
            let utc = local - offset;
            let (y, mo, d) = civil_from_days(utc.div_euclid(1440));
            let in_day = utc.rem_euclid(1440);
            match u16::try_from(y) {
                Ok(y) if years.contains(&y) => year = y,
                _ => return Err(bad(&BAD_YEAR)),
            }
            month = mo;
            day = d;
            hour = (in_day / 60) as u8;
            minute = (in_day % 60) as u8;
        }
        let fraction = if nanos == 0 {
            None
        } else {
            let zeros = (0..9).take_while(|k| nanos % 10u32.pow(k + 1) == 0).count() as u32;
            Some((nanos / 10u32.pow(zeros), (9 - zeros) as u8))
        };
        Ok(Utc {
            year,
            month,
            day,
            hour,
            minute,
            second,
            fraction,
        })
    }

    fn two_digits(out: &mut [u8], v: u16) {
        out[0] = b'0' + (v / 10 % 10) as u8;
        out[1] = b'0' + (v % 10) as u8;
    }

    /// A UTCTime in UTC whose fields are all in range, the common case,
    /// as [`to_utc`] brings it to UTC: nothing to move, a missing second
    /// is zero. `None` leaves the value, and its error, to it.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn utc_in_range(t: &UtcTime) -> Option<Utc> {
        let ok = t.zone == TimeZone::Z
            && (1950..=2049).contains(&t.year)
            && (1..=12).contains(&t.month)
            && t.day != 0
            && t.day <= days_in_month(t.year, t.month)
            && t.hour <= 23
            && t.minute <= 59
            && t.second.map_or(true, |s| s <= 59);
        if !ok {
            return None;
        }
        Some(Utc {
            year: t.year,
            month: t.month,
            day: t.day,
            hour: t.hour,
            minute: t.minute,
            second: t.second.unwrap_or(0),
            fraction: None,
        })
    }

    /// [`utc_in_range`] for a GeneralizedTime in UTC with no fraction.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn gen_in_range(t: &GeneralizedTime) -> Option<Utc> {
        let ok = t.zone == Some(TimeZone::Z)
            && t.fraction.is_none()
            && t.year <= 9999
            && (1..=12).contains(&t.month)
            && t.day != 0
            && t.day <= days_in_month(t.year, t.month)
            && t.hour <= 23
            && t.minute.map_or(t.second.is_none(), |m| m <= 59)
            && t.second.map_or(true, |s| s <= 60);
        if !ok {
            return None;
        }
        Some(Utc {
            year: t.year,
            month: t.month,
            day: t.day,
            hour: t.hour,
            minute: t.minute.unwrap_or(0),
            second: t.second.unwrap_or(0),
            fraction: None,
        })
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn utc_of(t: &UtcTime) -> Result<Utc> {
        match utc_in_range(t) {
            Some(u) => Ok(u),
            None => utc_of_any(t),
        }
    }

    #[inline(never)]
    fn utc_of_any(t: &UtcTime) -> Result<Utc> {
        to_utc(
            false,
            (t.year, t.month, t.day, t.hour),
            Some(t.minute),
            t.second,
            None,
            Some(t.zone),
            1950..=2049,
        )
    }

    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn gen_of(t: &GeneralizedTime) -> Result<Utc> {
        match gen_in_range(t) {
            Some(u) => Ok(u),
            None => gen_of_any(t),
        }
    }

    #[inline(never)]
    fn gen_of_any(t: &GeneralizedTime) -> Result<Utc> {
        to_utc(
            true,
            (t.year, t.month, t.day, t.hour),
            t.minute,
            t.second,
            t.fraction,
            t.zone,
            0..=9999,
        )
    }

    fn utc_text(t: &UtcTime) -> Result<[u8; 13]> {
        let u = utc_of(t)?;
        let mut out = [0u8; 13];
        for (i, v) in [
            u.year % 100,
            u.month.into(),
            u.day.into(),
            u.hour.into(),
            u.minute.into(),
            u.second.into(),
        ]
        .iter()
        .enumerate()
        {
            two_digits(&mut out[2 * i..], *v);
        }
        out[12] = b'Z';
        Ok(out)
    }

    /// The text and its length: at most 14 digits, a point, nine digits
    /// and the `Z`.
    fn gen_text(t: &GeneralizedTime) -> Result<([u8; 25], usize)> {
        let u = gen_of(t)?;
        let mut out = [0u8; 25];
        two_digits(&mut out, u.year / 100);
        for (i, v) in [
            u.year % 100,
            u.month.into(),
            u.day.into(),
            u.hour.into(),
            u.minute.into(),
            u.second.into(),
        ]
        .iter()
        .enumerate()
        {
            two_digits(&mut out[2 + 2 * i..], *v);
        }
        let mut len = 14;
        if let Some((v, n)) = u.fraction {
            out[len] = b'.';
            for k in 0..usize::from(n) {
                out[len + usize::from(n) - k] = b'0' + (v / 10u32.pow(k as u32) % 10) as u8;
            }
            len += 1 + usize::from(n);
        }
        out[len] = b'Z';
        Ok((out, len + 1))
    }

    impl Encode for UtcTime {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::UtcTime)
        }
        // The length without the text, which the measures of every level
        // above would otherwise format again.
        fn content_len(&self) -> Result<usize> {
            if utc_in_range(self).is_some() {
                return Ok(13);
            }
            utc_of_any(self).map(|_| 13)
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            put(w, &utc_text(self)?)
        }
    }

    impl Encode for GeneralizedTime {
        fn identity(&self) -> (Class, bool, Tag) {
            (Class::Universal, false, Tag::GeneralizedTime)
        }
        fn content_len(&self) -> Result<usize> {
            if gen_in_range(self).is_some() {
                return Ok(15);
            }
            gen_of_any(self).map(|u| 15 + u.fraction.map_or(0, |(_, n)| 1 + usize::from(n)))
        }
        fn write_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
            let (text, n) = gen_text(self)?;
            put(w, &text[..n])
        }
    }

    #[cfg(test)]
    mod tests {
        use super::*;

        type Fields = (u16, u8, u8, u8, u8, u8, Option<(u32, u8)>);

        fn fields(u: Result<Utc>) -> Result<Fields> {
            u.map(|u| {
                (
                    u.year, u.month, u.day, u.hour, u.minute, u.second, u.fraction,
                )
            })
        }

        /// The shortcut for values already in UTC and in range gives what
        /// the general conversion gives, and leaves every other value,
        /// each field one past its range or the zone moved, to it.
        #[test]
        fn values_in_range_convert_as_the_general_path_does() {
            let base = UtcTime {
                year: 2024,
                month: 2,
                day: 29,
                hour: 23,
                minute: 59,
                second: Some(59),
                zone: TimeZone::Z,
            };
            let utc = [
                base,
                UtcTime {
                    second: None,
                    ..base
                },
                UtcTime {
                    second: Some(60),
                    ..base
                },
                UtcTime { year: 1949, ..base },
                UtcTime {
                    year: 1950,
                    month: 1,
                    day: 1,
                    ..base
                },
                UtcTime {
                    year: 2049,
                    month: 12,
                    day: 31,
                    ..base
                },
                UtcTime { year: 2050, ..base },
                UtcTime { year: 2023, ..base },
                UtcTime { month: 0, ..base },
                UtcTime { month: 13, ..base },
                UtcTime {
                    month: 4,
                    day: 31,
                    ..base
                },
                UtcTime { day: 0, ..base },
                UtcTime { hour: 24, ..base },
                UtcTime { minute: 60, ..base },
                UtcTime {
                    zone: TimeZone::Offset(60),
                    ..base
                },
                UtcTime {
                    zone: TimeZone::Offset(0),
                    ..base
                },
                UtcTime {
                    zone: TimeZone::Offset(-1440),
                    ..base
                },
            ];
            for t in utc.iter() {
                assert_eq!(fields(utc_of(t)), fields(utc_of_any(t)), "{:?}", t);
                let len = Encode::content_len(t);
                assert_eq!(len, utc_of_any(t).map(|_| 13), "{:?}", t);
            }
            let base = GeneralizedTime {
                year: 2000,
                month: 2,
                day: 29,
                hour: 23,
                minute: Some(59),
                second: Some(60),
                fraction: None,
                zone: Some(TimeZone::Z),
            };
            let generalized = [
                base,
                GeneralizedTime {
                    second: None,
                    ..base
                },
                GeneralizedTime {
                    minute: None,
                    second: None,
                    ..base
                },
                GeneralizedTime {
                    minute: None,
                    ..base
                },
                GeneralizedTime {
                    second: Some(61),
                    ..base
                },
                GeneralizedTime { year: 1900, ..base },
                GeneralizedTime {
                    year: 0,
                    month: 1,
                    day: 1,
                    ..base
                },
                GeneralizedTime {
                    year: 9999,
                    month: 12,
                    day: 31,
                    ..base
                },
                GeneralizedTime {
                    year: 10000,
                    ..base
                },
                GeneralizedTime { month: 13, ..base },
                GeneralizedTime { day: 30, ..base },
                GeneralizedTime { hour: 24, ..base },
                GeneralizedTime {
                    minute: Some(60),
                    ..base
                },
                GeneralizedTime {
                    fraction: Some((5, 1)),
                    ..base
                },
                GeneralizedTime {
                    fraction: Some((0, 1)),
                    ..base
                },
                GeneralizedTime { zone: None, ..base },
                GeneralizedTime {
                    zone: Some(TimeZone::Offset(-90)),
                    ..base
                },
            ];
            for t in generalized.iter() {
                assert_eq!(fields(gen_of(t)), fields(gen_of_any(t)), "{:?}", t);
                let len = Encode::content_len(t);
                let want =
                    gen_of_any(t).map(|u| 15 + u.fraction.map_or(0, |(_, n)| 1 + usize::from(n)));
                assert_eq!(len, want, "{:?}", t);
            }
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    /// The direct reading of the DER forms gives what the general reader
    /// and the DER rule give, value or error, at the edges of every field:
    /// the calendar (leap years by 4, 100 and 400), ranges, digits, zone,
    /// length, and GeneralizedTime's leap second.
    #[test]
    fn der_forms_read_directly_as_the_general_reader_does() {
        let utc = [
            "250101000000Z",
            "491231235959Z",
            "500101000000Z",
            "240229120000Z",
            "250229120000Z",
            "000229120000Z",
            "250431000000Z",
            "250430000000Z",
            "251301000000Z",
            "250001000000Z",
            "250100000000Z",
            "250132000000Z",
            "250101240000Z",
            "250101006000Z",
            "250101000060Z",
            "2501010000a0Z",
            "25010100000 Z",
            "250101000000z",
            "250101000000+",
            "2501010000Z",
            "250101000000+0100",
            "250101000000ZZ",
        ];
        for text in utc.iter() {
            let d = text.as_bytes();
            let general = UtcTime::parse(d).and_then(|t| {
                if t.is_der() {
                    Ok(t)
                } else {
                    Err(Error::NonDer(DerRule::TimeFormat))
                }
            });
            assert_eq!(UtcTime::parse_der(d), general, "{}", text);
        }
        let generalized = [
            "20250101000000Z",
            "20000229000000Z",
            "19000229000000Z",
            "21000228000000Z",
            "20240229000000Z",
            "20231231235960Z",
            "20231231235961Z",
            "20231131000000Z",
            "20231301000000Z",
            "2023123123596aZ",
            "20250101000000.5Z",
            "20250101000000,5Z",
            "20250101000000.50Z",
            "20250101000000",
            "202501010000Z",
            "20250101000000+0000",
            "2025010100000Z0",
        ];
        for text in generalized.iter() {
            let d = text.as_bytes();
            let general = GeneralizedTime::parse_form(d).and_then(|(t, comma)| {
                if t.is_der() && !comma {
                    Ok(t)
                } else {
                    Err(Error::NonDer(DerRule::TimeFormat))
                }
            });
            assert_eq!(GeneralizedTime::parse_der(d), general, "{}", text);
        }
    }
}
