// Delete for good and the freedesktop.org trash, read back by trash-cli and gio.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <regex>

#include "platform/file_op_texts.h"
#include "platform/linux/trash_info.h"
#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

using enum FileOpAnswer;
using testing_support::ReadHostFile;

// Gives the permission bits of the entry itself, including the setuid, setgid and sticky bits,
// without following a link. A path that lstat cannot reach gives 0, which no expected mode such as
// 0700 matches.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The real path of a host path (the test folder may lie below a link).
std::string Real(const std::string& path) { return std::filesystem::canonical(path).string(); }

// A path as gio prints it: bytes from 0x80 up as \xNN.
std::string AsGioPrintsIt(std::string_view path) {
  std::string out;
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      // Five bytes hold a backslash, an x, two hex digits and the terminator. The UTF-8 byte 0xc3
      // that starts an é, for example, becomes \xc3.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      out += escaped;
    }
  }
  return out;
}

// Answering no leaves the folder in place and the call still returns 0, so declining counts as no
// error. The single prompt is the one for deleting for good, which the false flag asks for.
TEST_F(FileService, DeleteForGoodAsksFirstAndNeverFollowsALink) {
  Make("keep/target.txt", "kept");
  Make("d/x.txt", "x");
  // The link inside d leads to keep, so a delete that followed it would empty keep. l.txt is a
  // link straight to the kept file.
  symlink((tmp / "keep").c_str(), (tmp / "d/link").c_str());
  symlink((tmp / "keep/target.txt").c_str(), (tmp / "l.txt").c_str());
  Answer(kNo);
  EXPECT_EQ(Delete(tmp / "d", false), 0);
  EXPECT_TRUE(Exists(tmp / "d/x.txt"));
  ASSERT_EQ(dialogs.prompts.size(), 1u);
  EXPECT_EQ(dialogs.prompts[0], DeletePrompt(Sys(tmp / "d"), false));
  Answer(kYes);
  EXPECT_EQ(Delete(tmp / "d", false), 0);
  Answer(kYes);
  EXPECT_EQ(Delete(tmp / "l.txt", false), 0);
  EXPECT_FALSE(Exists(tmp / "d"));
  EXPECT_FALSE(Exists(tmp / "l.txt"));
  EXPECT_EQ(ReadHostFile(tmp / "keep/target.txt"), "kept");
}

TEST_F(FileService, TrashWritesItsRecordFirstThenRenamesIntoTheHomeTrash) {
  const std::string trash = dataHome + "/Trash";
  // The same name is trashed twice, so the second entry meets the first in files/ and must take
  // another name.
  for (const char* content : {"first", "second"}) {
    Make("t/a b#%.txt", content);
    Answer(kYes);
    // Taken just before the delete, so the DeletionDate read back must lie within 5 seconds of it.
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(Delete(tmp / "t/a b#%.txt", true), 0);
    EXPECT_FALSE(Exists(tmp / "t/a b#%.txt"));
    // The second one takes a name of its own; each record names where its entry was.
    const std::string name = content == std::string("first") ? "a b#%.txt" : "a b#% (2).txt";
    EXPECT_EQ(ReadHostFile(trash + "/files/" + name), content);
    const std::string record = ReadHostFile(trash + "/info/" + name + ".trashinfo");
    // Path= holds the resolved, percent-encoded absolute path, so the record still names the entry
    // when tmp lies below a link.
    const std::string path = host::PercentEncodePath(Real(tmp / "t") + "/a b#%.txt");
    std::smatch date;
    // The record must be exactly three newline-ended lines, with a local date and time to the
    // second and no zone.
    ASSERT_TRUE(std::regex_match(record, date,
                                 std::regex("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=("
                                            "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)\n")))
        << record;
    EXPECT_EQ(date[1].str(), path);
    std::tm local{};
    strptime(date[2].str().c_str(), "%Y-%m-%dT%H:%M:%S", &local);
    // A value of -1 lets mktime settle daylight saving itself, since the recorded time carries no
    // zone.
    local.tm_isdst = -1;
    EXPECT_LE(std::abs(std::mktime(&local) - before), 5);
    // Only its owner may read or write the record, and the trash folders made on the way get 0700.
    EXPECT_EQ(ModeOf(trash + "/info/" + name + ".trashinfo"), 0600u);
  }
  EXPECT_EQ(ModeOf(trash), 0700u);
  EXPECT_EQ(ModeOf(trash + "/files"), 0700u);
}

