// Printed text reads well and, above all, lexes back to the same tokens.
#include "syntax/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "syntax/lexer.h"
#include "syntax/quote.h"
#include "syntax/token.h"

namespace tlv {
namespace {

// Checks both printers against text lexed into tokens, in two ways. Tables of fixed cases pin the
// exact spacing and layout, while a round trip prints a stream, lexes the result and compares it
// with the first tokens, so it holds whatever layout is chosen. The remaining tests build streams
// that need more than plain lexing: a value cut from a longer stream, an invisible group and very
// deep nesting. Tokens are kept by the current arena and no test here opens a scope, so one must
// be live before a test body runs.
TokenStream lexed(std::string_view text) {
  LexResult r = lex(text);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so only
  // compile in a void function. After a lexing error the test is marked failed but goes on with
  // the tokens it got.
  EXPECT_TRUE(r.errors.empty()) << text;
  return r.tokens;
}

struct Case {
  const char* input;
  const char* expected;
};

TEST(Printer, CompactSpacing) {
  // Inputs are mostly spaced differently from the expected text, so a printer cannot pass by
  // echoing its source. Several rows give one character two roles: `<` hugs its neighbours in
  // `Vec<Vec<(u8, T)>>` but is spaced as a comparison in `a < b && c > d`, and `-` sticks to its
  // operand both at the start and after `*` in `-x * -1`.
  const Case cases[] = {
      {"a ::b::<T > ( )", "a::b::<T>()"},
      {"impl < 'ber , T : Clone > Tr < 'ber > for S < T > where T : Copy { }",
       "impl<'ber, T: Clone> Tr<'ber> for S<T> where T: Copy {}"},
      {"Vec<Vec<(u8, T)>>", "Vec<Vec<(u8, T)>>"},
      {"& 'a mut [ u8 ; 4 ]", "&'a mut [u8; 4]"},
      {"x . 0 . foo ( )?. await", "x.0.foo()?.await"},
      {"a < b && c > d", "a < b && c > d"},
      {"- x * - 1 + ! y", "-x * -1 + !y"},
      {"if ! a { return &* b ; }", "if !a { return &*b; }"},
      {"fn f ( & self ) -> ! { }", "fn f(&self) -> ! {}"},
      {"vec ! [ 1 ; 3 ] . len ( ) != 0", "vec![1; 3].len() != 0"},
      {"< T as Tr >::X", "<T as Tr>::X"},
      {"T : ? Sized + 'a", "T: ?Sized + 'a"},
      {"move | a : u8 , b | -> u8 { a }", "move |a: u8, b| -> u8 { a }"},
      {"0 .. 10 ; ..= x", "0..10; ..=x"},
      {"# [ doc = \"x\" ] pub ( crate ) struct S ;", "#[doc = \"x\"] pub(crate) struct S;"},
      {"for < 'b > & 'b T : Fn ( u8 ) -> u8", "for<'b> &'b T: Fn(u8) -> u8"},
      {"S { a , b }", "S { a, b }"},
      {"use a :: { b , c :: { d } } ;", "use a::{b, c::{d}};"},
      {"& 'a [ u8 ] , < Option < T >> :: X", "&'a [u8], <Option<T>>::X"},
      {"Vec<T>: Tr<A<'b>>, U: X", "Vec<T>: Tr<A<'b>>, U: X"},
  };
  // Streaming the input names the failing row, and EXPECT lets the rows after it run too.
  for (const Case& c : cases) EXPECT_EQ(print_compact(lexed(c.input)), c.expected) << c.input;
}

TEST(Printer, PrettyLayout) {
  // The same tokens may be laid out differently by position: `if a { b } else { c }` stays on one
  // line as the value of a `let`, but opens into blocks as a statement. Lists broken over lines
  // get no comma after their last item, as in `x` before `);`, since that would be a token the
  // input lacks. The last two rows fix the ending: `Vec<u8>` gains a line feed, an empty stream
  // gives an empty string.
  const Case cases[] = {
      {"const _ : ( ) = { extern crate tlvcore ; impl X for S { fn f ( ) { g ( ) ; } } } ;",
       "const _: () = {\n"
       "    extern crate tlvcore;\n"
       "    impl X for S {\n"
       "        fn f() {\n"
       "            g();\n"
       "        }\n"
       "    }\n"
       "};\n"},
      {"#[a] struct S { #[b] x: u8, y: Vec<A, B> }",
       "#[a]\n"
       "struct S {\n"
       "    #[b]\n"
       "    x: u8,\n"
       "    y: Vec<A, B>\n"
       "}\n"},
      {"fn f() { let v = match x { A => Ok(Self { a, b }), _ => { h(); } }; }",
       "fn f() {\n"
       "    let v = match x {\n"
       "        A => Ok(Self { a, b }),\n"
       "        _ => {\n"
       "            h();\n"
       "        }\n"
       "    };\n"
       "}\n"},
      {"if a { b; } else { c; }", "if a {\n    b;\n} else {\n    c;\n}\n"},
      {"impl<T> X for S<T> where T: A, Vec<T>: B<T> { fn f(&self) -> u8 { 1 } }",
       "impl<T> X for S<T>\n"
       "where\n"
       "    T: A,\n"
       "    Vec<T>: B<T>\n"
       "{\n"
       "    fn f(&self) -> u8 {\n"
       "        1\n"
       "    }\n"
       "}\n"},
      {"struct S<T>(T) where T: A; fn g() {}",
       "struct S<T>(T)\n"
       "where\n"
       "    T: A;\n"
       "fn g() {}\n"},
      {"fn f() { if a { b } else if c { d } else { let x = 1; x } }",
       "fn f() {\n"
       "    if a {\n"
       "        b\n"
       "    } else if c {\n"
       "        d\n"
       "    } else {\n"
       "        let x = 1;\n"
       "        x\n"
       "    }\n"
       "}\n"},
      {"fn f() { let y = if a { b } else { c }; }",
       "fn f() {\n    let y = if a { b } else { c };\n}\n"},
      {"fn f() { let (i, y) = FromBer::from_ber(input).map_err(|err| err.map(|e| E::from(e)))"
       ".map_err(convert::<_, Self::Error>)?; x.y(); }",
       "fn f() {\n"
       "    let (i, y) = FromBer::from_ber(input)\n"
       "        .map_err(|err| err.map(|e| E::from(e)))\n"
       "        .map_err(convert::<_, Self::Error>)?;\n"
       "    x.y();\n"
       "}\n"},
      {"fn write_der_header(&self, writer: &mut dyn std::io::Write) -> "
       "tlvcore::SerializeResult<usize, Error> {"
       " let h = Header::new(Class::Universal, true, Sequence::TAG, "
       "Length::Definite(num_bytes_so_far), x); }",
       "fn write_der_header(\n"
       "    &self,\n"
       "    writer: &mut dyn std::io::Write\n"
       ") -> tlvcore::SerializeResult<usize, Error> {\n"
       "    let h = Header::new(\n"
       "        Class::Universal,\n"
       "        true,\n"
       "        Sequence::TAG,\n"
       "        Length::Definite(num_bytes_so_far),\n"
       "        x\n"
       "    );\n"
       "}\n"},
      // A chain that ends its block without a `;` gives its indent back.
      {"impl X for S { fn f() -> R { <Self as DecodeContent<'ber, "
       "MyError>>::decode_content::<false>"
       "(any.data).map_err(tlvcore::from_nom_error) } } struct T;",
       "impl X for S {\n"
       "    fn f() -> R {\n"
       "        <Self as DecodeContent<'ber, MyError>>::decode_content::<false>(any.data)\n"
       "            .map_err(tlvcore::from_nom_error)\n"
       "    }\n"
       "}\n"
       "struct T;\n"},
      {"fn f() { if a { b()?; } ::core::result::Result::Ok(()) }",
       "fn f() {\n"
       "    if a {\n"
       "        b()?;\n"
       "    }\n"
       "    ::core::result::Result::Ok(())\n"
       "}\n"},
      {"Vec<u8>", "Vec<u8>\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(print_pretty(lexed(c.input)), c.expected) << c.input;
}

// The inputs gather what is easy to print wrong: numbers next to dots,
// prefixes that look like literal prefixes, joint operators at line ends,
// doc attributes (whose '#' is Alone even before '!').
TEST(Printer, TextLexesBackToSameTokens) {
  // Each row loses its meaning if a space is dropped or added wrongly. `1 . 2` is three tokens,
  // but printed as `1.2` it would lex as one float; `r # x` would become a raw identifier, `b 'a'`
  // a byte literal, and `a / / b` would start a comment.
  const char* inputs[] = {
      "x.0.1 . 2",
      "1 . 2 1 .. 2 1. . 3 1.0 . x 1 .e3 1 . 0",
      "r # x br # x b 'a' r \"s\" c \"s\" b \"s\"",
      "'a 'b' x 'c",
      "a;;b ;; c; ; d",
      "{ x; } ; ;",
      "#[a]#[b] #! [c] # ! [d]",
      "//! inner doc\n/// outer \"doc\"\nstruct S;",
      "a & & b && c & &d",
      "< < T as A > :: B as C > :: D",
      "x > > = y >>= z",
      "a - > b -> c = > d => e",
      "| | x || y | a | b",
      "$ ( $ x : expr ) , * $crate",
      "1u8.max(2) 1_000 . foo 0x10 . x 1e5 . y",
      "fn f() { { } } struct A {} struct B {}",
      "x = - 1 ; y = !! z ; & & & 'a T",
      "match x { 1 ..= 5 => { } , _ => ( ) }",
      "a? ? ; b ? . c",
      "@ ~ ^ % #x",
      "a / / b / * c * / d",
      "Vec<T>: Tr<A<'b>> , U > = V < - W",
      "impl<T> X for S<T> where T: A<B>, { fn f() { a.b(c).d(e)?.f() } }",
  };
  for (const char* in : inputs) {
    TokenStream ts = lexed(in);
    for (const std::string& text : {print_pretty(ts), print_compact(ts)}) {
      LexResult back = lex(text);
      // Stops the whole test here, since comparing tokens from text that did not lex would only
      // add noise.
      ASSERT_TRUE(back.errors.empty()) << in << "\nprinted: " << text;
      // In the dumps `~` marks the stored Joint, whereas same_tokens compares effective spacing,
      // so a `~` present in only one dump need not be the mismatch.
      EXPECT_TRUE(same_tokens(ts, back.tokens)) << in << "\nprinted: " << text << "\n"
                                                << dump(ts) << "\n"
                                                << dump(back.tokens);
    }
  }
}

// A value cut from a longer stream keeps the Joint `>` it had before `,`;
// next to an ident it reads as Alone.
TEST(Printer, JointBeforeANonPunctPrintsAsAlone) {
  TokenStream ty = lexed("Vec<T>,");
  // Dropping the comma leaves `>` last in the stream with its stored spacing unchanged.
  ty.pop_back();
  EXPECT_EQ(print_compact(quote("<#ty as X>::f", {{"ty", &ty}})), "<Vec<T> as X>::f");
}

TEST(Printer, InvisibleGroupsPrintTheirContents) {
  TokenStream ts = lexed("a + b");
  // The stream holds three tokens but its text lexes to five, as the group leaves no delimiters
  // behind. Such a stream could not pass the round trip above, so the text itself is compared.
  TokenStream outer{Token::group(Delimiter::None, ts), Token::punct_token('*'), Token::ident("c")};
  EXPECT_EQ(print_compact(outer), "a + b * c");
}

TEST(Printer, DeepNestingNeedsNoStack) {
  // With 10,000 nested brackets, a walk that recursed once per group would risk overflowing the
  // call stack. The lexer and same_tokens go through the same depth here, so they must cope with
  // it as well.
  std::string text(10000, '[');
  text += std::string(10000, ']');
  TokenStream ts = lexed(text);
  EXPECT_TRUE(same_tokens(lex(print_pretty(ts)).tokens, ts));
}

}  // namespace
}  // namespace tlv
