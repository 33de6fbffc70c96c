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

TEST(ListPatch, EntryLinesStayWithTheirLines) {
  // Lines 1 and 3 name their entries by tagged names; patches move those with the lines.
  ListState s{{"<..>", "<a?>", "b", "c?", "d"}, {}, -1, 0, {{1, "<T1>"}, {3, "T3"}}};
  s.selected.resize(5);
  InsertLine(s, 2, "<new>");
  EXPECT_EQ(EntryLine(s, 1), "<T1>");
  EXPECT_EQ(EntryLine(s, 2), "<new>");
  EXPECT_EQ(EntryLine(s, 4), "T3");
  RemoveLine(s, 1);
  EXPECT_EQ(EntryLine(s, 1), "<new>");
  EXPECT_EQ(EntryLine(s, 3), "T3");
  // A renamed line names its entry by the name typed.
  ReplaceLine(s, 3, "e");
  EXPECT_EQ(EntryLine(s, 3), "e");
  EXPECT_TRUE(s.entries.empty());
}

}  // namespace
}  // namespace zunt