TEST_F(FileService, TrashCliListsAndRestoresWhatWasTrashedAndGioSeesIt) {
  if (!HaveTool("trash-list") || !HaveTool("trash-restore")) {
    GTEST_SKIP() << "trash-cli is not installed";
  }
  const std::string folder = Real(tmp.CreateDir("r"));
  // One name has bytes past ASCII, which gio prints escaped; the other is a folder with content.
  // Each is trashed and then restored in turn.
  for (const std::string name : {"Caf\u00e9 \u2603.txt", "dir"}) {
    if (name == "dir") {
      Make("r/dir/inner.txt", "inner");
    } else {
      Make("r/" + name, "content");
    }
    // This snapshot, taken before the trash, is what the restore must bring back, inner file
    // included.
    const TreeState before = ReadTree(folder + "/" + name);
    Answer(kYes);
    ASSERT_EQ(Delete(tmp / ("r/" + name), true), 0);
    ASSERT_FALSE(Exists(folder + "/" + name));
    const ToolRun list = RunTool({"trash-list"});
    EXPECT_NE(list.out.find(" " + folder + "/" + name + "\n"), std::string::npos) << list.out;
    // gio lists the trash only through a session bus and the gvfs trash daemon, so all three must
    // be present.
    if (HaveTool("dbus-run-session") && HaveTool("gio") && Exists("/usr/libexec/gvfsd-trash")) {
      const ToolRun gio = RunTool({"dbus-run-session", "--", "gio", "trash", "--list"});
      // A machine without a working session bus cannot ask gio; one that can must see it.
      if (gio.status == 0) {
        EXPECT_NE(gio.out.find("\t" + AsGioPrintsIt(folder + "/" + name) + "\n"), std::string::npos)
            << gio.out;
      } else {
        std::cerr << "gio trash --list could not run here (status " << gio.status << ")\n";
      }
    }
    // The only entry trashed from this folder: trash-restore offers it as number 0.
    const ToolRun restore = RunTool({"trash-restore"}, "0\n", folder);
    EXPECT_EQ(restore.status, 0) << restore.out;
    EXPECT_EQ(ReadTree(folder + "/" + name), before) << name;
  }
}

