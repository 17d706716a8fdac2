//! What the compile tests share: the tests in tests/ drive cargo on the
//! fixture crates, and read rustc's diagnostics from cargo's JSON messages
//! (`--message-format=json`), a format rustc keeps stable where its human
//! output is free to change.

use std::collections::BTreeMap;

/// A JSON value; numbers are kept as f64, which holds every line and
/// column rustc reports.
#[derive(Debug, Clone, PartialEq)]
pub enum Json {
    Null,
    Bool(bool),
    Number(f64),
    String(String),
    Array(Vec<Json>),
    Object(BTreeMap<String, Json>),
}

impl Json {
    /// Parses one JSON text; `None` when it is not one.
    pub fn parse(text: &str) -> Option<Json> {
        let mut p = Parser {
            s: text.as_bytes(),
            i: 0,
            depth: 0,
        };
        let v = p.value()?;
        p.space();
        if p.i == p.s.len() {
            Some(v)
        } else {
            None
        }
    }

    pub fn get(&self, key: &str) -> Option<&Json> {
        match self {
            Json::Object(m) => m.get(key),
            _ => None,
        }
    }

    pub fn as_str(&self) -> Option<&str> {
        match self {
            Json::String(s) => Some(s),
            _ => None,
        }
    }

    pub fn as_usize(&self) -> Option<usize> {
        match self {
            Json::Number(n) if *n >= 0.0 => Some(*n as usize),
            _ => None,
        }
    }

    pub fn as_bool(&self) -> Option<bool> {
        match self {
            Json::Bool(b) => Some(*b),
            _ => None,
        }
    }

    pub fn items(&self) -> &[Json] {
        match self {
            Json::Array(v) => v,
            _ => &[],
        }
    }
}

struct Parser<'a> {
    s: &'a [u8],
    i: usize,
    depth: usize,
}

impl<'a> Parser<'a> {
    fn space(&mut self) {
        while self.i < self.s.len() && matches!(self.s[self.i], b' ' | b'\t' | b'\n' | b'\r') {
            self.i += 1;
        }
    }

    fn eat(&mut self, word: &str) -> Option<()> {
        if self.s[self.i..].starts_with(word.as_bytes()) {
            self.i += word.len();
            Some(())
        } else {
            None
        }
    }

    fn value(&mut self) -> Option<Json> {
        self.space();
        // rustc's messages nest a few levels; a bound keeps a broken input
        // from exhausting the stack.
        if self.depth > 64 {
            return None;
        }
        match *self.s.get(self.i)? {
            b'n' => self.eat("null").map(|_| Json::Null),
            b't' => self.eat("true").map(|_| Json::Bool(true)),
            b'f' => self.eat("false").map(|_| Json::Bool(false)),
            b'"' => self.string().map(Json::String),
            b'[' => {
                self.i += 1;
                self.depth += 1;
                let mut items = Vec::new();
                self.space();
                if self.eat("]").is_none() {
                    loop {
                        items.push(self.value()?);
                        self.space();
                        if self.eat(",").is_some() {
                            continue;
                        }
                        self.eat("]")?;
                        break;
                    }
                }
                self.depth -= 1;
                Some(Json::Array(items))
            }
            b'{' => {
                self.i += 1;
                self.depth += 1;
                let mut map = BTreeMap::new();
                self.space();
                if self.eat("}").is_none() {
                    loop {
                        self.space();
                        let key = self.string()?;
                        self.space();
                        self.eat(":")?;
                        let v = self.value()?;
                        map.insert(key, v);
                        self.space();
                        if self.eat(",").is_some() {
                            continue;
                        }
                        self.eat("}")?;
                        break;
                    }
                }
                self.depth -= 1;
                Some(Json::Object(map))
            }
            _ => self.number(),
        }
    }

    fn number(&mut self) -> Option<Json> {
        let start = self.i;
        while self.i < self.s.len()
            && matches!(
                self.s[self.i],
                b'-' | b'+' | b'.' | b'e' | b'E' | b'0'..=b'9'
            )
        {
            self.i += 1;
        }
        let text = std::str::from_utf8(&self.s[start..self.i]).ok()?;
        text.parse().ok().map(Json::Number)
    }

