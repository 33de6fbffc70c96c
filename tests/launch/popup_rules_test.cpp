// The rules of the popup programs, as tables.
#include "launch/popup_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A line of the Pop family, in any letter case, with an equals sign gives an item. The caption
// runs from after "Pop" to the first '='. The letter is the first byte of the rest, or a blank
// when the rest is empty. So "Popa=b=c" has caption "a" and letter 'b'.
TEST(PopupRules, PopLinesWithAnEqualsSignMakeItems) {
  struct Case {
    std::string line;
    std::optional<std::string> caption;
    char letter;
  } const cases[] = {
      {"Pop\xd2\xd3\x92\xa0(&N)=N,notepad.exe", "\xd2\xd3\x92\xa0(&N)", 'N'},  // ﾒﾓ帳(&N)
      {"Pop&Excel= ,C:\\Program Files\\x\\EXCEL.EXE", "&Excel", ' '},
      {"Popa=b=c", "a", 'b'},
      {"Pop=N,x.exe", "", 'N'},
      {"Popshort=N", "short", 'N'},
      {"Popempty=", "empty", ' '},
      {"PopNoEquals", std::nullopt, ' '},
      // Any letter case, as the list editor reads the family.
      {"pop&x=N,x.exe", "&x", 'N'},
      {"POP&x=N,x.exe", "&x", 'N'},
      {"Exttxt=N,x.exe", std::nullopt, ' '},
  };
  for (const Case& c : cases) {
    const std::optional<launch::PopupEntry> entry = launch::PopupEntryOf(c.line);
    ASSERT_EQ(entry.has_value(), c.caption.has_value()) << c.line;
    if (!entry) continue;
    EXPECT_EQ(entry->caption, *c.caption) << c.line;
    EXPECT_EQ(entry->letter, c.letter) << c.line;
  }
}

// 'N' is 0x4E, so 0x404E is 0x4000 or'ed with the character's own code. A blank and the high bytes
// tested give no shortcut at all.
TEST(PopupRules, TheLetterIsCtrlAndItsOwnCode) {
  const struct {
    char letter;
    ui::ShortCut shortCut;
  } cases[] = {
      {'N', 0x404E}, {'Z', 0x405A}, {'1', 0x4031}, {' ', 0}, {'\x82', 0}, {'\xb1', 0},
  };
  for (const auto& c : cases) EXPECT_EQ(launch::PopupShortCut(c.letter), c.shortCut) << c.letter;
}

// The command starts after the letter and one comma. A value too short for both gives an empty
// command. A double-byte letter is skipped as a whole, and a bar in the command stays as it is.
TEST(PopupRules, TheCommandFollowsTheLetterAndTheComma) {
  const struct {
    std::string value, command;
  } cases[] = {
      {"N,notepad.exe", "notepad.exe"},
      {" ,C:\\Program Files\\EXCEL.EXE", "C:\\Program Files\\EXCEL.EXE"},
      {"M,Quenda|q.exe", "Quenda|q.exe"},
      {"N,", ""},
      {"N", ""},
      {"", ""},
      {"\x82\xa0,x.exe", "x.exe"},  // a double-byte letter is one character
  };
  for (const auto& c : cases) EXPECT_EQ(launch::PopupCommandOf(c.value), c.command) << c.value;
}

// Folders are passed without their final backslash. The parent line is passed as ".." joined to
// the folder, not resolved. A drive line gives the drive's root.
TEST(PopupRules, RunningOnTheSelectionPassesFullPathsAndDriveRoots) {
  const struct {
    std::string line, path;
  } cases[] = {
      {"a b.txt", "C:\\work\\a b.txt"},
      {"<sub>", "C:\\work\\sub"},
      {"<..>", "C:\\work\\.."},
      {"<D:>", "D:\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(launch::RunPathOf("C:\\work\\", c.line), c.path) << c.line;
}

}  // namespace
