// What each generator writes for hand-built models: the field statements in
// both modes with every error conversion, tag shape and default, and the
// templates and methods for sequences, sets and both kinds of alias.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "container/generators.h"
#include "support/optional.h"
#include "syntax/printer.h"
#include "syntax/quote.h"

namespace tlv {
namespace {

// One field of a hand-built model, written as a braced list inside a row. The trailing parameters
// have defaults, so `{"a"}` is an untagged, mandatory `u32` field, and `{}` in second place means
// "no tag" when only a later argument matters. The constructor is deliberately not `explicit`: the
// rows copy-initialize their specs from nested braces, which an explicit constructor would refuse.
struct FieldSpec {
  FieldSpec(const char* name, Optional<FieldTag> tag = {}, bool is_optional = false,
            const char* default_expr = nullptr, const char* map_err = nullptr,
            const char* ty = "u32")
      : name(name),
        tag(tag),
        is_optional(is_optional),
        default_expr(default_expr),
        map_err(map_err),
        ty(ty) {}
  // The spec keeps bare pointers and copies no text, so whatever is passed must outlive it. The
  // rows pass string literals, which do. An alias's single field is named `_`, the name field_info
  // in model.cpp gives to a field without an identifier.
  const char* name;
  // Emptiness is the only sign of an untagged field. Number 0 can't serve for that, because
  // universal 0 and context-specific 0 are real tags that rows use.
  Optional<FieldTag> tag;
  // Nothing derives this from `default_expr`. field_info sets it whenever it reads a `default`
  // attribute, so a row with a default has to pass `true` itself to describe a model that the
  // parser could produce.
  bool is_optional;
  // Rust source for the default value, or null for none. It may be any expression, such as
  // `Some(3)` or the struct literal `S { x: 1 }`.
  const char* default_expr;
  const char* map_err;
  // Matters only where the output names the field's type, as in `<u32 as tlvcore::SetMember>` or
  // `let _: u32 = a;`. The plain field statements leave the type to inference, so the FieldParser
  // rows keep the default.
  const char* ty;
};

// Fills the model directly instead of going through field_info, so these tests don't depend on
// attribute parsing. The price is that nothing checks the combination: a default without
// `is_optional` would be built as given.
FieldInfo make_field(const FieldSpec& s) {
  FieldInfo f;
  f.ident = Token::ident(s.name);
  // tokens_of yields only tokens, so the kind is set by hand. `Path` fits each type used in this
  // file: `u32`, `Vec<T>`, `Any<'a>` and `Option<Foo<'a, T>>`. A row with a reference or tuple
  // type would need another kind here.
  f.ty.kind = Type::Kind::Path;
  f.ty.tokens = tokens_of(s.ty);
  f.tag = s.tag;
  f.is_optional = s.is_optional;
  // A null pointer must leave the Optional unset rather than reach tokens_of. Presence is what the
  // model records: an expression that is set counts as a default whatever its tokens are.
  if (s.default_expr) f.default_expr = tokens_of(s.default_expr);
  if (s.map_err) f.error_map = tokens_of(s.map_err);
  return f;
}

::testing::AssertionResult same_as(const TokenStream& actual, const char* expected) {
  // The comparison is between token streams, not printed text, so the expected Rust can be split
  // over several C++ literals wherever the line length demands.
  if (same_tokens(actual, tokens_of(expected))) return ::testing::AssertionSuccess();
  // Both sides go through the same printer, so that in a failure message they are laid out alike
  // and the first difference is a real one.
  return ::testing::AssertionFailure() << "\nexpected: " << print_compact(tokens_of(expected))
                                       << "\n  actual: " << print_compact(actual);
}

// The number is a `uint16_t`, so 65535 is the largest tag a row can ask for; the "mandatory
// implicit private 65535" row sits on that limit.
constexpr FieldTag tag(Asn1TagKind kind, Asn1TagClass cls, uint16_t number) {
  return FieldTag{kind, cls, number};
}
constexpr auto Explicit = Asn1TagKind::Explicit;
constexpr auto Implicit = Asn1TagKind::Implicit;
// The expected texts spell a class in two ways. Decoding statements use the runtime's constants,
// as in `tlvcore::Class::CONTEXT_SPECIFIC`, because the class is a constant generic argument
// there. Encoding statements pass the enumerator `tlvcore::Class::ContextSpecific`. A new row has
// to pick the spelling of its side.
constexpr auto Universal = Asn1TagClass::Universal;
constexpr auto Application = Asn1TagClass::Application;
constexpr auto Context = Asn1TagClass::ContextSpecific;
constexpr auto Private = Asn1TagClass::Private;

// One call of get_field_parser and the statements it should return. Mode and error conversion
// stand beside the field because they belong to the derive and the container, so one field can be
// tried under several of them.
struct FieldRow {
  const char* what;
  FieldSpec field;
  Asn1Type mode;
  // Without a `map_err`, false leaves a bare `?`, while true adds `from_nom_error::<_,
  // Self::Error>` in BER and `nom::Err::convert` in DER. With a `map_err` the flag makes no
  // difference in these rows: BER maps and then converts to `Self::Error` with it on or off, and
  // DER expects the mapping alone even when it is on.
  bool custom_error;
  const char* expected;
};

// Optional on its own changes nothing for an untagged field. Together with a tag it selects the
// shape that may yield `None`. A default adds two statements after the read: the first fixes the
// local as an `Option`, the second replaces it by the value. BER uses `unwrap_or(0)`, which can't
// fail, whereas DER calls `der_default(...)?`, which can.
TEST(FieldParser, ShapesConversionsAndDefaults) {
  // In the optional tagged shape, empty input gives `None` before any header is read. Otherwise
  // the header is read with its remainder dropped into `_`, so `i` still stands at the start of
  // the element. For context-specific 0, a header with number 0 and that class makes TaggedValue
  // read the whole element from `i`. Another header returns `(i, None)` and leaves the element to
  // the next field. The number therefore appears in the condition and in the type, and both must
  // agree.
  const FieldRow rows[] = {
      {"untagged, BER", {"a"}, Asn1Type::Ber, false, "let (i, a) = FromBer::from_ber(i)?;"},
      {"untagged, DER", {"a"}, Asn1Type::Der, false, "let (i, a) = FromDer::from_der(i)?;"},
      {"optional alone leaves an untagged field as it is",
       {"a", {}, true},
       Asn1Type::Ber,
       false,
       "let (i, a) = FromBer::from_ber(i)?;"},
      {"untagged default",
       {"a", {}, true, "0"},
       Asn1Type::Ber,
       false,
       "let (i, a) = FromBer::from_ber(i)?; let a: Option<_> = a; let a = a.unwrap_or(0);"},
      {"optional explicit context-specific 0: the number stands twice",
       {"b", tag(Explicit, Context, 0), true},
       Asn1Type::Ber,
       false,
       "let (i, b) = { if i.is_empty() { (i, None) } else {"
       " let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;"
       " if header.tag().0 == 0 && header.class() as u8 == tlvcore::Class::CONTEXT_SPECIFIC {"
       " let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
       " {tlvcore::Class::CONTEXT_SPECIFIC}, 0>) = FromBer::from_ber(i)?;"
       " (i, Some(t.into_inner())) } else { (i, None) } } };"},
      {"mandatory explicit universal 0",
       {"c", tag(Explicit, Universal, 0)},
       Asn1Type::Ber,
       false,
       "let (i, c) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
       " {tlvcore::Class::UNIVERSAL}, 0>) = FromBer::from_ber(i)?; (i, t.into_inner()) };"},
      {"mandatory implicit application 31, DER",
       {"c", tag(Implicit, Application, 31)},
       Asn1Type::Der,
       false,
       "let (i, c) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Implicit,"
       " {tlvcore::Class::APPLICATION}, 31>) = FromDer::from_der(i)?; (i, t.into_inner()) };"},
      {"mandatory implicit private 65535",
       {"c", tag(Implicit, Private, 65535)},
       Asn1Type::Ber,
       false,
       "let (i, c) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Implicit,"
       " {tlvcore::Class::PRIVATE}, 65535>) = FromBer::from_ber(i)?; (i, t.into_inner()) };"},
      {"tagged default takes the optional shape, then the defaults",
       {"d", tag(Implicit, Context, 2), true, "Some(3)"},
       Asn1Type::Der,
       false,
       "let (i, d) = { if i.is_empty() { (i, None) } else {"
       " let (_, header): (_, tlvcore::Header) = FromDer::from_der(i)?;"
       " if header.tag().0 == 2 && header.class() as u8 == tlvcore::Class::CONTEXT_SPECIFIC {"
       " let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Implicit,"
       " {tlvcore::Class::CONTEXT_SPECIFIC}, 2>) = FromDer::from_der(i)?;"
       " (i, Some(t.into_inner())) } else { (i, None) } } };"
       " let d: Option<_> = d; let d = tlvcore::der_default(d, Some(3))?;"},
      {"map_err in BER is followed by the conversion to Self::Error",
       {"e", {}, false, nullptr, "MyError::from"},
       Asn1Type::Ber,
       false,
       "let (i, e) = FromBer::from_ber(i).map_err(|err| err.map(MyError::from))"
       ".map_err(tlvcore::from_nom_error::<_, Self::Error>)?;"},
      {"map_err in BER wins over the error attribute",
       {"e", {}, false, nullptr, "|e| e.into()"},
       Asn1Type::Ber,
       true,
       "let (i, e) = FromBer::from_ber(i).map_err(|err| err.map(|e| e.into()))"
       ".map_err(tlvcore::from_nom_error::<_, Self::Error>)?;"},
      {"map_err in DER only maps",
       {"e", {}, false, nullptr, "MyError::from"},
       Asn1Type::Der,
       true,
       "let (i, e) = FromDer::from_der(i).map_err(|err| err.map(MyError::from))?;"},
      {"error attribute, BER",
       {"f"},
       Asn1Type::Ber,
       true,
       "let (i, f) = FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;"},
      {"error attribute, DER",
       {"f"},
       Asn1Type::Der,
       true,
       "let (i, f) = FromDer::from_der(i).map_err(nom::Err::convert)?;"},
      {"the header read of an optional tagged field is converted too",
       {"g", tag(Explicit, Private, 31), true},
       Asn1Type::Der,
       true,
       "let (i, g) = { if i.is_empty() { (i, None) } else {"
       " let (_, header): (_, tlvcore::Header) = FromDer::from_der(i)"
       ".map_err(nom::Err::convert)?;"
       " if header.tag().0 == 31 && header.class() as u8 == tlvcore::Class::PRIVATE {"
       " let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
       " {tlvcore::Class::PRIVATE}, 31>) = FromDer::from_der(i).map_err(nom::Err::convert)?;"
       " (i, Some(t.into_inner())) } else { (i, None) } } };"},
  };
  for (const FieldRow& row : rows) {
    // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it; `what` tells
    // which one failed.
    EXPECT_TRUE(
        same_as(get_field_parser(make_field(row.field), row.mode, row.custom_error), row.expected))
        << row.what;
  }
}

TEST(FieldParser, ContentJoinsRunsInOrder) {
  // With no fields there is nothing to read, and the error flag alone must not produce a
  // statement, since conversions hang on the individual reads.
  EXPECT_TRUE(derive_ber_sequence_content({}, Asn1Type::Ber, true).empty());
  // `b` stands before `a` to show that model order counts, not the alphabet. Each read rebinds `i`
  // to what it left over, so swapping two fields would decode other bytes. The default statements
  // of `a` follow its own read directly.
  EXPECT_TRUE(
      same_as(derive_ber_sequence_content({make_field({"b"}), make_field({"a", {}, true, "7"})},
                                          Asn1Type::Der, false),
              "let (i, b) = FromDer::from_der(i)?; let (i, a) = FromDer::from_der(i)?;"
              " let a: Option<_> = a; let a = tlvcore::der_default(a, 7)?;"));
}

// Builds a model like the one from_datastruct returns, but without its shape checks and without
// the item's name. The templates can still be compared whole, because they write the marker
// `@Self` where the type belongs.
Container make_container(ContainerType kind, std::vector<FieldSpec> fields, bool lifetime = false,
                         bool error_attr = false, bool aliases_any = false) {
  Container c;
  c.kind = kind;
  for (const FieldSpec& f : fields) c.fields.push_back(make_field(f));
  // Written out by hand, this is the predicate that outlives_predicate in model.cpp builds for an
  // item with the one lifetime `'a`: `bounded` holds the left side alone, `tokens` the full text
  // that the `where` clause repeats.
  if (lifetime) {
    WherePredicate p;
    p.kind = WherePredicate::Kind::Lifetime;
    p.bounded = tokens_of("'ber");
    p.tokens = tokens_of("'ber: 'a");
    c.extra_predicates.push_back(p);
  }
  // An empty attribute is enough, because here its presence selects the error conversions and the
  // error type reaches the generator separately. A decoding row must keep the two in step: the
  // `_custom` generators go with `error_attr` set, the `_default` ones with it unset.
  if (error_attr) c.error_attr = Attribute{};
  // Given by the row, not worked out from the field's type, since names_any doesn't run here. An
  // alias of Any needs both the `Any<'a>` field and this flag.
  c.aliases_any = aliases_any;
  return c;
}

using Generator = std::function<TokenStream(const Container&)>;

// These wrappers bind the error type, so that generators which need one fit the same signature as
// those which take just the container. This one uses the runtime's own error, as for a container
// without an `error` attribute.
const Generator tryfrom_default = [](const Container& c) {
  return gen_tryfrom(c, tokens_of("tlvcore::Error"));
};
// A path of several segments, which has to come out whole in both `type Error` and the return type
// of `try_from`.
const Generator tryfrom_custom = [](const Container& c) {
  return gen_tryfrom(c, tokens_of("crate::MyError"));
};
const Generator check_default = [](const Container& c) {
  return gen_checkconstraints(c, tokens_of("tlvcore::Error"));
};
// `check_constraints` returns the runtime's error whatever the container's is. With a custom error
// the decoding statements therefore run inside a closure whose result type names `MyError`, which
// lets each `?` convert to it. The closure's failure is then turned back by
// `refused_with_custom_error`.
const Generator check_custom = [](const Container& c) {
  return gen_checkconstraints(c, tokens_of("MyError"));
};
// FromDer carries its error as a trait argument, `FromDer<'ber, E>`, and not as an associated type
// like TryFrom. The expected text thus names it in the impl header and again in the return type.
const Generator fromder_default = [](const Container& c) {
  return gen_fromder(c, tokens_of("tlvcore::Error"));
};
const Generator fromder_custom = [](const Container& c) {
  return gen_fromder(c, tokens_of("MyError"));
};

// One generator applied to one container, with its complete expected output. `generate` is a
// std::function so that a row can name either a wrapper above or a plain function such as
// gen_tagged.
struct TemplateRow {
  const char* what;
  Generator generate;
  Container container;
  const char* expected;
};

// A constraint check decodes the fields as `from_der` does but builds no struct, so nothing would
// tell the compiler what each read returns. That is why `let _: u32 = a;` follows each field there
// and nowhere else. For a defaulted field it comes after `der_default`, when the local has its
// final type. A lifetime named in the type is written as `'_`: `Option<Foo<'a, T>>` becomes
// `Option<Foo<'_, T>>`.
TEST(Templates, EveryGeneratorOnEveryShape) {
  // Sequence fields are read one after another from `any.data`. What remains afterwards is checked
  // differently: TryFrom ends with `expect_elements(i)`, the DER templates with `expect_empty(i)`.
  const auto Sequence = ContainerType::Sequence;
  // A set may arrive in another order than its fields, so `set_components` first sorts the content
  // into one slot per field, using each type's `is_member`. Its second argument is false in
  // TryFrom and true in the DER templates. A field then reads from its own slot, and
  // `expect_empty` follows that read. Without fields the DER call still runs with an empty list,
  // so the content is still looked at.
  const auto Set = ContainerType::Set;
  // An alias of Any wraps the element as it is, and the rows expect neither a tag nor a constraint
  // check for it. An alias of another type borrows that type's tag; its FromDer asserts the tag
  // and runs the type's check before the conversion, which takes `any` by value and so has to come
  // last.
  const auto Alias = ContainerType::Alias;
  // The second field is generic, which shows that a type parameter inside a field's type doesn't
  // disturb the statements. The length row below reuses `two[1]` for the same purpose.
  const std::vector<FieldSpec> two = {{"a"}, {"b", {}, false, nullptr, nullptr, "Vec<T>"}};
  const std::vector<FieldSpec> any_field = {{"_", {}, false, nullptr, nullptr, "Any<'a>"}};
  const std::vector<FieldSpec> int_field = {{"_"}};
  // On the encoding side a default value is left out: with default 5, a field holding 5 writes
  // nothing and one holding 6 is written. The comparison keeps its parentheses because Rust
  // refuses a bare struct literal such as `S { x: 1 }` in an `if` condition. The length and
  // content methods must skip under the same conditions, or the header would announce a wrong
  // size. As for the total, 126 content bytes give 2 + 126 = 128, while 200, whose length field
  // takes two bytes, give 1 + 2 + 200 = 203.
  const TemplateRow rows[] = {
      {"TryFrom of a sequence with a lifetime", tryfrom_default,
       make_container(Sequence, two, true),
       "use tlvcore::{Any, FromBer}; use core::convert::TryFrom;"
       " gen impl<'ber> TryFrom<Any<'ber>> for @Self where 'ber: 'a {"
       " type Error = tlvcore::Error;"
       " fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {"
       " use tlvcore::nom::*; any.header.expect_constructed(Self::TAG)?; let i = any.data;"
       " let (i, a) = FromBer::from_ber(i)?; let (i, b) = FromBer::from_ber(i)?;"
       " tlvcore::expect_elements(i)?; Ok(Self { a, b }) } }"},
      {"TryFrom of a set with the error attribute", tryfrom_custom,
       make_container(Set, {{"a"}}, false, true),
       "use tlvcore::{Any, FromBer}; use core::convert::TryFrom;"
       " gen impl<'ber> TryFrom<Any<'ber>> for @Self where {"
       " type Error = crate::MyError;"
       " fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, crate::MyError> {"
       " use tlvcore::nom::*; any.header.expect_constructed(Self::TAG)?; let i = any.data;"
       " let slots = tlvcore::set_components(i, false,"
       " [<u32 as tlvcore::SetMember>::is_member])?; let i = slots[0];"
       " let (i, a) = FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;"
       " tlvcore::expect_empty(i)?; Ok(Self { a }) } }"},
      {"TryFrom without fields", tryfrom_default, make_container(Sequence, {}),
       "use tlvcore::{Any, FromBer}; use core::convert::TryFrom;"
       " gen impl<'ber> TryFrom<Any<'ber>> for @Self where {"
       " type Error = tlvcore::Error;"
       " fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {"
       " use tlvcore::nom::*; any.header.expect_constructed(Self::TAG)?; let i = any.data;"
       " tlvcore::expect_elements(i)?; Ok(Self {}) } }"},
      {"TryFrom of an alias of Any", tryfrom_default,
       make_container(Alias, any_field, true, false, true),
       "use tlvcore::{Any, FromBer}; use core::convert::TryFrom;"
       " gen impl<'ber> TryFrom<Any<'ber>> for @Self where 'ber: 'a {"
       " type Error = tlvcore::Error;"
       " fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {"
       " Ok(Self(any)) } }"},
      {"TryFrom of an alias of another type", tryfrom_default, make_container(Alias, int_field),
       "use tlvcore::{Any, FromBer}; use core::convert::TryFrom;"
       " gen impl<'ber> TryFrom<Any<'ber>> for @Self where {"
       " type Error = tlvcore::Error;"
       " fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {"
       " let res = TryFrom::try_from(any)?; Ok(Self(res)) } }"},
      {"Tagged of a sequence", gen_tagged, make_container(Sequence, two, true),
       "gen impl<'ber> tlvcore::Tagged for @Self { const TAG: tlvcore::Tag ="
       " tlvcore::Tag::Sequence; }"},
      {"Tagged of a set", gen_tagged, make_container(Set, {}),
       "gen impl<'ber> tlvcore::Tagged for @Self { const TAG: tlvcore::Tag = tlvcore::Tag::Set; }"},
      {"Tagged of an alias takes over the field type's tag", gen_tagged,
       make_container(Alias, int_field),
       "gen impl<'ber> tlvcore::Tagged for @Self { const TAG: tlvcore::Tag ="
       " <u32 as tlvcore::Tagged>::TAG; }"},
      {"no Tagged for an alias of Any", gen_tagged,
       make_container(Alias, any_field, true, false, true), ""},
      {"constraint check of a sequence decodes as from_der does, types pinned", check_default,
       make_container(Sequence,
                      {{"a", tag(Explicit, Context, 0), true, "1"},
                       {"b", {}, false, nullptr, nullptr, "Option<Foo<'a, T>>"}},
                      true),
       "use tlvcore::{CheckDerConstraints, Tagged};"
       " gen impl<'ber> CheckDerConstraints for @Self where 'ber: 'a {"
       " fn check_constraints(any: &Any) -> tlvcore::Result<()> {"
       " any.header.expect_constructed(Self::TAG)?; let i = any.data;"
       " let (i, a) = { if i.is_empty() { (i, None) } else {"
       " let (_, header): (_, tlvcore::Header) = FromDer::from_der(i)?;"
       " if header.tag().0 == 0 && header.class() as u8 == tlvcore::Class::CONTEXT_SPECIFIC {"
       " let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
       " {tlvcore::Class::CONTEXT_SPECIFIC}, 0>) = FromDer::from_der(i)?;"
       " (i, Some(t.into_inner())) } else { (i, None) } } };"
       " let a: Option<_> = a; let a = tlvcore::der_default(a, 1)?; let _: u32 = a;"
       " let (i, b) = FromDer::from_der(i)?; let _: Option<Foo<'_, T>> = b;"
       " tlvcore::expect_empty(i)?; Ok(()) } }"},
      {"constraint check of a set with the error attribute runs in a closure of that error",
       check_custom, make_container(Set, {{"a"}}, false, true),
       "use tlvcore::{CheckDerConstraints, Tagged};"
       " gen impl<'ber> CheckDerConstraints for @Self where {"
       " fn check_constraints(any: &Any) -> tlvcore::Result<()> {"
       " any.header.expect_constructed(Self::TAG)?;"
       " let content = |i: &[u8]| -> tlvcore::Result<(), tlvcore::nom::Err<MyError>> {"
       " let slots = tlvcore::set_components(i, true,"
       " [<u32 as tlvcore::SetMember>::is_member])?; let i = slots[0];"
       " let (i, a) = FromDer::from_der(i).map_err(nom::Err::convert)?; let _: u32 = a;"
       " tlvcore::expect_empty(i)?; Ok(()) };"
       " content(any.data).map_err(tlvcore::refused_with_custom_error) } }"},
      {"constraint check of an alias is the field type's check", check_default,
       make_container(Alias, int_field),
       "use tlvcore::{CheckDerConstraints, Tagged};"
       " gen impl<'ber> CheckDerConstraints for @Self where {"
       " fn check_constraints(any: &Any) -> tlvcore::Result<()> {"
       " any.tag().assert_eq(Self::TAG)?; <u32>::check_constraints(any) } }"},
      {"no constraint check for an alias of Any", check_default,
       make_container(Alias, any_field, true, false, true), ""},
      {"FromDer of a sequence with the error attribute", fromder_custom,
       make_container(Sequence, two, true, true),
       "use tlvcore::FromDer;"
       " gen impl<'ber> tlvcore::FromDer<'ber, MyError> for @Self where 'ber: 'a {"
       " fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {"
       " let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;"
       " any.header.expect_constructed(Self::TAG)"
       ".map_err(|e| tlvcore::nom::Err::Error(e.into()))?;"
       " let i = any.data;"
       " let (i, a) = FromDer::from_der(i).map_err(nom::Err::convert)?;"
       " let (i, b) = FromDer::from_der(i).map_err(nom::Err::convert)?;"
       " tlvcore::expect_empty(i)?; Ok((rem, Self { a, b })) } }"},
      {"FromDer of a set without fields", fromder_default, make_container(Set, {}),
       "use tlvcore::FromDer;"
       " gen impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for @Self where {"
       " fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {"
       " let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;"
       " any.header.expect_constructed(Self::TAG)"
       ".map_err(|e| tlvcore::nom::Err::Error(e.into()))?;"
       " let i = any.data; tlvcore::set_components(i, true, [])?; Ok((rem, Self {})) } }"},
      {"FromDer of an alias of Any asserts no tag", fromder_default,
       make_container(Alias, any_field, true, false, true),
       "use tlvcore::FromDer;"
       " gen impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for @Self where 'ber: 'a {"
       " fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {"
       " let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;"
       " Ok((rem, Self(any))) } }"},
      {"FromDer of an alias of another type", fromder_default, make_container(Alias, int_field),
       "use tlvcore::FromDer;"
       " gen impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for @Self where {"
       " fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {"
       " let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;"
       " any.header.assert_tag(Self::TAG).map_err(|e| tlvcore::nom::Err::Error(e.into()))?;"
       " <u32 as CheckDerConstraints>::check_constraints(&any)?;"
       " let res = TryFrom::try_from(any)?; Ok((rem, Self(res))) } }"},
      {"length is the content length and its header", gen_to_der_len,
       make_container(Sequence, {{"a", tag(Implicit, Application, 40), true, "5"}, two[1]}),
       "fn to_der_len(&self) -> tlvcore::Result<usize> { let total_len = self.der_content_len()?;"
       " if total_len < 127 { Ok(2 + total_len) } else {"
       " let n = tlvcore::Length::Definite(total_len).to_der_len()?; Ok(1 + n + total_len) } }"},
      {"the header is a universal SEQUENCE whatever the model", gen_write_der_header,
       make_container(Set, two, true, true),
       "fn write_der_header(&self, writer: &mut dyn std::io::Write)"
       " -> tlvcore::SerializeResult<usize> {"
       " let num_bytes = self.der_content_len()?;"
       " let header = tlvcore::Header::new(tlvcore::Class::Universal, true,"
       " tlvcore::Sequence::TAG, tlvcore::Length::Definite(num_bytes),);"
       " header.write_der_header(writer).map_err(Into::into) }"},
      {"content of an empty sequence", gen_write_der_content, make_container(Sequence, {}),
       "fn write_der_content(&self, writer: &mut dyn std::io::Write)"
       " -> tlvcore::SerializeResult<usize> { let mut num_bytes = 0; Ok(num_bytes) }"},
      {"content writes each field as the decoders read it", gen_write_der_content,
       make_container(Sequence, {{"a"},
                                 {"b", {}, true},
                                 {"c", tag(Explicit, Context, 0)},
                                 {"d", tag(Implicit, Application, 40)},
                                 {"e", tag(Explicit, Universal, 3), true},
                                 {"f", tag(Implicit, Private, 7), true, "5"},
                                 {"g", {}, true, "S { x: 1 }"}}),
       "fn write_der_content(&self, writer: &mut dyn std::io::Write)"
       " -> tlvcore::SerializeResult<usize> { let mut num_bytes = 0;"
       " num_bytes += self.a.write_der_header(writer)?;"
       " num_bytes += self.a.write_der_content(writer)?;"
       " num_bytes += self.b.write_der_header(writer)?;"
       " num_bytes += self.b.write_der_content(writer)?;"
       " num_bytes += tlvcore::write_explicit_der(&self.c, tlvcore::Class::ContextSpecific, 0,"
       " writer)?;"
       " num_bytes += tlvcore::write_implicit_der(&self.d, tlvcore::Class::Application, 40,"
       " writer)?;"
       " if let Some(value) = &self.e {"
       " num_bytes += tlvcore::write_explicit_der(value, tlvcore::Class::Universal, 3, writer)?; }"
       " if self.f != (5) {"
       " num_bytes += tlvcore::write_implicit_der(&self.f, tlvcore::Class::Private, 7, writer)?; }"
       " if self.g != (S { x: 1 }) {"
       " num_bytes += self.g.write_der_header(writer)?;"
       " num_bytes += self.g.write_der_content(writer)?; }"
       " Ok(num_bytes) }"},
      {"form of an empty sequence", gen_der_form, make_container(Sequence, {}),
       "fn der_content_len(&self) -> tlvcore::Result<usize> { let mut total_len = 0;"
       " Ok(total_len) } fn der_constructed(&self) -> bool { true }"},
      {"form measures each field as content writes it", gen_der_form,
       make_container(Sequence, {{"a"},
                                 {"b", {}, true},
                                 {"c", tag(Explicit, Context, 0)},
                                 {"d", tag(Implicit, Application, 40)},
                                 {"e", tag(Explicit, Universal, 3), true},
                                 {"f", tag(Implicit, Private, 7), true, "5"},
                                 {"g", {}, true, "S { x: 1 }"}}),
       "fn der_content_len(&self) -> tlvcore::Result<usize> { let mut total_len = 0;"
       " total_len += self.a.to_der_len()?;"
       " total_len += self.b.to_der_len()?;"
       " total_len += tlvcore::explicit_der_len(&self.c, tlvcore::Class::ContextSpecific, 0)?;"
       " total_len += tlvcore::implicit_der_len(&self.d, tlvcore::Class::Application, 40)?;"
       " if let Some(value) = &self.e {"
       " total_len += tlvcore::explicit_der_len(value, tlvcore::Class::Universal, 3)?; }"
       " if self.f != (5) {"
       " total_len += tlvcore::implicit_der_len(&self.f, tlvcore::Class::Private, 7)?; }"
       " if self.g != (S { x: 1 }) { total_len += self.g.to_der_len()?; }"
       " Ok(total_len) } fn der_constructed(&self) -> bool { true }"},
  };
  for (const TemplateRow& row : rows) {
    // Each row is checked even after a failure, and the whole output is compared, so a stray `use`
    // item or a missing brace fails as surely as a wrong statement.
    EXPECT_TRUE(same_as(row.generate(row.container), row.expected)) << row.what;
  }
}

}  // namespace
}  // namespace tlv
