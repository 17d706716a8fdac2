// Whole expansions through the command-line expander: each derive on items of
// every shape, compared token for token with the Rust it must print, and the
// stops and diagnostics with their exit codes and messages.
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

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string temp_path() {
  char name[] = "/tmp/tlvderive_test_XXXXXX";
  int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return name;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome run_tlvderive(const std::string& derive, const std::string& item) {
  const std::string input = temp_path();
  const std::string errors = temp_path();
  std::ofstream(input, std::ios::binary) << item;
  const std::string command =
      std::string("'") + TLVDERIVE_PATH + "' " + derive + " '" + input + "' 2>'" + errors + "'";
  Outcome run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  run.err = read_file(errors);
  std::remove(input.c_str());
  std::remove(errors.c_str());
  return run;
}

TokenStream lexed(const std::string& text) {
  LexResult r = lex(text);
  EXPECT_TRUE(r.errors.empty()) << "does not lex: " << text;
  return std::move(r.tokens);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

// The laid-out texts from the first line where they part, a few lines of
// each, so a failing row shows where the expansion went wrong.
std::string diff(const TokenStream& expected, const TokenStream& actual) {
  const std::vector<std::string> e = lines(print_pretty(expected));
  const std::vector<std::string> a = lines(print_pretty(actual));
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
  return ::testing::AssertionFailure() << diff(e, a);
}

// Whether `needle` occurs as a run of consecutive trees at some level of
// `hay`.
bool contains_run(const TokenStream& hay, const TokenStream& needle) {
  if (needle.size() <= hay.size()) {
    for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
      TokenStream window(hay.begin() + i, hay.begin() + i + needle.size());
      if (same_tokens(window, needle)) return true;
    }
  }
  for (const Token& t : hay) {
    if (t.is_group() && contains_run(t.inner(), needle)) return true;
  }
  return false;
}

struct Whole {
  const char* derive;
  const char* item;
  const char* expected;
};

TEST(Tlvderive, WholeOutputs) {
  const Whole rows[] = {
      {"BerSequence", "struct S { a: u32, b: u16 }",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber> TryFrom<Any<'ber>> for S {
                  type Error = tlvcore::Error;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                      use tlvcore::nom::*;
                      any.header.expect_constructed(Self::TAG)?;
                      let i = any.data;
                      let (i, a) = FromBer::from_ber(i)?;
                      let (i, b) = FromBer::from_ber(i)?;
                      tlvcore::expect_elements(i)?;
                      Ok(Self { a, b })
                  }
              }
              impl<'ber> tlvcore::Tagged for S {
                  const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
              }
          };)"},
      {"BerSet", "pub struct S {}",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber> TryFrom<Any<'ber>> for S {
                  type Error = tlvcore::Error;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                      use tlvcore::nom::*;
                      any.header.expect_constructed(Self::TAG)?;
                      let i = any.data;
                      tlvcore::set_components(i, false, [])?;
                      Ok(Self {})
                  }
              }
              impl<'ber> tlvcore::Tagged for S {
                  const TAG: tlvcore::Tag = tlvcore::Tag::Set;
              }
          };)"},
      {"DerSequence", "struct T<'a> { #[default(0)] x: u32, y: Any<'a> }",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber, 'a> TryFrom<Any<'ber>> for T<'a>
              where
                  'ber: 'a
              {
                  type Error = tlvcore::Error;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                      use tlvcore::nom::*;
                      any.header.expect_constructed(Self::TAG)?;
                      let i = any.data;
                      let (i, x) = FromBer::from_ber(i)?;
                      let x: Option<_> = x;
                      let x = x.unwrap_or(0);
                      let (i, y) = FromBer::from_ber(i)?;
                      tlvcore::expect_elements(i)?;
                      Ok(Self { x, y })
                  }
              }
              impl<'ber, 'a> tlvcore::Tagged for T<'a> {
                  const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
              }
              use tlvcore::{CheckDerConstraints, Tagged};
              impl<'ber, 'a> CheckDerConstraints for T<'a>
              where
                  'ber: 'a
              {
                  fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                      any.header.expect_constructed(Self::TAG)?;
                      let i = any.data;
                      let (i, x) = FromDer::from_der(i)?;
                      let x: Option<_> = x;
                      let x = tlvcore::der_default(x, 0)?;
                      let _: u32 = x;
                      let (i, y) = FromDer::from_der(i)?;
                      let _: Any<'_> = y;
                      tlvcore::expect_empty(i)?;
                      Ok(())
                  }
              }
              use tlvcore::FromDer;
              impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for T<'a>
              where
                  'ber: 'a
              {
                  fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
                      let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                      any
                          .header
                          .expect_constructed(Self::TAG)
                          .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                      let i = any.data;
                      let (i, x) = FromDer::from_der(i)?;
                      let x: Option<_> = x;
                      let x = tlvcore::der_default(x, 0)?;
                      let (i, y) = FromDer::from_der(i)?;
                      tlvcore::expect_empty(i)?;
                      Ok((rem, Self { x, y }))
                  }
              }
          };)"},
      {"DerSet", "#[error(crate::MyError)] struct S { #[map_err(MyError::from)] a: u32, b: u16 }",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber> TryFrom<Any<'ber>> for S {
                  type Error = crate::MyError;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, crate::MyError> {
                      use tlvcore::nom::*;
                      any.header.expect_constructed(Self::TAG)?;
                      let i = any.data;
                      let slots = tlvcore::set_components(
                          i,
                          false,
                          [<u32 as tlvcore::SetMember>::is_member, <u16 as tlvcore::SetMember>::is_member]
                      )?;
                      let i = slots[0];
                      let (i, a) = FromBer::from_ber(i)
                          .map_err(|err| err.map(MyError::from))
                          .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                      tlvcore::expect_empty(i)?;
                      let i = slots[1];
                      let (i, b) = FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                      tlvcore::expect_empty(i)?;
                      Ok(Self { a, b })
                  }
              }
              impl<'ber> tlvcore::Tagged for S {
                  const TAG: tlvcore::Tag = tlvcore::Tag::Set;
              }
              use tlvcore::{CheckDerConstraints, Tagged};
              impl<'ber> CheckDerConstraints for S {
                  fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                      any.header.expect_constructed(Self::TAG)?;
                      let content = |i: &[u8]| -> tlvcore::Result<(), tlvcore::nom::Err<crate::MyError>> {
                          let slots = tlvcore::set_components(
                              i,
                              true,
                              [<u32 as tlvcore::SetMember>::is_member, <u16 as tlvcore::SetMember>::is_member]
                          )?;
                          let i = slots[0];
                          let (i, a) = FromDer::from_der(i).map_err(|err| err.map(MyError::from))?;
                          let _: u32 = a;
                          tlvcore::expect_empty(i)?;
                          let i = slots[1];
                          let (i, b) = FromDer::from_der(i).map_err(nom::Err::convert)?;
                          let _: u16 = b;
                          tlvcore::expect_empty(i)?;
                          Ok(())
                      };
                      content(any.data).map_err(tlvcore::refused_with_custom_error)
                  }
              }
              use tlvcore::FromDer;
              impl<'ber> tlvcore::FromDer<'ber, crate::MyError> for S {
                  fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, crate::MyError> {
                      let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                      any
                          .header
                          .expect_constructed(Self::TAG)
                          .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                      let i = any.data;
                      let slots = tlvcore::set_components(
                          i,
                          true,
                          [<u32 as tlvcore::SetMember>::is_member, <u16 as tlvcore::SetMember>::is_member]
                      )?;
                      let i = slots[0];
                      let (i, a) = FromDer::from_der(i).map_err(|err| err.map(MyError::from))?;
                      tlvcore::expect_empty(i)?;
                      let i = slots[1];
                      let (i, b) = FromDer::from_der(i).map_err(nom::Err::convert)?;
                      tlvcore::expect_empty(i)?;
                      Ok((rem, Self { a, b }))
                  }
              }
          };)"},
      // Spacing before punctuation counts: the bound ends in a `>` that stands
      // apart from the comma the finishing step puts after it.
      {"BerSequence", "struct S<T: Clone = u8> where T: Copy { a: Vec<T>, }",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber, T: Clone> TryFrom<Any<'ber>> for S<T>
              where
                  T: Copy,
                  Vec<T>: TryFrom<Any<'ber>>,
                  T: TryFrom<Any<'ber>>
              {
                  type Error = tlvcore::Error;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                      use tlvcore::nom::*;
                      any.header.expect_constructed(Self::TAG)?;
                      let i = any.data;
                      let (i, a) = FromBer::from_ber(i)?;
                      tlvcore::expect_elements(i)?;
                      Ok(Self { a })
                  }
              }
              impl<'ber, T: Clone> tlvcore::Tagged for S<T>
              where
                  T: Copy,
                  Vec<T>: tlvcore::Tagged,
                  T: tlvcore::Tagged
              {
                  const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
              }
          };)"},
      {"BerAlias", "pub struct B(u32);",
       R"(const _: () = {
            extern crate tlvcore;
            use tlvcore::{Any, FromBer};
            use core::convert::TryFrom;
            impl<'ber> TryFrom<Any<'ber>> for B {
              type Error = tlvcore::Error;
              fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                let res = TryFrom::try_from(any)?;
                Ok(Self(res))
              }
            }
            impl<'ber> tlvcore::Tagged for B {
              const TAG: tlvcore::Tag = <u32 as tlvcore::Tagged>::TAG;
            }
          };)"},
      {"BerAlias", "struct A<'a>(Any<'a>);",
       R"(const _: () = {
            extern crate tlvcore;
            use tlvcore::{Any, FromBer};
            use core::convert::TryFrom;
            impl<'ber, 'a> TryFrom<Any<'ber>> for A<'a> where 'ber: 'a {
              type Error = tlvcore::Error;
              fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                Ok(Self(any))
              }
            }
          };)"},
      {"DerAlias", "struct A<'a>(Any<'a>);",
       R"(const _: () = {
            extern crate tlvcore;
            use tlvcore::{Any, FromBer};
            use core::convert::TryFrom;
            impl<'ber, 'a> TryFrom<Any<'ber>> for A<'a> where 'ber: 'a {
              type Error = tlvcore::Error;
              fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                Ok(Self(any))
              }
            }
            use tlvcore::FromDer;
            impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for A<'a> where 'ber: 'a {
              fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
                let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                Ok((rem, Self(any)))
              }
            }
          };)"},
      {"DerAlias", "#[error(E)] struct B(tlvcore::OctetString<'static>);",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber> TryFrom<Any<'ber>> for B {
                  type Error = E;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, E> {
                      let res = TryFrom::try_from(any)?;
                      Ok(Self(res))
                  }
              }
              impl<'ber> tlvcore::Tagged for B {
                  const TAG: tlvcore::Tag = <tlvcore::OctetString<'static> as tlvcore::Tagged>::TAG;
              }
              use tlvcore::{CheckDerConstraints, Tagged};
              impl<'ber> CheckDerConstraints for B {
                  fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                      any.tag().assert_eq(Self::TAG)?;
                      <tlvcore::OctetString<'static> >::check_constraints(any)
                  }
              }
              use tlvcore::FromDer;
              impl<'ber> tlvcore::FromDer<'ber, E> for B {
                  fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
                      let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                      any.header.assert_tag(Self::TAG).map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                      <tlvcore::OctetString<'static> as CheckDerConstraints>::check_constraints(&any)?;
                      let res = TryFrom::try_from(any)?;
                      Ok((rem, Self(res)))
                  }
              }
          };)"},
      // The runtime's Any by its full path is an alias of Any as well.
      {"DerAlias", "#[error(E)] struct B<'a>(tlvcore::Any<'a>);",
       R"(const _: () = {
              extern crate tlvcore;
              use tlvcore::{Any, FromBer};
              use core::convert::TryFrom;
              impl<'ber, 'a> TryFrom<Any<'ber>> for B<'a>
              where
                  'ber: 'a
              {
                  type Error = E;
                  fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, E> {
                      Ok(Self(any))
                  }
              }
              use tlvcore::FromDer;
              impl<'ber, 'a> tlvcore::FromDer<'ber, E> for B<'a>
              where
                  'ber: 'a
              {
                  fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
                      let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                      Ok((rem, Self(any)))
                  }
              }
          };)"},
      {"ToDerSequence", "struct S<'a> { a: u32, b: &'a [u8] }",
       R"(const _: () = {
            extern crate tlvcore;
            #[cfg(feature = "std")]
            impl<'a> tlvcore::ToDer for S<'a> {
              fn to_der_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                total_len += self.a.to_der_len()?;
                total_len += self.b.to_der_len()?;
                if total_len < 127 {
                  Ok(2 + total_len)
                } else {
                  let n = tlvcore::Length::Definite(total_len).to_der_len()?;
                  Ok(1 + n + total_len)
                }
              }
              fn write_der_header(&self, writer: &mut dyn std::io::Write)
                  -> tlvcore::SerializeResult<usize> {
                let mut empty = std::io::empty();
                let num_bytes = self.write_der_content(&mut empty)?;
                let header = tlvcore::Header::new(
                    tlvcore::Class::Universal,
                    true,
                    tlvcore::Sequence::TAG,
                    tlvcore::Length::Definite(num_bytes),
                );
                header.write_der_header(writer).map_err(Into::into)
              }
              fn write_der_content(&self, writer: &mut dyn std::io::Write)
                  -> tlvcore::SerializeResult<usize> {
                let mut num_bytes = 0;
                num_bytes += self.a.write_der_header(writer)?;
                num_bytes += self.a.write_der_content(writer)?;
                num_bytes += self.b.write_der_header(writer)?;
                num_bytes += self.b.write_der_content(writer)?;
                Ok(num_bytes)
              }
            }
          };)"},
      {"ToDerSequence", "struct U;",
       R"(const _: () = {
            extern crate tlvcore;
            #[cfg(feature = "std")]
            impl tlvcore::ToDer for U {
              fn to_der_len(&self) -> tlvcore::Result<usize> {
                let mut total_len = 0;
                if total_len < 127 {
                  Ok(2 + total_len)
                } else {
                  let n = tlvcore::Length::Definite(total_len).to_der_len()?;
                  Ok(1 + n + total_len)
                }
              }
              fn write_der_header(&self, writer: &mut dyn std::io::Write)
                  -> tlvcore::SerializeResult<usize> {
                let mut empty = std::io::empty();
                let num_bytes = self.write_der_content(&mut empty)?;
                let header = tlvcore::Header::new(
                    tlvcore::Class::Universal,
                    true,
                    tlvcore::Sequence::TAG,
                    tlvcore::Length::Definite(num_bytes),
                );
                header.write_der_header(writer).map_err(Into::into)
              }
              fn write_der_content(&self, writer: &mut dyn std::io::Write)
                  -> tlvcore::SerializeResult<usize> {
                let mut num_bytes = 0;
                Ok(num_bytes)
              }
            }
          };)"},
      {"ToStatic", "struct A { x: u32 }",
       R"(const _: () = {
            impl tlvcore::ToStatic for A {
              type Owned = A;
              fn to_static(&self) -> Self::Owned {
                match *self {
                  A { x: ref __binding_0, } => { let _0 = __binding_0.to_static(); A { x: _0, } }
                }
              }
            }
          };)"},
      {"ToStatic", "pub struct B<'a, 'b>(&'a [u8], &'b str);",
       R"(const _: () = {
            impl<'a, 'b> tlvcore::ToStatic for B<'a, 'b> {
              type Owned = B<'static, 'static>;
              fn to_static(&self) -> Self::Owned {
                match *self {
                  B(ref __binding_0, ref __binding_1,) => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    B(_0, _1,)
                  }
                }
              }
            }
          };)"},
      {"ToStatic", "struct C<'a, T: Clone> { v: &'a T, n: u8 }",
       R"(const _: () = {
            impl<'a, T: Clone> tlvcore::ToStatic for C<'a, T>
            where &'a T: tlvcore::ToStatic, T: tlvcore::ToStatic {
              type Owned = C<'static>;
              fn to_static(&self) -> Self::Owned {
                match *self {
                  C { v: ref __binding_0, n: ref __binding_1, } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    C { v: _0, n: _1, }
                  }
                }
              }
            }
          };)"},
      {"ToStatic", "enum E<'a> { P(&'a [u8]), Q { y: u16 }, R }",
       R"(const _: () = {
            impl<'a> tlvcore::ToStatic for E<'a> {
              type Owned = E<'static>;
              fn to_static(&self) -> Self::Owned {
                match *self {
                  E::P(ref __binding_0,) => { let _0 = __binding_0.to_static(); E::P(_0,) }
                  E::Q { y: ref __binding_0, } => { let _0 = __binding_0.to_static(); E::Q { y: _0, } }
                  E::R => { E::R }
                }
              }
            }
          };)"},
      {"ToStatic", "enum V {}",
       R"(const _: () = {
            impl tlvcore::ToStatic for V {
              type Owned = V;
              fn to_static(&self) -> Self::Owned { match *self {} }
            }
          };)"},
      {"ToStatic", "struct U;",
       R"(const _: () = {
            impl tlvcore::ToStatic for U {
              type Owned = U;
              fn to_static(&self) -> Self::Owned { match *self { U => { U } } }
            }
          };)"},
      // ToStatic has no own lifetime to clash with.
      {"ToStatic", "struct S<'ber> { a: &'ber [u8] }",
       R"(const _: () = {
            impl<'ber> tlvcore::ToStatic for S<'ber> {
              type Owned = S<'static>;
              fn to_static(&self) -> Self::Owned {
                match *self {
                  S { a: ref __binding_0, } => { let _0 = __binding_0.to_static(); S { a: _0, } }
                }
              }
            }
          };)"},
  };
  for (const Whole& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
    EXPECT_EQ(run.status, 0) << row.derive << " " << row.item << "\n" << run.err;
    EXPECT_TRUE(same_text(run.out, row.expected)) << row.derive << " " << row.item;
  }
}

