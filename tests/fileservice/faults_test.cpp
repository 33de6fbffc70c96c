// Faults on the way: each is reported, and nothing is lost to it.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/file_op_texts.h"
#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

using enum FileOpAnswer;
using testing_support::ReadHostFile;

// The names in a folder, hidden ones (a temporary file would be one) included.
std::vector<std::string> NamesIn(const std::string& folder) {
  // The names are sorted, so a result compares with a listed vector in any order. An empty list
  // proves no temporary file is left.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// More than two pieces of data.
std::string Large() { return std::string(20u << 20, 'L'); }

TEST_F(FileService, NoSpaceInTheMiddleOfACopyLeavesNoPartOfTheFile) {
  Make("big.bin", Large());
  const std::string dst = tmp.CreateDir("dst");
  int pieces = 0;
  // beforeData returns an errno to inject before each piece. Here the second piece fails with
  // ENOSPC after the first is written, so a partial file would remain unless removed.
  calls.beforeData = [&] { return ++pieces == 2 ? ENOSPC : 0; };
  Answer(kCancel);
  // kCancel answers the no-space report, so the copy ends as cancelled.
  EXPECT_EQ(Copy({tmp / "big.bin"}, dst), fo_error::kCancelled);
  ASSERT_EQ(dialogs.prompts.size(), 1u);
  // The report names the destination, where the write failed, not the source.
  EXPECT_EQ(dialogs.prompts[0],
            ErrorPrompt(FileOpAction::kCopy, Sys(dst + "/big.bin"), FileOpCause::kNoSpace));
  EXPECT_TRUE(NamesIn(dst).empty());
  EXPECT_EQ(ReadHostFile(tmp / "big.bin"), Large());
  // Once there is room again, a retry copies it whole.
  pieces = 0;
  Answer(kRetry);
  EXPECT_EQ(Copy({tmp / "big.bin"}, dst), 0);
  EXPECT_EQ(ReadHostFile(dst + "/big.bin"), Large());
}

TEST_F(FileService, ASmallFileThatCannotBeWrittenLeavesNoNameBehind) {
  // Small files are made under their own name: a failure must take that name away again.
  Make("a.txt", "first");
  Make("b.txt", "second");
  const std::string dst = tmp.CreateDir("dst");
  int pieces = 0;
  // Only the first piece of the whole request fails, which is a.txt's. Skipping it lets b.txt
  // through, so one kError question comes.
  calls.beforeData = [&] { return ++pieces == 1 ? ENOSPC : 0; };
  Answer(kSkip);
  EXPECT_EQ(Copy({tmp / "a.txt", tmp / "b.txt"}, dst), 0);
  EXPECT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kError});
  EXPECT_EQ(NamesIn(dst), std::vector<std::string>{"b.txt"});
  EXPECT_EQ(ReadHostFile(dst + "/b.txt"), "second");
  // A name another program takes while the copy starts stays theirs.
  calls.beforeData = nullptr;
  const std::string theirs = dst + "/a.txt";
  calls.beforeOpen = [&](std::string_view name) {
    // Makes dst/a.txt just before the service opens a.txt, and only once thanks to the exists
    // check. The skip answers whatever prompt that raises.
    if (name == "a.txt" && !std::filesystem::exists(theirs)) Make("dst/a.txt", "theirs");
    return 0;
  };
  Answer(kSkip);
  Copy({tmp / "a.txt"}, dst);
  EXPECT_EQ(ReadHostFile(theirs), "theirs");
}

TEST_F(FileService, NoSpaceOnARealFileSystemIsReportedAndLeavesNothingBehind) {
  // 1u << 20 asks for a 1 MiB file system, which the 3 MiB big.bin cannot fit into.
  const std::optional<std::string> small = OtherFileSystem(1u << 20);
  if (!small || small->starts_with("/dev/shm")) {
    GTEST_SKIP() << "no small file system can be mounted here (the size limit test stands in)";
  }
  Make("big.bin", std::string(3u << 20, 'b'));
  Make("small.txt", "fits");
  Answer(kSkip);
  EXPECT_EQ(Copy({tmp / "big.bin", tmp / "small.txt"}, *small), 0);
  EXPECT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kError});
  EXPECT_EQ(NamesIn(*small), std::vector<std::string>{"small.txt"});
  // A move that cannot be written leaves its source.
  Answer(kCancel);
  EXPECT_EQ(Move({tmp / "big.bin"}, *small), fo_error::kCancelled);
  // 3u << 20 is 3,145,728 bytes, the source's whole size.
  EXPECT_EQ(ReadHostFile(tmp / "big.bin").size(), 3u << 20);
  EXPECT_EQ(NamesIn(*small), std::vector<std::string>{"small.txt"});
}

