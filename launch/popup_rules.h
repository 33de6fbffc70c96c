// The rules of the popup programs: the menu items a "Pop" settings line makes, their
// shortcuts and commands, and the paths "run on selection" passes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/types.h"

namespace launch {

struct PopupEntry {
  std::string caption;  // the name after "Pop", "&" mark included
  char letter = ' ';    // the value's first byte; a blank for none
};

// The item of a settings line "Pop" + caption + "=" + value ("Pop" in any letter case, as the
// list editor reads the family); none for other lines and for a line without "=". An empty
// value has no letter.
std::optional<PopupEntry> PopupEntryOf(std::string_view settingsLine);

// Ctrl and the letter's own code as the key; none for a blank or a code of 0x80 and above.
ui::ShortCut PopupShortCut(char letter);

// The command of a "Pop" value: the value without its first two characters (the letter and
// the comma); empty when it has fewer.
std::string PopupCommandOf(std::string_view value);

// The path a selected line stands for when a program runs on the selection: a file or
// folder in currentDir; a drive line its root.
std::string RunPathOf(std::string_view currentDir, std::string_view line);

}  // namespace launch
