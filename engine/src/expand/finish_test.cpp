// The finishing step on hand-written impls: merged generics, added bounds,
// the items around the impls, the wrapper block and the conflict it reports.
// Also the per-variant view the bounds and generics are computed from.
#include "expand/finish.h"

#include <gtest/gtest.h>

#include <chrono>

#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tlv {
namespace {

// Token text with spacing ignored, so expectations can be written as Rust.
std::string norm(const TokenStream& ts) {
  std::string out;
  auto word = [&out](std::string_view w) {
    if (!out.empty()) out += ' ';
    out += w;
  };
  for (size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    switch (t.kind) {
      case Token::Kind::Ident:
      case Token::Kind::Literal:
        word(t.kind == Token::Kind::Ident ? t.ident_string() : t.text());
        break;
      case Token::Kind::Punct:
        if (t.punct == '\'' && i + 1 < ts.size() && ts[i + 1].is_ident()) {
          word("'" + std::string(ts[++i].text()));
        } else {
          word(std::string(1, t.punct));
        }
        break;
      case Token::Kind::Group: {
        static const char* const kOpen[] = {"(", "[", "{", "<<"};
        static const char* const kClose[] = {")", "]", "}", ">>"};
        int d = static_cast<int>(t.delimiter);
        word(kOpen[d]);
        std::string inner = norm(t.inner());
        if (!inner.empty()) word(inner);
        word(kClose[d]);
        break;
      }
    }
  }
  return out;
}

std::string norm(const std::string& rust) { return norm(lex(rust).tokens); }

Box<View> view_of(const std::string& item_text) {
  // Spans 1 + offset, so that placement on the user's tokens can be checked.
  auto item = parse_derive_input(lex(item_text, 1).tokens);
  EXPECT_TRUE(item.ok()) << item_text << ": " << (item.ok() ? "" : item.error().message());
  if (!item.ok()) return Box<View>();
  auto view = make_view(std::move(*item));
  EXPECT_TRUE(view.ok()) << item_text;
  return view.ok() ? std::move(*view) : Box<View>();
}

// One piece of what a derive emits, written as text: items that stand
// before the impl (or alone, with no trait), then the impl's own parameters
// (without the brackets), trait, predicates and body.
struct Row {
  const char* items;
  const char* params;
  const char* trait;
  const char* predicates;
  const char* body;
};

Impl impl_of_row(const Row& r) {
  Impl impl;
  TokenStream params = lex(std::string("<") + r.params + ">").tokens;
  Cursor c(params);
  auto generics = parse_generics(c);
  EXPECT_TRUE(generics.ok()) << r.params;
  if (generics.ok()) impl.params = std::move(generics->params);
  impl.trait = lex(r.trait).tokens;
  impl.predicates = lex(r.predicates).tokens;
  impl.items = lex(r.body).tokens;
  return impl;
}

Emitted emitted_of(const List<Row>& rows) {
  Emitted out;
  for (const Row& r : rows) {
    out.add(lex(r.items).tokens);
    if (r.trait) out.add(impl_of_row(r));
  }
  return out;
}

struct Case {
  const char* item;
  List<Row> rows;
  const char* expected;
};

TEST(Finish, MergesGenericsAndAddsBounds) {
  const Case cases[] = {
      // No generics: the impl's own parameters only, and no where.
      {"struct S { a: u32 }",
       {{"extern crate tlvcore; use tlvcore::{Any, FromBer};", "'ber", "tlvcore::Tagged", "",
         "const TAG: u8 = 0;"}},
       "const _: () = { extern crate tlvcore; use tlvcore::{Any, FromBer}; "
       "impl<'ber> tlvcore::Tagged for S { const TAG: u8 = 0; } };"},
      // Bounds kept, default dropped; the struct's predicate first, then the
      // field type, then the parameter, although "T: Copy" is already there.
      {"struct S<T: Clone = u8> where T: Copy { a: Vec<T> }",
       {{"", "'ber", "tlvcore::Tagged", "", ""}},
       "const _: () = { impl<'ber, T: Clone> tlvcore::Tagged for S<T> "
       "where T: Copy, Vec<T>: tlvcore::Tagged, T: tlvcore::Tagged {} };"},
      // Own predicates, then the item's, then the added ones.
      {"struct S<'a, T> where T: 'a { a: &'a T }",
       {{"", "'ber", "A", "'ber: 'a, U: B", ""}},
       "const _: () = { impl<'ber, 'a, T> A for S<'a, T> "
       "where 'ber: 'a, U: B, T: 'a, &'a T: A, T: A {} };"},
      // Lifetimes alone add no bounds.
      {"struct S<'a, 'b: 'a> { a: &'a [u8], b: &'b u8 }",
       {{"", "'ber", "A", "", ""}},
       "const _: () = { impl<'ber, 'a, 'b: 'a> A for S<'a, 'b> {} };"},
      // One bound per type, the field type `T` and the parameter `T` being one.
      {"struct S<T> { a: T, b: T, c: Option<T>, d: Option<T> }",
       {{"", "", "A", "", ""}},
       "const _: () = { impl<T> A for S<T> where T: A, Option<T>: A {} };"},
      // A path segment names the parameter; unrelated fields add nothing.
      {"struct S<T: Tr, U> { a: T::Output, b: u8, c: (U, T) }",
       {{"", "", "A<'x>", "", ""}},
       "const _: () = { impl<T: Tr, U> A<'x> for S<T, U> "
       "where T::Output: A<'x>, T: A<'x>, (U, T): A<'x>, U: A<'x> {} };"},
      // A macro may name anything: every type parameter, in parameter order.
      {"struct S<'a, T, U> { a: m!(x), b: &'a u8 }",
       {{"", "", "A", "", ""}},
       "const _: () = { impl<'a, T, U> A for S<'a, T, U> where m!(x): A, T: A, U: A {} };"},
      {"struct S<'a> { a: m!('a) }",
       {{"", "", "A", "", ""}},
       "const _: () = { impl<'a> A for S<'a> where m!('a): A {} };"},
      {"struct S { a: m!(x) }", {{"", "", "A", "", ""}}, "const _: () = { impl A for S {} };"},
      // Const parameters: no default, named in the type generics, never a
      // bound of their own.
      {"struct S<T, const N: usize = 3> { a: [T; N] }",
       {{"", "'ber", "A", "", ""}},
       "const _: () = { impl<'ber, T, const N: usize> A for S<T, N> where [T; N]: A, T: A {} };"},
      {"struct S<const N: usize> { a: [u8; N] }",
       {{"", "const N: usize", "A", "", ""}},
       "const _: () = { impl<const N: usize, const N: usize> A for S<N> {} };"},
      // Lifetimes first in both lists, whatever the impl declares.
      {"struct S<'a, T> { a: &'a T }",
       {{"", "'ber, U", "A", "", ""}},
       "const _: () = { impl<'ber, 'a, U, T> A for S<'a, T> where &'a T: A, T: A {} };"},
      // Every variant's fields count for an enum.
      {"enum E<T> { P(T), Q { y: Vec<T> }, R }",
       {{"", "", "A", "", ""}},
       "const _: () = { impl<T> A for E<T> where T: A, Vec<T>: A {} };"},
      // Items stay right in front of the impl they were gathered before;
      // items after the last impl pass through.
      {"struct S;",
       {{"use a::B;", "", "A", "", "x"},
        {"const _: () = ();", "", "B", "", ""},
        {"fn f() {}", "", nullptr, "", ""}},
       "const _: () = { use a::B; impl A for S { x } const _: () = (); impl B for S {} "
       "fn f() {} };"},
      {"struct S<#[a] T: Tr> where { a: u8 }",
       {{"", "", "A", "", ""}},
       "const _: () = { impl<#[a] T: Tr> A for S<T> {} };"},
      // Nothing but items: they are wrapped all the same.
      {"struct S;", {{"fn f() {}", "", nullptr, "", ""}}, "const _: () = { fn f() {} };"},
  };
  for (const Case& c : cases) {
    auto view = view_of(c.item);
    ASSERT_TRUE(view);
    Finished got = finish(*view, emitted_of(c.rows));
    EXPECT_EQ(norm(got.tokens), norm(c.expected)) << c.item << " / " << dump(emitted_of(c.rows));
    EXPECT_TRUE(got.diagnostics.empty()) << c.item;
  }
}

TEST(Finish, AttributesStandBeforeTheImpl) {
  auto view = view_of("struct S<T> { a: T }");
  ASSERT_TRUE(view);
  Impl impl = impl_of(lex("tlvcore::ToDer").tokens, lex("T: X").tokens, lex("fn f() {}").tokens);
  impl.attrs = lex("#[cfg(feature = \"std\")]").tokens;
  Finished got = finish(*view, impl, AddedBounds::None);
  EXPECT_EQ(norm(got.tokens), norm("const _: () = { #[cfg(feature = \"std\")] impl<T> "
                                   "tlvcore::ToDer for S<T> where T: X { fn f() {} } };"));
}

TEST(Finish, AddsNoBoundsWhenTheGeneratorsDo) {
  auto view = view_of("struct S<T> where T: Copy { a: Vec<T> }");
  ASSERT_TRUE(view);
  Finished got = finish(*view, ber_impl_of(lex("A<'ber>").tokens, {}, {}), AddedBounds::None);
  EXPECT_EQ(norm(got.tokens), norm("const _: () = { impl<'ber, T> A<'ber> for S<T> "
                                   "where T: Copy {} };"));
}

TEST(Finish, ConflictingParameters) {
  const Case cases[] = {
      // In the first impl: the diagnostic is all there is, no wrapper.
      {"struct S<'ber> { a: &'ber [u8] }",
       {{"extern crate tlvcore; use x;", "'ber", "A", "", ""}, {"", "'ber", "B", "", ""}},
       "::core::compile_error! { \"Attempted to merge conflicting generic parameters: "
       "'ber and 'ber\" }"},
      {"struct S<'ber: 'a, 'a> { a: &'ber [u8] }",
       {{"", "'ber", "A", "", ""}},
       "::core::compile_error! { \"Attempted to merge conflicting generic parameters: "
       "'ber and 'ber: 'a\" }"},
      // In a later impl: earlier impls stay, the rest is replaced.
      {"struct S<T> { a: u8 }",
       {{"", "", "A", "", ""}, {"use x;", "T: Clone", "B", "", ""}, {"", "", "C", "", ""}},
       "const _: () = { impl<T> A for S<T> {} ::core::compile_error! { \"Attempted to merge "
       "conflicting generic parameters: T: Clone and T\" } };"},
  };
  for (const Case& c : cases) {
    auto view = view_of(c.item);
    ASSERT_TRUE(view);
    Finished got = finish(*view, emitted_of(c.rows));
    EXPECT_EQ(norm(got.tokens), norm(c.expected)) << c.item;
    ASSERT_EQ(got.diagnostics.size(), 1u) << c.item;
  }
}

TEST(Finish, ConflictIsPlacedOnTheItemParameter) {
  const std::string item = "struct S<'ber> { a: u8 }";
  auto view = view_of(item);
  ASSERT_TRUE(view);
  Finished got = finish(*view, ber_impl_of(lex("A").tokens, {}, {}));
  const TokenStream& ts = got.tokens;
  ASSERT_EQ(ts.size(), 8u);
  const uint32_t quote_at = 1 + static_cast<uint32_t>(item.find('\''));
  const uint32_t name_at = quote_at + 1;
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(ts[i].span.id, quote_at) << i;
  EXPECT_EQ(ts[7].span.id, name_at);
  ASSERT_FALSE(ts[7].inner().empty());
  EXPECT_EQ(ts[7].inner()[0].span.id, name_at);
}

TEST(Emitted, GathersItemsBeforeTheirImpl) {
  Emitted e;
  e.add(lex("use a;").tokens);
  e.add(lex("const X: u8 = 1;").tokens);
  e.add(ber_impl_of(lex("A<'ber>").tokens, lex("'ber: 'a").tokens, lex("type T = u8;").tokens));
  e.add(TokenStream{});
  Emitted more = impl_of(lex("B").tokens, {}, {});
  more.add(lex("fn f() {}").tokens);
  e.add(std::move(more));
  ASSERT_EQ(e.pieces.size(), 3u);
  EXPECT_EQ(dump(e),
            "use a ; const X : u8 = 1 ; impl<'~ ber> A < '~ ber > where '~ ber : '~ a "
            "{ type T = u8 ; } impl B {} fn f () {}");
}

TEST(Finish, UserTokensKeepTheirSpans) {
  auto view = view_of("struct S<T> { a: T }");
  ASSERT_TRUE(view);
  Finished got = finish(*view, impl_of(lex("A").tokens, {}, {}));
  // const _ : ( ) = { impl < T > A for S < T > where T : A { } } ;
  ASSERT_GT(got.tokens.size(), 5u);
  const TokenStream& inner = got.tokens[5].inner();
  ASSERT_GT(inner.size(), 7u);
  EXPECT_TRUE(inner[0].span.is_call_site());  // impl
  EXPECT_EQ(inner[2].span.id, 10u);           // T of the parameters
  EXPECT_EQ(inner[6].span.id, 8u);            // S
  EXPECT_TRUE(inner[7].span.is_call_site());  // <
}

TEST(Finish, TenThousandGenericFieldsStayLinear) {
  auto timed = [](int n) {
    std::string item = "struct S<";
    for (int i = 0; i < n; ++i) item += "T" + std::to_string(i) + ", ";
    item += "> {";
    for (int i = 0; i < n; ++i) {
      item += " f" + std::to_string(i) + ": Vec<T" + std::to_string(i) + ">,";
    }
    item += " }";
    auto view = view_of(item);
    auto start = std::chrono::steady_clock::now();
    Emitted impls = ber_impl_of(lex("A").tokens, {}, {});
    impls.add(ber_impl_of(lex("B").tokens, {}, {}));
    Finished got = finish(*view, std::move(impls));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(got.tokens.empty());
    return std::chrono::duration<double>(took).count();
  };
  EXPECT_LT(timed(10000), 1.0);
}

TEST(CompileError, PathAtTheStartBracesAndStringAtTheEnd) {
  TokenStream ts = compile_error("say \"hi\" \\ now\n", Span{5}, Span{9});
  EXPECT_EQ(dump(ts), ":~ : core :~ : compile_error ! {\"say \\\"hi\\\" \\\\ now\\n\"}");
  for (size_t i = 0; i + 1 < ts.size(); ++i) EXPECT_EQ(ts[i].span.id, 5u) << i;
  EXPECT_EQ(ts.back().span.id, 9u);
  ASSERT_FALSE(ts.back().inner().empty());
  EXPECT_EQ(ts.back().inner()[0].span.id, 9u);
}

TEST(MakeView, BindingsPerVariant) {
  auto view = view_of("enum E<T, U> { P(u8, T), Q { y: U }, R }");
  ASSERT_TRUE(view);
  ASSERT_EQ(view->variants.size(), 3u);
  EXPECT_EQ(norm(view->variants[1].path), "E : : Q");
  const auto& p = view->variants[0].bindings;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].name.text(), "__binding_1");
  EXPECT_EQ(p[1].name.span.id, Span::kLocatedAt | p[1].field->first_span.id);
  EXPECT_FALSE(p[0].mentions_any);
  EXPECT_EQ(p[1].type_params, List<size_t>{0});
  const auto& q = view->variants[1].bindings;
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].name.text(), "__binding_0");
  EXPECT_EQ(q[0].type_params, List<size_t>{1});
  EXPECT_TRUE(view->variants[2].bindings.empty());
}

