/*
 * Tests LinuxSystem against the real file system through HostTest. Each test makes files and
 * folders in the temporary folder with host calls, then drives the system with system paths from
 * Sys or SysIn (drive letter, backslashes, code page 932 names) and checks both what comes back
 * and what the host shows afterwards. The fixture's sys has no arguments and no shift function, so
 * tests that need either build their own LinuxSystem. Tests that mount need root and skip
 * otherwise.
 */
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "tests/platform/host_test.h"
#include "text/name_tags.h"

namespace platform {
namespace {

using LinuxSystemTest = HostTest;

TEST_F(LinuxSystemTest, CurrentFolderFollowsSystemPaths) {
  tmp.CreateDir("sub");
  tmp.CreateFile("file.txt");
  const std::string dir = Sys(tmp.path());

  // A trailing backslash is accepted here, but GetCurrentDir gives the folder without it.
  ASSERT_TRUE(sys.SetCurrentDir(dir + "\\"));
  EXPECT_EQ(sys.GetCurrentDir(), dir);
  // The process itself stays out of it, so that nothing keeps a volume on show mounted.
  EXPECT_EQ(std::filesystem::current_path(), "/");
  EXPECT_FALSE(sys.SetCurrentDir("SUB"));  // only the folder itself, as listed
  // A relative name is taken from the current system folder.
  ASSERT_TRUE(sys.SetCurrentDir("sub"));
  EXPECT_EQ(sys.GetCurrentDir(), dir + "\\sub");
  ASSERT_TRUE(sys.SetCurrentDir(".."));
  EXPECT_EQ(sys.GetCurrentDir(), dir);

  EXPECT_FALSE(sys.SetCurrentDir(dir + "\\missing\\"));
  EXPECT_FALSE(sys.SetCurrentDir(dir + "\\file.txt"));
  // A server share path has no host folder, so it is refused and the current folder stays.
  EXPECT_FALSE(sys.SetCurrentDir("\\\\server\\share\\"));
  EXPECT_FALSE(sys.SetCurrentDir(""));
  EXPECT_EQ(sys.GetCurrentDir(), dir);

  // A lone backslash leads to C:\, the root.
  ASSERT_TRUE(sys.SetCurrentDir("\\"));
  EXPECT_EQ(sys.GetCurrentDir(), "C:\\");
}

TEST_F(LinuxSystemTest, AVolumeOnShowCanBeUnmounted) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  const std::string point = tmp / "volume";
  tmp.CreateDir("volume");
  ASSERT_EQ(mount("zunt-test", point.c_str(), "tmpfs", 0, "size=1m"), 0);
  tmp.CreateDir("volume/inner");
  // The folder is put on show before the unmount is tried, so a held volume would make the plain
  // unmount fail.
  const bool shown = sys.SetCurrentDir(Sys(point) + "\\inner\\");
  // Without MNT_DETACH, umount2 fails while anything holds the volume.
  const int unmounted = umount2(point.c_str(), 0);
  // errno is kept before the detaching call can overwrite it.
  const int error = errno;
  // The detaching unmount always releases the mount, so the temporary folder can be removed even
  // when the check fails.
  if (unmounted != 0) umount2(point.c_str(), MNT_DETACH);
  // The assertions come after the unmount, so a failure never leaves the volume mounted.
  ASSERT_TRUE(shown);
  EXPECT_EQ(unmounted, 0) << "busy: " << error;
}

// The folder's modification time set some seconds back, as a folder not touched lately.
void Age(const std::string& folder, int secondsAgo) {
  // times[0] is the access time and is left alone by UTIME_OMIT; only the modification time in
  // times[1] is set.
  timespec times[2] = {{0, UTIME_OMIT}, {}};
  clock_gettime(CLOCK_REALTIME, &times[1]);
  // For example, secondsAgo 100 sets the modification time to 100 seconds before now.
  times[1].tv_sec -= secondsAgo;
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

TEST_F(LinuxSystemTest, FolderStateTellsEveryChangeOfItsEntries) {
  tmp.CreateDir("d");
  tmp.CreateFile("d/a.txt", "1");
  const std::string folder = tmp / "d";
  const std::string dir = Sys(folder) + "\\";
  // Changed a moment ago: the next change could leave its time as it is.
  EXPECT_EQ(sys.FolderState(dir), "");
  // A missing folder and a file both give an empty state, the same as a folder changed a moment
  // ago.
  EXPECT_EQ(sys.FolderState(dir + "missing\\"), "");
  EXPECT_EQ(sys.FolderState(dir + "a.txt"), "");

  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"added", [&] { tmp.CreateFile("d/b.txt"); }},
      {"renamed",
       [&] { ASSERT_EQ(rename((folder + "/b.txt").c_str(), (folder + "/c.txt").c_str()), 0); }},
      {"removed", [&] { ASSERT_EQ(unlink((folder + "/c.txt").c_str()), 0); }},
      {"folder added", [&] { tmp.CreateDir("d/sub"); }},
  };
  // Each case first ages the folder, by 100, 99, 98 and then 97 seconds, so FolderState has a
  // state to give and the change is not lost within the same second.
  int age = 100;
  for (const auto& c : cases) {
    Age(folder, age--);
    const std::string before = sys.FolderState(dir);
    ASSERT_NE(before, "") << c.what;
    // Asking twice with nothing changed gives the same state.
    EXPECT_EQ(sys.FolderState(dir), before) << c.what;
    // Writing a file in place is no change of the entries.
    tmp.CreateFile("d/a.txt", "22");
    EXPECT_EQ(sys.FolderState(dir), before) << c.what;
    c.change();
    // Each kind of entry change gives a different state.
    EXPECT_NE(sys.FolderState(dir), before) << c.what;
  }
}

