// Copy and move on real folders: what arrives is what left, and nothing is lost on the way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_op_texts.h"
#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

using enum FileOpAnswer;
using testing_support::ReadHostFile;

// A tree with a bit of everything: files with their own modes and times, a sub-folder, links
// (one dangling) and a named pipe.
std::string MakeMixedTree(const testing_support::TempDir& tmp, const char* root) {
  const std::string r = root;
  tmp.CreateDir(r + "/sub");
  tmp.CreateFile(r + "/a.txt", "alpha");
  tmp.CreateFile(r + "/sub/b.bin", std::string(300000, 'b'));
  chmod((tmp / (r + "/a.txt")).c_str(), 0640);
  chmod((tmp / (r + "/sub/b.bin")).c_str(), 0600);
  chmod((tmp / (r + "/sub")).c_str(), 0750);
  // Fixed access and modification times, in that order as utimensat takes them, so a copy that
  // stamped the current time would differ from the source.
  const timespec old[2] = {{1'400'000'000, 0}, {1'400'000'123, 0}};
  utimensat(AT_FDCWD, (tmp / (r + "/a.txt")).c_str(), old, 0);
  // A relative link that must arrive as a link with the same target text, and one whose target is
  // missing, which a copy following links could not read.
  symlink("a.txt", (tmp / (r + "/link")).c_str());
  symlink("/nowhere/at/all", (tmp / (r + "/dangling")).c_str());
  // A named pipe: opening it to read its content would block, so the copy has to recreate it as a
  // pipe.
  mkfifo((tmp / (r + "/pipe")).c_str(), 0644);
  utimensat(AT_FDCWD, (tmp / (r + "/sub")).c_str(), old, 0);
  return tmp / r;
}

TEST_F(FileService, CopyKeepsContentModesTimesAndLinksAsLinksAndNeverOpensAPipe) {
  const std::string src = MakeMixedTree(tmp, "src");
  const TreeState before = ReadTree(src);
  const std::string dst = tmp.CreateDir("dst");
  // The copy lands under dst by the source's own name, and the source tree must read back
  // unchanged.
  EXPECT_EQ(Copy({src}, dst), 0);
  EXPECT_EQ(ReadTree(dst + "/src"), before);
  EXPECT_EQ(ReadTree(src), before);
  EXPECT_TRUE(dialogs.prompts.empty());
}

TEST_F(FileService, AMoveWithinOneFileSystemIsARenameOfTheSameEntry) {
  const std::string src = MakeMixedTree(tmp, "src");
  const TreeState before = ReadTree(src);
  struct stat was;
  stat(src.c_str(), &was);
  const std::string dst = tmp.CreateDir("dst");
  EXPECT_EQ(Move({src}, dst), 0);
  struct stat now;
  ASSERT_EQ(stat((dst + "/src").c_str(), &now), 0);
  // An equal inode number shows the entry was renamed, not copied and then deleted.
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(ReadTree(dst + "/src"), before);
  EXPECT_FALSE(Exists(src));
}

TEST_F(FileService, AMoveAcrossFileSystemsArrivesWholeAndOnlyThenLeaves) {
  const std::optional<std::string> other = OtherFileSystem();
  // Skipped, not failed, when no second file system is mounted.
  if (!other) GTEST_SKIP() << "this machine offers no second file system";
  const std::string src = MakeMixedTree(tmp, "src");
  const std::string single = Make("single.txt", "one file");
  const TreeState before = ReadTree(src);
  const TreeState file = ReadTree(single);
  EXPECT_EQ(Move({src, single}, *other), 0);
  EXPECT_EQ(ReadTree(*other + "/src"), before);
  EXPECT_EQ(ReadTree(*other + "/single.txt"), file);
  EXPECT_FALSE(Exists(src));
  EXPECT_FALSE(Exists(single));
  // And back again, into a folder that already holds part of it: the two folders merge, and
  // every entry arrives as it left.
  Make("src/sub/b.bin", "different");
  Answer(kMerge);
  Answer(kMerge);
  Answer(kReplace);
  EXPECT_EQ(Move({*other + "/src"}, tmp.path()), 0);
  EXPECT_EQ(Questions(),
            (std::vector<FileOpQuestion>{FileOpQuestion::kMerge, FileOpQuestion::kMerge,
                                         FileOpQuestion::kReplace}));
  TreeState back = ReadTree(src);
  TreeState left = before;
  // The entries keyed "" and "sub" are the folders that already stood, which keep their own mode
  // and times after a merge, so they are left out of the comparison.
  for (const char* merged : {"", "sub"}) {  // folders that were there keep their own mode
    back.erase(merged);
    left.erase(merged);
  }
  EXPECT_EQ(back, left);
  EXPECT_FALSE(Exists(*other + "/src"));
}

