// The argument grammar of the helper attributes, read from attributes as the
// parser delivers them, with the exact message of every refusal.
#include "container/attrs.h"

#include <gtest/gtest.h>

#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tlv {
namespace {

// The first attribute of the only field of `struct S { «attr» a: u8 }`.
Attribute field_attr(const std::string& attr) {
  // The attribute goes through the real lexer and parser, so the readers get its tokens, style and
  // spans as in a derive.
  std::string text = "struct S { " + attr + " a: u8 }";
  auto item = parse_derive_input(lex(text).tokens);
  EXPECT_TRUE(item.ok()) << text;
  // EXPECT_TRUE does not leave the function, so this return keeps a failed parse from being
  // dereferenced. The caller then gets an empty attribute.
  if (!item.ok() || item->fields.fields.empty() || item->fields.fields[0].attrs.empty()) return {};
  return item->fields.fields[0].attrs[0];
}

// Names the class in the expected texts. `CONTEXT_SPECIFIC` is this test's own label, and the
// grammar refuses it as a class word.
const char* class_word(Asn1TagClass c) {
  switch (c) {
    case Asn1TagClass::Universal:
      return "UNIVERSAL";
    case Asn1TagClass::Application:
      return "APPLICATION";
    case Asn1TagClass::ContextSpecific:
      return "CONTEXT_SPECIFIC";
    case Asn1TagClass::Private:
      return "PRIVATE";
  }
  return "?";
}

// One text column serves both outcomes, so a row that is wrongly refused shows the refusal's
// message in the failure output.
struct Case {
  const char* attr;
  const char* expected;  // the value read, or the error's message
};

TEST(ReadTagArg, ClassAndNumberOrMessage) {
  // The rows cover the three delimiters, the literal bases, digit separators and suffixes. 65535
  // and 65536 stand on either side of the u16 limit, the zero-padded 42 shows that leading zeros
  // do not count towards the length, and the long run of nines is refused before any conversion.
  const Case cases[] = {
      {"#[tag_explicit(0)]", "CONTEXT_SPECIFIC 0"},
      {"#[tag_implicit(APPLICATION 3)]", "APPLICATION 3"},
      {"#[tag_explicit(universal 16)]", "UNIVERSAL 16"},
      {"#[tag_explicit(Private 7)]", "PRIVATE 7"},
      {"#[tag_explicit[2]]", "CONTEXT_SPECIFIC 2"},
      {"#[tag_explicit{2}]", "CONTEXT_SPECIFIC 2"},
      {"#[tag_explicit(65535)]", "CONTEXT_SPECIFIC 65535"},
      {"#[tag_explicit(0x10)]", "CONTEXT_SPECIFIC 16"},
      {"#[tag_explicit(0o17)]", "CONTEXT_SPECIFIC 15"},
      {"#[tag_explicit(1_000)]", "CONTEXT_SPECIFIC 1000"},
      {"#[tag_explicit(5u8)]", "CONTEXT_SPECIFIC 5"},
      {"#[tag_explicit(000000000042)]", "CONTEXT_SPECIFIC 42"},
      {"#[tag_explicit(65536)]", "number too large to fit in target type"},
      {"#[tag_explicit(99999999999999999999999)]", "number too large to fit in target type"},
      {"#[tag_explicit(-1)]", "invalid digit found in string"},
      {"#[tag_explicit(APPLICATION -0)]", "invalid digit found in string"},
      {"#[tag_explicit(CONTEXT_SPECIFIC 1)]", "Invalid tag class"},
      {"#[tag_explicit(UNIVERSAL_ 1)]", "Invalid tag class"},
      // A reserved word is no class word: the number is expected in its place.
      {"#[tag_explicit(self 1)]", "expected integer literal"},
      {"#[tag_explicit(APPLICATION, 3)]", "expected integer literal"},
      {"#[tag_explicit(\"1\")]", "expected integer literal"},
      {"#[tag_explicit(1.5)]", "expected integer literal"},
      {"#[tag_explicit(APPLICATION)]", "unexpected end of input, expected integer literal"},
      {"#[tag_explicit()]", "unexpected end of input, expected integer literal"},
      {"#[tag_explicit(1 2)]", "unexpected token"},
      {"#[tag_explicit(1,)]", "unexpected token"},
      {"#[tag_explicit = 3]", "expected parentheses: #[tag_explicit(...)]"},
      {"#[tag_implicit]", "expected attribute arguments in parentheses: #[tag_implicit(...)]"},
  };
  for (const Case& c : cases) {
    auto got = read_tag_arg(field_attr(c.attr));
    // A value is rendered as class, space and number, so `tag_implicit(APPLICATION 3)` compares as
    // "APPLICATION 3". The error is touched only when there is no value.
    std::string text = got.ok()
                           ? std::string(class_word(got->first)) + " " + std::to_string(got->second)
                           : got.error().message();
    // Streaming the attribute names the failing row, and the loop goes on to the rest.
    EXPECT_EQ(text, c.expected) << c.attr;
  }
}

TEST(ParseTagArgs, ReadsThroughInvisibleGroups) {
  // What a macro_rules `$n:literal` fragment looks like on its way in.
  TokenStream args = lex("APPLICATION").tokens;
  // The group is built by hand because source text has no way to write an invisible delimiter.
  // Without flattening, `tag_args` would find a group where it wants a literal and refuse it.
  args.push_back(Token::group(Delimiter::None, lex("7").tokens));
  auto got = parse_tag_args(args);
  // ASSERT rather than EXPECT, because the lines below dereference the result.
  ASSERT_TRUE(got.ok()) << got.error().message();
  EXPECT_EQ(got->first, Asn1TagClass::Application);
  EXPECT_EQ(got->second, 7);
}

// SIZE counts from 0 and has no MIN; a value range may leave either end
// open. Bounds are inclusive as in ASN.1, so Rust's exclusive `A..B` is
// refused rather than read one way or the other.
TEST(ReadConstraintArg, BoundsOrMessage) {
  // Expected values are in the form the `text` lambda below prints. Three spellings of an open
  // upper end give the same `1..MAX`, while `..=4` and `MIN..=3` start at 0 because a size always
  // gets a lower bound. In `1 2` the missing dots are reported, but in `1..=2,` the constraint is
  // complete and the comma is refused as left over.
  const Case sizes[] = {
      {"#[size(1..)]", "1..MAX"},
      {"#[size(1..MAX)]", "1..MAX"},
      {"#[size(1..=MAX)]", "1..MAX"},
      {"#[size(1..=64)]", "1..64"},
      {"#[size(8)]", "8..8"},
      {"#[size(..=4)]", "0..4"},
      {"#[size(0x10..=0x20)]", "16..32"},
      {"#[size[0..=4294967295]]", "0..4294967295"},
      {"#[size(1..64)]", "ASN.1 bounds are inclusive: write `..=` before the upper bound"},
      {"#[size(-1..)]", "a SIZE is not negative"},
      {"#[size(0..=4294967296)]", "a SIZE bound above 4294967295"},
      {"#[size(5..=4)]", "the lower bound is above the upper one"},
      {"#[size(..)]", "`..` alone bounds nothing: give a bound"},
      {"#[size(MIN..=3)]", "0..3"},
      {"#[size(MAX)]", "expected MIN or a number"},
      {"#[size(1..=MIN)]", "expected MAX or a number"},
      {"#[size(1..=)]", "unexpected end of input, expected the upper bound"},
      {"#[size(1 2)]", "expected `..=` or `..`"},
      {"#[size(1..=2,)]", "unexpected token"},
      {"#[size(n..)]", "expected integer literal"},
      {"#[size()]", "unexpected end of input, expected integer literal"},
      {"#[size]", "expected attribute arguments in parentheses: #[size(...)]"},
      {"#[size = 3]", "expected parentheses: #[size(...)]"},
  };
  // A range keeps its lower end open, so `..=-1` prints as `MIN..-1`. The widest row uses both
  // limits of i64, and the two rows after it go one step past each limit. Those numbers still have
  // 19 digits, so they pass the length test and are refused by value.
  const Case ranges[] = {
      {"#[range(0..=100)]", "0..100"},
      {"#[range(0..)]", "0..MAX"},
      {"#[range(..=-1)]", "MIN..-1"},
      {"#[range(MIN..=-1)]", "MIN..-1"},
      {"#[range(-5..=5)]", "-5..5"},
      {"#[range(-9223372036854775808..=9223372036854775807)]",
       "-9223372036854775808..9223372036854775807"},
      {"#[range(0..=9223372036854775808)]", "number too large to fit in target type"},
      {"#[range(-9223372036854775809..)]", "number too large to fit in target type"},
      {"#[range(3)]", "3..3"},
      {"#[range(-)]", "unexpected end of input, expected integer literal"},
  };
  // An open end prints as its word, not as the stored 0, so `0..` and `..=0` cannot be confused.
  auto text = [](const Result<FieldConstraint>& got) {
    if (!got.ok()) return got.error().message();
    return (got->has_min ? std::to_string(got->min) : std::string("MIN")) + ".." +
           (got->has_max ? std::to_string(got->max) : std::string("MAX"));
  };
  // The flag must match the table: true applies the size rules, such as the refusal of negative
  // lower bounds, and false leaves them out.
  for (const Case& c : sizes) {
    EXPECT_EQ(text(read_constraint_arg(field_attr(c.attr), true)), c.expected) << c.attr;
  }
  for (const Case& c : ranges) {
    EXPECT_EQ(text(read_constraint_arg(field_attr(c.attr), false)), c.expected) << c.attr;
  }
}

TEST(ReadExprArg, OneExpressionOrMessage) {
  // The expected values are in `dump` form, which puts spaces between tokens: `Some(3)` reads back
  // as `Some (3)`. In `1, 2` and `1;` the expression ends after the 1, and the token after it is
  // refused.
  const Case cases[] = {
      {"#[default(Some(3))]", "Some (3)"},
      {"#[default[a + b * 2]]", "a + b * 2"},
      {"#[map_err(|e| e.into())]", "| e | e . into ()"},
      {"#[default(1, 2)]", "unexpected token"},
      {"#[default(1;)]", "unexpected token"},
      {"#[default]", "expected attribute arguments in parentheses: #[default(...)]"},
      {"#[map_err = f]", "expected parentheses: #[map_err(...)]"},
  };
  for (const Case& c : cases) {
    auto got = read_expr_arg(field_attr(c.attr));
    // `dump` is called only on success, so a refused row compares the message instead.
    EXPECT_EQ(got.ok() ? dump(*got) : got.error().message(), c.expected) << c.attr;
  }
  // The parser's own wording for a missing expression is not ours to fix.
  EXPECT_FALSE(read_expr_arg(field_attr("#[default()]")).ok());
}

TEST(ErrorType, TokensOfTheFirstErrorAttributeOrStop) {
  // In the dumped tokens `~` marks a punctuation token joined to the next one, so `:~ :` is one
  // `::`. With two `error` attributes the first is used and `B` is ignored. An empty list gives an
  // empty type text, not a stop; only the forms without a list do that.
  const std::pair<const char*, const char*> cases[] = {
      {"struct S;", "tlvcore :~ : Error"},
      {"#[error(MyError)] struct S;", "MyError"},
      {"#[error[crate::E<'static>]] #[error(B)] struct S;", "crate :~ : E < '~ static >"},
      {"#[error()] struct S;", ""},
      // The tokens are kept, not parsed.
      {"#[error(1 + ,)] struct S;", "1 + ,"},
      {"#[error = \"E\"] struct S;",
       "Invalid error attribute format: Error(\"Invalid error attribute format\")"},
      {"#[error] struct S;",
       "Invalid error attribute format: Error(\"Invalid error attribute format\")"},
  };
  for (const auto& [text, expected] : cases) {
    auto item = parse_derive_input(lex(text).tokens);
    // Each stage dereferences the one before it, so a failure has to end the test here instead of
    // going on to the next stage.
    ASSERT_TRUE(item.ok()) << text;
    auto view = make_view(std::move(*item));
    ASSERT_TRUE(view.ok()) << text;
    // Any container would serve, since `error_type` reads nothing but its `error` attribute; a
    // sequence also accepts the unit struct used in these rows.
    auto model = from_datastruct(**view, ContainerType::Sequence);
    ASSERT_TRUE(model.ok()) << text;
    auto ty = error_type(*model);
    // The message alone would not show whether the error had been turned into a stop, so that is
    // checked separately.
    if (!ty.ok()) {
      EXPECT_TRUE(ty.error().is_stop()) << text;
    }
    EXPECT_EQ(ty.ok() ? dump(*ty) : ty.error().message(), expected) << text;
  }
}

}  // namespace
}  // namespace tlv
