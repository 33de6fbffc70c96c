#include "fileops/list_patch.h"

#include <algorithm>

#include "ui/control.h"

namespace zunt {

ListState ReadList(const ui::ListBox& list) {
  ListState state;
  state.lines = list.Items();
  state.entries = list.GetEntryLines();
  state.selected.resize(state.lines.size());
  for (int i = 0; i < list.Count(); ++i)
    state.selected[static_cast<std::size_t>(i)] = list.Selected(i);
  state.itemIndex = list.ItemIndex();
  state.topIndex = list.TopIndex();
  return state;
}

void WriteList(ui::ListBox& list, const ListState& state) {
  list.SetLines(state.lines);
  list.SetEntryLines(state.entries);
  for (std::size_t i = 0; i < state.selected.size(); ++i) {
    if (state.selected[i]) list.SetSelected(static_cast<int>(i), true);
  }
  list.SetItemIndex(state.itemIndex);
  list.SetTopIndex(state.topIndex);
}

namespace {

// The entry lines from index on move by step; the one at index itself goes when step is 0 or
// less.
void ShiftEntries(ListState& state, int index, int step) {
  auto& entries = state.entries;
  if (step <= 0) {
    std::erase_if(entries, [index](const auto& entry) { return entry.first == index; });
  }
  for (auto& entry : entries) {
    if (entry.first >= index) entry.first += step;
  }
}

}  // namespace

std::string_view EntryLine(const ListState& state, int index) {
  for (const auto& [at, line] : state.entries) {
    if (at == index) return line;
  }
  return state.lines[static_cast<std::size_t>(index)];
}

void ReplaceLine(ListState& state, int index, std::string line) {
  if (index < 0 || index >= static_cast<int>(state.lines.size())) return;
  state.lines.replace(static_cast<std::size_t>(index), line);
  ShiftEntries(state, index, 0);
}

void InsertLine(ListState& state, int index, std::string line) {
  const int count = static_cast<int>(state.lines.size());
  const int at = std::clamp(index, 0, count);
  state.lines.insert(static_cast<std::size_t>(at), line);
  ShiftEntries(state, at, 1);
  state.selected.insert(state.selected.begin() + at, false);
  if (state.itemIndex >= at) ++state.itemIndex;
}

void RemoveLine(ListState& state, int index) {
  const int count = static_cast<int>(state.lines.size());
  if (index < 0 || index >= count) return;
  state.lines.erase(static_cast<std::size_t>(index));
  ShiftEntries(state, index, -1);
  state.selected.erase(state.selected.begin() + index);
  if (state.itemIndex > index) --state.itemIndex;
  state.itemIndex = std::min(state.itemIndex, count - 2);
  state.topIndex = std::clamp(state.topIndex, 0, std::max(0, count - 2));
}

}  // namespace zunt
