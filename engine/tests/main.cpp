// The main of both test executables: each test runs inside an arena of its
// own, opened before the test and freed after it, as each derive call runs
// inside one. A token that a test keeps past its end (in a static, say)
// then points into freed memory, which the ASan build reports, and a token
// made with no scope at all stops the checked build.
#include <gtest/gtest.h>

#include "support/box.h"
#include "syntax/token.h"

namespace {

class ArenaPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    arena_.reset(new tlv::Arena);
    scope_.reset(new tlv::ArenaScope(*arena_));
  }
  void OnTestEnd(const testing::TestInfo&) override {
    scope_.reset();
    arena_.reset();
  }

  tlv::Box<tlv::Arena> arena_;
  tlv::Box<tlv::ArenaScope> scope_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ArenaPerTest);
  return RUN_ALL_TESTS();
}
