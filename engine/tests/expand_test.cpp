// The command-line expander as a user meets it: the fragments of output the
// golden expansions of tests/golden cannot hold, the stops and diagnostics
// with their exit codes and messages, and the debug print.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "syntax/lexer.h"
#include "syntax/printer.h"
#include "syntax/token.h"

namespace tlv {
namespace {

// Runs the tlvderive program as a child process on small items and checks its exit status,
// standard output and standard error against tables of rows. Each test goes through run_tlvderive,
// which puts the item in a temporary file and returns an Outcome. Emitted code is then lexed and
// compared as token trees, so spacing and line breaks do not matter: contains_run looks for a
// fragment anywhere in the output, while same_text demands that the whole of it agrees. Messages
// on standard error are compared as plain text. Rows share no state, since a run creates and
// removes its own files.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// mkstemp creates the file as well as choosing its name, so an empty file exists on return and the
// caller has to remove it.
std::string temp_path() {
  // This has to be a writable array, not a pointer to a literal, because mkstemp overwrites the
  // six X characters in place.
  char name[] = "/tmp/tlvderive_test_XXXXXX";
  int fd = mkstemp(name);
  // Just the name is used from here on; an open descriptor would leak with each call.
  if (fd >= 0) close(fd);
  return name;
}

// A missing or an empty file both give an empty string. With nothing to insert, the stream
// operator sets failbit on `s`, but `s.str()` still works.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// popen carries one stream, so standard output comes through the pipe and standard error goes to a
// file. Keeping them apart lets the tests check that a stop leaves standard output empty.
Outcome run_tlvderive(const std::string& derive, const std::string& item) {
  const std::string input = temp_path();
  const std::string errors = temp_path();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it.
  std::ofstream(input, std::ios::binary) << item;
  // A shell parses this line. The item stays out of it, so its quotes, `#` and `<` need no
  // escaping, but `derive` goes in unquoted and must be a plain word.
  const std::string command =
      std::string("'") + TLVDERIVE_PATH + "' " + derive + " '" + input + "' 2>'" + errors + "'";
  Outcome run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    // pclose waits for the child and returns a wait status, not an exit code: exit code 2 has to
    // be extracted with WEXITSTATUS. A process that did not exit normally leaves -1, the same
    // value as when popen fails.
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Read after pclose, when the child has ended and its messages are complete.
  run.err = read_file(errors);
  std::remove(input.c_str());
  std::remove(errors.c_str());
  return run;
}

// A lexing error marks the test as failed but does not end it; the caller goes on with the tokens
// that were returned.
TokenStream lexed(const std::string& text) {
  LexResult r = lex(text);
  EXPECT_TRUE(r.errors.empty()) << "does not lex: " << text;
  // The move is spelled out because a member of a local variable is not moved implicitly on
  // return, so the tokens would be copied.
  return std::move(r.tokens);
}

// A newline at the end of the text adds no empty last line, so "a\nb\n" and "a\nb" both give two
// lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

// The laid-out texts from the first line where they part, a few lines of
// each, so a failing row shows where the expansion went wrong.
std::string diff(const TokenStream& expected, const TokenStream& actual) {
  // Both sides pass through the same printer, so the spacing of the row's text or of the program's
  // output does not show up as a difference.
  const std::vector<std::string> e = lines(print_pretty(expected));
  const std::vector<std::string> a = lines(print_pretty(actual));
  // Stops at the end of the shorter text if one is a prefix of the other; the longer one then
  // shows its extra lines.
  size_t first = 0;
  while (first < e.size() && first < a.size() && e[first] == a[first]) ++first;
  std::string out = "\nfirst difference at line " + std::to_string(first + 1) + "\n";
  const size_t from = first >= 2 ? first - 2 : 0;
  for (size_t i = from; i < e.size() && i < first + 4; ++i) out += "- " + e[i] + "\n";
  for (size_t i = from; i < a.size() && i < first + 4; ++i) out += "+ " + a[i] + "\n";
  return out;
}

::testing::AssertionResult same_text(const std::string& actual, const std::string& expected) {
  TokenStream a = lexed(actual);
  TokenStream e = lexed(expected);
  if (same_tokens(a, e)) return ::testing::AssertionSuccess();
  // diff takes the expected side first, the reverse of this function's parameters; swapped, the
  // "-" and "+" lines would mislead.
  return ::testing::AssertionFailure() << diff(e, a);
}

// Whether `needle` occurs as a run of consecutive trees at some level of
// `hay`.
bool contains_run(const TokenStream& hay, const TokenStream& needle) {
  if (needle.size() <= hay.size()) {
    // The sum is compared instead of subtracting sizes, which are unsigned. Five trees and a
    // needle of two give starts 0 to 3.
    for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
      TokenStream window(hay.begin() + i, hay.begin() + i + needle.size());
      if (same_tokens(window, needle)) return true;
    }
  }
  // Each group is searched as a level of its own, so a match cannot begin outside a delimiter and
  // end inside it. A group within the needle counts as one tree and has to match with all its
  // contents.
  for (const Token& t : hay) {
    if (t.is_group() && contains_run(t.inner(), needle)) return true;
  }
  return false;
}

// A run the output must contain, for inputs the golden expansions of
// tests/golden cannot hold; every other emitted text lives there.
struct Fragment {
  const char* derive;
  const char* item;
  const char* expected;
};

TEST(Tlvderive, Fragments) {
  const Fragment rows[] = {
      // Input rustc would refuse before expansion, so no golden can hold it.
      {"BerSequence", "#[error()] struct S { a: u32 }", "type Error = ;"},
      // The encoder never reads the error attribute, well formed or not.
      {"ToDerSequence", "#[error = 1] struct S<'a> { #[tag_explicit(1)] a: &'a [u8] }",
       "#[cfg(feature = \"std\")] impl<'a> tlvcore::ToDer for S<'a>"},
      // Raw lifetimes stay raw wherever the item's lifetimes are written.
      {"BerSequence", "struct R<'r#a, 'r#fn: 'r#a> { x: &'r#a [u8], y: &'r#fn u8 }",
       "impl<'ber, 'r#a, 'r#fn: 'r#a> ::core::convert::TryFrom<tlvcore::Any<'ber>>"
       " for R<'r#a, 'r#fn>"
       " where 'ber: 'r#a + 'r#fn"},
      {"ToStatic", "struct R<'r#a> { x: OctetString<'r#a> }",
       "impl<'r#a> ::tlvcore::ToStatic for R<'r#a>"},
      // Negative and braced const arguments in field types and bounds.
      {"DerSequence", "struct N<T: Tr<-1>> where T: Tr<{ 1 + 1 }> { a: Foo<-1>, t: T }",
       "impl<'ber, T: Tr<-1>> tlvcore::Tagged for N<T> where T: Tr<{ 1 + 1 }>"
       " { const TAG: tlvcore::Tag = tlvcore::Tag::Sequence; }"},
      {"ToDerSequence", "struct N<const K: i32 = -1> { a: Foo<K>, b: Foo<-1> }",
       "#[cfg(feature = \"std\")] impl<const K: i32> tlvcore::ToDer for N<K>"},
  };
  for (const Fragment& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
    // Ends the whole test at the first row that fails to expand, since its output would hold
    // nothing worth searching; the child's message is shown instead.
    ASSERT_EQ(run.status, 0) << row.derive << " " << row.item << "\n" << run.err;
    const TokenStream out = lexed(run.out);
    EXPECT_TRUE(contains_run(out, lexed(row.expected)))
        << row.derive << " " << row.item << "\nwanted: " << row.expected << "\nin:\n"
        << print_pretty(out);
  }
}

struct Failure {
  const char* derive;
  const char* item;
  // The rows use 1 for a stop, with a null `out`, and 2 for a diagnostic, with the tokens it
  // prints.
  int status;
  const char* message;  // what stands after "error: " on standard error
  const char* out;      // the compile_error! tokens of a diagnostic
};

// Removes line ends at the back only, so the rows can leave out the newline that ends a message,
// while line breaks inside it still count.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// A macro, because the rows paste this text between escaped quotes by joining adjacent literals,
// which a `const char*` cannot do. It holds no quote or backslash, so it can stand inside the
// expected string literal unescaped.
#define KALIAS_TAG                                                           \
  "an alias decodes its field by the field's type: put the tag in the type " \
  "(`TaggedExplicit<T, Error, N>`, `TaggedImplicit<T, Error, N>`) rather than on the field"
constexpr const char* kAliasTag = KALIAS_TAG;

TEST(Tlvderive, StopsAndDiagnostics) {
  const Failure rows[] = {
      {"BerSequence", "enum E { A }", 1, "Unsupported type, cannot derive", nullptr},
      {"DerAlias", "enum E { A(u8) }", 1, "Unsupported type, cannot derive", nullptr},
      {"ToDerSequence", "enum E { A }", 1, "Unsupported type, cannot derive", nullptr},
      {"BerSet", "struct T(u32);", 1, "BER/DER sequence cannot be used on tuple structs", nullptr},
      {"ToDerSequence", "struct T(u32);", 1, "BER/DER sequence cannot be used on tuple structs",
       nullptr},
      // The shape is checked before any field attribute is read.
      {"BerSequence", "struct T(#[tag_explicit(1)] #[tag_explicit(2)] u32);", 1,
       "BER/DER sequence cannot be used on tuple structs", nullptr},
      {"DerAlias", "struct A { a: u32 }", 1, "BER/DER alias must be used with tuple strucs",
       nullptr},
      {"BerAlias", "struct A;", 1, "BER/DER alias must be used with tuple strucs", nullptr},
      {"BerAlias", "struct A(u8, u8);", 1,
       "Alias: only tuple fields with one element are supported", nullptr},
      {"BerSequence", "struct S { #[tag_explicit(1)] #[tag_implicit(x y z)] a: u32 }", 1,
       "tag cannot be set twice!", nullptr},
      {"BerSequence", "struct S { #[tag_explicit(CONTEXT_SPECIFIC 1)] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value: Error(\"Invalid tag class\")", nullptr},
      {"DerSet", "struct S { #[tag_implicit(APPLICATION, 3)] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value: Error(\"expected integer literal\")", nullptr},
      {"BerSequence", "struct S { #[tag_explicit(APPLICATION)] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value:"
       " Error(\"unexpected end of input, expected integer literal\")",
       nullptr},
      {"BerSequence", "struct S { #[tag_explicit(1 2)] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value: Error(\"unexpected token\")", nullptr},
      {"BerSequence", "struct S { #[tag_explicit(65536)] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value:"
       " Error(\"number too large to fit in target type\")",
       nullptr},
      {"BerSequence", "struct S { #[tag_explicit(-1)] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value: Error(\"invalid digit found in string\")",
       nullptr},
      {"BerSequence", "struct S { #[tag_explicit = 3] a: u32 }", 1,
       "called `Result::unwrap()` on an `Err` value:"
       " Error(\"expected parentheses: #[tag_explicit(...)]\")",
       nullptr},
      {"DerSequence", "struct S { #[default] a: u32 }", 1,
       "could not parse default:"
       " Error(\"expected attribute arguments in parentheses: #[default(...)]\")",
       nullptr},
      {"BerSequence", "struct S { #[default(1, 2)] a: u32 }", 1,
       "could not parse default: Error(\"unexpected token\")", nullptr},
      {"BerSequence", "struct S { #[map_err = f] a: u32 }", 1,
       "could not parse map_err: Error(\"expected parentheses: #[map_err(...)]\")", nullptr},
      // Field attributes are read by the encoder's model too.
      {"ToDerSequence", "struct S { #[tag_explicit(1)] #[tag_explicit(1)] a: u32 }", 1,
       "tag cannot be set twice!", nullptr},
      {"BerSequence", "#[error = \"x\"] struct S { a: u32 }", 1,
       "Invalid error attribute format: Error(\"Invalid error attribute format\")", nullptr},
      {"DerAlias", "#[error] struct A(u32);", 1,
       "Invalid error attribute format: Error(\"Invalid error attribute format\")", nullptr},
      // A stop prints nothing, debug flag or not.
      {"DerSequence", "#[debug_derive] enum E {}", 1, "Unsupported type, cannot derive", nullptr},
      {"BerSequence", "union U { a: u32 }", 2, "unexpected unsupported untagged union",
       "::core::compile_error! { \"unexpected unsupported untagged union\" }"},
      {"ToStatic", "union U { a: u32 }", 2, "unexpected unsupported untagged union",
       "::core::compile_error! { \"unexpected unsupported untagged union\" }"},
      // A clash in the first impl is the whole output, without the block.
      {"DerSequence", "struct S<'ber> { a: &'ber [u8] }", 2,
       "Attempted to merge conflicting generic parameters: 'ber and 'ber",
       "::core::compile_error! {"
       " \"Attempted to merge conflicting generic parameters: 'ber and 'ber\" }"},
      {"BerAlias", "struct A<'ber>(Any<'ber>);", 2,
       "Attempted to merge conflicting generic parameters: 'ber and 'ber",
       "::core::compile_error! {"
       " \"Attempted to merge conflicting generic parameters: 'ber and 'ber\" }"},
      // The decoding aliases would not read a tag that ToDerAlias writes.
      {"DerAlias", "struct V(#[tag_explicit(0)] u32);", 2, kAliasTag,
       "::core::compile_error! { \"" KALIAS_TAG "\" }"},
      {"BerAlias", "struct V(#[tag_implicit(APPLICATION 3)] u32);", 2, kAliasTag,
       "::core::compile_error! { \"" KALIAS_TAG "\" }"},
      // Helper tags a decoder could not tell apart: in a run of fields that
      // may be absent and the field after it, and anywhere in a SET.
      {"DerSequence",
       "struct S { #[tag_explicit(1)] #[optional] a: Option<u32>, #[tag_implicit(1)] b: u32 }", 2,
       "SEQUENCE S: field `b` has the tag [1] of field `a`, so a decoder cannot tell them apart",
       "::core::compile_error! { \"SEQUENCE S: field `b` has the tag [1] of field `a`, so a decoder"
       " cannot tell them apart\" }"},
      {"ToDerSequence",
       "struct S { #[default(1)] #[tag_implicit(2)] a: u32, #[optional] c: Option<bool>, "
       "#[tag_explicit(2)] b: u32 }",
       2, "SEQUENCE S: field `b` has the tag [2] of field `a`, so a decoder cannot tell them apart",
       "::core::compile_error! { \"SEQUENCE S: field `b` has the tag [2] of field `a`, so a decoder"
       " cannot tell them apart\" }"},
      {"BerSet",
       "struct S { #[tag_implicit(PRIVATE 4)] a: u32, b: bool, #[tag_explicit(PRIVATE 4)] c: u8 }",
       2,
       "SET S: field `c` has the tag [PRIVATE 4] of field `a`, so a decoder cannot tell them apart",
       "::core::compile_error! { \"SET S: field `c` has the tag [PRIVATE 4] of field `a`, so a"
       " decoder cannot tell them apart\" }"},
  };
  for (const Failure& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
    EXPECT_EQ(run.status, row.status) << row.derive << " " << row.item << "\n" << run.out;
    // Equality, not a search: anything else on standard error, such as a debug print before the
    // message, fails the row.
    EXPECT_EQ(trimmed(run.err), std::string("error: ") + row.message)
        << row.derive << " " << row.item;
    // A null `out` means that standard output must be empty, not that it goes unchecked.
    if (row.out) {
      EXPECT_TRUE(same_text(run.out, row.out)) << row.derive << " " << row.item;
    } else {
      EXPECT_EQ(run.out, "") << row.derive << " " << row.item;
    }
  }
}

TEST(Tlvderive, ParseFailuresAndBadCalls) {
  // The parser's own message is the diagnostic; its wording is the parser's.
  Outcome parse = run_tlvderive("BerSequence", "struct S { a u32 }");
  EXPECT_EQ(parse.status, 2);
  const TokenStream out = lexed(parse.out);
  // Only the macro's path and `!` are looked for, so the parser's wording may change without
  // breaking this test.
  EXPECT_TRUE(contains_run(out, lexed("::core::compile_error!"))) << parse.out;
  // With a start position of 0, rfind can match at the front and nowhere else, which makes this a
  // test for a prefix.
  EXPECT_EQ(parse.err.rfind("error: ", 0), 0u) << parse.err;

  // The string literal is never closed, so the item fails in the lexer. That exits with 64, as an
  // unknown derive does, whereas the parse failure above exits with 2.
  EXPECT_EQ(run_tlvderive("BerSequence", "struct S { a: \"u32 }").status, 64);
  EXPECT_EQ(run_tlvderive("NoSuchDerive", "struct S {}").status, 64);
}

struct DebugRow {
  const char* derive;
  const char* item;
  // An empty string differs from null: the print is expected, but with no label before it.
  const char* prefix;  // null: nothing is printed
};

TEST(Tlvderive, DebugPrint) {
  const DebugRow rows[] = {
      {"BerSequence", "#[debug_derive] struct S { a: u32 }", ""},
      {"DerSet", "#[debug_derive(x)] struct S { a: u32 }", ""},
      {"BerAlias", "#[debug_derive = 1] struct A(u32);", ""},
      {"DerSequence", "struct S { #[debug_derive] a: u32 }", nullptr},
      {"BerSequence", "#[tlvcore::debug_derive] struct S { a: u32 }", nullptr},
      {"ToDerSequence", "#[debug_derive] struct S { a: u32 }", ""},
      {"ToStatic", "#[debug_derive] struct S<'a> { a: OctetString<'a> }", "TS: "},
      {"ToStatic", "enum E { A }", nullptr},
      // The print is the finished output, also when that is the clash.
      {"BerSequence", "#[debug_derive] struct S<'ber> { a: u32 }", ""},
  };
  for (const DebugRow& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
    // The exact status is left open because the rows differ: the clash on 'ber is a diagnostic,
    // the others expand. Only a run that gave no exit code is ruled out.
    ASSERT_NE(run.status, -1) << row.derive << " " << row.item;
    if (!row.prefix) {
      // The whole of standard error must be empty here, so a row with a null prefix also has to
      // expand without an error message.
      EXPECT_EQ(run.err, "") << row.derive << " " << row.item;
      continue;
    }
    // For the clash row the diagnostic follows the debug print and is cut off here. Where there is
    // no "error: ", find returns npos and substr keeps everything.
    const std::string printed = run.err.substr(0, run.err.find("error: "));
    const std::string prefix = row.prefix;
    // An empty prefix matches any text, even none, so the next check is what proves that something
    // was printed. A print shorter than "TS: " fails here, before substr below could throw for a
    // start past the end.
    ASSERT_EQ(printed.compare(0, prefix.size(), prefix), 0) << row.derive << " " << printed;
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\n');
    // Past its label, the print has to hold the same tokens as standard output, so it is checked
    // against this very run and the rows need no expected text.
    EXPECT_TRUE(same_text(printed.substr(prefix.size()), run.out)) << row.derive << " " << row.item;
  }
}

}  // namespace
}  // namespace tlv
