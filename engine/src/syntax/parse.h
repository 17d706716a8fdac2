// Parsing token trees into the syntax of ast.h. A Cursor walks one level of a
// stream (groups are single trees) and writes its own errors, the way syn's
// ParseStream does: "unexpected token", "expected integer literal",
// "unexpected end of input, expected integer literal", ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/result.h"
#include "syntax/ast.h"
#include "syntax/token.h"

namespace tlv {

// Nesting bound for groups, types, expressions and generics: deeper input
// is refused with a diagnostic instead of exhausting the stack.
constexpr int kMaxNesting = 256;

// A macro_rules fragment reaches a derive wrapped in an invisible group
// (Delimiter::None), even one identifier, literal or lifetime. The token
// inside any number of such groups when each holds exactly one, `t` itself
// when it is no invisible group, or null.
const Token* sole_token(const Token& t) noexcept;
// The lifetime (`'` and an identifier) inside invisible groups, or null.
const TokenStream* invisible_lifetime(const Token& t) noexcept;

// The lookahead and the expectations below read a fragment in an invisible
// group as the tokens it holds; what they return is the user's tokens
// without the group.
class Cursor {
 public:
  // `end_span` is where "unexpected end of input" errors point (the closing
  // delimiter of the enclosing group, or the call site).
  explicit Cursor(const TokenStream& ts, Span end_span = Span{}, int depth = 0);

  bool eof() const noexcept { return pos_ >= ts_->size(); }
  const Token* peek(size_t ahead = 0) const noexcept;
  const Token& next() noexcept;  // precondition: !eof()
  size_t position() const noexcept { return pos_; }
  void set_position(size_t p) noexcept { pos_ = p; }
  const TokenStream& stream() const noexcept { return *ts_; }
  // Tokens between two positions, as a new stream.
  TokenStream slice(size_t from, size_t to) const;
  int depth() const noexcept { return depth_; }

  // Lookahead tests that consume nothing.
  bool peek_punct(
      std::string_view op) const noexcept;  // "::", "->", "'", ...; joint spacing checked
  bool peek_keyword(std::string_view kw) const noexcept;
  bool peek_lifetime() const noexcept;     // '\'' joint followed by an ident
  bool peek_plain_ident() const noexcept;  // an identifier that is not a keyword

  // Consume or fail with a positioned error ("expected `::`", ...).
  Status expect_punct(std::string_view op);
  Status expect_keyword(std::string_view kw);
  Result<Token> expect_ident();  // any non-keyword identifier (raw allowed)
  Result<TokenStream> expect_lifetime();
  Result<Token> expect_group(Delimiter d);

  // An error at the next token, or "unexpected end of input, <what>" at the
  // end. With an empty `what` the message is "unexpected token" /
  // "unexpected end of input".
  Error error(std::string_view what) const;
  // Succeeds only when every token was used ("unexpected token" otherwise).
  Status finish() const;

 private:
  const TokenStream* ts_;
  size_t pos_ = 0;
  Span end_span_{};
  int depth_;
};

// Whole-stream parsers: each must use up all of `ts`.
Result<DeriveInput> parse_derive_input(const TokenStream& ts);
Result<Type> parse_type(const TokenStream& ts);
// One Rust expression, returned as tokens. An invisible group that holds an
// expression comes back parenthesized, so its precedence survives a trip
// through rustc, which forgets the grouping.
Result<TokenStream> parse_expr(const TokenStream& ts);
Result<WherePredicate> parse_where_predicate(const TokenStream& ts);

// Parsers that read a prefix through a cursor and leave it after what they
// read; the attribute readers build on these.
Result<Type> parse_type(Cursor& c);
Result<TokenStream> parse_expr(Cursor& c);
Result<Generics> parse_generics(Cursor& c);  // optional "<...>"; empty when absent

// An integer literal's value in base 10, as syn's LitInt::base10_digits
// gives it: radix prefixes, '_' separators and any suffix removed
// ("0x10u8" -> "16"). Empty when `text` is not an integer literal.
std::string int_literal_base10(std::string_view text);

}  // namespace tlv
