/*
 * Checks text::Lines as an ordered container of byte strings. Lines can be inserted, erased and
 * replaced at a position and pushed or popped at the end, and the container keeps a running byte
 * count. A copy rebuilt through ToVector compares equal, and its iterators give string views that
 * the standard algorithms accept.
 */
#include "text/lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using text::Lines;
using Texts = std::vector<std::string>;

TEST(Lines, HoldLinesInOrderAndChangeOneInTheMiddle) {
  Lines lines = {"<..>", "", "a.txt", "\x95\x5c"};
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines.back(), "\x95\x5c");
  lines.insert(1, "new");
  lines.erase(3);
  lines.replace(0, "<sub>");
  lines.push_back("last");
  EXPECT_EQ(lines.ToVector(), (Texts{"<sub>", "new", "", "\x95\x5c", "last"}));
  lines.pop_back();
  lines.insert(lines.size(), "end");
  lines.erase(0);
  EXPECT_EQ(lines.ToVector(), (Texts{"new", "", "\x95\x5c", "end"}));
  // Trace of the byte count: "new" 3, "" 0, "\x95\x5c" 2, "end" 3, so 8 in all; the empty line
  // adds nothing.
  EXPECT_EQ(lines.bytes(), 3u + 2u + 3u);
  // A line pushed again right after itself shares its bytes; taking either away keeps them.
  lines.push_back("end");
  lines.push_back("end");
  EXPECT_EQ(lines.bytes(), 3u + 2u + 3u);
  lines.pop_back();
  EXPECT_EQ(lines.back(), "end");
  lines.erase(lines.size() - 1);
  EXPECT_EQ(lines.ToVector(), (Texts{"new", "", "\x95\x5c", "end"}));
  // A Lines built from the vector of its own contents must compare equal to the original.
  EXPECT_EQ(Lines(lines.ToVector()), lines);
  lines.clear();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(lines.bytes(), 0u);
}

TEST(Lines, IterateAsStringViewsForTheStandardAlgorithms) {
  const Lines lines = {"b", "a", "c"};
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "c") - lines.begin(), 2);
  EXPECT_EQ(*std::min_element(lines.begin(), lines.end()), "a");
  EXPECT_EQ(Texts(lines.begin(), lines.end()), (Texts{"b", "a", "c"}));
  // end()[-1] needs random-access iterators; the find subtraction at the top needs them too.
  EXPECT_EQ(lines.end()[-1], "c");
}

}  // namespace