// The field statements of one field in both decoding modes; every decoding
// derive on a struct with that field must print them.
struct FieldShape {
  const char* field;
  const char* ber;
  const char* der;
};

const FieldShape kFieldShapes[] = {
    {"f: u32", "let (i, f) = FromBer::from_ber(i)?;", "let (i, f) = FromDer::from_der(i)?;"},
    {"#[optional] f: Option<u32>", "let (i, f) = FromBer::from_ber(i)?;",
     "let (i, f) = FromDer::from_der(i)?;"},
    {"#[default(7)] f: u32",
     "let (i, f) = FromBer::from_ber(i)?; let f: Option<_> = f; let f = f.unwrap_or(7);",
     "let (i, f) = FromDer::from_der(i)?; let f: Option<_> = f;"
     " let f = tlvcore::der_default(f, 7)?;"},
    {"#[tag_explicit(0)] f: u32",
     "let (i, f) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
     " {tlvcore::Class::CONTEXT_SPECIFIC}, 0>) = FromBer::from_ber(i)?; (i, t.into_inner()) };",
     "let (i, f) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
     " {tlvcore::Class::CONTEXT_SPECIFIC}, 0>) = FromDer::from_der(i)?; (i, t.into_inner()) };"},
    {"#[tag_explicit(UNIVERSAL 31)] f: u32",
     "let (i, f) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
     " {tlvcore::Class::UNIVERSAL}, 31>) = FromBer::from_ber(i)?; (i, t.into_inner()) };",
     "let (i, f) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Explicit,"
     " {tlvcore::Class::UNIVERSAL}, 31>) = FromDer::from_der(i)?; (i, t.into_inner()) };"},
    {"#[tag_implicit(application 0x20)] f: u32",
     "let (i, f) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Implicit,"
     " {tlvcore::Class::APPLICATION}, 32>) = FromBer::from_ber(i)?; (i, t.into_inner()) };",
     "let (i, f) = { let (i, t): (_, tlvcore::TaggedValue::<_, _, tlvcore::Implicit,"
     " {tlvcore::Class::APPLICATION}, 32>) = FromDer::from_der(i)?; (i, t.into_inner()) };"},
    {"#[tag_explicit(Private 65_535u16)] #[optional] f: Option<u32>",
     "let (i, f) = { if i.is_empty() { (i, None) } else {"
     " let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;"
     " if header.tag().0 == 65535 && header.class() as u8 == tlvcore::Class::PRIVATE {"
     " let (i, t): (_, tlvcore::TaggedValue::<_, _,"
     " tlvcore::Explicit, {tlvcore::Class::PRIVATE}, 65535>) = FromBer::from_ber(i)?;"
     " (i, Some(t.into_inner())) } else { (i, None) } } };",
     "let (i, f) = { if i.is_empty() { (i, None) } else {"
     " let (_, header): (_, tlvcore::Header) = FromDer::from_der(i)?;"
     " if header.tag().0 == 65535 && header.class() as u8 == tlvcore::Class::PRIVATE {"
     " let (i, t): (_, tlvcore::TaggedValue::<_, _,"
     " tlvcore::Explicit, {tlvcore::Class::PRIVATE}, 65535>) = FromDer::from_der(i)?;"
     " (i, Some(t.into_inner())) } else { (i, None) } } };"},
    {"#[tag_implicit(5)] #[default(None)] f: Option<u8>",
     "let (i, f) = { if i.is_empty() { (i, None) } else {"
     " let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;"
     " if header.tag().0 == 5 && header.class() as u8 == tlvcore::Class::CONTEXT_SPECIFIC {"
     " let (i, t): (_, tlvcore::TaggedValue::<_, _,"
     " tlvcore::Implicit, {tlvcore::Class::CONTEXT_SPECIFIC}, 5>) = FromBer::from_ber(i)?;"
     " (i, Some(t.into_inner())) } else { (i, None) } } };"
     " let f: Option<_> = f; let f = f.unwrap_or(None);",
     "let (i, f) = { if i.is_empty() { (i, None) } else {"
     " let (_, header): (_, tlvcore::Header) = FromDer::from_der(i)?;"
     " if header.tag().0 == 5 && header.class() as u8 == tlvcore::Class::CONTEXT_SPECIFIC {"
     " let (i, t): (_, tlvcore::TaggedValue::<_, _,"
     " tlvcore::Implicit, {tlvcore::Class::CONTEXT_SPECIFIC}, 5>) = FromDer::from_der(i)?;"
     " (i, Some(t.into_inner())) } else { (i, None) } } };"
     " let f: Option<_> = f; let f = tlvcore::der_default(f, None)?;"},
    {"#[map_err(MyError::from)] f: u32",
     "let (i, f) = FromBer::from_ber(i).map_err(|err| err.map(MyError::from))"
     ".map_err(tlvcore::from_nom_error::<_, Self::Error>)?;",
     "let (i, f) = FromDer::from_der(i).map_err(|err| err.map(MyError::from))?;"},
};

