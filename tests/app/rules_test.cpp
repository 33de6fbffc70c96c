/*
 * Tests the pure rules behind the listing and the settings: time text, strict integer parsing, the
 * shown window bounds, sort keys and sort order, folder names and accelerator marks. The
 * sort-order tests build their own expected order with ReferenceSort: each key is padded to one
 * width (right-aligned for size, left-aligned otherwise), joined to its line and ordered by
 * text::Collate. They then check that zunt::SortByKeys, reached through ListingSort, and
 * zunt::SortBySharedKey give the same lines and infos. Hand-picked hostile names and seeded random
 * names feed both sides, and Joined flattens each list so a mismatch shows whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/listing_rules.h"
#include "app/settings_rules.h"
#include "lists/accelerator.h"
#include "text/sjis.h"

namespace {

// The year keeps only its last four digits, so 12345 shows as "2345". All-zero fields still show
// in full width as "0000/00/00 00:00:00".
TEST(FileTimes, ShowAsFourDigitYearAndTwoDigitFields) {
  const struct {
    platform::FileTime time;
    const char* shown;
  } cases[] = {
      {{2020, 1, 2, 3, 4, 6}, "2020/01/02 03:04:06"},
      {{1970, 12, 31, 23, 59, 58}, "1970/12/31 23:59:58"},
      {{12345, 6, 7, 8, 9, 10}, "2345/06/07 08:09:10"},
      {{0, 0, 0, 0, 0, 0}, "0000/00/00 00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(zunt::FormatFileTime(c.time), c.shown);
}

// Only optional sign and digits pass, within the 32-bit range: "2147483648" is one past INT32_MAX
// and fails. Leading blanks, fractions, trailing letters, the empty text and a lone "-" fail too.
TEST(StrictInt, AcceptsOnlyPlainDecimalIntegers) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},
      {"-12", true, -12},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"abc", false, 0},
      {"12a", false, 0},
      {" 12", false, 0},
      {"1.5", false, 0},
      {"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    const auto v = zunt::ParseStrictInt(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // The value is compared only when both the case and the parse say it is valid, so an empty
    // optional is never dereferenced. A wrong success or failure is reported once, by the
    // has_value check above.
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

// The cases show width and height raised to at least 120. A window past the desktop's edge is
// pulled back: 1900 + 120 > 1920 gives left 1920 - 120 = 1800, and 1070 gives top 1080 - 120 =
// 960. A window larger than the desktop takes the desktop's rectangle. With an empty desktop only
// the minimum size applies, and left -7 stays.
TEST(ShownBounds, AtLeastTheSmallestUsableWindowAndOnTheDesktop) {
  const ui::Rect desk{0, 0, 1920, 1080};
  const struct {
    ui::Rect in, desk, out;
  } cases[] = {
      {{179, 104, 137, 241}, desk, {179, 104, 137, 241}},
      {{179, 104, -2147483643, 1}, desk, {179, 104, 120, 120}},
      {{1900, 1070, 0, 0}, desk, {1800, 960, 120, 120}},
      {{5, 5, 3000, 3000}, desk, {0, 0, 1920, 1080}},
      // A desktop smaller than the smallest window wins.
      {{5, 5, 10, 10}, {0, 0, 100, 80}, {0, 0, 100, 80}},
      // No desktop known: only the minimum.
      {{-7, 9, 10, 10}, {}, {-7, 9, 120, 120}},
  };
  for (const auto& c : cases) {
    const ui::Rect r = zunt::ShownBounds(c.in, c.desk);
    EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top << " " << c.in.width << "x" << c.in.height;
  }
}

// By name every line gets the shared key. By extension a file gets its extension, while the parent
// entry flagged true gets the shared key. By time the parent gets all zeros, and by size the
// number passes 32 bits. Kind 7 falls back to the shared key.
TEST(SortKeys, KeysPerOrder) {
  platform::SearchRec file{"a.cpp", platform::faArchive, 5368709120LL, {2200, 12, 31, 23, 59, 58}};
  platform::SearchRec parent{"..", platform::faDirectory, 0, {1970, 1, 1, 0, 0, 0}};
  EXPECT_EQ(zunt::SortKeyOf(zunt::kByName, false, file, "dir"), "dir");
  EXPECT_EQ(zunt::SortKeyOf(zunt::kByExtension, false, file, "dir"), ".cpp");
  EXPECT_EQ(zunt::SortKeyOf(zunt::kByExtension, true, parent, "dir"), "dir");
  EXPECT_EQ(zunt::SortKeyOf(zunt::kByTime, false, file, "dir"), "2200/12/31 23:59:58");
  EXPECT_EQ(zunt::SortKeyOf(zunt::kByTime, true, parent, "dir"), "0000/00/00 00:00:00");
  EXPECT_EQ(zunt::SortKeyOf(zunt::kBySize, false, file, "dir"), "5368709120");
  EXPECT_EQ(zunt::SortKeyOf(7, false, file, "dir"), "dir");
}

// Size keys compare right-aligned, "  5" < " 40" < "300", so the order is numeric. The infos drop
// the blanks, the keys list is emptied, and the sorted lines follow the "<..>" already there.
TEST(SortKeys, SizeOrderIsNumericAndInfosLoseTheirPadding) {
  const text::Lines lines = {"c", "a", "b"};
  text::Lines keys = {"300", "5", "40"};
  text::Lines infos, sorted = {"<..>"};
  zunt::SortByKeys(zunt::kBySize, lines, keys, infos, sorted);
  EXPECT_EQ(sorted, (text::Lines{"<..>", "a", "b", "c"}));
  EXPECT_EQ(infos, (text::Lines{"5", "40", "300"}));
  EXPECT_TRUE(keys.empty());
}

// Keys are padded on the right to width 4, so the empty key becomes four blanks and sorts first: "
// z", then ".c  b.c", then ".cppa.cpp". Here the infos keep the padding.
TEST(SortKeys, ExtensionOrder) {
  const text::Lines lines = {"a.cpp", "z", "b.c"};
  text::Lines keys = {".cpp", "", ".c"};
  text::Lines infos, sorted;
  zunt::SortByKeys(zunt::kByExtension, lines, keys, infos, sorted);
  EXPECT_EQ(sorted, (text::Lines{"z", "b.c", "a.cpp"}));
  EXPECT_EQ(infos, (text::Lines{"    ", ".c  ", ".cpp"}));
}

// The order every listing must keep: padded key and line weighed as one text by the collation,
// their raw bytes deciding between equal weights; and each line's info, its padded key.
struct Sorted {
  text::Lines lines, infos;
};

// Width starts at 1, so even all-empty keys pad to one blank. Example: size keys "5", "40" and
// "300" give width 3 and padded keys "  5", " 40" and "300".
Sorted ReferenceSort(std::int32_t sortKind, const std::vector<std::string>& lines,
                     const std::vector<std::string>& keys) {
  std::size_t width = 1;
  for (const std::string& k : keys) width = std::max(width, k.size());
  const bool right = sortKind == zunt::kBySize;
  std::vector<std::string> padded;
  for (const std::string& k : keys) {
    const std::string blanks(width - k.size(), ' ');
    padded.push_back(right ? blanks + k : k + blanks);
  }
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Padded key and line are compared as one text, so the key decides first and the line only
    // among equal keys.
    return text::Collate(padded[a] + lines[a], padded[b] + lines[b]) < 0;
  });
  Sorted out;
  for (const std::size_t i : order) {
    out.lines.push_back(lines[i]);
    std::string_view info = padded[i];
    // For a key that is all blanks, find_first_not_of returns npos. The min clamps it to the size,
    // so the info becomes empty instead of remove_prefix going past the end.
    if (right) info.remove_prefix(std::min(info.find_first_not_of(' '), info.size()));
    out.infos.push_back(info);
  }
  return out;
}

// Copies into text::Lines because SortByKeys takes and fills that type. The infos and lines come
// back in the listing's order.
Sorted ListingSort(std::int32_t sortKind, const std::vector<std::string>& lines,
                   const std::vector<std::string>& keys) {
  text::Lines lineList, keyList;
  for (const std::string& l : lines) lineList.push_back(l);
  for (const std::string& k : keys) keyList.push_back(k);
  Sorted out;
  zunt::SortByKeys(sortKind, lineList, keyList, out.infos, out.lines);
  return out;
}

// Each line is followed by "|", so line boundaries stay visible in the joined text: "ab","c" and
// "a","bc" differ.
std::string Joined(const text::Lines& lines) {
  std::string all;
  for (const std::string_view l : lines) all.append(l).append("|");
  return all;
}

TEST(SortOrder, HostileNamesKeepTheCollationOrder) {
  // Names that agree for four or eight bytes and differ just after, end just there, differ in
  // letter case only, repeat exactly, or hold double-byte characters across those places
  // (trail bytes 0x5C and 0x40, a lead byte with nothing after it).
  const std::vector<std::string> names = {"abcd",
                                          "abcd ",
                                          "abcde",
                                          "abc",
                                          "ABCD",
                                          "abcD",
                                          "abcd.txt",
                                          "abcdabcd",
                                          "abcdabcdX",
                                          "abcdabcd",
                                          "abcdabcd ",
                                          "abcdabce",
                                          "abcdabc",
                                          "a",
                                          "A",
                                          "b",
                                          "",
                                          " ",
                                          "  a",
                                          "_x",
                                          "~",
                                          "1",
                                          "10",
                                          "9",
                                          "file10",
                                          "file9",
                                          "file010",
                                          "file0010",
                                          "\x95\x5C",
                                          "abc\x95\x5C",
                                          "abc\x95",
                                          "abc\x95\x5C"
                                          "a",
                                          "abc\x81\x40",
                                          "abc\x83\x5C",
                                          "abcd\x95\x5C",
                                          "\xB1\xB2",
                                          "\xFF",
                                          "\xFC\xFC",
                                          "abc\\",
                                          "abc\\d",
                                          "ABC\\D",
                                          "abcdefg",
                                          "abcdefgh",
                                          "abcdefgi",
                                          "abcdefghi",
                                          "ABCDEFGH",
                                          "abcdefgh\x81",
                                          "abcdefgh\x81\x40",
                                          "<..>",
                                          "<abc>",
                                          "<ABC>",
                                          "<abcd>",
                                          "<abcd>x"};
  // Each set's keys are dealt to the names in turn (index i % set size), so lines with equal names
  // can get different keys. The kinds array pairs with these sets by position, and its last entry
  // sorts by name with the lead-byte key.
  const std::vector<std::vector<std::string>> keySets = {
      {"dir"},                                       // by name: one key for all
      {"", ".c", ".cpp", ".C", ".txt", ".c ", "."},  // by extension
      {"2020/01/02 03:04:06", "0000/00/00 00:00:00", "2020/01/02 03:04:08"},
      {"5", "40", "300", "4000000000", "0", "40"},  // by size
      {"\x95"},  // a key that ends in a lead byte pairs with each line's first byte
  };
  const std::int32_t kinds[] = {zunt::kByName, zunt::kByExtension, zunt::kByTime, zunt::kBySize,
                                zunt::kByName};
  for (std::size_t s = 0; s < keySets.size(); ++s) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < names.size(); ++i)
      keys.push_back(keySets[s][i % keySets[s].size()]);
    const Sorted want = ReferenceSort(kinds[s], names, keys);
    const Sorted got = ListingSort(kinds[s], names, keys);
    EXPECT_EQ(Joined(got.lines), Joined(want.lines)) << "key set " << s;
    EXPECT_EQ(Joined(got.infos), Joined(want.infos)) << "key set " << s;
    // A set with one key is also run through SortBySharedKey. It takes that key once for all lines
    // and must match the same reference.
    if (keySets[s].size() == 1) {
      // One key for all, held once.
      Sorted shared;
      zunt::SortBySharedKey(kinds[s], text::Lines(names), keySets[s][0], shared.infos,
                            shared.lines);
      EXPECT_EQ(Joined(shared.lines), Joined(want.lines)) << "key set " << s;
      EXPECT_EQ(Joined(shared.infos), Joined(want.infos)) << "key set " << s;
    }
  }
}

TEST(SortOrder, RandomNamesKeepTheCollationOrder) {
  // Few characters, so that many names agree far into them; lengths around the four-byte
  // steps; large enough a list that the byte-wise sort of long runs takes part.
  const std::string alphabet = "aAb .1~\x81\x40\x5C\xE0\xFC\xB1";
  // A fixed seed makes every run see the same names.
  std::mt19937 random(2112);
  for (int round = 0; round < 60; ++round) {
    const std::int32_t kind = round % 4;
    // Every third round uses 3000 names; the others use 1 to 200.
    const std::size_t n = round % 3 == 0 ? 3000 : 1 + random() % 200;
    std::vector<std::string> names, keys;
    for (std::size_t i = 0; i < n; ++i) {
      std::string name = "file";
      for (std::size_t len = random() % 14; len > 0; --len)
        name += alphabet[random() % alphabet.size()];
      names.push_back(name);
      // Odd rounds draw keys from 0 to 4, so many lines tie on the key and the names decide. Even
      // rounds draw keys up to 99999, which vary in width and so exercise the padding.
      keys.push_back(std::to_string(random() % (round % 2 ? 5 : 100000)));
    }
    const Sorted want = ReferenceSort(kind, names, keys);
    const Sorted got = ListingSort(kind, names, keys);
    // ASSERT stops at the first failing round, so one bad round does not repeat its report in
    // every round after it.
    ASSERT_EQ(Joined(got.lines), Joined(want.lines)) << "round " << round;
    ASSERT_EQ(Joined(got.infos), Joined(want.infos)) << "round " << round;
  }
}

// A drive root is shown whole, backslash included. Any other folder shows its last component
// without the trailing backslash.
TEST(FolderName, LastComponentOrWholeRoot) {
  EXPECT_EQ(zunt::FolderNameOf("C:\\"), "C:\\");
  EXPECT_EQ(zunt::FolderNameOf("C:\\a\\bc\\"), "bc");
}

// Marked is checked apart from removal. "ab)" counts as marked yet loses nothing, and
// "C:\\a(b)\\(&K)" ends in "(&K)" yet is not marked and stays whole.
TEST(AcceleratorMark, Table) {
  const struct {
    const char* text;
    bool marked;
    const char* without;
  } cases[] = {
      {"C:\\Work\\(&W)", true, "C:\\Work\\"},
      {"D:\\Data", false, "D:\\Data"},
      {"C:\\a(b)\\(&K)", false, "C:\\a(b)\\(&K)"},
      {"ab)", true, "ab)"},  // ")" third with no "(&": marked, nothing to remove
      {"*.txt(&T)", true, "*.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunt::HasAcceleratorMark(c.text), c.marked) << c.text;
    EXPECT_EQ(zunt::WithoutMark(c.text), c.without) << c.text;
  }
}

}  // namespace
