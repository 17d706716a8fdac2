// The parser on the shapes derives meet: derive inputs, types, generics,
// where clauses, expressions, and the errors syn users know.
#include "syntax/parse.h"

#include <gtest/gtest.h>

#include <string>

#include "syntax/lexer.h"
#include "syntax/printer.h"
#include "syntax/quote.h"

namespace tlv {
namespace {

// Runs source snippets through the derive-input, type, expression, generics and where-predicate
// parsers and compares what comes back with expected text or tokens. In most table tests the text
// becomes tokens through `tokens_of`, is parsed, and is turned by `dump_result` into one string
// that carries either the tree or the error. The tests on macro fragments first wrap tokens in
// invisible groups and splice them into a template with `quote`, since plain source text cannot
// spell such groups. Expression tests compare token streams instead, because an accepted
// expression is returned as tokens. The remaining tests cover cursor movement, error positions,
// integer literals and the nesting bound.
struct Case {
  const char* input;
  const char* expected;
};

// Folds both outcomes into one string so that a single table column can expect a tree or an error.
// The error branch comes first because the value exists only when the result is ok. An input that
// is wrongly accepted or refused then shows up as a readable text difference.
template <class T>
std::string dump_result(const Result<T>& r) {
  if (!r.ok()) return "error: " + r.error().message();
  return dump(r.value());
}

// The rows pin the dump's notation as well as the parse. `<>` is printed even when the item has no
// generics, a path of several segments is marked `(no ident)`, and a `where` clause is printed
// before the fields even though a tuple struct writes it after them.
TEST(ParseDeriveInput, Shapes) {
  // In the third row `pub (u8, u16)` is a public field of tuple type, whereas `pub(self) i32` is a
  // restricted visibility, so the parser has to look inside the parentheses to tell them apart. A
  // discriminant such as `1 << 2` is kept as tokens and not computed.
  const Case cases[] = {
      {"struct S;", "struct S <> unit"},
      {"pub struct S { pub a: u8, pub(crate) b: Vec<T>, }",
       "pub struct S <> {pub a: Path(u8), pub(crate) b: Path(Vec<T>)}"},
      {"struct T(pub (u8, u16), pub(self) i32) where u8: Copy;",
       "struct T <> where type[u8] u8: Copy; (pub Tuple((u8, u16)), pub(self) Path(i32))"},
      {"pub(in crate::a) enum E { A, B(u8), C { x: i8 } = 3, D = 1 << 2 }",
       "pub(in crate::a) enum E <> {A unit | B (Path(u8)) | C {x: Path(i8)} = 3 | D unit = 1 << "
       "2}"},
      {"union U<T: Copy> { a: T, b: [u8; 4] }",
       "union U <type T: [Copy]> {a: Path(T), b: Array([u8; 4])}"},
      {"/// doc\n#[a::b(c)] #[x = 1 + 2] #[p] struct S(#[z] u8);",
       "#[doc = \" doc\"] #[a::b(c) (no ident)] #[x = 1 + 2] #[p] struct S <> (#[z] Path(u8))"},
      {"struct r#Type { r#type: u8 }", "struct r#Type <> {r#type: Path(u8)}"},
      {"enum Empty {}", "enum Empty <> {}"},
      {"struct S where T: Tr {}", "struct S <> where type[T] T: Tr; {}"},
      {"#[tag_explicit[2]] #[e{x}] struct S;", "#[tag_explicit[2]] #[e{x}] struct S <> unit"},
  };
  // `EXPECT_EQ` lets the loop go on after a mismatch, and the streamed input names the row that
  // failed.
  for (const Case& c : cases) {
    EXPECT_EQ(dump_result(parse_derive_input(tokens_of(c.input))), c.expected) << c.input;
  }
}

// Bounds, defaults and predicates have to end at the right comma, `=` or `>`, even when they hold
// nested angle brackets of their own.
TEST(ParseDeriveInput, GenericsAndWhereClauses) {
  // `U:` with nothing after the colon dumps as `type U: []`, while `T` without a colon has no
  // brackets, so the tree keeps the two apart. In a predicate, the brackets after `type` or
  // `lifetime` repeat the bounded part, which includes a leading `for<'x>`.
  const Case cases[] = {
      {"struct S<'a, 'b: 'a + 'c, T: ?Sized + Tr<'a> + 'b = u8, const N: usize = 3>;",
       "struct S <lifetime 'a, lifetime 'b: ['a + 'c], type T: [?Sized + Tr<'a> + 'b] = u8, "
       "const N: usize = 3> unit"},
      {"struct S<#[may_dangle] T, U:, const M: i32 = { -1 }, const K: bool = -2>(T);",
       "struct S <#[may_dangle] type T, type U: [], const M: i32 = { -1 }, const K: bool = -2> "
       "(Path(T))"},
      {"struct S<T> where 'a: 'b + 'c, for<'x> &'x T: Fn(&'x u8) -> u8, T::A: B, { t: T }",
       "struct S <type T> where lifetime['a] 'a: 'b + 'c; type[for<'x> &'x T] for<'x> &'x T: "
       "Fn(&'x u8) -> u8; type[T::A] T::A: B; {t: Path(T)}"},
      {"struct S<T: Iterator<Item = u8> + for<'a> Tr<'a>, U: (Tr) + ~const D>(T, U);",
       "struct S <type T: [Iterator<Item = u8> + for<'a> Tr<'a>], type U: [(Tr) + ~const D]> "
       "(Path(T), Path(U))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dump_result(parse_derive_input(tokens_of(c.input))), c.expected) << c.input;
  }
}

// The word before the outer parentheses is the kind the parser chose, and the text inside is the
// type's tokens.
TEST(ParseType, Kinds) {
  // One comma decides between kinds: `(u8,)` is a `Tuple` but `(u8)` is a `Paren`. The `+macro`
  // suffix marks a type with a macro call anywhere in it, so `Vec<m::n![x]>` and `[u8; m!()]`
  // carry it although their outer kinds are `Path` and `Array`.
  const Case cases[] = {
      {"HashMap<K, Vec<(u8, T)>>", "Path(HashMap<K, Vec<(u8, T)>>)"},
      {"Foo<{ N + 1 }, 'a, -1, true>", "Path(Foo<{ N + 1 }, 'a, -1, true>)"},
      {"Box<dyn Fn(u8) -> Vec<u8> + Send + 'static>",
       "Path(Box<dyn Fn(u8) -> Vec<u8> + Send + 'static>)"},
      {"impl Iterator<Item: Copy, Gat<'a> = u8>",
       "ImplTrait(impl Iterator<Item: Copy, Gat<'a> = u8>)"},
      {"<T as Tr<U>>::X::Y", "QualifiedPath(<T as Tr<U>>::X::Y)"},
      {"<Vec<T>>::new", "QualifiedPath(<Vec<T>>::new)"},
      {"&'a mut &&T", "Reference(&'a mut &&T)"},
      {"*const *mut u8", "Pointer(*const *mut u8)"},
      {"[u8]", "Slice([u8])"},
      {"[[u8; 4]; N * 2 + size_of::<T>()]", "Array([[u8; 4]; N * 2 + size_of::<T>()])"},
      {"()", "Tuple(())"},
      {"(u8,)", "Tuple((u8,))"},
      {"(u8)", "Paren((u8))"},
      {"unsafe extern \"C\" fn(x: u8, _: *const i8, ...) -> !",
       "BareFn(unsafe extern \"C\" fn(x: u8, _: *const i8, ...) -> !)"},
      {"for<'a> fn(&'a u8) -> &'a u8", "BareFn(for<'a> fn(&'a u8) -> &'a u8)"},
      {"dyn for<'a> Tr<'a> + ?Sized", "TraitObject(dyn for<'a> Tr<'a> + ?Sized)"},
      {"!", "Never(!)"},
      {"_", "Infer(_)"},
      {"m!(u8)", "Macro(m!(u8))+macro"},
      {"Vec<m::n![x]>", "Path(Vec<m::n![x]>)+macro"},
      {"[u8; m!()]", "Array([u8; m!()])+macro"},
      {"::std::Self::super::crate::X", "Path(::std::Self::super::crate::X)"},
      {"Fn<(u8,)>", "Path(Fn<(u8,)>)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dump_result(parse_type(tokens_of(c.input))), c.expected) << c.input;
  }
}

// A group that makes up the whole type is kept as a `Group` node, while a group that merely starts
// a longer path is merged into that path.
TEST(ParseType, InvisibleGroupsAreLookedThrough) {
  TokenStream inner = tokens_of("Vec<u8>");
  TokenStream ts{Token::group(Delimiter::None, inner)};
  Result<Type> t = parse_type(ts);
  ASSERT_TRUE(t.ok());
  EXPECT_EQ(t->kind, Type::Kind::Group);
  // The same stream fills both holes, and the second field is the one checked, so the parser must
  // also have stepped past the first group and its comma correctly.
  TokenStream item = quote("struct S { a: #ty, b: #ty }", {{"ty", &ts}});
  Result<DeriveInput> d = parse_derive_input(item);
  ASSERT_TRUE(d.ok()) << d.error().message();
  EXPECT_EQ(d->fields.fields[1].ty.kind, Type::Kind::Group);
  // Builds an invisible group holding `T`, followed by `::Assoc`. The first colon has to be joint,
  // as the two puncts would otherwise not read as `::`. The result is a plain `Path`, not a
  // `Group`.
  TokenStream path{Token::group(Delimiter::None, tokens_of("T")),
                   Token::punct_token(':', Spacing::Joint), Token::punct_token(':'),
                   Token::ident("Assoc")};
  EXPECT_EQ(dump_result(parse_type(path)), "Path(T::Assoc)");
}

// rustc hands every macro_rules fragment but `$i:ident` and `$t:tt` to a
// derive in an invisible group: `$v:vis` (empty too), `$l:lifetime`,
// `$t:ty`, `$m:meta`, `$e:expr`, `$p:path`, `$l:literal` (`-1` as a minus and
// a number) and `$b:block`. These rows fill a template's holes with such
// groups; the dump (which prints no invisible delimiters, and `<-1` as
// `<- 1`) shows what the parser read.
TokenStream with_fragments(const char* tmpl) {
  // Wraps the tokens of a snippet in one invisible group, the form in which a fragment arrives.
  // `novis` is such a group with nothing in it, and `twice` puts one group inside another, so the
  // parser has to unwrap more than one level.
  auto group = [](const char* text) {
    return TokenStream{Token::group(Delimiter::None, tokens_of(text))};
  };
  // Built per call: each test's tokens go with its arena.
  const TokenStream vis = group("pub(crate)"), pub = group("pub"), novis = group(""),
                    lt = group("'a"), lt2 = group("'b"), ty = group("Vec<u8>"),
                    any = group("Any<'a>"), meta = group("allow(dead_code)"),
                    opt = group("optional"), expr = group("1 + 2"), path = group("Tr"),
                    qpath = group("a::Tr"), ident = group("S"), lit = group("4"), neg = group("-1"),
                    block = group("{ 3 }"), twice = {Token::group(Delimiter::None, group("'a"))};
  // Each entry ties a `#name` in the template to one of the streams above. A template may use just
  // some of them: `&#lt u32` becomes `&`, a group holding `'a`, and `u32`.
  return quote(tmpl, {{"vis", &vis},
                      {"pub", &pub},
                      {"novis", &novis},
                      {"lt", &lt},
                      {"lt2", &lt2},
                      {"ty", &ty},
                      {"any", &any},
                      {"meta", &meta},
                      {"opt", &opt},
                      {"expr", &expr},
                      {"path", &path},
                      {"qpath", &qpath},
                      {"ident", &ident},
                      {"lit", &lit},
                      {"neg", &neg},
                      {"block", &block},
                      {"twice", &twice}});
}

// Covers the places where a fragment can stand in an item: visibility, generics, bounds,
// predicates, field types, const arguments, attributes and discriminants.
TEST(ParseDeriveInput, FragmentsInInvisibleGroups) {
  // The same fragment can dump differently by position. A field of type `#ty` is a `Group`, but
  // `&#lt u8` is an ordinary `Reference`. `#expr` as a discriminant comes back as `(1 + 2)`, with
  // real parentheses, while as an array length it shows as `1 + 2`. An empty `#novis` leaves the
  // field with no visibility.
  const Case cases[] = {
      // Visibility, before the item and on fields, and none at all.
      {"#vis struct S { #pub a: u8, #novis b: u8 }",
       "pub(crate) struct S <> {pub a: Path(u8), b: Path(u8)}"},
      {"#novis struct S(#vis u8, #ty);", "struct S <> (pub(crate) Path(u8), Group(Vec<u8>))"},
      {"#pub enum E { A(#ty) }", "pub enum E <> {A (Group(Vec<u8>))}"},
      // Lifetimes in generics, bounds, where clauses and types.
      {"struct S<#lt, #lt2: #lt, T: #lt> where T: #lt2, #lt: #lt2 { a: &#lt u32, b: Foo<#lt2> }",
       "struct S <lifetime 'a, lifetime 'b: ['a], type T: ['a]> where type[T] T: 'b; "
       "lifetime['a] 'a: 'b; {a: Reference(&'a u32), b: Path(Foo<'b>)}"},
      {"struct S<#twice>(&#twice u8);", "struct S <lifetime 'a> (Reference(&'a u8))"},
      {"struct S<T: for<#lt> Fn(&#lt u8)>(T);",
       "struct S <type T: [for<'a> Fn(&'a u8)]> (Path(T))"},
      // Types and paths.
      {"struct S<T: #path + #qpath, U = #ty> where #ty: #path { a: #any, b: dyn #path, c: <T as "
       "#path>::X, d: #qpath }",
       "struct S <type T: [Tr + a::Tr], type U = Vec<u8>> where type[Vec<u8>] "
       "Vec<u8>: Tr; {a: Group(Any<'a>), b: TraitObject(dyn Tr), c: QualifiedPath(<T as "
       "Tr>::X), d: Group(a::Tr)}"},
      // Identifiers, also in an invisible group.
      {"struct #ident<#ident> { #ident: #ident }", "struct S <type S> {S: Group(S)}"},
      // Literals, expressions and blocks as const arguments and defaults.
      {"struct S<const N: i32 = #neg, const M: u8 = #lit, const K: u8 = #block>"
       "(Foo<#lit, #neg, #block>, [u8; #lit], [u8; #expr]);",
       "struct S <const N: i32 = -1, const M: u8 = 4, const K: u8 = { 3 }> "
       "(Path(Foo<4, -1, { 3 }>), Array([u8; 4]), Array([u8; 1 + 2]))"},
      // Attribute metas, paths and values.
      {"#[#meta] #[#opt] #[#qpath] #[#path = #lit] #[m(#expr)] #[doc = #expr] struct S;",
       "#[allow(dead_code)] #[optional] #[a::Tr (no ident)] #[Tr = 4] #[m(1 + 2)] "
       "#[doc = 1 + 2] struct S <> unit"},
      {"enum E { #[#opt] A = #expr, B = #neg }",
       "enum E <> {#[optional] A unit = (1 + 2) | B unit = (-1)}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dump_result(parse_derive_input(with_fragments(c.input))), c.expected) << c.input;
  }
}

// What the nodes take out of a fragment: the attribute's path and name, the
// lifetime's and the identifier's tokens with the user's spans.
TEST(ParseDeriveInput, NamesAndMetasComeOutOfTheirGroups) {
  // The three snippets are lexed from different starting span ids, 7, 20 and 30. A span id found
  // later in the tree therefore tells which snippet the token came from.
  TokenStream lt = lex("'a", 7).tokens;
  TokenStream name = lex("Name", 20).tokens;
  TokenStream meta = lex("tag_explicit(APPLICATION 3)", 30).tokens;
  TokenStream lt_group{Token::group(Delimiter::None, lt)};
  TokenStream name_group{Token::group(Delimiter::None, name)};
  TokenStream meta_group{Token::group(Delimiter::None, meta)};
  TokenStream vis_group{Token::group(Delimiter::None, tokens_of("pub"))};
  // `#vis` is used for the struct and again for its field, so unwrapping the group in one place
  // must not spoil it for the other.
  TokenStream item =
      quote("#vis struct #name<#lt> { #[#meta] #vis a: &#lt u8 }",
            {{"vis", &vis_group}, {"name", &name_group}, {"lt", &lt_group}, {"meta", &meta_group}});
  Result<DeriveInput> d = parse_derive_input(item);
  ASSERT_TRUE(d.ok()) << d.error().message();
  EXPECT_EQ(d->ident.text(), "Name");
  // Id 20 is the start of the `Name` snippet, so the identifier carries the user's own span and
  // not one from the group or the template.
  EXPECT_EQ(d->ident.span.id, 20u);
  EXPECT_EQ(dump(d->vis.tokens), "pub");
  const GenericParam& p = d->generics.params[0];
  EXPECT_EQ(p.name_text, "'a");
  // The two tokens are the `'` and the identifier `a`.
  ASSERT_EQ(p.name.size(), 2u);
  EXPECT_EQ(p.name[0].span.id, 7u);
  // `name` is taken out of the group, but `tokens` still holds the parameter as it was passed in,
  // with the invisible group around it.
  EXPECT_TRUE(p.tokens[0].is_group(Delimiter::None));
  const Field& f = d->fields.fields[0];
  ASSERT_EQ(f.attrs.size(), 1u);
  // Matching by name works only if the attribute's path was read from inside the group. The style
  // and arguments checked next show that `tag_explicit(APPLICATION 3)` was split as if it had been
  // written directly.
  EXPECT_TRUE(f.attrs[0].is("tag_explicit"));
  EXPECT_EQ(f.attrs[0].style, Attribute::Style::List);
  EXPECT_EQ(dump(f.attrs[0].args), "APPLICATION 3");
  EXPECT_EQ(f.attrs[0].path[0].span.id, 30u);
  EXPECT_EQ(dump(f.vis.tokens), "pub");
}

// Negative literals and blocks as generic arguments of types, of bounds and
// in where clauses, and literal defaults of const parameters.
TEST(ParseDeriveInput, ConstArguments) {
  // In `Foo<-1>` the `<` and `-` touch, so the pair must be read as an opening bracket and a minus
  // sign rather than as one operator. The dump shows this as `<- 1`, whereas a minus after a comma
  // or `=` prints as `-2`.
  const Case cases[] = {
      {"struct S { a: Foo<-1>, b: Foo<-1, -2>, c: Foo<{ N + 1 }>, d: Foo<{ -1 }> }",
       "struct S <> {a: Path(Foo<- 1>), b: Path(Foo<- 1, -2>), c: Path(Foo<{ N + 1 }>), d: "
       "Path(Foo<{ -1 }>)}"},
      {"struct S<T: Tr<-1>, U: Tr<{ N + 1 }>>(T, U) where T: Tr<-1>, U: Tr<{ 2 * N }>;",
       "struct S <type T: [Tr<- 1>], type U: [Tr<{ N + 1 }>]> where type[T] T: Tr<- 1>; "
       "type[U] U: Tr<{ 2 * N }>; (Path(T), Path(U))"},
      {"struct S<const N: i32 = -1, const M: i32 = { -1 }, const K: i32=-1> { a: Foo<-N> }",
       "struct S <const N: i32 = -1, const M: i32 = { -1 }, const K: i32 = -1> {a: "
       "Path(Foo<- N>)}"},
      {"struct S { a: Foo<Item = -1>, b: Foo<-1>::X, c: <Foo<-1> as Tr<-2>>::Y, d: &dyn Tr<-1> }",
       "struct S <> {a: Path(Foo<Item = -1>), b: Path(Foo<- 1>::X), c: QualifiedPath(<Foo<- 1> as "
       "Tr<- 2>>::Y), d: Reference(&dyn Tr<- 1>)}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dump_result(parse_derive_input(tokens_of(c.input))), c.expected) << c.input;
  }
  // After a cast a `<` stays a comparison.
  TokenStream cmp = tokens_of("x as i32 <-1");
  // Reading `<` as the start of generic arguments for `i32` would leave it without a closing `>`.
  // Getting back the same tokens shows that the whole comparison was taken.
  EXPECT_TRUE(same_tokens(*parse_expr(cmp), cmp));
}

// These inputs hold no invisible groups, so an accepted expression must come back token for token.
// Dropping, adding or reordering a token fails the comparison even when the parse succeeds.
TEST(ParseExpr, Accepted) {
  // Some rows are there for their tokens: `.0.1` can be lexed with `0.1` as a single float
  // literal, which still has to work as two field accesses, and `x.0 .1` is the spaced form.
  // Others place blocks, patterns and closures where an expression has to know where it ends.
  const char* inputs[] = {
      "a + b * c - -d as u64 << 2 & mask | x ^ y",
      "f::<u8>(x)?.g().0.1.await[i]",
      "Vec::<Vec<u8>>::with_capacity(4)",
      "<T as Default>::default()",
      "move |x: u8, (a, b): (u8, u8)| -> u8 { x + a }",
      "|| async move { 1 }",
      "if let Some(x) = y { x } else if z { 1 } else { 2 }",
      "match v { 0 | 1 => a, 2..=9 if c => { b } S { x, .. } => x, _ => c }",
      "'outer: for i in 0..n { while x < y { continue 'outer; } break 'outer; }",
      "loop { let Some(x) = it.next() else { break }; v.push(x) }",
      "S { a: 1, b, ..Default::default() }",
      "[0u8; N + 1]",
      "[1, 2, 3,]",
      "(1,)",
      "&mut *p",
      "unsafe { *p = 1; }",
      "x = y += 3",
      "a..b",
      "..",
      "..=5",
      "vec![1, 2]",
      "return Err(e)",
      "{ fn g() {} struct L; impl L {} g(); 3 }",
      "a && b || !c == (d >= e)",
      "r#match.r#type",
      "x.0 .1",
      "const { 3 }",
      "{ let x = 1; x + 1 }",
      "match a { Some(x) => x, None => 0 }",
      "|e: E| -> F { F::from(e) }",
      "|(a, b)| a",
      "|&(ref a, [b, ..]), S { c, .. }: S| a",
      "{ let (a, mut b): (u8, u8) = (1, 2); let _ = a; b }",
      "match p { (1, x) | (x, 1) if x > 0 => x, E::V { a: Some(b), .. } => b, _ => 0 }",
  };
  for (const char* in : inputs) {
    TokenStream ts = tokens_of(in);
    Result<TokenStream> r = parse_expr(ts);
    // `ASSERT_TRUE` ends the test at the first refusal, because the next check dereferences the
    // result.
    ASSERT_TRUE(r.ok()) << in << ": " << r.error().message();
    EXPECT_TRUE(same_tokens(*r, ts)) << in;
  }
}

TEST(ParseExpr, NoStructLiteralInConditions) {
  // The brace after `x` is the body, so the `if` ends there.
  TokenStream ts = tokens_of("if x { 1 } else { 2 } trailing");
  // A cursor is used because `trailing` is meant to be left over; the whole-stream `parse_expr`
  // would refuse it.
  Cursor cur(ts);
  Result<TokenStream> e = parse_expr(cur);
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(print_compact(*e), "if x { 1 } else { 2 }");
  // `S` alone is the value matched on and the first `{}` is its empty list of arms, so the second
  // `{}` is left over. Reading `S {}` as a struct literal would have accepted the input.
  EXPECT_EQ(parse_expr(tokens_of("match S {} {}")).error().message(), "unexpected token");
  // The ban on struct literals covers the matched value only. Inside the braces, `S {}` is a
  // pattern and `S { a: 1 }` a normal arm body.
  EXPECT_TRUE(parse_expr(tokens_of("match x { S {} => S { a: 1 } }")).ok());
}

// Only the comma at the cursor's own level ends the expression. The one in `f(a, b)` sits inside a
// group, which the cursor sees as a single tree.
TEST(ParseExpr, CursorStopsAtTheComma) {
  TokenStream ts = tokens_of("f(a, b) < c, d");
  Cursor c(ts);
  Result<TokenStream> e = parse_expr(c);
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(print_compact(*e), "f(a, b) < c");
  // The comma is left unread for the caller, which needs it to separate list items.
  EXPECT_TRUE(c.peek_punct(","));
}

TEST(ParseExpr, InvisibleOperandsBecomeParentheses) {
  TokenStream sum{Token::group(Delimiter::None, tokens_of("a + b"))};
  // The group stands as a factor, a call argument, an array element and a method argument. As a
  // factor the parentheses matter: with `a + b` spliced in bare, `a + b * f(...)` would multiply
  // `b` alone.
  TokenStream e = quote("#x * f(#x, [#x]).m(#x)", {{"x", &sum}});
  Result<TokenStream> r = parse_expr(e);
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(print_compact(*r), "(a + b) * f((a + b), [(a + b)]).m((a + b))");
  // Only operands: inside a macro call the group is left alone.
  TokenStream in_macro = quote("m!(#x)", {{"x", &sum}});
  // A macro's arguments are not parsed as expressions, so the tokens must come back with the
  // invisible group still in place.
  EXPECT_TRUE(same_tokens(*parse_expr(in_macro), in_macro));
}

TEST(ParseErrors, MessagesLikeSyn) {
  // An incomplete expression reports the end of input and what was expected there. In the last row
  // `b` is not a block, so the arm needs a comma before the next pattern; the accepted row `{ b }
  // S { x, .. }` shows that a block arm does not.
  const Case exprs[] = {
      {"", "error: unexpected end of input, expected an expression"},
      {"1, 2", "error: unexpected token"},
      {"a +", "error: unexpected end of input, expected an expression"},
      {"x.", "error: unexpected end of input, expected identifier or integer"},
      {"match x { a => b c => d }", "error: expected `,`"},
  };
  for (const Case& c : exprs) {
    Result<TokenStream> r = parse_expr(tokens_of(c.input));
    // An input that is wrongly accepted compares as `ok`, which matches no expected message.
    EXPECT_EQ(r.ok() ? "ok" : "error: " + r.error().message(), c.expected) << c.input;
  }
  // The end of a group counts as the end of input, even when more tokens follow outside. So `{ a:
  // }` lacks a type at its closing brace, and in `{ a: Vec<T }` the argument list runs out before
  // a `,` or `>`.
  const Case items[] = {
      {"fn f() {}", "error: expected one of: `struct`, `enum`, `union`"},
      {"struct", "error: unexpected end of input, expected identifier"},
      {"struct fn;", "error: expected identifier, found keyword `fn`"},
      {"struct S { a u8 }", "error: expected `:`"},
      {"struct S { a: }", "error: unexpected end of input, expected type"},
      {"struct S(u8)", "error: unexpected end of input, expected `;`"},
      {"struct S; extra", "error: unexpected token"},
      {"struct S<T, > { a: Vec<T }", "error: unexpected end of input, expected `,`"},
      {"enum E { A(u8) B }", "error: expected `,`"},
      {"#![inner] struct S;", "error: expected outer attribute, found inner attribute"},
      {"#[a b] struct S;", "error: unexpected token"},
      {"struct S { a: *u8 }", "error: expected `mut` or `const` keyword in raw pointer type"},
  };
  for (const Case& c : items) {
    EXPECT_EQ(dump_result(parse_derive_input(tokens_of(c.input))), c.expected) << c.input;
  }
}

TEST(ParseErrors, PointAtTheTokenOrTheEnd) {
  // The stream has three trees: `struct`, `S` and the brace group, so `ts[2]` below is the group
  // whose end cut the field short.
  TokenStream ts = lex("struct S { a: }", 1).tokens;
  Result<DeriveInput> r = parse_derive_input(ts);
  ASSERT_FALSE(r.ok());
  // At the end of the braces: the group's span.
  EXPECT_EQ(r.error().messages[0].start.id, ts[2].span.id);
  EXPECT_FALSE(r.error().is_stop());
}

// Also shows that the lookups and failed expectations leave the cursor where it was.
TEST(Cursor, ExpectationsAndIntegerLiterals) {
  TokenStream ts = tokens_of("x 5");
  Cursor c(ts);
  // With a token still ahead, the message is the bare expectation; the end-of-input prefix appears
  // only once both tokens are used up.
  EXPECT_EQ(c.error("expected integer literal").message(), "expected integer literal");
  EXPECT_TRUE(c.expect_ident().ok());
  EXPECT_EQ(c.expect_punct("::").error().message(), "expected `::`");
  // Takes the `5`. The failed `expect_punct` before it consumed nothing, so this one step reaches
  // the end of the stream.
  c.next();
  EXPECT_EQ(c.error("expected integer literal").message(),
            "unexpected end of input, expected integer literal");
  EXPECT_TRUE(c.finish().ok());
  TokenStream lt = tokens_of("'a ::b");
  Cursor l(lt);
  EXPECT_TRUE(l.peek_lifetime());
  // A lifetime is returned as its two tokens. The `~` in the dump marks the quote as joint with
  // the identifier after it.
  EXPECT_EQ(dump(*l.expect_lifetime()), "'~ a");
  EXPECT_TRUE(l.peek_punct("::"));
  // An operator must match in full: after the two colons comes `b`, so a third colon is not found.
  EXPECT_FALSE(l.peek_punct(":::"));
}

TEST(IntLiteral, Base10) {
  // The five groups of `FFFF` make 80 bits, that is 2^80 - 1, so the conversion cannot rest on a
  // 64-bit integer. Leading zeros go, as in `007`, but a lone `0` stays. An empty result marks
  // text that is no integer: a fraction, an exponent, a string, a float suffix, or the digit 2 in
  // a binary literal.
  const Case cases[] = {
      {"0x10u8", "16"},
      {"1_000", "1000"},
      {"0b1010_1010", "170"},
      {"0o777", "511"},
      {"65536", "65536"},
      {"0", "0"},
      {"007", "7"},
      {"5u16", "5"},
      {"0xFFFF_FFFF_FFFF_FFFF_FFFF", "1208925819614629174706175"},
      {"1.5", ""},
      {"1e3", ""},
      {"\"5\"", ""},
      {"0b102", ""},
      {"5f32", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(int_literal_base10(c.input), c.expected) << c.input;
}

TEST(ParseGenerics, FromACursorAndOnePredicate) {
  // The `for` after the closing `>` stands for whatever follows the generics, and reading it
  // afterwards shows that the cursor stopped right behind the bracket.
  TokenStream ts = tokens_of("<'ber, T: Tr<'ber> = u8, const N: usize> for");
  Cursor c(ts);
  Result<Generics> g = parse_generics(c);
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(g->params.size(), 3u);
  // The bounds end before the default, so `= u8` is not part of them.
  EXPECT_EQ(print_compact(g->params[1].bounds), "Tr<'ber>");
  EXPECT_TRUE(c.expect_keyword("for").ok());
  EXPECT_TRUE(c.finish().ok());
  // No brackets: no parameters, nothing read.
  TokenStream none = tokens_of("for");
  Cursor n(none);
  ASSERT_TRUE(parse_generics(n).ok());
  // Missing generics are a success and not an error, so the caller can go on from the same token.
  EXPECT_EQ(n.position(), 0u);
  Result<WherePredicate> w = parse_where_predicate(tokens_of("'ber: 'a + 'b"));
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(w->kind, WherePredicate::Kind::Lifetime);
  EXPECT_EQ(print_compact(w->bounded), "'ber");
  // A predicate is parsed as a whole stream, so even a trailing comma, which a `where` clause
  // would allow, is a leftover token.
  EXPECT_EQ(parse_where_predicate(tokens_of("T: Copy,")).error().message(), "unexpected token");
}

// Depth is bounded inside one stream (`&&&...`, `Vec<Vec<...>>`, `- - -x`)
// and across groups alike; both give an error, not a crash.
TEST(ParseNesting, TenThousandDeepIsAnError) {
  // Far above `kMaxNesting`, which is 256, so the bound must trip long before the input is used
  // up.
  const int n = 10000;
  auto repeat = [](const char* s, int k) {
    std::string out;
    for (int i = 0; i < k; ++i) out += s;
    return out;
  };
  // The first two rows are flat streams, since `<`, `>` and `&` are single puncts and only the
  // parser's recursion is deep. The last two nest real groups, one tree inside another.
  const std::string types[] = {
      repeat("Vec<", n) + "u8" + repeat(">", n),
      repeat("&", n) + "u8",
      repeat("(", n) + "u8" + repeat(")", n),
      repeat("[", n) + "u8" + repeat("]", n),
  };
  for (const std::string& t : types) {
    Result<Type> r = parse_type(tokens_of(t));
    // Prints ten characters of the input, because the full text runs to tens of thousands.
    ASSERT_FALSE(r.ok()) << t.substr(0, 10);
    EXPECT_EQ(r.error().message(), "expression or type nested too deeply");
  }
  // Each row recurses by another route: unary operators, parentheses, blocks, right-hand operands,
  // `else if` chains and closure bodies. A route that did not count its depth would use up the
  // stack here.
  const std::string exprs[] = {
      repeat("-", n) + "x",
      repeat("(", n) + "x" + repeat(")", n),
      repeat("{", n) + "x" + repeat("}", n),
      repeat("a + (", n) + "x" + repeat(")", n),
      repeat("if a { 1 } else ", n) + "{ 2 }",
      repeat("|x| ", n) + "x",
  };
  for (const std::string& e : exprs) {
    Result<TokenStream> r = parse_expr(tokens_of(e));
    ASSERT_FALSE(r.ok()) << e.substr(0, 10);
    EXPECT_EQ(r.error().message(), "expression or type nested too deeply");
  }
  // Within the bound all is well.
  EXPECT_TRUE(parse_type(tokens_of(repeat("Vec<", 50) + "u8" + repeat(">", 50))).ok());
}

// Far past the bound: the lexer builds the tree, the parser refuses it, the
// printer writes it out, and the tree is freed, all without the call stack.
TEST(ParseNesting, HundredThousandGroupsAreLexedThenRefused) {
  // Ten times deeper than the test above, and aimed at the code around the parser as well.
  const size_t n = 100000;
  const std::string text = std::string(n, '(') + "x" + std::string(n, ')');
  LexResult r = lex(text);
  // Lexing has no nesting bound of its own at this depth: the balanced text gives a full tree and
  // no errors, so the refusal below comes from the parser.
  ASSERT_TRUE(r.errors.empty());
  Result<TokenStream> e = parse_expr(r.tokens);
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(e.error().message(), "expression or type nested too deeply");
  // Prints the tree, lexes the output again and compares, so the printer and the comparison also
  // have to cope with the full depth.
  EXPECT_TRUE(same_tokens(lex(print_pretty(r.tokens)).tokens, r.tokens));
}

}  // namespace
}  // namespace tlv
