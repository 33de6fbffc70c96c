// Moves across file systems keep every byte in one place at least: one flush for the whole
// request before any source goes, a source that changed meanwhile is kept, deep trees take few
// descriptors, and requests that did nothing say so.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_op_texts.h"
#include "platform/linux/survey.h"
#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

using enum FileOpAnswer;
using testing_support::ReadHostFile;

// A move's rename fails as it does between two file systems; the names the service gives its
// own temporary entries still rename.
void AcrossFileSystems(FaultyCalls& calls) {
  calls.beforeRename = [](std::string_view from, std::string_view to) {
    return from.starts_with(".zunt-") || to.starts_with(".zunt-") ? 0 : EXDEV;
  };
}

void Write(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

void Append(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

TEST_F(FileService, AMoveAcrossFlushesOnceForTheWholeRequestBeforeAnySourceGoes) {
  AcrossFileSystems(calls);
  std::vector<std::string> sources;
  for (int i = 0; i < 20; ++i) sources.push_back(Make("src/f" + std::to_string(i), "data"));
  Make("tree/sub/deeper/x", "x");
  Make("tree/y", "y");
  sources.push_back(tmp / "tree");
  const std::string dst = tmp.CreateDir("dst");
  const TreeState tree = ReadTree(tmp / "tree");
  calls.beforeSync = [&] {
    // Whenever the machine stops now, every source is still whole where it was.
    for (const std::string& source : sources) EXPECT_TRUE(Exists(source)) << source;
    EXPECT_EQ(ReadTree(tmp / "tree"), tree);
  };
  EXPECT_EQ(Move(sources, dst), 0);
  EXPECT_EQ(calls.syncs, 1);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(ReadHostFile(dst + "/f" + std::to_string(i)), "data");
    EXPECT_FALSE(Exists(sources[i]));
  }
  EXPECT_EQ(ReadTree(dst + "/tree"), tree);
  EXPECT_FALSE(Exists(tmp / "tree"));
  EXPECT_TRUE(dialogs.prompts.empty());
}

TEST_F(FileService, ASourceThatChangesBeforeItWouldGoIsKeptItsCopyRemovedAndTheUserTold) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> change;
    FileOpCause cause;
    std::string left;  // what the source holds afterwards
  };
  const std::vector<Case> cases = {
      {"grown", [](const std::string& p) { Append(p, " and more"); }, FileOpCause::kSourceChanged,
       "log and more"},
      {"rewritten in place",
       [](const std::string& p) {
         const int fd = open(p.c_str(), O_WRONLY);
         EXPECT_EQ(pwrite(fd, "LOG", 3, 0), 3);
         close(fd);
       },
       FileOpCause::kSourceChanged, "LOG"},
      {"saved by rename",
       [](const std::string& p) {
         Write(p + ".new", "new");
         rename((p + ".new").c_str(), p.c_str());
       },
       FileOpCause::kSourceReplaced, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(tmp / "src");
    std::filesystem::remove_all(tmp / "dst");
    dialogs.prompts.clear();
    AcrossFileSystems(calls);
    const std::string log = Make("src/log", "log");
    const std::string other = Make("src/other", "other");
    const std::string dst = tmp.CreateDir("dst");
    // Between the copy and the removal of the source.
    calls.beforeSync = [&] { c.change(log); };
    Answer(kOk);
    EXPECT_EQ(Move({log, other}, dst), fo_error::kFailed);
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0], RefusedPrompt(FileOpAction::kMove, Sys(log), c.cause));
    EXPECT_EQ(ReadHostFile(log), c.left);
    EXPECT_FALSE(Exists(dst + "/log"));
    // The rest of the request went as asked.
    EXPECT_EQ(ReadHostFile(dst + "/other"), "other");
    EXPECT_FALSE(Exists(other));
    EXPECT_EQ(std::filesystem::directory_iterator(tmp / "src")->path().filename(), "log");
  }
}

