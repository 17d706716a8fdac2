//! Derive macros for ASN.1: decoders for BER and DER, DER constraint checks,
//! a DER encoder and owned copies, for the runtime crate `tlvcore`.
//!
//! Use them through `tlvcore`, which re-exports them next to the types and
//! traits the generated code calls:
//!
//! ```
//! use tlvcore::*;
//!
//! /// Point ::= SEQUENCE { x INTEGER, y INTEGER }
//! #[derive(DerSequence, Debug, PartialEq)]
//! pub struct Point {
//!     pub x: i64,
//!     pub y: i64,
//! }
//!
//! let (_, p) = Point::from_der(&[0x30, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01]).unwrap();
//! assert_eq!(p, Point { x: 5, y: 1 });
//! ```
//!
//! The helper attributes, the mapping from ASN.1 notation to structs and
//! every message the derives can report are described in the `guide`
//! module of `tlvcore`.
//!
//! Inside, each entry function only carries the item's tokens into the C++
//! engine's buffer format (include/tlv_engine.h) and the engine's answer
//! back; every decision about the output is the engine's, so the
//! command-line expander `tlvderive` and the macros cannot drift apart.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::str::FromStr;

const TLV_ITEMS: i32 = 0;
const TLV_STOP: i32 = 1;
const TLV_DIAGNOSTIC: i32 = 2;

const TAG_IDENT: u8 = 1;
const TAG_PUNCT: u8 = 2;
const TAG_LITERAL: u8 = 3;
const TAG_OPEN: u8 = 4;
const TAG_CLOSE: u8 = 5;
const TAG_TEXT: u8 = 6;
const TAG_TEXTS: u8 = 7;
const LOCATED_AT: u32 = 0x8000_0000;
/// The engine's own locals: hygiene of their own, as a macro_rules! macro's.
const MIXED_SITE: u32 = 0x7fff_ffff;

#[repr(C)]
struct TlvBuffer {
    data: *mut u8,
    len: usize,
}

extern "C" {
    fn tlv_expand(
        derive: *const u8,
        derive_len: usize,
        input: *const u8,
        input_len: usize,
        tokens: *mut TlvBuffer,
        message: *mut TlvBuffer,
    ) -> i32;
    fn tlv_free(buffer: TlvBuffer);
}

/// A buffer the engine allocated; only the engine may free it.
struct EngineBuffer(TlvBuffer);

impl EngineBuffer {
    fn empty() -> Self {
        EngineBuffer(TlvBuffer {
            data: std::ptr::null_mut(),
            len: 0,
        })
    }

    fn bytes(&self) -> &[u8] {
        if self.0.data.is_null() {
            &[]
        } else {
            // SAFETY: the engine hands out `len` initialised bytes that stay
            // alive until tlv_free.
            unsafe { std::slice::from_raw_parts(self.0.data, self.0.len) }
        }
    }
}

impl Drop for EngineBuffer {
    fn drop(&mut self) {
        let b = TlvBuffer {
            data: self.0.data,
            len: self.0.len,
        };
        self.0.data = std::ptr::null_mut();
        self.0.len = 0;
        // SAFETY: the buffer came from tlv_expand and is released once.
        unsafe { tlv_free(b) }
    }
}

/// An incoming identifier or literal, kept beside its span: most of those
/// the engine hands back are the user's own, and a clone costs rustc far
/// less than a new one (a literal is otherwise lexed again). `at..end` is
/// its text in the encoder's buffer, where the answer is checked against it.
enum Original {
    None,
    Ident(Ident, bool, usize, usize),
    Literal(Literal, usize, usize),
}

/// One incoming token's span and, for an identifier or a literal, the
/// token itself: one vector of them rather than two of one part each.
struct Incoming {
    span: Span,
    original: Original,
}

/// Writes the incoming trees in buffer form and keeps their spans, so the
/// engine deals in small numbers and rustc's spans never leave this side.
struct Encoder {
    out: Vec<u8>,
    incoming: Vec<Incoming>,
}

impl Encoder {
    fn span(&mut self, span: Span) -> u32 {
        self.incoming.push(Incoming {
            span,
            original: Original::None,
        });
        self.incoming.len() as u32
    }

    fn u32(&mut self, v: u32) {
        self.out
            .extend_from_slice(&[v as u8, (v >> 8) as u8, (v >> 16) as u8, (v >> 24) as u8]);
    }

    fn text(&mut self, s: &[u8]) {
        self.u32(s.len() as u32);
        self.out.extend_from_slice(s);
    }

    fn punct(&mut self, span: u32, ch: u8, joint: bool) {
        self.out.push(TAG_PUNCT);
        self.u32(span);
        self.out.push(ch);
        self.out.push(joint as u8);
    }

