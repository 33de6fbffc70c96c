/*
 * Tests where the settings file is kept. ChooseSettingsPlace is run on real folders whose modes
 * decide between beside the program and the configuration folder. HostConfigHome follows
 * XDG_CONFIG_HOME or HOME, and MakeFolders creates missing folders with mode 0700. The end-to-end
 * checks use LinuxSystem::SettingsFile, which creates the folders only on the first save, and a
 * second LinuxSystem acting as the next start.
 */
#include "platform/linux/settings_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/linux/desktop_dir.h"
#include "tests/platform/host_test.h"

namespace platform {
namespace {

int ModeOf(const std::string& path) {
  struct stat st;
  // The value -1 marks a failed stat, so a missing path never equals an expected mode.
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// The running test binary's folder, read from /proc/self/exe.
std::string ExeDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// A portable copy keeps its file beside itself; an installed one, whose folder takes no new
// file, in the user's configuration folder, unless its folder already holds one.
std::string CheckTheChoiceOnRealFolders() {
  Failures f;
  testing_support::TempDir tmp;
  tmp.CreateDir("portable");
  tmp.CreateDir("installed");
  tmp.CreateDir("shared");
  tmp.CreateFile("shared/zunt.ini", "Width=1\r\n");
  tmp.CreateDir("usr/bin");
  tmp.CreateDir("usr/share/applications");
  tmp.CreateFile("usr/share/applications/zunt.desktop");
  chmod((tmp / "usr/bin").c_str(), 0777);
  chmod((tmp / "installed").c_str(), 0555);
  // Both folders refuse new files, but shared already holds zunt.ini, so that file is kept in
  // place.
  chmod((tmp / "shared").c_str(), 0555);
  const std::string cfg = tmp / "cfg";
  struct Case {
    std::string exeDir, configHome, file;
    bool inConfigHome;
    const char* what;
  };
  // With an empty configuration home, even a fixed folder keeps the file beside the program.
  const std::vector<Case> cases{
      {tmp / "portable", cfg, tmp / "portable/zunt.ini", false, "portable copy moved"},
      {tmp / "installed", cfg, cfg + "/zunt/zunt.ini", true, "installed copy not in ~/.config"},
      {tmp / "installed/", cfg + "/", cfg + "/zunt/zunt.ini", true, "trailing slashes"},
      {tmp / "shared", cfg, tmp / "shared/zunt.ini", false, "a file beside it not used"},
      {tmp / "installed", "", tmp / "installed/zunt.ini", false, "no home, yet moved"},
      // Writable, as /usr/bin is for root: installed all the same.
      {tmp / "usr/bin", cfg, cfg + "/zunt/zunt.ini", true, "installed copy kept beside itself"},
  };
  for (const Case& c : cases) {
    const host::SettingsPlace place = host::ChooseSettingsPlace(c.exeDir, "zunt.ini", c.configHome);
    f.Expect(place.file == c.file && place.inConfigHome == c.inConfigHome, c.what);
  }
  return f.Text();
}

TEST(SettingsPlace, BesideAPortableCopyElseInTheConfigurationFolder) {
  RunUnprivileged(CheckTheChoiceOnRealFolders);
}

TEST(SettingsPlace, ConfigurationFolderFollowsXdgConfigHome) {
  // HOME is fixed so the fallback is always /home/me/.config.
  const ScopedEnv home("HOME", "/home/me");
  struct Case {
    std::optional<std::string> xdg;
    std::string configHome;
  };
  const std::vector<Case> cases{
      {"/srv/cfg", "/srv/cfg"},
      {std::nullopt, "/home/me/.config"},
      {"", "/home/me/.config"},
      {"relative/cfg", "/home/me/.config"},  // not absolute: to be ignored
  };
  for (const Case& c : cases) {
    const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(host::HostConfigHome(), c.configHome) << c.xdg.value_or("(unset)");
  }
}

TEST(SettingsPlace, MakeFoldersMakesTheMissingOnesForThisUserOnly) {
  testing_support::TempDir tmp;
  tmp.CreateDir("old");
  chmod((tmp / "old").c_str(), 0755);
  // Both missing levels are made with 0700, and the existing "old" keeps 0755. A second call on
  // folders that already exist succeeds. A path through a regular file, or an empty path, fails.
  EXPECT_TRUE(host::MakeFolders(tmp / "old/a/b"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "old/a/b"));
  EXPECT_EQ(ModeOf(tmp / "old/a"), 0700);
  EXPECT_EQ(ModeOf(tmp / "old/a/b"), 0700);
  EXPECT_EQ(ModeOf(tmp / "old"), 0755);
  EXPECT_TRUE(host::MakeFolders(tmp / "old/a/b"));
  tmp.CreateFile("file");
  EXPECT_FALSE(host::MakeFolders(tmp / "file/sub"));
  EXPECT_FALSE(host::MakeFolders(""));
}

using SettingsFileTest = HostTest;

TEST_F(SettingsFileTest, OfAPortableCopyIsBesideTheProgram) {
  // The portable case needs a writable program folder, so a fixed one skips the test.
  if (access(ExeDir().c_str(), W_OK) != 0) GTEST_SKIP() << "the test program's folder is fixed";
  EXPECT_EQ(sys.SettingsFile("zunt.ini"), Sys(ExeDir() + "/zunt.ini"));
}

// The test program stands for an installed copy where its folder takes no new file: as root,
// the check runs as "nobody", for whom the build folder is not writable.
std::string CheckAnInstalledCopyKeepsItsSettings() {
  Failures f;
  testing_support::TempDir tmp;
  // Points the configuration folder into the temp folder, so the real user configuration is never
  // touched.
  const ScopedEnv xdg("XDG_CONFIG_HOME", tmp / "cfg");
  LinuxSystem sys(0, nullptr, {});
  const std::string ini = sys.SettingsFile("zunt.ini");
  f.Expect(ini == sys.SystemPath(tmp / "cfg/zunt/zunt.ini"), "not in the configuration folder");
  f.Expect(!sys.FileExists(ini), "made before it was written");
  // SettingsFile only names the path. The folders appear with the first write.
  f.Expect(!std::filesystem::exists(tmp / "cfg"), "folder made before the first save");
  f.Expect(sys.WriteWholeFile(ini, "Width=7\r\n"), "first save failed");
  f.Expect(ModeOf(tmp / "cfg") == 0700 && ModeOf(tmp / "cfg/zunt") == 0700,
           "folders not made for this user only");
  // Only the settings file makes its folders; anything else still needs its folder.
  f.Expect(!sys.WriteWholeFile(sys.SystemPath(tmp / "other/zunt.ini"), "x"), "folder made");

  // A fresh LinuxSystem stands for the next start. Now that the file exists, it must resolve to
  // the same path and read what was saved.
  LinuxSystem nextStart(0, nullptr, {});
  const std::string again = nextStart.SettingsFile("zunt.ini");
  f.Expect(again == ini, "the next start looks elsewhere");
  f.Expect(nextStart.ReadWholeFile(again) == "Width=7\r\n", "the next start reads no settings");
  return f.Text();
}

TEST(SettingsPlace, AnInstalledCopyKeepsItsSettingsInTheConfigurationFolder) {
  // The test runs when root, because the check then drops to an unprivileged user, or when the
  // program folder is not writable.
  if (geteuid() != 0 && access(ExeDir().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "the test program's folder takes new files: it is a portable copy";
  }
  RunUnprivileged(CheckAnInstalledCopyKeepsItsSettings);
}

}  // namespace
}  // namespace platform