TEST_F(LinuxSystemTest, AChangeWatchTellsWhatTheFolderStateDoesNot) {
  tmp.CreateDir("d");
  tmp.CreateFile("d/a.txt", "1");
  const std::string folder = tmp / "d";
  const std::string dir = Sys(folder) + "\\";
  // A missing path and a file both give no watch.
  EXPECT_EQ(sys.WatchChanges(dir + "missing\\"), nullptr);
  EXPECT_EQ(sys.WatchChanges(dir + "a.txt"), nullptr);

  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"written in place", [&] { tmp.CreateFile("d/a.txt", "22"); }},
      {"new time", [&] { Age(folder + "/a.txt", 50); }},
      {"added", [&] { tmp.CreateFile("d/b.txt"); }},
      {"removed", [&] { ASSERT_EQ(unlink((folder + "/b.txt").c_str()), 0); }},
  };
  for (const auto& c : cases) {
    // A fresh watch is made for each case, so each one starts with nothing changed.
    const std::unique_ptr<System::ChangeWatch> watch = sys.WatchChanges(dir);
    ASSERT_NE(watch, nullptr) << c.what;
    EXPECT_FALSE(watch->Changed()) << c.what;
    c.change();
    EXPECT_TRUE(watch->Changed()) << c.what;
    // Once a change is seen, Changed stays true.
    EXPECT_TRUE(watch->Changed()) << c.what << ", asked again";
  }
}

TEST_F(LinuxSystemTest, ArgumentsBecomeSystemPaths) {
  tmp.CreateDir("docs");
  ASSERT_EQ(chdir(tmp.path().c_str()), 0);
  const std::string dir = Sys(tmp.path());
  // The folder above dir, cut at its last backslash.
  const std::string parent(dir.substr(0, dir.rfind('\\')));
  std::vector<std::string> args{"zunt", "C:\\tmp", "c:/x/", "docs", "/abs/dir/",
                                "..",   "日本",    "./a😀b", ""};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  LinuxSystem withArgs(static_cast<int>(argv.size()), argv.data(), {});
  ASSERT_EQ(chdir("/"), 0);  // taken at start, not at the call
  EXPECT_EQ(withArgs.Args(),
            (std::vector<std::string>{"C:\\tmp", "c:/x/", dir + "\\docs", "C:\\abs\\dir\\", parent,
                                      dir + "\\" + Cp932("日本"),
                                      dir + "\\" + text::TagName("a😀b", "a?b"), ""}));
}

