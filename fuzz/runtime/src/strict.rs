//! A strict DER reader driven by a schema, written apart from the runtime's
//! decoders (it uses nothing of tlvcore) so that the derived decoders can be
//! measured against it: whatever it accepts a derived `from_der` must
//! accept, whatever it refuses `from_der` must refuse.
//!
//! The rules for the primitive types are the ones the runtime enforces for
//! its own types (the checks behind their `FromDer`), so that a
//! disagreement points at the code the derives generate around them:
//! component order, presence of optional fields, DEFAULT values, the tags
//! of the structure, content left over. Beyond those the reader is plain
//! DER: definite lengths in their shortest form, tag numbers in the low
//! form when they fit, exact class, form and number.

/// Tag class, in the order canonical SET order sorts them.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord)]
pub enum Class {
    Universal = 0,
    Application = 1,
    Context = 2,
    Private = 3,
}

impl Class {
    fn from_bits(b: u8) -> Class {
        match b & 3 {
            0 => Class::Universal,
            1 => Class::Application,
            2 => Class::Context,
            _ => Class::Private,
        }
    }
}

/// The character string types, told apart by the characters they admit.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum Text {
    Utf8,
    Numeric,
    Printable,
    Teletex,
    Ia5,
    Visible,
    Universal,
    Bmp,
}

/// An ASN.1 type as the reader sees it. `Optional` and `Default` belong
/// only among the components of a `Seq` or `Set`.
#[derive(Clone, Debug)]
pub enum Schema {
    Bool,
    /// INTEGER of any size.
    Int,
    /// INTEGER read into an unsigned integer of this many bits.
    Unsigned(u32),
    Null,
    OctetString,
    BitString,
    Oid,
    Text(Text),
    UtcTime,
    GeneralizedTime,
    /// Any one element, held to DER down its whole tree: the rules of each
    /// universal type it meets, the structure of the other classes.
    Any,
    /// One of these alternatives, told apart by their tags.
    Choice(Vec<Schema>),
    Seq(Vec<Schema>),
    Set(Vec<Schema>),
    SequenceOf(Box<Schema>),
    SetOf(Box<Schema>),
    Explicit(Class, u32, Box<Schema>),
    Implicit(Class, u32, Box<Schema>),
    Optional(Box<Schema>),
    /// A component with a DEFAULT, and the DER encoding of that value.
    Default(Box<Schema>, Vec<u8>),
    /// `SIZE (1..MAX)` on a SEQUENCE OF or SET OF: the subtype constraint
    /// the derives check beside DER's rules, which an empty list meets.
    NonEmpty(Box<Schema>),
    /// An open type among the components of a `Seq`: the components that
    /// stand in its place under each OBJECT IDENTIFIER (its content
    /// octets), read before it, and those under any other one. An empty
    /// list is a value that must be absent.
    DefinedBy(Vec<(Vec<u8>, Vec<Schema>)>, Vec<Schema>),
}

/// Why the reader refused, and the offset (from the start of the input)
/// of the element it was looking at.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Refusal {
    pub rule: &'static str,
    pub at: usize,
}

type Checked<T> = Result<T, Refusal>;

/// One element with its identifier decoded.
#[derive(Clone, Copy)]
struct Element<'a> {
    class: Class,
    constructed: bool,
    number: u32,
    content: &'a [u8],
    /// The whole encoding, header included.
    whole: &'a [u8],
}

/// Offsets are taken from slice addresses, so every slice the reader looks
/// at must come from the one input.
struct Reader<'a> {
    input: &'a [u8],
}

impl<'a> Reader<'a> {
    fn refuse<T>(&self, rule: &'static str, at: &[u8]) -> Checked<T> {
        let at = (at.as_ptr() as usize).saturating_sub(self.input.as_ptr() as usize);
        Err(Refusal { rule, at })
    }

