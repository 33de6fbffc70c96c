// The popup menu built from the "Pop" entries, its items by click and by Ctrl+letter, running
// a typed program on the selection and launching one alone.
#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "tests/app/loaded_state.h"

namespace {

class PopupProgramsTest : public LaunchTest {
 protected:
  PopupProgramsTest() { AddEntries({"a.txt", "b c.txt", "sub\\"}); }

  ui::MenuItem& Item(const std::string& caption) {
    ui::MenuItem& items = main->PopupMenu1.Items();
    for (int i = 0; i < items.Count(); ++i) {
      if (items.Item(i).Caption() == caption) return items.Item(i);
    }
    ADD_FAILURE() << "no item " << caption;
    return items.Item(0);
  }

  std::vector<ui::ShortCut> ShortCuts() {
    std::vector<ui::ShortCut> shortCuts;
    const ui::MenuItem& items = main->PopupMenu1.Items();
    for (int i = 0; i < items.Count(); ++i) shortCuts.push_back(items.Item(i).GetShortCut());
    return shortCuts;
  }
};

TEST_F(PopupProgramsTest, TheFirstRunEntriesMakeTheirItemsInOrder) {
  os.files.erase(kIni);
  Start();
  EXPECT_EQ(CaptionsOf(main->PopupMenu1.Items()),
            (Texts{J("ｱﾌﾟﾘｹｰｼｮﾝ"), J("ﾒﾓ帳(&N)"), "&Pelor", "&Mirel", "&Excel"}));
  EXPECT_EQ(ShortCuts(), (std::vector<ui::ShortCut>{0, ui::scCtrl | 'N', ui::scCtrl | 'M',
                                                    ui::scCtrl | 'S', 0}));
}

// A line of the family in any letter case is an item, as the list editor shows it.
TEST_F(PopupProgramsTest, HandEditedLinesMakeItemsOnlyWithAnEqualsSign) {
  Restart({"pop&lower=L,ed.exe", "PopNoEquals", "Pop&Ed=E,ed.exe", "Exttxt=ed.exe",
           "Pop&Bare=", "Pop&Short=X"});
  EXPECT_EQ(CaptionsOf(main->PopupMenu1.Items()),
            (Texts{J("ｱﾌﾟﾘｹｰｼｮﾝ"), "&lower", "&Ed", "&Bare", "&Short"}));
  EXPECT_EQ(ShortCuts(), (std::vector<ui::ShortCut>{0, ui::scCtrl | 'L', ui::scCtrl | 'E', 0,
                                                    ui::scCtrl | 'X'}));

  // A rebuild after the entries changed replaces every item.
  main->Settings = {"Pop&New=W,ed.exe"};
  main->BuildPopupMenu();
  EXPECT_EQ(CaptionsOf(main->PopupMenu1.Items()), (Texts{J("ｱﾌﾟﾘｹｰｼｮﾝ"), "&New"}));
}

TEST_F(PopupProgramsTest, AnItemOpensTheSelectionWithItsCommandOrStartsItsProgramAlone) {
  Restart({"Pop&Ed=E,ed.exe", "Pop&ed=F,other.exe", "Pop&Win=W,editor", "Pop&Enter=T,",
           "Exttxt=|ed.exe"});
  desktop.windows = {{7, "editor"}, {kMain, main->Caption()}};
  struct Case {
    const char* item;
    Texts selected;
    Starts starts;
    std::size_t drops;
  } const cases[] = {
      {"&Ed",
       {"a.txt", "b c.txt"},
       {{"ed.exe", "C:\\work\\a.txt"}, {"ed.exe", "\"C:\\work\\b c.txt\""}},
       0},
      {"&Ed", {}, {{"ed.exe", ""}}, 0},
      // The caption is looked up ignoring case: the upper line's command runs.
      {"&ed", {}, {{"ed.exe", ""}}, 0},
      {"&Win", {"a.txt", "b c.txt"}, {}, 1},
      {"&Win", {}, {}, 0},
      // An empty command opens as Enter does, through the extension's entry.
      {"&Enter", {"a.txt"}, {{"C:\\work\\a.txt", ""}}, 0},
      {"&Enter", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " on " + std::to_string(c.selected.size()) + " lines");
    os.executed.clear();
    desktop.posts.clear();
    Select(c.selected);
    Item(c.item).Click();
    EXPECT_EQ(os.executed, c.starts);
    EXPECT_EQ(desktop.posts.size(), c.drops);
  }
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(PopupProgramsTest, CtrlAndTheLetterRunTheItemWhileTheListHasTheFocus) {
  Restart({"Pop&Ed=E,ed.exe"});
  ASSERT_EQ(main->ActiveControl(), &main->ListBox1);
  Select({"a.txt"});
  Key('E', ui::kCtrl);
  EXPECT_EQ(os.executed, (Starts{{"ed.exe", "C:\\work\\a.txt"}}));
}

TEST_F(PopupProgramsTest, RunningOnTheSelectionStartsTheTypedProgramOncePerPath) {
  Restart();
  main->ListBox1.ClearSelection();
  main->popAppliClick(*main->popAppli);
  EXPECT_TRUE(backend.modalCaptions.empty());

  Select({"<..>", "<sub>", "b c.txt", "<C:>"});
  AnswerInput("mousepad", ui::vkEscape);
  main->popAppliClick(*main->popAppli);
  EXPECT_TRUE(os.executed.empty());

  AnswerInput("mousepad");
  main->popAppliClick(*main->popAppli);
  EXPECT_EQ(backend.modalCaptions, (Texts{J("ｱﾌﾟﾘｹｰｼｮﾝ"), J("ｱﾌﾟﾘｹｰｼｮﾝ")}));
  EXPECT_EQ(os.executed, (Starts{{"mousepad", "C:\\work\\.."},
                                 {"mousepad", "C:\\work\\sub"},
                                 {"mousepad", "\"C:\\work\\b c.txt\""},
                                 {"mousepad", "C:\\"}}));
}

TEST_F(PopupProgramsTest, TheLaunchOnlyCommandStartsWhatIsTypedWithoutFiles) {
  Restart();
  Select({"a.txt"});
  AnswerInput("mousepad", ui::vkEscape);
  main->mnApplicationClick(*main->mnApplication);
  EXPECT_TRUE(os.executed.empty());
  AnswerInput("mousepad");
  main->mnApplicationClick(*main->mnApplication);
  AnswerInput("");
  main->mnApplicationClick(*main->mnApplication);
  EXPECT_EQ(backend.modalCaptions, (Texts(3, J("ｱﾌﾟﾘｹｰｼｮﾝ(起動のみ)"))));
  EXPECT_EQ(os.executed, (Starts{{"mousepad", ""}, {"", ""}}));
  // An empty name is handed to the shell as it is, which finds nothing.
  EXPECT_EQ(MessageTexts(), (Texts{J("ﾌｧｲﾙ:\nはありません [ｴﾗｰ]")}));
}

}  // namespace
