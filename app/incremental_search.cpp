#include "app/incremental_search.h"

#include <algorithm>
#include <optional>

#include "text/sjis.h"

namespace zunt {

namespace {

unsigned char UpperByte(char c) { return static_cast<unsigned char>(text::UpperAscii(c)); }

// The upper-cased byte of the line's name at byte pos (from 1) when the line matches the typed
// byte there: the same letter, or "_" or "-" for a blank; after a first step the byte before
// it must be the one matched last.
std::optional<unsigned char> MatchAt(std::string_view line, std::int32_t pos,
                                     std::int32_t lastMatch, unsigned char typed) {
  const std::size_t skip = !line.empty() && line[0] == '<' ? 1 : 0;
  const std::size_t p = static_cast<std::size_t>(pos) + skip;
  if (line.size() < p) return std::nullopt;
  const unsigned char x = UpperByte(line[p - 1]);
  if (x != typed && !(typed == ' ' && (x == '_' || x == '-'))) return std::nullopt;
  if (pos > 1 && UpperByte(line[p - 2]) != lastMatch) return std::nullopt;
  return x;
}

}  // namespace

SearchStep IncrementalSearch(const text::Lines& lines, int current, const SearchState& state,
                             char c) {
  SearchStep step{-1, state};
  step.state.pos = 1;
  const auto byte = static_cast<unsigned char>(c);
  step.state.trailDue = !state.trailDue && text::IsLeadByte(byte);
  if (state.trailDue || current < 0 || byte < 32 || byte >= 127) return step;
  const std::int32_t pos = std::max(state.pos, 1);
  for (std::size_t i = static_cast<std::size_t>(current); i < lines.size(); ++i) {
    if (auto x = MatchAt(lines[i], pos, state.lastMatch, UpperByte(c))) {
      step.line = static_cast<int>(i);
      step.state = {pos + 1, *x, false};
      return step;
    }
  }
  return step;
}

}  // namespace zunt
