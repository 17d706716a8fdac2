//! The eight derives as rustc sees them. Each entry function only carries the
//! item's tokens into the C++ engine's buffer format (include/tlv_engine.h)
//! and the engine's answer back; every decision about the output is the
//! engine's, so the command-line expander and the macros cannot drift apart.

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
const LOCATED_AT: u32 = 0x8000_0000;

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
        EngineBuffer(TlvBuffer { data: std::ptr::null_mut(), len: 0 })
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
        let b = TlvBuffer { data: self.0.data, len: self.0.len };
        self.0.data = std::ptr::null_mut();
        self.0.len = 0;
        // SAFETY: the buffer came from tlv_expand and is released once.
        unsafe { tlv_free(b) }
    }
}

/// Writes the incoming trees in buffer form and keeps their spans, so the
/// engine deals in small numbers and rustc's spans never leave this side.
struct Encoder {
    out: Vec<u8>,
    spans: Vec<Span>,
}

impl Encoder {
    fn span(&mut self, span: Span) -> u32 {
        self.spans.push(span);
        self.spans.len() as u32
    }

    fn u32(&mut self, v: u32) {
        self.out.extend_from_slice(&v.to_le_bytes());
    }

    fn text(&mut self, s: &str) {
        self.u32(s.len() as u32);
        self.out.extend_from_slice(s.as_bytes());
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
                    let (raw, name) = match s.strip_prefix("r#") {
                        Some(name) => (1u8, name),
                        None => (0u8, &s[..]),
                    };
                    self.out.push(TAG_IDENT);
                    self.u32(span);
                    self.out.push(raw);
                    self.text(name);
                }
                TokenTree::Punct(p) => {
                    let span = self.span(p.span());
                    let ch = p.as_char();
                    // Every Rust punctuation character is ASCII; anything else
                    // would be a compiler novelty the engine cannot read.
                    let byte = if ch.is_ascii() { ch as u8 } else { b'?' };
                    self.punct(span, byte, p.spacing() == Spacing::Joint);
                }
                TokenTree::Literal(lit) => {
                    let span = self.span(lit.span());
                    let s = lit.to_string();
                    // A `$l:literal` fragment may hold "-1" as one literal;
                    // the engine reads a minus as punctuation, as the lexer
                    // of source text does.
                    let text = match s.strip_prefix('-') {
                        Some(rest) => {
                            self.punct(span, b'-', false);
                            rest
                        }
                        None => &s[..],
                    };
                    self.out.push(TAG_LITERAL);
                    self.u32(span);
                    self.text(text);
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
    spans: &'a [Span],
    call_site: Span,
}

fn malformed(what: &str) -> ! {
    panic!("internal error: malformed token buffer from the engine ({})", what)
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
                u32::from_le_bytes([b[0], b[1], b[2], b[3]])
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
        let index = (id & !LOCATED_AT) as usize;
        if index == 0 {
            return self.call_site;
        }
        let span = match self.spans.get(index - 1) {
            Some(&s) => s,
            None => malformed("span out of range"),
        };
        if id & LOCATED_AT != 0 {
            self.call_site.located_at(span)
        } else {
            span
        }
    }

