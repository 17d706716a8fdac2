// The model of the annotated struct: what from_datastruct keeps of the
// shape, the field attributes and the generics, what it points at in the
// item's view, and where it stops.
#include "container/model.h"

#include <gtest/gtest.h>

#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tlv {
namespace {

// The model read of a parsed item, kept with the view it points into.
class ModelOf {
 public:
  // model_ starts out as a stop error, so when parsing or make_view fails and the constructor
  // returns early, ok() is false and error() still has something to give. The checks are EXPECT_
  // and a plain return because gtest's ASSERT_ macros cannot be used in a constructor.
  ModelOf(ContainerType kind, const TokenStream& tokens)
      : model_(Error::stop("the item does not parse")) {
    auto item = parse_derive_input(tokens);
    EXPECT_TRUE(item.ok()) << dump(tokens) << ": " << (item.ok() ? "" : item.error().message());
    if (!item.ok()) return;
    // The parsed item is moved into the view, so the syntax pointers of the model lead into
    // view().item and not into this local.
    auto view = make_view(std::move(*item));
    EXPECT_TRUE(view.ok()) << dump(tokens);
    if (!view.ok()) return;
    // The view must reach its member before the model is built from it: the model keeps addresses
    // inside *view_.
    view_ = std::move(*view);
    // The requested kind picks the reader, not the item's own keyword. Asking for Sequence on
    // "enum E { A }" therefore reaches from_datastruct, which the Stops test relies on to see an
    // enum refused.
    const bool is_enum = kind == ContainerType::Choice || kind == ContainerType::Enumerated;
    model_ = kind == ContainerType::OpenType ? from_open_enum(*view_)
             : is_enum                       ? from_enum(*view_, kind)
                                             : from_datastruct(*view_, kind);
  }
  bool ok() const { return model_.ok(); }
  const Error& error() const { return model_.error(); }
  // Neither this nor operator-> checks that there is a model, so a test asserts ok() before using
  // them.
  const Container& operator*() const { return *model_; }
  const Container* operator->() const { return &*model_; }
  // Set only once both the parse and make_view have succeeded; a true ok() implies that.
  const View& view() const { return *view_; }

