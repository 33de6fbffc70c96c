// The four families edited in the list editor, through the main window's commands.
#include <gtest/gtest.h>

#include "app/texts.h"
#include "lists/list_texts.h"
#include "tests/app/fixture.h"
#include "tests/app/loaded_state.h"

namespace {

namespace t = zunt::lists;

// Fixture helpers script the modal forms. Each OnListEditor or OnEntryEditor call pushes one
// callback onto backend.modalScript. An editor opened inside a body must have its script queued
// before the click or key that opens it.
class ListEditorTest : public ZuntTest {
 protected:
  // Answers the next list editor: body acts on it, then the button ends it.
  void OnListEditor(std::function<void()> body, ui::Button TFrmList::*end = &TFrmList::ButOk) {
    // ASSERT_EQ returns from this lambda only. On a wrong form, neither body nor the closing click
    // runs, but the failure is still recorded.
    backend.modalScript.push_back([this, body = std::move(body), end](ui::Form& form) {
      ASSERT_EQ(&form, list.get());
      // The body runs before the closing click, so every button it presses and every nested editor
      // it opens acts while the list editor is still up.
      body();
      (list.get()->*end).Click();
    });
  }
  // Answers the next entry editor: body fills it, then the button ends it.
  void OnEntryEditor(std::function<void()> body, ui::Button TFrmEdExt::*end = &TFrmEdExt::ButOk) {
    // This is queued from inside a list body, after the list's own script has already been taken,
    // so it answers the entry editor that the body's next click or key brings up.
    backend.modalScript.push_back([this, body = std::move(body), end](ui::Form& form) {
      ASSERT_EQ(&form, edext.get());
      body();
      (edext.get()->*end).Click();
    });
  }
  // The prefix match is case-sensitive, so a hand-written "go1=" line is not in Family("Go") until
  // the editor writes it back as "Go1=". Lines keep their order in Settings.
  text::StringList Family(std::string_view prefix) const {
    text::StringList lines;
    for (const std::string& line : main->Settings) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }
  // Marks the row selected and also makes it the item index. The editor's Up, Down, Delete, Edit,
  // Return and double click act only on a selected row.
  void Select(int row) {
    list->ListBox1.SetSelected(row, true);
    list->ListBox1.SetItemIndex(row);
  }
  // Sends the key through the backend to the list form, so the form's own handling of Return,
  // Delete, Escape and arrows runs.
  void ListKey(int key, ui::ShiftState shift = 0) { backend.PressKey(*list, key, shift); }
  // Builds a row the way the list box shows it: the name, the separator J builds, then the value.
  // Go and mask rows show a single blank as their value.
  static std::string Row(const char* name, const char* value) { return name + J("　") + value; }