    fn stream(&mut self, ts: TokenStream) {
        for tt in ts {
            match tt {
                TokenTree::Ident(ident) => {
                    let span = self.span(ident.span());
                    let s = ident.to_string();
                    // Byte tests rather than str::strip_prefix: each pattern
                    // type is more library code for rustc to instantiate.
                    let b = s.as_bytes();
                    let raw = b.len() > 2 && b[0] == b'r' && b[1] == b'#';
                    let name = if raw { &b[2..] } else { b };
                    self.out.push(TAG_IDENT);
                    self.u32(span);
                    self.out.push(raw as u8);
                    self.text(name);
                    let end = self.out.len();
                    self.incoming[span as usize - 1].original =
                        Original::Ident(ident, raw, end - name.len(), end);
                }
                TokenTree::Punct(p) => {
                    let span = self.span(p.span());
                    let ch = p.as_char();
                    // Every Rust punctuation character is ASCII; anything else
                    // would be a compiler novelty the engine cannot read.
                    let byte = if (ch as u32) < 0x80 { ch as u8 } else { b'?' };
                    self.punct(span, byte, p.spacing() == Spacing::Joint);
                }
                TokenTree::Literal(lit) => {
                    let span = self.span(lit.span());
                    let s = lit.to_string();
                    // A `$l:literal` fragment may hold "-1" as one literal;
                    // the engine reads a minus as punctuation, as the lexer
                    // of source text does.
                    let b = s.as_bytes();
                    let negative = !b.is_empty() && b[0] == b'-';
                    if negative {
                        self.punct(span, b'-', false);
                    }
                    let text = if negative { &b[1..] } else { b };
                    self.out.push(TAG_LITERAL);
                    self.u32(span);
                    self.text(text);
                    // A split literal is two tokens now: neither is the original.
                    if !negative {
                        let end = self.out.len();
                        self.incoming[span as usize - 1].original =
                            Original::Literal(lit, end - text.len(), end);
                    }
                }
                TokenTree::Group(g) => {
                    let span = self.span(g.span());
                    let delim = match g.delimiter() {
                        Delimiter::Parenthesis => 0,
                        Delimiter::Bracket => 1,
                        Delimiter::Brace => 2,
                        Delimiter::None => 3,
                    };
                    self.out.push(TAG_OPEN);
                    self.u32(span);
                    self.out.push(delim);
                    self.stream(g.stream());
                    self.out.push(TAG_CLOSE);
                }
            }
        }
    }
}

/// Reads the engine's answer back into trees. The engine is trusted, but a
/// malformed answer still ends in a clear panic rather than in garbage.
struct Decoder<'a> {
    buf: &'a [u8],
    pos: usize,
    incoming: &'a [Incoming],
    input: &'a [u8],
    call_site: Span,
}

/// Every panic of the bridge goes through here: one formatting template for
/// rustc to instantiate, however many messages there are.
fn fail(head: &str, what: &str, tail: &str) -> ! {
    panic!("{}{}{}", head, what, tail)
}

/// Byte equality as a plain loop: the standard slice comparison, or a range
/// iterator, is more library code for rustc to instantiate, each in a codegen
/// unit of its own in an incremental build.
fn same(a: &[u8], b: &[u8]) -> bool {
    if a.len() != b.len() {
        return false;
    }
    let mut i = 0;
    while i < a.len() {
        if a[i] != b[i] {
            return false;
        }
        i += 1;
    }
    true
}

fn malformed(what: &str) -> ! {
    fail(
        "internal error: malformed token buffer from the engine (",
        what,
        ")",
    )
}

impl<'a> Decoder<'a> {
    fn u8(&mut self) -> u8 {
        match self.buf.get(self.pos) {
            Some(&b) => {
                self.pos += 1;
                b
            }
            None => malformed("truncated"),
        }
    }

    fn u32(&mut self) -> u32 {
        match self.buf.get(self.pos..self.pos + 4) {
            Some(b) => {
                self.pos += 4;
                u32::from(b[0])
                    | u32::from(b[1]) << 8
                    | u32::from(b[2]) << 16
                    | u32::from(b[3]) << 24
            }
            None => malformed("truncated"),
        }
    }

