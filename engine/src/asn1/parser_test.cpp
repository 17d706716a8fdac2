// The ASN.1 lexer and parser: the thirty published modules of tests/asn1
// parse without an error, a broken module reports every fault located in
// one run, and the dumps show how each construct was read.
#include "asn1/parser.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "asn1/rust_gen.h"

namespace tlv {
namespace asn1 {
namespace {

// Checks the ASN.1 front end from raw text to findings, dumps and generated Rust. Most tests hand
// a module to parse_asn1 and compare the findings, joined by errors_of, with exact text, so a
// changed message or column shows up here. The nesting test goes further: on_small_stack runs the
// parser and, when no error was found, the generator on a thread with little stack. The last test
// looks at the lexer alone, through its token dump.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Joins the findings in the order they were reported, one to a line, so that a single comparison
// checks their text, their places and their order.
std::string errors_of(const ParseOutput& out) {
  std::string text;
  for (const Finding& f : out.errors) text += f.text() + "\n";
  return text;
}

TEST(Asn1Parser, EveryPublishedModuleParses) {
  // The path is relative, so the test must be started from a directory that lies beside tests. A
  // directory that cannot be opened makes the iterator throw, which fails the test rather than
  // passing it with no files.
  std::filesystem::path dir = "../tests/asn1/modules";
  size_t files = 0, modules = 0, assignments = 0, warnings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".asn1") continue;
    ++files;
    std::string text = read_file(entry.path());
    ParseOutput out = parse_asn1(text, entry.path().filename().string());
    for (const Finding& f : out.errors) {
      // Warnings are let through here and counted, while a finding of any other level fails at
      // once and prints its own text.
      EXPECT_EQ(f.level, Finding::Level::Warning) << f.text();
      warnings += f.level == Finding::Level::Warning;
    }
    // An assertion that stops the test, since the lines below index modules[0].
    ASSERT_EQ(out.modules.size(), 1u) << entry.path();
    ++modules;
    assignments += out.modules[0].assignments.size();
    EXPECT_GT(out.modules[0].assignments.size(), 0u) << entry.path();
  }
  // The exact counts guard against files that are silently skipped: a wrong extension or a lost
  // module would otherwise leave the loop content with less work.
  EXPECT_EQ(files, 30u);
  EXPECT_EQ(modules, 30u);
  EXPECT_GT(assignments, 2000u);
  EXPECT_EQ(warnings, 2u);  // ServiceAdministration's ''111''B, twice
}

// Every fault of a module in one run, each at its own line and column,
// and the good assignments between them still read.
TEST(Asn1Parser, BrokenModuleReportsEveryErrorLocated) {
  // Faults and good assignments alternate, so recovery is tested after each kind. Columns count
  // from 1: in the second line, b follows "A ::= SEQUENCE { a INTEGER " and so stands at column
  // 28. The missing value of d is only noticed at the next token, which is why it is reported at
  // 6:1, on E.
  const char* text =
      "Broken DEFINITIONS IMPLICIT TAGS ::= BEGIN\n"
      "A ::= SEQUENCE { a INTEGER b BOOLEAN }\n"
      "B ::= INTEGER\n"
      "C ::= SEQUENCE { c [ ] INTEGER }\n"
      "d INTEGER ::= \n"
      "E ::= ENUMERATED { x(1), y(2) }\n"
      "F ::= CHOICE { Upper INTEGER }\n"
      "g ::= 5\n"
      "H ::= OCTET STRING # \n"
      "END\n";
  ParseOutput out = parse_asn1(text, "broken.asn1");
  EXPECT_EQ(errors_of(out),
            "broken.asn1:2:28: error: expected ',' or '}' between components, found 'b'\n"
            "broken.asn1:4:22: error: expected a tag number, found ']'\n"
            "broken.asn1:6:1: error: expected a value, found 'E'\n"
            "broken.asn1:7:16: error: expected the name of an alternative, found 'Upper'\n"
            "broken.asn1:8:1: error: a value assignment needs a type: g Type ::= value\n"
            "broken.asn1:9:20: error: unexpected character '#'\n");
  ASSERT_EQ(out.modules.size(), 1u);
  std::string names;
  for (const Assignment& a : out.modules[0].assignments) names += a.name + " ";
  // E survives although the error for d points at it, so the parser must not consume the token it
  // complains about. H stays because the stray # comes after its type is complete.
  EXPECT_EQ(names, "B E H ");
}

TEST(Asn1Parser, UnterminatedPartsAreLocated) {
  // Pairs a module's text with the full list of its findings. An error at the end of the file is
  // placed after the last newline: two lines of text give 3:1, three give 4:1.
  struct Case {
    const char* text;
    const char* errors;
  } cases[] = {
      {"M DEFINITIONS ::= BEGIN\nA ::= SEQUENCE { a INTEGER\n",
       "m.asn1:3:1: error: expected ',' or '}' between components, found the end of the file\n"
       "m.asn1:3:1: error: module M has no END\n"},
      {"M DEFINITIONS ::= BEGIN\nA ::= IA5String /* open\nEND\n",
       "m.asn1:2:17: error: unterminated comment\n"
       "m.asn1:4:1: error: module M has no END\n"},
      {"M DEFINITIONS ::= BEGIN\nv UTF8String ::= \"open\nEND\n",
       "m.asn1:2:18: error: unterminated string\n"
       "m.asn1:4:1: error: module M has no END\n"},
      {"M DEFINITIONS ::= BEGIN\nA ::= [APPLICATION 99999999999] NULL\nEND\n",
       "m.asn1:2:20: error: tag number too large\n"},
      {"M DEFINITIONS TAGS ::= BEGIN END\n", "m.asn1:1:15: error: expected '::=', found 'TAGS'\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errors_of(parse_asn1(c.text, "m.asn1")), c.errors) << c.text;
  }
}

TEST(Asn1Parser, DumpsShowTheConstructs) {
  const char* text =
      "M {1 2 3} DEFINITIONS AUTOMATIC TAGS EXTENSIBILITY IMPLIED ::= BEGIN\n"
      "IMPORTS Name, id-x FROM Other {1 2} WITH SUCCESSORS\n"
      "  ALGORITHM FROM Third oid-value;\n"
      "S ::= SEQUENCE { a [APPLICATION 3] IMPLICIT INTEGER (0..255) DEFAULT 5,\n"
      "  b SET SIZE (1..MAX) OF item Name OPTIONAL, ..., [[2: c BOOLEAN ]], ...,\n"
      "  COMPONENTS OF T }\n"
      "K ::= BIT STRING { digitalSignature(0), nonRepudiation (1) } (SIZE (1..9))\n"
      "E ::= ENUMERATED { one(1), two, ... }\n"
      "Alg {ALGORITHM:Set} ::= SEQUENCE { id ALGORITHM.&id({Set}),\n"
      "  p ALGORITHM.&Type({Set}{@id}) OPTIONAL }\n"
      "U ::= Alg{{Known}}\n"
      "id-y OBJECT IDENTIFIER ::= { id-x 5 name(7) }\n"
      "ALGORITHM ::= CLASS { &id OBJECT IDENTIFIER UNIQUE, &Type OPTIONAL }\n"
      "  WITH SYNTAX { IDENTIFIED BY &id [PARMS &Type] }\n"
      "Known ALGORITHM ::= { rsa | dsa, ... }\n"
      "rsa ALGORITHM ::= { IDENTIFIED BY id-y }\n"
      "V ::= ANY DEFINED BY a\n"
      "END\n";
  ParseOutput out = parse_asn1(text, "m.asn1");
  ASSERT_EQ(errors_of(out), "");
  ASSERT_EQ(out.modules.size(), 1u);
  EXPECT_EQ(out.modules[0].oid, "{1 2 3}");
  // The dump keeps a constraint as written and adds what was understood from it in angle brackets,
  // as in (0..255)<0..255>, so a constraint that is copied but not interpreted would be noticed.
  EXPECT_EQ(dump(out.modules[0]),
            "module M AUTOMATIC EXTENSIBILITY IMPLIED\n"
            "import Other: Name id-x\n"
            "import Third: ALGORITHM\n"
            "4:1 type S = SEQUENCE { a [APPLICATION 3]I INTEGER (0..255)<0..255> DEFAULT 5, b "
            "SET OF item Name (SIZE (1..MAX))<size 1..MAX> OPTIONAL, [[1]]c BOOLEAN, COMPONENTS "
            "OF T, ... }\n"
            "7:1 type K = BIT STRING { digitalSignature(0), nonRepudiation(1) } (SIZE (1..9))<size "
            "1..9>\n"
            "8:1 type E = ENUMERATED { one(1), two, ... }\n"
            "9:1 type Alg{ALGORITHM:Set} = SEQUENCE { id ALGORITHM.&id ({Set})<table Set>, p "
            "ALGORITHM.&Type ({Set}{@id})<table Set @id> OPTIONAL }\n"
            "11:1 type U = Alg{{Known}}\n"
            "12:1 value id-y = OBJECT IDENTIFIER ::= {id-x 5 name(7)}\n"
            "13:1 class ALGORITHM = &id OBJECT IDENTIFIER UNIQUE; &Type OPTIONAL;  ::= {IDENTIFIED "
            "BY &id [PARMS &Type]}\n"
            "15:1 objectset Known = ALGORITHM ::= {rsa | dsa, ...}\n"
            "16:1 object rsa = ALGORITHM ::= {IDENTIFIED BY id-y}\n"
            "17:1 type V = ANY DEFINED BY a\n");
  // Index 5 counts from S at 0 through K, E, Alg and U to id-y. The size is asserted before
  // element 2 is read.
  const Assignment& oid = out.modules[0].assignments[5];
  ASSERT_EQ(oid.oid.size(), 3u);
  // A component keeps its name and number together as text; the generator's oid_arcs takes the 7
  // out of the parentheses.
  EXPECT_EQ(oid.oid[2], "name(7)");
}

std::string times(const std::string& s, size_t n) {
  std::string out;
  for (size_t k = 0; k < n; ++k) out += s;
  return out;
}

// Parses and generates `text` on a thread with a stack of 256 KiB, as small
// as a thread of a user's build may have; returns every finding.
std::string on_small_stack(const std::string& text) {
  // Carries the input and the result across the thread's single void pointer. It lives in this
  // function's frame, which is sound because the thread is joined before the frame ends.
  struct Job {
    const std::string* text;
    std::string findings;
  } job{&text, {}};
  // The lambda captures nothing, so it converts to the plain function pointer that pthread_create
  // takes; what it needs comes through arg.
  auto run = [](void* arg) -> void* {
    Job& j = *static_cast<Job*>(arg);
    ParseOutput parsed = parse_asn1(*j.text, "deep.asn1");
    bool errors = false;
    for (const Finding& f : parsed.errors) {
      j.findings += f.text() + "\n";
      errors = errors || f.level == Finding::Level::Error;
    }
    // The generator runs on modules parsed without an error; warnings do not hold it back. A case
    // that expects a generator's finding must therefore parse cleanly first.
    if (!errors) {
      Generated g = generate_rust(parsed.modules);
      for (const Finding& f : g.findings) j.findings += f.text() + "\n";
    }
    return nullptr;
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // The size must be set before the thread is created, as the attributes are read at creation: 256
  // * 1024 is 262144 bytes.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, run, &job), 0);
  // Waits for the thread to finish writing job.findings before they are returned.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return job.findings;
}

// Nesting far past any real module ends in a located error or a warning,
// never in a crash of the stack.
TEST(Asn1Parser, HostileNestingOnASmallStack) {
  const std::string head = "M DEFINITIONS ::= BEGIN\n";
  // An empty finding asks for no findings at all; other text must occur somewhere in them. The
  // case with 23 levels is the counterpart of the one with 5000: it keeps a tightened limit from
  // rejecting nesting that is accepted now.
  struct Case {
    const char* name;
    std::string text;
    const char* finding;  // a part of the findings
  } cases[] = {
      {"SEQUENCE in SEQUENCE",
       head + "A ::= " + times("SEQUENCE { a ", 5000) + "NULL" + times(" }", 5000) + "\nEND\n",
       "deep.asn1:2:"},
      {"deepest accepted",
       head + "A ::= " + times("SEQUENCE { a ", 23) + "NULL" + times(" }", 23) + "\nEND\n", ""},
      {"SEQUENCE OF", head + "A ::= " + times("SEQUENCE OF ", 5000) + "NULL\nEND\n",
       "type nested too deeply"},
      {"tags", head + "A ::= SEQUENCE { a " + times("[1] ", 5000) + "NULL }\nEND\n",
       "a type under two tags is kept as Any"},
      {"choice values", head + "v T ::= " + times("a : ", 5000) + "1\nEND\n",
       "value nested too deeply"},
      {"braces", head + "v T ::= " + times("{", 100000) + "\nEND\n", "unclosed '{'"},
      {"COMPONENTS OF cycle",
       head + "A ::= SEQUENCE { COMPONENTS OF B }\nB ::= SEQUENCE { COMPONENTS OF A }\nEND\n",
       "COMPONENTS OF a type that holds itself"},
      {"parameterized cycle",
       head + "P{T} ::= SEQUENCE { a P{T}, b P{T}, c P{T} }\n" + "U ::= P{INTEGER}\nEND\n",
       "P expands into itself"},
  };
  for (const Case& c : cases) {
    std::string findings = on_small_stack(c.text);
    // Tested apart, because searching for an empty string succeeds in any text and would check
    // nothing.
    if (*c.finding) {
      EXPECT_NE(findings.find(c.finding), std::string::npos) << c.name << ": " << findings;
    } else {
      EXPECT_EQ(findings, "") << c.name;
    }
  }
}

TEST(Asn1Lexer, TokensAndComments) {
  // Covers the ways a comment ends: at a second pair of hyphens, at the end of the line, and for
  // block comments at the matching close, since they nest. The double quote inside the string
  // stays doubled in its token, and the last comment swallows its line, so End is at 2:1.
  LexOutput out = lex_asn1(
      "A-b ::= -- note -- [[ 'A0'H '01'B \"a\"\"b\" /* x /* y */ */ &Type ... .. 12 --x-y\n",
      "t.asn1");
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(dump_tokens(out.tokens),
            "1:1 Ident A-b\n"
            "1:5 Punct ::=\n"
            "1:20 Punct [[\n"
            "1:23 HString 'A0'H\n"
            "1:29 BString '01'B\n"
            "1:35 CString \"a\"\"b\"\n"
            "1:58 Field &Type\n"
            "1:64 Punct ...\n"
            "1:68 Punct ..\n"
            "1:71 Number 12\n"
            "2:1 End\n");
}

}  // namespace
}  // namespace asn1
}  // namespace tlv
