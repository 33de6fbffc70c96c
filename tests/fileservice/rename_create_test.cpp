// Rename and new folders on real folders: never onto another entry, never out of the folder.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

using testing_support::ReadHostFile;

// The failing cases come first, so a.txt still exists for each of them until the letter-case
// rename. Targets are full service paths that share the source's folder prefix. Afterwards only
// A.TXT and renamed-link differ from the start, and no dialog was shown because of fofSilent.
TEST_F(FileService, RenameNeverReplacesAndStaysInItsFolder) {
  Make("a.txt", "a");
  Make("b.txt", "b");
  tmp.CreateDir("sub");
  symlink("b.txt", (tmp / "link").c_str());
  const std::string dir = Sys(tmp.path()) + "\\";
  const struct {
    const char* from;
    std::string to;
    int result;
  } cases[] = {
      {"a.txt", dir + "b.txt", fo_error::kAlreadyExists},
      {"a.txt", dir + "sub", fo_error::kAlreadyExists},
      {"a.txt", dir + "sub\\a.txt", fo_error::kDifferentFolder},
      {"a.txt", dir + "q?.txt", fo_error::kInvalidName},
      {"a.txt", dir, fo_error::kDifferentFolder},
      {"a.txt", dir + "A.TXT", 0},  // a change of letter case is a rename like any other
      {"link", dir + "renamed-link", 0},
      {"nothing", dir + "x", fo_error::kNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ops.Perform({foRename, {dir + c.from}, c.to, fofSilent}), c.result) << c.to;
  }
  EXPECT_EQ(ReadHostFile(tmp / "A.TXT"), "a");
  EXPECT_EQ(ReadHostFile(tmp / "b.txt"), "b");
  EXPECT_FALSE(Exists(tmp / "a.txt"));
  char target[16] = {};
  // The buffer is zeroed and readlink gets one byte less than its size, so the target stays
  // terminated for EXPECT_STREQ.
  ASSERT_GT(readlink((tmp / "renamed-link").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "b.txt");  // the link itself, not its target
  EXPECT_TRUE(dialogs.prompts.empty());
}

TEST_F(FileService, RenameReachesANameCodePage932CannotHoldByItsListedName) {
  Make("snow\u2603.txt", "s");
  // This file's literal name is the one the service lists for the other file. The rename below
  // must still reach the first file through its own path.
  Make("snow?.txt", "literal");
  const std::string dir = Sys(tmp.path()) + "\\";
  EXPECT_EQ(
      ops.Perform({foRename, {Sys(tmp / "snow\u2603.txt")}, dir + Cp932("雪.txt"), fofSilent}), 0);
  EXPECT_EQ(ReadHostFile(tmp / "\u96ea.txt"), "s");
  EXPECT_EQ(ReadHostFile(tmp / "snow?.txt"), "literal");
  // Its shown name is the other file's own name.
  EXPECT_EQ(ops.Perform({foRename, {dir + "snow?.txt"}, dir + "other.txt", fofSilent}), 0);
  EXPECT_EQ(ReadHostFile(tmp / "other.txt"), "literal");
}

// Only a new name in an existing folder succeeds, a trailing backslash included. Existing names, a
// missing parent, a reserved character, the folder itself and an unknown drive all return false.
// The last check shows that no parent folders are made.
TEST_F(FileService, CreateFolderMakesOneFolderWhereNoneIsOnly) {
  tmp.CreateDir("there");
  const std::string dir = Sys(tmp.path()) + "\\";
  const struct {
    std::string path;
    bool made;
  } cases[] = {
      {dir + "new", true},    {dir + Cp932("新規\\"), true},
      {dir + "there", false}, {dir + "missing\\deeper", false},
      {dir + "a*b", false},   {dir, false},
      {"Q:\\nowhere", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ops.CreateFolder(c.path), c.made) << c.path;
  EXPECT_TRUE(Exists(tmp / "new"));
  EXPECT_TRUE(Exists(tmp / "\u65b0\u898f"));
  EXPECT_FALSE(Exists(tmp / "missing"));
}

}  // namespace
}  // namespace platform
