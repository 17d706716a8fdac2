// Templates that read like the Rust they produce: Rust text with named holes
// `#name`, lexed once and filled with token streams. Template tokens get the
// call-site span; what fills a hole keeps its own spans.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "syntax/token.h"

namespace tlv {

// A hole's name and what fills it, written `{"name", &tokens}`. A plain
// aggregate: std::pair would instantiate its constructor once per length of
// name literal.
struct Hole {
  std::string_view name;
  const TokenStream* value;
};

// `tmpl` must be a string with static storage: its lexed form is cached by
// address. Every `#name` must have a hole; a hole without one is a bug of
// the engine, which the checked builds stop at (support/check.h) and the
// others fill with nothing. `#[` is an attribute, not a hole.
TokenStream quote(const char* tmpl, std::initializer_list<Hole> holes = {});

// The Rust text of a string literal holding `text`, every character that
// would end or bend it escaped.
std::string string_literal(std::string_view text);

// Lexes a snippet with call-site spans (for small generated fragments).
TokenStream tokens_of(std::string_view text);

}  // namespace tlv
