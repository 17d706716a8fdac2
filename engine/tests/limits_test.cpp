// Hostile items: nesting far past any real struct, through the entry path,
// the C ABI and tlvderive, must end in a stop or a diagnostic with a message
// (or in items when the depth is harmless), never in a crash. Also the
// inputs the fuzz targets found, kept as rows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lib.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"
#include "tlv_engine.h"

namespace tlv {
namespace {

std::string times(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// `open`^n `core` `close`^n.
std::string nest(const std::string& open, const std::string& core, const std::string& close,
                 size_t n) {
  return times(open, n) + core + times(close, n);
}

enum class Way { Items, Stop, Diagnostic, LexError };

const char* way_name(Way w) {
  switch (w) {
    case Way::Items:
      return "items";
    case Way::Stop:
      return "stop";
    case Way::Diagnostic:
      return "diagnostic";
    case Way::LexError:
      return "lex error";
  }
  return "?";
}

struct Row {
  const char* name;
  const char* derive;
  std::function<std::string()> item;
  Way way;
  const char* message;  // a part of the stop, diagnostic or lex message
};

const char kTooDeep[] = "nested too deeply";

// The parser refuses nesting beyond 256; trees of any depth are built,
// printed and freed without recursion. Rows sit far beyond the bound, and
// just inside it where that matters.
std::vector<Row> rows() {
  return {
      {"10,000 parentheses in default", "DerSequence",
       [] { return "struct S { #[default(" + nest("(", "0", ")", 10000) + ")] a: u32 }"; },
       Way::Stop, kTooDeep},
      {"a million parentheses in default", "BerSequence",
       [] { return "struct S { #[default(" + nest("(", "0", ")", 1000000) + ")] a: u32 }"; },
       Way::Stop, kTooDeep},
      {"300 parentheses in default, past the parser's bound", "DerSequence",
       [] { return "struct S { #[default(" + nest("(", "0", ")", 300) + ")] a: u32 }"; }, Way::Stop,
       kTooDeep},
      {"200 parentheses in default still expand", "DerSequence",
       [] { return "struct S { #[default(" + nest("(", "0", ")", 200) + ")] a: u32 }"; },
       Way::Items, ""},
      {"ToStatic reads no default", "ToStatic",
       [] { return "struct S { #[default(" + nest("(", "0", ")", 3000) + ")] a: u32 }"; },
       Way::Items, ""},
      {"type nested 10,000 deep in generics", "BerSequence",
       [] { return "struct S { a: " + nest("Option<", "u8", ">", 10000) + " }"; }, Way::Diagnostic,
       kTooDeep},
      {"type nested 10,000 deep in references", "DerSet",
       [] { return "struct S { a: " + times("&", 10000) + "u8 }"; }, Way::Diagnostic, kTooDeep},
      {"type nested 10,000 deep in fn pointers", "ToStatic",
       [] { return "struct S { a: " + times("fn() -> ", 10000) + "u8 }"; }, Way::Diagnostic,
       kTooDeep},
      {"tuple type 3,000 deep", "BerAlias",
       [] { return "struct S(" + nest("(", "u8", ",)", 3000) + ");"; }, Way::Diagnostic, kTooDeep},
      {"array type 3,000 deep", "ToDerSequence",
       [] { return "struct S { a: " + nest("[", "u8", "; 1]", 3000) + " }"; }, Way::Diagnostic,
       kTooDeep},
      {"trait objects 5,000 deep", "DerAlias",
       [] { return "struct S(" + nest("Box<dyn A<", "u8", ">>", 5000) + ");"; }, Way::Diagnostic,
       kTooDeep},
      {"bound of a parameter 10,000 deep", "BerSet",
       [] { return "struct S<T: " + nest("A<", "u8", ">", 10000) + "> { a: T }"; }, Way::Diagnostic,
       kTooDeep},
      {"where predicate 10,000 deep", "DerSequence",
       [] { return "struct S<T> where T: " + nest("A<", "u8", ">", 10000) + " { a: T }"; },
       Way::Diagnostic, kTooDeep},
      {"const parameter default in 3,000 blocks", "ToStatic",
       [] { return "struct S<const N: usize = " + nest("{", "3", "}", 3000) + "> { a: [u8; N] }"; },
       Way::Diagnostic, kTooDeep},
      {"10,000 prefix minus signs in default", "BerSequence",
       [] { return "struct S { #[default(" + times("- ", 10000) + "1)] a: i32 }"; }, Way::Stop,
       kTooDeep},
      {"10,000 nested closures in default", "DerSet",
       [] { return "struct S { #[default(" + times("|x| ", 10000) + "0)] a: u8 }"; }, Way::Stop,
       kTooDeep},
      {"3,000 nested blocks in default", "BerSet",
       [] { return "struct S { #[default(" + nest("{", "0", "}", 3000) + ")] a: u8 }"; }, Way::Stop,
       kTooDeep},
      {"10,000 prefix operators in map_err", "DerSequence",
       [] { return "struct S { #[map_err(" + times("- ", 10000) + "f)] a: u8 }"; }, Way::Stop,
       kTooDeep},
      // Chains that grow to the left are read in a loop: long, not deep.
      {"100,000 additions in default", "BerSequence",
       [] { return "struct S { #[default(" + times("1 + ", 100000) + "1)] a: u32 }"; }, Way::Items,
       ""},
      {"10,000 casts in default", "DerSequence",
       [] { return "struct S { #[default(1" + times(" as u8", 10000) + ")] a: u8 }"; }, Way::Items,
       ""},
      {"10,000 method calls in default", "BerSet",
       [] { return "struct S { #[default(x" + times(".f()", 10000) + ")] a: u8 }"; }, Way::Items,
       ""},
      {"path of 10,000 segments", "DerSet",
       [] { return "struct S { a: a" + times("::a", 10000) + " }"; }, Way::Items, ""},
      {"10,000 fields", "DerSequence",
       [] {
         std::string fields;
         for (int i = 0; i < 10000; ++i) fields += "f" + std::to_string(i) + ": u8, ";
         return "struct S { " + fields + "}";
       },
       Way::Items, ""},
      // Tokens the parser never enters go back to rustc as they came; the
      // printer and the ABI must carry them at the lexer's full depth.
      {"macro in a field type 4,000 deep", "ToStatic",
       [] { return "struct S { a: m!(" + nest("(", "", ")", 4000) + ") }"; }, Way::Items, ""},
      {"macro in a field type 4,000 deep, decoding", "DerSequence",
       [] { return "struct S { a: m!(" + nest("(", "", ")", 4000) + ") }"; }, Way::Items, ""},
      {"unread attribute 4,000 deep", "ToDerSequence",
       [] { return "#[doc(" + nest("[", "", "]", 4000) + ")] struct S { a: u8 }"; }, Way::Items,
       ""},
      // Found by fuzz_syntax and the derive targets: a quote right after a
      // quote was read as an empty character literal, so a lifetime after it
      // printed as text that no longer lexed.
      {"three quotes before a lifetime", "BerSequence",
       [] { return std::string("struct S<'''a> { a: u8 }"); }, Way::LexError,
       "unterminated character literal"},
      {"empty character literal in default", "DerSequence",
       [] { return std::string("struct S { #[default('')] a: char }"); }, Way::LexError,
       "unterminated character literal"},
      {"quote quote quote in error", "BerAlias",
       [] { return std::string("#[error(E''')] struct S(u8);"); }, Way::LexError,
       "unterminated character literal"},
      // Found by the derive targets: a byte that starts no UTF-8 sequence
      // was taken for the start of a four-byte character, so quotes around
      // it paired up differently once printed.
      {"stray continuation byte in a character literal", "BerAlias",
       [] { return std::string("#[error('\xae'',')] struct b(c);"); }, Way::LexError,
       "did not contain valid UTF-8"},
      {"stray byte starting a lifetime", "BerSet",
       [] {
         return std::string(
             "#[error(('\x8c"
             "b:' '))] struct S {}");
       },
       Way::LexError, "did not contain valid UTF-8"},
      {"surrogate half in an identifier", "ToStatic",
       [] { return std::string("struct S\xed\xa0\x80 { a: u8 }"); }, Way::LexError,
       "did not contain valid UTF-8"},
      {"text cut inside a character", "DerSequence",
       [] { return std::string("struct S { a: u8 } // \xe2\x82"); }, Way::LexError,
       "did not contain valid UTF-8"},
      // Found by fuzz_syntax: a byte-order mark after the first byte was
      // read as an identifier; printed at the front it was skipped as a
      // byte-order mark when read again.
      {"byte-order mark after a space", "BerSequence",
       [] { return std::string(" \xEF\xBB\xBFstruct S { a: u8 }"); }, Way::LexError,
       "unknown start of token"},
      {"byte-order mark at the start is skipped", "BerSequence",
       [] { return std::string("\xEF\xBB\xBFstruct S { a: u8 }"); }, Way::Items, ""},
      {"well-formed non-ASCII still lexes", "ToStatic",
       [] { return std::string("struct S\xc3\xa9 { #[doc = \"\xe2\x82\xac\"] a: u8 }"); },
       Way::Items, ""},
  };
}

struct Outcome {
  Way way = Way::Items;
  std::string message;
};

Outcome through_api(const std::string& derive, const std::string& text) {
  LexResult lexed = lex(text, 1);
  if (!lexed.errors.empty()) return {Way::LexError, lexed.errors.front().message};
  Expansion e = expand(*find_derive(derive), lexed.tokens);
  // What goes back must print; deep output is printed by rustc's side too.
  (void)print_pretty(e.tokens);
  switch (e.status) {
    case Expansion::Status::Items:
      return {Way::Items, e.message};
    case Expansion::Status::Stop:
      return {Way::Stop, e.message};
    case Expansion::Status::Diagnostic:
      return {Way::Diagnostic, e.message};
  }
  return {};
}

TEST(Limits, EntryPath) {
  for (const Row& r : rows()) {
    Outcome o = through_api(r.derive, r.item());
    EXPECT_EQ(way_name(o.way), std::string(way_name(r.way))) << r.name << ": " << o.message;
    EXPECT_NE(o.message.find(r.message), std::string::npos) << r.name << ": " << o.message;
  }
}

// tlvderive tells the ways apart by exit status, with the message on
// standard error; a crash would show as a signal.
TEST(Limits, CommandLine) {
  for (const Row& r : rows()) {
    char name[] = "/tmp/tlv_limits_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(name, std::ios::binary) << r.item();
    std::string command =
        std::string("'") + TLVDERIVE_PATH + "' " + r.derive + " '" + name + "' 2>&1 >/dev/null";
    std::string err;
    int raw = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) err.append(buf, n);
      raw = pclose(pipe);
    }
    std::remove(name);
    ASSERT_TRUE(WIFEXITED(raw)) << r.name << ": tlvderive died: " << err.substr(0, 400);
    const int expected = r.way == Way::Items        ? 0
                         : r.way == Way::Stop       ? 1
                         : r.way == Way::Diagnostic ? 2
                                                    : 64;
    EXPECT_EQ(WEXITSTATUS(raw), expected) << r.name << ": " << err.substr(0, 400);
    EXPECT_NE(err.find(r.message), std::string::npos) << r.name << ": " << err.substr(0, 400);
  }
}

// Found by fuzz_syntax: streams whose printed text was read back as other
// trees. Both printers must give text that lexes to the same trees.
TEST(Limits, PrintedTextReadsBack) {
  const char* rows[] = {
      "6 6 .=y",     // an integer before `.=` was glued into "6." and a float
      "1 .. 2",      // the range stays a range
      "x = 1 .f()",  // a method call on an integer
      "t . 0 . 1",   // tuple fields
      "1 . 0",       // integer, dot, integer: no float
      "1 ..= 2 1 ... 2",
      "1.where",  // the pretty layout broke the line after "1." and made a float
      "match x { 1 => 1.max(2), _ => 0 }",
  };
  for (const char* text : rows) {
    LexResult in = lex(text);
    ASSERT_TRUE(in.errors.empty()) << text;
    for (const std::string& printed : {print_compact(in.tokens), print_pretty(in.tokens)}) {
      LexResult back = lex(printed);
      ASSERT_TRUE(back.errors.empty()) << text << " printed as " << printed;
      EXPECT_TRUE(same_tokens(back.tokens, in.tokens)) << text << " printed as " << printed;
    }
  }
}

// ---------------------------------------------------------------------------
// The C ABI, with buffers built by hand: rustc's token trees can nest deeper
// than anything the lexer would hand over.

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void ident(std::vector<uint8_t>& out, const std::string& s) {
  out.push_back(1);
  put32(out, 0);
  out.push_back(0);
  put32(out, uint32_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}
void punct(std::vector<uint8_t>& out, char c) {
  out.push_back(2);
  put32(out, 0);
  out.push_back(uint8_t(c));
  out.push_back(0);
}
void literal(std::vector<uint8_t>& out, const std::string& s) {
  out.push_back(3);
  put32(out, 0);
  put32(out, uint32_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}
void open(std::vector<uint8_t>& out, uint8_t delimiter) {
  out.push_back(4);
  put32(out, 0);
  out.push_back(delimiter);
}
void close(std::vector<uint8_t>& out) { out.push_back(5); }

// struct S { #[default(((...0...)))] a: u32 } with `depth` parentheses.
std::vector<uint8_t> deep_default(size_t depth) {
  std::vector<uint8_t> b;
  ident(b, "struct");
  ident(b, "S");
  open(b, 2);
  punct(b, '#');
  open(b, 1);
  ident(b, "default");
  open(b, 0);
  for (size_t i = 0; i < depth; ++i) open(b, 0);
  literal(b, "0");
  for (size_t i = 0; i < depth; ++i) close(b);
  close(b);
  close(b);
  ident(b, "a");
  punct(b, ':');
  ident(b, "u32");
  close(b);
  return b;
}

struct AbiOutcome {
  int status;
  std::string message;
};

AbiOutcome call(const std::string& derive, const std::vector<uint8_t>& in) {
  tlv_buffer tokens{nullptr, 0}, message{nullptr, 0};
  int status = tlv_expand(derive.data(), derive.size(), in.empty() ? nullptr : in.data(), in.size(),
                          &tokens, &message);
  AbiOutcome o{status, std::string(reinterpret_cast<const char*>(message.data), message.len)};
  tlv_free(tokens);
  tlv_free(message);
  return o;
}

TEST(Limits, AbiNesting) {
  struct AbiRow {
    const char* name;
    size_t depth;
    int status;
    const char* message;
  } rows[] = {
      {"10,000 parentheses stop before the parser", 10000, TLV_STOP,
       "nests delimiters more than 4096 levels deep"},
      {"100,000 parentheses", 100000, TLV_STOP, "nests delimiters more than 4096 levels deep"},
      {"just inside the buffer's bound, past the parser's", 4090, TLV_STOP, kTooDeep},
      {"shallow enough to expand", 100, TLV_ITEMS, ""},
  };
  for (const AbiRow& r : rows) {
    AbiOutcome o = call("DerSequence", deep_default(r.depth));
    EXPECT_EQ(o.status, r.status) << r.name << ": " << o.message;
    EXPECT_NE(o.message.find(r.message), std::string::npos) << r.name << ": " << o.message;
  }
}

// A million opening delimiters and nothing else: refused while reading,
// before any tree is built.
TEST(Limits, AbiOnlyOpenings) {
  std::vector<uint8_t> b;
  for (int i = 0; i < 1000000; ++i) open(b, 0);
  AbiOutcome o = call("BerSequence", b);
  EXPECT_EQ(o.status, TLV_STOP) << o.message;
}

// The bridge's buffer cut at every byte: each prefix is refused as a bad
// call or read as a shorter item, never read past its end.
TEST(Limits, AbiTruncatedAtEveryByte) {
  const std::vector<uint8_t> whole = deep_default(3);
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
    AbiOutcome o = call("DerSequence", cut);
    EXPECT_NE(o.status, TLV_ITEMS) << "prefix of " << n << " bytes";
    EXPECT_FALSE(o.message.empty()) << "prefix of " << n << " bytes";
  }
}

}  // namespace
}  // namespace tlv
