#include "text/sjis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/codec.h"

namespace {

std::string J(const char* utf8) { return platform::Utf8ToCp932(utf8); }

TEST(Sjis, TrailByte5CIsNeverABackslash) {
  EXPECT_FALSE(text::EndsWithBackslash(J("C:\\一覧表")));  // 表 ends in 0x5C
  EXPECT_TRUE(text::EndsWithBackslash(J("C:\\一覧表\\")));
  EXPECT_EQ(text::NamePart(J("C:\\ソ\\表")), J("表"));
  EXPECT_EQ(text::FolderPart(J("C:\\ソ\\表")), J("C:\\ソ\\"));
  EXPECT_EQ(text::LastDelimiter(J("表"), "\\"), text::npos);
}

TEST(Sjis, FindMatchesOnlyAtCharacterBoundaries) {
  // "ソ" is 83 5C; searching "\" must not find its trail byte.
  EXPECT_EQ(text::Find(J("ソ"), "\\"), text::npos);
  EXPECT_EQ(text::Find(J("aソ\\"), "\\"), 3u);
  EXPECT_EQ(text::Find("abcabc", "c", 3), 5u);
  EXPECT_EQ(text::Find("abc", ""), text::npos);
  EXPECT_EQ(text::Find("ABC", "b"), text::npos);  // with case
}

TEST(Sjis, PathParts) {
  EXPECT_EQ(text::FolderPart("C:\\dir\\a.txt"), "C:\\dir\\");
  EXPECT_EQ(text::NamePart("C:a.txt"), "a.txt");
  EXPECT_EQ(text::ExtensionPart("C:\\d.x\\a.tar.gz"), ".gz");
  EXPECT_EQ(text::ExtensionPart("C:\\d.x\\readme"), "");
}

TEST(Sjis, QuoteIfNeeded) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\My Files\\a.txt", "\"C:\\My Files\\a.txt\""},
      {"C:\\x\\a.txt", "C:\\x\\a.txt"},
      {"\"C:\\My Files\\a.txt\"", "\"C:\\My Files\\a.txt\""},
      {"C:\\say \"hi\".txt", "\"C:\\say \"\"hi\"\".txt\""},
      {"a\"b", "\"a\"\"b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::QuoteIfNeeded(c.in), c.out) << c.in;
  // A full-width blank is no blank.
  EXPECT_EQ(text::QuoteIfNeeded(J("a　b")), J("a　b"));
  // Wherever the parameter splitter would split, or drop an empty argument.
  EXPECT_EQ(text::QuoteIfNeeded("a\tb.txt"), "\"a\tb.txt\"");
  EXPECT_EQ(text::QuoteIfNeeded(""), "\"\"");
}

TEST(Sjis, CollationOrdersBlankPunctuationDigitsLettersThenHighBytes) {
  std::vector<std::string> words = {J("あ"), "b", "B", "a", "1", "_", " ", "-", "A"};
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return text::Collate(a, b) < 0; });
  const std::vector<std::string> expected = {" ", "-", "_", "1", "A", "a", "B", "b", J("あ")};
  EXPECT_EQ(words, expected);
  EXPECT_LT(text::Collate("a", "ab"), 0);
  EXPECT_EQ(text::Collate("same", "same"), 0);
}

TEST(Sjis, CollationWeightsThenRawBytesOrderAsCollate) {
  const std::vector<std::string> words = {"",      " ",  "a",   "A",    "ab",    "aB", "a b",
                                          "a_",    "a-", "a1",  "10",   "9",     "Z",  J("表"),
                                          J("ソ"), "b",  "B c", "\x80", "a\xff", "aa", "AA"};
  for (const auto& a : words) {
    for (const auto& b : words) {
      int byKey = text::CollationWeights(a).compare(text::CollationWeights(b));
      if (byKey == 0) byKey = a.compare(b);
      const int sign = byKey < 0 ? -1 : (byKey > 0 ? 1 : 0);
      EXPECT_EQ(sign, text::Collate(a, b)) << '"' << a << "\" vs \"" << b << '"';
    }
  }
}

// Pairs in code order whose second bytes fall in 0x40-0x7E, where weighing the trail byte as
// ASCII would fold case or rank punctuation before letters.
TEST(Sjis, CollationTakesADoubleByteCharacterAsOneUnitInCodeOrder) {
  const struct {
    const char* lower;
    const char* higher;
  } pairs[] = {
      {"ア", "ヂ"},  // 83 41 / 83 61: 'A' and 'a'
      {"カ", "ソ"},  // 83 4A / 83 5C: a letter before a backslash
      {"セ", "ツ"},  // 83 5A / 83 63: 'Z' before 'c'
      {"瓜", "閏"},  // 89 5A / 89 5B
      {"晦", "垣"},  // 8A 41 / 8A 5F
      {"額", "顎"},  // 8A 7A / 8A 7B
      {"予", "余"},  // 97 5C / 97 5D
      {"院", "ｱ"},   // lead byte 89 before the single-byte katakana B1
  };
  for (const auto& p : pairs) {
    // The suffix must not decide: the first character does.
    const std::string lower = J(p.lower) + "b";
    const std::string higher = J(p.higher) + "a";
    EXPECT_LT(text::Collate(lower, higher), 0) << p.lower << " " << p.higher;
    EXPECT_GT(text::Collate(higher, lower), 0) << p.lower << " " << p.higher;
    EXPECT_LT(text::CollationWeights(lower), text::CollationWeights(higher)) << p.lower;
  }
  std::vector<std::string> names = {J("アプリ"), J("ソフト"), J("タスク"),
                                    J("カメラ"), J("アb"),    J("ヂa")};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return text::Collate(a, b) < 0; });
  const std::vector<std::string> expected = {J("アb"),    J("アプリ"), J("カメラ"),
                                             J("ソフト"), J("タスク"), J("ヂa")};
  EXPECT_EQ(names, expected);
}

TEST(Sjis, LetterCaseFoldsSingleByteLettersOnly) {
  // イ is 83 43 ("C" as a trail byte), ツ 83 63 ("c").
  EXPECT_FALSE(text::EqualsIgnoreCase(J("Popイ"), J("Popツ")));
  EXPECT_TRUE(text::EqualsIgnoreCase(J("POPイ"), J("popイ")));
  EXPECT_EQ(text::ToLowerAscii(J("ABアイ")), J("abアイ"));
  EXPECT_EQ(text::ToUpperAscii(J("abヂツ")), J("ABヂツ"));
  EXPECT_FALSE(text::MatchesPattern(J("イ.txt"), J("ツ.TXT")));
  EXPECT_TRUE(text::MatchesPattern(J("イ.txt"), J("イ.TXT")));
}

TEST(Sjis, WildcardPatterns) {
  const struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"readme", "*.*", true},     {"a.txt", "*.TXT", true},   {"a.txt", "*.doc", false},
      {"a.txt", "?.txt", true},    {"ab.txt", "?.txt", false}, {"abc", "a*c", true},
      {"abxc", "a*c", true},       {"ab", "a*c", false},       {"x", "", false},
      {"Makefile", "make*", true}, {"a.b.c", "*.c", true},     {"readme", "readme.*", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
  }
  // "?" takes a whole double-byte character.
  EXPECT_TRUE(text::MatchesPattern(J("表.txt"), "?.txt"));
  EXPECT_FALSE(text::MatchesPattern(J("表.txt"), "??.txt"));
}

}  // namespace
