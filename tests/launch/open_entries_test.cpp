// Opening the selection: the mode the first selected line chooses, each line's opening, and
// shortcut files looked through to their targets.
#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace {

using Posts = std::vector<std::pair<platform::WindowHandle, std::vector<std::string>>>;

// Every case starts from the same C:\work. Names ending in a backslash become folders, giving the
// <sub> and <.cache> lines. The other names are empty files, each chosen to exercise one rule: a
// blank needing quotes, characters such as # and %, upper case, no extension, a final dot, and a
// converted multibyte name.
class OpenEntriesTest : public LaunchTest {
 protected:
  OpenEntriesTest() {
    AddEntries({"a.txt", "b c.txt", "b.psd", "A2.TXT", "noext", "ends.", "-x #%.txt",
                J("日本 #1.txt"), "sub\\", ".cache\\"});
  }

  // Reduces each recorded drop to its target window and its paths, so the cases compare only those
  // two fields of FakeWindows::Post.
  Posts PostsMade() const {
    Posts posts;
    for (const FakeWindows::Post& p : desktop.posts) posts.emplace_back(p.target, p.paths);
    return posts;
  }
};

TEST_F(OpenEntriesTest, TheFirstSelectedLineDecidesTheModeForAll) {
  const std::string notFound = J("\nはありません");
  // One row per rule. starts lists (file, parameters) pairs in the order they were made, messages
  // holds "text [caption]" as MessageTexts builds it, and an empty command means the selection is
  // opened through its extension entry.
  struct Case {
    const char* what;
    text::StringList settings;
    std::vector<FakeWindows::Window> windows;
    Texts selected;
    std::string command;
    Starts starts;
    Posts posts;
    Texts messages;
    // Most cases leave the folder alone, so the default is the folder Restart puts the window in.
    std::string shown = "C:\\work\\";
  } const cases[] = {
      {"nothing selected", {"Exttxt=ed.exe"}, {}, {}, "", {}, {}, {}},
      {"a program opens every file, one start each, whatever their extension",
       {"Exttxt=ed.exe", "Extpsd=viewer"},
       {},
       {"a.txt", "b.psd"},
       "",
       {{"ed.exe", "C:\\work\\a.txt"}, {"ed.exe", "C:\\work\\b.psd"}},
       {},
       {}},
      {"paths are whole and absolute, quoted when they hold a blank",
       {"Exttxt=ed.exe"},
       {},
       {"-x #%.txt", "b c.txt"},
       "",
       {{"ed.exe", "\"C:\\work\\-x #%.txt\""}, {"ed.exe", "\"C:\\work\\b c.txt\""}},
       {},
       {}},
      {"a program with arguments is one file name; each failure is told, the walk goes on",
       {"Exttxt=ed.exe /p"},
       {},
       {"a.txt", "b.psd"},
       "",
       {{"ed.exe /p", "C:\\work\\a.txt"}, {"ed.exe /p", "C:\\work\\b.psd"}},
       {},
       {J("ﾌｧｲﾙ:ed.exe /p\nはありません [ｴﾗｰ]"), J("ﾌｧｲﾙ:ed.exe /p\nはありません [ｴﾗｰ]")}},
      {"a running window takes every file in one drop; a drive line passes",
       {"Exttxt=editor|ed.exe"},
       {{7, "an editor - notes"}, {9, "editor"}},
       {"a.txt", "b c.txt", J("日本 #1.txt"), "<C:>"},
       "",
       {},
       {{7, {"C:\\work\\a.txt", "C:\\work\\b c.txt", J("C:\\work\\日本 #1.txt")}}},
       {}},
      {"without the window the fallback opens each file",
       {"Exttxt=editor|ed.exe"},
       {{9, "viewer"}},
       {"a.txt", "b.psd"},
       "",
       {{"ed.exe", "C:\\work\\a.txt"}, {"ed.exe", "C:\\work\\b.psd"}},
       {},
       {}},
      {"without window and fallback one message, nothing opened",
       {"Exttxt=editor"},
       {},
       {"a.txt", "b c.txt", "b.psd"},
       "",
       {},
       {},
       {J("ｳｨﾝﾄﾞｳ:editor\nはありません [ｴﾗｰ]")}},
      {"an empty main part opens through the shell, its fallback unused",
       {"Exttxt=|ed.exe"},
       {},
       {"a.txt"},
       "",
       {{"C:\\work\\a.txt", ""}},
       {},
       {}},
      {"nothing configured opens through the shell",
       {},
       {},
       {"a.txt", "b.psd"},
       "",
       {{"C:\\work\\a.txt", ""}, {"C:\\work\\b.psd", ""}},
       {},
       {}},
      {"the extension is looked up in lower case",
       {"Exttxt=ed.exe"},
       {},
       {"A2.TXT"},
       "",
       {{"ed.exe", "C:\\work\\A2.TXT"}},
       {},
       {}},
      {"no extension and a final dot use the entry Ext",
       {"Ext=ed.exe"},
       {},
       {"ends.", "noext"},
       "",
       {{"ed.exe", "C:\\work\\ends."}, {"ed.exe", "C:\\work\\noext"}},
       {},
       {}},
      {"a bar as trail byte splits nothing",
       {J("Exttxt=ポed.exe")},
       {},
       {"a.txt"},
       "",
       {{J("ポed.exe"), "C:\\work\\a.txt"}},
       {},
       {J("ﾌｧｲﾙ:ポed.exe\nはありません [ｴﾗｰ]")}},
      {"a first folder line enters it and ends the walk",
       {"Exttxt=ed.exe"},
       {},
       {"<sub>", "a.txt"},
       "",
       {},
       {},
       {},
       "C:\\work\\sub\\"},
      {"a folder whose name begins with a dot is a folder",
       {},
       {},
       {"<.cache>"},
       "",
       {},
       {},
       {},
       "C:\\work\\.cache\\"},
      {"the parent line", {}, {}, {"<..>"}, "", {}, {}, {}, "C:\\"},
      {"a drive line", {}, {}, {"<C:>"}, "", {}, {}, {}, "C:\\"},
      {"a later drive line changes the folder after the files",
       {"Exttxt=ed.exe"},
       {},
       {"a.txt", "<C:>"},
       "",
       {{"ed.exe", "C:\\work\\a.txt"}},
       {},
       {},
       "C:\\"},
      {"a command takes the place of the extension's entry",
       {"Exttxt=viewer"},
       {},
       {"a.txt"},
       "ed.exe",
       {{"ed.exe", "C:\\work\\a.txt"}},
       {},
       {}},
      {"a command names a window like an entry",
       {},
       {{7, "editor"}},
       {"a.txt", "b.psd"},
       "editor",
       {},
       {{7, {"C:\\work\\a.txt", "C:\\work\\b.psd"}}},
       {}},
      {"a command is ignored by a first folder line",
       {},
       {},
       {"<sub>"},
       "ed.exe",
       {},
       {},
       {},
       "C:\\work\\sub\\"},
  };
  // Each case restarts the window, so starts, drops, messages and the folder never carry over from
  // an earlier row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(c.settings);
    // The window list is replaced and the main window appended with its real caption, so a title
    // lookup sees the desktop as it stands. In the drop case, window 7 ("an editor - notes") wins
    // over window 9 ("editor"): a title that contains the looked-for text and comes earlier beats
    // a later exact match.
    desktop.windows = c.windows;
    desktop.windows.push_back({kMain, main->Caption()});
    // An empty list leaves nothing selected, because Select clears the selection before marking
    // lines.
    Select(c.selected);
    main->OpenEntries(c.command);
    EXPECT_EQ(os.executed, c.starts);
    EXPECT_EQ(PostsMade(), c.posts);
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_EQ(main->CurrentDir, c.shown);
    // Drops hand their paths over in blocks from the fixture's global memory; every block must be
    // released by the end of each row, so a leaked drop fails here.
    EXPECT_EQ(memory.LiveBlocks(), 0u);
  }
}