    fn streams(&mut self) -> TokenStream {
        // Groups nest through an explicit stack: the answer may be as deep
        // as the input, and the input's depth is the user's.
        let mut stack: Vec<(Vec<TokenTree>, Delimiter, Span)> = Vec::new();
        let mut current: Vec<TokenTree> = Vec::new();
        while self.pos < self.buf.len() {
            match self.u8() {
                TAG_IDENT => {
                    let span = self.span();
                    let raw = self.u8() != 0;
                    let name = self.text();
                    let ident =
                        if raw { Ident::new_raw(name, span) } else { Ident::new(name, span) };
                    current.push(TokenTree::Ident(ident));
                }
                TAG_PUNCT => {
                    let span = self.span();
                    let ch = self.u8() as char;
                    let spacing = if self.u8() != 0 { Spacing::Joint } else { Spacing::Alone };
                    let mut p = Punct::new(ch, spacing);
                    p.set_span(span);
                    current.push(TokenTree::Punct(p));
                }
                TAG_LITERAL => {
                    let span = self.span();
                    let text = self.text();
                    let mut lit = match Literal::from_str(text) {
                        Ok(lit) => lit,
                        Err(_) => panic!("internal error: the engine produced the invalid literal {}", text),
                    };
                    lit.set_span(span);
                    current.push(TokenTree::Literal(lit));
                }
                TAG_OPEN => {
                    let span = self.span();
                    let delim = match self.u8() {
                        0 => Delimiter::Parenthesis,
                        1 => Delimiter::Bracket,
                        2 => Delimiter::Brace,
                        3 => Delimiter::None,
                        _ => malformed("unknown delimiter"),
                    };
                    stack.push((std::mem::take(&mut current), delim, span));
                }
                TAG_CLOSE => {
                    let (outer, delim, span) = match stack.pop() {
                        Some(frame) => frame,
                        None => malformed("unbalanced close"),
                    };
                    let inner = std::mem::replace(&mut current, outer);
                    let mut g = Group::new(delim, inner.into_iter().collect());
                    g.set_span(span);
                    current.push(TokenTree::Group(g));
                }
                _ => malformed("unknown tag"),
            }
        }
        if !stack.is_empty() {
            malformed("unclosed group");
        }
        current.into_iter().collect()
    }
}

fn expand(derive: &str, input: TokenStream) -> TokenStream {
    let mut enc = Encoder { out: Vec::with_capacity(4096), spans: Vec::with_capacity(256) };
    enc.stream(input);
    let mut tokens = EngineBuffer::empty();
    let mut message = EngineBuffer::empty();
    // SAFETY: the pointers and lengths describe live slices; the engine
    // fills both out-buffers on every return and never unwinds.
    let status = unsafe {
        tlv_expand(
            derive.as_ptr(),
            derive.len(),
            enc.out.as_ptr(),
            enc.out.len(),
            &mut tokens.0,
            &mut message.0,
        )
    };
    match status {
        TLV_ITEMS | TLV_DIAGNOSTIC => {
            let mut dec =
                Decoder { buf: tokens.bytes(), pos: 0, spans: &enc.spans, call_site: Span::call_site() };
            dec.streams()
        }
        TLV_STOP => {
            let text = String::from_utf8_lossy(message.bytes()).into_owned();
            drop(tokens);
            drop(message);
            panic!("{}", text)
        }
        _ => {
            let text = String::from_utf8_lossy(message.bytes()).into_owned();
            drop(tokens);
            drop(message);
            panic!("internal error: {}", text)
        }
    }
}

#[allow(non_snake_case)]
#[proc_macro_derive(
    BerAlias,
    attributes(debug_derive, default, optional, tag_explicit, tag_implicit, error, map_err)
)]
pub fn BerAlias(input: TokenStream) -> TokenStream {
    expand("BerAlias", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(
    DerAlias,
    attributes(debug_derive, default, optional, tag_explicit, tag_implicit, error, map_err)
)]
pub fn DerAlias(input: TokenStream) -> TokenStream {
    expand("DerAlias", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(
    BerSequence,
    attributes(debug_derive, default, optional, tag_explicit, tag_implicit, error, map_err)
)]
pub fn BerSequence(input: TokenStream) -> TokenStream {
    expand("BerSequence", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(
    DerSequence,
    attributes(debug_derive, default, optional, tag_explicit, tag_implicit, error, map_err)
)]
pub fn DerSequence(input: TokenStream) -> TokenStream {
    expand("DerSequence", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(
    BerSet,
    attributes(debug_derive, default, optional, tag_explicit, tag_implicit, error, map_err)
)]
pub fn BerSet(input: TokenStream) -> TokenStream {
    expand("BerSet", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(
    DerSet,
    attributes(debug_derive, default, optional, tag_explicit, tag_implicit, error, map_err)
)]
pub fn DerSet(input: TokenStream) -> TokenStream {
    expand("DerSet", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(ToStatic, attributes(debug_derive))]
pub fn ToStatic(input: TokenStream) -> TokenStream {
    expand("ToStatic", input)
}

#[allow(non_snake_case)]
#[proc_macro_derive(ToDerSequence, attributes(debug_derive))]
pub fn ToDerSequence(input: TokenStream) -> TokenStream {
    expand("ToDerSequence", input)
}
