// The incremental search, step by step: the typed bytes, the line each step leaves current and
// the position that follows.
#include "app/incremental_search.h"

#include <gtest/gtest.h>

namespace {

using Lines = text::Lines;

struct Typing {
  Lines lines;
  int current;
  std::string typed;
  std::vector<int> currentAfterEach;  // the current line after each typed byte
  std::int32_t posAfter;
};

TEST(IncrementalSearch, TypedBytesMoveTheCurrentLine) {
  const Lines docs = {"<..>", "<docs>", "readme.txt", "report.doc"};
  const Typing cases[] = {
      // A first letter; the second byte of the same line; a later line whose third byte
      // matches and whose second is the byte matched last.
      {docs, 0, "rep", {2, 2, 3}, 4},
      // A folder line's name starts after its bracket; letter case does not count.
      {docs, 0, "do", {1, 1}, 3},
      {docs, 0, "REA", {2, 2, 2}, 4},
      // A blank matches "_", "-" and a blank.
      {{"<..>", "my_file"}, 0, "my ", {1, 1, 1}, 4},
      {{"<..>", "my-file"}, 0, "my ", {1, 1, 1}, 4},
      {{"a b", "a_b"}, 0, "a ", {0, 0}, 3},
      // Only the one byte before the position is compared with the last match.
      {{"abx", "zbc"}, 0, "abc", {0, 0, 1}, 4},
      // Lines above the current one are never searched; a failed step starts again from the
      // first position, and from the current line.
      {docs, 3, "d", {3}, 1},
      {docs, 0, "rx", {2, 2}, 1},
      {docs, 0, "rxr", {2, 2, 2}, 2},
      // A line shorter than the position is passed over.
      {{"ab", "a", "abc"}, 0, "abc", {0, 0, 2}, 4},
      // The parent line's dots and a drive line's letter.
      {docs, 0, ".", {0}, 2},
      {{"<..>", "b.txt", "<C:>", "<D:>"}, 0, "d", {3}, 2},
      // Both bytes of a double-byte character match nothing and start again, even a second
      // byte that looks like a letter (0x83 0x41 is a katakana A); the letter after it
      // searches again (0x61 is a). A single-byte katakana (0xB1) is no lead byte.
      {{"<..>", "rapid", "apple"}, 0, "r\x83\x41", {1, 1, 1}, 1},
      {{"<..>", "apple"}, 0, "\x83\x41\x82\xa0\x61", {0, 0, 0, 0, 1}, 2},
      {{"<..>", "apple"}, 0, "\xb1\x61", {0, 1}, 2},
      // A double-byte character in a line is never matched byte by byte.
      {{"\x83\x41\x83\x43", "A"}, 0, "a", {1}, 2},
      // Control bytes, a tab and DEL start again.
      {docs, 0, "re\x7fre", {2, 2, 2, 2, 2}, 3},
      {docs, 0, "r\tr", {2, 2, 2}, 2},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Typing& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": " + c.typed);
    zunt::SearchState state{1, 0};
    int current = c.current;
    std::vector<int> seen;
    for (char typed : c.typed) {
      const zunt::SearchStep step = zunt::IncrementalSearch(c.lines, current, state, typed);
      state = step.state;
      if (step.line >= 0) current = step.line;
      seen.push_back(current);
    }
    EXPECT_EQ(seen, c.currentAfterEach);
    EXPECT_EQ(state.pos, c.posAfter);
  }
}

TEST(IncrementalSearch, AStepRemembersTheUpperCasedByteItMatched) {
  const Lines lines = {"<..>", "my_file"};
  const zunt::SearchStep first = zunt::IncrementalSearch(lines, 0, {1, 0}, 'm');
  EXPECT_EQ(first.line, 1);
  EXPECT_EQ(first.state, (zunt::SearchState{2, 'M'}));
  // A blank that matched "_" remembers "_": the next byte is compared with it.
  const zunt::SearchStep blank = zunt::IncrementalSearch(lines, 1, {3, 'Y'}, ' ');
  EXPECT_EQ(blank.state, (zunt::SearchState{4, '_'}));
  // A failed step and a step without a current line keep the last matched byte.
  EXPECT_EQ(zunt::IncrementalSearch(lines, 1, {2, 'M'}, 'q').state, (zunt::SearchState{1, 'M'}));
  EXPECT_EQ(zunt::IncrementalSearch(lines, -1, {2, 'M'}, 'y').line, -1);
  EXPECT_EQ(zunt::IncrementalSearch(lines, -1, {2, 'M'}, 'y').state, (zunt::SearchState{1, 'M'}));
}

TEST(IncrementalSearch, KeysOutsideDigitsLettersAndKeypadStartANewSearch) {
  const struct {
    int key;
    bool starts;
  } cases[] = {
      {8, true},   {13, true},  {16, true},  {27, true},  {31, true},  {32, false},
      {37, true},  {40, true},  {46, true},  {47, true},  {48, false}, {57, false},
      {65, false}, {90, false}, {91, false}, {95, false}, {96, false}, {111, false},
      {112, true}, {186, true}, {189, true}, {190, true}, {226, true}, {0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(zunt::StartsNewSearch(c.key), c.starts) << c.key;
}

}  // namespace
