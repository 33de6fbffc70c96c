// The list's keys and mouse on a main window over the fake system: what the user sees (the
// folder, the caption, the selection, the window) after each key or click.
#include <gtest/gtest.h>

#include "app/navigation_rules.h"
#include "app/texts.h"
#include "fixture.h"
#include "text/sjis.h"

namespace {

using Lines_t = std::vector<std::string>;

TEST(NavigationRules, ParentFolderCutsTheLastComponentAndStopsAtARoot) {
  const std::string table = J("一覧表");  // its last byte is 0x5C, the second byte of 表
  const struct {
    std::string dir;
    std::optional<std::string> parent;
  } cases[] = {
      {"C:\\a\\b\\", "C:\\a\\"},       {"C:\\a\\", "C:\\"},
      {"C:\\", std::nullopt},          {"D:\\", std::nullopt},
      {"C:\\" + table + "\\", "C:\\"}, {"C:\\" + table + "\\x\\", "C:\\" + table + "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(zunt::ParentFolder(c.dir), c.parent) << c.dir;
}

TEST(NavigationRules, AltArrowsMoveOrWithShiftResizeByFourPixels) {
  const ui::Rect at{100, 50, 137, 241};
  const struct {
    int key;
    bool shift;
    std::optional<ui::Rect> after;
  } cases[] = {
      {ui::vkLeft, false, ui::Rect{96, 50, 137, 241}},
      {ui::vkUp, false, ui::Rect{100, 46, 137, 241}},
      {ui::vkRight, false, ui::Rect{104, 50, 137, 241}},
      {ui::vkDown, false, ui::Rect{100, 54, 137, 241}},
      {ui::vkLeft, true, ui::Rect{100, 50, 133, 241}},
      {ui::vkUp, true, ui::Rect{100, 50, 137, 237}},
      {ui::vkRight, true, ui::Rect{100, 50, 141, 241}},
      {ui::vkDown, true, ui::Rect{100, 50, 137, 245}},
      {'B', false, std::nullopt},
      {ui::vkHome, true, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunt::AltArrowBounds(c.key, c.shift, at), c.after) << c.key << " " << c.shift;
  }
}

class NavigationTest : public ZuntTest {
 protected:
  void StartIn(const char* folder) {
    os.currentDir = folder;
    Start();
  }
  // Shows one folder after the other, as the user would by opening them.
  void Visit(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) {
      main->CurrentDir = folder;
      main->RefreshList();
    }
  }
  // Types bytes as their keys would: a letter or digit goes down as its key first; a byte of
  // a double-byte character comes from the input method, with no key of its own.
  void Type(std::string_view bytes) {
    for (char c : bytes) {
      const char upper = text::UpperAscii(c);
      const bool key = (upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9');
      Key(key ? upper : 0, 0, c);
    }
  }
  std::vector<int> SelectedLines() const {
    std::vector<int> selected;
    for (int i = 0; i < main->ListBox1.Count(); ++i) {
      if (main->ListBox1.Selected(i)) selected.push_back(i);
    }
    return selected;
  }
  void RightPressOnLine(int line, ui::MouseButton button = ui::MouseButton::Right) {
    main->ListBox1.OnMouseDown(button, 0, 5, line * main->ListBox1.ItemHeight() + 2);
  }
};

TEST_F(NavigationTest, BackspaceShowsTheParentUntilADriveRoot) {
  os.AddFolder("C:\\work\\a\\b");
  StartIn("C:\\work\\a\\b");
  const std::pair<const char*, const char*> steps[] = {
      {"C:\\work\\a\\", "a"}, {"C:\\work\\", "work"}, {"C:\\", "C:\\"}, {"C:\\", "C:\\"}};
  for (const auto& [folder, caption] : steps) {
    Key(ui::vkBack, 0, '\b');
    EXPECT_EQ(main->CurrentDir, folder);
    EXPECT_EQ(main->Caption(), caption);
  }
  // The drive root stayed without a refresh.
  EXPECT_EQ(main->History,
            (text::StringList{"C:\\work\\a\\b\\", "C:\\work\\a\\", "C:\\work\\", "C:\\"}));
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(NavigationTest, BackspaceWithShiftOpensTheParentInASecondInstance) {
  StartIn("C:\\work");
  os.shiftDown = true;
  Key(ui::vkBack, ui::kShift, '\b');
  ASSERT_EQ(os.executed.size(), 1u);
  EXPECT_EQ(os.executed[0], (std::pair<std::string, std::string>{os.exePath, "C:\\"}));
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<C:>"}));
}

TEST_F(NavigationTest, AltBStepsBackOneFolderAtATimeDownToTheFirst) {
  os.AddFolder("C:\\a");
  os.AddFolder("C:\\b");
  os.AddFolder("C:\\c");
  StartIn("C:\\a");
  Visit({"C:\\b", "C:\\c"});
  Key('B', ui::kAlt);
  EXPECT_EQ(main->CurrentDir, "C:\\b\\");
  EXPECT_EQ(main->Caption(), "b");
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\", "C:\\b\\"}));
  Key('B', ui::kAlt);
  EXPECT_EQ(main->Caption(), "a");
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\"}));
  Key('B', ui::kAlt);  // one entry left: nothing happens
  EXPECT_EQ(main->CurrentDir, "C:\\a\\");
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\"}));
  // The step's flag is spent: the next refresh is recorded again.
  main->RefreshList();
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\", "C:\\a\\"}));
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(NavigationTest, ABackStepToAFolderThatCannotBeShownLeavesTheHistoryAsItWas) {
  os.AddFolder("C:\\a");
  os.AddFolder("C:\\b");
  os.AddFolder("C:\\c\\sub");
  StartIn("C:\\a");
  Visit({"C:\\b", "C:\\c"});
  os.Deny("C:\\b");
  Key('B', ui::kAlt);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, std::string("C:\\b\\") + zunt::msg::kCannotOpenSuffix);
  EXPECT_EQ(main->CurrentDir, "C:\\c\\");
  EXPECT_EQ(Lines(), (Lines_t{"<..>", "<sub>", "<C:>"}));
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\", "C:\\b\\", "C:\\c\\"}));
  EXPECT_FALSE(main->BackStep);
  // The next folder shown is recorded as every other one.
  Visit({"C:\\c\\sub"});
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\", "C:\\b\\", "C:\\c\\", "C:\\c\\sub\\"}));
}

TEST_F(NavigationTest, AltShiftBWithShiftHeldOpensTheFolderBeforeInASecondInstance) {
  os.AddFolder("C:\\a");
  os.AddFolder("C:\\b");
  StartIn("C:\\a");
  Visit({"C:\\b"});
  os.shiftDown = true;
  Key('B', ui::kAlt | ui::kShift);
  ASSERT_EQ(os.executed.size(), 1u);
  EXPECT_EQ(os.executed[0].second, "C:\\a\\");
  EXPECT_EQ(main->CurrentDir, "C:\\b\\");
  EXPECT_EQ(main->History, (text::StringList{"C:\\a\\", "C:\\b\\"}));
  EXPECT_FALSE(main->BackStep);
  os.shiftDown = false;
  Key('B', ui::kAlt);
  EXPECT_EQ(main->Caption(), "a");
}

TEST_F(NavigationTest, EscMinimisesTheWindowAndChangesNothingElse) {
  StartIn("C:\\work");
  Key(ui::vkEscape);
  EXPECT_EQ(backend.minimized, 1);
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
  EXPECT_EQ(main->History.size(), 1u);
}

TEST_F(NavigationTest, AltArrowsMoveAndResizeTheWindowAndMoveNoLine) {
  os.AddFile("C:\\work\\a.txt");
  StartIn("C:\\work");
  const ui::Rect start{main->Left(), main->Top(), main->Width(), main->Height()};
  Key(ui::vkRight, ui::kAlt);
  Key(ui::vkDown, ui::kAlt);
  Key(ui::vkRight, ui::kAlt | ui::kShift);
  Key(ui::vkUp, ui::kAlt | ui::kShift);
  EXPECT_EQ((ui::Rect{main->Left(), main->Top(), main->Width(), main->Height()}),
            (ui::Rect{start.left + 4, start.top + 4, start.width + 4, start.height - 4}));
  EXPECT_EQ(main->ListBox1.ItemIndex(), 0);
  // Without Alt an arrow moves the line, not the window.
  Key(ui::vkDown);
  EXPECT_EQ(main->ListBox1.ItemIndex(), 1);
  EXPECT_EQ(main->Left(), start.left + 4);
}

TEST_F(NavigationTest, EnterAndDoubleClickOpenTheSelectedFolder) {
  os.AddFolder("C:\\work\\sub");
  StartIn("C:\\work");
  Key(ui::vkDown);
  Key(ui::vkReturn, 0, '\r');
  EXPECT_EQ(main->CurrentDir, "C:\\work\\sub\\");
  EXPECT_EQ(main->Caption(), "sub");
  main->ListBox1.OnDblClick();  // on <..>, selected by the listing
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
}

TEST_F(NavigationTest, TypingSelectsTheFoundLineAloneAndLeavesTheCaption) {
  os.AddFolder("C:\\work\\docs");
  os.AddFile("C:\\work\\readme.txt", 5);
  os.AddFile("C:\\work\\report.doc", 40);
  os.AddFile("C:\\work\\apple", 60);
  StartWithSettings({"Sort=3"});  // by size: the caption shows the current line's size
  ASSERT_EQ(Lines(), (Lines_t{"<..>", "<docs>", "readme.txt", "report.doc", "apple", "<C:>"}));
  main->ListBox1.SetSelected(1, true);
  Type("re");
  EXPECT_EQ(main->ListBox1.ItemIndex(), 2);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{1, 2}));  // only the line left is deselected
  EXPECT_EQ(main->SearchPos, 3);
  Type("p");
  EXPECT_EQ(main->ListBox1.ItemIndex(), 3);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{1, 3}));
  EXPECT_EQ(main->Caption(), "work");
  // A katakana A (0x83 0x41) finds nothing; its second byte is no letter "A".
  Key(ui::vkHome);
  Type("\x83\x41");
  EXPECT_EQ(main->ListBox1.ItemIndex(), 0);
  EXPECT_EQ(main->SearchPos, 1);
  // The next ordinary move shows the line's size.
  Key(ui::vkEnd);
  Key(ui::vkUp);
  EXPECT_EQ(main->Caption(), "60");
}