TEST_F(FileService, AFileGrowingWhileItIsCopiedIsKeptWithAllItsBytes) {
  AcrossFileSystems(calls);
  const std::string big = Make("src/big.log", std::string(20u << 20, 'r'));
  Make("src/sub/inner", "inner");
  const std::string dst = tmp.CreateDir("dst");
  int pieces = 0;
  calls.beforeData = [&] {
    if (++pieces == 1) Append(big, "appended");
    return 0;
  };
  EXPECT_EQ(Move({tmp / "src"}, dst), fo_error::kFailed);
  EXPECT_EQ(Questions(), std::vector<FileOpQuestion>{FileOpQuestion::kRefused});
  EXPECT_EQ(ReadHostFile(big), std::string(20u << 20, 'r') + "appended");
  EXPECT_FALSE(Exists(dst + "/src/big.log"));
  // What did not change moved; the folder stays where it still holds something.
  EXPECT_EQ(ReadHostFile(dst + "/src/sub/inner"), "inner");
  EXPECT_FALSE(Exists(tmp / "src/sub"));
}

TEST_F(FileService, NoSpaceInAMoveAcrossKeepsEverySourceOfWhatDidNotArrive) {
  AcrossFileSystems(calls);
  const std::vector<std::string> sources = {Make("a", "a"), Make("b", std::string(20u << 20, 'b')),
                                            Make("c", "c")};
  const std::string dst = tmp.CreateDir("dst");
  const auto fullAt = [&](int piece) {
    return [piece, pieces = 0]() mutable { return ++pieces == piece ? ENOSPC : 0; };
  };
  // Skipped: the others move, the one that did not fit stays whole and leaves no part.
  calls.beforeData = fullAt(3);
  Answer(kSkip);
  EXPECT_EQ(Move(sources, dst), 0);
  EXPECT_EQ(dialogs.prompts[0],
            ErrorPrompt(FileOpAction::kMove, Sys(dst + "/b"), FileOpCause::kNoSpace));
  EXPECT_EQ(ReadHostFile(tmp / "b"), std::string(20u << 20, 'b'));
  EXPECT_FALSE(Exists(tmp / "a") || Exists(tmp / "c") || Exists(dst + "/b"));
  // Cancelled: the copy that arrived before goes again and every source stays.
  std::filesystem::remove(dst + "/a");
  std::filesystem::remove(dst + "/c");
  Make("a", "a");
  calls.beforeData = fullAt(2);
  Answer(kCancel);
  EXPECT_EQ(Move({tmp / "a", tmp / "b"}, dst), fo_error::kCancelled);
  EXPECT_TRUE(std::filesystem::is_empty(dst));
  EXPECT_EQ(ReadHostFile(tmp / "a"), "a");
  EXPECT_EQ(ReadHostFile(tmp / "b"), std::string(20u << 20, 'b'));
}

TEST_F(FileService, AMoveOntoASecondLinkOfTheSameFileIsReportedAndChangesNothing) {
  const std::string file = Make("a.txt", "one file");
  tmp.CreateDir("dst");
  ASSERT_EQ(link(file.c_str(), (tmp / "dst/a.txt").c_str()), 0);
  const TreeState before = ReadTree(tmp.path());
  Answer(kOk);
  EXPECT_EQ(Move({file}, tmp / "dst"), fo_error::kSameFile);
  ASSERT_EQ(dialogs.prompts.size(), 1u);
  EXPECT_EQ(dialogs.prompts[0],
            RefusedPrompt(FileOpAction::kMove, Sys(file), FileOpCause::kSameFile));
  EXPECT_EQ(ReadTree(tmp.path()), before);
}

