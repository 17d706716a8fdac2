// The parser against a large body of Rust nobody here wrote: every struct,
// enum and union of the tree named by TLV_CORPUS_DIR must parse as a derive
// input, and every file and item must print back to the same tokens.
//
// An item is a `struct`, `enum` or `union` keyword in item position, with
// the attributes and visibility in front of it, up to its body (the first
// brace group) or its `;`. Items inside macro invocations and items using
// `$` metavariables are macro templates, not Rust: they are tried, and
// counted as skipped when they do not parse.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "syntax/lexer.h"
#include "syntax/parse.h"
#include "syntax/printer.h"

namespace tlv {
namespace {

struct Tally {
  size_t files = 0;
  size_t bytes = 0;
  size_t items = 0;
  size_t parsed_in_macros = 0;
  size_t skipped = 0;
  std::vector<std::string> failures;
};

bool has_dollar(const TokenStream& ts) {
  for (const Token& t : ts) {
    if (t.is_punct('$')) return true;
    if (t.is_group() && has_dollar(t.inner())) return true;
  }
  return false;
}

bool is_item_keyword_at(const TokenStream& ts, size_t i) {
  const Token& t = ts[i];
  if (!t.is_ident() || t.raw) return false;
  const Token* n = i + 1 < ts.size() ? &ts[i + 1] : nullptr;
  if (!n || !n->is_ident()) return false;
  if (t.text() == "struct" || t.text() == "enum") return true;
  if (t.text() != "union") return false;
  // `union` is a keyword only in front of a name and then a body or generics.
  const Token* a = i + 2 < ts.size() ? &ts[i + 2] : nullptr;
  return a && (a->is_group(Delimiter::Brace) || a->is_punct('<') || a->is_ident("where"));
}

// The first token of the item whose keyword is at `kw`: back over a
// visibility and outer attributes.
size_t item_start(const TokenStream& ts, size_t kw) {
  size_t s = kw;
  if (s >= 2 && ts[s - 1].is_group(Delimiter::Parenthesis) && ts[s - 2].is_ident("pub")) {
    s -= 2;
  } else if (s >= 1 && ts[s - 1].is_ident("pub")) {
    s -= 1;
  }
  while (s >= 2 && ts[s - 1].is_group(Delimiter::Bracket) && ts[s - 2].is_punct('#') &&
         !(s >= 3 && ts[s - 3].is_punct('#') && ts[s - 3].spacing == Spacing::Joint)) {
    s -= 2;
  }
  return s;
}

size_t item_end(const TokenStream& ts, size_t kw) {
  for (size_t i = kw; i < ts.size(); ++i) {
    if (ts[i].is_group(Delimiter::Brace) || ts[i].is_punct(';')) return i + 1;
  }
  return ts.size();
}

void check_item(const TokenStream& item, bool in_macro, const std::string& where, Tally& tally) {
  Result<DeriveInput> r = parse_derive_input(item);
  bool template_like = in_macro || has_dollar(item);
  if (!r.ok()) {
    if (template_like) {
      ++tally.skipped;
      return;
    }
    tally.failures.push_back(where + ": " + r.error().message() + "\n  " + print_compact(item));
    return;
  }
  ++tally.items;
  if (template_like) ++tally.parsed_in_macros;
  LexResult back = lex(print_pretty(item));
  if (!back.errors.empty() || !same_tokens(back.tokens, item)) {
    tally.failures.push_back(where + ": printed item does not lex back\n  " + print_pretty(item));
  }
}

void walk(const TokenStream& ts, bool in_macro, int depth, const std::string& where, Tally& tally) {
  if (depth > 200) return;
  for (size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (t.is_group()) {
      bool macro_body = i >= 1 && ts[i - 1].is_punct('!') && i >= 2 && ts[i - 2].is_ident();
      // `macro_rules! name { ... }`
      macro_body = macro_body || (i >= 2 && ts[i - 1].is_ident() && ts[i - 2].is_punct('!'));
      walk(t.inner(), in_macro || macro_body, depth + 1, where, tally);
      continue;
    }
    if (!is_item_keyword_at(ts, i)) continue;
    size_t start = item_start(ts, i);
    size_t end = item_end(ts, i);
    check_item(TokenStream(ts.begin() + static_cast<std::ptrdiff_t>(start),
                           ts.begin() + static_cast<std::ptrdiff_t>(end)),
               in_macro, where, tally);
  }
}

TEST(Corpus, EveryStructEnumAndUnionParses) {
  const char* dir = std::getenv("TLV_CORPUS_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "TLV_CORPUS_DIR is not set";
  namespace fs = std::filesystem;
  Tally tally;
  size_t file_round_trip_failures = 0;
  auto started = std::chrono::steady_clock::now();
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().extension() == ".rs") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // One file's tokens at a time: the corpus is far larger than any item.
    Arena arena;
    ArenaScope scope(arena);
    LexResult lexed = lex(text);
    if (!lexed.errors.empty()) {
      tally.failures.push_back(path.string() + ": lex error " + lexed.errors[0].message);
      continue;
    }
    ++tally.files;
    tally.bytes += text.size();
    walk(lexed.tokens, false, 0, path.string(), tally);
    for (const std::string& printed : {print_pretty(lexed.tokens), print_compact(lexed.tokens)}) {
      LexResult back = lex(printed);
      if (!back.errors.empty() || !same_tokens(back.tokens, lexed.tokens)) {
        ++file_round_trip_failures;
        ADD_FAILURE() << path << ": printed file does not lex back";
      }
    }
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "corpus: %zu files (%zu bytes), %zu items parsed (%zu of them inside macros), "
      "%zu macro-template items skipped, %zu failures, %.2f s\n",
      tally.files, tally.bytes, tally.items, tally.parsed_in_macros, tally.skipped,
      tally.failures.size(), seconds);
  for (size_t i = 0; i < tally.failures.size() && i < 30; ++i) {
    ADD_FAILURE() << tally.failures[i];
  }
  EXPECT_TRUE(tally.failures.empty());
  EXPECT_EQ(file_round_trip_failures, 0u);
  EXPECT_GT(tally.items, 0u);
}

}  // namespace
}  // namespace tlv
