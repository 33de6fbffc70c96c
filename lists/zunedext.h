// The entry editor: one row of the list editor, created or changed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/form.h"

// The families the entry editor is set up for.
enum EntryFamily : int { kFamilyExt = 0, kFamilyPopup = 1, kFamilyGo = 2, kFamilyMask = 3 };

class TFrmEdExt : public ui::Form {
 public:
  // systemPathOf turns the host path the file dialog gives into a system path; none keeps it.
  TFrmEdExt(ui::Backend& backend, std::function<std::string(std::string_view)> systemPathOf);

  ui::Label LblName{this};
  ui::Label LblValue{this};
  ui::Label LblPeriod{this};
  ui::Label LblShortcut{this};
  ui::Label LblExeHint{this};
  ui::Edit EdtExt{this};
  ui::Edit EdtCmd{this};
  ui::Button ButOk{this};
  ui::Button Button2{this};
  ui::Button ButBrowse{this};
  ui::ComboBox CmbShortcut{this};

  // 0 extension (name, command), 1 popup (name, shortcut and command), 2 one text (go, mask).
  int EditKind = 0;

  void SetupEntryEditor(int family);
  void FillEntryEditor(std::string_view caption, std::string_view name, std::string_view value);
  // The shortcut box's chosen text; empty when nothing is chosen.
  std::string ShortcutText() const;

  void ButOkClick();
  void Button2Click();
  void EdtExtKeyDown(int& key, ui::ShiftState shift);
  void ButBrowseClick();
  void FormShow();

 private:
  std::function<std::string(std::string_view)> systemPathOf_;
};