TEST_F(FileService, AWriteStoppedByTheFileSizeLimitLeavesNoPartOfTheFile) {
  // The same fault as a full disk, on this very file system: the kernel refuses the write.
  Make("big.bin", Large());
  const std::string dst = tmp.CreateDir("dst");
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  const struct rlimit limit = {1u << 20, old.rlim_max};
  // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the test
  // process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  Answer(kSkip);
  const int result = Copy({tmp / "big.bin"}, dst);
  // The limit and the signal are restored right after the copy, before ReadHostFile and the later
  // tests write anything.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kError});
  EXPECT_TRUE(NamesIn(dst).empty());
  EXPECT_EQ(ReadHostFile(tmp / "big.bin"), Large());
}

TEST_F(FileService, ASourceThatVanishesMidwayIsReportedAndTheRestGoes) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Make(std::string("src/") + name, name);
  const std::string dst = tmp.CreateDir("dst");
  calls.beforeOpen = [&](std::string_view name) {
    // b.txt is removed just before it would be opened, so its report is kNotFound on the source
    // path, and a.txt and c.txt still arrive.
    if (name == "b.txt") unlink((tmp / "src/b.txt").c_str());
    return 0;
  };
  Answer(kSkip);
  EXPECT_EQ(Copy({tmp / "src/a.txt", tmp / "src/b.txt", tmp / "src/c.txt"}, dst), 0);
  ASSERT_EQ(dialogs.prompts.size(), 1u);
  EXPECT_EQ(dialogs.prompts[0],
            ErrorPrompt(FileOpAction::kCopy, Sys(tmp / "src/b.txt"), FileOpCause::kNotFound));
  EXPECT_EQ(NamesIn(dst), (std::vector<std::string>{"a.txt", "c.txt"}));
}

TEST_F(FileService, CancelInTheMiddleOfALargeCopyLeavesNoPartialFile) {
  Make("big.bin", Large());
  const std::string dst = tmp.CreateDir("dst");
  const Canceller cancel(dialogs, calls, 2);
  EXPECT_EQ(Copy({tmp / "big.bin"}, dst), fo_error::kCancelled);
  // An empty dst shows the cancel left no partial file.
  EXPECT_TRUE(NamesIn(dst).empty());
  EXPECT_EQ(ReadHostFile(tmp / "big.bin"), Large());
}

TEST_F(FileService, CancelInTheMiddleOfAMoveAcrossFileSystemsLeavesTheSourceWhole) {
  const std::optional<std::string> other = OtherFileSystem();
  if (!other) GTEST_SKIP() << "this machine offers no second file system";
  Make("big.bin", Large());
  Make("tree/small.txt", "small");
  Make("tree/zz-big.bin", Large());
  const auto source = [&] {
    TreeState tree = ReadTree(tmp.path());
    // The other file system's own folder, where it is mounted in here.
    if (other->starts_with(tmp.path() + "/")) tree.erase(other->substr(tmp.path().size() + 1));
    return tree;
  };
  const TreeState before = source();
  {
    const Canceller cancel(dialogs, calls, 2);
    EXPECT_EQ(Move({tmp / "big.bin"}, *other), fo_error::kCancelled);
  }
  {
    const Canceller cancel(dialogs, calls, 3);
    EXPECT_EQ(Move({tmp / "tree"}, *other), fo_error::kCancelled);
  }
  EXPECT_EQ(source(), before);
  EXPECT_TRUE(NamesIn(*other).empty());
}

TEST_F(FileService, DestinationsThatAreNoFolderAreRefusedBeforeAnythingMoves) {
  Make("a.txt", "a");
  Make("file", "not a folder");
  const TreeState before = ReadTree(tmp.path());
  // here is a system path, joined with backslashes below. The destinations are a file, a missing
  // folder, an empty string, a drive, a name with an asterisk and a share, and each must be
  // refused with a single kRefused prompt.
  const std::string here = Sys(tmp.path());
  for (const std::string& destination :
       {here + "\\file", here + "\\missing", std::string(), std::string("Q:\\x"), here + "\\a*b",
        std::string("\\\\server\\share")}) {
    dialogs.prompts.clear();
    EXPECT_NE(ops.Perform({foMove, {here + "\\a.txt"}, destination, 0}), 0) << destination;
    EXPECT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kRefused}) << destination;
  }
  EXPECT_EQ(ReadTree(tmp.path()), before);
}

