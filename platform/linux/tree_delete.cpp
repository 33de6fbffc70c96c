#include "platform/linux/tree_delete.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/file_operation.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/handles.h"

namespace platform::host {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

Step DeleteEntry(FileJob& job, int parent, const std::string& name, const std::string& path,
                 FileOpAction action, bool top) {
  if (job.Cancelled()) return Step::kCancelled;
  HostCalls& calls = job.Calls();
  job.Working(path);
  Step step = Step::kDone;
  struct stat st;
  const auto stat = job.Try(action, path, step, [&]() -> long {
    const int r = calls.StatAt(parent, name.c_str(), st, AT_SYMLINK_NOFOLLOW);
    // Something inside that went meanwhile is as good as deleted.
    return r == -ENOENT && !top ? 1 : r;
  });
  if (!stat) return step;
  if (*stat == 1) return Step::kDone;

  bool skipped = false;
  if (S_ISDIR(st.st_mode)) {
    const auto fd = job.Try(action, path, step,
                            [&] { return calls.OpenAt(parent, name.c_str(), kFolderFlags); });
    if (!fd) return step;
    const UniqueFd folder(static_cast<int>(*fd));
    std::vector<std::string> names;
    if (!job.Try(action, path, step, [&] {
          names.clear();
          return ReadEntryNames(folder.get(), names);
        })) {
      return step;
    }
    for (const std::string& child : names) {
      const Step s =
          DeleteEntry(job, folder.get(), child, JoinHostPath(path, child), action, false);
      if (s == Step::kCancelled) return s;
      skipped = skipped || s == Step::kSkipped;
    }
    // What the user chose to leave keeps its folder, which needs no report of its own.
    if (skipped) return Step::kSkipped;
  }
  const int flags = S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0;
  const auto gone = job.Try(action, path, step, [&]() -> long {
    const int r = calls.UnlinkAt(parent, name.c_str(), flags);
    return r == -ENOENT ? 0 : r;
  });
  if (!gone) return step;
  job.Channel().Done(1, 0);
  return Step::kDone;
}

}  // namespace

Step DeleteTree(FileJob& job, int parent, const std::string& name, const std::string& path,
                FileOpAction action) {
  return DeleteEntry(job, parent, name, path, action, true);
}

bool RemoveQuietly(HostCalls& calls, int parent, const std::string& name) {
  struct stat st;
  if (calls.StatAt(parent, name.c_str(), st, AT_SYMLINK_NOFOLLOW) < 0) return false;
  if (S_ISDIR(st.st_mode)) {
    const int fd = calls.OpenAt(parent, name.c_str(), kFolderFlags);
    if (fd < 0) return false;
    const UniqueFd folder(fd);
    std::vector<std::string> names;
    if (ReadEntryNames(folder.get(), names) < 0) return false;
    bool all = true;
    for (const std::string& child : names) all = RemoveQuietly(calls, folder.get(), child) && all;
    if (!all) return false;
  }
  return calls.UnlinkAt(parent, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

}  // namespace platform::host
