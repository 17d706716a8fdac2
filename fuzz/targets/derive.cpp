// Fuzz target, built once per derive (TLV_FUZZ_DERIVE names it): the whole
// entry path on text that lexes and parses as an item. Input that is no
// item is kept out of the corpus, so mutation stays where the derive works.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common.h"
#include "syntax/parse.h"

#ifndef TLV_FUZZ_DERIVE
#error "TLV_FUZZ_DERIVE must name one of the registered derives"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input's tokens go with it, as each macro call's do.
  tlv::Arena arena;
  tlv::ArenaScope scope(arena);
  static const tlv::DeriveInfo* derive = tlv::find_derive(TLV_FUZZ_DERIVE);
  if (!derive) tlv_fuzz::fail("derive not registered", TLV_FUZZ_DERIVE);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tlv::LexResult lexed = tlv::lex(text, 1);
  if (!lexed.errors.empty()) return -1;
  if (!tlv::parse_derive_input(lexed.tokens).ok()) return -1;
  tlv::Expansion e = tlv::expand(*derive, lexed.tokens);
  tlv_fuzz::check_expansion(e);
  return 0;
}
