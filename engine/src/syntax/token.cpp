// Building, comparing and dumping token trees. Walks that follow groups keep
// their own stack: a stream may nest far deeper than the call stack allows.
#include "syntax/token.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "support/check.h"

namespace tlv {

namespace {

thread_local Arena* g_current = nullptr;

}  // namespace

Arena::~Arena() {
  for (char* t : texts_) delete[] t;
  for (TokenStream* block : streams_) delete[] block;
}

Arena& Arena::permanent() {
  // One a thread, so that derives expanded on several threads never share
  // one; never destroyed, since a destructor at thread exit could outlive
  // the library and tokens kept in statics outlive any destructor order.
  thread_local Arena* arena = nullptr;
  if (!arena) arena = new Arena;
  return *arena;
}

// Every expansion, test and command opens its own scope, and the lexed
// templates open the permanent arena's: a token made outside any scope would
// point into memory nobody frees, or frees at a time nobody chose.
Arena& Arena::current() {
  TLV_INVARIANT(g_current, "token made outside any ArenaScope");
  return g_current ? *g_current : permanent();
}

std::string_view Arena::keep(std::string_view text) {
  size_t n = text.size();
  if (n == 0) return std::string_view();
  char* at;
  if (n > kTextChunk / 4) {
    at = new char[n];
    texts_.push_back(at);
  } else {
    if (n > left_) {
      free_ = new char[kTextChunk];
      texts_.push_back(free_);
      left_ = kTextChunk;
    }
    at = free_;
    free_ += n;
    left_ -= n;
  }
  std::memcpy(at, text.data(), n);
  return std::string_view(at, n);
}

const TokenStream* Arena::keep(TokenStream&& stream) {
  if (used_in_block_ == kStreamBlock) {
    streams_.push_back(new TokenStream[kStreamBlock]);
    used_in_block_ = 0;
  }
  TokenStream* slot = &streams_.back()[used_in_block_++];
  slot->swap(stream);
  return slot;
}

namespace {

void set_text(Token& t, std::string_view text) {
  std::string_view kept = Arena::current().keep(text);
  t.text_data = kept.data();
  t.text_size = uint32_t(kept.size());
}

}  // namespace

ArenaScope::ArenaScope(Arena& arena) : saved_(g_current) { g_current = &arena; }
ArenaScope::~ArenaScope() { g_current = saved_; }

Token Token::ident(std::string_view name, Span span, bool raw) {
  Token t{};
  t.kind = Kind::Ident;
  set_text(t, name);
  t.span = span;
  t.raw = raw;
  return t;
}

Token Token::punct_token(char c, Spacing spacing, Span span) {
  Token t{};
  t.kind = Kind::Punct;
  t.punct = c;
  t.spacing = spacing;
  t.span = span;
  return t;
}

Token Token::literal(std::string_view text, Span span) {
  Token t{};
  t.kind = Kind::Literal;
  set_text(t, text);
  t.span = span;
  return t;
}

Token Token::group(Delimiter d, TokenStream inner, Span span) {
  Token t{};
  t.kind = Kind::Group;
  t.delimiter = d;
  t.span = span;
  t.call_site_inside = true;
  for (const Token& u : inner) {
    if (!u.call_site_tree()) {
      t.call_site_inside = false;
      break;
    }
  }
  t.stream = Arena::current().keep(std::move(inner));
  return t;
}

// Tokens are trivial, so the list appends them with one memcpy.
void append(TokenStream& to, const Token* from, size_t n) { to.append(from, from + n); }

void append(TokenStream& to, const TokenStream& from) { append(to, from.data(), from.size()); }

// Most streams appended are fresh results, which can simply be taken over.
void append(TokenStream& to, TokenStream&& from) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  append(to, from.data(), from.size());
}

bool puncts_glue(char a, char b) noexcept {
  switch (b) {
    case '=':
      return std::string_view("=<>!&|+-*/%^.").find(a) != std::string_view::npos;
    case '>':
      return a == '=' || a == '-' || a == '>';
    case '<':
      return a == '<';
    case '-':
      return a == '<';
    case '&':
    case '|':
    case '.':
    case ':':
      return a == b;
    default:
      return false;
  }
}

