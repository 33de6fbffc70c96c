// The file-operation service on real temporary folders, its dialogs answered by script and
// faults put in between it and the file system where a test asks.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_op_channel.h"
#include "platform/linux/file_operations.h"
#include "tests/platform/host_test.h"
#include "ui/headless_file_op_dialogs.h"

namespace platform {

// Whether an entry of that host path exists, a dangling link included.
inline bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The file system calls with faults where a test puts them. Each hook returns 0 to let the
// call through, or the error number to fail it with.
class FaultyCalls : public host::HostCalls {
 public:
  // Before each piece of a file's data is written.
  std::function<int()> beforeData;
  // Before an entry is opened by name.
  std::function<int(std::string_view name)> beforeOpen;
  // Before an entry is renamed (a move within one file system, a temporary name given).
  std::function<int(std::string_view from, std::string_view to)> beforeRename;
  // Before a file system is flushed.
  std::function<void()> beforeSync;
  int syncs = 0;
  // Opens fail with EMFILE where they would give a descriptor of this number or above: as if
  // the process could hold no more. 0: no limit.
  int fdLimit = 0;
  int highestFd = -1;

  // Before a file is flushed, an extended attribute set, a SEEK_DATA or SEEK_HOLE asked.
  std::function<int()> beforeFsync;
  std::function<int()> beforeXattr;
  std::function<int()> beforeSeekData;
  // The flushes, renames and links made, in order ("Fsync", "RenameAt <to>", "LinkFd <name>").
  std::vector<std::string> log;

  ssize_t CopyRange(int in, int out, std::size_t length) override;
  ssize_t Write(int fd, const void* buffer, std::size_t length) override;
  int OpenAt(int dir, const char* name, int flags, mode_t mode) override;
  int Fsync(int fd) override;
  int RenameAt(int fromDir, const char* from, int toDir, const char* to, unsigned flags) override;
  int Syncfs(int fd) override;
  int LinkFd(int fd, int dir, const char* name) override;
  int SetXattr(int fd, const char* link, const char* name, const std::string& value) override;
  off_t Seek(int fd, off_t offset, int whence) override;
};

// Cancels the running operation from within its n-th piece of data, as the progress window's
// Cancel button does while that piece is copied.
class Canceller {
 public:
  Canceller(ui::HeadlessFileOpDialogs& dialogs, FaultyCalls& calls, int atPiece);

 private:
  std::promise<FileOpChannel*> channel_;
  std::shared_future<FileOpChannel*> following_ = channel_.get_future().share();
  int pieces_ = 0;
};

// What a tree holds, entry by entry: kind, permission bits, modification time and content
// (a link's target), by path below the root.
struct EntryState {
  char kind = '?';  // d f l p (pipe) s (socket)
  mode_t mode = 0;
  std::int64_t mtime = 0;
  std::string content;
  bool operator==(const EntryState&) const = default;
};
using TreeState = std::map<std::string, EntryState>;
TreeState ReadTree(const std::string& root);
std::ostream& operator<<(std::ostream& os, const EntryState& e);

// A program run with an argument vector: its exit status and standard output.
struct ToolRun {
  int status = -1;
  std::string out;
};
ToolRun RunTool(const std::vector<std::string>& argv, const std::string& input = {},
                const std::string& cwd = {});
bool HaveTool(const char* name);

class FileService : public HostTest {
 protected:
  FileService();
  ~FileService() override;

  int Perform(std::uint32_t operation, const std::vector<std::string>& hostSources,
              const std::string& hostDestination = {}, std::uint32_t flags = 0);
  int Copy(const std::vector<std::string>& sources, const std::string& destination) {
    return Perform(foCopy, sources, destination);
  }
  int Move(const std::vector<std::string>& sources, const std::string& destination) {
    return Perform(foMove, sources, destination);
  }
  int Delete(const std::string& source, bool toTrash) {
    return Perform(foDelete, {source}, {}, toTrash ? fofAllowUndo | fofSilent : fofSilent);
  }

  // A file with its content, permission bits and a modification time of its own.
  std::string Make(std::string_view name, std::string_view bytes, mode_t mode = 0644);
  // A folder on another file system (a tmpfs of its own, else /dev/shm); nullopt when this
  // machine has none.
  std::optional<std::string> OtherFileSystem(std::size_t bytes = 64u << 20);
  // The questions asked, by kind.
  std::vector<FileOpQuestion> Questions() const;
  void Answer(FileOpAnswer answer, bool forAll = false) {
    dialogs.replies.push_back({answer, forAll});
  }

  FaultyCalls calls;
  ui::HeadlessFileOpDialogs dialogs;
  std::string dataHome = tmp.CreateDir("data");
  // The trash of the home folder lies in the test's own folder.
  ScopedEnv xdgDataHome{"XDG_DATA_HOME", dataHome};
  LinuxFileOperations ops{sys, dialogs, {&calls, nullptr}};

 private:
  std::vector<std::string> mounts_;
  std::vector<std::string> shmFolders_;
};

}  // namespace platform