    fn text(&mut self) -> &'a str {
        let len = self.u32() as usize;
        let bytes = match self.buf.get(self.pos..self.pos + len) {
            Some(b) => b,
            None => malformed("truncated text"),
        };
        self.pos += len;
        match std::str::from_utf8(bytes) {
            Ok(s) => s,
            Err(_) => malformed("text is not UTF-8"),
        }
    }

    fn span(&mut self) -> Span {
        let id = self.u32();
        self.span_of(id)
    }

    fn span_of(&self, id: u32) -> Span {
        if id == MIXED_SITE {
            return Span::mixed_site();
        }
        let index = (id & !LOCATED_AT) as usize;
        if index == 0 {
            return self.call_site;
        }
        let span = match self.incoming.get(index - 1) {
            Some(token) => token.span,
            None => malformed("span out of range"),
        };
        if id & LOCATED_AT != 0 {
            self.call_site.located_at(span)
        } else {
            span
        }
    }

    /// The incoming token whose span `id` names, if it was an identifier
    /// or a literal.
    fn original(&self, id: u32) -> Option<&'a Original> {
        let index = (id & !LOCATED_AT) as usize;
        if index == 0 || id == MIXED_SITE {
            return None;
        }
        match self.incoming.get(index - 1) {
            Some(token) => Some(&token.original),
            None => None,
        }
    }

    fn streams(&mut self) -> TokenStream {
        // Groups nest through an explicit stack: the answer may be as deep
        // as the input, and the input's depth is the user's.
        let mut stack: Vec<Level> = Vec::new();
        let mut current = Level::new(Delimiter::None, self.call_site);
        // The engine's own runs of call-site trees, lexed in one call.
        let mut runs = TokenStream::new().into_iter();
        while self.pos < self.buf.len() {
            match self.u8() {
                TAG_IDENT => {
                    let id = self.u32();
                    let raw = self.u8() != 0;
                    let name = self.text();
                    let ident = match self.original(id) {
                        Some(&Original::Ident(ref orig, orig_raw, at, end))
                            if orig_raw == raw && same(&self.input[at..end], name.as_bytes()) =>
                        {
                            let mut ident = orig.clone();
                            if id & LOCATED_AT != 0 {
                                ident.set_span(self.span_of(id));
                            }
                            ident
                        }
                        _ if raw => Ident::new_raw(name, self.span_of(id)),
                        _ => Ident::new(name, self.span_of(id)),
                    };
                    current.trees.push(TokenTree::Ident(ident));
                }
                TAG_PUNCT => {
                    let span = self.span();
                    let ch = self.u8() as char;
                    let spacing = if self.u8() != 0 {
                        Spacing::Joint
                    } else {
                        Spacing::Alone
                    };
                    let mut p = Punct::new(ch, spacing);
                    p.set_span(span);
                    current.trees.push(TokenTree::Punct(p));
                }
                TAG_LITERAL => {
                    let id = self.u32();
                    let text = self.text();
                    let lit = match self.original(id) {
                        Some(&Original::Literal(ref orig, at, end))
                            if same(&self.input[at..end], text.as_bytes()) =>
                        {
                            let mut lit = orig.clone();
                            if id & LOCATED_AT != 0 {
                                lit.set_span(self.span_of(id));
                            }
                            lit
                        }
                        _ => {
                            let mut lit = match Literal::from_str(text) {
                                Ok(lit) => lit,
                                Err(_) => fail(
                                    "internal error: the engine produced the invalid literal ",
                                    text,
                                    "",
                                ),
                            };
                            lit.set_span(self.span_of(id));
                            lit
                        }
                    };
                    current.trees.push(TokenTree::Literal(lit));
                }
                TAG_TEXTS => {
                    let text = self.text();
                    let table = match TokenStream::from_str(text) {
                        Ok(ts) => ts,
                        Err(_) => malformed("a text table that does not lex"),
                    };
                    runs = table.into_iter();
                }
                TAG_TEXT => match runs.next() {
                    Some(TokenTree::Group(g)) => current.push_stream(g.stream()),
                    _ => malformed("a text run beyond the table"),
                },
                TAG_OPEN => {
                    let span = self.span();
                    let delim = match self.u8() {
                        0 => Delimiter::Parenthesis,
                        1 => Delimiter::Bracket,
                        2 => Delimiter::Brace,
                        3 => Delimiter::None,
                        _ => malformed("unknown delimiter"),
                    };
                    stack.push(std::mem::replace(&mut current, Level::new(delim, span)));
                }
                TAG_CLOSE => {
                    let outer = match stack.pop() {
                        Some(level) => level,
                        None => malformed("unbalanced close"),
                    };
                    let inner = std::mem::replace(&mut current, outer);
                    let (delim, span) = (inner.delim, inner.span);
                    let mut g = Group::new(delim, inner.finish());
                    g.set_span(span);
                    current.trees.push(TokenTree::Group(g));
                }
                _ => malformed("unknown tag"),
            }
        }
        if !stack.is_empty() {
            malformed("unclosed group");
        }
        current.finish()
    }
}

/// The trees of one group being rebuilt: single trees gather in a vector and
/// go to rustc in one call, between the streams that arrived as text. The
/// group's delimiter and span wait here for its close, so that the stack of
/// open groups holds one type that the rest of the decoder already uses.
struct Level {
    trees: Vec<TokenTree>,
    parts: Vec<TokenStream>,
    delim: Delimiter,
    span: Span,
}

impl Level {
    fn new(delim: Delimiter, span: Span) -> Self {
        Level {
            trees: Vec::new(),
            parts: Vec::new(),
            delim,
            span,
        }
    }

    fn push_stream(&mut self, ts: TokenStream) {
        self.flush();
        self.parts.push(ts);
    }

    // Every collect here is of one vector type into a stream: each other
    // iterator would be one more instantiation of the standard library's
    // collect machinery for rustc to compile.
    fn flush(&mut self) {
        if !self.trees.is_empty() {
            let trees = std::mem::take(&mut self.trees);
            self.parts.push(trees.into_iter().collect());
        }
    }

    fn finish(mut self) -> TokenStream {
        if self.parts.is_empty() {
            return self.trees.into_iter().collect();
        }
        self.flush();
        if self.parts.len() == 1 {
            if let Some(only) = self.parts.pop() {
                return only;
            }
        }
        self.parts.into_iter().collect()
    }
}

