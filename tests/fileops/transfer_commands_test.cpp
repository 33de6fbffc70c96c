/*
 * Drives the main form through its copy, move and shortcut keys with the FileCommands fixture:
 * Select picks lines, AnswerInput scripts the input box, and backend.messageAnswers scripts the
 * message boxes in order. Results are read from the requests recorded in ops, the files the
 * fixture's os holds, the messages and box captions the backend logged, and the history length,
 * which grows by one on each refresh.
 */
#include <gtest/gtest.h>

#include "app/texts.h"
#include "fileops/fileops_texts.h"
#include "tests/fileops/file_commands.h"

namespace {

using platform::FileOpRequest;
using platform::foCopy;
using platform::foMove;

// Builds the exact text of the ask-to-make-folder box for a resolved path: prefix, folder,
// question.
std::string CreateQuestion(const std::string& folder) {
  return zunt::msg::kFolderPrefix + folder + zunt::msg::kCreateQuestion;
}

TEST_F(FileCommands, MoveSendsTheFilesTogetherThenEachFolderAndRefreshes) {
  Start();
  // The drive line "<C:>" is selected too and passed over.
  Select({"<sub>", "<two>", "a.txt", "b.txt", "c.txt", "<C:>"});
  const std::size_t shown = main->History.size();
  AnswerInput("D:\\Back");
  Key(kF8);
  EXPECT_EQ(backend.modalCaptions.back(), zunt::cap::mnMove);
  // Files go first as one batch, flagged fofMultiDestFiles since there are three, then each folder
  // in its own request with flags 0, all to the rooted path as typed.
  EXPECT_EQ(ops.requests,
            (std::vector<FileOpRequest>{{foMove,
                                         {"C:\\work\\a.txt", "C:\\work\\b.txt", "C:\\work\\c.txt"},
                                         "D:\\Back",
                                         platform::fofMultiDestFiles},
                                        {foMove, {"C:\\work\\sub"}, "D:\\Back", 0},
                                        {foMove, {"C:\\work\\two"}, "D:\\Back", 0}}));
  EXPECT_TRUE(backend.messages.empty());
  // One refresh follows the whole command; with the entries moved away, only the parent and drive
  // lines remain.
  EXPECT_EQ(main->History.size(), shown + 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<..>", "<C:>", "<D:>"}));
}

TEST_F(FileCommands, ShortcutMakesOneLinkPerEntryNamedAfterIt) {
  Start();
  Select({"<..>", "<sub>", "a.txt", "b.txt", "<D:>"});
  AnswerInput("D:\\Back");
  Key('S', ui::kAlt);
  EXPECT_TRUE(ops.requests.empty());
  for (const char* link : {"D:\\Back\\sub.lnk", "D:\\Back\\a.txt.lnk", "D:\\Back\\b.txt.lnk"}) {
    EXPECT_TRUE(os.files.count(link)) << link;
  }
  EXPECT_EQ(os.files.size(), 3u);  // the parent and drive lines are passed over
  zunt::TSCMake reader(links);
  // A return of 0 means the link was read; LinkPath then holds the target, the entry's full path.
  ASSERT_EQ(reader.ReadLink("D:\\Back\\sub.lnk"), 0);
  EXPECT_EQ(reader.LinkPath(), "C:\\work\\sub");
}

TEST_F(FileCommands, ANewShortcutCarriesNothingOverFromOneRead) {
  Start();
  zunt::TSCMake& sc = main->SCMake1;
  // Fills the form's own shortcut component with every setting and round-trips a link through it,
  // so any value it kept would show up in the next command's link.
  sc.SetSCDir("C:\\work");
  sc.SetSCName("tool");
  sc.SetLinkPath("C:\\work\\a.txt");
  sc.SetWorkDir("C:\\tmp");
  sc.SetArgument("-x");
  sc.SetIconPath("C:\\i.ico");
  sc.SetIconNo(3);
  sc.SetSCKey(0x4046);
  sc.SetWndState(zunt::WNDSTATE::Maximize);
  ASSERT_EQ(sc.MakeLink(), 0);
  ASSERT_EQ(sc.ReadLink("C:\\work\\tool.lnk"), 0);
  Select({"b.txt"});
  AnswerInput("D:\\Back");
  Key('S', ui::kAlt);
  const std::string& bytes = os.files.at("D:\\Back\\b.txt.lnk");
  ASSERT_GT(bytes.size(), 0x40u);
  EXPECT_EQ(bytes.substr(0x3C, 4), std::string(4, '\0'));  // show command, as a fresh component
  zunt::TSCMake reader(links);
  ASSERT_EQ(reader.ReadLink("D:\\Back\\b.txt.lnk"), 0);
  EXPECT_EQ(reader.LinkPath(), "C:\\work\\b.txt");
  EXPECT_EQ(reader.WorkDir(), "");
  EXPECT_EQ(reader.Argument(), "");
  EXPECT_EQ(reader.IconPath(), "");
  EXPECT_EQ(reader.SCKey(), 0);
}

TEST_F(FileCommands, AMissingDestinationIsAskedForByEachCallUntilMade) {
  Start();
  Select({"<sub>", "<two>", "a.txt"});
  // Answers are used in call order: the file batch gets the first cancel, sub the second, and two
  // the OK, so the folder is made once and only two's request goes out; a cancel skips just that
  // call.
  backend.messageAnswers = {ui::mrCancel, ui::mrCancel, ui::mrOk};
  AnswerInput("new");
  Key(kF7);
  const std::string question = CreateQuestion("C:\\work\\new");
  ASSERT_EQ(backend.messages.size(), 3u);
  for (const auto& m : backend.messages) {
    EXPECT_EQ(m.text, question);
    EXPECT_EQ(m.caption, zunt::msg::kCaptionConfirm);
    EXPECT_EQ(m.flags, ui::mbOkCancel);
  }
  EXPECT_EQ(ops.foldersAsked, std::vector<std::string>{"C:\\work\\new"});
  EXPECT_EQ(ops.requests,
            (std::vector<FileOpRequest>{{foCopy, {"C:\\work\\two"}, "C:\\work\\new", 0}}));
}

TEST_F(FileCommands, AFolderThatCannotBeMadeSaysFailedAndNothingGoes) {
  Start();
  Select({"a.txt"});
  AnswerInput("new\\deeper");
  Key(kF7);
  // With no answer scripted, the question is followed by a failure box and no request is sent.
  ASSERT_EQ(backend.messages.size(), 2u);
  EXPECT_EQ(backend.messages[0].text, CreateQuestion("C:\\work\\new\\deeper"));
  EXPECT_EQ(backend.messages[1].text, zunt::msg::kFailed);
  EXPECT_EQ(backend.messages[1].caption, zunt::msg::kCaptionError);
  EXPECT_EQ(backend.messages[1].flags, ui::mbOk);
  EXPECT_TRUE(ops.requests.empty());
}

TEST_F(FileCommands, DestinationsResolveAgainstTheFolderOnShowUnlessRooted) {
  Start();
  Select({"<..>", "a.txt"});
  AnswerInput("sub");
  Key(kF7);
  EXPECT_TRUE(backend.messages.empty());  // it exists
  // The parent line is passed over.
  EXPECT_EQ(ops.requests,
            (std::vector<FileOpRequest>{{foCopy, {"C:\\work\\a.txt"}, "C:\\work\\sub", 0}}));
  ops.requests.clear();
  Select({"a.txt", "<two>"});
  // "/tmp/x" is rooted, so it stays as typed, and each of the two calls asks once and uses one
  // cancel.
  backend.messageAnswers = {ui::mrCancel, ui::mrCancel};
  AnswerInput("/tmp/x");
  Key(kF7);
  ASSERT_EQ(backend.messages.size(), 2u);  // once for the file, once for the folder
  EXPECT_EQ(backend.messages[1].text, CreateQuestion("/tmp/x"));
  // "D:\" is taken to exist, so the file batch and the folder two go out without a question,
  // making two requests in all.
  AnswerInput("D:\\");
  Key(kF7);
  EXPECT_EQ(backend.messages.size(), 2u);  // a drive root is not asked about
  EXPECT_EQ(ops.requests.size(), 2u);
}

TEST_F(FileCommands, ACancelledBoxTransfersNothingAndOnlyACopySkipsTheRefresh) {
  Start();
  Select({"a.txt"});
  const std::size_t shown = main->History.size();
  // Escape on the copy box leaves the history as it was.
  AnswerInput("D:\\Back", ui::vkEscape);
  Key(kF7);
  EXPECT_EQ(main->History.size(), shown);
  AnswerInput("");  // confirmed empty: nothing either
  Key(kF8);
  AnswerInput("D:\\Back", ui::vkEscape);
  Key('S', ui::kAlt);
  EXPECT_TRUE(ops.requests.empty());
  EXPECT_TRUE(os.files.empty());
  // The empty move and the cancelled shortcut each still refresh once, giving shown + 2.
  EXPECT_EQ(main->History.size(), shown + 2);
}

TEST_F(FileCommands, NothingSelectedShowsNoBox) {
  Start();
  main->ListBox1.ClearSelection();
  const std::size_t boxes = backend.modalCaptions.size();
  // With no line selected no input box opens, so no caption is logged.
  Key(kF7);
  Key(kF8);
  EXPECT_EQ(backend.modalCaptions.size(), boxes);
}

}  // namespace
