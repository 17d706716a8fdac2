// The C side of the bridge: checks and decodes the caller's token buffer,
// runs the derive, encodes the answer. It is the one place where C++ meets
// rustc's process, so nothing may leave it by exception or abort.
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "lib.h"
#include "support/list.h"
#include "tlv_engine.h"

namespace {

using tlv::Delimiter;
using tlv::Spacing;
using tlv::Span;
using tlv::Token;
using tlv::TokenStream;

enum : uint8_t {
  kIdent = 1,
  kPunct = 2,
  kLiteral = 3,
  kOpen = 4,
  kClose = 5,
  kText = 6,
  kTexts = 7
};

struct BadBuffer {
  const char* what;
  size_t offset;
};

// Far beyond what the parser accepts (kMaxNesting), and shallow enough that
// the recursive walks over finished trees (copying, printing, freeing) stay
// well inside the stack of rustc's thread.
constexpr size_t kMaxDepth = 4096;
struct TooDeep {};

class Reader {
 public:
  Reader(const uint8_t* data, size_t len) : p_(data), len_(len) {}

  bool done() const { return pos_ >= len_; }
  size_t pos() const { return pos_; }

  uint8_t u8() {
    need(1);
    return p_[pos_++];
  }
  uint32_t u32() {
    need(4);
    uint32_t v = uint32_t(p_[pos_]) | uint32_t(p_[pos_ + 1]) << 8 | uint32_t(p_[pos_ + 2]) << 16 |
                 uint32_t(p_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  std::string_view text() {
    uint32_t n = u32();
    need(n);
    std::string_view s(reinterpret_cast<const char*>(p_ + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  void need(size_t n) const {
    if (len_ - pos_ < n) throw BadBuffer{"truncated token buffer", pos_};
  }
  const uint8_t* p_;
  size_t len_;
  size_t pos_ = 0;
};

// Groups nest through an explicit stack, so a deep input cannot exhaust the
// C++ stack here; the parser bounds the depth it accepts on its own.
TokenStream decode(const uint8_t* data, size_t len) {
  Reader r(data, len);
  struct Frame {
    TokenStream outer;
    Delimiter delimiter;
    Span span{};
  };
  tlv::List<Frame> stack;
  TokenStream current;
  while (!r.done()) {
    size_t at = r.pos();
    switch (r.u8()) {
      case kIdent: {
        Span span{r.u32()};
        uint8_t raw = r.u8();
        std::string_view name = r.text();
        if (raw > 1) throw BadBuffer{"bad raw flag", at};
        if (name.empty()) throw BadBuffer{"empty identifier", at};
        current.push_back(Token::ident(name, span, raw == 1));
        break;
      }
      case kPunct: {
        Span span{r.u32()};
        uint8_t c = r.u8();
        uint8_t spacing = r.u8();
        if (spacing > 1) throw BadBuffer{"bad spacing", at};
        if (c < 0x21 || c > 0x7e) throw BadBuffer{"bad punctuation character", at};
        current.push_back(
            Token::punct_token(char(c), spacing ? Spacing::Joint : Spacing::Alone, span));
        break;
      }
      case kLiteral: {
        Span span{r.u32()};
        std::string_view text = r.text();
        if (text.empty()) throw BadBuffer{"empty literal", at};
        current.push_back(Token::literal(text, span));
        break;
      }
      case kOpen: {
        Span span{r.u32()};
        uint8_t d = r.u8();
        if (d > 3) throw BadBuffer{"bad delimiter", at};
        if (stack.size() >= kMaxDepth) throw TooDeep{};
        stack.push_back(Frame{std::move(current), Delimiter(d), span});
        current = TokenStream();
        break;
      }
      case kClose: {
        if (stack.empty()) throw BadBuffer{"unbalanced close", at};
        Frame f = std::move(stack.back());
        stack.pop_back();
        Token g = Token::group(f.delimiter, std::move(current), f.span);
        current = std::move(f.outer);
        current.push_back(std::move(g));
        break;
      }
      default:
        throw BadBuffer{"unknown tag", at};
    }
  }
  if (!stack.empty()) throw BadBuffer{"unclosed group", len};
  return current;
}

// The bytes go into a std::string rather than a vector: its members are
// compiled once, optimised, in the C++ runtime library, while the vector's
// would be instantiated here at the bridge's -O0 and run per token.
class Writer {
 public:
  std::string out;

  void u8(uint8_t v) { out.push_back(char(v)); }
  void u32(uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(b, 4);
  }
  void text(std::string_view s) {
    u32(uint32_t(s.size()));
    out.append(s.data(), s.size());
  }
};

// Most of an answer is the engine's own tokens with the call-site span. The
// bridge rebuilds such runs from text with rustc's lexer instead of with one
// proc_macro call per token, which was most of what a derive cost the
// compiler. A run holds call-site leaves and groups made only of them; an
// invisible group has no text, and a Joint punct may not end a run, since
// text would lose the join to what follows it.
class Encoder {
 public:
  explicit Encoder(Writer& w) : w_(w) {}

  // The runs' table, which goes in front of the trees.
  const std::string& texts() const { return texts_; }

  void stream(const TokenStream& ts) {
    // Plain pointers and a frame pointer that moves only with the stack:
    // these loops run for every token of the answer, unoptimised.
    tlv::List<Frame> stack;
    stack.push_back(Frame{ts.data(), ts.data() + ts.size(), 0});
    Frame* f = &stack.back();
    for (;;) {
      if (f->at == f->end) {
        stack.pop_back();
        if (stack.empty()) break;
        w_.u8(kClose);
        f = &stack.back();
        continue;
      }
      const Token* end = run_end(f->at, f->end);
      if (end != f->at) {
        text(f->at, end);
        f->at = end;
        continue;
      }
      const Token& t = *f->at++;
      if (t.kind != Token::Kind::Group) {
        leaf(t);
        continue;
      }
      w_.u8(kOpen);
      w_.u32(t.span.id);
      w_.u8(uint8_t(t.delimiter));
      const TokenStream& inner = *t.stream;
      stack.push_back(Frame{inner.data(), inner.data() + inner.size(), 0});
      f = &stack.back();
    }
  }

 private:
  struct Frame {
    const Token* at;
    const Token* end;
    char close;  // text only
  };

  // Runs shorter than this are cheaper for the bridge token by token.
  static constexpr size_t kMinRun = 4;

  // The end of the run of plain trees from `from`, or `from` when the run is
  // too short to pay.
  const Token* run_end(const Token* from, const Token* limit) {
    const Token* end = from;
    size_t count = 0;
    while (end < limit && end->call_site_tree()) {
      count += end->kind == Token::Kind::Group ? 2 + end->stream->size() : 1;
      ++end;
    }
    while (end > from && end[-1].kind == Token::Kind::Punct && end[-1].spacing == Spacing::Joint) {
      --end;
      --count;
    }
    return count >= kMinRun ? end : from;
  }

  void leaf(const Token& t) {
    switch (t.kind) {
      case Token::Kind::Ident:
        w_.u8(kIdent);
        w_.u32(t.span.id);
        w_.u8(t.raw ? 1 : 0);
        w_.text(t.text());
        break;
      case Token::Kind::Punct:
        w_.u8(kPunct);
        w_.u32(t.span.id);
        w_.u8(uint8_t(t.punct));
        w_.u8(t.spacing == Spacing::Joint ? 1 : 0);
        break;
      case Token::Kind::Literal:
        w_.u8(kLiteral);
        w_.u32(t.span.id);
        w_.text(t.text());
        break;
      case Token::Kind::Group:
        break;  // not a leaf
    }
  }

  // Text that rustc's lexer reads back as exactly these trees: a space between
  // tokens except after a Joint punct before a punct and in a lifetime. Each
  // run goes into one table of parenthesised runs, lexed by the bridge in a
  // single call: rustc registers a source file per lexed text.
  void text(const Token* from, const Token* to) {
    std::string& out = texts_;
    out += '(';
    tlv::List<Frame>& stack = text_stack_;  // reused: one per run adds up
    stack.clear();
    stack.push_back(Frame{from, to, 0});
    Frame* f = &stack.back();  // moves only when the stack does
    bool glue = true;          // no space before the next token
    for (;;) {
      if (f->at == f->end) {
        if (f->close) out += f->close;
        stack.pop_back();
        if (stack.empty()) break;
        f = &stack.back();
        glue = false;
        continue;
      }
      const Token& t = *f->at++;
      if (!glue) out += ' ';
      glue = false;
      switch (t.kind) {
        case Token::Kind::Ident:
          if (t.raw) out += "r#";
          out.append(t.text_data, t.text_size);
          break;
        case Token::Kind::Literal:
          out.append(t.text_data, t.text_size);
          break;
        case Token::Kind::Punct: {
          out += t.punct;
          const Token* n = f->at < f->end ? f->at : nullptr;
          glue =
              t.spacing == Spacing::Joint && n &&
              (n->kind == Token::Kind::Punct || (t.punct == '\'' && n->kind == Token::Kind::Ident));
          break;
        }
        case Token::Kind::Group: {
          static constexpr char kOpen[] = {'(', '[', '{'};
          static constexpr char kClose[] = {')', ']', '}'};
          int d = static_cast<int>(t.delimiter);
          out += kOpen[d];
          const TokenStream& inner = *t.stream;
          stack.push_back(Frame{inner.data(), inner.data() + inner.size(), kClose[d]});
          f = &stack.back();
          glue = true;
          break;
        }
      }
    }
    out += ") ";
    w_.u8(kText);
  }

  Writer& w_;
  std::string texts_;
  tlv::List<Frame> text_stack_;
};

// Hands the parts, one after the other, to the caller in memory that
// tlv_free releases. On allocation failure the buffer stays empty: the status
// still tells the caller what happened.
tlv_buffer to_buffer(std::initializer_list<std::string_view> parts) {
  tlv_buffer b{nullptr, 0};
  size_t len = 0;
  for (std::string_view part : parts) len += part.size();
  if (len == 0) return b;
  auto* p = static_cast<uint8_t*>(std::malloc(len));
  if (!p) return b;
  b.data = p;
  b.len = len;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    std::memcpy(p, part.data(), part.size());
    p += part.size();
  }
  return b;
}

int fail(int status, std::string_view text, tlv_buffer* tokens, tlv_buffer* message) noexcept {
  std::free(tokens->data);
  *tokens = tlv_buffer{nullptr, 0};
  std::free(message->data);
  *message = to_buffer({text});
  return status;
}

// rustc hands an item to each derive on it in turn, and the bytes are the
// same each time, spans included: they travel as positions. So the last item
// stays parsed, in an arena of its own, until different bytes come. Per
// thread, and never freed at exit: a destructor there could outlive the
// library.
struct LastItem {
  std::string bytes;
  tlv::Arena arena;
  tlv::Prepared prepared;
};
thread_local LastItem* t_last_item = nullptr;

// The item of `input`, parsed now or kept from the call before.
const tlv::Prepared& prepared_item(const uint8_t* input, size_t input_len) {
  LastItem* last = t_last_item;
  std::string_view bytes(reinterpret_cast<const char*>(input), input_len);
  if (last && last->prepared.view && last->bytes == bytes) return last->prepared;
  t_last_item = nullptr;
  delete last;
  tlv::Box<LastItem> item(new LastItem);
  {
    tlv::ArenaScope scope(item->arena);
    item->prepared = tlv::prepare(decode(input, input_len));
  }
  item->bytes.assign(bytes.data(), bytes.size());
  t_last_item = item.release();
  return t_last_item->prepared;
}

int run(std::string_view name, const uint8_t* input, size_t input_len, tlv_buffer* tokens,
        tlv_buffer* message) {
  const tlv::DeriveInfo* info = tlv::find_derive(name);
  if (!info) {
    return fail(TLV_BAD_CALL, "unknown derive `" + std::string(name) + "`", tokens, message);
  }
  // Every token of this call lives in this arena and goes with it.
  tlv::Arena arena;
  tlv::ArenaScope scope(arena);
  const tlv::Prepared* item;
  try {
    item = &prepared_item(input, input_len);
  } catch (const TooDeep&) {
    return fail(TLV_STOP,
                "the item nests delimiters more than " + std::to_string(kMaxDepth) + " levels deep",
                tokens, message);
  } catch (const BadBuffer& e) {
    return fail(
        TLV_BAD_CALL,
        std::string("malformed token buffer: ") + e.what + " at byte " + std::to_string(e.offset),
        tokens, message);
  }
  tlv::Expansion ex = item->view ? tlv::expand(*info, *item->view) : item->refusal;
  Writer trees;
  trees.out.reserve(input_len * 2 + 256);
  Encoder encoder(trees);
  encoder.stream(ex.tokens);
  // The text table, if any, goes in front of the trees.
  Writer head;
  if (!encoder.texts().empty()) {
    head.u8(kTexts);
    head.u32(uint32_t(encoder.texts().size()));
  }
  *tokens = to_buffer({head.out, encoder.texts(), trees.out});
  if (!trees.out.empty() && !tokens->data) throw std::bad_alloc();
  *message = to_buffer({ex.message});
  if (!ex.message.empty() && !message->data) throw std::bad_alloc();
  switch (ex.status) {
    case tlv::Expansion::Status::Items:
      return TLV_ITEMS;
    case tlv::Expansion::Status::Stop:
      return TLV_STOP;
    case tlv::Expansion::Status::Diagnostic:
      return TLV_DIAGNOSTIC;
  }
  return fail(TLV_STOP, "internal error: the engine returned an unknown status", tokens, message);
}

}  // namespace

extern "C" int tlv_expand(const char* derive, size_t derive_len, const uint8_t* input,
                          size_t input_len, tlv_buffer* tokens, tlv_buffer* message) {
  if (!tokens || !message) return TLV_BAD_CALL;
  *tokens = tlv_buffer{nullptr, 0};
  *message = tlv_buffer{nullptr, 0};
  if ((!derive && derive_len) || (!input && input_len)) {
    return fail(TLV_BAD_CALL, "null pointer with a non-zero length", tokens, message);
  }
  std::string_view name(derive ? derive : "", derive_len);
  try {
    return run(name, input, input_len, tokens, message);
  } catch (const std::bad_alloc&) {
    return fail(TLV_STOP, "internal error: out of memory while expanding the derive", tokens,
                message);
  } catch (const std::exception& e) {
    // Building the text may itself fail for want of memory; the fixed text
    // needs no allocation beyond the caller's buffer.
    try {
      return fail(TLV_STOP, std::string("internal error: ") + e.what(), tokens, message);
    } catch (...) {
      return fail(TLV_STOP, "internal error: exception while expanding the derive", tokens,
                  message);
    }
  } catch (...) {
    return fail(TLV_STOP, "internal error: unknown exception while expanding the derive", tokens,
                message);
  }
}

extern "C" void tlv_free(tlv_buffer buffer) { std::free(buffer.data); }