fn expand(derive: &str, input: TokenStream) -> TokenStream {
    let mut enc = Encoder {
        out: Vec::with_capacity(4096),
        incoming: Vec::with_capacity(256),
    };
    enc.stream(input);
    let mut tokens = EngineBuffer::empty();
    let mut message = EngineBuffer::empty();
    let name = derive.as_bytes();
    // SAFETY: the pointers and lengths describe live slices; the engine
    // fills both out-buffers on every return and never unwinds.
    let status = unsafe {
        tlv_expand(
            name.as_ptr(),
            name.len(),
            enc.out.as_ptr(),
            enc.out.len(),
            &mut tokens.0,
            &mut message.0,
        )
    };
    match status {
        TLV_ITEMS | TLV_DIAGNOSTIC => {
            let mut dec = Decoder {
                buf: tokens.bytes(),
                pos: 0,
                incoming: &enc.incoming,
                input: &enc.out,
                call_site: Span::call_site(),
            };
            dec.streams()
        }
        status => {
            let text = String::from_utf8_lossy(message.bytes());
            let head = if status == TLV_STOP {
                ""
            } else {
                "internal error: "
            };
            fail(head, &text, "")
        }
    }
}

/// The helper attributes of the six decoding derives; this list, those of
/// the derives below and the engine's table of derives
/// (`engine/src/derives.def`) are checked against each other by the
/// engine's tests.
macro_rules! decoding_derive {
    ($(#[$doc:meta])* $name:ident) => {
        $(#[$doc])*
        #[allow(non_snake_case)]
        #[proc_macro_derive(
            $name,
            attributes(
                debug_derive,
                default,
                optional,
                tag_explicit,
                tag_implicit,
                error,
                map_err,
                size,
                range,
                defined_by
            )
        )]
        pub fn $name(input: TokenStream) -> TokenStream {
            expand(stringify!($name), input)
        }
    };
}

decoding_derive! {
    /// Decodes a one-field tuple struct from BER exactly as its field: `A ::= B`.
    ///
    /// Generates `TryFrom<Any>` and, unless the field is `Any`, `Tagged` (the
    /// field type's tag), so `FromBer` comes with them. An alias of `Any` has no
    /// tag: it takes whatever element it is given, which models `ANY` and a
    /// `CHOICE` told apart by tag.
    ///
    /// ```
    /// use tlvcore::*;
    ///
    /// /// CertificateSerialNumber ::= INTEGER
    /// #[derive(BerAlias, Debug, PartialEq)]
    /// pub struct SerialNumber<'a>(pub Integer<'a>);
    ///
    /// let (_, serial) = SerialNumber::from_ber(&[0x02, 0x02, 0x01, 0x00]).unwrap();
    /// assert_eq!(serial.0.as_u128().unwrap(), 256);
    ///
    /// /// GeneralName ::= CHOICE { ..., dNSName [2] IA5String, ... }
    /// #[derive(BerAlias, Debug, PartialEq)]
    /// pub struct GeneralName<'a>(pub Any<'a>);
    ///
    /// let (_, any) = Any::from_ber(b"\x82\x0bexample.com").unwrap();
    /// let name = GeneralName::try_from(any).unwrap();
    /// assert_eq!(name.0.tag(), Tag(2));
    /// assert_eq!(name.0.data, b"example.com");
    /// ```
    BerAlias
}

decoding_derive! {
    /// Decodes a one-field tuple struct from DER exactly as its field: `A ::= B`.
    ///
    /// Generates what [`BerAlias`] does plus `CheckDerConstraints` (unless the
    /// field is `Any`) and `FromDer`, which applies DER's rules.
    ///
    /// ```
    /// use tlvcore::*;
    ///
    /// /// KeyUsage ::= BIT STRING { digitalSignature (0), ..., keyEncipherment (2), ... }
    /// #[derive(DerAlias, Debug, PartialEq)]
    /// pub struct KeyUsage<'a>(pub BitString<'a>);
    ///
    /// let (_, usage) = KeyUsage::from_der(&[0x03, 0x02, 0x05, 0xa0]).unwrap();
    /// assert!(usage.0.bit(0)); // digitalSignature
    /// assert!(!usage.0.bit(1));
    /// assert!(usage.0.bit(2)); // keyEncipherment
    /// ```
    DerAlias
}

decoding_derive! {
    /// Decodes a struct with named fields from a BER `SEQUENCE`.
    ///
    /// Generates `TryFrom<Any>` and `Tagged` (tag 16, constructed); through them
    /// the struct gets `FromBer`. Fields are read in declaration order, each by
    /// its own type's decoder; content after the last field is ignored. BER
    /// accepts indefinite and long-form lengths and constructed strings.
    ///
    /// Helper attributes: `optional`, `default`, `tag_explicit`, `tag_implicit`,
    /// `map_err`, `size` and `range` on fields; `error` and `debug_derive` on
    /// the struct.
    ///
    /// ```
    /// use tlvcore::*;
    ///
    /// /// Point ::= SEQUENCE { x INTEGER, y INTEGER }
    /// #[derive(BerSequence, Debug, PartialEq)]
    /// pub struct Point {
    ///     pub x: i64,
    ///     pub y: i64,
    /// }
    ///
    /// // An indefinite length, closed by the two end-of-contents octets.
    /// let ber = [0x30, 0x80, 0x02, 0x01, 0x05, 0x02, 0x01, 0x01, 0x00, 0x00];
    /// let (rest, p) = Point::from_ber(&ber).unwrap();
    /// assert_eq!(p, Point { x: 5, y: 1 });
    /// assert!(rest.is_empty());
    /// ```
    BerSequence
}

