#include "platform/linux/trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>

#include "platform/linux/drive_map.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/handles.h"
#include "platform/linux/trash_info.h"
#include "platform/linux/tree_delete.h"
#include "platform/linux/whole_file.h"

namespace platform::host {

namespace {

// A trash folder and the top folder its records' paths are relative to (empty: absolute).
struct TrashCan {
  std::string path;
  std::string topdir;
};

struct FreeDeleter {
  void operator()(char* p) const { free(p); }
};

// Makes a folder of its own (0700) unless it is there; true when it is one, not a link.
bool EnsureFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The same with every missing folder above it.
bool EnsureFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string above = path.substr(0, slash);
    if (mkdir(above.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return EnsureFolder(path);
}

// The device a path is or would be on: that of its nearest existing folder.
dev_t DeviceOf(std::string path) {
  struct stat st;
  while (stat(path.c_str(), &st) != 0) {
    if (path.empty() || path == "/") return 0;
    path = SplitHostPath(path).first;
  }
  return st.st_dev;
}

// The trash cans that may take an entry, best first.
std::vector<TrashCan> CandidateCans(const struct stat& entry, const std::string& realParent,
                                    const TrashSetting& setting) {
  std::vector<TrashCan> cans;
  if (!setting.homeTrash.empty() && DeviceOf(setting.homeTrash) == entry.st_dev) {
    cans.push_back({setting.homeTrash, {}});
  }
  const std::string top = MountPointOf(realParent, setting.mountPoints);
  if (!top.empty()) {
    const std::string uid = std::to_string(setting.uid);
    // The shared $topdir/.Trash only when an administrator made it sticky, and no link.
    const std::string shared = JoinHostPath(top, ".Trash");
    struct stat st;
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
      cans.push_back({JoinHostPath(shared, uid), top});
    }
    cans.push_back({JoinHostPath(top, ".Trash-" + uid), top});
  }
  return cans;
}

bool Prepare(const TrashCan& can, uid_t uid) {
  if (can.topdir.empty()) {
    if (!EnsureFolders(can.path)) return false;
  } else {
    struct stat st;
    if (!EnsureFolder(can.path) || lstat(can.path.c_str(), &st) != 0 || st.st_uid != uid) {
      return false;
    }
  }
  return EnsureFolder(JoinHostPath(can.path, "files")) &&
         EnsureFolder(JoinHostPath(can.path, "info"));
}

int WriteAll(HostCalls& calls, int fd, const std::string& text) {
  for (std::size_t put = 0; put < text.size();) {
    const ssize_t n = calls.Write(fd, text.data() + put, text.size() - put);
    if (n <= 0) return n < 0 ? static_cast<int>(n) : -EIO;
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

// 1 when the entry went into the can; 0 when this can cannot take it; else -errno, a failure
// of the entry itself.
int TrashInto(FileJob& job, int parent, const std::string& name, const struct stat& entry,
              const std::string& realPath, const TrashCan& can) {
  HostCalls& calls = job.Calls();
  constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const UniqueFd files(open(JoinHostPath(can.path, "files").c_str(), kFolder));
  const UniqueFd info(open(JoinHostPath(can.path, "info").c_str(), kFolder));
  struct stat st;
  // Never a copy across devices: only a rename puts an entry into a trash.
  if (!files.ok() || !info.ok() || fstat(files.get(), &st) != 0 || st.st_dev != entry.st_dev) {
    return 0;
  }
  const std::string recorded = can.topdir.empty()  ? realPath
                               : can.topdir == "/" ? realPath.substr(1)
                                                   : realPath.substr(can.topdir.size() + 1);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string text = TrashInfoText(recorded, local);

  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::string trashName = TrashNameOf(name, S_ISDIR(entry.st_mode), attempt);
    const std::string record = trashName + ".trashinfo";
    // The record comes first, made exclusively: it is what claims the name.
    const int fd =
        calls.OpenAt(info.get(), record.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd == -EEXIST) continue;
    if (fd < 0) return 0;
    UniqueFd out(fd);
    if (WriteAll(calls, out.get(), text) != 0 || !out.Close()) {
      calls.UnlinkAt(info.get(), record.c_str(), 0);
      return 0;
    }
    int r = calls.RenameAt(parent, name.c_str(), files.get(), trashName.c_str(), RENAME_NOREPLACE);
    if (r == -EINVAL) {
      struct stat there;
      r = fstatat(files.get(), trashName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0
              ? -EEXIST
              : calls.RenameAt(parent, name.c_str(), files.get(), trashName.c_str(), 0);
    }
    if (r == 0) return 1;
    calls.UnlinkAt(info.get(), record.c_str(), 0);
    if (r == -EEXIST) continue;
    if (r == -EXDEV) return 0;  // another mount of the same device
    return r;
  }
  return 0;
}

}  // namespace

TrashSetting CurrentTrashSetting() {
  return TrashSetting{HomeTrashPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), getuid(),
                      ParseMountPoints(ReadHostFile("/proc/self/mounts").value_or(std::string()))};
}

Step TrashEntry(FileJob& job, int parent, const std::string& name, const std::string& path,
                const std::string& shown, const TrashSetting& setting) {
  job.Working(path);
  Step step = Step::kDone;
  struct stat st;
  if (!job.Try(FileOpAction::kTrash, path, step,
               [&] { return job.Calls().StatAt(parent, name.c_str(), st, AT_SYMLINK_NOFOLLOW); })) {
    return step;
  }
  // The record names the entry by its real place, whatever links led to its folder.
  const std::unique_ptr<char, FreeDeleter> real(
      realpath(SplitHostPath(path).first.c_str(), nullptr));
  const std::string realPath = JoinHostPath(real ? real.get() : SplitHostPath(path).first, name);
  for (const TrashCan& can : CandidateCans(st, SplitHostPath(realPath).first, setting)) {
    if (!Prepare(can, setting.uid)) continue;
    for (;;) {
      const int r = TrashInto(job, parent, name, st, realPath, can);
      if (r == 1) {
        job.Channel().Done(1, 0);
        return Step::kDone;
      }
      if (r == 0) break;
      if (const auto end = StepAfter(job.ReportError(FileOpAction::kTrash, shown, -r))) {
        return *end;
      }
    }
  }
  // No trash can take it: deleting it for good needs the user's word.
  switch (job.Ask(NoTrashPrompt(shown)).answer) {
    case FileOpAnswer::kYes:
      return DeleteTree(job, parent, name, path, FileOpAction::kDelete);
    case FileOpAnswer::kCancel:
      return Step::kCancelled;
    default:
      return Step::kSkipped;
  }
}

}  // namespace platform::host
