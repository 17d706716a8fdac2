// The ASN.1 lexer. Comments run from "--" to the next "--" or the end of
// the line, and "/* */" nest; an identifier may hold single hyphens but
// never two in a row nor end in one, since "--" starts a comment.
#include "asn1/lexer.h"

namespace tlv {
namespace asn1 {

std::string Finding::text() const {
  return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
         (level == Level::Error ? ": error: " : ": warning: ") + message;
}

const char* kind_name(TokenKind kind) {
  switch (kind) {
    case TokenKind::Ident:
      return "Ident";
    case TokenKind::Field:
      return "Field";
    case TokenKind::Number:
      return "Number";
    case TokenKind::CString:
      return "CString";
    case TokenKind::BString:
      return "BString";
    case TokenKind::HString:
      return "HString";
    case TokenKind::Punct:
      return "Punct";
    case TokenKind::End:
      return "End";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "?";
}

namespace lexer_detail {

// Plain ASCII ranges: std::isalpha depends on the locale and is undefined for a negative char.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A single forward pass. `pos_` moves only through advance(), which keeps the line count in step.
// Tokens are views into `text_`, so the source must outlive them.
class Lexer {
 public:
  Lexer(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  LexOutput run() {
    LexOutput out;
    for (;;) {
      skip_space_and_comments(out);
      if (pos_ >= text_.size()) break;
      Token t = next(out);
      // next() answers a bad character with an End token, already reported. Dropping it here keeps
      // the one real End last, where the parser relies on it to stop.
      if (t.kind != TokenKind::End) out.tokens.push_back(t);
    }
    Token end;
    end.at = here();
    end.offset = uint32_t(pos_);
    out.tokens.push_back(end);
    return out;
  }

 private:
  // Columns count bytes from the start of the line: after a two-byte UTF-8 character the next
  // column is two higher.
  Location here() const { return Location{line_, uint32_t(pos_ - line_start_ + 1)}; }

  // Needs `pos_` inside the text. The newline belongs to the line it ends, so the new line starts
  // one byte further on.
  void advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      line_start_ = pos_ + 1;
    }
    ++pos_;
  }

  // Gives '\0' past the end, which none of the character tests accept, so callers can look two
  // ahead without a bounds check.
  char peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // The offset stored is where reading stood when the fault was noticed, not where the token
  // starts. The two lists grow together, as parse_asn1() pairs them by index.
  void error(LexOutput& out, Location at, std::string message,
             Finding::Level level = Finding::Level::Error) {
    out.errors.push_back(Finding{level, file_, at, std::move(message)});
    out.error_offsets.push_back(pos_);
  }

  void skip_space_and_comments(LexOutput& out) {
    while (pos_ < text_.size()) {
      char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        advance();
      } else if (c == '-' && peek(1) == '-') {
        advance();
        advance();
        while (pos_ < text_.size() && peek() != '\n' && !(peek() == '-' && peek(1) == '-')) {
          advance();
        }
        // The loop stops at "--", a newline or the end, so a hyphen here is the closing "--". A
        // newline is left to the outer loop, whose advance() counts the line.
        if (peek() == '-') {
          advance();
          advance();
        }
      } else if (c == '/' && peek(1) == '*') {
        Location start = here();
        int depth = 0;
        while (pos_ < text_.size()) {
          if (peek() == '/' && peek(1) == '*') {
            ++depth;
            advance();
            advance();
          } else if (peek() == '*' && peek(1) == '/') {
            --depth;
            advance();
            advance();
            if (depth == 0) break;
          } else {
            advance();
          }
        }
        if (depth != 0) error(out, start, "unterminated comment");
      } else if (static_cast<unsigned char>(c) == 0xc2 &&
                 static_cast<unsigned char>(peek(1)) == 0xa0) {
        advance();  // a no-break space, as copies from the published texts hold
        advance();
      } else {
        break;
      }
    }
  }

  // Call it once the token is consumed: the text runs from `start` up to `pos_`, while `at` must
  // have been taken before.
  Token make(TokenKind kind, size_t start, Location at) const {
    Token t;
    t.kind = kind;
    t.text = text_.substr(start, pos_ - start);
    t.at = at;
    t.offset = uint32_t(start);
    return t;
  }

  // A hyphen is taken only with a letter or digit behind it: "a-b" is one identifier, "a--b" stops
  // after "a" at a comment, and "a-" leaves the hyphen as punctuation.
  void identifier_tail() {
    for (;;) {
      char c = peek();
      if (is_letter(c) || is_digit(c)) {
        advance();
      } else if (c == '-' && peek(1) != '-' && (is_letter(peek(1)) || is_digit(peek(1)))) {
        advance();
      } else {
        break;
      }
    }
  }

  // Expects `pos_` on a character that is neither space nor comment. Each branch consumes at least
  // one character, which keeps run() moving.
  Token next(LexOutput& out) {
    size_t start = pos_;
    Location at = here();
    char c = peek();
    if (is_letter(c)) {
      identifier_tail();
      return make(TokenKind::Ident, start, at);
    }
    if (c == '&' && is_letter(peek(1))) {
      advance();
      identifier_tail();
      return make(TokenKind::Field, start, at);
    }
    if (is_digit(c)) {
      while (is_digit(peek())) advance();
      return make(TokenKind::Number, start, at);
    }
    if (c == '"') {
      advance();
      for (;;) {
        if (pos_ >= text_.size()) {
          error(out, at, "unterminated string");
          return make(TokenKind::CString, start, at);
        }
        // A quote ends the string unless another follows at once; the second of a pair is then
        // passed by the advance() below. The token keeps its outer quotes and the doubled ones as
        // written.
        if (peek() == '"') {
          advance();
          if (peek() != '"') break;
        }
        advance();
      }
      return make(TokenKind::CString, start, at);
    }
    // The digit in third place is required so that ''B and ''H, the empty strings, fall through to
    // the next branch.
    if (c == '\'' && peek(1) == '\'' && (peek(2) == '0' || peek(2) == '1')) {
      // ''0101''B: doubled quotes, as some published texts print a bit
      // string; read as '0101'B.
      advance();
      advance();
      while (peek() == '0' || peek() == '1' || peek() == ' ') advance();
      if (peek() == '\'' && peek(1) == '\'' && peek(2) == 'B') {
        advance();
        advance();
        advance();
        error(out, at, "bit string written with doubled quotes, read as '...'B",
              Finding::Level::Warning);
        return make(TokenKind::BString, start, at);
      }
      error(out, at, "a quoted string must end in 'B or 'H");
      return make(TokenKind::BString, start, at);
    }
    if (c == '\'') {
      advance();
      while (pos_ < text_.size() && peek() != '\'') advance();
      if (pos_ >= text_.size()) {
        error(out, at, "unterminated bit or hex string");
        return make(TokenKind::BString, start, at);
      }
      advance();
      char suffix = peek();
      if (suffix == 'B' || suffix == 'H') {
        advance();
        return make(suffix == 'B' ? TokenKind::BString : TokenKind::HString, start, at);
      }
      error(out, at, "a quoted string must end in 'B or 'H");
      return make(TokenKind::BString, start, at);
    }
    if (c == ':' && peek(1) == ':' && peek(2) == '=') {
      advance();
      advance();
      advance();
      return make(TokenKind::Punct, start, at);
    }
    // Takes the longest run first: without the third test "..." would become ".." and ".", and no
    // extension marker would be recognised.
    if (c == '.' && peek(1) == '.') {
      advance();
      advance();
      if (peek() == '.') advance();
      return make(TokenKind::Punct, start, at);
    }
    if ((c == '[' && peek(1) == '[') || (c == ']' && peek(1) == ']')) {
      advance();
      advance();
      return make(TokenKind::Punct, start, at);
    }
    // The loop stops at the terminator, so a NUL byte in the source matches nothing and is
    // reported below.
    static const char kSingle[] = "{}()[],.;:|^@!<>-*=";
    for (const char* p = kSingle; *p; ++p) {
      if (c == *p) {
        advance();
        return make(TokenKind::Punct, start, at);
      }
    }
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Taking them along gives one finding
    // for the whole character instead of one for each byte.
    advance();
    while (pos_ < text_.size() && (static_cast<unsigned char>(peek()) & 0xc0) == 0x80) advance();
    error(out, at, "unexpected character '" + std::string(text_.substr(start, pos_ - start)) + "'");
    return Token{};
  }

  std::string_view text_;
  const std::string& file_;
  size_t pos_ = 0;
  uint32_t line_ = 1;
  size_t line_start_ = 0;
};

}  // namespace lexer_detail

LexOutput lex_asn1(std::string_view text, const std::string& file) {
  return lexer_detail::Lexer(text, file).run();
}

std::string dump_tokens(const List<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    out += std::to_string(t.at.line) + ":" + std::to_string(t.at.column) + " " + kind_name(t.kind);
    if (t.kind != TokenKind::End) {
      out += " ";
      out += t.text;
    }
    out += "\n";
  }
  return out;
}

}  // namespace asn1
}  // namespace tlv
