/*
 * One dialog serves every family's entries. SetupEntryEditor reshapes it for the family and sets
 * EditKind, and FillEntryEditor loads a row's name and value. The list editor then shows it
 * modally and reads back EdtExt, EdtCmd and ShortcutText. OK closes it only when EntryProblem
 * finds nothing, and Enter and Esc in either edit act as OK and Cancel. The browse button fills
 * the command from a file dialog, passing the path through systemPathOf_ when one was given.
 */
#include "lists/zunedext.h"

#include <algorithm>
#include <vector>

#include "app/texts.h"
#include "lists/list_rows.h"
#include "lists/list_texts.h"
#include "text/sjis.h"
#include "ui/backend.h"

namespace {

// The hints are drawn a size smaller, in black.
ui::Font HintFont() {
  ui::Font font;
  font.height = -11;
  font.color = 0;
  return font;
}

}  // namespace

TFrmEdExt::TFrmEdExt(ui::Backend& backend,
                     std::function<std::string(std::string_view)> systemPathOf)
    : ui::Form(backend), systemPathOf_(std::move(systemPathOf)) {
  namespace t = zunt::lists;
  SetCaption("FrmEdExt");
  SetBorderStyle(ui::BorderStyle::Dialog);
  // SetupEntryEditor later changes the name width and what is visible for each family.
  SetClientWidth(385);
  SetClientHeight(102);
  LblName.SetBounds(7, 9, 40, 14);
  LblName.SetCaption(t::kExtLabel);
  LblValue.SetBounds(8, 33, 40, 14);
  LblValue.SetCaption(t::kCommandLabel);
  LblPeriod.SetFont(HintFont());
  LblPeriod.SetBounds(112, 9, 80, 14);
  LblPeriod.SetCaption(t::kPeriodHint);
  LblShortcut.SetBounds(209, 8, 90, 14);
  LblShortcut.SetCaption(t::kShortcutLabel);
  LblExeHint.SetFont(HintFont());
  LblExeHint.SetBounds(52, 53, 250, 14);
  LblExeHint.SetCaption(t::kExeHint);
  EdtExt.SetBounds(49, 4, 114, 20);
  EdtExt.SetTabOrder(0);
  EdtCmd.SetBounds(49, 29, 296, 20);
  EdtCmd.SetTabOrder(1);
  ButOk.SetBounds(262, 74, 55, 23);
  ButOk.SetCaption("&OK");
  ButOk.SetTabOrder(2);
  Button2.SetBounds(324, 74, 55, 23);
  Button2.SetCaption("&Cancel");
  Button2.SetTabOrder(3);
  // Esc cancels wherever the focus is, also on a button (after "..." it is there).
  Button2.SetCancel(true);
  ButBrowse.SetBounds(348, 28, 27, 21);
  ButBrowse.SetCaption("...");
  ButBrowse.SetTabOrder(4);
  CmbShortcut.SetStyle(ui::ComboStyle::DropDownList);
  CmbShortcut.SetItemHeight(12);
  CmbShortcut.SetBounds(301, 4, 43, 20);
  CmbShortcut.SetTabOrder(5);

  // Both edits share one handler, so Enter and Esc act alike in either.
  const auto keyDown = [this](int& key, ui::ShiftState shift) { EdtExtKeyDown(key, shift); };
  EdtExt.OnKeyDown = keyDown;
  EdtCmd.OnKeyDown = keyDown;
  ButOk.OnClick = [this] { ButOkClick(); };
  Button2.OnClick = [this] { Button2Click(); };
  ButBrowse.OnClick = [this] { ButBrowseClick(); };
  OnShow = [this] { FormShow(); };
  SetVisible(false);
}

