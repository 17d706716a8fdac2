// The entry path of the derives: registry, the three outcomes of a call and
// the debug print.
#include "lib.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "container/messages.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"

namespace tlv {
namespace {

// Flattens a stream into words parted by single spaces, descending into groups, so two streams
// compare equal whatever their spans and layout. `S<'a>` becomes "S < 'a >" and `::` becomes ":
// :", so text searched for in a result must be spelled that way.
std::string norm(const TokenStream& ts) {
  std::string out;
  auto word = [&out](std::string_view w) {
    if (!out.empty()) out += ' ';
    out += w;
  };
  for (size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    // A lifetime arrives as a quote followed by an identifier. Both are joined into one word, and
    // the inner `++i` consumes the identifier so that it is not printed a second time.
    if (t.is_punct('\'') && i + 1 < ts.size() && ts[i + 1].is_ident()) {
      word("'" + std::string(ts[++i].text()));
    } else if (t.is_group()) {
      // The delimiter's numeric value indexes both tables, so their order must follow the
      // enumerators of Delimiter, and a new enumerator would need an entry in each.
      static const char* const kOpen[] = {"(", "[", "{", "<<"};
      static const char* const kClose[] = {")", "]", "}", ">>"};
      word(kOpen[static_cast<int>(t.delimiter)]);
      std::string inner = norm(t.inner());
      // Skipping an empty inner text keeps `()` at "( )"; adding it as a word would leave two
      // spaces between the brackets.
      if (!inner.empty()) word(inner);
      word(kClose[static_cast<int>(t.delimiter)]);
    } else {
      word(t.kind == Token::Kind::Punct ? std::string(1, t.punct)
           : t.is_ident()               ? t.ident_string()
                                        : t.text());
    }
  }
  return out;
}

std::string norm(const std::string& rust) { return norm(lex(rust).tokens); }

// Lexes the item from base 1, so its tokens carry positions that can be told from the call site.
// An unknown derive name fails the test but still returns a default Expansion, whose status is
// Items with no tokens, instead of calling through a null pointer.
Expansion run(const char* derive, const std::string& item) {
  const DeriveInfo* d = find_derive(derive);
  EXPECT_NE(d, nullptr) << derive;
  return d ? expand(*d, lex(item, 1).tokens) : Expansion{};
}

// The bridge declares the helper attributes to rustc in its own source;
// they must be the registry's, or rustc accepts an attribute the engine
// ignores (or refuses one it reads).
std::string read_file(const char* path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, which the caller has to check for.
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return {};
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

// The fuzz build and the seeds read the table's derives as text, a name
// after "TLV_DERIVE(" at the start of a line: they must find what the
// registry holds, in its order.
TEST(Registry, TheTableReadsTheSameAsText) {
  const std::string table = read_file("src/derives.def");
  ASSERT_FALSE(table.empty()) << "run from the engine's folder";
  std::string as_text;
  const std::string mark = "\nTLV_DERIVE(";
  for (size_t at = table.find(mark); at != std::string::npos; at = table.find(mark, at + 1)) {
    const size_t start = at + mark.size();
    as_text += table.substr(start, table.find(',', start) - start) + "\n";
  }
  std::string registered;
  std::set<std::string> names;
  for (const DeriveInfo& d : registry()) {
    registered += std::string(d.name) + "\n";
    EXPECT_TRUE(names.insert(d.name).second) << d.name;
    // The entry reads the debug flag for every derive, so each declares it.
    ASSERT_NE(*d.helpers, nullptr) << d.name;
    EXPECT_STREQ(*d.helpers, "debug_derive") << d.name;
    EXPECT_EQ(find_derive(d.name), &d);
  }
  EXPECT_EQ(as_text, registered);
  EXPECT_EQ(registry().size(), 18u);
  EXPECT_EQ(find_derive("NoSuchDerive"), nullptr);
  EXPECT_EQ(find_derive("DerSet")->derive, &derive_der_set);
}

// Every `proc_macro_derive(Name, attributes(...))` of the bridge, as
// "Name: helper helper ..." lines; the derive of the bridge's macro for the
// six decoding derives is named `$name`.
void declared_helpers(const TokenStream& tokens, std::string& out) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (!t.is_group()) continue;
    // Only a parenthesised group right behind the identifier counts. In `#[proc_macro_derive(X,
    // attributes(a))]` the bracket group is not a match itself, so the recursion at the end of the
    // loop enters it and finds the identifier and its arguments there.
    if (i > 0 && tokens[i - 1].is_ident("proc_macro_derive") &&
        t.is_group(Delimiter::Parenthesis)) {
      const TokenStream& args = t.inner();
      std::string line;
      for (size_t j = 0; j < args.size(); ++j) {
        // The name is everything before the first comma, put together token by token: a macro's
        // `$name` is a `$` and an identifier and comes out as "$name".
        if (args[j].is_punct(',')) break;
        line += args[j].is_ident() ? std::string(args[j].text()) : std::string(1, args[j].punct);
      }
      line += ":";
      // The bound stops one short of the end because the token after `attributes` is read as its
      // list. A derive declared without helpers gets just "Name:", the same line an empty registry
      // list would produce.
      for (size_t j = 0; j + 1 < args.size(); ++j) {
        if (!args[j].is_ident("attributes")) continue;
        for (const Token& h : args[j + 1].inner()) {
          if (h.is_ident()) line += " " + std::string(h.text());
        }
      }
      out += line + "\n";
      continue;
    }
    declared_helpers(t.inner(), out);
  }
}

TEST(Registry, TheBridgeDeclaresTheSameHelpers) {
  std::string source = read_file("../derive/src/lib.rs");
  ASSERT_FALSE(source.empty()) << "run from the engine's folder";
  std::string got;
  declared_helpers(lex(source).tokens, got);
  std::string want;
  std::string decoding;
  int macro_derives = 0;
  for (const DeriveInfo& d : registry()) {
    std::string helpers;
    for (const char* const* h = d.helpers; *h; ++h) helpers += std::string(" ") + *h;
    const std::string_view name = d.name;
    // The decoding derives of structs are the bridge's macro's; the others
    // are declared one by one.
    const bool by_macro = source.find("    " + std::string(name) + "\n}") != std::string::npos;
    if (by_macro) {
      ++macro_derives;
      // One macro declares the six decoding derives, with one list.
      if (decoding.empty()) want += "$name:" + helpers + "\n";
      EXPECT_TRUE(decoding.empty() || decoding == helpers) << d.name;
      decoding = helpers;
      EXPECT_NE(source.find("    " + std::string(name) + "\n}"), std::string::npos) << d.name;
    } else {
      want += std::string(name) + ":" + helpers + "\n";
    }
  }
  // `got` follows the bridge's source and `want` the registry, so the order of the declarations is
  // compared as well as their helpers.
  EXPECT_EQ(got, want);
  EXPECT_EQ(macro_derives, 6);
}

struct Refusal {
  const char* derive;
  const char* item;
  Expansion::Status status;
  const char* message;
};

TEST(Expand, StopsAndDiagnostics) {
  using S = Expansion::Status;
  // The template's parameter is named first and the item's second; the two read alike here because
  // both are a bare `'ber`.
  const char* const conflict = "Attempted to merge conflicting generic parameters: 'ber and 'ber";
  const Refusal cases[] = {
      {"BerSequence", "union U { a: u8 }", S::Diagnostic, "unexpected unsupported untagged union"},
      {"ToStatic", "union U { a: u8 }", S::Diagnostic, "unexpected unsupported untagged union"},
      {"BerSequence", "enum E { A }", S::Stop, "Unsupported type, cannot derive"},
      {"DerAlias", "enum E { A(u8) }", S::Stop, "Unsupported type, cannot derive"},
      {"ToDerSequence", "enum E { A }", S::Stop, "Unsupported type, cannot derive"},
      {"ToDerSequence", "struct S(u8);", S::Stop,
       "BER/DER sequence cannot be used on tuple structs"},
      {"BerSet", "#[error = E] struct S;", S::Stop,
       "Invalid error attribute format: Error(\"Invalid error attribute format\")"},
      {"DerSequence", "#[error] struct S;", S::Stop,
       "Invalid error attribute format: Error(\"Invalid error attribute format\")"},
      {"BerSequence", "struct S<'ber> { a: &'ber [u8] }", S::Diagnostic, conflict},
      {"DerAlias", "struct S<'ber>(Any<'ber>);", S::Diagnostic, conflict},
  };
  for (const Refusal& c : cases) {
    Expansion e = run(c.derive, c.item);
    EXPECT_EQ(e.status, c.status) << c.derive << " " << c.item;
    EXPECT_EQ(e.message, c.message) << c.derive << " " << c.item;
    if (c.status == S::Stop) {
      // A stop travels in the message alone; refuse() leaves the tokens empty for it.
      EXPECT_TRUE(e.tokens.empty()) << c.item;
    } else {
      // The diagnostic is the whole output, without the wrapper block.
      EXPECT_EQ(norm(e.tokens),
                norm(std::string("::core::compile_error! { \"") + c.message + "\" }"))
          << c.derive << " " << c.item;
    }
  }
}

// The first token of variant `Second` (its first attribute's `#`, or its
// name), as `run` lexes the item.
Span second_variant_start(const std::string& item) {
  TokenStream tokens = lex(item, 1).tokens;
  for (const Token& t : tokens) {
    if (!t.is_group(Delimiter::Brace)) continue;
    const TokenStream& body = t.inner();
    for (size_t i = 0; i < body.size(); ++i) {
      // Looks at the direct tokens of the enum's body only, so a `Second` inside an attribute or a
      // field list is not taken for the variant.
      if (!body[i].is_ident("Second")) continue;
      size_t first = i;
      // Steps back over one `#` and `[...]` pair at a time. For `#[x] First(u8), #[y] Second` the
      // name is at index 7, the pair in front of it moves `first` to 5, and the comma at 4 ends
      // the walk. The test for at least 2 comes first because the indices are unsigned and would
      // wrap below zero.
      while (first >= 2 && body[first - 1].is_group(Delimiter::Bracket) &&
             body[first - 2].is_punct('#')) {
        first -= 2;
      }
      return body[first].span;
    }
  }
  return Span{};
}

// What the enum derives refuse at the variant: the message, and the
// compile_error! starting at the second of two variants it is about.
TEST(Expand, EnumDerivesRefuseAtTheVariant) {
  // The rows also fix finer points: tags clash by class and number, whether implicit or explicit
  // and however the class is capitalised; an untagged Any blocks even a tagged variant after it;
  // and `Second()` is refused although a bare `Second` stands for NULL.
  const struct {
    const char* derive;
    const char* item;
    const char* message;
  } cases[] = {
      {"DerChoice", "enum C { #[tag_implicit(1)] First(u8), #[tag_explicit(1)] Second(bool) }",
       "CHOICE variant `Second` has the tag [1] of variant `First`"},
      {"BerChoice",
       "enum C { #[tag_implicit(PRIVATE 7)] First(u8), A(u8), #[tag_explicit(private 7)] Second }",
       "CHOICE variant `Second` has the tag [PRIVATE 7] of variant `First`"},
      {"ToDerChoice", "enum C<'a> { First(Any<'a>), Second(u8) }",
       "CHOICE variant `Second` comes after `First`, an untagged Any that takes every element"},
      {"DerChoice", "enum C<'a> { First(tlvcore::Any<'a>), #[tag_implicit(0)] Second(u8) }",
       "CHOICE variant `Second` comes after `First`, an untagged Any that takes every element"},
      {"DerChoice", "enum C { First(u8), Second(u8, u8) }",
       "CHOICE variant `Second` must hold exactly one field, or none for NULL"},
      {"BerChoice", "enum C { First(u8), Second() }",
       "CHOICE variant `Second` must hold exactly one field, or none for NULL"},
      {"DerChoice", "enum C { First(u8), Second = 3 }",
       "CHOICE variant `Second` cannot have a discriminant"},
      {"DerEnumerated", "enum E { First = 1, Second }",
       "ENUMERATED variant `Second` needs its value: `Second = 1`"},
      {"ToDerEnumerated", "enum E { First = 1, Second(u8) }",
       "ENUMERATED variant `Second` cannot hold fields"},
  };
  for (const auto& c : cases) {
    Expansion e = run(c.derive, c.item);
    EXPECT_EQ(e.status, Expansion::Status::Diagnostic) << c.item;
    EXPECT_EQ(e.message, c.message) << c.item;
    // Has to be an ASSERT, since front() on the next line needs a token to exist.
    ASSERT_FALSE(e.tokens.empty()) << c.item;
    // compile_error() puts its path on the diagnostic's start span, so the first output token
    // shows where the error points. Both sides lex the same text from base 1, which makes the ids
    // comparable.
    EXPECT_EQ(e.tokens.front().span.id, second_variant_start(c.item).id) << c.item;
  }
  // Two untagged alternatives of one type are left to the tag set's
  // constant; a tag on the field rather than the variant is refused.
  EXPECT_EQ(run("DerChoice", "enum C { A(u8), B(u8) }").status, Expansion::Status::Items);
  EXPECT_EQ(run("DerChoice", "enum C { A(#[tag_implicit(0)] u8) }").message,
            "put the tag of CHOICE variant `A` on the variant");
  EXPECT_EQ(run("DerChoice", "struct S { a: u8 }").message,
            "a CHOICE derive must be used on an enum");
  // Only the status is fixed for a struct here; the lines around it compare messages and leave the
  // status open.
  EXPECT_EQ(run("BerEnumerated", "struct S;").status, Expansion::Status::Stop);
  EXPECT_EQ(run("DerChoice", "enum C {}").message, "a CHOICE needs at least one variant");
}

// The compile_error!s of an expansion: each message and the text of the
// token its span starts at.
std::vector<std::pair<std::string, std::string>> located(const Expansion& e,
                                                         const TokenStream& item) {
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i + 2 < e.tokens.size(); ++i) {
    if (!e.tokens[i].is_ident("compile_error")) continue;
    const Token& group = e.tokens[i + 2];
    std::string text = group.inner().empty() ? "" : std::string(group.inner()[0].text());
    std::string at = "?";
    std::function<void(const TokenStream&)> find = [&](const TokenStream& ts) {
      for (const Token& t : ts) {
        if (t.span == e.tokens[i].span) {
          at = t.kind == Token::Kind::Punct ? std::string(1, t.punct)
               : t.is_ident()               ? t.ident_string()
                                            : std::string(t.text());
        }
        if (t.is_group()) find(t.inner());
      }
    };
    find(item);
    out.emplace_back(text, at);
  }
  return out;
}

