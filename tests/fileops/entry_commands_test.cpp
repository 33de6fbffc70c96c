/*
 * Checks the rename, new-folder, delete and refresh commands on the `FileCommands` fixture. The
 * fixture's work folder holds `a.txt`, `b.txt`, `c.txt`, `sub` and `two`, with drives C and D.
 * Commands send their requests to a fake service that records them in `ops.requests` and
 * `ops.foldersAsked`. The service takes failure codes from `ops.results`, and `carryOut` set to
 * false declines each request. Input boxes are answered ahead of time and in the order they
 * appear. The tests then check how the list lines are patched without a refresh.
 */
#include <gtest/gtest.h>

#include "app/texts.h"
#include "fileops/fileops_texts.h"
#include "tests/fileops/file_commands.h"

namespace {

using platform::FileOpRequest;
using platform::foDelete;
using platform::foRename;

constexpr int kDel = ui::vkDelete;

// `<sub>` is at index 1, above `b.txt`, so its box comes first. The list line shows the name
// without its angle brackets.
TEST_F(FileCommands, RenameAsksForEachSelectedEntryFromTheTopAndPatchesItsLine) {
  Start();
  Select({"b.txt", "<sub>"});
  std::string first, second;
  AnswerInputSeeing(first, "new");
  AnswerInputSeeing(second, "B.TXT");  // a change of case is a change
  Key('R', ui::kAlt);
  EXPECT_EQ(first, "sub");
  EXPECT_EQ(second, "b.txt");
  EXPECT_EQ(backend.modalCaptions.back(), zunt::msg::kRenameCaption);
  EXPECT_EQ(ops.requests, (std::vector<FileOpRequest>{
                              {foRename, {"C:\\work\\sub"}, "C:\\work\\new", 0x0004},
                              {foRename, {"C:\\work\\b.txt"}, "C:\\work\\B.TXT", 0x0004}}));
  // In place, not sorted in until the next refresh.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "<new>", "<two>", "a.txt", "B.TXT", "c.txt",
                                               "<C:>", "<D:>"}));
  EXPECT_TRUE(main->ListBox1.Selected(1));
  EXPECT_TRUE(main->ListBox1.Selected(4));
}

// Of the four lines selected, only the two files get a box. Giving the same name, or pressing
// Escape, makes no request and shows no message.
TEST_F(FileCommands, RenameToTheSameNameOrEscapeMakesNoRequest) {
  Start();
  Select({"a.txt", "b.txt", "<..>", "<D:>"});
  AnswerInput("a.txt");
  AnswerInput("x", ui::vkEscape);
  Key('R', ui::kAlt);
  EXPECT_EQ(backend.modalCaptions.size(), 2u);  // the parent and drive lines get no box
  EXPECT_TRUE(ops.requests.empty());
  EXPECT_TRUE(backend.messages.empty());
}

// The first request fails with `kAlreadyExists`. An error appears, and the box opens again showing
// the old name. Escape then ends it, with one request made and the line unchanged.
TEST_F(FileCommands, ARefusedRenameSaysSoAndAsksAgainWithTheOldName) {
  Start();
  Select({"a.txt"});
  ops.results = {platform::fo_error::kAlreadyExists};
  std::string again;
  AnswerInput("b.txt");
  AnswerInputSeeing(again, "b.txt", ui::vkEscape);
  Key('R', ui::kAlt);
  EXPECT_EQ(again, "a.txt");
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, zunt::msg::kCannotChange);
  EXPECT_EQ(backend.messages[0].caption, zunt::msg::kCaptionError);
  EXPECT_EQ(ops.requests.size(), 1u);
  EXPECT_EQ(Lines()[3], "a.txt");
}

// Making index 4 the current line puts the new folder there, so `b.txt` moves to 5 and keeps its
// selection.
TEST_F(FileCommands, ANewFolderGoesInAtTheCurrentLine) {
  Start();
  Select({"b.txt"});
  main->ListBox1.SetItemIndex(4);
  AnswerInput(J("新規"));
  Key(ui::vkInsert);
  EXPECT_EQ(ops.foldersAsked, std::vector<std::string>{J("C:\\work\\新規")});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "<sub>", "<two>", "a.txt", J("<新規>"),
                                               "b.txt", "c.txt", "<C:>", "<D:>"}));
  EXPECT_TRUE(main->ListBox1.Selected(5));
  EXPECT_FALSE(main->ListBox1.Selected(4));
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(FileCommands, AFolderNameWithAForbiddenCharacterIsRefusedWordForWord) {
  Start();
  // Each name with a forbidden character gets the same message and makes no request.
  for (const char* name : {"a,b", "a;b", "x\\y"}) {
    AnswerInput(name);
    Key(ui::vkInsert);
  }
  ASSERT_EQ(backend.messages.size(), 3u);
  EXPECT_EQ(backend.messages[0].text, J("ﾌｫﾙﾀﾞ名に\\/:,;*?\"<>|は使えません"));
  EXPECT_EQ(backend.messages[0].caption, zunt::msg::kCaptionError);
  EXPECT_TRUE(ops.foldersAsked.empty());
  AnswerInput(J("表ソ"));  // trail bytes 0x5C are no backslash
  Key(ui::vkInsert);
  EXPECT_EQ(ops.foldersAsked, std::vector<std::string>{J("C:\\work\\表ソ")});
}

