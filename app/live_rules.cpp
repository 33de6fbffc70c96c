/*
 * Keeps the user's place across a re-listing and tells whether a re-listing changed anything. Name
 * gives the entry a line stands for. KeepPlace carries the old selected, current and top lines to
 * their entries in the fresh lines through a Finder. It counts twins so that the nth of several
 * equal names lands on the nth in the fresh list. SameLines compares rows of line, name and
 * trimmed info, first in order and then sorted.
 */
#include "app/live_rules.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace zunt {

std::string_view NamedLines::Name(int index) const {
  // Binary search needs entries ascending by index; a line without an entry names itself. With
  // entries {(3,"a")}, Name(3) gives "a" and Name(2) gives lines[2].
  const auto it = std::lower_bound(entries.begin(), entries.end(), index,
                                   [](const auto& entry, int i) { return entry.first < i; });
  if (it != entries.end() && it->first == index) return it->second;
  return lines[static_cast<std::size_t>(index)];
}

namespace {

// Finds entries among the fresh lines: a few by a plain scan, many through an index built once.
class Finder {
 public:
  explicit Finder(const NamedLines& lines) : lines_(lines) {}

  // The line of the nth (from 0) line naming name, or of the last one there is; -1 when none.
  int Find(std::string_view name, int nth) {
    int first = -1;
    // The first eight lookups scan from the top; from the ninth on, a hash index is built once and
    // reused.
    if (++asked_ <= kScans) {
      for (int i = 0; i < lines_.Count() && first < 0; ++i) {
        if (lines_.Name(i) == name) first = i;
      }
    } else {
      if (index_.empty()) Build();
      const auto it = index_.find(name);
      first = it == index_.end() ? -1 : it->second;
    }
    if (first < 0) return -1;
    // Twins (a file gathered by two patterns) stand together.
    int at = first;
    while (nth-- > 0 && at + 1 < lines_.Count() && lines_.Name(at + 1) == name) ++at;
    // With fewer twins than nth, the walk stops at the last one: twins at 5 and 6 with nth 3 give
    // 6.
    return at;
  }

 private:
  static constexpr int kScans = 8;
  void Build() {
    index_.reserve(static_cast<std::size_t>(lines_.Count()));
    // emplace keeps the first line for a repeated name, so the index finds the same first twin the
    // scan does.
    for (int i = 0; i < lines_.Count(); ++i) index_.emplace(lines_.Name(i), i);
  }
  const NamedLines& lines_;
  int asked_ = 0;
  // Its keys view the strings behind lines_, so the Finder must not outlive the NamedLines it was
  // given.
  std::unordered_map<std::string_view, int> index_;
};

// Which of the twins before it a line is (0 for the first line naming its entry).
int TwinNumber(const NamedLines& lines, int index) {
  int n = 0;
  const std::string_view name = lines.Name(index);
  while (index - n > 0 && lines.Name(index - n - 1) == name) ++n;
  return n;
}

int Follow(const NamedLines& before, int index, Finder& after) {
  // A place of -1 (no current line) follows to -1.
  if (index < 0 || index >= before.Count()) return -1;
  return after.Find(before.Name(index), TwinNumber(before, index));
}

// The fresh line of the first line from index down that stays, else of the last one above it.
int Nearest(const NamedLines& before, int index, Finder& after) {
  for (int i = index; i < before.Count(); ++i) {
    if (const int at = Follow(before, i, after); at >= 0) return at;
  }
  // min keeps the upward search inside the list when index lies past its end.
  for (int i = std::min(index, before.Count()) - 1; i >= 0; --i) {
    if (const int at = Follow(before, i, after); at >= 0) return at;
  }
  return -1;
}

}  // namespace

ListPlace KeepPlace(const NamedLines& before, const ListPlace& place, const NamedLines& after,
                    int rows) {
  ListPlace kept;
  const int count = after.Count();
  // An empty fresh list leaves no selection, no current line and top 0.
  if (count == 0) return kept;
  Finder finder(after);
  for (const int index : place.selected) {
    if (const int at = Follow(before, index, finder); at >= 0) kept.selected.push_back(at);
  }
  // Two old lines can follow to one fresh twin, so duplicates go; sorting keeps selected
  // ascending.
  std::sort(kept.selected.begin(), kept.selected.end());
  kept.selected.erase(std::unique(kept.selected.begin(), kept.selected.end()), kept.selected.end());

  const int current = Follow(before, place.itemIndex, finder);
  if (current >= 0) {
    kept.itemIndex = current;
  } else if (place.itemIndex >= 0) {
    const int nearest = Nearest(before, place.itemIndex, finder);
    // When nothing stays, the same row is kept, cut to the list: row 7 of a fresh list of 4 gives
    // 3.
    kept.itemIndex = nearest >= 0 ? nearest : std::min(place.itemIndex, count - 1);
    // binary_search relies on place.selected being ascending.
    const bool wasSelected =
        std::binary_search(place.selected.begin(), place.selected.end(), place.itemIndex);
    if (wasSelected && kept.selected.empty()) kept.selected.push_back(kept.itemIndex);
  }

  const int top = Nearest(before, std::max(place.topIndex, 0), finder);
  kept.topIndex = std::clamp(top, 0, count - 1);
  rows = std::max(rows, 1);
  if (kept.itemIndex >= 0 && kept.itemIndex < kept.topIndex) kept.topIndex = kept.itemIndex;
  if (kept.itemIndex >= kept.topIndex + rows) kept.topIndex = kept.itemIndex - rows + 1;
  return kept;
}

namespace {

std::string_view Trimmed(std::string_view info) {
  while (!info.empty() && info.back() == ' ') info.remove_suffix(1);
  return info;
}

}  // namespace

bool SameLines(const NamedLines& a, const text::Lines& aInfos, const NamedLines& b,
               const text::Lines& bInfos) {
  if (a.Count() != b.Count() || aInfos.size() != bInfos.size()) return false;
  // An index past the infos reads as empty, and trailing spaces never count.
  const auto info = [](const text::Lines& infos, int i) {
    return static_cast<std::size_t>(i) < infos.size() ? Trimmed(infos[static_cast<std::size_t>(i)])
                                                      : std::string_view();
  };
  using Row = std::tuple<std::string_view, std::string_view, std::string_view>;
  const auto rows = [&](const NamedLines& n, const text::Lines& infos) {
    std::vector<Row> out;
    out.reserve(static_cast<std::size_t>(n.Count()));
    for (int i = 0; i < n.Count(); ++i) {
      out.emplace_back(n.lines[static_cast<std::size_t>(i)], n.Name(i), info(infos, i));
    }
    return out;
  };
  std::vector<Row> ra = rows(a, aInfos), rb = rows(b, bInfos);
  // The in-order compare is the quick case; sorting then compares the rows as multisets, with
  // repeated rows counted.
  if (ra == rb) return true;
  std::sort(ra.begin(), ra.end());
  std::sort(rb.begin(), rb.end());
  return ra == rb;
}

}  // namespace zunt