    /// Identifier and length octets under DER, and the content.
    fn element(&self, d: &'a [u8]) -> Checked<(Element<'a>, &'a [u8])> {
        let first = match d.first() {
            Some(&b) => b,
            None => return self.refuse("missing element", d),
        };
        let mut pos = 1;
        let mut number = u32::from(first & 0x1f);
        if number == 0x1f {
            let mut wide: u64 = 0;
            loop {
                let b = match d.get(pos) {
                    Some(&b) => b,
                    None => return self.refuse("truncated identifier", d),
                };
                if pos == 1 && b == 0x80 {
                    return self.refuse("padded tag number", d);
                }
                wide = (wide << 7) | u64::from(b & 0x7f);
                if wide > u64::from(u32::MAX) {
                    return self.refuse("tag number beyond 32 bits", d);
                }
                pos += 1;
                if b & 0x80 == 0 {
                    break;
                }
            }
            if wide < 0x1f {
                return self.refuse("high tag form for a low number", d);
            }
            number = wide as u32;
        }
        let lead = match d.get(pos) {
            Some(&b) => b,
            None => return self.refuse("truncated length", d),
        };
        pos += 1;
        let len = if lead < 0x80 {
            lead as usize
        } else if lead == 0x80 {
            return self.refuse("indefinite length", d);
        } else if lead == 0xff {
            return self.refuse("reserved length octet", d);
        } else {
            let n = (lead & 0x7f) as usize;
            let octets = match d.get(pos..pos + n) {
                Some(o) => o,
                None => return self.refuse("truncated length", d),
            };
            pos += n;
            if octets[0] == 0 || (n == 1 && octets[0] < 0x80) {
                return self.refuse("length not in shortest form", d);
            }
            if n > std::mem::size_of::<usize>() {
                return self.refuse("length beyond the input", d);
            }
            octets.iter().fold(0usize, |v, &b| (v << 8) | b as usize)
        };
        if len > d.len() - pos {
            return self.refuse("length beyond the input", d);
        }
        let e = Element {
            class: Class::from_bits(first >> 6),
            constructed: first & 0x20 != 0,
            number,
            content: &d[pos..pos + len],
            whole: &d[..pos + len],
        };
        Ok((e, &d[pos + len..]))
    }