TEST_F(FileCommands, ANewFolderThatCannotBeMadeShowsNothing) {
  Start();
  const std::vector<std::string> before = Lines();
  // Both the empty name and the existing `sub` reach the service, but a failed folder creation
  // shows no message and adds no line.
  for (const char* name : {"", "sub"}) {
    AnswerInput(name);
    Key(ui::vkInsert);
  }
  EXPECT_EQ(ops.foldersAsked.size(), 2u);
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_EQ(Lines(), before);
}

// The parent and drive lines are skipped, and each remaining entry gets its own request. Delete
// and Shift+Delete send different flag values.
TEST_F(FileCommands, DeleteMakesOneRequestPerEntryAndRemovesTheLinesOfThoseGone) {
  Start();
  Select({"<..>", "<sub>", "a.txt", "<D:>"});
  Key(kDel);
  EXPECT_EQ(ops.requests,
            (std::vector<FileOpRequest>{{foDelete, {"C:\\work\\sub"}, "", 0x0044},
                                        {foDelete, {"C:\\work\\a.txt"}, "", 0x0044}}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "<two>", "b.txt", "c.txt", "<C:>", "<D:>"}));
  ops.requests.clear();
  Select({"c.txt"});
  Key(kDel, ui::kShift);
  EXPECT_EQ(ops.requests,
            (std::vector<FileOpRequest>{{foDelete, {"C:\\work\\c.txt"}, "", 0x0004}}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "<two>", "b.txt", "<C:>", "<D:>"}));
}

TEST_F(FileCommands, AFailedDeleteStopsThereAndLeavesEveryLine) {
  Start();
  Select({"a.txt", "b.txt", "c.txt"});
  // `a.txt` succeeds, `b.txt` fails, and `c.txt` is never asked for. The list is left as it was
  // until F5 rereads the folder.
  ops.results = {0, platform::fo_error::kAccessDenied};
  const std::vector<std::string> before = Lines();
  Key(kDel);
  EXPECT_EQ(ops.requests.size(), 2u);
  EXPECT_FALSE(os.FindName("C:\\work\\a.txt", platform::faAnyFile, platform::kNameOnly));
  EXPECT_TRUE(os.FindName("C:\\work\\c.txt", platform::faAnyFile, platform::kNameOnly));
  EXPECT_EQ(Lines(), before);
  Key(kF5);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"<..>", "<sub>", "<two>", "b.txt", "c.txt", "<C:>", "<D:>"}));
}

TEST_F(FileCommands, LinesOfEntriesStillThereStayHiddenOrNot) {
  os.AddFolder("C:\\work\\.cfg", platform::faDirectory | platform::faHidden);
  os.AddFile("C:\\work\\h.txt", 0, {2020, 1, 2, 3, 4, 6}, platform::faArchive | platform::faHidden);
  Start();
  Select({"<.cfg>", "h.txt", "a.txt"});
  // Hidden entries are listed as well. Because every entry is still there after the requests, no
  // line is removed.
  ops.carryOut = false;  // the user said no to each
  const std::vector<std::string> before = Lines();
  Key(kDel);
  EXPECT_EQ(ops.requests.size(), 3u);
  EXPECT_EQ(Lines(), before);
}

// With only the parent selected, neither form of Delete makes a request.
TEST_F(FileCommands, DeleteWithOnlyTheParentSelectedDoesNothing) {
  Start();
  Select({"<..>"});
  Key(kDel);
  Key(kDel, ui::kShift);
  EXPECT_TRUE(ops.requests.empty());
}

// F5 rereads the folder, so `late.txt` appears after the three files, and `History` grows by one
// entry.
TEST_F(FileCommands, RefreshShowsTheFolderAsItIsNow) {
  Start();
  os.AddFile("C:\\work\\late.txt");
  const std::size_t shown = main->History.size();
  Key(kF5);
  EXPECT_EQ(Lines()[6], "late.txt");
  EXPECT_EQ(main->History.size(), shown + 1);
}

}  // namespace
