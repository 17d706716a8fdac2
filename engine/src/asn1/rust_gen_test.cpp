// The Rust generator: names without collisions, the tagging environments,
// recursion found and broken, fallbacks warned at their place.
#include "asn1/rust_gen.h"

#include <gtest/gtest.h>

#include <string>

#include "asn1/parser.h"

namespace tlv {
namespace asn1 {
namespace {

// Feeds small ASN.1 modules, held as string literals, through the parser and the generator and
// compares the Rust text and the findings with what is expected. generate() runs both stages and
// flattens their results into one Output, in which has() looks for fragments of Rust. The name
// conversions are also called directly. No state passes from one test to the next.
struct Output {
  std::string rust;  // every module's text
  std::string findings;
};

// Parse errors do not stop the run: whatever modules the parser returned still go to the
// generator. A mistake in a test's ASN.1 therefore shows only in findings, or as a missing
// fragment.
Output generate(const char* text) {
  ParseOutput parsed = parse_asn1(text, "m.asn1");
  Output run;
  for (const Finding& f : parsed.errors) run.findings += f.text() + "\n";
  Generated g = generate_rust(parsed.modules);
  for (const Finding& f : g.findings) run.findings += f.text() + "\n";
  for (const RustModule& m : g.modules) run.rust += m.text;
  return run;
}

// The match is exact, so indentation, attribute order and line breaks in an expected fragment all
// count. It may lie in any module's text, since generate() joins them.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Asn1Names, ConvertedWithoutCollisions) {
  // In a run of capitals the last one starts the next word if a lowercase letter follows:
  // TBSCertificate splits into TBS and Certificate. A capital after a digit starts a word
  // (rfc822Name), a lowercase letter does not (X520name). Rust accepts r#type for a keyword but
  // has no raw form of self or Self, hence the trailing underscore.
  struct Case {
    const char* asn1;
    const char* camel;
    const char* snake;
    const char* constant;
  } cases[] = {
      {"E-UTRAN-Trace-ID", "EUtranTraceId", "e_utran_trace_id", "E_UTRAN_TRACE_ID"},
      {"EUTRANTraceID", "EutranTraceId", "eutran_trace_id", "EUTRAN_TRACE_ID"},
      {"TBSCertificate", "TbsCertificate", "tbs_certificate", "TBS_CERTIFICATE"},
      {"extnID", "ExtnId", "extn_id", "EXTN_ID"},
      {"rfc822Name", "Rfc822Name", "rfc822_name", "RFC822_NAME"},
      {"id-at-commonName", "IdAtCommonName", "id_at_common_name", "ID_AT_COMMON_NAME"},
      {"type", "Type", "r#type", "TYPE"},
      {"self", "Self_", "self_", "SELF"},
      {"X520name", "X520name", "x520name", "X520NAME"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camel_name(c.asn1), c.camel) << c.asn1;
    EXPECT_EQ(snake_name(c.asn1), c.snake) << c.asn1;
    EXPECT_EQ(constant_name(c.asn1), c.constant) << c.asn1;
  }
  // Two ASN.1 names that convert alike stay two Rust items.
  Output run = generate(
      "M DEFINITIONS ::= BEGIN\n"
      "Trace-ID ::= INTEGER\n"
      "TraceID ::= BOOLEAN\n"
      "END\n");
  // The first one declared keeps the plain name and the later one gets the number. An INTEGER
  // without a range becomes the borrowing Integer<'a>, while ranges such as (0..7) below give i64.
  EXPECT_TRUE(has(run.rust, "pub type TraceId<'a> = Integer<'a>;")) << run.rust;
  EXPECT_TRUE(has(run.rust, "pub type TraceId2 = bool;")) << run.rust;
}

TEST(Asn1Gen, TaggingEnvironments) {
  // Both modules go through one call, each with its own tagging default. A CHOICE has no single
  // tag that an implicit one could replace, so c and q need explicit tags. The component later
  // follows the extension marker and is expected as optional though not marked so, because a
  // sender using the unextended type leaves it out.
  Output run = generate(
      "Imp DEFINITIONS IMPLICIT TAGS ::= BEGIN\n"
      "C ::= CHOICE { a [0] INTEGER, b [1] BOOLEAN }\n"
      "S ::= SEQUENCE { x [0] INTEGER (0..7), c [1] C, e [2] EXPLICIT OCTET STRING,\n"
      "  d [3] BOOLEAN DEFAULT TRUE, ..., later UTF8String }\n"
      "Msg ::= [APPLICATION 2] SEQUENCE { id INTEGER (0..9) }\n"
      "Outer ::= SEQUENCE { m Msg }\n"
      "END\n"
      "Auto DEFINITIONS AUTOMATIC TAGS ::= BEGIN\n"
      "A ::= SEQUENCE { p INTEGER (1..2), q CHOICE { r NULL, s BOOLEAN }, t BOOLEAN OPTIONAL }\n"
      "B ::= SEQUENCE { u [5] BOOLEAN, v BOOLEAN }\n"
      "END\n");
  EXPECT_EQ(run.findings, "");
  // IMPLICIT TAGS: implicit, except over a CHOICE.
  EXPECT_TRUE(has(run.rust,
                  "pub struct S<'a> {\n"
                  "    #[tag_implicit(0)]\n"
                  "    pub x: i64,\n"
                  "    #[tag_explicit(1)]\n"
                  "    pub c: C<'a>,\n"
                  "    #[tag_explicit(2)]\n"
                  "    pub e: OctetString<'a>,\n"
                  "    #[tag_implicit(3)]\n"
                  "    #[default(true)]\n"
                  "    pub d: bool,\n"
                  "    #[optional]\n"
                  "    pub later: Option<Utf8String<'a>>,\n"
                  "}\n"))
      << run.rust;
  // A type's own tag is written where it is used.
  EXPECT_TRUE(has(run.rust, "    #[tag_implicit(APPLICATION 2)]\n    pub m: Msg,\n")) << run.rust;
  // AUTOMATIC TAGS: numbered from 0, explicit over a CHOICE; none when a
  // component has a tag already.
  EXPECT_TRUE(has(run.rust,
                  "pub struct A {\n"
                  "    #[tag_implicit(0)]\n"
                  "    pub p: i64,\n"
                  "    #[tag_explicit(1)]\n"
                  "    pub q: AQ,\n"
                  "    #[tag_implicit(2)]\n"
                  "    #[optional]\n"
                  "    pub t: Option<bool>,\n"
                  "}\n"))
      << run.rust;
  // The inline CHOICE is named from its parent and component, A and q, and its alternatives are
  // numbered from 0 again. A NULL alternative carries no payload.
  EXPECT_TRUE(has(run.rust, "pub enum AQ {\n    #[tag_implicit(0)]\n    R,\n")) << run.rust;
  // The tag on u turns numbering off for the whole SEQUENCE, so v has no tag attribute.
  EXPECT_TRUE(has(run.rust,
                  "pub struct B {\n    #[tag_implicit(5)]\n    pub u: bool,\n    pub v: bool,\n}"))
      << run.rust;
}

TEST(Asn1Gen, RecursionThroughSequenceOfStaysAndDirectCycleIsBoxed) {
  Output run = generate(
      "M DEFINITIONS IMPLICIT TAGS ::= BEGIN\n"
      "Filter ::= CHOICE { and [0] SET OF Filter, not [2] Filter, eq [3] OCTET STRING }\n"
      "Node ::= SEQUENCE { value INTEGER, next [0] Node OPTIONAL }\n"
      "END\n");
  EXPECT_TRUE(has(run.rust, "    And(SetOf<Filter<'a>>),\n")) << run.rust;
  // A Rust type holding itself by value would have no finite size, hence the Box. The tag is
  // explicit despite IMPLICIT TAGS because Filter is a CHOICE.
  EXPECT_TRUE(has(run.rust, "    #[tag_explicit(2)]\n    Not(Box<Filter<'a>>),\n")) << run.rust;
  EXPECT_TRUE(has(
      run.rust, "    #[tag_implicit(0)]\n    #[optional]\n    pub next: Option<Box<Node<'a>>>,\n"))
      << run.rust;
  EXPECT_EQ(run.findings, "");
}

TEST(Asn1Gen, ParameterizedTypesExpandWhereUsed) {
  Output run = generate(
      "M DEFINITIONS ::= BEGIN\n"
      "SIGNED{ToBeSigned} ::= SEQUENCE { tbs ToBeSigned, sig BIT STRING }\n"
      "Cert ::= SIGNED{Body}\n"
      "Body ::= SEQUENCE { n INTEGER (0..9) }\n"
      "Holder ::= SEQUENCE { c SIGNED{Body}, d [0] SIGNED{BOOLEAN} }\n"
      "END\n");
  EXPECT_EQ(run.findings, "");
  EXPECT_TRUE(
      has(run.rust, "pub struct Cert<'a> {\n    pub tbs: Body,\n    pub sig: BitString<'a>,\n}"))
      << run.rust;
  // An inline use gets its own struct, Holder plus c, even though Cert already expands SIGNED with
  // the same argument.
  EXPECT_TRUE(
      has(run.rust, "pub struct HolderC<'a> {\n    pub tbs: Body,\n    pub sig: BitString<'a>,\n}"))
      << run.rust;
  EXPECT_TRUE(
      has(run.rust, "pub struct HolderD<'a> {\n    pub tbs: bool,\n    pub sig: BitString<'a>,\n}"))
      << run.rust;
  // With no tagging default in the module header, ASN.1 tags are explicit.
  EXPECT_TRUE(has(run.rust, "    #[tag_explicit(0)]\n    pub d: HolderD<'a>,\n")) << run.rust;
}

TEST(Asn1Gen, FallbacksAreWarnedWhereTheyAre) {
  Output run = generate(
      "M DEFINITIONS ::= BEGIN\n"
      "IMPORTS Gone FROM Elsewhere;\n"
      "ALG ::= CLASS { &id OBJECT IDENTIFIER UNIQUE, &Type OPTIONAL }\n"
      "AlgId ::= SEQUENCE { algorithm ALG.&id({Known}),\n"
      "  parameters ALG.&Type({Known}{@algorithm}) OPTIONAL }\n"
      "R ::= REAL\n"
      "G ::= SEQUENCE { g Gone }\n"
      "id-x OBJECT IDENTIFIER ::= { iso(1) member-body(2) 840 }\n"
      "id-y OBJECT IDENTIFIER ::= { id-x 5 }\n"
      "END\n");
  // Comparing the whole string fixes the order, the positions and the absence of other findings.
  // Positions count from 1: in 6:7, REAL starts at the seventh column of the sixth line. Gone is
  // reported at its import and again at its use.
  EXPECT_EQ(run.findings,
            "m.asn1:2:9: warning: module Elsewhere is not among the modules given: what it gives "
            "is Any\n"
            "m.asn1:5:14: warning: open type ALG.&Type is kept as Any (no open types in the "
            "runtime yet)\n"
            "m.asn1:6:7: warning: REAL has no runtime type yet, kept as Any\n"
            "m.asn1:7:20: warning: Gone is not defined, kept as Any\n");
  EXPECT_TRUE(has(run.rust,
                  "pub struct AlgId<'a> {\n"
                  "    pub algorithm: Oid<'a>,\n"
                  "    #[optional]\n"
                  "    pub parameters: Option<Any<'a>>,\n"
                  "}\n"))
      << run.rust;
  // id-y takes its leading arcs from id-x. The first two share a byte, 40 * 1 + 2 = 0x2a; 840 is 6
  // * 128 + 72, giving 0x86 0x48 in base 128; 5 stays 0x05.
  EXPECT_TRUE(
      has(run.rust, "pub const ID_Y: Oid<'static> = Oid::new_static(&[0x2a, 0x86, 0x48, 0x05]);"))
      << run.rust;
}

}  // namespace
}  // namespace asn1
}  // namespace tlv
