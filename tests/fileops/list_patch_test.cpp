#include "fileops/list_patch.h"

#include <gtest/gtest.h>

namespace zunt {
namespace {

ListState Five() {
  return {{"<..>", "<a>", "<b>", "c", "d"}, {false, true, false, true, false}, 3, 1};
}

TEST(ListPatch, ANewLineGoesInAtTheCurrentLineWhichMovesDownWithItsMark) {
  ListState s = Five();
  InsertLine(s, s.itemIndex, "<new>");
  EXPECT_EQ(s, (ListState{{"<..>", "<a>", "<b>", "<new>", "c", "d"},
                          {false, true, false, false, true, false},
                          4,
                          1}));
  ListState none{{"x"}, {true}, -1, 0};
  InsertLine(none, none.itemIndex, "<new>");
  EXPECT_EQ(none, (ListState{{"<new>", "x"}, {false, true}, -1, 0}));
}

TEST(ListPatch, RemovedLinesCloseUpAndTheFocusStaysNearby) {
  ListState s = Five();
  RemoveLine(s, 1);  // above the focus: it follows its line
  EXPECT_EQ(s.lines, (text::Lines{"<..>", "<b>", "c", "d"}));
  EXPECT_EQ(s.selected, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(s.itemIndex, 2);
  RemoveLine(s, 2);  // the focused line: the next takes its place
  EXPECT_EQ(s.itemIndex, 2);
  EXPECT_EQ(s.lines[2], "d");
  RemoveLine(s, 2);  // the last one: the focus goes up
  EXPECT_EQ(s.itemIndex, 1);
  ReplaceLine(s, 1, "<renamed>");
  EXPECT_EQ(s.lines, (text::Lines{"<..>", "<renamed>"}));
}

}  // namespace
}  // namespace zunt