// The main window is listed before window 7, so the lookup for "work" reaches the window's own
// caption first and the files come back to it instead of going to another program.
TEST_F(OpenEntriesTest, ATitleOfOurOwnWindowDropsTheFilesOnItself) {
  Restart({"Exttxt=work"});
  desktop.windows = {{kMain, main->Caption()}, {7, "work - other"}};
  const Texts shown = main->ListBox1.Items().ToVector();
  const std::size_t visited = main->History.size();
  Select({"a.txt", "b.psd"});
  main->OpenEntries("");
  // A drop on itself is not recorded as a desktop post; it is queued on the backend and handled
  // only when RunPosted runs it.
  EXPECT_TRUE(desktop.posts.empty());
  backend.RunPosted();
  // The drop shows the folder of its first file: the same folder, read again.
  EXPECT_EQ(main->CurrentDir, "C:\\work\\");
  // The listing is read again but is unchanged. The count below pins its length, so the equality
  // cannot pass on two empty lists.
  EXPECT_EQ(main->ListBox1.Items().ToVector(), shown);
  EXPECT_EQ(shown.size(), 12u);
  // Reading the folder again counts as a visit, even though it is the same folder.
  EXPECT_EQ(main->History.size(), visited + 1);
  EXPECT_TRUE(os.executed.empty());
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

// Shortcuts are written through the link component itself: one to a folder, one to a program with
// quoted arguments, two to targets that do not exist, and four files that cannot be read as a
// target path.
class ShortcutTest : public LaunchTest {
 protected:
  ShortcutTest() {
    AddEntries({"a.txt", "e.txt", "sub\\"});
    os.AddFile("C:\\tools\\my tool.exe");
    // The program both exists and is known to the fake shell, so starting it succeeds and no
    // message is shown.
    programs.insert("C:\\tools\\my tool.exe");
    AddLink("C:\\work\\dir.lnk", "C:\\work\\sub");
    AddLink("C:\\work\\tool.lnk", "C:\\tools\\my tool.exe", "-x \"a b\"");
    AddLink("C:\\work\\gone.lnk", "C:\\Users\\nobody\\gone.txt");
    AddLink("C:\\work\\drive.lnk", "Q:\\x.txt");
    const std::string good = os.files["C:\\work\\tool.lnk"];
    AddFileWithBytes("C:\\work\\bad.lnk", "not a shortcut at all");
    // The first 40 bytes of a valid shortcut, so the reader sees a proper start but a truncated
    // body.
    AddFileWithBytes("C:\\work\\cut.lnk", good.substr(0, 40));
    AddFileWithBytes("C:\\work\\empty.lnk", "");
    // A well-formed shortcut that names no path (as one to a virtual item such as the
    // Control Panel): the header alone and the terminal block.
    std::string header(0x4C + 4, '\0');
    header[0] = 0x4C;
    const char clsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";
    header.replace(4, 16, clsid, 16);
    AddFileWithBytes("C:\\work\\virtual.lnk", header);
  }
};

// The shortcut is looked through before its extension entry applies: its folder target is entered,
// the walk ends, and e.txt is never opened, even though Extlnk names a program.
TEST_F(ShortcutTest, AShortcutToAFolderShowsItAndEndsTheWalk) {
  Restart({"Extlnk=ed.exe"});
  Select({"dir.lnk", "e.txt"});
  main->OpenEntries("");
  EXPECT_EQ(main->CurrentDir, "C:\\work\\sub\\");
  EXPECT_TRUE(os.executed.empty());
}

// There is no restart between the two opens, so the starts accumulate. Alone, the shortcut starts
// its target with the link's own arguments. After a.txt has chosen ed.exe for the whole selection,
// ed.exe gets the target as a path, quoted for its blank, and the link's arguments are dropped.
TEST_F(ShortcutTest, ATargetRunsWithTheLinksArgumentsOrTheProgramGetsItAlone) {
  Restart({"Exttxt=ed.exe"});
  Select({"tool.lnk"});
  main->OpenEntries("");
  Select({"a.txt", "tool.lnk"});
  main->OpenEntries("");
  EXPECT_EQ(os.executed, (Starts{{"C:\\tools\\my tool.exe", "-x \"a b\""},
                                 {"ed.exe", "C:\\work\\a.txt"},
                                 {"ed.exe", "\"C:\\tools\\my tool.exe\""}}));
  EXPECT_TRUE(backend.messages.empty());
}

// With no settings both targets go to the shell, which finds neither the Q: drive nor the missing
// file. Each message names the target, not the .lnk file.
TEST_F(ShortcutTest, AMissingTargetIsToldByName) {
  Restart();
  Select({"drive.lnk", "gone.lnk"});
  main->OpenEntries("");
  EXPECT_EQ(MessageTexts(), (Texts{J("ﾌｧｲﾙ:Q:\\x.txt\nはありません [ｴﾗｰ]"),
                                   J("ﾌｧｲﾙ:C:\\Users\\nobody\\gone.txt\nはありません [ｴﾗｰ]")}));
}

TEST_F(ShortcutTest, AShortcutThatCannotBeReadOpensAsTheFileItIs) {
  Restart();
  // The link component holds this target afterwards; no broken shortcut may reuse it.
  Select({"tool.lnk"});
  main->OpenEntries("");
  // Cleared, so only the starts of the broken shortcuts are compared.
  os.executed.clear();
  Select({"bad.lnk", "cut.lnk", "empty.lnk", "virtual.lnk"});
  main->OpenEntries("");
  // Each unreadable shortcut goes to the shell as its own path with no parameters. The shell finds
  // these as existing files, so no message is shown.
  EXPECT_EQ(os.executed, (Starts{{"C:\\work\\bad.lnk", ""},
                                 {"C:\\work\\cut.lnk", ""},
                                 {"C:\\work\\empty.lnk", ""},
                                 {"C:\\work\\virtual.lnk", ""}}));
  // With an entry for lnk, a shortcut that cannot be read opens through that entry, like any other
  // file.
  Restart({"Extlnk=ed.exe"});
  Select({"bad.lnk"});
  main->OpenEntries("");
  EXPECT_EQ(os.executed, (Starts{{"ed.exe", "C:\\work\\bad.lnk"}}));
  EXPECT_TRUE(backend.messages.empty());
}

}  // namespace
