// The rules of opening list lines, as tables.
#include "launch/open_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using launch::LineKind;
using launch::OpenMode;

// File lines are names inside dir and never change the folder. A folder line in angle brackets
// leads to dir, its name and a backslash, and hands over that path without the final backslash.
// The parent and drive lines only change the folder and hand nothing over.
TEST(OpenRules, LinesLeadToTheirFolderOrHandTheirPathOver) {
  const std::string dir = "C:\\work\\";
  struct Case {
    std::string line;
    LineKind kind;
    std::string folderAfter;
    std::optional<std::string> handedOver;
  } const cases[] = {
      {"a.txt", LineKind::File, dir, "C:\\work\\a.txt"},
      {"-a #%.txt", LineKind::File, dir, "C:\\work\\-a #%.txt"},
      {"<sub>", LineKind::Folder, "C:\\work\\sub\\", "C:\\work\\sub"},
      {"<.cache>", LineKind::Folder, "C:\\work\\.cache\\", "C:\\work\\.cache"},
      {"<...>", LineKind::Folder, "C:\\work\\...\\", "C:\\work\\..."},
      // 表 ends in the byte of a backslash.
      {"<\x95\\>", LineKind::Folder, "C:\\work\\\x95\\\\", "C:\\work\\\x95\\"},
      {"<..>", LineKind::Parent, "C:\\", std::nullopt},
      {"<D:>", LineKind::Drive, "D:\\", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(launch::KindOf(c.line), c.kind) << c.line;
    // File lines are not asked for a folder: opening them leaves the folder where it is.
    if (c.kind != LineKind::File) {
      EXPECT_EQ(launch::FolderAfter(dir, c.line), c.folderAfter);
    }
    EXPECT_EQ(launch::HandOverPathOf(dir, c.line), c.handedOver) << c.line;
  }
}

// The final backslash is ignored and the walk cuts after the separator before it. For "C:\a\b\"
// that separator precedes "b", which leaves "C:\a\". The walk goes by characters, so a trail byte
// equal to a backslash stays with its lead byte.
TEST(OpenRules, TheParentDropsTheLastFolderByCharacters) {
  const struct {
    std::string from, to;
  } cases[] = {
      {"C:\\a\\b\\", "C:\\a\\"},
      {"C:\\a\\", "C:\\"},
      {"C:\\\x95\\\\", "C:\\"},         // C:\表\ : the trail byte is no separator
      {"C:\\a\\\x83\\x\\", "C:\\a\\"},  // C:\a\ソx\ .
      {"D:\\x\\", "D:\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(launch::FolderAfter(c.from, "<..>"), c.to) << c.from;
}

// The entry name is "Ext" followed by the text after the last dot, in lower case. No dot, or a dot
// at the very end, gives the bare "Ext". A leading dot counts, so ".profile" gives "Extprofile".
// Lower-casing skips trail bytes, so Z becomes z while the two-byte character is kept as it is.
TEST(OpenRules, TheExtensionEntryIsTheLowerCasedTextAfterTheLastDot) {
  const struct {
    std::string line, entry;
  } cases[] = {
      {"a.txt", "Exttxt"},
      {"A.TXT", "Exttxt"},
      {"a.b.Psd", "Extpsd"},
      {"noext", "Ext"},
      {"ends.", "Ext"},
      {".profile", "Extprofile"},
      // ア is 83 41: its trail byte is not the letter A.
      {"x.\x83\x41Z", "Ext\x83\x41z"},
  };
  for (const auto& c : cases) EXPECT_EQ(launch::ExtEntryOf(c.line), c.entry) << c.line;

  // Only an extension of exactly lnk, in any letter case, makes a shortcut file.
  for (const char* yes : {"a.lnk", "A.LNK", "a.Lnk", "a.b.lnk"}) {
    EXPECT_TRUE(launch::IsShortcutFile(yes)) << yes;
  }
  // A further extension, a trailing blank, or lnk without its dot does not count.
  for (const char* no : {"a.lnk.bak", "alnk", "a.lnk ", "a.ln"}) {
    EXPECT_FALSE(launch::IsShortcutFile(no)) << no;
  }
}

// The split happens at the first bar only, so "a|b|c" gives "a" and "b|c". Without a bar the whole
// value is the main part and the fallback is empty. A trail byte equal to a bar splits nothing.
TEST(OpenRules, AnAssociationSplitsAtItsFirstBarByCharacters) {
  const struct {
    std::string value, mainPart, fallback;
  } cases[] = {
      {"\x83\x81\x83\x82\x92\xa0|notepad.exe", "\x83\x81\x83\x82\x92\xa0", "notepad.exe"},
      {"|x.exe", "", "x.exe"},
      {"|", "", ""},
      {"", "", ""},
      {"a|b|c", "a", "b|c"},
      // ポ is 83 7C: its trail byte is no bar.
      {"\x83\x7c\x81[\x83g", "\x83\x7c\x81[\x83g", ""},
      {"\x83\x7c|x.exe", "\x83\x7c", "x.exe"},
  };
  for (const auto& c : cases) {
    const launch::Association a = launch::SplitAssociation(c.value);
    EXPECT_EQ(a.mainPart, c.mainPart) << c.value;
    EXPECT_EQ(a.fallback, c.fallback) << c.value;
  }

  // The cases show ".exe" matched anywhere and in any case, not just at the end; "exe" without its
  // dot and "a.ex" fail.
  for (const char* yes : {"notepad.exe", "NOTEPAD.EXE", "C:\\Tools.Exe\\x", "a.exe /p"}) {
    EXPECT_TRUE(launch::NamesProgram(yes)) << yes;
  }
  for (const char* no : {"mousepad", "exe", "a.ex", ""}) EXPECT_FALSE(launch::NamesProgram(no));
}

// An empty main part opens through the shell with no lookup. A main part that names a program runs
// that program, also with no lookup. Any other main part is looked up once as a window title:
// found gives HandOver to that window, not found falls back to the fallback program, and with no
// fallback the result is WindowMissing.
TEST(OpenRules, TheFirstFileChoosesTheModeForTheWholeSelection) {
  const std::map<std::string, platform::WindowHandle> running = {{"editor", 7}};
  struct Case {
    std::string association;
    OpenMode mode;
    std::string program;
    std::string title;
    platform::WindowHandle window;
    std::vector<std::string> lookedFor;
  } const cases[] = {
      {"", OpenMode::PerLine, "", "", 0, {}},
      {"|ed.exe", OpenMode::PerLine, "", "", 0, {}},
      {"ed.exe", OpenMode::PerLine, "ed.exe", "", 0, {}},
      {"ED.EXE /p|x", OpenMode::PerLine, "ED.EXE /p", "", 0, {}},
      {"editor", OpenMode::HandOver, "", "editor", 7, {"editor"}},
      {"editor|ed.exe", OpenMode::HandOver, "", "editor", 7, {"editor"}},
      {"viewer|ed.exe", OpenMode::PerLine, "ed.exe", "viewer", 0, {"viewer"}},
      {"viewer", OpenMode::WindowMissing, "", "viewer", 0, {"viewer"}},
      {"viewer|", OpenMode::WindowMissing, "", "viewer", 0, {"viewer"}},
      // ポed.exe is one program name, not a title ending in a bar.
      {"\x83\x7c"
       "ed.exe",
       OpenMode::PerLine,
       "\x83\x7c"
       "ed.exe",
       "",
       0,
       {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lookedFor;
    const launch::OpenPlan plan =
        launch::PlanForFile(c.association, [&](std::string_view title) -> platform::WindowHandle {
          lookedFor.emplace_back(title);
          const auto it = running.find(std::string(title));
          return it == running.end() ? 0 : it->second;
        });
    SCOPED_TRACE(c.association);
    EXPECT_EQ(plan.mode, c.mode);
    EXPECT_EQ(plan.program, c.program);
    // A per-line plan is not compared on its title, even when a title was looked up before falling
    // back.
    if (c.mode != OpenMode::PerLine) {
      EXPECT_EQ(plan.title, c.title);
    }
    EXPECT_EQ(plan.window, c.window);
    // The lookup must run only when the row says so, so a program name never costs a window
    // search.
    EXPECT_EQ(lookedFor, c.lookedFor);
  }
}

}  // namespace
