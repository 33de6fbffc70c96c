// The incremental search of the list: each typed byte moves to the first line, from the current
// one downward, whose name has that byte at the search position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/lines.h"

namespace zunt {

struct SearchState {
  std::int32_t pos = 1;        // byte of a line's name compared next, from 1; 1 starts a search
  std::int32_t lastMatch = 0;  // the upper-cased byte the last step matched
  bool trailDue = false;       // the next byte is the second one of a double-byte character
  bool operator==(const SearchState&) const = default;
};

struct SearchStep {
  int line = -1;  // the matched line, -1 when none matched (the selection stays)
  SearchState state;
};

// One typed byte c with the current line `current` (-1 when none). A control byte, either byte
// of a double-byte character (its second may look like a letter) or no current line start a
// new search and match nothing.
SearchStep IncrementalSearch(const text::Lines& lines, int current, const SearchState& state,
                             char c);

// Whether a key going down ends the search in progress: every key but the space bar and those
// from 48 to 111 (digits, letters, keypad), so punctuation keys start afresh.
constexpr bool StartsNewSearch(int key) { return (key < 48 || key > 111) && key != 32; }

}  // namespace zunt