TEST_F(FileService, ARequestThatFindsNoneOfItsSourcesFailsAndNamesEach) {
  struct Case {
    const char* what;
    std::uint32_t operation;
    std::uint32_t flags;
    bool across;
    FileOpAction action;
  };
  const std::vector<Case> cases = {
      {"copy", foCopy, 0, false, FileOpAction::kCopy},
      {"move", foMove, 0, false, FileOpAction::kMove},
      {"move across", foMove, 0, true, FileOpAction::kMove},
      {"delete", foDelete, fofNoConfirmation | fofSilent, false, FileOpAction::kDelete},
      {"trash", foDelete, fofNoConfirmation | fofSilent | fofAllowUndo, false,
       FileOpAction::kTrash},
  };
  const std::string dst = tmp.CreateDir("dst");
  Make("here", "here");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.beforeRename = nullptr;
    if (c.across) AcrossFileSystems(calls);
    dialogs.prompts.clear();
    Answer(kSkip, true);
    const std::string to = c.operation == foDelete ? "" : dst;
    EXPECT_EQ(Perform(c.operation, {tmp / "gone1", tmp / "gone2"}, to, c.flags),
              fo_error::kNotFound);
    EXPECT_EQ(dialogs.prompts.size(), 1u);  // the second is skipped by the answer for all
    ASSERT_FALSE(dialogs.prompts.empty());
    EXPECT_EQ(dialogs.prompts[0],
              ErrorPrompt(c.action, Sys(tmp / "gone1"), FileOpCause::kNotFound));
    // Asked one by one, each is named.
    dialogs.prompts.clear();
    Answer(kSkip);
    Answer(kSkip);
    EXPECT_EQ(Perform(c.operation, {tmp / "gone1", tmp / "gone2"}, to, c.flags),
              fo_error::kNotFound);
    ASSERT_EQ(dialogs.prompts.size(), 2u);
    EXPECT_EQ(dialogs.prompts[1],
              ErrorPrompt(c.action, Sys(tmp / "gone2"), FileOpCause::kNotFound));
    // One source found is a request that did something.
    if (c.operation == foCopy) {
      Answer(kSkip);
      EXPECT_EQ(Perform(c.operation, {tmp / "gone1", tmp / "here"}, to, c.flags), 0);
    }
  }
}

// A chain of folders d/d/d/... depth levels deep below root, with a file at its bottom.
void MakeDeepTree(const std::string& root, int depth) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < depth; ++i) {
    mkdirat(fd, "d", 0755);
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  const int file = openat(fd, "bottom", O_CREAT | O_WRONLY, 0644);
  EXPECT_EQ(write(file, "bottom", 6), 6);
  close(file);
  close(fd);
}

// How many folders d lie one in another below root, and whether the bottom one holds the file.
int DeepTreeDepth(const std::string& root, bool& bottom) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  int depth = 0;
  for (int next; (next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW)) >= 0; ++depth) {
    close(fd);
    fd = next;
  }
  struct stat st;
  bottom = fstatat(fd, "bottom", &st, 0) == 0 && st.st_size == 6;
  close(fd);
  return depth;
}

TEST_F(FileService, ATree1200FoldersDeepTakesFewDescriptorsToCopyMoveCountTrashAndDelete) {
  constexpr int kDepth = 1200;
  const std::string root = tmp.CreateDir("deep");
  MakeDeepTree(root, kDepth);
  // No walk may hold more than a few dozen descriptors beyond those open now.
  const int lowest = open("/dev/null", O_RDONLY);
  close(lowest);
  calls.fdLimit = lowest + 64;
  const auto depthOf = [](const std::string& r) {
    bool bottom = false;
    const int depth = DeepTreeDepth(r, bottom);
    return bottom ? depth : -1;
  };

  host::Totals totals;
  host::CountTree(root, totals, {}, &calls);
  EXPECT_EQ(totals.items, kDepth + 2u);  // the folders, the top one and the file
  EXPECT_EQ(totals.bytes, 6u);

  EXPECT_EQ(Copy({root}, tmp.CreateDir("copied")), 0);
  EXPECT_EQ(depthOf(tmp / "copied/deep"), kDepth);
  AcrossFileSystems(calls);
  EXPECT_EQ(Move({tmp / "copied/deep"}, tmp.CreateDir("moved")), 0);
  EXPECT_EQ(depthOf(tmp / "moved/deep"), kDepth);
  EXPECT_FALSE(Exists(tmp / "copied/deep"));
  calls.beforeRename = nullptr;
  Answer(kYes);
  EXPECT_EQ(Delete(tmp / "moved/deep", false), 0);
  EXPECT_FALSE(Exists(tmp / "moved/deep"));
  Answer(kYes);
  EXPECT_EQ(Delete(root, true), 0);
  EXPECT_EQ(depthOf(dataHome + "/Trash/files/deep"), kDepth);
  EXPECT_EQ(Questions(),
            (std::vector<FileOpQuestion>{FileOpQuestion::kDeleteOutright, FileOpQuestion::kTrash}));
  EXPECT_LT(calls.highestFd, calls.fdLimit);
}

}  // namespace
}  // namespace platform
