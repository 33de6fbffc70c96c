/*
 * Checks that LinuxSystem honours host permissions on folders and files, and that a settings file
 * in a folder refusing new files is rewritten in place. Each check builds its own temp folder and
 * LinuxSystem, sets the modes with chmod, and gathers failed expectations in a Failures whose text
 * it returns. The TEST bodies only hand each check to RunUnprivileged.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/platform/host_test.h"

namespace platform {
namespace {

std::string CheckPermissions() {
  Failures f;
  testing_support::TempDir tmp;
  LinuxSystem sys(0, nullptr, {});
  // The temp folder in system form. Paths below it are built by appending "\\" and a name.
  const std::string dir = sys.SystemPath(tmp.path());
  tmp.CreateDir("locked");
  tmp.CreateFile("locked/a.txt", "a");
  tmp.CreateDir("noread");
  tmp.CreateFile("ro.txt", "old");
  tmp.CreateFile("rw.txt", "rw");
  tmp.CreateDir("rodir");
  // With mode 0 nothing can enter the folder. With 0300 it can be entered and written but not
  // listed. With 0444 the file is read-only, and with 0555 the folder takes no new entries.
  chmod((tmp / "locked").c_str(), 0);
  chmod((tmp / "noread").c_str(), 0300);
  chmod((tmp / "ro.txt").c_str(), 0444);
  chmod((tmp / "rodir").c_str(), 0555);

  f.Expect(sys.FindFirst(dir + "\\locked\\*.*", faAnyFile) == nullptr, "locked folder listed");
  f.Expect(!sys.SetCurrentDir(dir + "\\locked"), "locked folder made current");
  f.Expect(sys.FindFirst(dir + "\\noread\\*.*", faAnyFile) == nullptr, "unreadable listed");
  f.Expect(!sys.SetCurrentDir(dir + "\\noread"), "unreadable folder made current");
  f.Expect(!sys.ReadWholeFile(dir + "\\locked\\a.txt"), "file in locked folder read");

  // The lambda returns 0xFFFF when the search fails or yields nothing, a value none of the
  // expected attribute sets equal.
  const auto attrOf = [&](const char* name) -> std::uint32_t {
    auto search = sys.FindFirst(dir + "\\" + name, faAnyFile, kReadOnly);
    SearchRec rec;
    return search && search->Next(rec) ? rec.attr : 0xFFFF;
  };
  f.Expect(attrOf("ro.txt") == (faArchive | faReadOnly), "ro.txt not read-only");
  f.Expect(attrOf("rw.txt") == faArchive, "rw.txt not a plain writable file");
  f.Expect(attrOf("rodir") == (faDirectory | faReadOnly), "rodir not read-only");

  f.Expect(!sys.WriteWholeFile(dir + "\\ro.txt", "new"), "read-only file replaced");
  f.Expect(sys.ReadWholeFile(dir + "\\ro.txt") == "old", "read-only file changed");
  f.Expect(!sys.WriteWholeFile(dir + "\\rodir\\new.txt", "new"), "wrote into read-only folder");
  // Masking out faDirectory lists only files, so any file a refused write left behind would show.
  f.Expect(sys.FindFirst(dir + "\\rodir\\*", faAnyFile & ~faDirectory) == nullptr,
           "something was left in the read-only folder");
  return f.Text();
}

TEST(Permissions, UnreadableFoldersAndReadOnlyFilesAreRespected) {
  RunUnprivileged(CheckPermissions);
}

// A settings file that may be written in a folder that refuses new files: no temporary file
// can be made beside it, so the file is written in place.
std::string CheckSavingWhereTheFolderRefusesNewFiles() {
  Failures f;
  testing_support::TempDir tmp;
  LinuxSystem sys(0, nullptr, {});
  tmp.CreateDir("fixed");
  const std::string host = tmp.CreateFile("fixed/zunt.ini", "Width=100\r\nMask=*.*\r\n");
  const std::string ini = sys.SystemPath(host);
  chmod(host.c_str(), 0640);
  // The 0555 folder takes no new entry, so the file cannot be replaced by a renamed temporary. It
  // must be rewritten through its own 0640 mode.
  chmod((tmp / "fixed").c_str(), 0555);
  // One entry means only zunt.ini exists, with no temporary or backup beside it.
  const auto onlyTheFile = [&] {
    const auto entries = std::distance(std::filesystem::directory_iterator(tmp / "fixed"),
                                       std::filesystem::directory_iterator());
    return entries == 1;
  };

  f.Expect(sys.WriteWholeFile(ini, "Width=2\r\n"), "not saved");
  // The new text is shorter than the old, so this also proves the file was cut to the new length.
  f.Expect(sys.ReadWholeFile(ini) == "Width=2\r\n", "not written whole, or not cut to length");
  f.Expect(onlyTheFile(), "something was left beside the file");
  struct stat st;
  f.Expect(stat(host.c_str(), &st) == 0 && (st.st_mode & 0777) == 0640, "permissions changed");

  // A write that fails midway (here at the file size limit) puts the old content back.
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  // 64 bytes is far below the 1000 written. Ignoring SIGXFSZ makes the oversize write fail with an
  // error instead of killing the process. Both settings are put back before the results are
  // checked.
  const struct rlimit small = {64, old.rlim_max};
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = sys.WriteWholeFile(ini, std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  f.Expect(!saved, "a failed write reported as saved");
  f.Expect(sys.ReadWholeFile(ini) == "Width=2\r\n", "old content lost by a failed write");
  f.Expect(onlyTheFile(), "something was left beside the file after a failed write");

  // With 0440 even an in-place write is refused. The 0555 folder refuses new.ini too.
  chmod(host.c_str(), 0440);
  f.Expect(!sys.WriteWholeFile(ini, "x"), "read-only file written in place");
  f.Expect(!sys.WriteWholeFile(sys.SystemPath(tmp / "fixed/new.ini"), "x"), "new file made");
  return f.Text();
}

TEST(Permissions, SettingsAreWrittenInPlaceWhereTheFolderRefusesNewFiles) {
  RunUnprivileged(CheckSavingWhereTheFolderRefusesNewFiles);
}

}  // namespace
}  // namespace platform
