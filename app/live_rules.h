// Pure rules of a list that follows its folder: where the user stands in fresh lines.
#pragma once

#include <string_view>
#include <vector>

#include "app/listing_rules.h"
#include "text/lines.h"

namespace zunt {

// Lines with the entries they name (a tagged name's line names its entry otherwise than shown).
struct NamedLines {
  const text::Lines& lines;
  const EntryLines& entries;  // by index, ascending
  std::string_view Name(int index) const;
  int Count() const { return static_cast<int>(lines.size()); }
};

// Where the user stood in the list shown before a re-listing.
struct ListPlace {
  std::vector<int> selected;  // ascending
  int itemIndex = -1;         // the current line
  int topIndex = 0;
  bool operator==(const ListPlace&) const = default;
};

// The same place in the fresh lines: the current and the selected lines stay on the entries
// they name. A current line whose entry has gone passes to the next line that stays (else the
// last one that stays before it), and takes the selection when no selected line stays. The top
// line stays on its entry (lines added or removed above it move it), as far as the current line
// stays in view among rows lines.
ListPlace KeepPlace(const NamedLines& before, const ListPlace& place, const NamedLines& after,
                    int rows);

// Whether two listings give the same lines with the same infos, whatever their order: a list
// patched by a command of our own then stays as it stands.
bool SameLines(const NamedLines& a, const text::Lines& aInfos, const NamedLines& b,
               const text::Lines& bInfos);

}  // namespace zunt
