// The list patched in place after a rename, a new folder or a delete, without reading the
// folder again: lines, selection marks, the current line and the top line move together.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/lines.h"

namespace ui {
class ListBox;
}

namespace zunt {

struct ListState {
  text::Lines lines;
  std::vector<bool> selected;
  int itemIndex = -1;  // the current line
  int topIndex = 0;
  // The lines that name their entry otherwise than as shown, by index (ui::ListBox).
  std::vector<std::pair<int, std::string>> entries{};
  bool operator==(const ListState&) const = default;
};

ListState ReadList(const ui::ListBox& list);
void WriteList(ui::ListBox& list, const ListState& state);

// The line as a path names its entry.
std::string_view EntryLine(const ListState& state, int index);

// The line at index takes a new text, which names its entry as shown; it keeps its place,
// mark and focus.
void ReplaceLine(ListState& state, int index, std::string line);
// A new line goes in at index (the top when index is -1): the line there and every line below
// move down one, with their marks and the focus.
void InsertLine(ListState& state, int index, std::string line);
// The line at index goes; the lines below move up. The focus stays on its line, or on the one
// that takes the removed line's place.
void RemoveLine(ListState& state, int index);

}  // namespace zunt
