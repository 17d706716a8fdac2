// Token trees, the currency of every stage: the same shape rustc's proc_macro
// hands over (identifiers, punctuation, literals, delimited groups), so the
// bridge can carry them both ways without loss.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tlv {

// A handle to a source location. The caller that produced the tokens owns the
// real locations (the bridge keeps rustc's spans in a table, the command-line
// expander keeps byte offsets); the engine only copies handles around.
// id 0 is the call site. kLocatedAt marks "call-site hygiene, located at the
// span id & ~kLocatedAt" (proc_macro's Span::call_site().located_at(s)).
struct Span {
  static constexpr uint32_t kLocatedAt = 0x80000000u;
  uint32_t id = 0;

  static Span call_site() { return Span{}; }
  static Span located_at_call_site(Span s) {
    return Span{s.id == 0 ? 0 : ((s.id & ~kLocatedAt) | kLocatedAt)};
  }
  bool is_call_site() const { return id == 0; }
  bool operator==(Span o) const { return id == o.id; }
  bool operator!=(Span o) const { return id != o.id; }
};

enum class Delimiter : uint8_t { Parenthesis, Bracket, Brace, None };
enum class Spacing : uint8_t { Alone, Joint };

struct Token;
using TokenStream = std::vector<Token>;

struct Token {
  enum class Kind : uint8_t { Ident, Punct, Literal, Group };

  Kind kind = Kind::Punct;
  // Punct: the single character; a lifetime is a Joint '\'' followed by an
  // Ident, exactly as proc_macro delivers it.
  char punct = 0;
  Spacing spacing = Spacing::Alone;       // Punct only
  Delimiter delimiter = Delimiter::None;  // Group only
  bool raw = false;                       // Ident only: written r#name
  // Ident: the name without "r#". Literal: the literal exactly as written
  // ("0x10u8", "b\"ab\"", "r#\"x\"#", "1.5e3").
  std::string text;
  Span span;
  // Group contents; shared so that copying a tree is cheap. Never null for a
  // Group. Only Token::group makes one.
  std::shared_ptr<const TokenStream> stream;

  Token() = default;
  Token(const Token&) = default;
  Token(Token&&) noexcept = default;
  Token& operator=(const Token& o);
  Token& operator=(Token&& o) noexcept;
  // Frees a tree of any depth without recursing (see release).
  ~Token() {
    if (stream) release(std::move(stream));
  }

  static Token ident(std::string_view name, Span span = Span{}, bool raw = false);
  static Token punct_token(char c, Spacing spacing = Spacing::Alone, Span span = Span{});
  static Token literal(std::string_view text, Span span = Span{});
  static Token group(Delimiter d, TokenStream inner, Span span = Span{});

  bool is_ident() const { return kind == Kind::Ident; }
  bool is_ident(std::string_view name) const { return kind == Kind::Ident && !raw && text == name; }
  bool is_punct(char c) const { return kind == Kind::Punct && punct == c; }
  bool is_literal() const { return kind == Kind::Literal; }
  bool is_group() const { return kind == Kind::Group; }
  bool is_group(Delimiter d) const { return kind == Kind::Group && delimiter == d; }
  const TokenStream& inner() const { return *stream; }

  // The identifier as rustc's Ident::to_string prints it ("r#type" for raw).
  std::string ident_string() const { return raw ? "r#" + text : text; }

 private:
  // Drops one reference to group contents. When it is the last, the nested
  // contents are taken out first and freed from a worklist, so that freeing
  // a tree nested far deeper than the call stack allows stays flat.
  static void release(std::shared_ptr<const TokenStream> s) noexcept;
};

// Appends every token of `from` to `to`.
void append(TokenStream& to, const TokenStream& from);
void append(TokenStream& to, TokenStream&& from);

// Where a diagnostic about a whole stream starts and ends; the call site when
// the stream is empty, so that an error about nothing still points somewhere.
inline Span first_span_of(const TokenStream& ts) { return ts.empty() ? Span{} : ts.front().span; }
inline Span last_span_of(const TokenStream& ts) { return ts.empty() ? Span{} : ts.back().span; }

// Whether Rust joins the punctuation `a` and `b`, written side by side, into
// one operator (`::`, `->`, `>>=`, `..`, ...).
bool puncts_glue(char a, char b);

// A punct's spacing as far as Rust is concerned: Joint only before a punct it
// glues with, and for the `'` of a lifetime. Elsewhere Joint says nothing
// (`>` before `,`, `<` before an ident), so it counts as Alone.
Spacing effective_spacing(const Token& t, const Token* next);

// Structural equality of two streams: kinds, texts, effective spacing of
// punctuation and delimiters; spans are ignored.
bool same_tokens(const TokenStream& a, const TokenStream& b);

// Rust's strict and reserved keywords (edition 2021), which are never plain
// identifiers in a path or a binding.
bool is_keyword(std::string_view word);

// Compact one-line dump for tests: idents and literals as written, punctuation
// with a trailing '~' when Joint, groups as (..) [..] {..} and «..» for an
// invisible group; tokens separated by single spaces.
std::string dump(const TokenStream& ts);

}  // namespace tlv
