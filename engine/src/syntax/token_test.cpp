// Token helpers: structural comparison, keywords, quoting templates, and the
// text forms of errors.
#include "syntax/token.h"

#include <gtest/gtest.h>

#include "support/result.h"
#include "syntax/lexer.h"
#include "syntax/quote.h"

namespace tlv {
namespace {

// Checks token streams made by the lexer, by hand and by quote through three views: same_tokens
// for structure, dump for a readable text, and the message forms of Error. tokens_of turns source
// text straight into a stream, while lex is called where a test wants to choose the span id. The
// stress tests copy, free and append streams to themselves; the quote tests look at the spacing
// and spans left once holes are filled.
TEST(Token, SameTokensComparesSpacingAndKindsButNotSpans) {
  EXPECT_TRUE(same_tokens(lex("a::b(c)", 1).tokens, lex("a::b(c)", 50).tokens));
  // The space leaves the first colon Alone where `::` has it Joint.
  EXPECT_FALSE(same_tokens(tokens_of("a::b"), tokens_of("a: :b")));
  EXPECT_FALSE(same_tokens(tokens_of("(a)"), tokens_of("[a]")));
  EXPECT_FALSE(same_tokens(tokens_of("r#a"), tokens_of("a")));
  EXPECT_FALSE(same_tokens(tokens_of("(a b)"), tokens_of("(a)")));
  EXPECT_FALSE(same_tokens(tokens_of("\"a\""), tokens_of("a")));
}

// Spacing counts where Rust would glue the puncts or make a lifetime, and
// nowhere else.
TEST(Token, SameTokensComparesOnlySpacingThatGlues) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"A<B<C>>,", "A<B<C>> ,", true}, {"&*x", "& *x", true},
      {"#![a]", "# ![a]", true},       {"a::b", "a: :b", false},
      {"x >>= y", "x > >= y", false},  {"a ..= b", "a .. = b", false},
      {"a -> b", "a - > b", false},    {"&&x", "& &x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_tokens(tokens_of(c.a), tokens_of(c.b)), c.same) << c.a << " vs " << c.b;
  }
  // A Joint punct before an ident or a group: written out, it is Alone.
  TokenStream joint{Token::punct_token('<', Spacing::Joint), Token::ident("T"),
                    Token::punct_token('>', Spacing::Joint)};
  EXPECT_TRUE(same_tokens(joint, tokens_of("<T>")));
}

// A million nested groups, copied, compared, dumped and freed: none of it
// may take the call stack along.
TEST(Token, MillionDeepTreeNeedsNoStack) {
  auto deep = [] {
    TokenStream ts{Token::ident("x")};
    for (int i = 0; i < 1000000; ++i) {
      // Wraps from the inside out, so x ends up beneath 1000000 groups.
      ts = TokenStream{Token::group(Delimiter::Parenthesis, std::move(ts))};
    }
    return ts;
  };
  TokenStream a = deep();
  TokenStream copy = a;
  EXPECT_TRUE(same_tokens(a, deep()));
  // Two parentheses for each group and one letter for x: 2 * 1000000 + 1.
  EXPECT_EQ(dump(copy).size(), 2000001u);
  a = TokenStream{Token::ident("y")};
  // The source lives inside the token being overwritten, so it must outlast the release of the old
  // outer group.
  copy.front() = copy.front().inner().front();
  EXPECT_TRUE(copy.front().is_group());
}

// A stream appended to itself: the append grows the list it reads from.
TEST(Token, StreamAppendedToItself) {
  for (size_t n : {1, 3, 4, 7, 8, 100}) {
    TokenStream ts;
    for (size_t i = 0; i < n; ++i) ts.push_back(Token::ident("t" + std::to_string(i)));
    TokenStream expected = ts;
    append(expected, TokenStream(ts));
    append(ts, ts);
    EXPECT_TRUE(same_tokens(ts, expected)) << n;
    // ts already holds 2n tokens here, so n = 3 goes from 6 to 12.
    append(ts, std::move(ts));
    EXPECT_EQ(ts.size(), 4 * n);
  }
  TokenStream empty;
  append(empty, std::move(empty));
  EXPECT_TRUE(empty.empty());
}

TEST(Token, Keywords) {
  for (const char* kw : {"as", "Self", "self", "async", "dyn", "try", "yield", "_", "where"}) {
    EXPECT_TRUE(is_keyword(kw)) << kw;
  }
  // Rust gives most of these a meaning only in certain places, so they stay usable as names;
  // selfish shows that a keyword as prefix is not enough.
  for (const char* w : {"union", "macro_rules", "auto", "default", "raw", "selfish", ""}) {
    EXPECT_FALSE(is_keyword(w)) << w;
  }
}

TEST(Token, DumpMarksJointAndInvisibleGroups) {
  TokenStream ts{Token::group(Delimiter::None, tokens_of("a::b")), Token::ident("x", {}, true)};
  // The expected text is split after \xAB because a hex escape would otherwise swallow the a as
  // another digit.
  EXPECT_EQ(dump(ts),
            "\xC2\xAB"
            "a :~ : b\xC2\xBB r#x");
}

TEST(Quote, FillsHolesAtAnyDepthAndKeepsAttributes) {
  TokenStream name = tokens_of("S<'a>");
  TokenStream body = tokens_of("x + 1");
  TokenStream out = quote("#[inline] impl Tr for #name { fn f() { (#body) } } #![x]",
                          {{"name", &name}, {"body", &body}});
  // A # before a bracket or a ! stays a plain punct; only a # before a name is a hole.
  EXPECT_EQ(dump(out), "# [inline] impl Tr for S < '~ a > {fn f () {(x + 1)}} #~ ! [x]");
}

TEST(Quote, PunctBeforeAHoleIsAlone) {
  TokenStream ty = tokens_of("T");
  TokenStream out = quote("<#ty as X>::f(self.#ty, &'a #ty, -#ty, &&#ty)", {{"ty", &ty}});
  // In the template `<` touches the # of the hole, but in the output it stands before T and must
  // be Alone. In `&&#ty` only the first & stays Joint.
  EXPECT_EQ(dump(out), "< T as X >~ :~ : f (self . T , & '~ a T , - T , &~ & T)");
}

TEST(Quote, TemplateIsLexedOnceAndHoleValuesKeepSpans) {
  static const char* const kTmpl = "let v = #value;";
  TokenStream a = lex("first", 7).tokens;
  TokenStream b = tokens_of("second");
  EXPECT_EQ(dump(quote(kTmpl, {{"value", &a}})), "let v = first ;");
  // Same template pointer, other value: nothing of the first filling may remain.
  TokenStream out = quote(kTmpl, {{"value", &b}});
  EXPECT_EQ(dump(out), "let v = second ;");
  // Index 3 is the hole, after let, v and =; its token keeps the 7 given to lex.
  EXPECT_EQ(quote(kTmpl, {{"value", &a}})[3].span.id, 7u);
  EXPECT_TRUE(out[0].span.is_call_site());
}

TEST(Errors, DebugFormAndStops) {
  EXPECT_EQ(debug_form("unexpected token"), "Error(\"unexpected token\")");
  EXPECT_EQ(debug_form("a \"b\" \\c"), "Error(\"a \\\"b\\\" \\\\c\")");
  Error e = Error::diagnostic("expected integer literal", Span{3}, Span{4});
  Error s = e.into_stop("could not parse default");
  EXPECT_TRUE(s.is_stop());
  EXPECT_EQ(s.message(), "could not parse default: Error(\"expected integer literal\")");
}

}  // namespace
}  // namespace tlv