// Each attribute mistake on a variant is a diagnostic at the attribute's
// tokens, and one expansion reports all of an item's mistakes.
TEST(Expand, EnumDerivesReportEveryMistakeOfTheItem) {
  const char* item =
      "enum C { #[tag_explicit(CONTEXT_SPECIFIC 1)] A(u8), #[optional] B(u8), "
      "#[tag_implicit(2)] #[tag_implicit(3)] D(u8), #[tag_explicit(70000)] E(u8), "
      "#[tag_implicit(APPLICATION)] F(u8), G(u8) = 4 }";
  Expansion e = run("DerChoice", item);
  ASSERT_EQ(e.status, Expansion::Status::Diagnostic) << e.message;
  TokenStream lexed = lex(item, 1).tokens;
  const std::vector<std::pair<std::string, std::string>> want = {
      {"\"the tag of CHOICE variant `A`: Invalid tag class\"", "CONTEXT_SPECIFIC"},
      {"\"a CHOICE alternative cannot be OPTIONAL or DEFAULT\"", "#"},
      {"\"CHOICE variant `D` has two tags\"", "#"},
      {"\"the tag of CHOICE variant `E`: number too large to fit in target type\"", "70000"},
      {"\"the tag of CHOICE variant `F`: unexpected end of input, expected integer literal\"", "#"},
      {"\"CHOICE variant `G` cannot have a discriminant\"", "G"},
  };
  EXPECT_EQ(located(e, lexed), want) << e.message;

  const char* values = "enum E { A = 1, #[default] B = 2, C(u8), D }";
  Expansion v = run("DerEnumerated", values);
  ASSERT_EQ(v.status, Expansion::Status::Diagnostic) << v.message;
  const std::vector<std::pair<std::string, std::string>> want_values = {
      {"\"ENUMERATED variant `C` cannot hold fields\"", "C"},
      {"\"ENUMERATED variant `D` needs its value: `D = 1`\"", "D"},
  };
  EXPECT_EQ(located(v, lex(values, 1).tokens), want_values) << v.message;
}

