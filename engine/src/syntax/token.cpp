// Building, comparing and dumping token trees. Walks that follow groups keep
// their own stack: a stream may nest far deeper than the call stack allows.
#include "syntax/token.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace tlv {

Token Token::ident(std::string_view name, Span span, bool raw) {
  Token t;
  t.kind = Kind::Ident;
  t.text = std::string(name);
  t.span = span;
  t.raw = raw;
  return t;
}

Token Token::punct_token(char c, Spacing spacing, Span span) {
  Token t;
  t.kind = Kind::Punct;
  t.punct = c;
  t.spacing = spacing;
  t.span = span;
  return t;
}

Token Token::literal(std::string_view text, Span span) {
  Token t;
  t.kind = Kind::Literal;
  t.text = std::string(text);
  t.span = span;
  return t;
}

Token Token::group(Delimiter d, TokenStream inner, Span span) {
  Token t;
  t.kind = Kind::Group;
  t.delimiter = d;
  t.span = span;
  // Not a const object, so that release may empty it once it is the last
  // owner.
  t.stream = std::make_shared<TokenStream>(std::move(inner));
  return t;
}

// Copying first keeps `t = t.inner()[0]` sound: the old contents go only
// after the new value is safe.
Token& Token::operator=(const Token& o) {
  Token copy(o);
  return *this = std::move(copy);
}

// The old contents are released through the worklist, not by the plain
// shared_ptr assignment, which would free a deep tree recursively.
Token& Token::operator=(Token&& o) noexcept {
  if (this == &o) return *this;
  std::shared_ptr<const TokenStream> old = std::move(stream);
  kind = o.kind;
  punct = o.punct;
  spacing = o.spacing;
  delimiter = o.delimiter;
  raw = o.raw;
  text = std::move(o.text);
  span = o.span;
  stream = std::move(o.stream);
  if (old) release(std::move(old));
  return *this;
}

void Token::release(std::shared_ptr<const TokenStream> s) noexcept {
  if (s.use_count() > 1) return;  // shared: only a count goes down
  auto nested = [](const Token& t) { return t.stream != nullptr; };
  if (std::none_of(s->begin(), s->end(), nested)) return;  // freeing it stays shallow
  std::vector<std::shared_ptr<const TokenStream>> work;
  work.push_back(std::move(s));
  while (!work.empty()) {
    std::shared_ptr<const TokenStream> last = std::move(work.back());
    work.pop_back();
    if (last.use_count() > 1) continue;
    // Sole owner of a stream Token::group made non-const: its groups' contents
    // move to the worklist, and its tokens then die without nested contents.
    for (Token& t : const_cast<TokenStream&>(*last)) {
      if (t.stream) work.push_back(std::move(t.stream));
    }
  }
}

void append(TokenStream& to, const TokenStream& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Most streams appended are fresh results: moving their tokens spares a copy
// of every text and a reference count per group.
void append(TokenStream& to, TokenStream&& from) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

bool puncts_glue(char a, char b) {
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

Spacing effective_spacing(const Token& t, const Token* next) {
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
      return x.raw == y.raw && x.text == y.text;
    case Token::Kind::Punct:
      return x.punct == y.punct && effective_spacing(x, nx) == effective_spacing(y, ny);
    case Token::Kind::Literal:
      return x.text == y.text;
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
  std::vector<Frame> stack{{&a, &b, 0}};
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
    if (x.is_group() && x.stream != y.stream) stack.push_back({x.stream.get(), y.stream.get(), 0});
  }
  return true;
}

bool is_keyword(std::string_view word) {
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
  std::vector<Frame> stack{{&ts, 0, 0}};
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
        out += t.text;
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
        stack.push_back({t.stream.get(), 0, kClose[d]});
        first = true;
        break;
      }
    }
  }
  return out;
}

}  // namespace tlv
