// The syntax library (CMake's tlv_syntax): tokens, lexer, parser, printer,
// templates and the support containers. One of the two units build.rs
// compiles side by side; every engine source is in exactly one of them, and
// a test fails when one is left out.
#include "../src/support/name_map.cpp"
#include "../src/support/result.cpp"
#include "../src/syntax/ast.cpp"
#include "../src/syntax/lexer.cpp"
#include "../src/syntax/parse.cpp"
#include "../src/syntax/printer.cpp"
#include "../src/syntax/quote.cpp"
#include "../src/syntax/token.cpp"
