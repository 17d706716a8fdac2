// The C ABI as the bridge sees it: buffers in the format of tlv_engine.h go
// in, the same tokens and spans come back as the entry path gives them, and
// malformed input or an unknown derive is refused with a message, never a
// crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib.h"
#include "syntax/lexer.h"
#include "tlv_engine.h"

namespace {

using tlv::Token;
using tlv::TokenStream;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// The bridge's side of the format, written independently of abi.cpp.
void encode(const TokenStream& ts, std::vector<uint8_t>& out) {
  for (const Token& t : ts) {
    switch (t.kind) {
      case Token::Kind::Ident:
        out.push_back(1);
        put32(out, t.span.id);
        out.push_back(t.raw);
        put32(out, uint32_t(t.text().size()));
        out.insert(out.end(), t.text().begin(), t.text().end());
        break;
      case Token::Kind::Punct:
        out.push_back(2);
        put32(out, t.span.id);
        out.push_back(uint8_t(t.punct));
        out.push_back(t.spacing == tlv::Spacing::Joint);
        break;
      case Token::Kind::Literal:
        out.push_back(3);
        put32(out, t.span.id);
        put32(out, uint32_t(t.text().size()));
        out.insert(out.end(), t.text().begin(), t.text().end());
        break;
      case Token::Kind::Group:
        out.push_back(4);
        put32(out, t.span.id);
        out.push_back(uint8_t(t.delimiter));
        encode(t.inner(), out);
        out.push_back(5);
        break;
    }
  }
}

struct Reader {
  const uint8_t* p;
  size_t n;
  size_t i = 0;
  int texts = 0;
  TokenStream runs;  // the text table, lexed: one parenthesised group a run
  uint32_t u32() {
    uint32_t v = uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 |
                 uint32_t(p[i + 3]) << 24;
    i += 4;
    return v;
  }
  std::string text() {
    uint32_t len = u32();
    std::string s(reinterpret_cast<const char*>(p + i), len);
    i += len;
    return s;
  }
  TokenStream stream() {
    TokenStream ts;
    while (i < n) {
      uint8_t tag = p[i++];
      if (tag == 5) break;
      if (tag == 7) {  // the text table
        runs = tlv::lex(text()).tokens;
        continue;
      }
      if (tag == 6) {  // the next run of the table
        EXPECT_LT(size_t(texts), runs.size());
        if (size_t(texts) >= runs.size()) break;
        tlv::append(ts, runs[texts++].inner());
        continue;
      }
      tlv::Span span{u32()};
      if (tag == 1) {
        bool raw = p[i++];
        ts.push_back(Token::ident(text(), span, raw));
      } else if (tag == 2) {
        char c = char(p[i++]);
        bool joint = p[i++];
        ts.push_back(
            Token::punct_token(c, joint ? tlv::Spacing::Joint : tlv::Spacing::Alone, span));
      } else if (tag == 3) {
        ts.push_back(Token::literal(text(), span));
      } else {
        auto d = tlv::Delimiter(p[i++]);
        ts.push_back(Token::group(d, stream(), span));
      }
    }
    return ts;
  }
};

struct Call {
  int status;
  int texts;  // runs of the engine's own tokens sent as text
  TokenStream tokens;
  std::string message;
  std::vector<uint32_t> spans;  // of the returned tokens, flat in order
};

void collect_spans(const TokenStream& ts, std::vector<uint32_t>& out) {
  for (const Token& t : ts) {
    out.push_back(t.span.id);
    if (t.is_group()) collect_spans(t.inner(), out);
  }
}

Call call(const std::string& derive, const std::vector<uint8_t>& input) {
  tlv_buffer tokens{reinterpret_cast<uint8_t*>(1), 99};  // garbage: must be overwritten
  tlv_buffer message{reinterpret_cast<uint8_t*>(1), 99};
  Call c;
  c.status =
      tlv_expand(derive.data(), derive.size(), input.data(), input.size(), &tokens, &message);
  Reader r{tokens.data, tokens.len, 0, 0, {}};
  c.tokens = r.stream();
  c.texts = r.texts;
  c.message.assign(reinterpret_cast<const char*>(message.data), message.len);
  collect_spans(c.tokens, c.spans);
  tlv_free(tokens);
  tlv_free(message);
  return c;
}

std::vector<uint8_t> encoded(const char* text) {
  tlv::LexResult lexed = tlv::lex(text, 1);
  EXPECT_TRUE(lexed.errors.empty()) << text;
  std::vector<uint8_t> out;
  encode(lexed.tokens, out);
  return out;
}

// What the entry path itself answers, for comparison with the ABI's answer.
tlv::Expansion direct(const char* derive, const char* text) {
  return tlv::expand(*tlv::find_derive(derive), tlv::lex(text, 1).tokens);
}

// Calls the ABI and expects what the entry path answers: status, message,
// tokens and every span.
Call answers_as_direct(const char* derive, const char* item) {
  Call got = call(derive, encoded(item));
  tlv::Expansion want = direct(derive, item);
  EXPECT_EQ(got.status, int(want.status));
  EXPECT_EQ(got.message, want.message);
  EXPECT_TRUE(tlv::same_tokens(got.tokens, want.tokens)) << tlv::dump(got.tokens);
  std::vector<uint32_t> want_spans;
  collect_spans(want.tokens, want_spans);
  EXPECT_EQ(got.spans, want_spans);
  return got;
}

TEST(Abi, CarriesTokensAndSpansBothWaysAsTheEntryPathGivesThem) {
  struct Case {
    const char* derive;
    const char* item;
    int status;
  };
  const Case cases[] = {
      {"BerSequence", "struct S<'a, T> where T: Copy { r#type: &'a [u8], b: Vec<T> }", TLV_ITEMS},
      {"ToStatic", "enum E<'a> { A(Utf8String<'a>), B { x: u8 } }", TLV_ITEMS},
      {"DerSequence", "struct S<'ber> { a: u32 }", TLV_DIAGNOSTIC},
      {"BerSet", "union U { a: u32 }", TLV_DIAGNOSTIC},
      {"BerSequence", "enum E { A }", TLV_STOP},
      {"BerAlias", "struct A(#[tag_explicit(-1)] u32);", TLV_STOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.derive) + " " + c.item);
    Call got = answers_as_direct(c.derive, c.item);
    EXPECT_EQ(got.status, c.status) << got.message;
    if (c.status == TLV_STOP) {
      EXPECT_TRUE(got.tokens.empty());
    }
    if (c.status == TLV_ITEMS) {
      EXPECT_GT(got.texts, 0);
    }
  }
}