// A struct's field mistakes are diagnostics at the field, every one of
// the item in one expansion: an OPTIONAL field that is no `Option` (which
// would read as present and fail on the next field's tag), a constraint
// that does not read, two constraints on one field; and a borrowed field
// under ToStatic, which has no owned copy.
TEST(Expand, StructDerivesReportFieldMistakesAtTheField) {
  const char* item =
      "struct S<'a> { #[optional] a: u32, #[optional] b: Option<u8>, "
      "#[default(1)] #[optional] c: u8, #[size(1..64)] d: Vec<u8>, "
      "#[size(1..)] #[range(0..)] e: u8, #[optional] f: ::core::option::Option<u8>, "
      "#[optional] g: Option, #[range(x)] h: u8 }";
  for (const char* derive : {"DerSequence", "BerSet", "ToDerSequence"}) {
    Expansion e = run(derive, item);
    ASSERT_EQ(e.status, Expansion::Status::Diagnostic) << derive << ": " << e.message;
    const std::vector<std::pair<std::string, std::string>> want = {
        {"\"field `a` is `#[optional]`, so its type must be an `Option`\"", "#"},
        {"\"the constraint of field `d`: ASN.1 bounds are inclusive: write `..=` before the "
         "upper bound\"",
         "64"},
        {"\"field `e` has both `#[size]` and `#[range]`, or one of them twice\"", "#"},
        {"\"field `g` is `#[optional]`, so its type must be an `Option`\"", "#"},
        {"\"the constraint of field `h`: expected integer literal\"", "x"},
    };
    EXPECT_EQ(located(e, lex(item, 1).tokens), want) << derive << ": " << e.message;
  }

  const char* borrowed =
      "enum T<'a> { A { a: &'a [u8], b: &'static str, c: OctetString<'a> }, B(&'a str), "
      "C(&'a mut Vec<u8>) }";
  Expansion t = run("ToStatic", borrowed);
  ASSERT_EQ(t.status, Expansion::Status::Diagnostic) << t.message;
  const std::vector<std::pair<std::string, std::string>> want_borrowed = {
      {"\"field `a` of type `&'a [u8]` borrows, and has no owned copy for `ToStatic`\"", "&"},
      {"\"field `0` of type `&'a str` borrows, and has no owned copy for `ToStatic`\"", "&"},
      {"\"field `0` of type `&'a mut Vec<u8>` borrows, and has no owned copy for `ToStatic`\"",
       "&"},
  };
  EXPECT_EQ(located(t, lex(borrowed, 1).tokens), want_borrowed) << t.message;
}