    /// A value of `schema` at the front of `d`; returns what follows.
    fn value(&self, schema: &Schema, d: &'a [u8]) -> Checked<&'a [u8]> {
        let (e, rest) = self.element(d)?;
        self.check(schema, &e)?;
        Ok(rest)
    }

    fn check(&self, schema: &Schema, e: &Element<'a>) -> Checked<()> {
        match tag_of(schema) {
            Some((class, number)) if (class, number) != (e.class, e.number) => {
                if number != e.number {
                    self.refuse("wrong tag number", e.whole)
                } else {
                    self.refuse("wrong tag class", e.whole)
                }
            }
            _ => self.body(schema, e),
        }
    }

    /// Everything but the class and number, which implicit tagging
    /// replaces.
    fn body(&self, schema: &Schema, e: &Element<'a>) -> Checked<()> {
        let constructed = match schema {
            Schema::Any => return self.any(e, 0),
            Schema::Choice(alternatives) => {
                return match alternatives
                    .iter()
                    .find(|a| tag_of(a) == Some((e.class, e.number)))
                {
                    Some(a) => self.body(a, e),
                    None => self.refuse("no alternative of the CHOICE has the tag", e.whole),
                }
            }
            Schema::Seq(_)
            | Schema::Set(_)
            | Schema::SequenceOf(_)
            | Schema::SetOf(_)
            | Schema::Explicit(..) => true,
            Schema::Implicit(_, _, inner) => return self.body(inner, e),
            Schema::Optional(inner) | Schema::Default(inner, _) => return self.body(inner, e),
            Schema::DefinedBy(..) => return self.refuse("open type outside a SEQUENCE", e.whole),
            Schema::NonEmpty(inner) => {
                self.body(inner, e)?;
                return if e.content.is_empty() {
                    self.refuse("empty list under SIZE (1..MAX)", e.whole)
                } else {
                    Ok(())
                };
            }
            _ => false,
        };
        if e.constructed != constructed {
            return if constructed {
                self.refuse("primitive where constructed is required", e.whole)
            } else {
                self.refuse("constructed where primitive is required", e.whole)
            };
        }
        let c = e.content;
        let fine = match schema {
            Schema::Bool => match c {
                [0] | [0xff] => None,
                [_] => Some("BOOLEAN neither 00 nor ff"),
                _ => Some("BOOLEAN not one octet"),
            },
            Schema::Int => integer(c).err(),
            Schema::Unsigned(bits) => integer(c).and_then(|_| unsigned_fits(c, *bits)).err(),
            Schema::Null if !c.is_empty() => Some("NULL with content"),
            Schema::BitString => bit_string(c).err(),
            Schema::Oid => oid(c).err(),
            Schema::Text(t) => text(*t, c).err(),
            Schema::UtcTime => utc_time(c).err(),
            Schema::GeneralizedTime => generalized_time(c).err(),
            Schema::Seq(fields) => return self.components(fields, c),
            Schema::Set(fields) => {
                // DER sends the components of a SET in the order of their
                // tags; reading them in that order is the whole check.
                let mut sorted = fields.clone();
                sorted.sort_by_key(|f| tag_of(f).expect("a SET component has a tag"));
                return self.components(&sorted, c);
            }
            Schema::SequenceOf(item) => return self.elements(item, c, false),
            Schema::SetOf(item) => return self.elements(item, c, true),
            Schema::Explicit(_, _, inner) => {
                let rest = self.value(inner, c)?;
                if !rest.is_empty() {
                    return self.refuse("content after the explicitly tagged value", rest);
                }
                None
            }
            _ => None,
        };
        match fine {
            Some(rule) => self.refuse(rule, e.whole),
            None => Ok(()),
        }
    }

    /// An element of no known type: a universal one by its type's rules,
    /// any constructed one by its elements, `depth` levels below the
    /// outermost; as deep as the runtime walks, and no deeper.
    fn any(&self, e: &Element<'a>, depth: usize) -> Checked<()> {
        if e.class == Class::Universal {
            let known = match e.number {
                0 => return self.refuse("end-of-contents as a value", e.whole),
                1 => Some(Schema::Bool),
                2 | 10 => Some(Schema::Int),
                3 => Some(Schema::BitString),
                4 => Some(Schema::OctetString),
                5 => Some(Schema::Null),
                6 => Some(Schema::Oid),
                12 => Some(Schema::Text(Text::Utf8)),
                18 => Some(Schema::Text(Text::Numeric)),
                19 => Some(Schema::Text(Text::Printable)),
                20 => Some(Schema::Text(Text::Teletex)),
                22 => Some(Schema::Text(Text::Ia5)),
                23 => Some(Schema::UtcTime),
                24 => Some(Schema::GeneralizedTime),
                26 => Some(Schema::Text(Text::Visible)),
                28 => Some(Schema::Text(Text::Universal)),
                30 => Some(Schema::Text(Text::Bmp)),
                8 | 11 | 16 | 17 if !e.constructed => {
                    return self.refuse("primitive where constructed is required", e.whole)
                }
                _ => None,
            };
            if let Some(schema) = known {
                return self.body(&schema, e);
            }
        }
        if !e.constructed {
            return Ok(());
        }
        let mut c = e.content;
        while !c.is_empty() {
            let (child, rest) = self.element(c)?;
            if child.constructed && !child.content.is_empty() && depth + 1 == 64 {
                return self.refuse("nesting too deep", child.whole);
            }
            self.any(&child, depth + 1)?;
            c = rest;
        }
        Ok(())
    }

    fn components(&self, fields: &[Schema], mut c: &'a [u8]) -> Checked<()> {
        // The last OBJECT IDENTIFIER read, which selects an open type's
        // alternative; the alternative's components are read in its place.
        let mut id: Option<&'a [u8]> = None;
        let mut queue: std::collections::VecDeque<&Schema> = fields.iter().collect();
        while let Some(field) = queue.pop_front() {
            let (inner, default) = match field {
                Schema::DefinedBy(table, other) => {
                    let alternative = table
                        .iter()
                        .find(|(oid, _)| Some(&oid[..]) == id)
                        .map_or(other, |(_, a)| a);
                    for s in alternative.iter().rev() {
                        queue.push_front(s);
                    }
                    continue;
                }
                Schema::Optional(inner) => (&**inner, None),
                Schema::Default(inner, value) => (&**inner, Some(value)),
                Schema::Oid => {
                    let (e, rest) = self.element(c)?;
                    self.check(&Schema::Oid, &e)?;
                    id = Some(e.content);
                    c = rest;
                    continue;
                }
                required => {
                    c = self.value(required, c)?;
                    continue;
                }
            };
            if c.is_empty() {
                continue;
            }
            let (e, rest) = self.element(c)?;
            let present = match tag_of(inner) {
                Some(tag) => tag == (e.class, e.number),
                None => true,
            };
            if !present {
                continue;
            }
            self.body(inner, &e)?;
            if default.map_or(false, |v| v[..] == *e.whole) {
                return self.refuse("DEFAULT value encoded", e.whole);
            }
            c = rest;
        }
        if !c.is_empty() {
            return self.refuse("content after the last component", c);
        }
        Ok(())
    }

    fn elements(&self, item: &Schema, mut c: &'a [u8], set: bool) -> Checked<()> {
        let mut prev: Option<&[u8]> = None;
        while !c.is_empty() {
            let (e, rest) = self.element(c)?;
            self.check(item, &e)?;
            if set && prev.map_or(false, |p| !in_order(p, e.whole)) {
                return self.refuse("SET OF elements out of order", e.whole);
            }
            prev = Some(e.whole);
            c = rest;
        }
        Ok(())
    }
}

/// Whether `a` may come before `b` in a SET OF: compared as octet
/// strings, the shorter one padded with zeros, equal ones allowed.
fn in_order(a: &[u8], b: &[u8]) -> bool {
    let n = a.len().max(b.len());
    let at = |s: &[u8], i: usize| s.get(i).copied().unwrap_or(0);
    for i in 0..n {
        if at(a, i) != at(b, i) {
            return at(a, i) < at(b, i);
        }
    }
    true
}

/// The class and number of a value of `schema`; `None` for ANY, which
/// takes every tag.
pub fn tag_of(schema: &Schema) -> Option<(Class, u32)> {
    let universal = |n| Some((Class::Universal, n));
    match schema {
        Schema::Bool => universal(1),
        Schema::Int | Schema::Unsigned(_) => universal(2),
        Schema::BitString => universal(3),
        Schema::OctetString => universal(4),
        Schema::Null => universal(5),
        Schema::Oid => universal(6),
        Schema::Text(t) => universal(match t {
            Text::Utf8 => 12,
            Text::Numeric => 18,
            Text::Printable => 19,
            Text::Teletex => 20,
            Text::Ia5 => 22,
            Text::Visible => 26,
            Text::Universal => 28,
            Text::Bmp => 30,
        }),
        Schema::UtcTime => universal(23),
        Schema::GeneralizedTime => universal(24),
        Schema::Any | Schema::Choice(_) | Schema::DefinedBy(..) => None,
        Schema::Seq(_) | Schema::SequenceOf(_) => universal(16),
        Schema::Set(_) | Schema::SetOf(_) => universal(17),
        Schema::Explicit(class, n, _) | Schema::Implicit(class, n, _) => Some((*class, *n)),
        Schema::Optional(inner) | Schema::Default(inner, _) | Schema::NonEmpty(inner) => {
            tag_of(inner)
        }
    }
}

fn integer(c: &[u8]) -> Result<(), &'static str> {
    match c {
        [] => Err("INTEGER without content"),
        [0, x, ..] if x & 0x80 == 0 => Err("INTEGER not in shortest form"),
        [0xff, x, ..] if x & 0x80 != 0 => Err("INTEGER not in shortest form"),
        _ => Ok(()),
    }
}