TEST_F(LinuxSystemTest, ExecutablePathNamesThisProgram) {
  const std::string exe = sys.ExePath();
  // A drive letter followed by ":\".
  EXPECT_EQ(exe.substr(1, 2), ":\\");
  EXPECT_TRUE(exe.ends_with("\\platform_tests")) << exe;
  EXPECT_TRUE(sys.FileExists(exe));
}

TEST_F(LinuxSystemTest, DesktopComesFromUserDirsElseHomeDesktop) {
  tmp.CreateDir("cfg");
  ScopedEnv home("HOME", tmp.path());
  ScopedEnv config("XDG_CONFIG_HOME", tmp / "cfg");
  const std::string dir = Sys(tmp.path());

  // With no user-dirs.dirs, the desktop is $HOME/Desktop.
  EXPECT_EQ(sys.DesktopDir(), dir + "\\Desktop");
  tmp.CreateFile("cfg/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/デスク/\"\n");
  // $HOME is expanded, the trailing slash dropped, and the name given in code page 932.
  EXPECT_EQ(sys.DesktopDir(), dir + "\\" + Cp932("デスク"));
  tmp.CreateFile("cfg/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/\"\n");
  // A desktop of "/" is the root, C:\.
  EXPECT_EQ(sys.DesktopDir(), "C:\\");
}

TEST_F(LinuxSystemTest, WholeFilesRoundTripAndReplaceAtomically) {
  const std::string dir = Sys(tmp.path());
  const std::string file = dir + "\\" + Cp932("設定.ini");
  // Three megabytes with a NUL and a CR in them, so the bytes must come back unchanged and in
  // full.
  std::string bytes(3 << 20, 'x');
  bytes[5] = '\0';
  bytes[100] = '\r';

  ASSERT_TRUE(sys.WriteWholeFile(file, bytes));
  EXPECT_EQ(sys.ReadWholeFile(file), bytes);
  EXPECT_TRUE(sys.FileExists(file));

  // Replacing keeps the permissions and leaves nothing else behind.
  ASSERT_EQ(chmod((tmp / "設定.ini").c_str(), 0640), 0);
  ASSERT_TRUE(sys.WriteWholeFile(file, "short"));
  EXPECT_EQ(sys.ReadWholeFile(file), "short");
  struct stat st;
  ASSERT_EQ(stat((tmp / "設定.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only the one file is left, so the replacement leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()),
                          std::filesystem::directory_iterator()),
            1);

  // A link stays a link; its target gets the bytes.
  ASSERT_EQ(symlink("設定.ini", (tmp / "link.ini").c_str()), 0);
  // Written through the link's system path.
  ASSERT_TRUE(sys.WriteWholeFile(dir + "\\link.ini", "via link"));
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "link.ini"));
  EXPECT_EQ(sys.ReadWholeFile(file), "via link");
}

TEST_F(LinuxSystemTest, AWrittenNameNeverLandsOnAnotherFile) {
  tmp.CreateFile("axb.lnk", "keep");
  tmp.CreateFile("a\xF0\x9F\x98\x80.lnk", "old");  // shown as "a?.lnk"
  const std::string dir = Sys(tmp.path());
  const auto read = [](const std::string& host) { return testing_support::ReadHostFile(host); };

  // "?" typed by hand is no wildcard for a write: a new file, and axb.lnk is left alone.
  ASSERT_TRUE(sys.WriteWholeFile(dir + "\\a?b.lnk", "new"));
  EXPECT_EQ(read(tmp / "axb.lnk"), "keep");
  EXPECT_EQ(read(tmp / "a?b.lnk"), "new");

  // The name as the listing gives it reaches the file it shows; the shown form alone does not.
  ASSERT_TRUE(sys.WriteWholeFile(Sys(tmp / "a\xF0\x9F\x98\x80.lnk"), "updated"));
  EXPECT_EQ(read(tmp / "a\xF0\x9F\x98\x80.lnk"), "updated");
  // The shown form is taken literally and makes a new file named "a?.lnk".
  ASSERT_TRUE(sys.WriteWholeFile(dir + "\\a?.lnk", "literal"));
  EXPECT_EQ(read(tmp / "a\xF0\x9F\x98\x80.lnk"), "updated");
  EXPECT_EQ(read(tmp / "a?.lnk"), "literal");

  // Another letter case is another name, as for every file of this host.
  ASSERT_TRUE(sys.WriteWholeFile(dir + "\\AXB.LNK", "other"));
  EXPECT_EQ(read(tmp / "axb.lnk"), "keep");
  EXPECT_EQ(read(tmp / "AXB.LNK"), "other");
}