TEST_F(FileService, OnAnotherMountTheTrashIsAtItsTopFolder) {
  // The mount table given here makes tmp/vol the top folder of the entries below it.
  const std::string vol = Real(tmp.CreateDir("vol"));
  // onVolume shares sys, dialogs and calls with the fixture's service, but it reads a trash
  // setting that lists vol among the mount tops.
  LinuxFileOperations onVolume(sys, dialogs, {&calls, [&] {
                                                return host::TrashSetting{"", getuid(), {vol}};
                                              }});
  const std::string uid = std::to_string(getuid());
  const auto trashIn = [&](const std::string& name) {
    Make("vol/sub/" + name, name);
    Answer(kYes);
    // fofAllowUndo asks for the trash rather than a delete for good. Each call answers one prompt
    // with yes, which gives the four prompts counted at the end.
    return onVolume.Perform({foDelete, {Sys(vol + "/sub/" + name)}, "", fofAllowUndo});
  };
  // No shared folder: the user's own, made with mode 700.
  EXPECT_EQ(trashIn("a.txt"), 0);
  EXPECT_EQ(ReadHostFile(vol + "/.Trash-" + uid + "/files/a.txt"), "a.txt");
  // Path= is relative to the top folder here. The 31 characters are the 13 of the header line, the
  // 15 of Path=sub/a.txt with its newline, and Del.
  EXPECT_EQ(ReadHostFile(vol + "/.Trash-" + uid + "/info/a.txt.trashinfo").substr(0, 31),
            "[Trash Info]\nPath=sub/a.txt\nDel");
  EXPECT_EQ(ModeOf(vol + "/.Trash-" + uid), 0700u);
  // A shared folder that is not sticky, or a link, is passed by.
  mkdir((vol + "/.Trash").c_str(), 0777);
  EXPECT_EQ(trashIn("b.txt"), 0);
  EXPECT_TRUE(Exists(vol + "/.Trash-" + uid + "/files/b.txt"));
  chmod((vol + "/.Trash").c_str(), 01777);
  rename((vol + "/.Trash").c_str(), (vol + "/shared").c_str());
  // The folder is sticky now but reached only through a link named .Trash, so c.txt is still kept
  // out of it.
  symlink("shared", (vol + "/.Trash").c_str());
  EXPECT_EQ(trashIn("c.txt"), 0);
  EXPECT_TRUE(Exists(vol + "/.Trash-" + uid + "/files/c.txt"));
  // A sticky shared folder takes it.
  unlink((vol + "/.Trash").c_str());
  rename((vol + "/shared").c_str(), (vol + "/.Trash").c_str());
  EXPECT_EQ(trashIn("d.txt"), 0);
  EXPECT_EQ(ReadHostFile(vol + "/.Trash/" + uid + "/files/d.txt"), "d.txt");
  EXPECT_TRUE(dialogs.prompts.size() == 4u);
}

TEST_F(FileService, ARealMountKeepsItsTrashToItselfAndTrashCliFindsIt) {
  const std::optional<std::string> other = OtherFileSystem();
  // A result under /dev/shm counts as no file system of its own.
  if (!other || other->starts_with("/dev/shm")) {
    GTEST_SKIP() << "no file system of its own can be mounted here";
  }
  Make("x.txt", "on the first file system");
  const std::string moved = *other + "/x.txt";
  // The move puts x.txt on the other file system first, so the later trash starts from there.
  ASSERT_EQ(Move({tmp / "x.txt"}, *other), 0);
  Answer(kYes);
  ASSERT_EQ(Delete(moved, true), 0);
  const std::string own = *other + "/.Trash-" + std::to_string(getuid());
  EXPECT_EQ(ReadHostFile(own + "/files/x.txt"), "on the first file system");
  EXPECT_FALSE(Exists(dataHome + "/Trash/files/x.txt"));  // never copied across
  if (HaveTool("trash-list")) {
    const ToolRun list = RunTool({"trash-list"});
    EXPECT_NE(list.out.find(" " + moved + "\n"), std::string::npos) << list.out;
  }
}

TEST_F(FileService, WhereNoTrashCanTakeAnEntryItIsDeletedOnlyOnTheUsersWord) {
  LinuxFileOperations nowhere(sys, dialogs, {&calls, [] {
                                               return host::TrashSetting{"", getuid(), {}};
                                             }});
  Make("x.txt", "x");
  const FileOpRequest trash{foDelete, {Sys(tmp / "x.txt")}, "", fofAllowUndo};
  Answer(kYes);
  // Yes answers the trash question and no answers the following one, which comes because no trash
  // takes the entry, so x.txt stays.
  Answer(kNo);
  EXPECT_EQ(nowhere.Perform(trash), 0);
  EXPECT_EQ(ReadHostFile(tmp / "x.txt"), "x");
  EXPECT_EQ(Questions(),
            (std::vector<FileOpQuestion>{FileOpQuestion::kTrash, FileOpQuestion::kNoTrash}));
  Answer(kYes);
  Answer(kYes);
  EXPECT_EQ(nowhere.Perform(trash), 0);
  EXPECT_FALSE(Exists(tmp / "x.txt"));
}

}  // namespace
}  // namespace platform
