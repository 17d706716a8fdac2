// Fuzz target: the lexer and every whole-stream parser on arbitrary text,
// and the printer on whatever lexes; printing and lexing again must give
// the same trees.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common.h"
#include "syntax/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input's tokens go with it, as each macro call's do.
  tlv::Arena arena;
  tlv::ArenaScope scope(arena);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tlv::LexResult lexed = tlv::lex(text, 1);
  if (!lexed.errors.empty()) {
    for (const tlv::LexError& e : lexed.errors) {
      if (e.message.empty()) tlv_fuzz::fail("lex error without a message", "");
      if (e.offset > size) tlv_fuzz::fail("lex error beyond the text", e.message);
    }
    return 0;
  }
  const tlv::TokenStream& ts = lexed.tokens;

  // Each parser either succeeds or reports a message; none may crash.
  auto item = tlv::parse_derive_input(ts);
  if (!item.ok() && item.error().messages.empty()) tlv_fuzz::fail("item error without message", "");
  auto type = tlv::parse_type(ts);
  if (!type.ok() && type.error().messages.empty()) tlv_fuzz::fail("type error without message", "");
  auto expr = tlv::parse_expr(ts);
  if (!expr.ok() && expr.error().messages.empty()) tlv_fuzz::fail("expr error without message", "");
  auto pred = tlv::parse_where_predicate(ts);
  if (!pred.ok() && pred.error().messages.empty()) tlv_fuzz::fail("pred error without message", "");
  if (item.ok()) {
    auto view = tlv::make_view(std::move(*item));
    (void)view;
  }

  // Two printers, one lexer: each printed form must stand for the same trees.
  std::string compact = tlv::print_compact(ts);
  tlv::LexResult back = tlv::lex(compact);
  if (!back.errors.empty()) tlv_fuzz::fail("compact print does not lex", compact);
  if (!tlv::same_tokens(back.tokens, ts))
    tlv_fuzz::fail("compact print changes the trees", compact);
  std::string pretty = tlv::print_pretty(ts);
  tlv::LexResult back2 = tlv::lex(pretty);
  if (!back2.errors.empty()) tlv_fuzz::fail("pretty print does not lex", pretty);
  if (!tlv::same_tokens(back2.tokens, ts)) tlv_fuzz::fail("pretty print changes the trees", pretty);
  (void)tlv::dump(ts);
  return 0;
}