decoding_derive! {
    /// Decodes a struct with named fields from a DER `SEQUENCE`.
    ///
    /// Generates what [`BerSequence`] does plus `CheckDerConstraints` and
    /// `FromDer`, which reads with DER's rules (definite minimal lengths,
    /// minimal integers, booleans 0x00 or 0xFF, primitive strings).
    ///
    /// ```
    /// use tlvcore::*;
    ///
    /// /// Extension ::= SEQUENCE { extnID OBJECT IDENTIFIER,
    /// ///                          critical BOOLEAN DEFAULT FALSE,
    /// ///                          extnValue OCTET STRING }
    /// #[derive(DerSequence, Debug, PartialEq)]
    /// pub struct Extension<'a> {
    ///     pub extn_id: Oid<'a>,
    ///     #[default(false)]
    ///     pub critical: bool,
    ///     pub extn_value: OctetString<'a>,
    /// }
    ///
    /// // basicConstraints (2.5.29.19), not critical, value 30 00
    /// let der = [0x30, 0x09, 0x06, 0x03, 0x55, 0x1d, 0x13, 0x04, 0x02, 0x30, 0x00];
    /// let (_, ext) = Extension::from_der(&der).unwrap();
    /// assert_eq!(ext.extn_id.to_string(), "2.5.29.19");
    /// assert!(!ext.critical);
    /// assert_eq!(ext.extn_value.as_bytes(), [0x30, 0x00]);
    ///
    /// // DER forbids the long form where the short one fits; BER allows it.
    /// let long = [0x30, 0x81, 0x09, 0x06, 0x03, 0x55, 0x1d, 0x13, 0x04, 0x02, 0x30, 0x00];
    /// assert!(Extension::from_der(&long).is_err());
    /// assert_eq!(Extension::from_ber(&long).unwrap().1, ext);
    /// ```
    DerSequence
}

decoding_derive! {
    /// Decodes a struct with named fields from a BER `SET`.
    ///
    /// The same as [`BerSequence`] with the SET tag (17, `0x31`). The fields are
    /// read in declaration order: declare them in the order your peer sends.
    ///
    /// ```
    /// use tlvcore::*;
    ///
    /// /// Range ::= SET { low [0] IMPLICIT INTEGER, high [1] IMPLICIT INTEGER }
    /// /// (the components of a SET differ in tag)
    /// #[derive(BerSet, Debug, PartialEq)]
    /// pub struct Range {
    ///     #[tag_implicit(0)]
    ///     pub low: u8,
    ///     #[tag_implicit(1)]
    ///     pub high: u8,
    /// }
    ///
    /// let (_, r) = Range::from_ber(&[0x31, 0x06, 0x81, 0x01, 0x14, 0x80, 0x01, 0x0a]).unwrap();
    /// assert_eq!(r, Range { low: 10, high: 20 });
    /// // A SEQUENCE is not a SET.
    /// assert!(Range::from_ber(&[0x30, 0x06, 0x80, 0x01, 0x0a, 0x81, 0x01, 0x14]).is_err());
    /// ```
    BerSet
}

decoding_derive! {
    /// Decodes a struct with named fields from a DER `SET`.
    ///
    /// The same as [`DerSequence`] with the SET tag (17, `0x31`).
    ///
    /// ```
    /// use tlvcore::*;
    ///
    /// /// TypedValue ::= SET { type OBJECT IDENTIFIER, value [0] EXPLICIT ANY }
    /// /// (an ANY in a SET is tagged, as every component's tag must differ)
    /// #[derive(DerSet, Debug, PartialEq)]
    /// pub struct TypedValue<'a> {
    ///     pub kind: Oid<'a>,
    ///     #[tag_explicit(0)]
    ///     pub value: Any<'a>,
    /// }
    ///
    /// // commonName (2.5.4.3) = PrintableString "CA"
    /// let der = [0x31, 0x0b, 0x06, 0x03, 0x55, 0x04, 0x03, 0xa0, 0x04, 0x13, 0x02, b'C', b'A'];
    /// let (_, tv) = TypedValue::from_der(&der).unwrap();
    /// assert_eq!(tv.kind.to_string(), "2.5.4.3");
    /// assert_eq!(tv.value.tag(), Tag::PrintableString);
    /// assert_eq!(tv.value.data, b"CA");
    /// ```
    DerSet
}

/// The runtime's traits name their `#[diagnostic::on_unimplemented]`
/// hints through this attribute, which writes the hint where the compiler
/// knows the attribute (1.78 on, as the build script finds) and nothing
/// where it would refuse it.
#[doc(hidden)]
#[proc_macro_attribute]
pub fn __on_unimplemented(args: TokenStream, item: TokenStream) -> TokenStream {
    if !cfg!(tlv_diagnostic_namespace) {
        return item;
    }
    prepend(&format!("#[diagnostic::on_unimplemented({})]", args), item)
}

/// The same for `#[diagnostic::do_not_recommend]` on the runtime's blanket
/// impls (1.85 on), so that a type lacking a trait is reported as lacking
/// it rather than by every bound of the impl it missed.
#[doc(hidden)]
#[proc_macro_attribute]
pub fn __do_not_recommend(_: TokenStream, item: TokenStream) -> TokenStream {
    if !cfg!(tlv_do_not_recommend) {
        return item;
    }
    prepend("#[diagnostic::do_not_recommend]", item)
}

fn prepend(attribute: &str, item: TokenStream) -> TokenStream {
    let mut out = TokenStream::from_str(attribute).unwrap_or_default();
    out.extend(item);
    out
}

