// Rules of the rows the list editor shows and of the settings lines they come from and go to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/strlist.h"

namespace zunt::lists {

// What a list-box line of the editor shows: the name, a full-width space, the value.
std::string RowLine(std::string_view name, std::string_view value);

// The shortcut letters a popup row may take: " " (none), then A to Z without D and O (the
// main window's Ctrl+D and Ctrl+O) and without the letters that other rows' values begin
// with; the row at excludedRow (or none, -1) keeps its own letter on offer.
std::vector<std::string> ShortcutChoices(const text::StringList& rowValues, int excludedRow);
// The index of the choice that begins with letter, -1 when none does.
int ShortcutChoiceIndex(const std::vector<std::string>& choices, char letter);
// A popup row's value: the letter, ",", the command. No letter chosen is no shortcut, " ",
// so that the command always starts at the third byte.
std::string PopupValue(std::string_view letter, std::string_view command);

struct Row {
  std::string name, value;
  bool operator==(const Row&) const = default;
};
// The row of a family line. A single-text family (go, mask) shows the line's value as the name
// and one blank as the value.
Row RowOfLine(std::string_view line, std::string_view prefix, bool singleText);

// Writes the rows into settings by the assignment rule, in row order: prefix + name = value,
// or for the numbered families prefix + 1, 2, ... = name. A row that would write an empty
// value writes nothing (an empty assignment would delete some other line) and takes no number.
void WriteRows(text::StringList& settings, std::string_view prefix, bool numbered,
               const text::StringList& names, const text::StringList& values);

// What is wrong with an entry about to be confirmed, or an empty text: a field left empty, a
// control character (a line break would split the settings line), or "=" in the name of an
// extension or popup entry (it would end the key early).
std::string_view EntryProblem(int editKind, std::string_view name, std::string_view command);

// The command text of a program chosen in the file dialog: its system path, marked as a
// program by ".exe" when it holds none (the launcher looks the name up again without it).
std::string ProgramCommand(std::string_view systemPath);

}  // namespace zunt::lists