TEST_F(LinuxSystemTest, FileFailuresLeaveEverythingAsItWas) {
  const std::string dir = Sys(tmp.path());
  tmp.CreateDir("folder");
  tmp.CreateFile("folder/inside", "kept");

  // Writes into a missing folder, onto a folder and to a server share all fail.
  EXPECT_FALSE(sys.WriteWholeFile(dir + "\\missing\\x.ini", "x"));
  EXPECT_FALSE(sys.WriteWholeFile(dir + "\\folder", "x"));
  EXPECT_FALSE(sys.WriteWholeFile("\\\\server\\share\\x.ini", "x"));
  EXPECT_EQ(sys.ReadWholeFile(dir + "\\folder\\inside"), "kept");
  // A folder is no file to read.
  EXPECT_EQ(sys.ReadWholeFile(dir + "\\folder"), std::nullopt);
  EXPECT_EQ(sys.ReadWholeFile(dir + "\\missing"), std::nullopt);
  EXPECT_FALSE(sys.FileExists(dir + "\\folder"));
  EXPECT_FALSE(sys.FileExists(dir + "\\missing"));
  // Only "folder" is left in the temporary folder, so the failed writes created nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A pipe would keep the reader waiting for a writer, a device may never end.
TEST_F(LinuxSystemTest, OnlyRegularFilesAreReadAndNeverWaitedFor) {
  tmp.CreateFile("real.ini", "Width=1");
  ASSERT_EQ(mkfifo((tmp / "pipe.ini").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/null", (tmp / "null.ini").c_str()), 0);
  ASSERT_EQ(symlink("real.ini", (tmp / "link.ini").c_str()), 0);

  // The fifo is refused at once instead of blocking.
  EXPECT_EQ(sys.ReadWholeFile(SysIn("pipe.ini")), std::nullopt);
  EXPECT_EQ(sys.ReadWholeFile(SysIn("null.ini")), std::nullopt);
  // A device reached by its own path is refused too.
  EXPECT_EQ(sys.ReadWholeFile("C:\\dev\\null"), std::nullopt);
  // A link to a regular file is followed.
  EXPECT_EQ(sys.ReadWholeFile(SysIn("link.ini")), "Width=1");
}

TEST_F(LinuxSystemTest, ALimitRefusesLargerFilesOnly) {
  const std::string file = SysIn("ten.lnk");
  tmp.CreateFile("ten.lnk", "0123456789");
  // A limit equal to the size is allowed; one byte less refuses the file.
  EXPECT_EQ(sys.ReadWholeFile(file, 10), "0123456789");
  EXPECT_EQ(sys.ReadWholeFile(file, 9), std::nullopt);
  // With no limit given, the file is read.
  EXPECT_EQ(sys.ReadWholeFile(file), "0123456789");
}

TEST_F(LinuxSystemTest, ShiftStateComesFromTheGivenFunction) {
  bool down = false;
  // down is captured by reference, so each IsShiftDown call sees its current value.
  LinuxSystem withShift(0, nullptr, [&] { return down; });
  EXPECT_FALSE(withShift.IsShiftDown());
  down = true;
  EXPECT_TRUE(withShift.IsShiftDown());
  EXPECT_FALSE(sys.IsShiftDown());  // no function given
}

}  // namespace
}  // namespace platform
