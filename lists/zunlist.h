// The list editor: the entries of one settings family as rows to reorder, add, change, delete.
#pragma once

#include <string_view>

#include "text/strlist.h"
#include "ui/form.h"

class TFrmEdExt;

class TFrmList : public ui::Form {
 public:
  explicit TFrmList(ui::Backend& backend);

  ui::ListBox ListBox1{this};
  ui::Button ButUp{this};
  ui::Button ButDown{this};
  ui::Button ButNew{this};
  ui::Button ButEdit{this};
  ui::Button ButDelete{this};
  ui::Button ButOk{this};
  ui::Button ButCancel{this};

  // The entry editor, created after this form (set by the program entry).
  TFrmEdExt* FrmEdExt = nullptr;

  // The rows, index for index with the lines of ListBox1.
  text::StringList RowNames;
  text::StringList RowValues;

  void AddRow(std::string_view name, std::string_view value);
  void SetRow(int index, std::string_view name, std::string_view value);
  void DeleteRow(int index);
  void ClearRows();
  void FillShortcutChoices(char letter, int excludedRow);
  // The selected row, -1 when none.
  int SelectedRow() const;

  void ButNewClick();
  void ButEditClick();
  void ButDeleteClick();
  void ButUpClick();
  void ButDownClick();
  void ButOkClick();
  void ButCancelClick();
  void ListBox1DblClick();
  void ListBox1KeyDown(int& key, ui::ShiftState shift);
  void FormShow();

 private:
  void SelectRow(int index);
  void ShowRows();
  void ExchangeRows(int a, int b);
  // The value of the row the entry editor holds.
  std::string EditedValue() const;
  // Panel1 on the right, 65 wide, its buttons kept to the bottom; the list takes the rest.
  void LayoutPanel();
};