Spacing effective_spacing(const Token& t, const Token* next) noexcept {
  if (t.spacing == Spacing::Alone || t.punct == '\'') return t.spacing;
  bool glues = next && next->kind == Token::Kind::Punct && puncts_glue(t.punct, next->punct);
  return glues ? Spacing::Joint : Spacing::Alone;
}

namespace {

const Token* next_of(const TokenStream& s, size_t i) {
  return i + 1 < s.size() ? &s[i + 1] : nullptr;
}

bool same_leaf(const Token& x, const Token* nx, const Token& y, const Token* ny) {
  if (x.kind != y.kind) return false;
  switch (x.kind) {
    case Token::Kind::Ident:
      return x.raw == y.raw && x.text() == y.text();
    case Token::Kind::Punct:
      return x.punct == y.punct && effective_spacing(x, nx) == effective_spacing(y, ny);
    case Token::Kind::Literal:
      return x.text() == y.text();
    case Token::Kind::Group:
      return x.delimiter == y.delimiter;
  }
  return false;
}

}  // namespace

bool same_tokens(const TokenStream& a, const TokenStream& b) {
  struct Frame {
    const TokenStream* a;
    const TokenStream* b;
    size_t i;
  };
  List<Frame> stack{{&a, &b, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.a->size() != f.b->size()) return false;
    if (f.i == f.a->size()) {
      stack.pop_back();
      continue;
    }
    const Token& x = (*f.a)[f.i];
    const Token& y = (*f.b)[f.i];
    bool same = same_leaf(x, next_of(*f.a, f.i), y, next_of(*f.b, f.i));
    ++f.i;
    if (!same) return false;
    // Shared contents are equal without a look.
    if (x.is_group() && x.stream != y.stream) stack.push_back({x.stream, y.stream, 0});
  }
  return true;
}

bool is_keyword(std::string_view word) noexcept {
  // The words of each length side by side, so a lookup compares against the
  // few of its own length only: it runs for nearly every identifier the
  // parser and the printer meet, and the engine is built unoptimised. "_" is
  // here too: like a keyword, it never stands where an identifier is
  // expected.
  static constexpr std::string_view kByLength[] = {
      "",
      "_",
      "asdofnifin",
      "boxdynforletmodmutpubreftryuse",
      "Selfelseenumimplloopmoveprivselftruetype",
      "asyncawaitbreakconstcratefalsefinalmacromatchsupertraitwherewhileyield",
      "becomeexternreturnstaticstructtypeofunsafe",
      "unsizedvirtual",
      "abstractcontinueoverride"};
  size_t n = word.size();
  if (n >= sizeof kByLength / sizeof kByLength[0]) return false;
  const std::string_view words = kByLength[n];
  for (size_t at = 0; at < words.size(); at += n) {
    if (std::memcmp(words.data() + at, word.data(), n) == 0) return true;
  }
  return false;
}

std::string dump(const TokenStream& ts) {
  std::string out;
  struct Frame {
    const TokenStream* s;
    size_t i;
    char close;
  };
  List<Frame> stack{{&ts, 0, 0}};
  bool first = true;
  auto sep = [&] {
    if (!first) out += ' ';
    first = false;
  };
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.i == f.s->size()) {
      char close = f.close;
      stack.pop_back();
      if (close == 'N') {
        out += "\xC2\xBB";  // »
      } else if (close) {
        out += close;
      }
      first = false;
      continue;
    }
    const Token& t = (*f.s)[f.i++];
    sep();
    switch (t.kind) {
      case Token::Kind::Ident:
        out += t.ident_string();
        break;
      case Token::Kind::Literal:
        out += t.text();
        break;
      case Token::Kind::Punct:
        out += t.punct;
        if (t.spacing == Spacing::Joint) out += '~';
        break;
      case Token::Kind::Group: {
        static constexpr const char* kOpen[] = {"(", "[", "{", "\xC2\xAB"};
        static constexpr char kClose[] = {')', ']', '}', 'N'};
        int d = static_cast<int>(t.delimiter);
        out += kOpen[d];
        stack.push_back({t.stream, 0, kClose[d]});
        first = true;
        break;
      }
    }
  }
  return out;
}

}  // namespace tlv