TEST(Tlvderive, FieldShapesInEveryDecodingDerive) {
  const struct {
    const char* derive;
    bool der;
  } derives[] = {
      {"BerSequence", false}, {"DerSequence", true}, {"BerSet", false}, {"DerSet", true}};
  for (const FieldShape& shape : kFieldShapes) {
    const std::string item = std::string("struct S { a: u8, ") + shape.field + " }";
    for (const auto& d : derives) {
      Outcome run = run_tlvderive(d.derive, item);
      ASSERT_EQ(run.status, 0) << d.derive << " " << item << "\n" << run.err;
      const TokenStream out = lexed(run.out);
      EXPECT_TRUE(contains_run(out, lexed(shape.ber))) << d.derive << " " << item << "\n"
                                                       << print_pretty(out);
      if (d.der) {
        EXPECT_TRUE(contains_run(out, lexed(shape.der))) << d.derive << " " << item;
      }
    }
    // The encoder writes the same field untagged and without its default.
    Outcome run = run_tlvderive("ToDerSequence", item);
    ASSERT_EQ(run.status, 0) << item << "\n" << run.err;
    const TokenStream out = lexed(run.out);
    EXPECT_TRUE(contains_run(out, lexed("total_len += self.a.to_der_len()?;"
                                        " total_len += self.f.to_der_len()?;"
                                        " if total_len < 127")))
        << item;
    EXPECT_TRUE(contains_run(out, lexed("let mut num_bytes = 0;"
                                        " num_bytes += self.a.write_der_header(writer)?;"
                                        " num_bytes += self.a.write_der_content(writer)?;"
                                        " num_bytes += self.f.write_der_header(writer)?;"
                                        " num_bytes += self.f.write_der_content(writer)?;"
                                        " Ok(num_bytes)")))
        << item;
  }
}