/// Makes an owned copy of a value that borrows from its input.
///
/// Generates `ToStatic`, whose `to_static()` returns the same type with
/// every lifetime `'static`, so a decoded value can outlive the buffer it
/// was read from. Works on structs (named, tuple, unit) and enums; every
/// field type must implement `ToStatic`, as the runtime's types and the
/// standard ones (integers, `bool`, `String`, `Vec`, `Option`, `Box`,
/// tuples) do. Helper attribute: `debug_derive`.
///
/// ```
/// use tlvcore::*;
///
/// #[derive(DerSequence, ToStatic, Debug, PartialEq)]
/// pub struct Tagline<'a> {
///     pub id: u32,
///     pub text: Utf8String<'a>,
/// }
///
/// let owned: Tagline<'static> = {
///     let buffer = vec![0x30, 0x08, 0x02, 0x01, 0x07, 0x0c, 0x03, b'a', b'b', b'c'];
///     let (_, borrowed) = Tagline::from_der(&buffer).unwrap();
///     borrowed.to_static()
/// }; // the buffer is gone here
/// assert_eq!(owned.id, 7);
/// assert_eq!(owned.text.as_str(), "abc");
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(ToStatic, attributes(debug_derive))]
pub fn ToStatic(input: TokenStream) -> TokenStream {
    expand("ToStatic", input)
}

/// Encodes a struct with named fields as a DER `SEQUENCE`.
///
/// Generates `ToDer` (`to_der_len`, `write_der_header`, `write_der_content`,
/// `der_content_len`, `der_constructed`, and through them `to_der_vec`): the
/// universal SEQUENCE header, then every field as the decoders read it. A
/// `tag_explicit` field is wrapped in its tag, a `tag_implicit` one has its
/// own tag replaced; an `optional` field that is `None` is left out, and so
/// is a `default` field equal to its default (which needs `PartialEq` on
/// its type). The struct need not derive a decoder.
///
/// Helper attributes: `optional`, `default`, `tag_explicit`, `tag_implicit`
/// on fields; `debug_derive` on the struct.
///
/// The impl is compiled under `#[cfg(feature = "std")]` evaluated in *your*
/// crate: declare a feature `std` (on by default, forwarding to
/// `tlvcore/std`), or the impl disappears.
///
/// Because of that gate the runnable example lives in the `guide` module of
/// `tlvcore` (section "Encoding"): a crate of its own feature `std` is
/// needed to compile it. In short:
///
/// ```text
/// #[derive(DerSequence, ToDerSequence)]
/// pub struct Point { pub x: i64, pub y: i64 }
///
/// Point { x: 5, y: -1 }.to_der_vec()?  ==  [0x30, 0x06, 0x02, 0x01, 0x05, 0x02, 0x01, 0xff]
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(
    ToDerSequence,
    attributes(
        debug_derive,
        default,
        optional,
        tag_explicit,
        tag_implicit,
        size,
        range,
        defined_by
    )
)]
pub fn ToDerSequence(input: TokenStream) -> TokenStream {
    expand("ToDerSequence", input)
}

/// Encodes a struct with named fields as a DER `SET`.
///
/// Generates `ToDer` as [`ToDerSequence`] does, with the SET tag (17,
/// `0x31`) and the components in DER's order: ascending by class and tag
/// number, whatever order the struct declares them in. A component whose
/// tag only its value knows (an untagged CHOICE, `Any`) is placed by the
/// identifier it writes. Fields are handled as by [`ToDerSequence`]:
/// helper tags, `optional`, `default`.
///
/// Helper attributes: `optional`, `default`, `tag_explicit`, `tag_implicit`
/// on fields; `debug_derive` on the struct. Gated on *your* feature `std`
/// like [`ToDerSequence`], so the runnable example is in the guide
/// (section "Encoding a SET"):
///
/// ```text
/// #[derive(DerSet, ToDerSet)]
/// pub struct Range { #[tag_implicit(1)] pub high: u8, #[tag_implicit(0)] pub low: u8 }
///
/// Range { high: 20, low: 10 }.to_der_vec()?  ==  [0x31, 0x06, 0x80, 0x01, 0x0a, 0x81, 0x01, 0x14]
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(
    ToDerSet,
    attributes(
        debug_derive,
        default,
        optional,
        tag_explicit,
        tag_implicit,
        size,
        range,
        defined_by
    )
)]
pub fn ToDerSet(input: TokenStream) -> TokenStream {
    expand("ToDerSet", input)
}

/// Encodes a one-field tuple struct as its field: `A ::= B`.
///
/// Generates `ToDer`, writing the field exactly as the field type writes
/// itself, or under the field's `tag_explicit` / `tag_implicit`. Gated on
/// *your* feature `std` like [`ToDerSequence`]; the runnable example is in
/// the guide (section "Aliases"):
///
/// ```text
/// #[derive(DerAlias, ToDerAlias)]
/// pub struct Version(#[tag_explicit(0)] pub u32);
///
/// Version(2).to_der_vec()?  ==  [0xa0, 0x03, 0x02, 0x01, 0x02]
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(
    ToDerAlias,
    attributes(
        debug_derive,
        default,
        optional,
        tag_explicit,
        tag_implicit,
        size,
        range,
        defined_by
    )
)]
pub fn ToDerAlias(input: TokenStream) -> TokenStream {
    expand("ToDerAlias", input)
}

