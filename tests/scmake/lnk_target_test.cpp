// Where ReadLink finds a shortcut's target besides the LinkInfo: the item ID list, the relative
// path, the environment block; and which of a network and a local path it gives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/codec.h"
#include "platform/fake_system.h"
#include "platform/lnk/lnk_shell_link.h"
#include "scmake/scmake.h"
#include "tests/scmake/lnk_fixture.h"

namespace zunt {
namespace {

using lnkfixture::DriveItem;
using lnkfixture::FileItem;
using lnkfixture::IdList;
using lnkfixture::kControlPanel;
using lnkfixture::kMyComputer;
using lnkfixture::LinkFile;
using lnkfixture::RootItem;

std::string J(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// The service reads files from the fake system's map and variables from this fixture's environment
// map.
class LinkTarget : public ::testing::Test {
 protected:
  // The target ReadLink gives for the file, read from the given path.
  std::string TargetOf(const std::string& bytes, const std::string& path = "C:\\Links\\a.lnk") {
    // Writing the same path again replaces the earlier bytes, so one test can call TargetOf
    // repeatedly.
    system.files[path] = bytes;
    TSCMake sc(shell);
    // "stale" shows whether ReadLink set LinkPath at all: a result of "" means it replaced the
    // value with an empty target. A nonzero return gives "(not read)".
    sc.SetLinkPath("stale");
    if (sc.ReadLink(path) != 0) return "(not read)";
    return sc.LinkPath();
  }

  std::map<std::string, std::string> environment;
  platform::FakeSystem system;
  platform::LnkShellLinkService shell{
      system, [this](const std::string& name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
      }};
};

const std::string kToolList = IdList(
    {RootItem(kMyComputer), DriveItem("C:\\"), FileItem(0x31, "PROGRA~1", 9, "Program Files"),
     FileItem(0x31, "TOOLFO~1", 8, "Tool Folder"), FileItem(0x32, "TOOL~1.EXE", 3, "tool.exe")});

TEST_F(LinkTarget, ItemIdListOfFileSystemItemsNamesTheTarget) {
  const struct {
    const char* what;
    std::string idList;
    std::string target;
  } cases[] = {
      {"long names of every version", kToolList, "C:\\Program Files\\Tool Folder\\tool.exe"},
      {"long name of a Vista block",
       IdList({RootItem(kMyComputer), DriveItem("D:\\"),
               FileItem(0x32, "LONGNA~1.TXT", 7, "long name.txt")}),
       "D:\\long name.txt"},
      {"short names where no block holds a long one",
       IdList({RootItem(kMyComputer), DriveItem("C:\\"), FileItem(0x31, "WINDOWS"),
               FileItem(0x36, "notepad.exe")}),
       "C:\\WINDOWS\\notepad.exe"},
      // 予 and 表 end in the byte 0x5C; Arabic letters have no code page 932 form.
      {"names outside ASCII",
       IdList({RootItem(kMyComputer), DriveItem("C:\\"), FileItem(0x31, "295E~1", 9, "予定表"),
               FileItem(0x32, "A~1.TXT", 9, "تجربة.txt")}),
       J("C:\\予定表\\?????.txt")},
      {"the drive alone", IdList({RootItem(kMyComputer), DriveItem("C:\\")}), "C:\\"},
      {"a virtual folder", IdList({RootItem(kControlPanel)}), ""},
      {"My Computer alone", IdList({RootItem(kMyComputer)}), ""},
      {"an item that is no file after the drive",
       IdList({RootItem(kMyComputer), DriveItem("C:\\"), lnkfixture::Item("\x61\x00\x00\x00")}),
       ""},
      {"no root: relative to the desktop", IdList({FileItem(0x32, "a.txt", 9, "a.txt")}), ""},
  };
  // Each link has no LinkInfo, so the ID list decides. The virtual folder, My Computer alone, a
  // non-file item and a desktop-relative list all give an empty target.
  for (const auto& c : cases) {
    LinkFile link;
    link.idList = c.idList;
    link.arguments = "/x";
    EXPECT_EQ(TargetOf(link.Bytes()), c.target) << c.what;
  }
}

// Trace for "no further up than the root": the folder of C:\Links\a.lnk is C:\Links\; the first
// ".." gives C:\, further ones stay at C:\, so the result is C:\x.exe.
TEST_F(LinkTarget, RelativePathIsTakenAgainstTheLinksOwnFolder) {
  const struct {
    const char* what;
    std::string linkPath, relative;
    std::string target;
  } cases[] = {
      {"beside the link", "C:\\Links\\a.lnk", ".\\sub\\a.txt", "C:\\Links\\sub\\a.txt"},
      {"up two folders", "C:\\a\\b\\c\\l.lnk", "..\\..\\x.exe", "C:\\a\\x.exe"},
      {"no further up than the root", "C:\\Links\\a.lnk", "..\\..\\..\\x.exe", "C:\\x.exe"},
      {"from a root folder", "C:\\l.lnk", "a.txt", "C:\\a.txt"},
      // ソ and 表 end in the byte 0x5C, which is no separator there.
      {"folders whose names end in 0x5C", J("C:\\ソ表\\予定表\\l.lnk"), J("..\\表.txt"),
       J("C:\\ソ表\\表.txt")},
  };
  for (const auto& c : cases) {
    LinkFile link;
    // The fixture field takes UTF-8 text, so the code page 932 case value is converted back.
    link.relativePath = platform::Cp932ToUtf8(c.relative);
    EXPECT_EQ(TargetOf(link.Bytes(), c.linkPath), c.target) << c.what;
  }
}

// Each step adds a higher-ranked source. The Control Panel list names no path, so the relative
// path still decides; a file-system list overrides it; LinkInfo overrides both.
TEST_F(LinkTarget, LinkInfoComesFirstThenTheItemIdListThenTheRelativePath) {
  LinkFile link;
  link.relativePath = "..\\relative.exe";
  EXPECT_EQ(TargetOf(link.Bytes()), "C:\\relative.exe");
  link.idList = IdList({RootItem(kControlPanel)});
  EXPECT_EQ(TargetOf(link.Bytes()), "C:\\relative.exe");
  link.idList = kToolList;
  EXPECT_EQ(TargetOf(link.Bytes()), "C:\\Program Files\\Tool Folder\\tool.exe");
  link.localBase = "C:\\info.exe";
  EXPECT_EQ(TargetOf(link.Bytes()), "C:\\info.exe");
}

TEST_F(LinkTarget, EnvironmentVariablesInTheTargetAreExpanded) {
  // Values are host UTF-8 text; the expected results pass through J because the expanded target
  // comes back in code page 932.
  environment = {{"windir", "C:\\Windows"}, {"APPS", "D:\\アプリ"}, {"EMPTY", ""}};
  const struct {
    const char* what;
    std::string target;
    std::string expanded;
  } cases[] = {
      {"one variable", "%windir%\\system32\\calc.exe", "C:\\Windows\\system32\\calc.exe"},
      {"a value in host text", "%APPS%\\tool.exe", "D:\\アプリ\\tool.exe"},
      {"two variables side by side", "%EMPTY%%windir%\\x.exe", "C:\\Windows\\x.exe"},
      {"an unset variable stays", "%nope%\\a.exe", "%nope%\\a.exe"},
      {"an empty value", "C:\\%EMPTY%a.exe", "C:\\a.exe"},
      {"a lone percent sign", "C:\\100%.exe", "C:\\100%.exe"},
  };
  for (const auto& c : cases) {
    LinkFile link;
    link.localBase = c.target;
    link.environment = "%windir%\\ignored";  // the LinkInfo comes first
    // Marks the link for expansion; the plain link below lacks it and keeps its percent signs.
    link.hasExpString = true;
    EXPECT_EQ(TargetOf(link.Bytes()), J(c.expanded.c_str())) << c.what;
  }
}

TEST_F(LinkTarget, OnlyTheTargetOfAnExpandableLinkIsExpanded) {
  environment = {{"windir", "C:\\Windows"}, {"HOMEPATH", "\\Users\\me"}};
  LinkFile link;
  link.environment = "%windir%\\notepad.exe";
  link.workingDir = "%HOMEPATH%";
  link.arguments = "%windir%";
  link.iconLocation = "%windir%\\notepad.exe";
  link.hasExpString = true;
  system.files["C:\\Links\\a.lnk"] = link.Bytes();
  TSCMake sc(shell);
  ASSERT_EQ(sc.ReadLink("C:\\Links\\a.lnk"), 0);
  // Only the target is expanded; working folder, arguments and icon path come back exactly as
  // stored.
  EXPECT_EQ(sc.LinkPath(), "C:\\Windows\\notepad.exe");
  EXPECT_EQ(sc.WorkDir(), "%HOMEPATH%");
  EXPECT_EQ(sc.Argument(), "%windir%");
  EXPECT_EQ(sc.IconPath(), "%windir%\\notepad.exe");

  // A name that merely holds percent signs, in a link not marked for expansion.
  LinkFile plain;
  plain.localBase = "C:\\%windir%.txt";
  EXPECT_EQ(TargetOf(plain.Bytes()), "C:\\%windir%.txt");
}

TEST_F(LinkTarget, NetworkPathWhereItCanBeReachedElseTheLocalPath) {
  LinkFile both;
  both.localBase = "C:\\shared\\";
  both.networkName = "\\\\srv\\shared";
  both.suffix = "dir\\a.txt";
  // Local base "C:\\shared\\" plus suffix "dir\\a.txt" gives the local path when the network path
  // does not exist.
  EXPECT_EQ(TargetOf(both.Bytes()), "C:\\shared\\dir\\a.txt");

  LinkFile networkOnly = both;
  networkOnly.localBase.clear();
  // With no local base, the network path is given even though it cannot be reached.
  EXPECT_EQ(TargetOf(networkOnly.Bytes()), "\\\\srv\\shared\\dir\\a.txt");

  system.AddFile("\\\\srv\\shared\\dir\\a.txt");
  // Once the fake system holds the network file, the network path wins over the local one.
  EXPECT_EQ(TargetOf(both.Bytes()), "\\\\srv\\shared\\dir\\a.txt");
}

// Real files without a usable LinkInfo: the same target from their other parts.
TEST_F(LinkTarget, SamplesWithoutLinkInfoFindTheirTargetElsewhere) {
  const std::filesystem::path dir = ZUNT_LNK_SAMPLES;
  // The sample folder comes from ZUNT_LNK_SAMPLES; without it the test is skipped rather than
  // failed.
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no sample shortcut files at " << dir;
  const auto sample = [&](const char* name) {
    std::ifstream in(dir / (std::string(name) + ".lnk"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // ForceNoLinkInfo: the LinkInfo is there but not to be used.
  const auto withoutLinkInfo = [](std::string bytes) {
    // OR keeps every other flag bit and sets only 0x100.
    lnkbytes::Put32(bytes, lnkbytes::kFlags, lnkbytes::U32(bytes, lnkbytes::kFlags) | 0x100);
    return bytes;
  };
  EXPECT_EQ(TargetOf(sample("20_idlist_args_no_linkinfo")), "C:\\Windows\\system32\\cmd.exe");
  EXPECT_EQ(TargetOf(sample("15_win7_idlist_only")), "");
  // Set before the cases whose targets use %SystemRoot%.
  environment = {{"SystemRoot", "C:\\WINDOWS"}};
  const struct {
    const char* file;
    std::string linkPath, target;
  } cases[] = {
      // Item ID lists of XP, 7 and 10 (a file item with a UTF-16 name among them).
      {"12_winxp_args_icon88", "C:\\x\\a.lnk",
       "C:\\Program Files\\Internet Explorer\\Connection Wizard\\icwconn1.exe"},
      {"01_ms_spec_example", "C:\\x\\a.lnk", "C:\\test\\a.txt"},
      {"18_gbk_ansi_path", "C:\\x\\a.lnk",
       J("C:\\Youdao\\ShoppingAssistant\\ie\\4.4\\播放器正在加载（拦截请允许）.exe")},
      // The environment block comes before the item ID list.
      {"11_winxp_cmd_console", "C:\\x\\a.lnk", "C:\\WINDOWS\\system32\\cmd.exe"},
      // Item ID lists relative to the desktop: the relative path decides.
      {"02_win7_explorer_generated",
       "C:\\Users\\u0041\\AppData\\Roaming\\Microsoft\\Windows\\Recent\\a.lnk",
       "C:\\Users\\u0041\\Desktop\\test\\test.txt"},
      {"04_win10_manual_relpath", "C:\\Users\\u0041\\Desktop\\a.lnk",
       "C:\\Users\\u0041\\Desktop\\test\\?????.txt"},
  };
  for (const auto& c : cases) {
    // Each sample is read from its given link path, since relative paths resolve against that
    // folder.
    EXPECT_EQ(TargetOf(withoutLinkInfo(sample(c.file)), c.linkPath), c.target) << c.file;
  }
}

// Without a lookup of its own, the service reads the process environment; Windows names ignore
// case, the host's do not.
TEST(HostVariables, ByTheNameAsWrittenElseInUpperCase) {
  // The final 1 overwrites any value already set.
  ASSERT_EQ(setenv("ZUNT_LNK_TEST", "C:\\Win", 1), 0);
  ASSERT_EQ(setenv("zunt_lnk_lower", "lower", 1), 0);
  EXPECT_EQ(platform::lnk::HostVariable("ZUNT_LNK_TEST"), "C:\\Win");
  // The host lookup is case-sensitive, so the name as written fails and its upper-case form finds
  // ZUNT_LNK_TEST.
  EXPECT_EQ(platform::lnk::HostVariable("zunt_lnk_Test"), "C:\\Win");
  EXPECT_EQ(platform::lnk::HostVariable("zunt_lnk_lower"), "lower");
  // Only the name as written and its upper-case form are tried, so a lower-case variable is not
  // found by an upper-case name.
  EXPECT_EQ(platform::lnk::HostVariable("ZUNT_LNK_LOWER"), std::nullopt);
  unsetenv("ZUNT_LNK_TEST");
  unsetenv("zunt_lnk_lower");
  EXPECT_EQ(platform::lnk::HostVariable("ZUNT_LNK_TEST"), std::nullopt);
}

}  // namespace
}  // namespace zunt
