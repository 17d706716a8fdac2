// Fuzz target: the finishing step for any item the parser takes. The input
// is the item; the impls are one of each shape the generators write (items
// before them, an attribute, own lifetime and type parameters, own
// predicates), finished with and without the added bounds.
#include "expand/finish.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common.h"
#include "syntax/parse.h"

namespace {

tlv::Emitted impls() {
  tlv::Emitted out;
  out.add(tlv::lex("extern crate tlvcore;").tokens);
  out.add(tlv::ber_impl_of(tlv::lex("tlvcore::Tagged").tokens, {},
                           tlv::lex("const TAG: u8 = 0;").tokens));
  tlv::Impl toder =
      tlv::impl_of(tlv::lex("tlvcore::ToDer").tokens, tlv::lex("U: Clone, 'ber: 'a").tokens, {});
  toder.attrs = tlv::lex("#[cfg(feature = \"std\")]").tokens;
  auto params = tlv::lex("<'ber, U: Copy, const N: usize>").tokens;
  tlv::Cursor c(params);
  toder.params = std::move(tlv::parse_generics(c)->params);
  out.add(std::move(toder));
  out.add(tlv::lex("fn after() {}").tokens);
  return out;
}

void check(const tlv::Finished& finished) {
  std::string text = tlv::print_pretty(finished.tokens);
  tlv::LexResult again = tlv::lex(text);
  if (!again.errors.empty()) tlv_fuzz::fail("finished output does not lex", text);
  if (!tlv::same_tokens(again.tokens, finished.tokens))
    tlv_fuzz::fail("finished output reads back differently", text);
  if (finished.diagnostics.size() > 1) tlv_fuzz::fail("more than one conflict reported", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input's tokens go with it, as each macro call's do.
  tlv::Arena arena;
  tlv::ArenaScope scope(arena);
  std::string_view item_text(reinterpret_cast<const char*>(data), size);
  tlv::LexResult item_tokens = tlv::lex(item_text, 1);
  if (!item_tokens.errors.empty()) return -1;
  auto item = tlv::parse_derive_input(item_tokens.tokens);
  if (!item.ok()) return -1;
  auto view = tlv::make_view(std::move(*item));
  if (!view.ok()) return -1;
  check(tlv::finish(**view, impls()));
  check(tlv::finish(**view, impls(), tlv::AddedBounds::None));
  return 0;
}