/// For shortest-form content.
fn unsigned_fits(c: &[u8], bits: u32) -> Result<(), &'static str> {
    if c[0] & 0x80 != 0 {
        return Err("INTEGER out of range");
    }
    let magnitude = if c[0] == 0 { &c[1..] } else { c };
    let used = match magnitude.first() {
        None => 0,
        Some(&top) => 8 * (magnitude.len() as u32 - 1) + (8 - top.leading_zeros()),
    };
    if used > bits {
        return Err("INTEGER out of range");
    }
    Ok(())
}

fn bit_string(c: &[u8]) -> Result<(), &'static str> {
    let (&unused, bits) = c.split_first().ok_or("BIT STRING without content")?;
    if unused > 7 || (bits.is_empty() && unused != 0) {
        return Err("BIT STRING bad unused-bit count");
    }
    match bits.last() {
        Some(&last) if last & ((1u16 << unused) - 1) as u8 != 0 => {
            Err("BIT STRING unused bits not zero")
        }
        _ => Ok(()),
    }
}

/// Subidentifiers end, start with no 0x80 padding and fit in 126 bits.
fn oid(c: &[u8]) -> Result<(), &'static str> {
    const BAD: &str = "OBJECT IDENTIFIER bad subidentifier";
    if c.last().map_or(true, |&b| b & 0x80 != 0) {
        return Err(BAD);
    }
    for sub in c.split_inclusive(|&b| b & 0x80 == 0) {
        if sub[0] == 0x80 || sub.len() > 18 {
            return Err(BAD);
        }
    }
    Ok(())
}