void TFrmEdExt::SetupEntryEditor(int family) {
  namespace t = zunt::lists;
  struct Setup {
    int editKind;
    const char* name;
    int width;
    bool period, shortcut;
    const char* value;
    bool command;
  };
  // Indexed by the family value, kFamilyExt 0 to kFamilyMask 3, so the rows must stay in the
  // enum's order; go and mask differ only in label and width.
  static constexpr Setup setups[] = {
      {0, t::kExtLabel, 56, true, false, t::kCommandLabel, true},
      {1, t::kNameLabel, 114, false, true, t::kCommandLabel, true},
      {2, t::kFolderLabel, 296, false, false, "", false},
      {2, t::kMaskLabel, 256, false, false, "", false},
  };
  // An out-of-range family leaves the previous setup and EditKind as they were.
  if (family < kFamilyExt || family > kFamilyMask) return;
  const Setup& s = setups[family];
  EditKind = s.editKind;
  LblName.SetCaption(s.name);
  EdtExt.SetWidth(s.width);
  LblPeriod.SetVisible(s.period);
  LblShortcut.SetVisible(s.shortcut);
  CmbShortcut.SetVisible(s.shortcut);
  LblValue.SetCaption(s.value);
  EdtCmd.SetVisible(s.command);
  ButBrowse.SetVisible(s.command);
  LblExeHint.SetVisible(s.command);
}

void TFrmEdExt::FillEntryEditor(std::string_view caption, std::string_view name,
                                std::string_view value) {
  SetCaption(caption);
  EdtExt.SetText(name);
  // The letter and the comma, as the popup menu reads them: two characters, not two bytes.
  if (EditKind == 1) value = text::AfterChars(value, 2);
  // Example: the popup value "A,notepad" shows as "notepad".
  EdtCmd.SetText(value);
  // Clears any old choice; the list editor calls FillShortcutChoices after this to fill the items
  // and pick the row's letter.
  CmbShortcut.SetItemIndex(-1);
}

std::string TFrmEdExt::ShortcutText() const {
  const int i = CmbShortcut.ItemIndex();
  // The choice text itself, such as "A" or the blank " ".
  return i < 0 ? std::string() : CmbShortcut.Items()[static_cast<std::size_t>(i)];
}

void TFrmEdExt::ButOkClick() {
  // For a one-text entry the hidden command edit holds the " " the list editor put there, so the
  // empty-field check depends on the name alone.
  const std::string_view problem =
      zunt::lists::EntryProblem(EditKind, EdtExt.Text(), EdtCmd.Text());
  if (!problem.empty()) {
    GetBackend().MessageBox(problem, zunt::msg::kCaptionError, ui::mbOk);
    return;
  }
  // Setting the modal result closes the dialog; a problem leaves it open.
  SetModalResult(ui::mrOk);
}

void TFrmEdExt::Button2Click() { SetModalResult(ui::mrCancel); }

void TFrmEdExt::EdtExtKeyDown(int& key, ui::ShiftState) {
  if (key == ui::vkReturn) {
    // Zeroing the key keeps the edit from handling Enter or Esc any further.
    key = 0;
    ButOkClick();
  } else if (key == ui::vkEscape) {
    key = 0;
    Button2Click();
  }
}

void TFrmEdExt::ButBrowseClick() {
  // Programs here mostly have no extension: the files that may run come first, then all.
  const std::vector<ui::FileFilter> filters = {{zunt::lists::kPrograms, "*", true},
                                               {zunt::lists::kAllFiles, "*"}};
  std::string hostPath;
  if (!GetBackend().OpenFileDialog(filters, hostPath)) return;
  // Without a converter the host path is used as it is.
  const std::string path = systemPathOf_ ? systemPathOf_(hostPath) : hostPath;
  EdtCmd.SetText(zunt::lists::ProgramCommand(path));
}

void TFrmEdExt::FormShow() {
  // Centred on the desktop at every use, like the dialog it stands for.
  const ui::Rect desktop = GetBackend().DesktopArea();
  // Example: a desktop at left 0 and 1000 wide with a dialog 400 wide puts the dialog's left edge
  // at 300.
  SetBounds(desktop.left + (desktop.width - Width()) / 2,
            desktop.top + (desktop.height - Height()) / 2, Width(), Height());
  EdtExt.SetFocus();
}
