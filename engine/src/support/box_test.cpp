// Box and Result own what they hold: assignment ends the old value there
// and then, exactly once, whatever the kinds on either side.
#include "support/box.h"

#include <gtest/gtest.h>

#include <string>

#include "support/result.h"

namespace tlv {
namespace {

// Counts the live copies of itself; nothrow moves, as List and Result need.
struct Counted {
  int* live;
  std::string text;
  Counted(int* l, std::string t) : live(l), text(std::move(t)) { ++*live; }
  Counted(const Counted& o) : live(o.live), text(o.text) { ++*live; }
  Counted(Counted&& o) noexcept : live(o.live), text(std::move(o.text)) { ++*live; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --*live; }
};

TEST(Box, AssignmentDestroysTheOldValueAtOnce) {
  int live = 0;
  Box<Counted> a(new Counted(&live, "a"));
  Box<Counted> b(new Counted(&live, "b"));
  a = std::move(b);
  EXPECT_EQ(live, 1);  // "a" is gone, not waiting in `b`
  EXPECT_FALSE(b);
  EXPECT_EQ(a->text, "b");
  a = Box<Counted>();
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(a);
}

TEST(Box, SelfMoveAndResetKeepOwnershipStraight) {
  int live = 0;
  Box<Counted> a(new Counted(&live, "a"));
  Box<Counted>& same = a;
  a = std::move(same);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "a");
  a.reset(new Counted(&live, "c"));
  EXPECT_EQ(live, 1);
  EXPECT_EQ(a->text, "c");
  Counted* raw = a.release();
  EXPECT_FALSE(a);
  EXPECT_EQ(live, 1);
  delete raw;
  EXPECT_EQ(live, 0);
}

// Every pairing of a value and an error on either side of `=`, by copy and
// by move: the target ends with the source's content, and every value ever
// made is destroyed exactly once (ASan reports a double free of the errors).
TEST(Result, AssignmentOfEveryPairing) {
  struct Case {
    bool target_ok, source_ok, by_move;
  };
  const Case cases[] = {
      {true, true, false},  {true, true, true},  {true, false, false},  {true, false, true},
      {false, true, false}, {false, true, true}, {false, false, false}, {false, false, true},
  };
  for (const Case& c : cases) {
    int live = 0;
    {
      auto make = [&](bool ok, const char* text) -> Result<Counted> {
        if (ok) return Counted(&live, text);
        return Error::stop(text);
      };
      Result<Counted> target = make(c.target_ok, "old");
      Result<Counted> source = make(c.source_ok, "new");
      if (c.by_move) {
        target = std::move(source);
      } else {
        target = source;
      }
      ASSERT_EQ(target.ok(), c.source_ok);
      EXPECT_EQ(c.source_ok ? target->text : target.error().message(), "new");
      // The old value is gone; the target's and the source's (moved from or
      // not) remain.
      EXPECT_EQ(live, c.source_ok ? 2 : 0) << c.target_ok << c.source_ok << c.by_move;
      if (!c.by_move && !c.source_ok) {
        EXPECT_EQ(source.error().message(), "new");
      }
    }
    EXPECT_EQ(live, 0) << c.target_ok << c.source_ok << c.by_move;
  }
}

TEST(Result, SelfAssignmentKeepsTheContent) {
  int live = 0;
  Result<Counted> value = Counted(&live, "v");
  Result<Counted>& same = value;
  value = same;
  EXPECT_EQ(value->text, "v");
  Result<Counted> error = Error::stop("e");
  Result<Counted>& same_error = error;
  error = same_error;
  EXPECT_EQ(error.error().message(), "e");
}

}  // namespace
}  // namespace tlv