 private:
  // Declared before model_ so that it is destroyed after it: the model points into this view.
  Box<View> view_;
  Result<Container> model_;
};

// Lexer errors are recorded but do not stop the run; whatever tokens came out still go to the
// parser. The result is built directly in the caller's variable, so the model and its view are not
// moved on return.
ModelOf model_of(ContainerType kind, const std::string& text) {
  LexResult lexed = lex(text);
  EXPECT_TRUE(lexed.errors.empty()) << text;
  return ModelOf(kind, lexed.tokens);
}

// One row of a table that expects success: the kind to ask for, the item's source, and the whole
// dump of the resulting model.
struct ModelCase {
  ContainerType kind;
  const char* item;
  // Compared exactly, spacing included. A ~ after a punctuation mark means it is joined to the
  // next token, so :: reads ":~ :" and 'a reads "'~ a". In "Option<u8>," the closing > touches the
  // comma and reads ">~", while before a space it is a plain ">".
  const char* dump;
};

TEST(FromDatastruct, KeepsShapeAttributesAndGenerics) {
  // Repeats are settled differently by attribute: of two map_err on a field the last is kept, of
  // two error on the struct the first. A default with no #[optional] beside it still expects
  // optional in the dump. A tag without a class, as in tag_explicit(0), becomes CONTEXT_SPECIFIC
  // 0. The where part appears only for items with lifetimes, and a reference to Any gets it
  // without counting as any.
  const ModelCase cases[] = {
      {ContainerType::Sequence, "struct S;", "Sequence []"},
      {ContainerType::Set, "struct S {}", "Set []"},
      {ContainerType::Sequence, "struct S { a: u32, pub b: Vec<u8> }",
       "Sequence [a: u32; b: Vec < u8 >]"},
      // Only the runtime's Any is an alias of Any (see AliasOfAny).
      {ContainerType::Alias, "struct S<'a>(Any<'a>);",
       "Alias any [_: Any < '~ a >] where=('~ ber : '~ a)"},
      {ContainerType::Alias, "struct S(Anything);", "Alias [_: Anything]"},
      {ContainerType::Alias, "struct S<'a>(tlvcore::Any<'a>);",
       "Alias any [_: tlvcore :~ : Any < '~ a >] where=('~ ber : '~ a)"},
      {ContainerType::Alias, "struct S(::Any);", "Alias [_: :~ : Any]"},
      {ContainerType::Alias, "struct S<'a>(&'a Any<'a>);",
       "Alias [_: & '~ a Any < '~ a >] where=('~ ber : '~ a)"},
      {ContainerType::Alias, "struct S(u32);", "Alias [_: u32]"},
      // Only the lifetimes' names go into the predicate, not their bounds.
      // A field whose type names a type parameter (or may, through a
      // macro) is generic; a lifetime or a const parameter does not count.
      {ContainerType::Sequence, "struct S<'a, 'b: 'a, T> { a: &'a T, b: &'b u8 }",
       "Sequence [a: & '~ a T generic; b: & '~ b u8] where=('~ ber : '~ a + '~ b)"},
      {ContainerType::Sequence, "struct S<T> { a: T }", "Sequence [a: T generic]"},
      {ContainerType::Sequence, "struct S<T, const N: usize> { a: [u8; N], b: m!(), c: T::X }",
       "Sequence [a: [u8 ; N]; b: m ! () generic; c: T :~ : X generic]"},
      {ContainerType::Sequence, "struct S { #[optional] #[default(5)] a: u32 }",
       "Sequence [a: u32 default=(5) optional]"},
      {ContainerType::Sequence, "struct S { #[default(Some(3))] a: Option<u8> }",
       "Sequence [a: Option < u8 > default=(Some (3)) optional]"},
      {ContainerType::Sequence,
       "struct S { #[optional(x)] a: Option<u8>, #[optional = 1] b: Option<u8> }",
       "Sequence [a: Option < u8 >~ optional; b: Option < u8 > optional]"},
      {ContainerType::Sequence, "struct S { #[map_err(f)] #[map_err(|e| g(e))] a: u8 }",
       "Sequence [a: u8 map_err=(| e | g (e))]"},
      {ContainerType::Sequence,
       "struct S { #[tag_explicit(0)] a: u8, #[tag_implicit[APPLICATION 3]] b: u8 }",
       "Sequence [a: u8 tag=(Explicit CONTEXT_SPECIFIC 0); b: u8 tag=(Implicit APPLICATION 3)]"},
      // Names of the compiler, of other derives, or spelled as a path, are
      // not ours.
      {ContainerType::Sequence,
       "struct S { /// doc\n #[serde(skip)] #[tlvcore::optional] #[r#default(1)] a: u8 }",
       "Sequence [a: u8]"},
      {ContainerType::Sequence, "#[debug_derive] #[optional] struct S { a: u8 }",
       "Sequence [a: u8]"},
      {ContainerType::Sequence, "#[error(A)] #[error = \"B\"] struct S;",
       "Sequence [] error=(# [error (A)])"},
      {ContainerType::Sequence, "#[crate::error(A)] #[error] struct S;",
       "Sequence [] error=(# [error])"},
  };
  for (const ModelCase& c : cases) {
    auto model = model_of(c.kind, c.item);
    // Fatal, because the next line dereferences the model. It ends the whole test, so later rows
    // are not tried.
    ASSERT_TRUE(model.ok()) << c.item << ": " << model.error().message();
    EXPECT_EQ(dump(*model), c.dump) << c.item;
  }
}

// The path `Any`, `tlvcore::Any` or `::tlvcore::Any`, with or without its
// lifetime, is the runtime's element; a type that only begins with "Any", or
// an Any of another crate or module, is an ordinary field type.
TEST(FromDatastruct, AliasOfAny) {
  // The flag is the expected aliases_any. The whole field type has to be the path: a trailing
  // ::Assoc or + Send, a reference, or parentheses around it make it false. A raw r#Any counts as
  // Any, although a raw r#default in the table above is not taken for the default attribute.
  const std::pair<const char*, bool> cases[] = {
      {"struct S(Any);", true},
      {"struct S<'a>(Any<'a>);", true},
      {"struct S(Any<'static>);", true},
      {"struct S<'a>(tlvcore::Any<'a>);", true},
      {"struct S<'a>(::tlvcore::Any<'a>);", true},
      {"struct S<'a>(r#Any<'a>);", true},
      {"struct S<'a>(AnyThing<'a>);", false},
      {"struct S(Anything);", false},
      {"struct S(AnyOf);", false},
      {"struct S(Any_);", false},
      {"struct S(Any2);", false},
      {"struct S<'a>(tlvcore::AnyThing<'a>);", false},
      {"struct S<'a>(other::Any<'a>);", false},
      {"struct S<'a>(tlvcore::ber::Any<'a>);", false},
      {"struct S<'a>(::Any<'a>);", false},
      {"struct S<'a>(crate::Any<'a>);", false},
      {"struct S<'a>(Any<'a>::Assoc);", false},
      {"struct S<'a>(<Any<'a>>::Assoc);", false},
      {"struct S<'a>(Any<'a> + Send);", false},
      {"struct S<'a>(&'a Any<'a>);", false},
      {"struct S<'a>(Option<Any<'a>>);", false},
      {"struct S<'a>((Any<'a>));", false},
      {"struct S(tlvcore);", false},
  };
  for (const auto& [item, any] : cases) {
    auto model = model_of(ContainerType::Alias, item);
    ASSERT_TRUE(model.ok()) << item << ": " << model.error().message();
    EXPECT_EQ(model->aliases_any, any) << item;
  }
}

// A field kept in a Box is read as what the box holds; only `Box<X>` and
// `Option<Box<X>>` under the paths a user writes for them.
TEST(FromDatastruct, BoxedFieldsReadWhatTheBoxHolds) {
  // The second string is the dump from "boxed=" on, or empty when no box is looked through.
  // Box<Node> gives just Node. Option<Box<Node>> gives the option rebuilt around Node under its
  // full path ::core::option::Option, however the user spelled it. A box any deeper, as in
  // Vec<Box<Node>>, is left alone.
  const std::pair<const char*, const char*> cases[] = {
      {"Box<Node>", "boxed=(Node)"},
      {"Box<Node<'a>>", "boxed=(Node < '~ a >)"},
      {"std::boxed::Box<Node>", "boxed=(Node)"},
      {"::alloc::boxed::Box<Vec<Node>>", "boxed=(Vec < Node >)"},
      {"Option<Box<Node>>", "boxed=(:~ : core :~ : option :~ : Option < Node >)"},
      {"core::option::Option<::std::boxed::Box<Node>>",
       "boxed=(:~ : core :~ : option :~ : Option < Node >)"},
      {"Vec<Box<Node>>", ""},
      {"Box<Node>::Assoc", ""},
      {"other::Box<Node>", ""},
      {"Boxed<Node>", ""},
      {"Option<Option<Box<Node>>>", ""},
      {"Option<Node>", ""},
  };
  for (const auto& [ty, want] : cases) {
    // The struct declares 'a for every row, although only the Node<'a> row uses it, so that one
    // template serves them all.
    std::string item = std::string("struct S<'a> { f: ") + ty + " }";
    auto model = model_of(ContainerType::Sequence, item);
    ASSERT_TRUE(model.ok()) << item << ": " << model.error().message();
    std::string dump_text = dump(model->fields.front());
    size_t at = dump_text.find("boxed=");
    // The text is taken through to the end of the dump, so anything printed after the boxed type
    // would fail the comparison too.
    std::string got = at == std::string::npos ? "" : dump_text.substr(at);
    EXPECT_EQ(got, want) << ty;
  }
}

// A `$t:ty` fragment arrives in an invisible group, nested when it was handed
// on through several macros; the type inside decides.
TEST(FromDatastruct, AliasOfAnyThroughInvisibleGroups) {
  const std::pair<const char*, bool> cases[] = {
      {"Any<'a>", true},
      {"tlvcore::Any<'a>", true},
      {"::tlvcore::Any<'a>", true},
      {"AnyThing<'a>", false},
      {"u32", false},
  };
  for (const auto& [ty, any] : cases) {
    for (int depth = 1; depth <= 3; ++depth) {
      // Lexed afresh for each depth, since the wrapping below replaces the stream.
      TokenStream field = lex(ty).tokens;
      // Each turn makes the stream a single invisible group around what it held before. At depth
      // 2, Any<'a> ends up as a group holding a group holding the path.
      for (int i = 0; i < depth; ++i) field = {Token::group(Delimiter::None, field)};
      // An invisible group has no spelling in source text, so only the head of the struct is
      // lexed; the parenthesised field and the semicolon are added as tokens, and ModelOf is used
      // directly instead of model_of.
      TokenStream item = lex("struct S<'a>").tokens;
      item.push_back(Token::group(Delimiter::Parenthesis, field));
      item.push_back(Token::punct_token(';'));
      ModelOf model(ContainerType::Alias, item);
      ASSERT_TRUE(model.ok()) << ty;
      EXPECT_EQ(model->aliases_any, any) << ty << " in " << depth << " groups";
    }
  }
}

TEST(FromDatastruct, FieldsPointAtTheirSyntaxAndBinding) {
  auto model = model_of(ContainerType::Sequence, "struct S<T> { #[optional] a: Option<u8>, b: T }");
  ASSERT_TRUE(model.ok());
  // The view holds a struct's fields as its first variant, so the bindings are looked up there.
  const VariantView& v = model.view().variants.front();
  // Fatal, because the loop indexes two fields.
  ASSERT_EQ(model->fields.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const FieldInfo& f = model->fields[k];
    // Addresses are compared, not contents: an equal copy would fail. The model has to refer to
    // the very binding and field that the view owns.
    EXPECT_EQ(f.binding, &v.bindings[k]);
    EXPECT_EQ(f.syntax, &model.view().item.fields.fields[k]);
    // Bindings are numbered by position, so a is bound as __binding_0 and b as __binding_1,
    // whatever the fields are called.
    EXPECT_EQ(f.binding->name.text(), "__binding_" + std::to_string(k));
  }
  // Reading #[optional] into the model leaves the attribute in place on the syntax.
  EXPECT_EQ(model->fields[0].syntax->attrs.size(), 1u);
}

TEST(FromEnum, VariantsPointAtTheirSyntaxAndView) {
  // A Choice variant may hold its one field by position or by name, and C, which has none, is
  // given the type tlvcore::Null. An Any field marks its variant as any, not the container as
  // Alias does. Discriminants are kept as tokens, so -2 dumps as "- 2".
  const ModelCase cases[] = {
      // An alternative is generic as its one field is; NULL never is.
      {ContainerType::Choice, "enum E<T> { #[tag_explicit(1)] A(T), B { b: u8 }, C }",
       "Choice [A(_: T tag=(Explicit CONTEXT_SPECIFIC 1) generic); B(b: u8); "
       "C(_: tlvcore :~ : Null)]"},
      {ContainerType::Choice, "enum E<'a> { A(Any<'a>) }",
       "Choice [A(_: Any < '~ a >) any] where=('~ ber : '~ a)"},
      {ContainerType::Enumerated, "enum E { A = 1, B = -2 }", "Enumerated [A = 1; B = - 2]"},
  };
  for (const ModelCase& c : cases) {
    auto model = model_of(c.kind, c.item);
    ASSERT_TRUE(model.ok()) << c.item << ": " << model.error().message();
    EXPECT_EQ(dump(*model), c.dump) << c.item;
    const View& view = model.view();
    // Fatal, because the loop uses one index for the model's variants, the view's and the item's;
    // all three keep the same order.
    ASSERT_EQ(model->variants.size(), view.variants.size()) << c.item;
    for (size_t k = 0; k < view.variants.size(); ++k) {
      const VariantInfo& v = model->variants[k];
      EXPECT_EQ(v.view, &view.variants[k]) << c.item;
      EXPECT_EQ(v.syntax, &view.item.variants[k]) << c.item;
      // Without exactly one field both pointers must be null. That holds for the Enumerated
      // variants and also for C of the Choice, whose Null type in the dump has no syntax behind
      // it.
      const bool one_field = v.syntax->fields.fields.size() == 1;
      EXPECT_EQ(v.field.syntax, one_field ? &v.syntax->fields.fields[0] : nullptr) << c.item;
      EXPECT_EQ(v.field.binding, one_field ? &v.view->bindings[0] : nullptr) << c.item;
    }
  }
}

// An open type's variants keep their identifier as written, or the
// catch-all mark, and read their field as any; a field tied to its
// identifier keeps the identifier's name beside its other attributes.
TEST(FromOpenEnum, VariantsKeepTheirIdentifiersAndFieldsTheirSelector) {
  // A variant without a field, such as B, gets no Null type here, unlike in a Choice. The
  // identifier stays as tokens: an unquoted 1.2.3 lexes as the number 1.2, a dot and 3, hence "1.2
  // . 3", while the quoted form stays one literal. The last row is a Sequence and goes through
  // from_datastruct.
  const ModelCase cases[] = {
      {ContainerType::OpenType,
       "enum P<'a> { #[oid(ids::X)] A(Option<Box<S>>), #[oid(\"1.2.3\")] B, "
       "#[other] C { v: Any<'a> } }",
       "OpenType [A oid=(ids :~ : X)(_: Option < Box < S >~ > boxed=(:~ : core :~ : option :~ : "
       "Option < S >)); B oid=(\"1.2.3\"); C other(v: Any < '~ a >)] where=('~ ber : '~ a)"},
      {ContainerType::OpenType, "enum P<T> { #[oid(1.2.3)] A(T) }",
       "OpenType [A oid=(1.2 . 3)(_: T generic)]"},
      {ContainerType::Sequence,
       "struct S<'a> { id: Oid<'a>, #[defined_by(id)] #[tag_explicit(0)] #[optional] "
       "v: Option<P> }",
       "Sequence [id: Oid < '~ a >~; v: Option < P > tag=(Explicit CONTEXT_SPECIFIC 0) optional "
       "defined_by=id] where=('~ ber : '~ a)"},
  };
  for (const ModelCase& c : cases) {
    auto model = model_of(c.kind, c.item);
    ASSERT_TRUE(model.ok()) << c.item << ": " << model.error().message();
    EXPECT_EQ(dump(*model), c.dump) << c.item;
  }
}

TEST(FromDatastruct, TupleFieldsAreNamedUnderscoreAtTheCallSite) {
  auto model = model_of(ContainerType::Alias, "struct S(u32);");
  ASSERT_TRUE(model.ok());
  // A tuple field has no name in the source, so the model makes this identifier itself, with a
  // call-site span rather than one borrowed from the field's type.
  EXPECT_TRUE(model->fields[0].ident.is_ident("_"));
  EXPECT_TRUE(model->fields[0].ident.span.is_call_site());
}

// One row that expects a refusal: the kind to ask for, the item, and the complete error message.
struct StopCase {
  ContainerType kind;
  const char* item;
  const char* message;
};

TEST(FromDatastruct, Stops) {
  // The wording shows which attribute failed: default and map_err errors are wrapped as "could not
  // parse ...", tag errors as a failed Result::unwrap(). An Alias needs exactly one tuple field,
  // so none and two give the same message, while named fields and a unit struct give another.
  const StopCase cases[] = {
      {ContainerType::Sequence, "enum E { A }", "Unsupported type, cannot derive"},
      {ContainerType::Alias, "enum E { A(u8) }", "Unsupported type, cannot derive"},
      {ContainerType::Sequence, "struct S(u8, u8);",
       "BER/DER sequence cannot be used on tuple structs"},
      {ContainerType::Set, "struct S(u8);", "BER/DER sequence cannot be used on tuple structs"},
      // The shape is checked before any field attribute is read.
      {ContainerType::Sequence, "struct S(#[tag_explicit(1)] #[tag_explicit(2)] u8);",
       "BER/DER sequence cannot be used on tuple structs"},
      {ContainerType::Alias, "struct S { a: u8 }", "BER/DER alias must be used with tuple strucs"},
      {ContainerType::Alias, "struct S;", "BER/DER alias must be used with tuple strucs"},
      {ContainerType::Alias, "struct S(u8, u8);",
       "Alias: only tuple fields with one element are supported"},
      {ContainerType::Alias, "struct S();",
       "Alias: only tuple fields with one element are supported"},
      // The second tag is refused before its arguments are read.
      {ContainerType::Sequence, "struct S { #[tag_explicit(1)] #[tag_implicit(2)] a: u8 }",
       "tag cannot be set twice!"},
      {ContainerType::Sequence, "struct S { #[tag_implicit(1)] #[tag_explicit(FOO)] a: u8 }",
       "tag cannot be set twice!"},
      {ContainerType::Sequence, "struct S { #[default(1, 2)] a: u8 }",
       "could not parse default: Error(\"unexpected token\")"},
      {ContainerType::Sequence, "struct S { #[default] a: u8 }",
       "could not parse default: Error(\"expected attribute arguments in parentheses: "
       "#[default(...)]\")"},
      {ContainerType::Sequence, "struct S { #[map_err = f] a: u8 }",
       "could not parse map_err: Error(\"expected parentheses: #[map_err(...)]\")"},
      {ContainerType::Sequence, "struct S { #[tag_explicit(CONTEXT_SPECIFIC 1)] a: u8 }",
       "called `Result::unwrap()` on an `Err` value: Error(\"Invalid tag class\")"},
      {ContainerType::Alias, "struct S(#[tag_explicit = 3] u8);",
       "called `Result::unwrap()` on an `Err` value: Error(\"expected parentheses: "
       "#[tag_explicit(...)]\")"},
      // The first failing field stops the derive.
      {ContainerType::Sequence, "struct S { #[tag_explicit(70000)] a: u8, #[default] b: u8 }",
       "called `Result::unwrap()` on an `Err` value: Error(\"number too large to fit in target "
       "type\")"},
  };
  for (const StopCase& c : cases) {
    auto model = model_of(c.kind, c.item);
    // Fatal, because error() is read next.
    ASSERT_FALSE(model.ok()) << c.item;
    EXPECT_TRUE(model.error().is_stop()) << c.item;
    // This check pins down the reason. The placeholder error of ModelOf is a stop as well, so an
    // item that did not even parse would pass the two checks above.
    EXPECT_EQ(model.error().message(), c.message) << c.item;
  }
}

TEST(AppendTokens, WritesRuntimePathsAtTheCallSite) {
  // Generic, so that one helper serves the container kinds, tag kinds and tag classes alike. It
  // runs while the table below is being built, which is when the spans are checked.
  auto tokens = [](auto v) {
    TokenStream ts;
    append_tokens(v, ts);
    for (const Token& t : ts) EXPECT_TRUE(t.span.is_call_site());
    return dump(ts);
  };
  // Alias appends nothing, as it has no tag of its own to name, and its span loop has nothing to
  // look at.
  const std::pair<std::string, std::string> cases[] = {
      {tokens(ContainerType::Alias), ""},
      {tokens(ContainerType::Sequence), "tlvcore :~ : Tag :~ : Sequence"},
      {tokens(ContainerType::Set), "tlvcore :~ : Tag :~ : Set"},
      {tokens(Asn1TagKind::Explicit), "tlvcore :~ : Explicit"},
      {tokens(Asn1TagKind::Implicit), "tlvcore :~ : Implicit"},
      {tokens(Asn1TagClass::Universal), "tlvcore :~ : Class :~ : UNIVERSAL"},
      {tokens(Asn1TagClass::Application), "tlvcore :~ : Class :~ : APPLICATION"},
      {tokens(Asn1TagClass::ContextSpecific), "tlvcore :~ : Class :~ : CONTEXT_SPECIFIC"},
      {tokens(Asn1TagClass::Private), "tlvcore :~ : Class :~ : PRIVATE"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace tlv