// The derives on one item arrive one after the other with the same bytes,
// and the engine keeps the item parsed in between: the answers must not
// depend on what came before.
TEST(Abi, DerivesSharingAnItemAnswerAsIfAlone) {
  const char* x = "struct X<'a> { #[optional] a: Option<&'a [u8]>, b: u32 }";
  const char* y = "struct Y { #[tag_explicit(1)] c: u8 }";
  const char* bad = "struct Z { a: }";
  const std::pair<const char*, const char*> calls[] = {
      {"DerSequence", x},   {"ToStatic", x},   {"ToDerSequence", x}, {"BerSet", y},
      {"DerSequence", bad}, {"ToStatic", bad}, {"BerSequence", x},   {"DerSet", x},
  };
  for (const auto& [derive, item] : calls) {
    SCOPED_TRACE(std::string(derive) + " " + item);
    answers_as_direct(derive, item);
  }
}

TEST(Abi, RefusesMalformedBuffersAndUnknownDerives) {
  auto bytes = [](std::initializer_list<int> b) {
    std::vector<uint8_t> v;
    for (int x : b) v.push_back(uint8_t(x));
    return v;
  };
  struct Case {
    std::string derive;
    std::vector<uint8_t> input;
    const char* message_part;
  };
  const Case cases[] = {
      {"Nope", encoded("struct S;"), "unknown derive `Nope`"},
      {"BerSequenc", encoded("struct S;"), "unknown derive"},
      {"BerSequence", bytes({1, 0, 0}), "truncated"},
      {"BerSequence", bytes({1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 'a'}), "truncated"},
      {"BerSequence", bytes({9}), "unknown tag"},
      {"BerSequence", bytes({5}), "unbalanced close"},
      {"BerSequence", bytes({4, 0, 0, 0, 0, 2}), "unclosed group"},
      {"BerSequence", bytes({4, 0, 0, 0, 0, 7, 5}), "bad delimiter"},
      {"BerSequence", bytes({2, 0, 0, 0, 0, '#', 2}), "bad spacing"},
      {"BerSequence", bytes({2, 0, 0, 0, 0, ' ', 0}), "bad punctuation"},
      {"BerSequence", bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "empty identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.derive + " / " + c.message_part);
    Call got = call(c.derive, c.input);
    EXPECT_EQ(got.status, TLV_BAD_CALL);
    EXPECT_NE(got.message.find(c.message_part), std::string::npos) << got.message;
    EXPECT_TRUE(got.tokens.empty());
  }
}

// Nesting is refused by the parser with its diagnostic while it is merely
// deep, and by the ABI with a stop before it could exhaust the stack.
TEST(Abi, DeepNestingEndsInAMessageNotInACrash) {
  struct Case {
    int depth;
    int status;
  };
  for (Case c : {Case{1000, TLV_DIAGNOSTIC}, Case{100000, TLV_STOP}}) {
    SCOPED_TRACE(c.depth);
    // struct S { b: ((( ... ))) }
    std::vector<uint8_t> input = encoded("struct S");
    input.insert(input.end(), {4, 0, 0, 0, 0, 2});
    TokenStream field = tlv::lex("b:").tokens;
    encode(field, input);
    for (int i = 0; i < c.depth; ++i) input.insert(input.end(), {4, 0, 0, 0, 0, 0});
    for (int i = 0; i < c.depth; ++i) input.push_back(5);
    input.push_back(5);
    Call got = call("BerSequence", input);
    EXPECT_EQ(got.status, c.status) << got.message;
    EXPECT_FALSE(got.message.empty());
  }
}

}  // namespace