    fn string(&mut self) -> Option<String> {
        self.eat("\"")?;
        let mut out = String::new();
        loop {
            let c = *self.s.get(self.i)?;
            self.i += 1;
            match c {
                b'"' => return Some(out),
                b'\\' => {
                    let e = *self.s.get(self.i)?;
                    self.i += 1;
                    match e {
                        b'"' => out.push('"'),
                        b'\\' => out.push('\\'),
                        b'/' => out.push('/'),
                        b'b' => out.push('\u{8}'),
                        b'f' => out.push('\u{c}'),
                        b'n' => out.push('\n'),
                        b'r' => out.push('\r'),
                        b't' => out.push('\t'),
                        b'u' => {
                            let unit = self.hex4()?;
                            // A surrogate pair spells one character.
                            let code = if (0xd800..0xdc00).contains(&unit) {
                                self.eat("\\u")?;
                                let low = self.hex4()?;
                                0x10000 + ((unit - 0xd800) << 10) + (low.checked_sub(0xdc00)?)
                            } else {
                                unit
                            };
                            out.push(char::from_u32(code)?);
                        }
                        _ => return None,
                    }
                }
                _ => {
                    // Copy a run of plain bytes at once; JSON text is UTF-8.
                    let start = self.i - 1;
                    while self.i < self.s.len() && !matches!(self.s[self.i], b'"' | b'\\') {
                        self.i += 1;
                    }
                    out.push_str(std::str::from_utf8(&self.s[start..self.i]).ok()?);
                }
            }
        }
    }

    fn hex4(&mut self) -> Option<u32> {
        let text = std::str::from_utf8(self.s.get(self.i..self.i + 4)?).ok()?;
        self.i += 4;
        u32::from_str_radix(text, 16).ok()
    }
}

/// One error or warning of rustc: its message, where its primary span
/// starts, its help lines and the text rustc would have shown.
#[derive(Debug, Clone)]
pub struct Diagnostic {
    pub level: String,
    pub message: String,
    pub file: String,
    pub line: usize,
    pub column: usize,
    pub helps: Vec<String>,
    pub rendered: String,
}

/// The diagnostics of cargo's JSON messages on `stdout`, in order; the
/// summary lines ("aborting due to ...") are left out.
pub fn diagnostics(stdout: &str) -> Vec<Diagnostic> {
    let mut out = Vec::new();
    for line in stdout.lines() {
        let msg = match Json::parse(line) {
            Some(m) if m.get("reason").and_then(Json::as_str) == Some("compiler-message") => m,
            _ => continue,
        };
        let d = match msg.get("message") {
            Some(d) => d,
            None => continue,
        };
        let text = |v: &Json, key| v.get(key).and_then(Json::as_str).unwrap_or("").to_string();
        let spans = d.get("spans").map(Json::items).unwrap_or(&[]);
        let primary = spans
            .iter()
            .find(|s| s.get("is_primary").and_then(Json::as_bool) == Some(true));
        let number = |key| {
            primary
                .and_then(|s| s.get(key))
                .and_then(Json::as_usize)
                .unwrap_or(0)
        };
        let helps = d
            .get("children")
            .map(Json::items)
            .unwrap_or(&[])
            .iter()
            .filter(|c| c.get("level").and_then(Json::as_str) == Some("help"))
            .map(|c| text(c, "message"))
            .collect();
        let message = text(d, "message");
        if message.starts_with("aborting due to") {
            continue;
        }
        out.push(Diagnostic {
            level: text(d, "level"),
            message,
            file: primary.map(|s| text(s, "file_name")).unwrap_or_default(),
            line: number("line_start"),
            column: number("column_start"),
            helps,
            rendered: text(d, "rendered"),
        });
    }
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn reads_what_cargo_writes() {
        let line = r#"{"reason":"compiler-message","message":{"message":"oops \"x\" \u00e9\ud83d\ude00","level":"error","spans":[{"file_name":"src/lib.rs","line_start":3,"column_start":10,"is_primary":false},{"file_name":"src/lib.rs","line_start":7,"column_start":2,"is_primary":true}],"children":[{"message":"try this","level":"help","spans":[]},{"message":"n","level":"note","spans":[]}],"rendered":"error: oops\n"}}"#;
        let other = r#"{"reason":"build-finished","success":false}"#;
        let summary = r#"{"reason":"compiler-message","message":{"message":"aborting due to 1 previous error","level":"error","spans":[],"children":[]}}"#;
        let ds = diagnostics(&[line, other, "not json", summary].join("\n"));
        assert_eq!(ds.len(), 1);
        let d = &ds[0];
        assert_eq!(d.message, "oops \"x\" é😀");
        assert_eq!((d.file.as_str(), d.line, d.column), ("src/lib.rs", 7, 2));
        assert_eq!(d.helps, ["try this"]);
        assert_eq!(d.level, "error");
        for bad in ["{", "[1,]", "\"\\q\"", "nul", "{\"a\" 1}"] {
            assert_eq!(Json::parse(bad), None, "{}", bad);
        }
        assert_eq!(
            Json::parse(" [1, -2.5e1, null] "),
            Some(Json::Array(vec![
                Json::Number(1.0),
                Json::Number(-25.0),
                Json::Null
            ]))
        );
    }
}
