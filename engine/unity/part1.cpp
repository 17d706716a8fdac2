// One of the two units build.rs compiles side by side: the parser, the
// printer, templates, tokens and the support containers. Every engine
// source is in exactly one of part1.cpp and part2.cpp, split so that the
// two cost about the same to compile with g++ and with clang++
// (bench/engine_units.sh); a test fails when a source is left out.
#include "../src/container/gen_choice.cpp"
#include "../src/container/gen_open.cpp"
#include "../src/support/check.cpp"
#include "../src/support/name_map.cpp"
#include "../src/support/result.cpp"
#include "../src/syntax/ast.cpp"
#include "../src/syntax/parse.cpp"
#include "../src/syntax/printer.cpp"
#include "../src/syntax/quote.cpp"
#include "../src/syntax/token.cpp"
