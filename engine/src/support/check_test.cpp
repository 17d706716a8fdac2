// The invariant checks of the checked builds: each broken invariant stops
// the process with its message, before it can turn into wrong tokens or a
// read past the end.
#include "support/check.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/list.h"
#include "syntax/quote.h"
#include "syntax/token.h"

namespace tlv {
namespace {

struct Broken {
  const char* name;
  void (*run)();
  const char* message;  // a regular expression of the report
};

const Broken kBroken[] = {
    {"misspelt hole",
     [] {
       TokenStream value = tokens_of("1");
       (void)quote("let v = #valeu;", {{"value", &value}});
     },
     "template hole without a value: `valeu`"},
    {"hole in a group, none given", [] { (void)quote("fn f() { #body }"); },
     "template hole without a value: `body`"},
    {"template that does not lex", [] { (void)quote("let s = \"open;"); }, "template does not lex"},
    {"snippet that does not lex", [] { (void)tokens_of("\"open"); }, "snippet does not lex"},
    {"token made outside any scope",
     [] {
       // A thread of its own has no scope open.
       std::thread t([] { (void)Token::ident("x"); });
       t.join();
     },
     "token made outside any ArenaScope"},
    {"index at the size",
     [] {
       List<int> l{1, 2, 3};
       (void)l[3];
     },
     "list index out of range"},
    {"index of an empty const list",
     [] {
       const List<std::string> l;
       (void)l[0];
     },
     "list index out of range"},
    {"front of an empty list",
     [] {
       TokenStream ts;
       (void)ts.front();
     },
     "front of an empty list"},
    {"back of an empty list",
     [] {
       const List<int> l;
       (void)l.back();
     },
     "back of an empty list"},
    {"pop_back of an empty list",
     [] {
       List<std::string> l;
       l.pop_back();
     },
     "pop_back of an empty list"},
    {"erase past the end",
     [] {
       List<int> l{1, 2};
       l.erase(l.begin() + 1, l.begin() + 3);
     },
     "erase out of range"},
};

TEST(InvariantDeathTest, EachBrokenInvariantStopsWithItsMessage) {
#ifndef TLV_CHECKED
  GTEST_SKIP() << "built without TLV_CHECKED";
#endif
  for (const Broken& b : kBroken) {
    EXPECT_DEATH(b.run(), b.message) << b.name;
  }
}

// Unchecked, as the bridge builds it, a hole without a value is filled with
// nothing, the behaviour the emitted code has always had.
TEST(Invariant, UncheckedHoleWithoutValueIsEmpty) {
#ifdef TLV_CHECKED
  GTEST_SKIP() << "built with TLV_CHECKED";
#else
  TokenStream value = tokens_of("1");
  EXPECT_EQ(dump(quote("let v = #valeu;", {{"value", &value}})), "let v = ;");
#endif
}

}  // namespace
}  // namespace tlv
