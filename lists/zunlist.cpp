/*
 * The list editor keeps a family's rows in RowNames and RowValues, index for index, and after
 * every change ShowRows rewrites ListBox1 whole from them, after which the scroll position and,
 * where it applies, the selection are put back. New and Edit hand a row to the entry editor
 * FrmEdExt, which must be set before either is used, and store what it returns; Up and Down swap
 * neighbours. OK and Cancel only set the modal result, and the caller reads the rows afterwards.
 * One table gives the panel buttons their captions, tab order, handlers and places.
 */
#include "lists/zunlist.h"

#include <algorithm>
#include <utility>

#include "app/texts.h"
#include "lists/list_rows.h"
#include "lists/list_texts.h"
#include "lists/zunedext.h"
#include "ui/backend.h"

namespace {

constexpr int kPanelWidth = 65;
constexpr int kButtonPanelHeight = 212;

// The buttons of the panel on the right: their tops in the panel, captions and handlers.
struct PanelButton {
  // Member pointers let the constructor and LayoutPanel walk all the buttons in one loop.
  ui::Button TFrmList::*button;
  int top;
  const char* caption;
  void (TFrmList::*handler)();
};
constexpr PanelButton kPanelButtons[] = {
    {&TFrmList::ButUp, 4, zunt::lists::kUpButton, &TFrmList::ButUpClick},
    {&TFrmList::ButDown, 30, zunt::lists::kDownButton, &TFrmList::ButDownClick},
    {&TFrmList::ButNew, 60, zunt::lists::kNewButton, &TFrmList::ButNewClick},
    {&TFrmList::ButEdit, 87, zunt::lists::kEditButton, &TFrmList::ButEditClick},
    {&TFrmList::ButDelete, 114, zunt::lists::kDeleteButton, &TFrmList::ButDeleteClick},
    {&TFrmList::ButOk, 157, "&OK", &TFrmList::ButOkClick},
    {&TFrmList::ButCancel, 184, "&Cancel", &TFrmList::ButCancelClick},
};

}  // namespace

TFrmList::TFrmList(ui::Backend& backend) : ui::Form(backend) {
  SetCaption("FrmList");
  SetBorderStyle(ui::BorderStyle::SizeToolWin);
  // No close box: the dialog ends through OK, Cancel or Esc.
  SetCloseBox(false);
  ListBox1.SetMultiSelect(false);
  ListBox1.SetItemHeight(12);
  ListBox1.SetTabOrder(0);
  // Names and values in two columns, whatever their lengths.
  ListBox1.SetColumnMark(zunt::lists::kRowSeparator);
  // Tab order follows the table: the list is 0, Up is 1 and Cancel is 7.
  int tab = 1;
  for (const PanelButton& b : kPanelButtons) {
    ui::Button& button = this->*b.button;
    button.SetCaption(b.caption);
    button.SetTabOrder(tab++);
    button.OnClick = [this, handler = b.handler] { (this->*handler)(); };
  }
  // Esc cancels, as in every other dialog of the program.
  ButCancel.SetCancel(true);
  ListBox1.OnDblClick = [this] { ListBox1DblClick(); };
  ListBox1.OnKeyDown = [this](int& key, ui::ShiftState shift) { ListBox1KeyDown(key, shift); };
  OnShow = [this] { FormShow(); };
  OnResize = [this] { LayoutPanel(); };
  SetBounds(0, 0, 241, 282);
  SetVisible(false);
}

void TFrmList::LayoutPanel() {
  const int width = ClientWidth(), height = ClientHeight();
  // Held at 0 so that a window narrower than the panel gives the list no negative width.
  const int panelLeft = std::max(0, width - kPanelWidth);
  ListBox1.SetBounds(0, 0, panelLeft, height);
  // The button panel stands at the bottom of Panel1: when the window is lower than the panel,
  // its top buttons go out of sight above, as those of a bottom-aligned panel do.
  const int panelTop = height - kButtonPanelHeight;
  // Example: a client height of 250 puts the panel top at 38 and OK at 195; a height of 150 puts
  // Up at -58, out of sight.
  for (const PanelButton& b : kPanelButtons) {
    (this->*b.button).SetBounds(panelLeft + 5, panelTop + b.top, 55, 25);
  }
}

int TFrmList::SelectedRow() const {
  const int i = ListBox1.ItemIndex();
  // ItemIndex can name a focused line that is not selected; only a line that is both focused and
  // selected counts.
  return i >= 0 && ListBox1.Selected(i) ? i : -1;
}

void TFrmList::SelectRow(int index) {
  ListBox1.ClearSelection();
  ListBox1.SetSelected(index, true);
  ListBox1.SetItemIndex(index);
}

void TFrmList::ShowRows() {
  // Each row becomes one line, so RowValues must be at least as long as RowNames.
  std::string lines;
  for (std::size_t i = 0; i < RowNames.size(); ++i) {
    lines += zunt::lists::RowLine(RowNames[i], RowValues[i]) + "\n";
  }
  ListBox1.SetText(lines);
}

void TFrmList::AddRow(std::string_view name, std::string_view value) {
  // ShowRows replaces the whole text, so the scroll position and the selection are saved first and
  // put back; the new row goes last.
  const int selected = SelectedRow();
  const int top = ListBox1.TopIndex();
  RowNames.emplace_back(name);
  RowValues.emplace_back(value);
  ShowRows();
  ListBox1.SetTopIndex(top);
  if (selected >= 0) SelectRow(selected);
}