TEST(MakeView, DumpsBindingsAndImplParts) {
  const std::pair<const char*, const char*> cases[] = {
      {"struct S;", "S: | impl <> <> type "},
      // Lifetimes first, whatever the order written; a macro may name any
      // parameter, and names every type parameter when there is one.
      {"struct S<T, 'a, const N: usize> { a: &'a [T; N], b: u8, c: m!() }",
       "S: __binding_0(T) __binding_1() __binding_2(T) | impl <'a> <T, N> type <'a, T, N>"},
      {"struct S<'a, const N: usize>(m!(), [u8; N]);",
       "S: __binding_0(?) __binding_1() | impl <'a> <N> type <'a, N>"},
      {"enum E<T, U> { A(U, T), B { b: Vec<(T, U)> }, C }",
       "E::A: __binding_0(U) __binding_1(T); E::B: __binding_0(T, U); E::C: "
       "| impl <> <T, U> type <T, U>"},
  };
  for (const auto& [item, want] : cases) {
    auto view = view_of(item);
    ASSERT_TRUE(view) << item;
    EXPECT_EQ(dump(*view), want) << item;
  }
}

TEST(MakeView, RefusesAUnionOverTheWholeItem) {
  const std::string text = "#[a] union U { a: u8 }";
  auto item = parse_derive_input(lex(text, 1).tokens);
  ASSERT_TRUE(item.ok());
  auto view = make_view(std::move(*item));
  ASSERT_FALSE(view.ok());
  const Error& e = view.error();
  EXPECT_FALSE(e.is_stop());
  EXPECT_EQ(e.message(), "unexpected unsupported untagged union");
  EXPECT_EQ(e.messages[0].start.id, 1u);
  EXPECT_EQ(e.messages[0].end.id, 1u + text.find('{'));
}

}  // namespace
}  // namespace tlv