// An open type's variant mistakes are each a diagnostic at the variant,
// and a second catch-all one at the later; an open-type field's at its
// attribute, or at the identifier it names when that is no earlier field.
TEST(Expand, OpenTypesReportEveryMistakeOfTheItem) {
  const char* item =
      "enum P<'a> { A(u8), #[oid(X)] #[other] B(Any<'a>), #[other] C(Any<'a>), "
      "#[other] D(Any<'a>), #[oid(X)] E(u8, u8), #[oid(X)] #[oid(Y)] F, #[oid()] G, "
      "#[other] H, #[oid(X)] #[tag_explicit(1)] I(u8), #[oid(X)] J = 3 }";
  for (const char* derive : {"OpenType", "ToDerOpenType"}) {
    Expansion e = run(derive, item);
    ASSERT_EQ(e.status, Expansion::Status::Diagnostic) << e.message;
    const std::vector<std::pair<std::string, std::string>> want = {
        {"\"open type variant `A` needs its OBJECT IDENTIFIER (an `oid` attribute) or the "
         "catch-all mark `other`\"",
         "A"},
        {"\"open type variant `B` has an OBJECT IDENTIFIER and is the catch-all\"", "#"},
        {"\"open type variant `E` must hold exactly one field, or none for an absent value\"", "#"},
        {"\"open type variant `F` has two identifiers\"", "#"},
        {"\"the identifier of open type variant `G` is empty\"", "#"},
        {"\"the catch-all `H` must hold the untyped value: `H(Option<Any<'a>>)`\"", "#"},
        {"\"open type variant `I` takes no `tag_explicit`: its value is the field type's\"", "#"},
        {"\"open type variant `J` cannot have a discriminant\"", "#"},
        {"\"open type variant `D` is a second catch-all after `C`\"", "#"},
    };
    EXPECT_EQ(located(e, lex(item, 1).tokens), want) << derive << ": " << e.message;
  }
  Expansion empty = run("OpenType", "enum P {}");
  ASSERT_EQ(empty.status, Expansion::Status::Diagnostic) << empty.message;
  EXPECT_NE(empty.message.find("an open type needs at least one variant"), std::string::npos);

  const char* fields =
      "struct S<'a> { #[defined_by(id)] a: P, id: Oid<'a>, "
      "#[defined_by(id)] #[tag_implicit(1)] b: P, #[defined_by(id)] #[optional] c: Option<P>, "
      "#[tag_explicit(2)] #[defined_by(id)] #[default(P::X)] d: P, #[defined_by(id)] e: P }";
  for (const char* derive : {"DerSequence", "BerSequence", "ToDerSequence"}) {
    Expansion f = run(derive, fields);
    ASSERT_EQ(f.status, Expansion::Status::Diagnostic) << f.message;
    const std::vector<std::pair<std::string, std::string>> want = {
        {"\"`a` is defined by `id`, which is no field before it\"", "id"},
        {"\"open type field `b` cannot be tagged IMPLICIT\"", "#"},
        {"\"open type field `c` cannot be DEFAULT, nor OPTIONAL without a tag\"", "#"},
        {"\"open type field `d` cannot be DEFAULT, nor OPTIONAL without a tag\"", "#"},
    };
    EXPECT_EQ(located(f, lex(fields, 1).tokens), want) << derive << ": " << f.message;
  }
  const char* in_set = "struct S<'a> { id: Oid<'a>, #[defined_by(id)] v: P }";
  Expansion set = run("DerSet", in_set);
  ASSERT_EQ(set.status, Expansion::Status::Diagnostic) << set.message;
  EXPECT_NE(set.message.find("cannot be in a SET"), std::string::npos) << set.message;
  for (const char* bad : {"#[defined_by]", "#[defined_by(a, b)]", "#[defined_by = id]"}) {
    Expansion b = run("DerSequence", "struct S<'a> { id: Oid<'a>, " + std::string(bad) + " v: P }");
    ASSERT_EQ(b.status, Expansion::Status::Diagnostic) << bad << ": " << b.message;
    EXPECT_NE(b.message.find("`defined_by` names the field"), std::string::npos) << b.message;
  }
}