void TFrmList::SetRow(int index, std::string_view name, std::string_view value) {
  const std::size_t i = static_cast<std::size_t>(index);
  const int top = ListBox1.TopIndex();
  RowNames[i] = std::string(name);
  RowValues[i] = std::string(value);
  ShowRows();
  ListBox1.SetTopIndex(top);
  SelectRow(index);
}

void TFrmList::DeleteRow(int index) {
  // Only the scroll position is put back, not the selection.
  const int top = ListBox1.TopIndex();
  RowNames.erase(RowNames.begin() + index);
  RowValues.erase(RowValues.begin() + index);
  ShowRows();
  ListBox1.SetTopIndex(top);
}

void TFrmList::ClearRows() {
  RowNames.clear();
  RowValues.clear();
  ShowRows();
}

// The selection moves with the row to b, so repeated Up or Down presses keep moving the same row.
void TFrmList::ExchangeRows(int a, int b) {
  std::swap(RowNames[static_cast<std::size_t>(a)], RowNames[static_cast<std::size_t>(b)]);
  std::swap(RowValues[static_cast<std::size_t>(a)], RowValues[static_cast<std::size_t>(b)]);
  const int top = ListBox1.TopIndex();
  ShowRows();
  ListBox1.SetTopIndex(top);
  SelectRow(b);
}

void TFrmList::FillShortcutChoices(char letter, int excludedRow) {
  ui::ComboBox& box = FrmEdExt->CmbShortcut;
  // The entry editor's shortcut box is filled from all the rows' values, with the row being edited
  // left out through excludedRow.
  const std::vector<std::string> choices = zunt::lists::ShortcutChoices(RowValues, excludedRow);
  box.SetItems(choices);
  // A new row passes ' ', which finds the blank choice at index 0.
  box.SetItemIndex(zunt::lists::ShortcutChoiceIndex(choices, letter));
}

std::string TFrmList::EditedValue() const {
  const TFrmEdExt& editor = *FrmEdExt;
  // Only popup rows get the letter and the comma in front of the command.
  if (editor.EditKind != 1) return editor.EdtCmd.Text();
  return zunt::lists::PopupValue(editor.ShortcutText(), editor.EdtCmd.Text());
}

void TFrmList::ButNewClick() {
  TFrmEdExt& editor = *FrmEdExt;
  // A one-text entry starts with " " in its hidden command edit, so EntryProblem finds it filled
  // and the row's value matches the one RowOfLine gives.
  editor.FillEntryEditor(zunt::lists::kNewCaption, "", editor.EditKind == 2 ? " " : "");
  // Only the popup family shows the shortcut box.
  if (editor.CmbShortcut.Visible()) FillShortcutChoices(' ', -1);
  if (editor.ShowModal() != ui::mrOk) return;
  AddRow(editor.EdtExt.Text(), EditedValue());
}

void TFrmList::ButEditClick() {
  const int i = SelectedRow();
  if (i < 0) return;
  TFrmEdExt& editor = *FrmEdExt;
  const std::string& value = RowValues[static_cast<std::size_t>(i)];
  editor.FillEntryEditor(zunt::lists::kEditCaption, RowNames[static_cast<std::size_t>(i)], value);
  // An empty value has no letter: '\0' is no choice's first byte.
  if (editor.CmbShortcut.Visible()) FillShortcutChoices(value.empty() ? '\0' : value[0], i);
  if (editor.ShowModal() != ui::mrOk) return;
  // The edited row keeps its place and stays selected.
  SetRow(i, editor.EdtExt.Text(), EditedValue());
}

void TFrmList::ButDeleteClick() {
  const int i = SelectedRow();
  if (i < 0) return;
  // The question puts the row's name in front of the message, which starts with a line break.
  const std::string question = RowNames[static_cast<std::size_t>(i)] + zunt::lists::kDeleteQuestion;
  if (GetBackend().MessageBox(question, zunt::msg::kCaptionConfirm, ui::mbOkCancel) != ui::mrOk) {
    return;
  }
  DeleteRow(i);
}

void TFrmList::ButUpClick() {
  const int i = SelectedRow();
  // Nothing to do on the first row or when no row is selected.
  if (i <= 0) return;
  ExchangeRows(i, i - 1);
}

void TFrmList::ButDownClick() {
  const int i = SelectedRow();
  // Nothing to do on the last row or when no row is selected.
  if (i < 0 || i + 1 >= static_cast<int>(RowNames.size())) return;
  ExchangeRows(i, i + 1);
}

void TFrmList::ButOkClick() { SetModalResult(ui::mrOk); }

void TFrmList::ButCancelClick() { SetModalResult(ui::mrCancel); }

void TFrmList::ListBox1DblClick() { ButEditClick(); }

void TFrmList::ListBox1KeyDown(int& key, ui::ShiftState) {
  if (key == ui::vkReturn) {
    // Enter edits and Delete deletes the selected row; zeroing the key consumes it.
    key = 0;
    ButEditClick();
  } else if (key == ui::vkDelete) {
    key = 0;
    ButDeleteClick();
  } else if ((key == ui::vkDown || key == ui::vkUp) && SelectedRow() < 0 && !RowNames.empty()) {
    // With no row selected an arrow selects the first row, as in any single-select list.
    key = 0;
    SelectRow(0);
  }
}

void TFrmList::FormShow() {
  const ui::Rect desktop = GetBackend().DesktopArea();
  SetBounds(desktop.left + (desktop.width - Width()) / 2,
            desktop.top + (desktop.height - Height()) / 2, Width(), Height());
  ListBox1.SetFocus();
}