// However the current line moved, Shift+arrows select from it: after type-to-find, a refresh,
// Home or End, and a Shift+click extends from the same line.
TEST_F(NavigationTest, ShiftArrowsSelectFromTheLineShownAsCurrent) {
  os.AddFolder("C:\\work\\docs");
  for (const char* name : {"a.txt", "readme.txt", "z.txt"})
    os.AddFile(std::string("C:\\work\\") + name);
  StartIn("C:\\work");
  ASSERT_EQ(Lines(), (Lines_t{"<..>", "<docs>", "a.txt", "readme.txt", "z.txt", "<C:>"}));
  Key(ui::vkHome);
  Type("r");
  Key(ui::vkDown, ui::kShift);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{3, 4}));
  Key(ui::vkUp, ui::kShift);
  Key(ui::vkUp, ui::kShift);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{2, 3}));  // the anchor stays on readme.txt

  main->RefreshList();
  Key(ui::vkDown, ui::kShift);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{0, 1}));
  Key(ui::vkEnd);
  Key(ui::vkUp, ui::kShift);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{4, 5}));

  // A Shift+click, then Shift+arrows: one run from the same line.
  main->ListBox1.SetItemIndex(1);
  main->ListBox1.SelectRangeTo(3);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{1, 2, 3}));
  Key(ui::vkDown, ui::kShift);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(NavigationTest, AKeyOutsideDigitsAndLettersStartsANewSearch) {
  os.AddFile("C:\\work\\readme.txt");
  StartIn("C:\\work");
  const struct {
    int key;
    std::int32_t posAfter;
  } cases[] = {{ui::vkShift, 1}, {113 /* F2 */, 1}, {189 /* minus key */, 1}, {91, 2}, {'5', 2}};
  for (const auto& c : cases) {
    main->RefreshList();
    Type("r");
    ASSERT_EQ(main->SearchPos, 2);
    Key(c.key);
    EXPECT_EQ(main->SearchPos, c.posAfter) << c.key;
  }
}

TEST_F(NavigationTest, ARightPressSelectsTheLineUnderThePointerUnlessItIsSelected) {
  for (const char* name : {"a", "b", "c"}) os.AddFile(std::string("C:\\work\\") + name);
  StartIn("C:\\work");
  ASSERT_EQ(Lines(), (Lines_t{"<..>", "a", "b", "c", "<C:>"}));
  main->ListBox1.SetSelected(2, true);
  RightPressOnLine(2);  // inside the selection: it stays whole
  EXPECT_EQ(SelectedLines(), (std::vector<int>{0, 2}));
  RightPressOnLine(3);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{3}));
  EXPECT_EQ(main->ListBox1.ItemIndex(), 0);
  EXPECT_EQ(main->Caption(), "work");
  RightPressOnLine(9);  // below the last line
  RightPressOnLine(1, ui::MouseButton::Left);
  EXPECT_EQ(SelectedLines(), (std::vector<int>{3}));
}

}  // namespace
