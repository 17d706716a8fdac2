//! Calendar values of UTCTime and GeneralizedTime as certificates use them,
//! and the two ways certdump and the tests print them.

use std::fmt;

/// A UTC instant to the second; certificates carry nothing finer that the
/// tools compared against print.
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct DateTime {
    pub year: u16,
    pub month: u8,
    pub day: u8,
    pub hour: u8,
    pub minute: u8,
    pub second: u8,
}

const MONTHS: [&str; 12] = [
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
];

#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum TimeKind {
    Utc,
    Generalized,
}

fn digits(text: &[u8]) -> Option<u32> {
    if text.is_empty() || !text.iter().all(u8::is_ascii_digit) {
        return None;
    }
    Some(text.iter().fold(0, |acc, d| acc * 10 + (d - b'0') as u32))
}

impl DateTime {
    /// Reads the content octets of a UTCTime (YYMMDDHHMMSSZ, RFC 5280's
    /// sliding century: 50..99 are 19xx) or a GeneralizedTime
    /// (YYYYMMDDHHMMSSZ). RFC 5280 allows only these forms, with seconds and
    /// the Z, so anything else is refused instead of guessed.
    pub fn parse(kind: TimeKind, content: &[u8]) -> Result<DateTime, String> {
        let (year, rest) = match kind {
            TimeKind::Utc if content.len() == 13 => {
                let yy = digits(&content[..2]).ok_or("bad year")?;
                (if yy >= 50 { 1900 + yy } else { 2000 + yy }, &content[2..])
            }
            TimeKind::Generalized if content.len() == 15 => {
                (digits(&content[..4]).ok_or("bad year")?, &content[4..])
            }
            _ => {
                return Err(format!(
                    "{:?} time of {} octets is not in RFC 5280 form",
                    kind,
                    content.len()
                ))
            }
        };
        if rest[10] != b'Z' {
            return Err("time does not end in Z".into());
        }
        let field = |k: usize| digits(&rest[2 * k..2 * k + 2]).ok_or("bad digits");
        let t = DateTime {
            year: year as u16,
            month: field(0)? as u8,
            day: field(1)? as u8,
            hour: field(2)? as u8,
            minute: field(3)? as u8,
            second: field(4)? as u8,
        };
        if !(1..=12).contains(&t.month)
            || t.day == 0
            || t.day > days_in_month(t.year, t.month)
            || t.hour > 23
            || t.minute > 59
            || t.second > 59
        {
            return Err(format!("{} is not a calendar time", t.iso()));
        }
        Ok(t)
    }

    /// 2024-01-31T23:59:59Z
    pub fn iso(&self) -> String {
        format!(
            "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z",
            self.year, self.month, self.day, self.hour, self.minute, self.second
        )
    }

    /// The form `openssl x509 -startdate` prints: "Jan  1 00:00:00 2024 GMT".
    pub fn openssl(&self) -> String {
        let month = MONTHS
            .get(self.month as usize - 1)
            .copied()
            .unwrap_or("???");
        format!(
            "{} {:2} {:02}:{:02}:{:02} {} GMT",
            month, self.day, self.hour, self.minute, self.second, self.year
        )
    }
}

fn days_in_month(year: u16, month: u8) -> u8 {
    match month {
        2 if (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 => 29,
        2 => 28,
        4 | 6 | 9 | 11 => 30,
        _ => 31,
    }
}

impl fmt::Display for DateTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(&self.iso())
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn forms() {
        let table: [(TimeKind, &str, Result<&str, ()>); 9] = [
            (TimeKind::Utc, "491231235959Z", Ok("2049-12-31T23:59:59Z")),
            (TimeKind::Utc, "500101000000Z", Ok("1950-01-01T00:00:00Z")),
            (
                TimeKind::Generalized,
                "20500101000000Z",
                Ok("2050-01-01T00:00:00Z"),
            ),
            (
                TimeKind::Generalized,
                "20000229120000Z",
                Ok("2000-02-29T12:00:00Z"),
            ),
            (TimeKind::Generalized, "19000229120000Z", Err(())),
            (TimeKind::Utc, "4912312359Z", Err(())),
            (TimeKind::Utc, "491231235959+0100", Err(())),
            (TimeKind::Utc, "491331235959Z", Err(())),
            (TimeKind::Generalized, "20500101000000.5Z", Err(())),
        ];
        for (kind, text, want) in table {
            let got = DateTime::parse(kind, text.as_bytes())
                .map(|t| t.iso())
                .map_err(|_| ());
            assert_eq!(got.as_deref().map_err(|_| ()), want, "{}", text);
        }
    }

    #[test]
    fn openssl_form_pads_the_day() {
        let t = DateTime::parse(TimeKind::Utc, b"960530104838Z").unwrap();
        assert_eq!(t.openssl(), "May 30 10:48:38 1996 GMT");
        let t = DateTime::parse(TimeKind::Generalized, b"20380119031407Z").unwrap();
        assert_eq!(t.openssl(), "Jan 19 03:14:07 2038 GMT");
        let t = DateTime::parse(TimeKind::Utc, b"010203040506Z").unwrap();
        assert_eq!(t.openssl(), "Feb  3 04:05:06 2001 GMT");
    }
}
