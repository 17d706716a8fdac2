// Fuzz target: the C ABI as the bridge calls it. The first byte picks the
// derive (or a bad name); the second picks whether the rest is a raw token
// buffer or Rust text that is lexed and encoded the way the bridge writes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common.h"
#include "tlv_engine.h"

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Explicit stack: the text may nest deeper than the harness's own stack.
void encode(const tlv::TokenStream& top, std::vector<uint8_t>& out) {
  struct Frame {
    const tlv::TokenStream* ts;
    size_t i;
  };
  std::vector<Frame> stack{{&top, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.i == f.ts->size()) {
      stack.pop_back();
      if (!stack.empty()) out.push_back(5);
      continue;
    }
    const tlv::Token& t = (*f.ts)[f.i++];
    switch (t.kind) {
      case tlv::Token::Kind::Ident:
        out.push_back(1);
        put32(out, t.span.id);
        out.push_back(t.raw);
        put32(out, uint32_t(t.text_size));
        out.insert(out.end(), t.text_data, t.text_data + t.text_size);
        break;
      case tlv::Token::Kind::Punct:
        out.push_back(2);
        put32(out, t.span.id);
        out.push_back(uint8_t(t.punct));
        out.push_back(t.spacing == tlv::Spacing::Joint);
        break;
      case tlv::Token::Kind::Literal:
        out.push_back(3);
        put32(out, t.span.id);
        put32(out, uint32_t(t.text_size));
        out.insert(out.end(), t.text_data, t.text_data + t.text_size);
        break;
      case tlv::Token::Kind::Group:
        out.push_back(4);
        put32(out, t.span.id);
        out.push_back(uint8_t(t.delimiter));
        stack.push_back({&t.inner(), 0});
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input's tokens go with it, as each macro call's do.
  tlv::Arena arena;
  tlv::ArenaScope scope(arena);
  if (size < 2) return -1;
  const auto& reg = tlv::registry();
  std::string name = data[0] < reg.size() ? reg[data[0]].name : std::string("NoSuchDerive");
  std::vector<uint8_t> buffer;
  if (data[1] & 1) {
    tlv::LexResult lexed =
        tlv::lex(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), 1);
    if (!lexed.errors.empty()) return -1;
    encode(lexed.tokens, buffer);
  } else {
    buffer.assign(data + 2, data + size);
  }
  tlv_buffer tokens{nullptr, 0}, message{nullptr, 0};
  // A null pointer for an empty buffer is what an empty Rust Vec may hand over.
  int status = tlv_expand(name.data(), name.size(), buffer.empty() ? nullptr : buffer.data(),
                          buffer.size(), &tokens, &message);
  if (status < TLV_ITEMS || status > TLV_BAD_CALL)
    tlv_fuzz::fail("status out of range", std::to_string(status));
  if (status != TLV_ITEMS && message.len == 0)
    tlv_fuzz::fail("refusal without a message", std::to_string(status));
  if ((status == TLV_STOP || status == TLV_BAD_CALL) && tokens.len != 0)
    tlv_fuzz::fail("refusal with tokens", std::to_string(status));
  if (data[0] >= reg.size() && status != TLV_BAD_CALL)
    tlv_fuzz::fail("unknown derive accepted", name);
  tlv_free(tokens);
  tlv_free(message);
  return 0;
}
