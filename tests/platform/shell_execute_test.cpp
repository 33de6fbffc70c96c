#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/platform/host_test.h"

namespace platform {
namespace {

// A started program runs on its own; its output shows up when it is done.
std::optional<std::string> WaitForFile(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(path);
    if (in) {
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

class ShellExecuteTest : public HostTest {
 protected:
  // A script that writes its arguments, one a line, to out (renamed into place when whole).
  std::string MakeRecorder(const std::string& name, const std::string& out) {
    const std::string path =
        tmp.CreateFile(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".part'\nmv '" + out +
                                 ".part' '" + out + "'\n");
    chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(ShellExecuteTest, RunsAProgramWithSplitParametersAndHostPaths) {
  tmp.CreateDir("日本");
  tmp.CreateFile("a😀b");
  MakeRecorder("run me.sh", tmp / "out");
  const std::string dir = Sys(tmp.path());
  const std::string parameters = "C:\\tmp\\ \"two words\" say\"\"x \"q\"\"q\" -v Z:\\unmapped " +
                                 dir + "\\" + Cp932("日本") + "\\ \"" + Sys(tmp / "a😀b") + "\"";

  const ShellResult r = sys.ShellExecute(SysIn("run me.sh"), parameters);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(WaitForFile(tmp / "out"), "/tmp/\ntwo words\nsayx\nq\"q\n-v\nZ:\\unmapped\n" +
                                          tmp.path() + "/日本/\n" + tmp.path() + "/a😀b\n");
}

TEST_F(ShellExecuteTest, AProgramStartsInTheFolderOnShow) {
  tmp.CreateDir("shown");
  const std::string script =
      tmp.CreateFile("where.sh", "#!/bin/sh\npwd > '" + (tmp / "out.part") + "'\nmv '" +
                                     (tmp / "out.part") + "' '" + (tmp / "out") + "'\n");
  chmod(script.c_str(), 0755);
  ASSERT_TRUE(sys.SetCurrentDir(Sys(tmp / "shown")));
  EXPECT_TRUE(sys.ShellExecute(Sys(script), "").ok);
  EXPECT_EQ(WaitForFile(tmp / "out"), tmp / "shown" + "\n");
}

TEST_F(ShellExecuteTest, BareNamesAreFoundOnPathAlsoWithoutExe) {
  tmp.CreateDir("bin");
  MakeRecorder("bin/zunt-test-tool", tmp / "out");
  ScopedEnv path("PATH", tmp / "bin:" + std::getenv("PATH"));
  ASSERT_EQ(chdir("/"), 0);

  EXPECT_TRUE(sys.ShellExecute("zunt-test-tool.EXE", "one").ok);
  EXPECT_EQ(WaitForFile(tmp / "out"), "one\n");
}

TEST_F(ShellExecuteTest, DocumentsAndFoldersOpenWithXdgOpen) {
  tmp.CreateDir("bin");
  tmp.CreateDir("folder");
  tmp.CreateFile("letter.txt", "text");
  MakeRecorder("bin/xdg-open", tmp / "opened");
  ScopedEnv path("PATH", tmp / "bin:" + std::getenv("PATH"));

  EXPECT_TRUE(sys.ShellExecute(SysIn("letter.txt"), "").ok);
  EXPECT_EQ(WaitForFile(tmp / "opened"), tmp / "letter.txt\n");
  std::remove((tmp / "opened").c_str());
  EXPECT_TRUE(sys.ShellExecute(Sys(tmp.path()) + "\\folder\\", "").ok);
  EXPECT_EQ(WaitForFile(tmp / "opened"), tmp / "folder/\n");
}

// A document, a folder or a file without the execute bit named as the program for some files
// cannot run them: nothing opens, and the error says so.
TEST_F(ShellExecuteTest, WhatIsNoProgramIsNotRunWithFiles) {
  tmp.CreateDir("bin");
  tmp.CreateDir("folder");
  tmp.CreateFile("script", "#!/bin/sh\n");
  MakeRecorder("bin/xdg-open", tmp / "opened");
  ScopedEnv path("PATH", tmp / "bin:" + std::getenv("PATH"));
  for (const std::string& program : {SysIn("script"), SysIn("script.exe"), SysIn("folder")}) {
    const ShellResult r = sys.ShellExecute(program, "\"C:\\a b.txt\"");
    EXPECT_FALSE(r.ok) << program;
    EXPECT_EQ(r.error, kShellAccessDenied) << program;
  }
  usleep(200000);
  EXPECT_FALSE(std::filesystem::exists(tmp / "opened"));
}

TEST_F(ShellExecuteTest, MissingFilesGiveErrorTwo) {
  ScopedEnv path("PATH", tmp.path());
  for (const std::string& file :
       {SysIn("missing.exe"), SysIn("missing"), std::string("no-such-program-zunt"),
        std::string("\\\\server\\share\\x.exe"), std::string()}) {
    const ShellResult r = sys.ShellExecute(file, "");
    EXPECT_FALSE(r.ok) << file;
    EXPECT_EQ(r.error, 2) << file;
  }
}

TEST_F(ShellExecuteTest, AProgramThatCannotBeStartedIsReported) {
  const std::string path = tmp.CreateFile("not-a-program",
                                          "\x7f"
                                          "ELF garbage");
  chmod(path.c_str(), 0755);
  const ShellResult r = sys.ShellExecute(SysIn("not-a-program"), "");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error, 0);
  EXPECT_NE(r.error, 2);
}

// Reads fields of /proc/<pid>/stat: parent and session.
bool ParentAndSession(pid_t pid, pid_t& parent, pid_t& session) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(all.substr(close + 2));
  char state;
  pid_t group;
  return static_cast<bool>(rest >> state >> parent >> group >> session);
}

TEST_F(ShellExecuteTest, StartedProgramsAreNeitherOurChildrenNorInOurSession) {
  const std::string script = tmp.CreateFile(
      "wait.sh", "#!/bin/sh\necho $$ > '" + (tmp / "pid.part") + "'\nmv '" + (tmp / "pid.part") +
                     "' '" + (tmp / "pid") + "'\nexec sleep 30\n");
  chmod(script.c_str(), 0755);
  ASSERT_TRUE(sys.ShellExecute(SysIn("wait.sh"), "").ok);
  const std::optional<std::string> pidText = WaitForFile(tmp / "pid");
  ASSERT_TRUE(pidText);
  const pid_t pid = std::stoi(*pidText);

  // Nothing of ours is left to wait for: no zombie.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  pid_t parent = 0;
  pid_t session = 0;
  ASSERT_TRUE(ParentAndSession(pid, parent, session));
  EXPECT_NE(parent, getpid());
  EXPECT_NE(session, getsid(0));
  kill(pid, SIGTERM);
}

// A desktop whose default application for text/plain is a recorder named by a .desktop file.
class TextApplicationTest : public ShellExecuteTest {
 protected:
  TextApplicationTest() {
    tmp.CreateDir("config");
    tmp.CreateDir("data");
    tmp.CreateDir("data/applications");
    tmp.CreateDir("data/applications/vendor");
    tmp.CreateDir("bin");
    MakeRecorder("bin/editor", tmp / "out");
  }
  void SetDefault(const std::string& desktopId) {
    tmp.CreateFile("config/mimeapps.list",
                   "[Default Applications]\ntext/plain=" + desktopId + "\n");
  }
  // The one start of the recorder with its arguments, or what it recorded.
  std::optional<std::string> Recorded() {
    std::optional<std::string> out = WaitForFile(tmp / "out");
    std::remove((tmp / "out").c_str());
    return out;
  }

  ScopedEnv config_{"XDG_CONFIG_HOME", tmp / "config"};
  ScopedEnv home_{"XDG_DATA_HOME", tmp / "home-data"};
  ScopedEnv data_{"XDG_DATA_DIRS", tmp / "data"};
  ScopedEnv configDirs_{"XDG_CONFIG_DIRS", tmp / "no-config"};
  ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", std::nullopt};
  ScopedEnv session_{"DESKTOP_SESSION", std::nullopt};
  ScopedEnv kde_{"KDE_FULL_SESSION", std::nullopt};
  ScopedEnv gnome_{"GNOME_DESKTOP_SESSION_ID", std::nullopt};
};

TEST_F(TextApplicationTest, NotepadOpensFilesWithTheDefaultTextApplication) {
  // The id "vendor-editor.desktop" names vendor/editor.desktop; the string escape \s is a blank.
  // (xdg-mime itself only reports a default whose first Exec line starts with a program path
  // without blanks or quotes.)
  tmp.CreateFile("data/applications/vendor/editor.desktop",
                 "[Desktop Entry]\nType=Application\nName=Ed\nExec=" + (tmp / "bin/editor") +
                     " --new-window\\s--line=%%1 %i %f\nExec[ja]=wrong\n" +
                     "[Desktop Action x]\nExec=wrong\n");
  SetDefault("vendor-editor.desktop");
  tmp.CreateFile("a b.txt");

  for (const char* name : {"notepad.exe", "NOTEPAD.EXE", "notepad"}) {
    ShellResult r = sys.ShellExecute(name, "\"" + SysIn("a b.txt") + "\"");
    EXPECT_TRUE(r.ok) << name;
    EXPECT_EQ(Recorded(), "--new-window\n--line=%1\n" + (tmp / "a b.txt") + "\n") << name;
  }
  // Without a file the application starts alone.
  EXPECT_TRUE(sys.ShellExecute("notepad.exe", "").ok);
  EXPECT_EQ(Recorded(), "--new-window\n--line=%1\n");
}

TEST_F(TextApplicationTest, ALineThatTakesNoFileGetsItAppended) {
  tmp.CreateFile("data/applications/ed.desktop",
                 "[Desktop Entry]\nExec=" + (tmp / "bin/editor") + " -x\n");
  SetDefault("ed.desktop");
  EXPECT_TRUE(sys.ShellExecute("notepad.exe", SysIn("t.txt")).ok);
  EXPECT_EQ(Recorded(), "-x\n" + (tmp / "t.txt") + "\n");
}

// Only Windows' editor has a stand-in, and only while no program of its name is found; with no
// default application or no file for it, the missing program is reported as before.
TEST_F(TextApplicationTest, OtherNamesAndMissingDefaultsGiveErrorTwo) {
  tmp.CreateFile("data/applications/ed.desktop",
                 "[Desktop Entry]\nExec=" + (tmp / "bin/editor") + " %U\n");
  SetDefault("ed.desktop");
  for (const char* name : {"wordpad.exe", "notepad2.exe", "C:\\notepad.exe"}) {
    EXPECT_EQ(sys.ShellExecute(name, "").error, kShellFileNotFound) << name;
  }
  SetDefault("missing.desktop");
  EXPECT_EQ(sys.ShellExecute("notepad.exe", "").error, kShellFileNotFound);
  std::remove((tmp / "config/mimeapps.list").c_str());
  EXPECT_EQ(sys.ShellExecute("notepad.exe", "").error, kShellFileNotFound);
  usleep(200000);
  EXPECT_FALSE(std::filesystem::exists(tmp / "out"));
}

// A notepad found on PATH is the program itself.
TEST_F(TextApplicationTest, ANotepadOnPathRunsItself) {
  MakeRecorder("bin/notepad", tmp / "own");
  ScopedEnv path("PATH", tmp / "bin:" + std::getenv("PATH"));
  SetDefault("ed.desktop");
  EXPECT_TRUE(sys.ShellExecute("notepad.exe", "x").ok);
  EXPECT_EQ(WaitForFile(tmp / "own"), "x\n");
}

}  // namespace
}  // namespace platform
