// Rust source text to token trees, token for token what rustc's proc_macro
// bridge hands a derive: multi-character operators arrive as single-character
// puncts joined by Joint spacing, doc comments as `#[doc = "..."]`.
#include "syntax/lexer.h"

#include <cstring>
#include <utility>

namespace tlv {
namespace {

bool is_punct_char(char c) { return c != 0 && std::strchr("=<>!~+-*/%^&|@.,;:#$?", c) != nullptr; }
bool is_ident_start(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool is_ident_continue(unsigned char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }
// Offset of the first byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and values past U+10FFFF included),
// or npos.
size_t first_invalid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07;
    } else {
      return i;
    }
    if (s.size() - i <= n) return i;
    for (size_t k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return i;
    i += n + 1;
  }
  return std::string_view::npos;
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

struct OpenGroup {
  Delimiter delim;
  size_t offset;
  TokenStream tokens;
};

class Lexer {
 public:
  Lexer(std::string_view text, uint32_t first_span_id) : s_(text), base_(first_span_id) {}

  LexResult run() {
    // A byte-order mark is not part of the text.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    // rustc reads only UTF-8 text; byte-wise guesses about broken sequences
    // would lex a printed stream differently from the stream itself.
    size_t bad = first_invalid_utf8(s_);
    if (bad != std::string_view::npos) {
      error("stream did not contain valid UTF-8", bad);
      return LexResult{{}, std::move(errors_)};
    }
    stack_.push_back({Delimiter::None, 0, {}});
    while (true) {
      skip_trivia();
      if (!errors_.empty()) break;
      if (pos_ >= s_.size()) break;
      lex_token();
      if (!errors_.empty()) break;
    }
    if (errors_.empty() && stack_.size() > 1) {
      error("this file contains an unclosed delimiter", stack_.back().offset);
    }
    LexResult r;
    if (errors_.empty()) r.tokens = std::move(stack_.front().tokens);
    r.errors = std::move(errors_);
    return r;
  }

 private:
  char at(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
  Span span_at(size_t offset) const {
    return base_ == 0 ? Span{} : Span{base_ + static_cast<uint32_t>(offset)};
  }
  void error(std::string msg, size_t offset) { errors_.push_back({std::move(msg), offset}); }
  TokenStream& out() { return stack_.back().tokens; }

  // Whitespace and plain comments; a doc comment is a token and stops here.
  void skip_trivia() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '/' && at(pos_ + 1) == '/') {
        if (is_line_doc()) return;
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '/' && at(pos_ + 1) == '*') {
        if (is_block_doc()) return;
        size_t start = pos_;
        if (!skip_block_comment()) {
          error("unterminated block comment", start);
          return;
        }
      } else if (static_cast<unsigned char>(c) == 0xC2 && at(pos_ + 1) == '\xA0') {
        pos_ += 2;  // no-break space counts as whitespace for our purposes
      } else {
        return;
      }
    }
  }
  // `///x` and `//!x` are doc comments; `////x` is not.
  bool is_line_doc() const {
    char c = at(pos_ + 2);
    return c == '!' || (c == '/' && at(pos_ + 3) != '/');
  }
  // `/**x*/` and `/*!x*/` are doc comments; `/***x*/` and `/**/` are not.
  bool is_block_doc() const {
    char c = at(pos_ + 2);
    if (c == '!') return true;
    return c == '*' && at(pos_ + 3) != '*' && at(pos_ + 3) != '/';
  }
  // Block comments nest. Leaves pos_ after the closing "*/".
  bool skip_block_comment() {
    int depth = 0;
    while (pos_ < s_.size()) {
      if (s_[pos_] == '/' && at(pos_ + 1) == '*') {
        ++depth;
        pos_ += 2;
      } else if (s_[pos_] == '*' && at(pos_ + 1) == '/') {
        pos_ += 2;
        if (--depth == 0) return true;
      } else {
        ++pos_;
      }
    }
    return false;
  }