// Builds its own service instead of the fixture's and gathers failures as text, which it returns
// to RunUnprivileged.
std::string CheckNoRightToWriteAtTheDestination() {
  Failures f;
  testing_support::TempDir tmp;
  LinuxSystem sys(0, nullptr, {});
  ui::HeadlessFileOpDialogs dialogs;
  LinuxFileOperations ops(sys, dialogs);
  tmp.CreateFile("a.txt", "a");
  const std::string locked = tmp.CreateDir("locked");
  // 0555 takes away the right to write there; an unprivileged user cannot get past these mode
  // bits.
  chmod(locked.c_str(), 0555);
  // Replies are used in order: the skip answers the copy's report, and the cancel pushed below
  // answers the move's.
  dialogs.replies.push_back({FileOpAnswer::kSkip, false});
  const std::string from = sys.SystemPath(tmp / "a.txt");
  f.Expect(ops.Perform({foCopy, {from}, sys.SystemPath(locked), 0}) == 0, "copy not skipped");
  f.Expect(
      dialogs.prompts.size() == 1 &&
          dialogs.prompts[0] == ErrorPrompt(FileOpAction::kCopy, sys.SystemPath(locked + "/a.txt"),
                                            FileOpCause::kAccessDenied),
      "no report of the denied copy");
  dialogs.replies.push_back({FileOpAnswer::kCancel, false});
  f.Expect(ops.Perform({foMove, {from}, sys.SystemPath(locked), 0}) == fo_error::kCancelled,
           "move not cancelled");
  f.Expect(std::filesystem::is_empty(locked), "something got into the locked folder");
  f.Expect(ReadHostFile(tmp / "a.txt") == "a", "source lost");
  // CreateFolder must report failure for the same locked folder.
  f.Expect(!ops.CreateFolder(sys.SystemPath(locked + "/new")), "folder made without the right");
  return f.Text();
}

TEST(FileServiceRights, NoRightToWriteAtTheDestinationIsReportedAndNothingGoes) {
  RunUnprivileged(CheckNoRightToWriteAtTheDestination);
}

std::string CheckReadOnlySourceFolderForAMove() {
  Failures f;
  testing_support::TempDir tmp;
  LinuxSystem sys(0, nullptr, {});
  ui::HeadlessFileOpDialogs dialogs;
  LinuxFileOperations ops(sys, dialogs);
  tmp.CreateDir("ro");
  tmp.CreateFile("ro/a.txt", "a");
  const std::string dst = tmp.CreateDir("dst");
  // A read-only parent forbids taking a.txt out of it, even though a.txt itself can still be read.
  chmod((tmp / "ro").c_str(), 0555);
  const std::string from = sys.SystemPath(tmp / "ro/a.txt");
  dialogs.replies.push_back({FileOpAnswer::kSkip, false});
  f.Expect(ops.Perform({foMove, {from}, sys.SystemPath(dst), 0}) == 0, "move not skipped");
  f.Expect(dialogs.prompts.size() == 1 && dialogs.prompts[0].question == FileOpQuestion::kError,
           "no report of the refused move");
  // Across file systems it is refused before a copy is made, not after.
  struct stat here, shm;
  // This part runs only where /dev/shm is a different, writable device, so a move there would have
  // to copy.
  if (stat("/dev/shm", &shm) == 0 && stat(tmp.path().c_str(), &here) == 0 &&
      shm.st_dev != here.st_dev && access("/dev/shm", W_OK) == 0) {
    std::string other = "/dev/shm/zunt-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place; if it fails, this part is passed over.
    if (mkdtemp(other.data())) {
      dialogs.replies.push_back({FileOpAnswer::kSkip, false});
      f.Expect(ops.Perform({foMove, {from}, sys.SystemPath(other), 0}) == 0, "not skipped");
      f.Expect(std::filesystem::is_empty(other), "copied although the source cannot go");
      std::filesystem::remove_all(other);
    }
  }
  f.Expect(std::filesystem::is_empty(dst), "something arrived");
  f.Expect(ReadHostFile(tmp / "ro/a.txt") == "a", "source lost");
  return f.Text();
}

TEST(FileServiceRights, AReadOnlySourceFolderKeepsWhatAMoveCannotTake) {
  RunUnprivileged(CheckReadOnlySourceFolderForAMove);
}

}  // namespace
}  // namespace platform