// A run the output must contain, where the rest of it is as in the rows
// above.
struct Fragment {
  const char* derive;
  const char* item;
  const char* expected;
};

TEST(Tlvderive, Fragments) {
  const Fragment rows[] = {
      {"BerSequence", "struct U;", "let i = any.data; tlvcore::expect_elements(i)?; Ok(Self {})"},
      {"DerSet", "struct U {}",
       "let i = any.data; tlvcore::set_components(i, true, [])?; Ok((rem, Self {}))"},
      {"DerSequence", "struct U;", "let i = any.data; tlvcore::expect_empty(i)?; Ok(())"},
      {"BerSequence", "struct L<'a, 'b: 'a> { x: &'a [u8], y: &'b [u8] }",
       "impl<'ber, 'a, 'b: 'a> TryFrom<Any<'ber>> for L<'a, 'b> where 'ber: 'a + 'b"},
      {"DerSequence", "struct L<'a, 'b: 'a> { x: &'a [u8] }",
       "impl<'ber, 'a, 'b: 'a> tlvcore::FromDer<'ber, tlvcore::Error> for L<'a, 'b>"
       " where 'ber: 'a + 'b"},
      // Two fields of type T bound it once.
      {"DerSequence", "struct P<T, const N: usize = 3> { a: T, b: T }",
       "impl<'ber, T, const N: usize> tlvcore::Tagged for P<T, N> where T: tlvcore::Tagged"
       " { const TAG: tlvcore::Tag = tlvcore::Tag::Sequence; }"},
      {"BerSet", "struct W<T> where T: Copy, { a: Option<T>, }",
       "impl<'ber, T> tlvcore::Tagged for W<T>"
       " where T: Copy, Option<T>: tlvcore::Tagged, T: tlvcore::Tagged"
       " { const TAG: tlvcore::Tag = tlvcore::Tag::Set; }"},
      {"DerSequence", "#[error(MyError)] struct S { a: u32 }",
       "impl<'ber> tlvcore::FromDer<'ber, MyError> for S"},
      {"BerSequence", "#[error()] struct S { a: u32 }", "type Error = ;"},
      // Only the first error attribute counts.
      {"BerSet", "#[error(First)] #[error(Second)] struct S {}", "type Error = First;"},
      {"ToDerSequence", "struct P<T> { a: T }",
       "#[cfg(feature = \"std\")] impl<T> tlvcore::ToDer for P<T> where T: tlvcore::ToDer"},
      // The encoder never reads the error attribute, well formed or not.
      {"ToDerSequence", "#[error = 1] struct S<'a> { #[tag_explicit(1)] a: &'a [u8] }",
       "#[cfg(feature = \"std\")] impl<'a> tlvcore::ToDer for S<'a>"},
      {"ToStatic", "struct G<'a, T> { x: Cow<'a, T> }", "type Owned = G<'static>;"},
      // Raw lifetimes stay raw wherever the item's lifetimes are written.
      {"BerSequence", "struct R<'r#a, 'r#fn: 'r#a> { x: &'r#a [u8], y: &'r#fn u8 }",
       "impl<'ber, 'r#a, 'r#fn: 'r#a> TryFrom<Any<'ber>> for R<'r#a, 'r#fn>"
       " where 'ber: 'r#a + 'r#fn"},
      {"ToStatic", "struct R<'r#a> { x: &'r#a [u8] }", "impl<'r#a> tlvcore::ToStatic for R<'r#a>"},
      // Negative and braced const arguments in field types and bounds.
      {"DerSequence", "struct N<T: Tr<-1>> where T: Tr<{ 1 + 1 }> { a: Foo<-1>, t: T }",
       "impl<'ber, T: Tr<-1>> tlvcore::Tagged for N<T> where T: Tr<{ 1 + 1 }>,"
       " T: tlvcore::Tagged"},
      {"ToDerSequence", "struct N<const K: i32 = -1> { a: Foo<K>, b: Foo<-1> }",
       "#[cfg(feature = \"std\")] impl<const K: i32> tlvcore::ToDer for N<K>"},
  };
  for (const Fragment& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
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
  int status;
  const char* message;  // what stands after "error: " on standard error
  const char* out;      // the compile_error! tokens of a diagnostic
};

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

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
      // A clash in the first template is the whole output, without the block.
      {"DerSequence", "struct S<'ber> { a: &'ber [u8] }", 2,
       "Attempted to merge conflicting generic parameters: 'ber and 'ber",
       "::core::compile_error! {"
       " \"Attempted to merge conflicting generic parameters: 'ber and 'ber\" }"},
      {"BerAlias", "struct A<'ber>(Any<'ber>);", 2,
       "Attempted to merge conflicting generic parameters: 'ber and 'ber",
       "::core::compile_error! {"
       " \"Attempted to merge conflicting generic parameters: 'ber and 'ber\" }"},
  };
  for (const Failure& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
    EXPECT_EQ(run.status, row.status) << row.derive << " " << row.item << "\n" << run.out;
    EXPECT_EQ(trimmed(run.err), std::string("error: ") + row.message)
        << row.derive << " " << row.item;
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
  EXPECT_TRUE(contains_run(out, lexed("::core::compile_error!"))) << parse.out;
  EXPECT_EQ(parse.err.rfind("error: ", 0), 0u) << parse.err;

  EXPECT_EQ(run_tlvderive("BerSequence", "struct S { a: \"u32 }").status, 64);
  EXPECT_EQ(run_tlvderive("NoSuchDerive", "struct S {}").status, 64);
}

struct DebugRow {
  const char* derive;
  const char* item;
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
      {"ToStatic", "#[debug_derive] struct S<'a> { a: &'a [u8] }", "TS: "},
      {"ToStatic", "enum E { A }", nullptr},
      // The print is the finished output, also when that is the clash.
      {"BerSequence", "#[debug_derive] struct S<'ber> { a: u32 }", ""},
  };
  for (const DebugRow& row : rows) {
    Outcome run = run_tlvderive(row.derive, row.item);
    ASSERT_NE(run.status, -1) << row.derive << " " << row.item;
    if (!row.prefix) {
      EXPECT_EQ(run.err, "") << row.derive << " " << row.item;
      continue;
    }
    const std::string printed = run.err.substr(0, run.err.find("error: "));
    const std::string prefix = row.prefix;
    ASSERT_EQ(printed.compare(0, prefix.size(), prefix), 0) << row.derive << " " << printed;
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_TRUE(same_text(printed.substr(prefix.size()), run.out)) << row.derive << " " << row.item;
  }
}

}  // namespace
}  // namespace tlv