/// Decodes an enum from BER as a `CHOICE`: one alternative per variant.
///
/// Each variant holds exactly one field (tuple or named), or none for a
/// `NULL` alternative. An alternative's tag is its field type's own, or the
/// variant's `#[tag_explicit(n)]` / `#[tag_implicit(n)]` (any of the four
/// classes, as on fields). The decoder reads the element's header, picks the
/// one alternative whose class and number match and reads the element as
/// that alternative; no match is `Error::NoAlternative`, which names the tag
/// found and the tags expected. An untagged `Any` variant takes every
/// element and must come last.
///
/// Generates `TryFrom<Any>`, `Probe`, `ErrorOf` and `Alternatives` (the
/// tags, a constant whose evaluation refuses two alternatives of one tag
/// when the crate compiles), so the enum is a field type like any other:
/// plain, `Option`, `tag_explicit` (a CHOICE cannot be IMPLICIT: it has no
/// tag of its own to replace, and the compiler refuses it for want of
/// `Tagged`), an element of `SequenceOf` and `SetOf`.
///
/// Helper attributes: `tag_explicit`, `tag_implicit` on variants; `error`
/// and `debug_derive` on the enum.
///
/// ```
/// use tlvcore::*;
///
/// /// Time ::= CHOICE { utcTime UTCTime, generalTime GeneralizedTime }
/// #[derive(BerChoice, Debug, PartialEq)]
/// pub enum Time {
///     Utc(UtcTime),
///     General(GeneralizedTime),
/// }
///
/// let (_, t) = Time::from_ber(b"\x17\x0d491231235959Z").unwrap();
/// assert!(matches!(t, Time::Utc(ref u) if u.year == 2049));
/// let (_, t) = Time::from_ber(b"\x18\x0f20500101000000Z").unwrap();
/// assert!(matches!(t, Time::General(ref g) if g.year == 2050));
///
/// // An INTEGER is neither.
/// let err = Error::from(Time::from_ber(&[0x02, 0x01, 0x00]).unwrap_err());
/// assert_eq!(
///     err.to_string(),
///     "no alternative of Time has the tag INTEGER; \
///      expected one of UTCTime, GeneralizedTime"
/// );
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(BerChoice, attributes(debug_derive, tag_explicit, tag_implicit, error))]
pub fn BerChoice(input: TokenStream) -> TokenStream {
    expand("BerChoice", input)
}

/// Decodes an enum from DER as a `CHOICE`.
///
/// Generates what [`BerChoice`] does plus `CheckDerConstraints` and
/// `FromDer`: the chosen alternative is read and checked by DER rules.
///
/// ```
/// use tlvcore::*;
///
/// /// DistributionPointName ::= CHOICE {
/// ///     fullName [0] GeneralNames, nameRelativeToCRLIssuer [1] RDN }
/// /// (here with an OCTET STRING and a NULL to keep it short)
/// #[derive(DerChoice, Debug, PartialEq)]
/// pub enum Point<'a> {
///     #[tag_implicit(0)]
///     Full(OctetString<'a>),
///     #[tag_explicit(1)]
///     Nothing,
/// }
///
/// let (_, p) = Point::from_der(&[0x80, 0x02, 0xab, 0xcd]).unwrap();
/// assert_eq!(p, Point::Full(OctetString::new(&[0xab, 0xcd][..])));
/// let (_, p) = Point::from_der(&[0xa1, 0x02, 0x05, 0x00]).unwrap();
/// assert_eq!(p, Point::Nothing);
/// // DER: a constructed OCTET STRING is refused, BER takes it.
/// let constructed = [0xa0, 0x04, 0x04, 0x02, 0xab, 0xcd];
/// assert!(Point::from_der(&constructed).is_err());
/// assert!(Point::from_ber(&constructed).is_ok());
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(DerChoice, attributes(debug_derive, tag_explicit, tag_implicit, error))]
pub fn DerChoice(input: TokenStream) -> TokenStream {
    expand("DerChoice", input)
}

/// Encodes an enum as a DER `CHOICE`: the variant's value, written as
/// [`DerChoice`] reads it (its field type's own encoding, or under the
/// variant's tag; `NULL` for a unit variant).
///
/// Helper attributes: `tag_explicit`, `tag_implicit` on variants;
/// `debug_derive` on the enum. Gated on *your* feature `std` like
/// [`ToDerSequence`]; the runnable example is in the guide (section
/// "CHOICE"):
///
/// ```text
/// #[derive(DerChoice, ToDerChoice)]
/// pub enum Id<'a> { #[tag_implicit(2)] Dns(Ia5String<'a>), Number(u32) }
///
/// Id::Dns(Ia5String::new("a.b")?).to_der_vec()?  ==  [0x82, 0x03, b'a', b'.', b'b']
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(ToDerChoice, attributes(debug_derive, tag_explicit, tag_implicit))]
pub fn ToDerChoice(input: TokenStream) -> TokenStream {
    expand("ToDerChoice", input)
}