fn text(t: Text, c: &[u8]) -> Result<(), &'static str> {
    let printable = |b: u8| b.is_ascii_alphanumeric() || b" '()+,-./:=?".contains(&b);
    let ok = match t {
        Text::Utf8 => std::str::from_utf8(c).is_ok(),
        Text::Numeric => c.iter().all(|&b| b.is_ascii_digit() || b == b' '),
        Text::Printable => c.iter().all(|&b| printable(b)),
        Text::Teletex => true,
        Text::Ia5 => c.iter().all(|&b| b < 0x80),
        Text::Visible => c.iter().all(|&b| (0x20..0x7f).contains(&b)),
        Text::Bmp => c.len() % 2 == 0 && c.chunks(2).all(|u| code_point(u).is_some()),
        Text::Universal => c.len() % 4 == 0 && c.chunks(4).all(|u| code_point(u).is_some()),
    };
    if ok {
        Ok(())
    } else {
        Err("character outside the string type's set")
    }
}

fn code_point(unit: &[u8]) -> Option<char> {
    char::from_u32(unit.iter().fold(0u32, |v, &b| (v << 8) | u32::from(b)))
}

/// Two digits no greater than `max`.
fn two_digits(s: &[u8], max: u32) -> Option<u32> {
    match s {
        [a, b] if a.is_ascii_digit() && b.is_ascii_digit() => {
            let v = u32::from(a - b'0') * 10 + u32::from(b - b'0');
            if v <= max {
                Some(v)
            } else {
                None
            }
        }
        _ => None,
    }
}

fn days_in_month(year: u32, month: u32) -> u32 {
    let leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    match month {
        4 | 6 | 9 | 11 => 30,
        2 if leap => 29,
        2 => 28,
        _ => 31,
    }
}