// The guide's table of the derives' messages gives each message of the
// engine's table, with its fix.
TEST(Messages, TheGuideListsEachWithItsFix) {
  std::string guide = read_file("../tlvcore/src/guide.rs");
  ASSERT_FALSE(guide.empty()) << "run from the engine's folder";
  size_t count = 0;
  const Message* all = messages(&count);
  std::set<std::string> names;
  for (size_t k = 0; k < count; ++k) {
    const Message& m = all[k];
    EXPECT_EQ(static_cast<size_t>(m.id), k) << m.name;
    EXPECT_TRUE(names.insert(m.name).second) << m.name;
    // A row: `| `text` (diagnostic) | cause | fix |`.
    const std::string head = "//! | `" + guide_form(m.text) + "` (diagnostic) | ";
    size_t row = guide.find(head);
    ASSERT_NE(row, std::string::npos) << "no row in the guide for " << m.name << ": " << head;
    size_t end = guide.find('\n', row);
    std::string line = guide.substr(row, end - row);
    const std::string tail = " | " + std::string(m.note) + " |";
    EXPECT_TRUE(line.size() >= tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        << m.name << ": the guide's fix differs from the table's note\n"
        << line << "\n"
        << tail;
  }
}

TEST(Expand, ParseFailureIsADiagnosticAtTheTokens) {
  Expansion e = run("BerSequence", "struct S { a: }");
  EXPECT_EQ(e.status, Expansion::Status::Diagnostic);
  // The wording is the parser's own, so the test asks only that there is some.
  EXPECT_FALSE(e.message.empty());
  // One compile_error! is eight tokens: two colons, `core`, two colons, `compile_error`, `!` and
  // the brace group. The first seven are compared below, and the group with the message is left
  // out.
  ASSERT_GE(e.tokens.size(), 8u);
  EXPECT_EQ(norm(TokenStream(e.tokens.begin(), e.tokens.begin() + 7)),
            ": : core : : compile_error !");
  // prepare() keeps the parser's positions, so the error must sit on the item's tokens and not on
  // the call site.
  EXPECT_FALSE(e.tokens[0].span.is_call_site());
}

TEST(Expand, ToDerSequenceDropsTheBerBoundAndKeepsCfgInFront) {
  Expansion e =
      run("ToDerSequence", "#[error = E] struct S<'a> { #[tag_explicit(1)] a: &'a [u8] }");
  ASSERT_EQ(e.status, Expansion::Status::Items) << e.message;
  const std::string got = norm(e.tokens);
  const std::string head = norm(
      "const _: () = { extern crate tlvcore; #[cfg(feature = \"std\")] "
      "impl<'a> tlvcore::ToDer for S<'a> {");
  EXPECT_EQ(got.compare(0, head.size(), head), 0) << got;
}

TEST(Expand, DecodingDerivesPutTheRuntimeCrateFirst) {
  for (const char* derive : {"BerSequence", "DerSet", "BerAlias"}) {
    // The fourth letter follows the `Ber` or `Der` prefix: `BerAlias` has 'A' there, `BerSequence`
    // and `DerSet` have 'S'. An alias is given a tuple struct, the others a struct with named
    // fields, because a sequence derive stops on a tuple struct.
    const bool alias = derive[3] == 'A';
    Expansion e = run(derive, alias ? "struct S(u32);" : "struct S { a: u32 }");
    ASSERT_EQ(e.status, Expansion::Status::Items) << derive << ": " << e.message;
    const std::string head = norm("const _: () = { extern crate tlvcore; use");
    EXPECT_EQ(norm(e.tokens).compare(0, head.size(), head), 0) << derive;
  }
}

// The shard a derive names, "Inline" or "Shard7"; empty if it names none.
std::string shard_named(const Expansion& e) {
  const std::string text = norm(e.tokens);
  const std::string key = "type Shard = tlvcore : : __private_0_1 : : shard : : ";
  const size_t at = text.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  return text.substr(from, text.find(' ', from) - from);
}

// The numbered shards the runtime has, as its shard module declares
// them (`pub const COUNT: usize = N;`); 0 if it cannot be read. The tests
// run in engine/.
size_t runtime_shard_count() {
  const std::string text = read_file("../tlvcore/src/support/shard.rs");
  const std::string key = "pub const COUNT: usize = ";
  const size_t at = text.find(key);
  if (at == std::string::npos) return 0;
  return std::stoul(text.substr(at + key.size()));
}

// The engine picks among exactly the shards the runtime has: one it lacks
// would not compile, and one it never picks would compile for nothing.
TEST(Expand, LargerStructsSpreadOverTheShardsWhichBothDerivesAgreeOn) {
  const size_t shards = runtime_shard_count();
  ASSERT_GT(shards, 0u) << "tlvcore/src/support/shard.rs does not say its shard count";
  std::set<std::string> seen;
  for (size_t i = 0; i < 16 * shards; ++i) {
    const std::string item = "struct S" + std::to_string(i) + " { a: u32, b: u32, c: u32, d: u32 }";
    const std::string decoder = shard_named(run("DerSequence", item));
    EXPECT_EQ(decoder, shard_named(run("ToDerSequence", item))) << item;
    ASSERT_EQ(decoder.rfind("Shard", 0), 0u) << item << ": " << decoder;
    EXPECT_LT(std::stoul(decoder.substr(5)), shards) << item << ": " << decoder;
    seen.insert(decoder);
  }
  EXPECT_EQ(seen.size(), shards);
  EXPECT_EQ(shard_named(run("DerSequence", "struct S { a: u32, b: u32, c: u32 }")), "Inline");
}

struct Print {
  const char* derive;
  const char* item;
  const char* prefix;  // null: nothing printed
};

TEST(DebugPrint, PrintsTheFinishedOutputOnceWhenAsked) {
  // Only the attribute's path decides, so arguments or a value after it change nothing. It must
  // also sit on the item itself and have no path prefix, as the two silent rows with a field
  // attribute and with `dbg::` show.
  const Print cases[] = {
      {"BerSequence", "#[debug_derive] struct S { a: u32 }", ""},
      {"DerSet", "#[debug_derive(x)] struct S { a: u32 }", ""},
      {"BerAlias", "#[debug_derive = 1] struct S(u32);", ""},
      {"ToDerSequence", "#[debug_derive] struct S { a: u32 }", ""},
      {"ToStatic", "#[debug_derive] struct S { a: u32 }", "TS: "},
      // The conflict diagnostic is the finished output, so it is printed.
      {"BerSequence", "#[debug_derive] struct S<'ber> { a: &'ber u8 }", ""},
      {"BerSequence", "struct S { #[debug_derive] a: u32 }", nullptr},
      {"BerSequence", "#[dbg::debug_derive] struct S { a: u32 }", nullptr},
      // A stopped derive prints nothing.
      {"BerSequence", "#[debug_derive] struct S(u32);", nullptr},
      {"BerSequence", "#[debug_derive] enum E {}", nullptr},
  };
  for (const Print& c : cases) {
    // The capture must enclose just the call and be read back before the next round starts another
    // one.
    testing::internal::CaptureStderr();
    Expansion e = run(c.derive, c.item);
    std::string printed = testing::internal::GetCapturedStderr();
    if (!c.prefix) {
      EXPECT_EQ(printed, "") << c.derive << " " << c.item;
      continue;
    }
    // Rebuilds what debug_print writes, adding a line feed only if the laid-out text lacks one.
    // Since the whole captured text is compared, a second print or stray output would fail too.
    std::string text = print_pretty(e.tokens);
    if (text.empty() || text.back() != '\n') text += '\n';
    EXPECT_EQ(printed, c.prefix + text) << c.derive << " " << c.item;
  }
}

}  // namespace
}  // namespace tlv
