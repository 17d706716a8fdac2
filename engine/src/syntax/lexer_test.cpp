// Lexing agrees with what proc_macro delivers, shown through token dumps.
#include "syntax/lexer.h"

#include <gtest/gtest.h>

#include <string>

#include "syntax/token.h"

namespace tlv {
namespace {

// The tests here feed short Rust snippets to lex() and compare the tokens, written out as text,
// with a fixed string. Each table row pairs an input with its expected dump, or with "error: " and
// the first message where lexing must fail, so both outcomes share one loop. Spans do not show in
// these tables and are checked separately on the tokens, as is very deep nesting. In every table
// loop the input is streamed into the assertion, so that a failing row names itself.
struct Case {
  const char* input;
  const char* expected;
};

// Only the first error is shown. Lexer::run stops at the first one and returns no tokens with it,
// so nothing else could be compared.
std::string lex_dump(std::string_view text) {
  LexResult r = lex(text);
  if (!r.errors.empty()) return "error: " + r.errors[0].message;
  return dump(r.tokens);
}

// In a dump `~` after a punct means Joint. `x >>= 1` gives `>~ >~ =`: both `>` are directly
// followed by another punct, while `=` is followed by a space and is Alone.
TEST(Lexer, PunctuationSpacingFollowsNextCharacter) {
  const Case cases[] = {
      {"a::b", "a :~ : b"},
      {"x >>= 1", "x >~ >~ = 1"},
      {"Vec<Vec<u8>>", "Vec < Vec < u8 >~ >"},
      {"-> =>", "-~ > =~ >"},
      {"a+ -b", "a + - b"},
      // A lifetime or char after an operator leaves it Alone; the quote of
      // a lifetime is always Joint.
      {"&'a T", "& '~ a T"},
      {"<'a>", "< '~ a >"},
      {"=='c'", "=~ = 'c'"},
      // A comment after a punct is whitespace.
      {"+/* c */+ -// c\n-", "+ + - -"},
      {"#[x] #![y]", "# [x] #~ ! [y]"},
      {"$x: $($y),*", "$ x : $ ($ y) ,~ *"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex_dump(c.input), c.expected) << c.input;
}

TEST(Lexer, IdentsKeywordsAndLifetimes) {
  const Case cases[] = {
      {"r#type r#x _ __ self", "r#type r#x _ __ self"},
      {"'static 'a: 'b", "'~ static '~ a : '~ b"},
      {"'outer: loop", "'~ outer : loop"},
      {"ünïcode", "ünïcode"},
      {"r#self", "error: `self` cannot be a raw identifier"},
      // Raw lifetimes: a `'` and a raw identifier, keywords allowed.
      {"'r#a 'r#fn: 'r#static", "'~ r#a '~ r#fn : '~ r#static"},
      {"&'r#a T", "& '~ r#a T"},
      {"'r", "'~ r"},
      {"'r#_", "error: `_` cannot be a raw lifetime"},
      {"'r#self", "error: `self` cannot be a raw lifetime"},
      {"'r#Self", "error: `Self` cannot be a raw lifetime"},
      {"'r#crate", "error: `crate` cannot be a raw lifetime"},
      {"'r#super", "error: `super` cannot be a raw lifetime"},
      {"'r#", "error: prefix `'r` is unknown"},
      {"'r# a", "error: prefix `'r` is unknown"},
      {"'r#a'", "error: character literal may only contain one codepoint"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex_dump(c.input), c.expected) << c.input;
}

// `1..2` lexes as `1`, `.~`, `.`, `2`, because a dot followed by a dot is not a fraction. `x.0.1`
// gives the float `0.1` after the first dot, a form the expression parser must accept as two field
// accesses.
TEST(Lexer, Literals) {
  const Case cases[] = {
      {"0x1F_u8 0o17 0b1010_1010 1_000i64 7usize", "0x1F_u8 0o17 0b1010_1010 1_000i64 7usize"},
      {"1.5 1. 1e10 2.5E-3f64 1e+5 3f32", "1.5 1. 1e10 2.5E-3f64 1e+5 3f32"},
      // A dot before `.`, an identifier or a field stays outside the number.
      {"1..2 1.max(2) x.0.1", "1 .~ . 2 1 . max (2) x . 0.1"},
      {"'x' '\\n' '\\u{1F600}' '\\'' 'é'", "'x' '\\n' '\\u{1F600}' '\\'' 'é'"},
      {"b'a' b'\\x7f' b\"ab\\\"c\"", "b'a' b'\\x7f' b\"ab\\\"c\""},
      {"\"multi\nline\\\n cont\"", "\"multi\nline\\\n cont\""},
      {"r\"a\\b\" r#\"say \"hi\"\"# r##\"a\"#b\"##", "r\"a\\b\" r#\"say \"hi\"\"# r##\"a\"#b\"##"},
      {"br#\"x\"# c\"text\" cr\"raw\" cr#\"r\"#", "br#\"x\"# c\"text\" cr\"raw\" cr#\"r\"#"},
      {"\"suffixed\"sfx 1u8", "\"suffixed\"sfx 1u8"},
      {"-1", "- 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex_dump(c.input), c.expected) << c.input;
}

TEST(Lexer, CommentsAndDocComments) {
  const Case cases[] = {
      {"/// hi", "# [doc = \" hi\"]"},
      {"//! inner", "# ! [doc = \" inner\"]"},
      {"/** block */", "# [doc = \" block \"]"},
      {"/*! inner block */", "# ! [doc = \" inner block \"]"},
      // Quotes, backslashes and tabs come back escaped, CR of CRLF dropped.
      {"/// it's \"q\" \\ \t\r\nx", "# [doc = \" it\\'s \\\"q\\\" \\\\ \\t\"] x"},
      {"/**\n * a\n */", "# [doc = \"\\n * a\\n \"]"},
      // Not doc comments: four slashes, `/***`, `/**/`.
      {"//// no\n/*** no */ /**/ x", "x"},
      {"/* a /* nested */ still */ x", "x"},
      {"/** a /* nested */ b */", "# [doc = \" a /* nested */ b \"]"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex_dump(c.input), c.expected) << c.input;
}

TEST(Lexer, Groups) {
  EXPECT_EQ(lex_dump("f(a, [b; 2], {c})"), "f (a , [b ; 2] , {c})");
  EXPECT_EQ(lex_dump("()[]{}"), "() [] {}");
}

TEST(Lexer, Errors) {
  const Case cases[] = {
      {"\"abc", "error: unterminated double quote string"},
      {"r#\"abc\"", "error: unterminated raw string"},
      {"b'a", "error: unterminated character literal"},
      {"/* a /* b */", "error: unterminated block comment"},
      {"/** doc", "error: unterminated block doc-comment"},
      {"(a]", "error: mismatched closing delimiter: `]`"},
      {"a)", "error: unexpected closing delimiter: `)`"},
      {"{(a)", "error: this file contains an unclosed delimiter"},
      {"\"\\q\"", "error: unknown character escape"},
      {"0x", "error: no valid digits found for number"},
      {"a ` b", "error: unknown start of token: `"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex_dump(c.input), c.expected) << c.input;
}

// With base 100 the ids are 100 plus the byte offset: `ab` at 0 is 100, the group takes the offset
// of its `(` at 3, and `c` at 4 is 104. Base 0 switches offsets off altogether.
TEST(Lexer, SpansAreOffsets) {
  LexResult r = lex("ab (c)", 100);
  ASSERT_TRUE(r.errors.empty());
  EXPECT_EQ(r.tokens[0].span.id, 100u);
  EXPECT_EQ(r.tokens[1].span.id, 103u);
  EXPECT_EQ(r.tokens[1].inner()[0].span.id, 104u);
  EXPECT_TRUE(lex("ab", 0).tokens[0].span.is_call_site());
  // A raw lifetime's identifier starts at its `r`, as a raw identifier does.
  LexResult raw = lex("'r#a", 100);
  ASSERT_TRUE(raw.errors.empty());
  EXPECT_EQ(raw.tokens[0].span.id, 100u);
  EXPECT_EQ(raw.tokens[1].span.id, 101u);
}

// Open groups wait in the lexer's own stack_ list, so 10000 levels cost no recursion while lexing.
// Comparing and destroying the nested result go through the same depth, which makes them part of
// what this checks.
TEST(Lexer, DeepNestingNeedsNoStack) {
  std::string text(10000, '(');
  text += std::string(10000, ')');
  LexResult r = lex(text);
  ASSERT_TRUE(r.errors.empty());
  EXPECT_EQ(r.tokens.size(), 1u);
  EXPECT_TRUE(same_tokens(r.tokens, lex(text).tokens));
}

}  // namespace
}  // namespace tlv
