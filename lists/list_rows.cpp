/*
 * Text rules shared by the list editor and the main window: settings lines become rows
 * (RowOfLine), rows become list-box lines (RowLine) and then settings lines again (WriteRows).
 * Popup values get their letter and comma here, and entries and picked programs are checked or
 * shaped. None of the functions keeps state.
 */
#include "lists/list_rows.h"

#include <algorithm>

#include "lists/list_texts.h"
#include "text/sjis.h"

namespace zunt::lists {

std::string RowLine(std::string_view name, std::string_view value) {
  return std::string(name) + kRowSeparator + std::string(value);
}

std::vector<std::string> ShortcutChoices(const text::StringList& rowValues, int excludedRow) {
  // Index 0, the blank, stands for no shortcut and is always offered.
  std::vector<std::string> choices{" "};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter == 'D' || letter == 'O') continue;
    bool taken = false;
    for (std::size_t i = 0; i < rowValues.size() && !taken; ++i) {
      // Example: values "A,notepad" and "B,calc" with excludedRow 1 offer " ", B, C, E, F and so
      // on, without A, D and O.
      taken =
          static_cast<int>(i) != excludedRow && !rowValues[i].empty() && rowValues[i][0] == letter;
    }
    if (!taken) choices.emplace_back(1, letter);
  }
  return choices;
}

int ShortcutChoiceIndex(const std::vector<std::string>& choices, char letter) {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (!choices[i].empty() && choices[i][0] == letter) return static_cast<int>(i);
  }
  return -1;
}

std::string PopupValue(std::string_view letter, std::string_view command) {
  return std::string(letter.empty() ? std::string_view(" ") : letter) + "," + std::string(command);
}

Row RowOfLine(std::string_view line, std::string_view prefix, bool singleText) {
  const std::string_view rest = line.substr(std::min(prefix.size(), line.size()));
  const std::size_t eq = rest.find('=');
  Row row;
  if (eq == std::string_view::npos) {
    // No "=": the whole rest is the value and the name stays empty.
    row.value = std::string(rest);
  } else {
    row.name = std::string(rest.substr(0, eq));
    row.value = std::string(rest.substr(eq + 1));
  }
  if (singleText) {
    // For the go line "Go1=C:\Work\" the name becomes "C:\Work\" and the number "1" is dropped.
    row.name = std::move(row.value);
    row.value = " ";
  }
  return row;
}

void WriteRows(text::StringList& settings, std::string_view prefix, bool numbered,
               const text::StringList& names, const text::StringList& values) {
  int number = 0;
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    const std::string& value = numbered ? names[i] : values[i];
    if (value.empty()) continue;
    // The number grows only on rows that write, so the numbers stay unbroken: names "C:\A", "",
    // "D:\" give Go1 and Go2.
    const std::string name = std::string(prefix) + (numbered ? std::to_string(++number) : names[i]);
    text::Assign(settings, name, value);
  }
}

std::string_view EntryProblem(int editKind, std::string_view name, std::string_view command) {
  if (name.empty() || command.empty()) return kFieldEmpty;
  const auto control = [](std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  };
  if (control(name) || control(command)) return kControlCharacter;
  // "=" is never a trail byte, so a plain search finds only the character.
  if (editKind != 2 && name.find('=') != std::string_view::npos) return kEqualsInName;
  return {};
}

std::string ProgramCommand(std::string_view systemPath) {
  std::string command(systemPath);
  // The search ignores letter case and covers the whole path: "C:\bin\tool" becomes
  // "C:\bin\tool.exe", while "C:\X.EXE" stays as it is.
  if (text::Find(text::ToLowerAscii(command), ".exe") == text::npos) command += ".exe";
  return command;
}

}  // namespace zunt::lists
