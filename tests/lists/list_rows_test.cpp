// The rules of the list editor's rows: shortcut choices, family lines, writing rows back, the
// entry check and the command of a browsed program.
#include <gtest/gtest.h>

#include "lists/list_rows.h"
#include "lists/list_texts.h"

namespace zunt::lists {
namespace {

// Joins the offered choices into one string for comparing.
std::string Letters(const std::vector<std::string>& choices) {
  std::string letters;
  for (const std::string& c : choices) letters += c;
  return letters;
}

TEST(ShortcutChoicesTest, OfferTheLettersNoOtherRowTakesNeverDOrO) {
  // Row 4's lowercase m does not take M: with row 0 excluded, M is offered. The empty value takes
  // no letter.
  const text::StringList values = {"M,Quenda", "S,Lanto", " ,excel.exe", "", "m,lower", "N,x"};
  const struct {
    const char* name;
    int excluded;
    const char* letters;
  } cases[] = {
      {"a new row", -1, " ABCEFGHIJKLPQRTUVWXYZ"},
      {"the row holding M keeps M", 0, " ABCEFGHIJKLMPQRTUVWXYZ"},
      {"the row with the blank letter", 2, " ABCEFGHIJKLPQRTUVWXYZ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Letters(ShortcutChoices(values, c.excluded)), c.letters) << c.name;
  }
  // With no rows, 25 choices remain: the blank plus 26 letters less D and O.
  const std::vector<std::string> all = ShortcutChoices({}, -1);
  EXPECT_EQ(all.size(), 25u);
  EXPECT_EQ(Letters(all), " ABCEFGHIJKLMNPQRSTUVWXYZ");

  EXPECT_EQ(ShortcutChoiceIndex(all, ' '), 0);
  // E's index is 4: blank, A, B, C, E.
  EXPECT_EQ(ShortcutChoiceIndex(all, 'E'), 4);
  // Lowercase, NUL, comma, D and O are not among the choices and give -1.
  for (const char none : {'D', 'O', 'm', '\0', ','}) {
    EXPECT_EQ(ShortcutChoiceIndex(all, none), -1) << none;
  }
}

TEST(PopupValueTest, NoLetterChosenIsTheBlank) {
  // The value is the letter, a comma and the command, with no quoting. An empty letter is written
  // as the blank.
  EXPECT_EQ(PopupValue("M", "Quenda"), "M,Quenda");
  EXPECT_EQ(PopupValue(" ", "C:\\a b\\x.exe"), " ,C:\\a b\\x.exe");
  EXPECT_EQ(PopupValue("", "Quenda"), " ,Quenda");
}

TEST(FamilyLinesTest, LinesBecomeRowsAsEveryLookupReadsTheirNames) {
  const struct {
    const char* line;
    const char* prefix;
    bool family;
    Row row;
  } cases[] = {
      {"Exttxt=\x83\x81\x83\x82\x92\xa0|notepad.exe",
       "Ext",
       true,
       {"txt", "\x83\x81\x83\x82\x92\xa0|notepad.exe"}},
      {"Pop&Pelor=M,Quenda", "Pop", true, {"&Pelor", "M,Quenda"}},
      {"Exta=b=c", "Ext", true, {"a", "b=c"}},
      {"popx=N,x.exe", "Pop", true, {"x", "N,x.exe"}},  // read as the menu's lookup reads it
      {"Go5=C:\\x\\", "Go", true, {"C:\\x\\", " "}},
      {"go1=C:\\\x83\x5c\\", "Go", true, {"C:\\\x83\x5c\\", " "}},  // ソ: trail byte 0x5C
      {"Msk2=*.jpg;*.gif", "Msk", true, {"*.jpg;*.gif", " "}},
      {"Go3=", "Go", true, {"", " "}},
      {"Pop", "Pop", false, {}},
      {"PopFoo", "Pop", false, {}},
      {"Go1", "Go", false, {}},
      {"Mask=*.*", "Msk", false, {}},
      {"G=x", "Go", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A family line needs the prefix in any letter case, at least one character after it, and an
    // "=". "Pop", "PopFoo", "Mask=" and "G=x" all fail.
    EXPECT_EQ(text::IsFamilyLine(c.line, c.prefix), c.family);
    if (!c.family) continue;
    // In Go and Msk the whole value is the row's name, and the row's value is " ". Other families
    // split at the first "=", so "Exta=b=c" keeps "b=c".
    const bool single = std::string_view(c.prefix) == "Go" || std::string_view(c.prefix) == "Msk";
    EXPECT_EQ(RowOfLine(c.line, c.prefix, single), c.row);
  }
}

TEST(WriteRowsTest, NumberedFamiliesAreNumberedAfreshAndNamesMergeAsAssignmentDoes) {
  text::StringList settings = {"Width=137", "Exttxt=old"};
  WriteRows(settings, "Go", true, {"C:\\c\\", "", "C:\\a\\"}, {" ", " ", " "});
  // Trace: Txt, the last row case-equal to TXT, replaces Exttxt in place with its own spelling and
  // command. bmp, with an empty command, is not written. psd is new and goes to the end after the
  // Go lines.
  WriteRows(settings, "Ext", false, {"TXT", "psd", "Txt", "bmp"},
            {"one.exe", "Adobe Photoshop", "two.exe", ""});
  const text::StringList expected = {"Width=137", "ExtTxt=two.exe", "Go1=C:\\c\\", "Go2=C:\\a\\",
                                     "Extpsd=Adobe Photoshop"};
  EXPECT_EQ(settings, expected);
}

TEST(EntryProblemTest, EmptyFieldsControlCharactersAndEqualsInAKey) {
  const struct {
    int kind;
    const char* name;
    std::string command;
    const char* problem;
  } cases[] = {
      {0, "txt", "", kFieldEmpty},
      {0, "", "x.exe", kFieldEmpty},
      {2, "C:\\x\\", " ", ""},
      {0, " ", " ", ""},  // blanks are text
      {0, "t=xt", "x.exe", kEqualsInName},
      {1, "&A=B", "x.exe", kEqualsInName},
      {2, "C:\\a=b\\", " ", ""},  // a go folder is a value: "=" is fine
      {0, "txt", "a=b|c.exe", ""},
      {1, "x", "a\nb", kControlCharacter},
      {2, "C:\\a\r", " ", kControlCharacter},
      {0, "txt", std::string("a\0b", 3), kControlCharacter},
      {1, "\x83\x7c\x83\x76", "\x95\x5c.exe", ""},  // ポプ and 表: trail bytes 0x7C, 0x5C
  };
  for (const auto& c : cases) {
    // Kinds 0 and 1 forbid "=" in the name, while kind 2 allows it. Either field rejects an empty
    // text or a control character, NUL included.
    EXPECT_EQ(EntryProblem(c.kind, c.name, c.command), c.problem) << c.name << " " << c.command;
  }
}

TEST(ProgramCommandTest, AProgramWithoutExeIsMarkedAsOne) {
  // In these cases ".exe" is added exactly when the path holds no ".exe" in any letter case.
  // "a.exe.d" counts even though it is a folder.
  EXPECT_EQ(ProgramCommand("C:\\usr\\bin\\mousepad"), "C:\\usr\\bin\\mousepad.exe");
  EXPECT_EQ(ProgramCommand("C:\\apps\\Tool.EXE"), "C:\\apps\\Tool.EXE");
  EXPECT_EQ(ProgramCommand("C:\\a.exe.d\\run.sh"), "C:\\a.exe.d\\run.sh");
  EXPECT_EQ(ProgramCommand("C:\\My Apps\\run.sh"), "C:\\My Apps\\run.sh.exe");
}

}  // namespace
}  // namespace zunt::lists
