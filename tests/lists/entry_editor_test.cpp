// The entry editor on its own: its four set-ups, filling, the check on OK, keys and browsing.
#include <gtest/gtest.h>

#include "app/texts.h"
#include "lists/list_texts.h"
#include "lists/zunedext.h"
#include "platform/codec.h"
#include "ui/headless.h"

namespace {

namespace t = zunt::lists;

// The editor is built on a headless backend with a path mapper that puts "C:" in front of a host
// path. The browse test relies on that prefix.
class EntryEditorTest : public ::testing::Test {
 protected:
  // Shows the editor; body acts on it as the user would.
  int Show(std::function<void()> body) {
    // The body runs as the modal script once ShowModal starts; ShowModal returns the modal result
    // that the body leaves behind.
    backend.modalScript.push_back([body = std::move(body)](ui::Form&) { body(); });
    return editor.ShowModal();
  }
  void Key(int key) { backend.PressKey(editor, key); }

  ui::HeadlessBackend backend;
  TFrmEdExt editor{backend, [](std::string_view host) { return "C:" + std::string(host); }};
};

// Each family picks an edit kind, a name label and a name-field width. The period label appears
// only for extensions and the shortcut picker only for popup entries. Go folders and masks get no
// command field, and their name field widens to the command's 296.
TEST_F(EntryEditorTest, FourSetUpsAndTheFormDescription) {
  EXPECT_EQ(editor.ClientWidth(), 385);
  EXPECT_EQ(editor.ClientHeight(), 102);
  EXPECT_EQ(editor.GetBorderStyle(), ui::BorderStyle::Dialog);
  const ui::Font font;  // ＭＳ Ｐゴシック, 12 pixels, Shift-JIS
  EXPECT_EQ(editor.EdtExt.GetFont(), font);
  EXPECT_EQ(editor.LblPeriod.GetFont().height, -11);
  EXPECT_EQ(editor.LblPeriod.GetFont().color, 0);
  const struct {
    int family, kind;
    const char* name;
    int width;
    bool period, shortcut;
    const char* value;
    bool command;
  } cases[] = {
      {kFamilyExt, 0, t::kExtLabel, 56, true, false, t::kCommandLabel, true},
      {kFamilyPopup, 1, t::kNameLabel, 114, false, true, t::kCommandLabel, true},
      {kFamilyGo, 2, t::kFolderLabel, 296, false, false, "", false},
      {kFamilyMask, 2, t::kMaskLabel, 256, false, false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    editor.SetupEntryEditor(c.family);
    EXPECT_EQ(editor.EditKind, c.kind);
    EXPECT_EQ(editor.LblName.Caption(), c.name);
    EXPECT_EQ(editor.EdtExt.Width(), c.width);
    EXPECT_EQ(editor.LblPeriod.Visible(), c.period);
    EXPECT_EQ(editor.LblShortcut.Visible(), c.shortcut);
    EXPECT_EQ(editor.CmbShortcut.Visible(), c.shortcut);
    EXPECT_EQ(editor.LblValue.Caption(), c.value);
    EXPECT_EQ(editor.EdtCmd.Visible(), c.command);
    EXPECT_EQ(editor.ButBrowse.Visible(), c.command);
    EXPECT_EQ(editor.LblExeHint.Visible(), c.command);
    // The places that do not change with the family.
    EXPECT_EQ(editor.EdtExt.Left(), 49);
    EXPECT_EQ(editor.EdtCmd.Left(), 49);
    EXPECT_EQ(editor.EdtCmd.Width(), 296);
  }
  // An unknown family keeps the previous set-up, here the mask's.
  editor.SetupEntryEditor(7);  // no family: nothing changes
  EXPECT_EQ(editor.LblName.Caption(), t::kMaskLabel);
  EXPECT_EQ(editor.EditKind, 2);
}

// Filling takes the command after the letter and comma, and sets the shortcut picker back to no
// choice instead of picking the stored letter.
TEST_F(EntryEditorTest, FillingDropsThePopupLetterAndClearsTheShortcut) {
  editor.SetupEntryEditor(kFamilyPopup);
  editor.CmbShortcut.SetItems({" ", "M"});
  editor.CmbShortcut.SetItemIndex(1);
  editor.FillEntryEditor(t::kEditCaption, "&Pelor", "M,Quenda");
  EXPECT_EQ(editor.Caption(), t::kEditCaption);
  EXPECT_EQ(editor.EdtExt.Text(), "&Pelor");
  EXPECT_EQ(editor.EdtCmd.Text(), "Quenda");
  EXPECT_EQ(editor.CmbShortcut.ItemIndex(), -1);
  EXPECT_EQ(editor.ShortcutText(), "");
  editor.FillEntryEditor(t::kEditCaption, "x", "M");  // hand-edited, shorter than two bytes
  EXPECT_EQ(editor.EdtCmd.Text(), "");
  // A double-byte letter is one character, as the popup menu reads it.
  editor.FillEntryEditor(t::kEditCaption, "x", "\x82\x6d,notepad.exe");  // Ｎ
  EXPECT_EQ(editor.EdtCmd.Text(), "notepad.exe");
  editor.SetupEntryEditor(kFamilyExt);
  editor.FillEntryEditor(t::kNewCaption, "", "");
  EXPECT_EQ(editor.EdtCmd.Text(), "");
}

// OK and Return in either field each run the same check. Each of the first three attempts has a
// blank field and shows one message while keeping the dialog open; the fourth, with both fields
// filled, closes it with OK, keeping the typed text.
TEST_F(EntryEditorTest, AnEmptyShownFieldKeepsTheDialogOpenWhateverEndsIt) {
  editor.SetupEntryEditor(kFamilyExt);
  editor.FillEntryEditor(t::kNewCaption, "", "");
  const int result = Show([&] {
    EXPECT_EQ(editor.ActiveControl(), &editor.EdtExt);
    editor.EdtExt.SetText("txt");
    editor.ButOk.Click();
    Key(ui::vkReturn);  // in the name field
    editor.EdtCmd.SetFocus();
    Key(ui::vkReturn);  // in the command field
    EXPECT_EQ(editor.ModalResult(), ui::mrNone);
    editor.EdtCmd.SetText("mousepad.exe");
    Key(ui::vkReturn);
  });
  EXPECT_EQ(result, ui::mrOk);
  ASSERT_EQ(backend.messages.size(), 3u);
  for (const auto& m : backend.messages) {
    EXPECT_EQ(m.text, platform::Utf8ToCp932("空欄があります"));
    EXPECT_EQ(m.caption, platform::Utf8ToCp932("ｴﾗｰ"));
    EXPECT_EQ(m.flags, ui::mbOk);
  }
  EXPECT_EQ(editor.EdtExt.Text(), "txt");
}

// A Go folder has no command field, so only its name is checked, and an equals sign in a folder
// passes. An extension name holding '=' is refused with a message until it is corrected.
TEST_F(EntryEditorTest, AGoFolderNeedsOnlyItsNameAndANameWithEqualsIsRefused) {
  editor.SetupEntryEditor(kFamilyGo);
  editor.FillEntryEditor(t::kNewCaption, "", " ");
  EXPECT_EQ(Show([&] {
              editor.EdtExt.SetText("C:\\a=b\\");
              editor.ButOk.Click();
            }),
            ui::mrOk);
  editor.SetupEntryEditor(kFamilyExt);
  editor.FillEntryEditor(t::kNewCaption, "t=xt", "x.exe");
  EXPECT_EQ(Show([&] {
              editor.ButOk.Click();
              EXPECT_EQ(editor.ModalResult(), ui::mrNone);
              editor.EdtExt.SetText("txt");
              editor.ButOk.Click();
            }),
            ui::mrOk);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, t::kEqualsInName);
}

// Esc in any focused control, closing the frame and the cancel button all end with Cancel without
// running the check, so no message appears.
TEST_F(EntryEditorTest, EscInEitherFieldAndTheFrameCancelWithoutACheck) {
  editor.SetupEntryEditor(kFamilyExt);
  editor.FillEntryEditor(t::kNewCaption, "", "");
  EXPECT_EQ(Show([&] { Key(ui::vkEscape); }), ui::mrCancel);
  EXPECT_EQ(Show([&] {
              editor.EdtCmd.SetFocus();
              Key(ui::vkEscape);
            }),
            ui::mrCancel);
  // The focus left on "..." after browsing.
  EXPECT_EQ(Show([&] {
              editor.ButBrowse.SetFocus();
              Key(ui::vkEscape);
            }),
            ui::mrCancel);
  EXPECT_EQ(Show([&] { editor.Close(); }), ui::mrCancel);
  EXPECT_EQ(Show([&] { editor.Button2.Click(); }), ui::mrCancel);
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(EntryEditorTest, BrowsingPutsTheChosenProgramIntoTheCommand) {
  editor.SetupEntryEditor(kFamilyExt);
  editor.FillEntryEditor(t::kNewCaption, "txt", "old.exe");
  // No file is chosen yet, so the dialog counts as cancelled and the command keeps its old text.
  editor.ButBrowse.Click();  // cancelled
  EXPECT_EQ(editor.EdtCmd.Text(), "old.exe");
  ASSERT_EQ(backend.fileFilters.size(), 1u);
  const std::vector<ui::FileFilter>& filters = backend.fileFilters[0];
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, t::kPrograms);
  EXPECT_TRUE(filters[0].programsOnly);
  EXPECT_EQ(filters[1].pattern, "*");
  EXPECT_FALSE(filters[1].programsOnly);
  backend.fileChoice = "\\usr\\bin\\mousepad";
  editor.ButBrowse.Click();
  // The chosen host path is mapped through the "C:" prefix, and ".exe" is appended when the name
  // lacks it.
  EXPECT_EQ(editor.EdtCmd.Text(), "C:\\usr\\bin\\mousepad.exe");
  backend.fileChoice = "\\apps\\tool.exe";
  editor.ButBrowse.Click();
  // A name that already ends in ".exe" is kept without a second suffix.
  EXPECT_EQ(editor.EdtCmd.Text(), "C:\\apps\\tool.exe");
}

}  // namespace