/// Decodes a C-like enum from BER as an `ENUMERATED` (universal 10).
///
/// Every variant is a unit variant with an explicit discriminant, which is
/// its value (negative ones too, under any `#[repr]`; values are compared
/// as `i64`). A value no variant has is `Error::UnknownEnumerated`, which
/// names it. Generates `TryFrom<Any>`, `Tagged` and `EnumeratedValue`
/// (the values both ways), through which `Extensible<Self>` decodes an
/// extensible enumeration and keeps an unknown value.
///
/// Helper attributes: `error` and `debug_derive` on the enum.
///
/// ```
/// use tlvcore::*;
///
/// /// Answer ::= ENUMERATED { no (-1), maybe (0), yes (1) }
/// #[derive(BerEnumerated, Debug, PartialEq)]
/// #[repr(i8)]
/// pub enum Answer {
///     No = -1,
///     Maybe = 0,
///     Yes = 1,
/// }
///
/// assert_eq!(Answer::from_ber(&[0x0a, 0x01, 0xff]).unwrap().1, Answer::No);
/// assert_eq!(Answer::from_ber(&[0x0a, 0x01, 0x01]).unwrap().1, Answer::Yes);
/// let err = Error::from(Answer::from_ber(&[0x0a, 0x01, 0x07]).unwrap_err());
/// assert_eq!(err.to_string(), "ENUMERATED Answer has no value 7");
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(BerEnumerated, attributes(debug_derive, error))]
pub fn BerEnumerated(input: TokenStream) -> TokenStream {
    expand("BerEnumerated", input)
}

/// Decodes a C-like enum from DER as an `ENUMERATED`.
///
/// Generates what [`BerEnumerated`] does plus `CheckDerConstraints` (which
/// refuses an unknown value too) and `FromDer`.
///
/// ```
/// use tlvcore::*;
///
/// /// CRLReason ::= ENUMERATED { unspecified (0), keyCompromise (1), ... }
/// #[derive(DerEnumerated, Debug, PartialEq)]
/// pub enum Reason {
///     Unspecified = 0,
///     KeyCompromise = 1,
/// }
///
/// assert_eq!(Reason::from_der(&[0x0a, 0x01, 0x01]).unwrap().1, Reason::KeyCompromise);
/// // A padded value is neither DER nor BER (X.690 8.3.2).
/// assert!(Reason::from_der(&[0x0a, 0x02, 0x00, 0x01]).is_err());
/// assert!(Reason::from_ber(&[0x0a, 0x02, 0x00, 0x01]).is_err());
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(DerEnumerated, attributes(debug_derive, error))]
pub fn DerEnumerated(input: TokenStream) -> TokenStream {
    expand("DerEnumerated", input)
}

/// Encodes a C-like enum as a DER `ENUMERATED` of its discriminant.
///
/// Helper attribute: `debug_derive`. Gated on *your* feature `std` like
/// [`ToDerSequence`]; the runnable example is in the guide (section
/// "ENUMERATED"):
///
/// ```text
/// #[derive(DerEnumerated, ToDerEnumerated)]
/// pub enum Answer { No = -1, Yes = 1 }
///
/// Answer::No.to_der_vec()?  ==  [0x0a, 0x01, 0xff]
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(ToDerEnumerated, attributes(debug_derive))]
pub fn ToDerEnumerated(input: TokenStream) -> TokenStream {
    expand("ToDerEnumerated", input)
}

/// Reads an enum as an open type: the alternatives of `ANY DEFINED BY` or
/// of a table of information objects, each variant keyed by the OBJECT
/// IDENTIFIER that a field before it holds.
///
/// Each variant carries its identifier, `#[oid(NAME)]` naming an
/// `Oid<'static>` constant or `#[oid("1.3.101.112")]` giving the arcs,
/// and holds the alternative's value as one field (a unit variant for a
/// value that must be absent, an `Option` for one that may be); the
/// catch-all variant, `#[other]`, holds the value of any other identifier
/// untyped (`Option<Any<'a>>`, `Any<'a>`, `OctetString<'a>`). Without one,
/// an identifier no variant has is refused. Generates `OpenType`, which
/// DER and BER both read through, by the rules of the struct around it;
/// that struct names the identifier field with `#[defined_by(…)]` on this
/// one.
///
/// Helper attributes: `oid`, `other` on variants; `debug_derive` on the
/// enum. The guide's section "Open types" has the runnable example:
///
/// ```text
/// #[derive(OpenType, ToDerOpenType)]
/// pub enum Params<'a> { #[oid(RSA_ENCRYPTION)] Rsa(Option<Null>), #[oid(ED25519)] Ed25519,
///                       #[other] Other(Option<Any<'a>>) }
/// ```
#[allow(non_snake_case)]
#[proc_macro_derive(OpenType, attributes(debug_derive, oid, other))]
pub fn OpenType(input: TokenStream) -> TokenStream {
    expand("OpenType", input)
}

/// Encodes an open type: the variant's value as its field type writes it,
/// nothing for a unit variant. The struct's encoder first checks that the
/// variant is the one its identifier field selects.
///
/// Helper attributes: `oid`, `other` on variants; `debug_derive` on the
/// enum. Gated on *your* feature `std` like [`ToDerSequence`].
#[allow(non_snake_case)]
#[proc_macro_derive(ToDerOpenType, attributes(debug_derive, oid, other))]
pub fn ToDerOpenType(input: TokenStream) -> TokenStream {
    expand("ToDerOpenType", input)
}
