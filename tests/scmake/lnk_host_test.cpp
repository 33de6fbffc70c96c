// Shortcut files on the host: the component over the Linux system services, in a temporary
// folder mapped as drive D:.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/codec.h"
#include "platform/linux/linux_system.h"
#include "platform/lnk/lnk_shell_link.h"
#include "scmake/scmake.h"
#include "tests/scmake/lnk_bytes.h"
#include "tests/scmake/lnk_fixture.h"

namespace zunt {
namespace {

namespace fs = std::filesystem;

// Converts a UTF-8 source literal to code page 932 bytes, the form these tests hand to TSCMake and
// expect back from it.
std::string J(const char* utf8) { return platform::Utf8ToCp932(utf8); }

class HostLink : public ::testing::Test {
 protected:
  // Members are built in declaration order, so arg0, argv and root exist before system is built
  // from them. DriveMap::FromRoots({root}) maps that one folder as D:, which is why "E:\\" below
  // finds no folder.
  HostLink()
      : root(NewFolder()),
        system(
            1, argv, [] { return false; }, platform::host::DriveMap::FromRoots({root})) {
    // Every test starts from this name and target, so with SCDir "D:\\" MakeLink writes
    // "D:\\Tool.lnk".
    sc.SetSCName("Tool");
    sc.SetLinkPath("D:\\tool.exe");
  }
  // The folder name repeats across tests in one process, so removing it here keeps each test's
  // Names() results exact.
  ~HostLink() override { fs::remove_all(root); }

  static fs::path NewFolder() {
    // The name depends only on the process id, so every test of one run gets the same path.
    const fs::path folder = fs::temp_directory_path() / ("zunt-lnk-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
  }

  // Sorted so that the comparison with the expected vectors does not depend on the order the
  // directory lists its entries.
  std::vector<std::string> Names(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A writable array because argv holds char*, and argv ends in nullptr as a C argument vector
  // does.
  char arg0[5] = "zunt";
  char* argv[2] = {arg0, nullptr};
  fs::path root;
  platform::LinuxSystem system;
  platform::LnkShellLinkService shell{system};
  TSCMake sc{shell};
};

TEST_F(HostLink, RootFolderLinkIsWrittenAndReadBack) {
  std::ofstream(root / "tool.exe") << "1234";
  sc.SetSCDir("D:\\");  // "D:\\Tool.lnk", doubled backslash
  sc.SetArgument(J("-a ソ表"));
  // MakeLink returns 0 on success; the ASSERT stops the test before it reads a file that was never
  // written.
  ASSERT_EQ(sc.MakeLink(), 0);
  // Only the link was added beside the target, with no leftover temporary file.
  EXPECT_EQ(Names(root), (std::vector<std::string>{"Tool.lnk", "tool.exe"}));
  const std::string bytes = *system.ReadWholeFile("D:\\Tool.lnk");
  // The header's file-size field holds the target's size: the 4 bytes "1234" written above.
  EXPECT_EQ(lnkbytes::U32(bytes, lnkbytes::kFileSize), 4u);

  // A fresh reader, so the values come from the file and not from the writer's state.
  TSCMake reader(shell);
  ASSERT_EQ(reader.ReadLink("D:\\Tool.lnk"), 0);
  EXPECT_EQ(reader.SCDir(), "D:\\");
  EXPECT_EQ(reader.LinkPath(), "D:\\tool.exe");
  EXPECT_EQ(reader.Argument(), J("-a ソ表"));
}

TEST_F(HostLink, JapaneseFolderAndNameWithTrailByte5C) {
  fs::create_directories(root / "予定表");
  sc.SetSCDir(J("D:\\予定表"));
  sc.SetSCName(J("ソ表"));
  ASSERT_EQ(sc.MakeLink(), 0);
  // On the host the code page 932 names appear as UTF-8 file names.
  EXPECT_EQ(Names(root / "予定表"), std::vector<std::string>{"ソ表.lnk"});

  TSCMake reader(shell);
  ASSERT_EQ(reader.ReadLink(J("D:\\予定表\\ソ表.lnk")), 0);
  EXPECT_EQ(reader.SCDir(), J("D:\\予定表"));
  EXPECT_EQ(reader.SCName(), J("ソ表"));
}

TEST_F(HostLink, ReplacingALinkLeavesNoOtherFile) {
  sc.SetSCDir("D:\\");
  ASSERT_EQ(sc.MakeLink(), 0);
  sc.SetArgument("second");
  ASSERT_EQ(sc.MakeLink(), 0);
  // The second MakeLink overwrote the first in place.
  EXPECT_EQ(Names(root), std::vector<std::string>{"Tool.lnk"});
  TSCMake reader(shell);
  ASSERT_EQ(reader.ReadLink("D:\\Tool.lnk"), 0);
  EXPECT_EQ(reader.Argument(), "second");
}

TEST_F(HostLink, MissingFolderGivesAnErrorAndNoFile) {
  std::ofstream(root / "plain") << "x";
  // The four cases are a missing folder, a missing nested folder, a plain file in place of a
  // folder, and an unmapped drive.
  for (const char* dir : {"D:\\missing", "D:\\missing\\deeper", "D:\\plain", "E:\\"}) {
    sc.SetSCDir(dir);
    EXPECT_EQ(sc.MakeLink(), platform::kEPathNotFound) << dir;
  }
  // None of the failures left a file behind.
  EXPECT_EQ(Names(root), std::vector<std::string>{"plain"});
}

// Network paths cannot be reached on this platform: a link holding both gives the local one.
TEST_F(HostLink, LocalPathRatherThanAnUnreachableNetworkPath) {
  lnkfixture::LinkFile both;
  both.localBase = "D:\\shared\\";
  both.networkName = "\\\\srv\\shared";
  both.suffix = "a.txt";
  std::ofstream(root / "both.lnk", std::ios::binary) << both.Bytes();
  TSCMake reader(shell);
  ASSERT_EQ(reader.ReadLink("D:\\both.lnk"), 0);
  EXPECT_EQ(reader.LinkPath(), "D:\\shared\\a.txt");
}

// A pipe would keep the reader waiting and a device would never end: only regular files of a
// shortcut's size are read.
TEST_F(HostLink, OnlyRegularFilesOfAShortcutsSizeAreRead) {
  sc.SetSCDir("D:\\");
  ASSERT_EQ(sc.MakeLink(), 0);
  const std::string link = *system.ReadWholeFile("D:\\Tool.lnk");
  // 2 << 20 is 2 MiB of zeros after a valid link, so only the size rejects it.
  std::ofstream(root / "big.lnk", std::ios::binary) << link << std::string(2 << 20, '\0');
  ASSERT_EQ(mkfifo((root / "pipe.lnk").c_str(), 0600), 0);
  // The link resolves to the /dev/null device.
  ASSERT_EQ(symlink("/dev/null", (root / "null.lnk").c_str()), 0);
  fs::create_directory(root / "folder.lnk");

  TSCMake reader(shell);
  // "before" shows that each failed read leaves LinkPath untouched.
  reader.SetLinkPath("before");
  for (const char* name : {"big.lnk", "pipe.lnk", "null.lnk", "folder.lnk"}) {
    EXPECT_EQ(reader.ReadLink(std::string("D:\\") + name), -1) << name;
    EXPECT_EQ(reader.LinkPath(), "before") << name;
  }
  // After the rejected files, the same reader still reads a proper link.
  ASSERT_EQ(reader.ReadLink("D:\\Tool.lnk"), 0);
  EXPECT_EQ(reader.LinkPath(), "D:\\tool.exe");
}

}  // namespace
}  // namespace zunt