  // Each of these opens one family's list editor with Ctrl+Shift and a letter. The queued scripts
  // run while it is modal, and the checks after the call see the result of closing it.
  void EditGo() { Key('G', ui::kCtrl | ui::kShift); }
  void EditPopup() { Key('R', ui::kCtrl | ui::kShift); }
  void EditExtensions() { Key('E', ui::kCtrl | ui::kShift); }
  void EditMasks() { Key('M', ui::kCtrl | ui::kShift); }
};

TEST_F(ListEditorTest, GoEntriesLoadInLineOrderAndSaveNumberedFromOne) {
  StartWithSettings({"Go1=C:\\a\\", "Go2=C:\\b\\", "Go5=C:\\e\\"});
  ASSERT_EQ(main->mnGo->Count(), 3);  // Go5 stands behind a gap
  OnListEditor([&] {
    EXPECT_EQ(list->Caption(), J("goの編集"));
    EXPECT_EQ(
        list->ListBox1.Items().ToVector(),
        (std::vector<std::string>{Row("C:\\a\\", " "), Row("C:\\b\\", " "), Row("C:\\e\\", " ")}));
    // On opening, no row is selected and the list box has the focus.
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_EQ(list->ActiveControl(), &list->ListBox1);
  });
  EditGo();
  // Numbered families are written again from 1 in row order, so Go5 behind the gap becomes Go3.
  EXPECT_EQ(Family("Go"), (text::StringList{"Go1=C:\\a\\", "Go2=C:\\b\\", "Go3=C:\\e\\"}));
  // The go menu is rebuilt from the saved lines: its first item, then the three folders.
  EXPECT_EQ(CaptionsOf(*main->mnGo),
            (std::vector<std::string>{zunt::cap::mnGoDesktop, "C:\\&a\\", "C:\\&b\\", "C:\\&e\\"}));
}

TEST_F(ListEditorTest, ARowMovedToTheTopBecomesGo1AndTakesCtrl1) {
  // The folders must exist for Ctrl+1 and Ctrl+3 below to change the current folder.
  for (const char* folder : {"C:\\a", "C:\\b", "C:\\c"}) os.AddFolder(folder);
  StartWithSettings({"Go1=C:\\a\\", "Go2=C:\\b\\", "Go3=C:\\c\\"});
  OnListEditor([&] {
    list->ButUp.Click();  // nothing selected: nothing moves
    Select(2);
    list->ButDown.Click();  // the last row goes no lower
    list->ButUp.Click();
    list->ButUp.Click();
    list->ButUp.Click();  // the first row goes no higher
    EXPECT_EQ(list->SelectedRow(), 0);
    // Trace: row 2 (c) goes down nowhere, then up to 1, up to 0, and stays at 0 on the third Up.
    // The order is now c, a, b.
    EXPECT_EQ(list->RowNames, (text::StringList{"C:\\c\\", "C:\\a\\", "C:\\b\\"}));
    EXPECT_EQ(list->ListBox1.Items()[0], Row("C:\\c\\", " "));
    // Down then Up is a round trip that leaves c on top again.
    list->ButDown.Click();
    list->ButUp.Click();
  });
  EditGo();
  EXPECT_EQ(Family("Go"), (text::StringList{"Go1=C:\\c\\", "Go2=C:\\a\\", "Go3=C:\\b\\"}));
  // Shortcuts follow position: item 1 comes after the menu's first item, so the row at the top
  // takes Ctrl+1.
  EXPECT_EQ(main->mnGo->Item(1).GetShortCut(), ui::scCtrl | '1');
  EXPECT_EQ(main->mnGo->Item(3).GetShortCut(), ui::scCtrl | '3');
  Key('1', ui::kCtrl);
  EXPECT_EQ(main->CurrentDir, "C:\\c\\");
  Key('3', ui::kCtrl);
  EXPECT_EQ(main->CurrentDir, "C:\\b\\");
}

TEST_F(ListEditorTest, APopupRowIsEditedWithItsOwnLetterOfferedAndPreselected) {
  Start();  // first run: ﾒﾓ帳(&N) N, &Pelor M, &Mirel S, &Excel blank
  OnListEditor([&] {
    EXPECT_EQ(list->Caption(), J("右ｸﾘｯｸﾎﾟｯﾌﾟｱｯﾌﾟﾒﾆｭｰ"));
    ASSERT_EQ(list->ListBox1.Count(), 4);
    EXPECT_EQ(list->ListBox1.Items()[1], Row("&Pelor", "M,Quenda"));
    Select(1);
    OnEntryEditor([&] {
      EXPECT_EQ(edext->Caption(), J("編集"));
      EXPECT_EQ(edext->EdtExt.Text(), "&Pelor");
      EXPECT_EQ(edext->EdtCmd.Text(), "Quenda");
      EXPECT_TRUE(edext->CmbShortcut.Visible());
      std::string letters;
      for (const std::string& item : edext->CmbShortcut.Items()) letters += item;
      // The list is a blank plus A to Z, without D and O, and without N and S, which other rows
      // hold. M is offered because it is this row's own letter: 1 + 24 − 2 = 23 choices.
      EXPECT_EQ(letters, " ABCEFGHIJKLMPQRTUVWXYZ");
      EXPECT_EQ(edext->ShortcutText(), "M");
      edext->CmbShortcut.SetItemIndex(0);  // no shortcut
      // A command may hold "|"; the entry check lets it through.
      edext->EdtCmd.SetText("Quenda|quenda.exe");
    });
    // Return on the selected row opens the entry editor queued just above.
    ListKey(ui::vkReturn);
    EXPECT_EQ(list->SelectedRow(), 1);
    // The blank choice is stored as " " before the comma.
    EXPECT_EQ(list->ListBox1.Items()[1], Row("&Pelor", " ,Quenda|quenda.exe"));
  });
  EditPopup();
  EXPECT_EQ(Family("Pop")[1], "Pop&Pelor= ,Quenda|quenda.exe");
  // modalCaptions records each modal form's caption in the order shown: the list, then the entry
  // editor.
  EXPECT_EQ(backend.modalCaptions, (std::vector<std::string>{t::kPopupCaption, t::kEditCaption}));
}

TEST_F(ListEditorTest, ANewPopupRowGoesToTheEndAndTheMenuFollowsTheRows) {
  Start();
  const text::StringList before = Family("Pop");
  OnListEditor([&] {
    Select(0);
    OnEntryEditor([&] {
      // ButNew opens the entry editor empty, with the blank letter preselected.
      EXPECT_EQ(edext->Caption(), J("新規"));
      EXPECT_EQ(edext->EdtExt.Text(), "");
      EXPECT_EQ(edext->ShortcutText(), " ");
      std::string letters;
      for (const std::string& item : edext->CmbShortcut.Items()) letters += item;
      EXPECT_EQ(letters, " ABCEFGHIJKLPQRTUVWXYZ");  // N, M and S are taken
      edext->EdtExt.SetText("&Term");
      edext->EdtCmd.SetText("xterm.exe");
    });
    list->ButNew.Click();
    EXPECT_EQ(list->SelectedRow(), 0);  // the selection stays where it was
    // A new row cancelled adds nothing.
    OnEntryEditor([&] { edext->EdtExt.SetText("&Gone"); }, &TFrmEdExt::Button2);
    list->ButNew.Click();
    // The cancelled new row left the count at 4 + 1.
    EXPECT_EQ(list->ListBox1.Count(), 5);
    EXPECT_EQ(list->ListBox1.Items()[4], Row("&Term", " ,xterm.exe"));
  });
  EditPopup();
  // A new row is written after the family's existing lines, and the popup menu follows the rows in
  // that order after its first item.
  text::StringList expected = before;
  expected.push_back("Pop&Term= ,xterm.exe");
  EXPECT_EQ(Family("Pop"), expected);
  std::vector<std::string> items = {zunt::cap::popAppli};
  for (const char* caption : {"\xd2\xd3\x92\xa0(&N)", "&Pelor", "&Mirel", "&Excel", "&Term"}) {
    items.emplace_back(caption);
  }
  EXPECT_EQ(CaptionsOf(main->PopupMenu1.Items()), items);
}

TEST_F(ListEditorTest, ExtensionRowsWhoseNamesDifferInCaseBecomeOneLine) {
  Start();  // first run: Exttxt, Extpsd
  OnListEditor([&] {
    EXPECT_EQ(list->Caption(), J("拡張子ごとのｱﾌﾟﾘｹｰｼｮﾝ"));
    EXPECT_EQ(list->RowNames, (text::StringList{"txt", "psd"}));
    // EditKind is already 0 while the extension list is up, before any entry editor opens.
    EXPECT_EQ(edext->EditKind, 0);
    OnEntryEditor([&] {
      // "TXT" differs from the existing row "txt" only in letter case.
      edext->EdtExt.SetText("TXT");
      edext->EdtCmd.SetText("mousepad.exe");
    });
    list->ButNew.Click();
  });
  EditExtensions();
  // The two case-equal names merge into one line. It stays where Exttxt stood and takes the later
  // row's spelling and command, as WriteRows does.
  EXPECT_EQ(Family("Ext"), (text::StringList{"ExtTXT=mousepad.exe", "Extpsd=Adobe Photoshop"}));
  // Lookup ignores letter case, so the old key still finds the new command.
  EXPECT_EQ(text::Lookup(main->Settings, "Exttxt"), "mousepad.exe");
}

TEST_F(ListEditorTest, DeleteAndShiftDeleteAskFirst) {
  StartWithSettings({"Msk1=*.*", "Msk2=*.txt"});
  OnListEditor([&] {
    EXPECT_EQ(list->Caption(), J("ﾏｽｸの編集"));
    list->ButDelete.Click();  // nothing selected: no question
    EXPECT_TRUE(backend.messages.empty());
    Select(1);
    // messageAnswers queues the reply to the next message box; Cancel keeps the row.
    backend.messageAnswers = {ui::mrCancel};
    ListKey(ui::vkDelete, ui::kShift);
    ASSERT_EQ(backend.messages.size(), 1u);
    // The question quotes the selected row's name.
    EXPECT_EQ(backend.messages[0].text, J("*.txt\nを削除してよろしいですか?"));
    EXPECT_EQ(backend.messages[0].caption, J("確認"));
    EXPECT_EQ(backend.messages[0].flags, ui::mbOkCancel);
    EXPECT_EQ(list->ListBox1.Count(), 2);
    // No answer is queued this time, and the backend's reply lets the deletion go through.
    ListKey(ui::vkDelete);
    EXPECT_EQ(list->RowNames, text::StringList{"*.*"});
    // After a deletion, no row is selected.
    EXPECT_EQ(list->SelectedRow(), -1);
  });
  EditMasks();
  EXPECT_EQ(Family("Msk"), text::StringList{"Msk1=*.*"});
  // The mask menu holds one item besides the single mask left.
  EXPECT_EQ(main->mnM->Count(), 2);
}

TEST_F(ListEditorTest, CancelAtEveryLevelLeavesSettingsAndMenusAsTheyWere) {
  os.AddFolder("C:\\a");
  StartWithSettings({"Go1=C:\\a\\", "Go2=C:\\b\\"});
  const text::StringList settings = main->Settings;
  const LoadedState state = StateOf(*main);
  OnListEditor(
      [&] {
        // Three changes follow: a new row, a deletion answered OK, and an edit cancelled by
        // Button2. Only the first two change the rows.
        OnEntryEditor([&] { edext->EdtExt.SetText("C:\\new\\"); });
        list->ButNew.Click();
        Select(0);
        backend.messageAnswers = {ui::mrOk};
        list->ButDelete.Click();
        Select(0);
        OnEntryEditor([&] { edext->EdtExt.SetText("C:\\changed\\"); }, &TFrmEdExt::Button2);
        list->ListBox1.OnDblClick();
        EXPECT_EQ(list->RowNames, (text::StringList{"C:\\b\\", "C:\\new\\"}));
      },
      &TFrmList::ButCancel);
  EditGo();
  EXPECT_EQ(main->Settings, settings);
  EXPECT_EQ(StateOf(*main), state);
  // Esc in the list cancels too.
  backend.modalScript.push_back([&](ui::Form& form) {
    ASSERT_EQ(&form, list.get());
    Select(0);
    ListKey(ui::vkDelete);
    EXPECT_EQ(list->ListBox1.Count(), 1);
    // The script clicks no button; Escape alone ends the form and discards the deletion.
    ListKey(ui::vkEscape);
    EXPECT_EQ(list->ModalResult(), ui::mrCancel);
  });
  // This answers the Delete question inside the Esc script above.
  backend.messageAnswers = {ui::mrOk};
  EditGo();
  EXPECT_EQ(main->Settings, settings);
  // Go1 is still C:\a\, so Ctrl+1 reaches it.
  Key('1', ui::kCtrl);
  EXPECT_EQ(main->CurrentDir, "C:\\a\\");
}

TEST_F(ListEditorTest, TheMainWindowLeavesTheTopWhileEitherEditorIsUp) {
  StartWithSettings({"Go1=C:\\a\\"});
  for (const bool onTop : {true, false}) {
    SCOPED_TRACE(onTop);
    // stayOnTopDuringModal gets one entry per modal form, here the list and the entry editor,
    // holding the main window's stay-on-top state while that form is up.
    backend.stayOnTopDuringModal.clear();
    OnListEditor([&] {
      Select(0);
      OnEntryEditor([] {});
      list->ButEdit.Click();
    });
    EditGo();
    EXPECT_EQ(backend.stayOnTopDuringModal, (std::vector<bool>{false, false}));
    // When the editors close, the view option is as it was before they opened.
    EXPECT_EQ(main->StayOnTop(), onTop);
    Key('T', ui::kAlt);  // the view option off for the second round
  }
}

TEST_F(ListEditorTest, HandEditedLinesAndOddTextsSurviveEditingAndASave) {
  const std::string sonota = "C:\\\x83\x5c\x83\x74\x83\x67\\";  // ソフト: trail byte 0x5C
  // A 5000-character folder must survive the load and the save whole.
  const std::string longText = "C:\\" + std::string(5000, 'x') + "\\";
  // These hand-edited lines have a lowercase key, lines without "=", bytes after the prefix, and a
  // key with blanks around it.
  text::StringList extra = {"go1=C:\\first\\", "Pop",
                            "PopFoo",          "Pop\x83\x7c=S,\x95\x5c|b.exe",
                            " Exttxt =a=b|c",  "Go2=" + sonota};
  // With go1, Go2 and Go200, this makes 200 go folders.
  for (int n = 3; n <= 199; ++n)
    extra.push_back("Go" + std::to_string(n) + "=C:\\d" + std::to_string(n) + "\\");
  extra.push_back("Go200=" + longText);
  StartWithSettings(extra);
  // 201 menu items: 200 folders plus the menu's first item.
  ASSERT_EQ(main->mnGo->Count(), 201);
  OnListEditor([&] {
    ASSERT_EQ(list->ListBox1.Count(), 200);
    EXPECT_EQ(list->RowNames[0], "C:\\first\\");  // read as the go menu reads it
  });
  EditGo();
  OnListEditor([&] {
    // Only the Pop line with "=" becomes a row. "Pop" and "PopFoo" have none, as in
    // FamilyLinesTest.
    EXPECT_EQ(list->RowNames, text::StringList{"\x83\x7c"});
    EXPECT_EQ(list->RowValues, text::StringList{"S,\x95\x5c|b.exe"});
  });
  EditPopup();
  main->Close();  // writes the file
  const text::StringList saved = text::SplitLines(os.files[kIni]);
  // The file written holds exactly the lines in Settings.
  EXPECT_EQ(saved, main->Settings);
  const text::StringList go = Family("Go");
  ASSERT_EQ(go.size(), 200u);
  // The lowercase go1 line came back from the go editor as Go1.
  EXPECT_EQ(go[0], "Go1=C:\\first\\");
  EXPECT_EQ(go[1], "Go2=" + sonota);
  EXPECT_EQ(go[199], "Go200=" + longText);
  // Lines that were no rows of the edited families are saved unchanged.
  for (const char* kept : {"Pop", "PopFoo", " Exttxt =a=b|c", "Pop\x83\x7c=S,\x95\x5c|b.exe"}) {
    EXPECT_NE(std::find(saved.begin(), saved.end(), kept), saved.end()) << kept;
  }
  // The next start shows all 200 folders again, the first nine on Ctrl+1 to Ctrl+9.
  Start();
  ASSERT_EQ(main->mnGo->Count(), 201);
  EXPECT_EQ(main->mnGo->Item(9).GetShortCut(), ui::scCtrl | '9');
  // Only the first nine folders get Ctrl shortcuts; item 10 has none.
  EXPECT_EQ(main->mnGo->Item(10).GetShortCut(), 0);
}

// The editor reads a family as the menus do: OK with nothing changed keeps every command and
// every item, whatever the letter case of the key or the width of the shortcut letter.
TEST_F(ListEditorTest, OkWithNothingChangedKeepsEveryItemAndCommand) {
  const std::string zenkaku = J("全角(&Z)");
  // The keys use mixed letter case; the first row's letter is the J-built text.
  StartWithSettings({"Pop" + zenkaku + "=" + J("Ｎ") + ",notepad.exe", "popLower=L,low.exe",
                     "go1=C:\\first\\", "mSK1=*.txt"});
  // This snapshot is taken before any editing, to compare with after OK.
  const std::vector<std::string> items = CaptionsOf(main->PopupMenu1.Items());
  EXPECT_EQ(items, (std::vector<std::string>{zunt::cap::popAppli, zenkaku, "Lower"}));
  OnListEditor([&] {
    // Each row is opened and closed with OK, with nothing changed in the entry editor.
    for (int row : {0, 1}) {
      Select(row);
      OnEntryEditor([] {});
      ListKey(ui::vkReturn);
    }
    // The first row's letter comes back as the blank, while the second keeps L. The menu captions
    // stay equal all the same.
    EXPECT_EQ(list->RowValues, (text::StringList{" ,notepad.exe", "L,low.exe"}));
  });
  EditPopup();
  EXPECT_EQ(CaptionsOf(main->PopupMenu1.Items()), items);
  EXPECT_EQ(text::Lookup(main->Settings, "Pop" + zenkaku), " ,notepad.exe");
  EXPECT_EQ(text::Lookup(main->Settings, "PopLower"), "L,low.exe");
  // The go and mask editors are closed with OK straight away.
  OnListEditor([] {});
  EditGo();
  OnListEditor([] {});
  EditMasks();
  EXPECT_EQ(main->mnGo->Count(), 2);
  EXPECT_EQ(main->mnM->Count(), 2);
  EXPECT_EQ(text::Lookup(main->Settings, "Go1"), "C:\\first\\");
  EXPECT_EQ(text::Lookup(main->Settings, "Msk1"), "*.txt");
}

TEST_F(ListEditorTest, EnterAndDoubleClickEditOnlyASelectedRowAndArrowsSelectOne) {
  StartWithSettings({"Msk1=*.*", "Msk2=*.txt"});
  OnListEditor([&] {
    // With no row selected, Return, double click and ButEdit open nothing.
    ListKey(ui::vkReturn);
    list->ListBox1.OnDblClick();
    list->ButEdit.Click();
    EXPECT_EQ(backend.modalCaptions.size(), 1u);  // no entry editor came up
    // Down with nothing selected selects the first row.
    ListKey(ui::vkDown);
    EXPECT_EQ(list->SelectedRow(), 0);
    ListKey(ui::vkDown, ui::kShift);  // one row at most
    EXPECT_EQ(list->SelectedRow(), 1);
    // Only one row is ever selected.
    EXPECT_EQ(list->ListBox1.SelCount(), 1);
    OnEntryEditor([&] {
      // The mask editor hides the command field and relabels the name.
      EXPECT_FALSE(edext->EdtCmd.Visible());
      EXPECT_EQ(edext->LblName.Caption(), t::kMaskLabel);
      EXPECT_EQ(edext->EdtExt.Text(), "*.txt");
      edext->EdtExt.SetText("*.md(&D)");
    });
    list->ListBox1.OnDblClick();
  });
  EditMasks();
  EXPECT_EQ(Family("Msk"), (text::StringList{"Msk1=*.*", "Msk2=*.md(&D)"}));
  // The mask text, "(&D)" included, becomes the menu caption as written.
  EXPECT_EQ(main->mnM->Item(2).Caption(), "*.md(&D)");
}

}  // namespace
