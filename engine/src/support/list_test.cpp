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
