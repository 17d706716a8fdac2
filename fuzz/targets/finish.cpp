// Fuzz target: the finishing step on arbitrary token streams. The input is
// an item, a line "@@", and the template stream; without the line a fixed
// item with lifetimes, type and const parameters and a where clause is used.
#include "expand/finish.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common.h"
#include "syntax/parse.h"

namespace {

const char kDefaultItem[] =
    "struct S<'a, 'b: 'a, T: Clone = u8, const N: usize = 3> where T: Copy "
    "{ a: &'a [T; N], b: Option<T::Out>, c: m!(x), d: &'b u8 }";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input's tokens go with it, as each macro call's do.
  tlv::Arena arena;
  tlv::ArenaScope scope(arena);
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::string_view item_text = kDefaultItem, templ = all;
  size_t cut = all.find("\n@@\n");
  if (cut != std::string_view::npos) {
    item_text = all.substr(0, cut);
    templ = all.substr(cut + 4);
  }
  tlv::LexResult item_tokens = tlv::lex(item_text, 1);
  if (!item_tokens.errors.empty()) return -1;
  auto item = tlv::parse_derive_input(item_tokens.tokens);
  if (!item.ok()) return -1;
  auto view = tlv::make_view(std::move(*item));
  if (!view.ok()) return -1;
  tlv::LexResult stream = tlv::lex(templ, 100000);
  if (!stream.errors.empty()) return -1;

  auto finished = tlv::finish(**view, stream.tokens);
  if (!finished.ok()) {
    const tlv::Error& e = finished.error();
    if (!e.is_stop() || e.messages.size() != 1)
      tlv_fuzz::fail("finish failed other than with one stop",
                     e.messages.empty() ? "" : e.message());
    if (e.message().rfind("Failed to parse gen_impl: Error(", 0) != 0)
      tlv_fuzz::fail("unexpected stop text", e.message());
    return 0;
  }
  std::string text = tlv::print_pretty(finished->tokens);
  tlv::LexResult again = tlv::lex(text);
  if (!again.errors.empty()) tlv_fuzz::fail("finished output does not lex", text);
  if (!tlv::same_tokens(again.tokens, finished->tokens))
    tlv_fuzz::fail("finished output reads back differently", text);
  return 0;
}
