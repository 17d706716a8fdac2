// Token trees, the currency of every stage: the same shape rustc's proc_macro
// hands over (identifiers, punctuation, literals, delimited groups), so the
// bridge can carry them both ways without loss.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/list.h"

namespace tlv {

// A handle to a source location. The caller that produced the tokens owns the
// real locations (the bridge keeps rustc's spans in a table, the command-line
// expander keeps byte offsets); the engine only copies handles around.
// id 0 is the call site. kLocatedAt marks "call-site hygiene, located at the
// span id & ~kLocatedAt" (proc_macro's Span::call_site().located_at(s)).
struct Span {
  static constexpr uint32_t kLocatedAt = 0x80000000u;
  // proc_macro's Span::mixed_site(): the hygiene of the engine's own locals.
  static constexpr uint32_t kMixedSite = 0x7fffffffu;
  uint32_t id;  // no initialiser, so Token stays trivial: write `Span{}`

  static Span call_site() { return Span{}; }
  static Span mixed_site() { return Span{kMixedSite}; }
  bool is_mixed_site() const { return id == kMixedSite; }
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
using TokenStream = List<Token>;

// Owns the texts and the group contents of every token made while it is the
// current arena, and frees them all at once. That keeps Token a plain value:
// copying one is a memcpy, a list of them grows by memcpy, and freeing a
// tree of any depth never recurses. The engine is built unoptimised, where
// reference counts and string copies per token dominated every stage.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  // The arena tokens are made in: the innermost live ArenaScope's. There
  // must be one (the checked builds stop otherwise; the others fall back to
  // the permanent arena).
  static Arena& current();
  // The thread's arena that is never freed, for what outlives any one
  // expansion (the lexed templates).
  static Arena& permanent();

  std::string_view keep(std::string_view text);
  const TokenStream* keep(TokenStream&& stream);

 private:
  friend class ArenaScope;
  static constexpr size_t kTextChunk = 16 * 1024;
  static constexpr size_t kStreamBlock = 64;
  List<char*> texts_;
  char* free_ = nullptr;
  size_t left_ = 0;
  List<TokenStream*> streams_;  // blocks of kStreamBlock
  size_t used_in_block_ = kStreamBlock;
};

// Makes `arena` current until the scope ends. Every token made inside must be
// dropped before the arena is. Each entry opens one around all it does: the
// C ABI per call, tlvderive for its run, the tests per test (tests/main.cpp)
// and the fuzz targets per input.
class ArenaScope {
 public:
  explicit ArenaScope(Arena& arena);
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;
  ~ArenaScope();

 private:
  Arena* saved_;
};

// Trivial on purpose, so that lists copy tokens with memcpy: no member has
// an initialiser, and `Token t{}` (all zero) is a lone `\0` punct. Members of
// type Token elsewhere are written `Token x{};`.
struct Token {
  enum class Kind : uint8_t { Punct, Ident, Literal, Group };

  Kind kind;
  // Punct: the single character; a lifetime is a Joint '\'' followed by an
  // Ident, exactly as proc_macro delivers it.
  char punct;
  Spacing spacing;      // Punct only
  Delimiter delimiter;  // Group only
  bool raw;             // Ident only: written r#name
  // Group only: every tree inside has the call-site span and no group inside
  // is invisible, so the bridge may take the contents as text. Set by
  // Token::group; the contents never change after.
  bool call_site_inside;
  Span span;
  // Ident: the name without "r#". Literal: the literal exactly as written
  // ("0x10u8", "b\"ab\"", "r#\"x\"#", "1.5e3"). Kept by the arena.
  uint32_t text_size;
  const char* text_data;
  // Group contents, kept by the arena and shared by every copy. Never null
  // for a Group. Only Token::group makes one.
  const TokenStream* stream;

  static Token ident(std::string_view name, Span span = Span{}, bool raw = false);
  static Token punct_token(char c, Spacing spacing = Spacing::Alone, Span span = Span{});
  static Token literal(std::string_view text, Span span = Span{});
  static Token group(Delimiter d, TokenStream inner, Span span = Span{});

  bool is_ident() const noexcept { return kind == Kind::Ident; }
  std::string_view text() const noexcept { return std::string_view(text_data, text_size); }
  bool is_ident(std::string_view name) const noexcept {
    return kind == Kind::Ident && !raw && text() == name;
  }
  bool is_punct(char c) const noexcept { return kind == Kind::Punct && punct == c; }
  bool is_literal() const noexcept { return kind == Kind::Literal; }
  bool is_group() const noexcept { return kind == Kind::Group; }
  bool is_group(Delimiter d) const noexcept { return kind == Kind::Group && delimiter == d; }
  const TokenStream& inner() const noexcept { return *stream; }
  // The whole tree has the call-site span and can be written as text.
  bool call_site_tree() const noexcept {
    return span.id == 0 &&
           (kind != Kind::Group || (delimiter != Delimiter::None && call_site_inside));
  }

  // The identifier as rustc's Ident::to_string prints it ("r#type" for raw).
  std::string ident_string() const {
    std::string s(raw ? "r#" : "");
    s.append(text_data, text_size);
    return s;
  }
};

static_assert(std::is_trivial<Token>::value, "tokens are copied with memcpy");
static_assert(sizeof(Token) <= 32, "tokens are copied by the thousand");

// Appends every token of `from` to `to`.
void append(TokenStream& to, const TokenStream& from);
void append(TokenStream& to, TokenStream&& from);
void append(TokenStream& to, const Token* from, size_t n);

// Where a diagnostic about a whole stream starts and ends; the call site when
// the stream is empty, so that an error about nothing still points somewhere.
inline Span first_span_of(const TokenStream& ts) { return ts.empty() ? Span{} : ts.front().span; }
inline Span last_span_of(const TokenStream& ts) { return ts.empty() ? Span{} : ts.back().span; }

// Whether Rust joins the punctuation `a` and `b`, written side by side, into
// one operator (`::`, `->`, `>>=`, `..`, ...).
bool puncts_glue(char a, char b) noexcept;

// A punct's spacing as far as Rust is concerned: Joint only before a punct it
// glues with, and for the `'` of a lifetime. Elsewhere Joint says nothing
// (`>` before `,`, `<` before an ident), so it counts as Alone.
Spacing effective_spacing(const Token& t, const Token* next) noexcept;

// Structural equality of two streams: kinds, texts, effective spacing of
// punctuation and delimiters; spans are ignored.
bool same_tokens(const TokenStream& a, const TokenStream& b);

// Rust's strict and reserved keywords (edition 2021), which are never plain
// identifiers in a path or a binding.
bool is_keyword(std::string_view word) noexcept;

// Compact one-line dump for tests: idents and literals as written, punctuation
// with a trailing '~' when Joint, groups as (..) [..] {..} and «..» for an
// invisible group; tokens separated by single spaces.
std::string dump(const TokenStream& ts);

}  // namespace tlv
