// Filling templates: each template text is lexed once and kept by address,
// every later use only copies tokens and splices the holes.
#include "syntax/quote.h"

#include <cassert>
#include <unordered_map>

#include "syntax/lexer.h"

namespace tlv {
namespace {

bool hole_at(const TokenStream& ts, size_t i) {
  return i + 1 < ts.size() && ts[i].is_punct('#') && ts[i + 1].is_ident();
}

// The lexer joins a punct to the `#` of a hole after it, a join to what the
// hole turns into was never written: `self.#ident` and `<#ty as X>` get the
// spacing of `self.x` and `<T as X>`. (`'#` never lexes as a punct: no
// lifetime is at stake.)
// Templates nest only as deep as their text, so recursion is safe here.
TokenStream unjoin_before_holes(const TokenStream& ts) {
  TokenStream out;
  out.reserve(ts.size());
  for (size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (t.is_group()) {
      out.push_back(Token::group(t.delimiter, unjoin_before_holes(t.inner()), t.span));
      continue;
    }
    out.push_back(t);
    if (t.kind == Token::Kind::Punct && hole_at(ts, i + 1)) {
      out.back().spacing = Spacing::Alone;
    }
  }
  return out;
}

const TokenStream& lexed_template(const char* tmpl) {
  static std::unordered_map<const char*, TokenStream> cache;
  auto it = cache.find(tmpl);
  if (it != cache.end()) return it->second;
  LexResult r = lex(tmpl);
  assert(r.errors.empty() && "template does not lex");
  return cache.emplace(tmpl, unjoin_before_holes(r.tokens)).first->second;
}

const TokenStream* find_hole(std::string_view name, std::initializer_list<Hole> holes) {
  for (const Hole& h : holes) {
    if (h.first == name) return h.second;
  }
  return nullptr;
}

// Groups that hold no hole are shared with the cached template, so only the
// path down to each hole is copied.
bool has_hole(const TokenStream& ts) {
  for (size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (hole_at(ts, i)) return true;
    if (t.is_group() && has_hole(t.inner())) return true;
  }
  return false;
}

void fill(const TokenStream& tmpl, std::initializer_list<Hole> holes, TokenStream& out) {
  for (size_t i = 0; i < tmpl.size(); ++i) {
    const Token& t = tmpl[i];
    if (hole_at(tmpl, i)) {
      const TokenStream* value = find_hole(tmpl[i + 1].text, holes);
      assert(value && "template hole without a value");
      if (value) append(out, *value);
      ++i;
      continue;
    }
    if (t.is_group() && has_hole(t.inner())) {
      TokenStream inner;
      inner.reserve(t.inner().size());
      fill(t.inner(), holes, inner);
      out.push_back(Token::group(t.delimiter, std::move(inner), t.span));
      continue;
    }
    out.push_back(t);
  }
}

}  // namespace

TokenStream quote(const char* tmpl, std::initializer_list<Hole> holes) {
  const TokenStream& lexed = lexed_template(tmpl);
  TokenStream out;
  out.reserve(lexed.size());
  fill(lexed, holes, out);
  return out;
}

TokenStream tokens_of(std::string_view text) {
  LexResult r = lex(text);
  assert(r.errors.empty() && "snippet does not lex");
  return std::move(r.tokens);
}

}  // namespace tlv