  void lex_token() {
    size_t start = pos_;
    unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (c == '/' && (at(pos_ + 1) == '/' || at(pos_ + 1) == '*')) return lex_doc_comment();
    switch (c) {
      case '(':
      case '[':
      case '{':
        ++pos_;
        stack_.push_back({c == '('   ? Delimiter::Parenthesis
                          : c == '[' ? Delimiter::Bracket
                                     : Delimiter::Brace,
                          start,
                          {}});
        return;
      case ')':
      case ']':
      case '}':
        return close_group(static_cast<char>(c));
      case '"':
        return lex_quoted(start, pos_, '"');
      case '\'':
        return lex_quote_or_lifetime();
      default:
        break;
    }
    if (is_digit(static_cast<char>(c))) return lex_number();
    // A byte-order mark anywhere but at the start is no identifier (rustc
    // refuses it), and printed first it would be dropped when read again.
    if (s_.compare(pos_, 3, "\xEF\xBB\xBF") == 0)
      return error("unknown start of token: \\u{feff}", start);
    if (is_ident_start(c)) return lex_ident_or_prefixed();
    if (is_punct_char(static_cast<char>(c))) {
      ++pos_;
      out().push_back(Token::punct_token(static_cast<char>(c), spacing_after(), span_at(start)));
      return;
    }
    error(std::string("unknown start of token: ") + static_cast<char>(c), start);
  }

  // Joint exactly when the next character begins another punct; a comment,
  // a space, a lifetime or a character literal leaves it Alone.
  Spacing spacing_after() const {
    char n = at(pos_);
    if (!is_punct_char(n)) return Spacing::Alone;
    if (n == '/' && (at(pos_ + 1) == '/' || at(pos_ + 1) == '*')) return Spacing::Alone;
    return Spacing::Joint;
  }

  void close_group(char c) {
    Delimiter d = c == ')'   ? Delimiter::Parenthesis
                  : c == ']' ? Delimiter::Bracket
                             : Delimiter::Brace;
    if (stack_.size() == 1)
      return error(std::string("unexpected closing delimiter: `") + c + "`", pos_);
    if (stack_.back().delim != d) {
      return error(std::string("mismatched closing delimiter: `") + c + "`", pos_);
    }
    ++pos_;
    OpenGroup g = std::move(stack_.back());
    stack_.pop_back();
    out().push_back(Token::group(d, std::move(g.tokens), span_at(g.offset)));
  }