TEST_F(FileService, ACopyIntoItsOwnFolderGoesBesideItUnderAFreeName) {
  Make("a.txt", "first");
  Make("a (2).txt", "taken");
  tmp.CreateDir("d/in");
  // "a (2).txt" is taken, so the copy of a.txt goes to "a (3).txt"; the folder d gets "d (2)" with
  // its contents.
  EXPECT_EQ(Copy({tmp / "a.txt", tmp / "d"}, tmp.path()), 0);
  EXPECT_EQ(ReadHostFile(tmp / "a (3).txt"), "first");
  EXPECT_EQ(ReadHostFile(tmp / "a (2).txt"), "taken");
  EXPECT_TRUE(Exists(tmp / "d (2)/in"));
  // Moved where it is, an entry stays as it was.
  const TreeState before = ReadTree(tmp.path());
  // A move to the folder the entry already sits in changes nothing and asks nothing.
  EXPECT_EQ(Move({tmp / "a.txt"}, tmp.path()), 0);
  EXPECT_EQ(ReadTree(tmp.path()), before);
  EXPECT_TRUE(dialogs.prompts.empty());
}

TEST_F(FileService, AFolderIntoItselfOrBelowItselfIsRefusedAndNothingIsDone) {
  Make("d/x.txt", "x");
  tmp.CreateDir("d/inner");
  Make("f.txt", "f");
  const TreeState before = ReadTree(tmp.path());
  for (const std::uint32_t operation : {foCopy, foMove}) {
    for (const char* into : {"d", "d/inner"}) {
      dialogs.prompts.clear();
      // Each pairing fails as a whole with kDestInSource and one kRefused prompt naming d, and
      // even f.txt, listed first, is not transferred.
      EXPECT_EQ(Perform(operation, {tmp / "f.txt", tmp / "d"}, tmp / into),
                fo_error::kDestInSource);
      ASSERT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kRefused});
      EXPECT_EQ(dialogs.prompts[0].text,
                RefusedPrompt(operation == foCopy ? FileOpAction::kCopy : FileOpAction::kMove,
                              Sys(tmp / "d"), FileOpCause::kDestInSource)
                    .text);
      EXPECT_EQ(ReadTree(tmp.path()), before);
    }
  }
}

TEST_F(FileService, AFileAtTheDestinationIsReplacedOnlyAfterAYes) {
  for (const char* name : {"a", "b", "c"}) {
    Make(std::string("src/") + name + ".txt", std::string("new ") + name);
    Make(std::string("dst/") + name + ".txt", std::string("old ") + name);
  }
  // Queued answers meet the clashes in source order: a is replaced, b is skipped, and c is kept
  // beside the old one as "c (2).txt".
  Answer(kReplace);
  Answer(kSkip);
  Answer(kKeepBoth);
  EXPECT_EQ(Copy({tmp / "src/a.txt", tmp / "src/b.txt", tmp / "src/c.txt"}, tmp / "dst"), 0);
  EXPECT_EQ(ReadHostFile(tmp / "dst/a.txt"), "new a");
  EXPECT_EQ(ReadHostFile(tmp / "dst/b.txt"), "old b");
  EXPECT_EQ(ReadHostFile(tmp / "dst/c.txt"), "old c");
  EXPECT_EQ(ReadHostFile(tmp / "dst/c (2).txt"), "new c");
  ASSERT_EQ(dialogs.prompts.size(), 3u);
  EXPECT_EQ(dialogs.prompts[0], ReplacePrompt(Sys(tmp / "dst/a.txt")));
}

TEST_F(FileService, AnAnswerForAllStandsForTheLaterQuestionsAndCancelStopsThere) {
  for (const char* name : {"a", "b", "c"}) {
    Make(std::string("src/") + name, "new");
    Make(std::string("dst/") + name, "old");
  }
  // An answer marked for all stands for the second clash too, so only one prompt is shown.
  Answer(kReplace, true);
  EXPECT_EQ(Copy({tmp / "src/a", tmp / "src/b"}, tmp / "dst"), 0);
  EXPECT_EQ(dialogs.prompts.size(), 1u);
  EXPECT_EQ(ReadHostFile(tmp / "dst/b"), "new");
  Make("dst/a", "old");
  Make("dst/b", "old");
  // Cancel at the first clash stops the move: nothing at the destination is touched and both
  // sources stay in place.
  Answer(kCancel);
  EXPECT_EQ(Move({tmp / "src/a", tmp / "src/b"}, tmp / "dst"), fo_error::kCancelled);
  EXPECT_EQ(ReadHostFile(tmp / "dst/a"), "old");
  EXPECT_EQ(ReadHostFile(tmp / "src/a"), "new");
  EXPECT_EQ(ReadHostFile(tmp / "src/b"), "new");
}

