#include <gtest/gtest.h>

#include "app/listing_rules.h"
#include "app/settings_rules.h"
#include "lists/accelerator.h"

namespace {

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
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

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

TEST(SortKeys, SizeOrderIsNumericAndInfosLoseTheirPadding) {
  const text::Lines lines = {"c", "a", "b"};
  text::Lines keys = {"300", "5", "40"};
  text::Lines infos, sorted = {"<..>"};
  zunt::SortByKeys(zunt::kBySize, lines, keys, infos, sorted);
  EXPECT_EQ(sorted, (text::Lines{"<..>", "a", "b", "c"}));
  EXPECT_EQ(infos, (text::Lines{"5", "40", "300"}));
  EXPECT_TRUE(keys.empty());
}

TEST(SortKeys, ExtensionOrder) {
  const text::Lines lines = {"a.cpp", "z", "b.c"};
  text::Lines keys = {".cpp", "", ".c"};
  text::Lines infos, sorted;
  zunt::SortByKeys(zunt::kByExtension, lines, keys, infos, sorted);
  EXPECT_EQ(sorted, (text::Lines{"z", "b.c", "a.cpp"}));
  EXPECT_EQ(infos, (text::Lines{"    ", ".c  ", ".cpp"}));
}

TEST(FolderName, LastComponentOrWholeRoot) {
  EXPECT_EQ(zunt::FolderNameOf("C:\\"), "C:\\");
  EXPECT_EQ(zunt::FolderNameOf("C:\\a\\bc\\"), "bc");
}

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