  void lex_ident_or_prefixed() {
    size_t start = pos_;
    char c0 = s_[pos_];
    char c1 = at(pos_ + 1);
    // Literal prefixes: b'x' b"x" br"x" r"x" r#"x"# c"x" cr"x", and r#ident.
    if (c0 == 'b' && c1 == '\'') return lex_quoted(start, pos_ + 1, '\'');
    if ((c0 == 'b' || c0 == 'c') && c1 == '"') return lex_quoted(start, pos_ + 1, '"');
    if ((c0 == 'b' || c0 == 'c') && c1 == 'r' && (at(pos_ + 2) == '"' || at(pos_ + 2) == '#')) {
      return lex_raw_string(start, pos_ + 2);
    }
    if (c0 == 'r' && (c1 == '"' || (c1 == '#' && (at(pos_ + 2) == '"' || at(pos_ + 2) == '#')))) {
      return lex_raw_string(start, pos_ + 1);
    }
    bool raw = false;
    if (c0 == 'r' && c1 == '#' && is_ident_start(static_cast<unsigned char>(at(pos_ + 2)))) {
      raw = true;
      pos_ += 2;
    }
    size_t name_start = pos_;
    while (pos_ < s_.size() && is_ident_continue(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    std::string_view name = s_.substr(name_start, pos_ - name_start);
    if (raw &&
        (name == "_" || name == "crate" || name == "self" || name == "super" || name == "Self")) {
      return error("`" + std::string(name) + "` cannot be a raw identifier", start);
    }
    out().push_back(Token::ident(name, span_at(start), raw));
  }

  void skip_suffix() {
    if (is_ident_start(static_cast<unsigned char>(at(pos_)))) {
      while (pos_ < s_.size() && is_ident_continue(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
  }

  void push_literal(size_t start) {
    out().push_back(Token::literal(s_.substr(start, pos_ - start), span_at(start)));
  }

  void lex_number() {
    size_t start = pos_;
    if (s_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'o' || at(pos_ + 1) == 'b')) {
      char radix = at(pos_ + 1);
      pos_ += 2;
      size_t digits = 0;
      while (pos_ < s_.size()) {
        char c = s_[pos_];
        bool ok = c == '_' || (radix == 'x'   ? is_hex(c)
                               : radix == 'o' ? (c >= '0' && c <= '7')
                                              : (c == '0' || c == '1'));
        // Decimal digits past the radix are lexed and refused, as rustc does.
        if (!ok && radix != 'x' && is_digit(c)) {
          return error(
              "invalid digit for a base " + std::string(radix == 'o' ? "8" : "2") + " literal",
              pos_);
        }
        if (!ok) break;
        if (c != '_') ++digits;
        ++pos_;
      }
      if (digits == 0) return error("no valid digits found for number", start);
      skip_suffix();
      return push_literal(start);
    }
    skip_decimal_digits();
    // A fraction needs a dot that neither starts `..` nor a field or method
    // name: `1.0` and `1.` are floats, `1..2` and `1.max(2)` are not.
    if (at(pos_) == '.' && at(pos_ + 1) != '.' &&
        !is_ident_start(static_cast<unsigned char>(at(pos_ + 1)))) {
      ++pos_;
      if (is_digit(at(pos_))) {
        skip_decimal_digits();
        skip_exponent();
      }
      skip_suffix();
      return push_literal(start);
    }
    skip_exponent();
    skip_suffix();
    push_literal(start);
  }
  void skip_decimal_digits() {
    while (pos_ < s_.size() && (is_digit(s_[pos_]) || s_[pos_] == '_')) ++pos_;
  }
  void skip_exponent() {
    char c = at(pos_);
    if (c != 'e' && c != 'E') return;
    size_t p = pos_ + 1;
    if (at(p) == '+' || at(p) == '-') ++p;
    size_t q = p;
    while (at(q) == '_') ++q;
    if (!is_digit(at(q))) return;  // `1e` with no digits: an `e...` suffix
    pos_ = q;
    skip_decimal_digits();
  }

  // `'x'`, `'\n'` or a lifetime `'a`, which becomes a Joint '\'' and an ident.
  void lex_quote_or_lifetime() {
    size_t start = pos_;
    char c1 = at(pos_ + 1);
    if (c1 == '\\') return lex_quoted(start, pos_, '\'');
    size_t len = utf8_len(pos_ + 1);
    // An unescaped quote is never the character itself: `'''` and `''` are
    // errors in rustc, not an empty literal followed by a quote.
    if (c1 != '\0' && c1 != '\n' && c1 != '\'' && at(pos_ + 1 + len) == '\'')
      return lex_quoted(start, pos_, '\'');
    if (is_ident_start(static_cast<unsigned char>(c1))) {
      ++pos_;
      // A raw lifetime `'r#fn` (edition 2021) arrives as a `'` and a raw
      // identifier, as rustc hands it over.
      bool raw = false;
      if (c1 == 'r' && at(pos_ + 1) == '#') {
        if (!is_ident_start(static_cast<unsigned char>(at(pos_ + 2)))) {
          return error("prefix `'r` is unknown", start);
        }
        raw = true;
      }
      size_t name_start = raw ? pos_ + 2 : pos_;
      pos_ = name_start;
      while (pos_ < s_.size() && is_ident_continue(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (at(pos_) == '\'') return error("character literal may only contain one codepoint", start);
      std::string_view name = s_.substr(name_start, pos_ - name_start);
      if (raw &&
          (name == "_" || name == "crate" || name == "self" || name == "super" || name == "Self")) {
        return error("`" + std::string(name) + "` cannot be a raw lifetime", start);
      }
      out().push_back(Token::punct_token('\'', Spacing::Joint, span_at(start)));
      out().push_back(Token::ident(name, span_at(raw ? start + 1 : name_start), raw));
      return;
    }
    error("unterminated character literal", start);
  }
  size_t utf8_len(size_t i) const {
    unsigned char c = static_cast<unsigned char>(at(i));
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    return 4;
  }

  // A quoted literal whose opening quote is at `quote`; escapes are skipped
  // over so that an escaped quote does not end it.
  void lex_quoted(size_t start, size_t quote, char q) {
    pos_ = quote + 1;
    while (true) {
      if (pos_ >= s_.size()) {
        return error(
            q == '"' ? "unterminated double quote string" : "unterminated character literal",
            start);
      }
      char c = s_[pos_];
      if (c == '\\') {
        if (!check_escape()) return;
        continue;
      }
      if (c == q) break;
      if (q == '\'' && c == '\n') return error("unterminated character literal", start);
      ++pos_;
    }
    ++pos_;
    skip_suffix();
    push_literal(start);
  }
  // Steps over one escape starting at the backslash, refusing unknown ones.
  bool check_escape() {
    size_t at_bs = pos_;
    char e = at(pos_ + 1);
    pos_ += 2;
    switch (e) {
      case 'n':
      case 'r':
      case 't':
      case '\\':
      case '0':
      case '\'':
      case '"':
        return true;
      case '\n':  // line continuation inside strings
        return true;
      case '\r':
        return true;
      case 'x':
        if (is_hex(at(pos_)) && is_hex(at(pos_ + 1))) {
          pos_ += 2;
          return true;
        }
        error("invalid \\x escape", at_bs);
        return false;
      case 'u':
        if (at(pos_) == '{') {
          while (pos_ < s_.size() && s_[pos_] != '}' && s_[pos_] != '\n') ++pos_;
          if (at(pos_) == '}') {
            ++pos_;
            return true;
          }
        }
        error("invalid unicode escape", at_bs);
        return false;
      default:
        error("unknown character escape", at_bs);
        return false;
    }
  }

  // r"..", r#".."#, br"..", cr#".."#: `p` is at the first '#' or the quote.
  void lex_raw_string(size_t start, size_t p) {
    size_t hashes = 0;
    while (at(p) == '#') {
      ++hashes;
      ++p;
    }
    if (at(p) != '"')
      return error("found invalid character; only `#` is allowed in raw string delimitation", p);
    ++p;
    while (true) {
      size_t q = s_.find('"', p);
      if (q == std::string_view::npos) return error("unterminated raw string", start);
      size_t k = 0;
      while (k < hashes && at(q + 1 + k) == '#') ++k;
      if (k == hashes) {
        pos_ = q + 1 + hashes;
        break;
      }
      p = q + 1;
    }
    skip_suffix();
    push_literal(start);
  }

  // A doc comment, written out as the attribute rustc turns it into.
  void lex_doc_comment() {
    size_t start = pos_;
    bool inner = at(pos_ + 2) == '!';
    std::string_view body;
    if (at(pos_ + 1) == '/') {
      size_t end = s_.find('\n', pos_);
      if (end == std::string_view::npos) end = s_.size();
      body = s_.substr(pos_ + 3, end - pos_ - 3);
      // rustc drops the carriage return of a CRLF line end.
      if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
      pos_ = end;
    } else {
      if (!skip_block_comment()) return error("unterminated block doc-comment", start);
      body = s_.substr(start + 3, pos_ - start - 5);
    }
    Span sp = span_at(start);
    out().push_back(Token::punct_token('#', Spacing::Alone, sp));
    if (inner) out().push_back(Token::punct_token('!', Spacing::Alone, sp));
    TokenStream attr;
    attr.push_back(Token::ident("doc", sp));
    attr.push_back(Token::punct_token('=', Spacing::Alone, sp));
    attr.push_back(Token::literal(escape_debug(body), sp));
    out().push_back(Token::group(Delimiter::Bracket, std::move(attr), sp));
  }

  // The string literal of a doc attribute, escaped the way Rust's
  // str::escape_debug does it (quotes of both kinds, backslash, controls).
  static std::string escape_debug(std::string_view body) {
    std::string lit = "\"";
    lit.reserve(body.size() + 2);
    static constexpr char kHex[] = "0123456789abcdef";
    for (char ch : body) {
      unsigned char c = static_cast<unsigned char>(ch);
      switch (c) {
        case '\t':
          lit += "\\t";
          break;
        case '\r':
          lit += "\\r";
          break;
        case '\n':
          lit += "\\n";
          break;
        case '\0':
          lit += "\\0";
          break;
        case '\\':
          lit += "\\\\";
          break;
        case '"':
          lit += "\\\"";
          break;
        case '\'':
          lit += "\\'";
          break;
        default:
          if (c < 0x20 || c == 0x7f) {
            lit += "\\u{";
            if (c >= 16) lit += kHex[c >> 4];
            lit += kHex[c & 15];
            lit += '}';
          } else {
            lit += ch;
          }
      }
    }
    lit += '"';
    return lit;
  }

  std::string_view s_;
  uint32_t base_;
  size_t pos_ = 0;
  List<OpenGroup> stack_;
  List<LexError> errors_;
};

}  // namespace

LexResult lex(std::string_view text, uint32_t first_span_id) {
  return Lexer(text, first_span_id).run();
}

}  // namespace tlv