TEST_F(FileService, AFolderAtTheDestinationIsMergedItsClashesAskedOneByOne) {
  Make("src/d/x.txt", "new x");
  Make("src/d/y.txt", "y");
  Make("dst/d/x.txt", "old x");
  Make("dst/d/z.txt", "z");
  // The folder clash asks for a merge first, then the one file clash inside it; y is copied in and
  // z is left alone.
  Answer(kMerge);
  Answer(kSkip);
  EXPECT_EQ(Copy({tmp / "src/d"}, tmp / "dst"), 0);
  EXPECT_EQ(Questions(),
            (std::vector<FileOpQuestion>{FileOpQuestion::kMerge, FileOpQuestion::kReplace}));
  EXPECT_EQ(ReadHostFile(tmp / "dst/d/x.txt"), "old x");
  EXPECT_EQ(ReadHostFile(tmp / "dst/d/y.txt"), "y");
  EXPECT_EQ(ReadHostFile(tmp / "dst/d/z.txt"), "z");
  // A move that skips a clash leaves the skipped entry, and its folder, where they were.
  std::filesystem::remove(tmp / "dst/d/y.txt");
  Answer(kMerge);
  Answer(kSkip);
  EXPECT_EQ(Move({tmp / "src/d"}, tmp / "dst"), 0);
  EXPECT_EQ(ReadHostFile(tmp / "src/d/x.txt"), "new x");
  EXPECT_FALSE(Exists(tmp / "src/d/y.txt"));
  EXPECT_EQ(ReadHostFile(tmp / "dst/d/y.txt"), "y");
}

TEST_F(FileService, TwoSourcesOfOneNameAskBeforeTheSecondLands) {
  Make("one/a.txt", "1");
  Make("two/a.txt", "2");
  tmp.CreateDir("dst");
  Answer(kSkip);
  // The second a.txt clashes with the first one just landed; skipping it leaves it in two.
  EXPECT_EQ(Move({tmp / "one/a.txt", tmp / "two/a.txt"}, tmp / "dst"), 0);
  EXPECT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kReplace});
  EXPECT_EQ(ReadHostFile(tmp / "dst/a.txt"), "1");
  EXPECT_EQ(ReadHostFile(tmp / "two/a.txt"), "2");
}

TEST_F(FileService, AFileAndAFolderOfOneNameCanOnlyBothStay) {
  Make("src/n", "file");
  tmp.CreateDir("dst/n");
  Answer(kKeepBoth);
  EXPECT_EQ(Copy({tmp / "src/n"}, tmp / "dst"), 0);
  ASSERT_EQ(dialogs.prompts.size(), 1u);
  // A file cannot replace or merge into a folder, so the prompt offers only keep both, skip and
  // cancel.
  EXPECT_EQ(dialogs.prompts[0].choices, (std::vector<FileOpAnswer>{kKeepBoth, kSkip, kCancel}));
  EXPECT_EQ(ReadHostFile(tmp / "dst/n (2)"), "file");
}

TEST_F(FileService, NamesCodePage932CannotHoldOrAShellWouldMangleAreHandledByTheirShownNames) {
  const std::vector<std::string> names = {"snow\u2603man.txt", "with blank.txt", "quote\"d.txt",
                                          "#hash.txt",         "-dash.txt",      "new\nline.txt",
                                          "Caf\u00e9"};
  // These names either hold characters CP932 has no code for or would be split or read as options
  // by a shell.
  for (const std::string& name : names) Make("src/" + name, "content of " + name);
  tmp.CreateDir("copied");
  tmp.CreateDir("moved");
  for (const std::string& name : names) {
    EXPECT_EQ(Copy({tmp / ("src/" + name)}, tmp / "copied"), 0) << name;
    EXPECT_EQ(ReadHostFile(tmp / ("copied/" + name)), "content of " + name) << name;
    EXPECT_EQ(Move({tmp / ("src/" + name)}, tmp / "moved"), 0) << name;
    EXPECT_EQ(ReadHostFile(tmp / ("moved/" + name)), "content of " + name) << name;
  }
  for (const std::string& name : names) {
    Answer(kYes);
    EXPECT_EQ(Delete(tmp / ("copied/" + name), false), 0) << name;
    Answer(kYes);
    // The second argument picks the trash: false deletes the copy outright, true sends the moved
    // file to the trash under XDG_DATA_HOME, where it must arrive by its own name.
    EXPECT_EQ(Delete(tmp / ("moved/" + name), true), 0) << name;
    EXPECT_EQ(ReadHostFile(dataHome + "/Trash/files/" + name), "content of " + name) << name;
  }
  // A size of 1 means only each folder's own entry is left.
  EXPECT_TRUE(ReadTree(tmp / "copied").size() == 1 && ReadTree(tmp / "moved").size() == 1);
}

}  // namespace
}  // namespace platform
