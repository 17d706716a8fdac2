#include "support/list.h"

#include <gtest/gtest.h>

#include <string>

#include "support/name_map.h"

namespace tlv {
namespace {

TEST(List, GrowsKeepingElementsOfEitherKind) {
  List<std::string> words;
  List<size_t> numbers;
  for (size_t i = 0; i < 1000; ++i) {
    words.push_back(std::string(40, char('a' + i % 26)) + std::to_string(i));
    numbers.push_back(i);
  }
  ASSERT_EQ(words.size(), 1000u);
  for (size_t i = 0; i < 1000; ++i) {
    EXPECT_EQ(words[i], std::string(40, char('a' + i % 26)) + std::to_string(i));
    EXPECT_EQ(numbers[i], i);
  }
}

TEST(List, PushBackOfItsOwnElementSurvivesGrowth) {
  List<std::string> l{std::string(50, 'x')};
  for (int i = 0; i < 20; ++i) l.push_back(l[0]);  // grows several times
  for (const std::string& s : l) EXPECT_EQ(s, std::string(50, 'x'));
  List<int> n{7};
  for (int i = 0; i < 20; ++i) n.push_back(n.back());
  EXPECT_EQ(n.size(), 21u);
  EXPECT_EQ(n.back(), 7);
}

TEST(List, CopiesAndMovesAreIndependent) {
  List<std::string> a{"one", "two"};
  List<std::string> b = a;
  b.push_back("three");
  EXPECT_EQ(a, (List<std::string>{"one", "two"}));
  List<std::string> c = std::move(b);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(c.size(), 3u);
  a = c;
  EXPECT_EQ(a, c);
  a = std::move(c);
  EXPECT_EQ(a.back(), "three");
  List<std::string>& same = a;
  a = same;  // self-assignment keeps the elements
  EXPECT_EQ(a.size(), 3u);
}

TEST(List, EraseResizeAppendAndPop) {
  List<std::string> l{"a", "b", "c", "d", "e"};
  l.erase(l.begin() + 1, l.begin() + 3);
  EXPECT_EQ(l, (List<std::string>{"a", "d", "e"}));
  l.resize(5);
  EXPECT_EQ(l, (List<std::string>{"a", "d", "e", "", ""}));
  l.resize(2);
  l.pop_back();
  const std::string more[] = {"x", "y"};
  l.append(more, more + 2);
  EXPECT_EQ(l, (List<std::string>{"a", "x", "y"}));
  List<int> n;
  n.resize(3);
  EXPECT_EQ(n, (List<int>{0, 0, 0}));
}

// A list appended to itself, whole or in part, at capacity (so the append
// reallocates the storage it reads from) and below it. The ASan build reports
// a read of the freed storage.
TEST(List, AppendOfItsOwnElementsSurvivesGrowth) {
  struct Case {
    size_t size, reserve, from, to;
  };
  const Case cases[] = {
      {4, 4, 0, 4},   // whole, at capacity
      {5, 16, 0, 5},  // whole, with room
      {6, 6, 2, 5},   // a middle part, at capacity
      {3, 3, 2, 3},   // the last element
      {1, 1, 0, 1},   // the only element
      {3, 3, 1, 1},   // nothing
  };
  for (const Case& c : cases) {
    List<std::string> words;
    List<int> numbers;
    words.reserve(c.reserve);
    numbers.reserve(c.reserve);
    for (size_t i = 0; i < c.size; ++i) {
      words.push_back(std::string(40, 'a') + std::to_string(i));
      numbers.push_back(int(i));
    }
    words.append(words.begin() + c.from, words.begin() + c.to);
    numbers.append(numbers.begin() + c.from, numbers.begin() + c.to);
    ASSERT_EQ(words.size(), c.size + c.to - c.from) << c.size << " " << c.from;
    ASSERT_EQ(numbers.size(), words.size());
    for (size_t i = c.size; i < words.size(); ++i) {
      EXPECT_EQ(words[i], std::string(40, 'a') + std::to_string(c.from + i - c.size));
      EXPECT_EQ(numbers[i], int(c.from + i - c.size));
    }
  }
}

TEST(List, PushBackOfItsOwnElementMovedSurvivesGrowth) {
  List<std::string> l{std::string(50, 'x')};
  while (l.size() < 20) l.push_back(std::move(l.back()));
  EXPECT_EQ(l.back(), std::string(50, 'x'));
}

// A tree of lists assigned a list from inside itself: the old elements may
// go only once the new ones are taken.
struct Node {
  std::string name;
  List<Node> kids;
};

TEST(List, AssignmentFromInsideItsOwnElements) {
  auto tree = [] {
    List<Node> l;
    l.push_back(Node{"root", {}});
    l[0].kids.push_back(Node{std::string(40, 'k'), {}});
    l[0].kids.push_back(Node{"second", {}});
    return l;
  };
  List<Node> copied = tree();
  copied = copied[0].kids;
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0].name, std::string(40, 'k'));
  List<Node> moved = tree();
  moved = std::move(moved[0].kids);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1].name, "second");
  List<Node>& same = moved;
  moved = std::move(same);  // self-move keeps the elements
  EXPECT_EQ(moved.size(), 2u);
}

// Assignment destroys the old elements at once, not when the source goes.
TEST(List, AssignmentDestroysTheOldElementsAtOnce) {
  struct Counted {
    int* live;
    explicit Counted(int* l) : live(l) { ++*live; }
    Counted(const Counted& o) : live(o.live) { ++*live; }
    Counted(Counted&& o) noexcept : live(o.live) { ++*live; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --*live; }
  };
  int live = 0;
  List<Counted> a, b;
  a.push_back(Counted(&live));
  a.push_back(Counted(&live));
  b.push_back(Counted(&live));
  EXPECT_EQ(live, 3);
  a = std::move(b);
  EXPECT_EQ(live, 1);
  EXPECT_TRUE(b.empty());
  List<Counted> c;
  c.push_back(Counted(&live));
  c = a;
  EXPECT_EQ(live, 2);
}

TEST(NameMap, FindsEveryNameThroughGrowth) {
  List<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("T" + std::to_string(i));
  NameMap map;
  EXPECT_EQ(map.find("T0"), nullptr);
  for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(map.insert(names[i], i));
  EXPECT_EQ(map.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t* v = map.find(names[i]);
    ASSERT_NE(v, nullptr) << names[i];
    EXPECT_EQ(*v, i);
  }
  EXPECT_FALSE(map.contains("T5000"));
  EXPECT_FALSE(map.contains("T"));
  EXPECT_FALSE(map.contains(""));
}

TEST(NameMap, KeepsTheFirstValueOfAName) {
  NameMap map;
  EXPECT_TRUE(map.insert("'a", 1));
  EXPECT_FALSE(map.insert("'a", 2));
  EXPECT_EQ(*map.find("'a"), 1u);
  EXPECT_TRUE(map.insert("", 3));  // the empty name is a name like any other
  EXPECT_EQ(*map.find(""), 3u);
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
}  // namespace tlv