/// MMDDHHMMSS, the seconds up to `max_second`.
fn date_and_time(year: u32, s: &[u8], max_second: u32) -> Option<()> {
    let month = two_digits(&s[0..2], 12)?;
    let day = two_digits(&s[2..4], 31)?;
    if month == 0 || day == 0 || day > days_in_month(year, month) {
        return None;
    }
    two_digits(&s[4..6], 23)?;
    two_digits(&s[6..8], 59)?;
    two_digits(&s[8..10], max_second)?;
    Some(())
}

/// YYMMDDHHMMSSZ, the year read as 1950..=2049.
fn utc_time(c: &[u8]) -> Result<(), &'static str> {
    let ok = c.len() == 13 && c[12] == b'Z' && {
        match two_digits(&c[0..2], 99) {
            Some(yy) => {
                let year = if yy < 50 { 2000 + yy } else { 1900 + yy };
                date_and_time(year, &c[2..12], 59).is_some()
            }
            None => false,
        }
    };
    if ok {
        Ok(())
    } else {
        Err("UTCTime not in its DER form")
    }
}

/// YYYYMMDDHHMMSS[.f]Z: a fraction of one to nine digits that does not
/// end in zero, a leap second allowed.
fn generalized_time(c: &[u8]) -> Result<(), &'static str> {
    let bad = Err("GeneralizedTime not in its DER form");
    if c.len() < 15 || c[c.len() - 1] != b'Z' {
        return bad;
    }
    let year = match (two_digits(&c[0..2], 99), two_digits(&c[2..4], 99)) {
        (Some(hi), Some(lo)) => hi * 100 + lo,
        _ => return bad,
    };
    if date_and_time(year, &c[4..14], 60).is_none() {
        return bad;
    }
    match &c[14..c.len() - 1] {
        [] => Ok(()),
        [b'.', digits @ ..]
            if (1..=9).contains(&digits.len())
                && digits.iter().all(u8::is_ascii_digit)
                && digits[digits.len() - 1] != b'0' =>
        {
            Ok(())
        }
        _ => bad,
    }
}

/// Whether `input` is exactly one DER value of `schema`, nothing after it.
pub fn accepts(schema: &Schema, input: &[u8]) -> Result<(), Refusal> {
    let r = Reader { input };
    let rest = r.value(schema, input)?;
    if !rest.is_empty() {
        return r.refuse("content after the value", rest);
    }
    Ok(())
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::parse_hex;

    fn seq(fields: Vec<Schema>) -> Schema {
        Schema::Seq(fields)
    }

    fn opt(s: Schema) -> Schema {
        Schema::Optional(Box::new(s))
    }

    /// Each row pins one rule: the input is refused for that rule, or
    /// accepted when the rule is `None`.
    #[test]
    fn each_rule_refuses_what_it_should() {
        use Schema::*;
        let sig = || seq(vec![Int, Int]);
        let ctx = |n, s| Implicit(Class::Context, n, Box::new(s));
        let bool_default = || Default(Box::new(Bool), vec![1, 1, 0]);
        let alg = || {
            let table = vec![(vec![0x2a], vec![opt(Null)]), (vec![0x2b], vec![])];
            seq(vec![Oid, DefinedBy(table, vec![Int])])
        };
        let table: Vec<(Schema, &str, Option<&str>)> = vec![
            (sig(), "3006020101020102", None),
            (
                sig(),
                "3007020101020102ff",
                Some("content after the last component"),
            ),
            (sig(), "b006020107020108", Some("wrong tag class")),
            (
                sig(),
                "1006020107020108",
                Some("primitive where constructed is required"),
            ),
            (sig(), "3006020101020102ff", Some("content after the value")),
            (sig(), "3080020101020102", Some("indefinite length")),
            (
                sig(),
                "308106020101020102",
                Some("length not in shortest form"),
            ),
            (
                sig(),
                "300702010102020001",
                Some("INTEGER not in shortest form"),
            ),
            (sig(), "30070201010202ff7f", None),
            (
                sig(),
                "3008020101028200010202",
                Some("length not in shortest form"),
            ),
            (Unsigned(32), "020100", None),
            (Unsigned(32), "020500ffffffff", None),
            (Unsigned(32), "02050100000000", Some("INTEGER out of range")),
            (Unsigned(32), "020180", Some("INTEGER out of range")),
            (
                Unsigned(32),
                "02020005",
                Some("INTEGER not in shortest form"),
            ),
            (Unsigned(32), "0200", Some("INTEGER without content")),
            (Bool, "010101", Some("BOOLEAN neither 00 nor ff")),
            (Bool, "0102ffff", Some("BOOLEAN not one octet")),
            (Null, "0500", None),
            (Null, "050100", Some("NULL with content")),
            (BitString, "030100", None),
            (BitString, "0300", Some("BIT STRING without content")),
            (BitString, "030101", Some("BIT STRING bad unused-bit count")),
            (BitString, "03020780", None),
            (
                BitString,
                "03020781",
                Some("BIT STRING unused bits not zero"),
            ),
            (
                BitString,
                "03020880",
                Some("BIT STRING bad unused-bit count"),
            ),
            (
                BitString,
                "2303030100",
                Some("constructed where primitive is required"),
            ),
            (OctetString, "0400", None),
            (
                OctetString,
                "24030401aa",
                Some("constructed where primitive is required"),
            ),
            (
                Oid,
                "06032a8686",
                Some("OBJECT IDENTIFIER bad subidentifier"),
            ),
            (
                Oid,
                "06032a8001",
                Some("OBJECT IDENTIFIER bad subidentifier"),
            ),
            (Oid, "06032a8101", None),
            (Oid, "0600", Some("OBJECT IDENTIFIER bad subidentifier")),
            (Text(self::Text::Printable), "130141", None),
            (
                Text(self::Text::Printable),
                "130140",
                Some("character outside the string type's set"),
            ),
            (
                Text(self::Text::Utf8),
                "0c01ff",
                Some("character outside the string type's set"),
            ),
            (Text(self::Text::Bmp), "1e020041", None),
            (
                Text(self::Text::Bmp),
                "1e02d800",
                Some("character outside the string type's set"),
            ),
            (UtcTime, "170d3235303232383030303030305a", None),
            (
                UtcTime,
                "170d3235303232393030303030305a",
                Some("UTCTime not in its DER form"),
            ),
            (
                UtcTime,
                "170b323530323238303030305a",
                Some("UTCTime not in its DER form"),
            ),
            (GeneralizedTime, "180f32303234303232393233353936305a", None),
            (
                GeneralizedTime,
                "181132303234303232393233353935392e355a",
                None,
            ),
            (
                GeneralizedTime,
                "181232303234303232393233353935392e35305a",
                Some("GeneralizedTime not in its DER form"),
            ),
            (
                GeneralizedTime,
                "181132303234303232393233353935392c355a",
                Some("GeneralizedTime not in its DER form"),
            ),
            (Any, "1f1e00", Some("high tag form for a low number")),
            (Any, "1f1f00", None),
            (Any, "1f801f00", Some("padded tag number")),
            (Any, "0481ff", Some("length beyond the input")),
            (Any, "04ff", Some("reserved length octet")),
            (Any, "2480", Some("indefinite length")),
            // An ANY is DER all the way down.
            (Any, "3004048101 61", Some("length not in shortest form")),
            (Any, "300730800201050000", Some("indefinite length")),
            (Any, "010101", Some("BOOLEAN neither 00 nor ff")),
            (Any, "02020005", Some("INTEGER not in shortest form")),
            (
                Any,
                "24030401 61",
                Some("constructed where primitive is required"),
            ),
            (Any, "0000", Some("end-of-contents as a value")),
            (Any, "3002 0000", Some("end-of-contents as a value")),
            (Any, "1000", Some("primitive where constructed is required")),
            (Any, "a003 010101", Some("BOOLEAN neither 00 nor ff")),
            (Any, "a003 0101ff", None),
            (Any, "8003 010101", None),
            (
                Any,
                "170b 393930313031303030305a",
                Some("UTCTime not in its DER form"),
            ),
            (Any, "3006 0201050101ff", None),
            (
                Choice(vec![UtcTime, GeneralizedTime]),
                "170d3939303130313030303030305a",
                None,
            ),
            (
                Choice(vec![UtcTime, GeneralizedTime]),
                "0c0d3939303130313030303030305a",
                Some("no alternative of the CHOICE has the tag"),
            ),
            (seq(vec![bool_default(), Int]), "3003020105", None),
            (
                seq(vec![bool_default(), Int]),
                "3006010100020105",
                Some("DEFAULT value encoded"),
            ),
            (seq(vec![bool_default(), Int]), "30060101ff020105", None),
            (seq(vec![opt(ctx(0, Int)), Int]), "3003020105", None),
            (seq(vec![opt(ctx(0, Int)), Int]), "3006800101020105", None),
            (
                seq(vec![opt(ctx(0, Int)), Int]),
                "3006a00101020105",
                Some("constructed where primitive is required"),
            ),
            (
                seq(vec![
                    opt(ctx(0, Int)),
                    Implicit(Class::Application, 0, Box::new(Int)),
                ]),
                "3003400105",
                None,
            ),
            (
                Explicit(Class::Context, 0, Box::new(Int)),
                "a003020105",
                None,
            ),
            (
                Explicit(Class::Context, 0, Box::new(Int)),
                "a0050201050500",
                Some("content after the explicitly tagged value"),
            ),
            (
                Explicit(Class::Context, 0, Box::new(Int)),
                "8003020105",
                Some("primitive where constructed is required"),
            ),
            (
                Explicit(Class::Context, 0, Box::new(Int)),
                "6003020105",
                Some("wrong tag class"),
            ),
            (Set(vec![Unsigned(32), Bool]), "31060101ff020105", None),
            (
                Set(vec![Unsigned(32), Bool]),
                "31060201050101ff",
                Some("wrong tag number"),
            ),
            (SetOf(Box::new(Int)), "3106020101020102", None),
            (SetOf(Box::new(Int)), "3106020101020101", None),
            (
                SetOf(Box::new(Int)),
                "3106020102020101",
                Some("SET OF elements out of order"),
            ),
            (SequenceOf(Box::new(Int)), "3006020102020101", None),
            (SequenceOf(Box::new(Int)), "3000", None),
            (
                NonEmpty(Box::new(SequenceOf(Box::new(Int)))),
                "3000",
                Some("empty list under SIZE (1..MAX)"),
            ),
            (
                NonEmpty(Box::new(SequenceOf(Box::new(Int)))),
                "3003020101",
                None,
            ),
            // DER's rules first: a bad element of a list is that fault.
            (
                NonEmpty(Box::new(SetOf(Box::new(Int)))),
                "3000",
                Some("wrong tag number"),
            ),
            // An open type: 1.2 selects NULL or nothing, 1.3 nothing, any
            // other identifier an INTEGER.
            (alg(), "300506012a 0500", None),
            (alg(), "300306012a", None),
            (
                alg(),
                "300606012a 020101",
                Some("content after the last component"),
            ),
            (alg(), "300306012b", None),
            (
                alg(),
                "300506012b 0500",
                Some("content after the last component"),
            ),
            (alg(), "300606012c 020101", None),
            (alg(), "300506012c 0500", Some("wrong tag number")),
            (alg(), "300306012c", Some("missing element")),
        ];
        for (schema, hex, want) in table {
            let input = parse_hex(hex).unwrap();
            let got = accepts(&schema, &input).map_err(|r| r.rule);
            assert_eq!(got, want.map_or(Ok(()), Err), "{} as {:?}", hex, schema);
        }
    }
}
