/*
 * Deletes an entry and everything under it, depth first, opening each folder relative to its
 * parent. DeleteTree passes every step through the job's Try, which gives no value after a failure
 * and leaves the step to return. A skipped child leaves its folders standing and reports kSkipped
 * upward, while a cancel stops the whole walk. RemoveQuietly does the same work without reports or
 * questions. The overloads taking a plain descriptor wrap it in a top FolderRef whose budget lasts
 * for that call only.
 */
#include "platform/linux/tree_delete.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/file_operation.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/open_folder.h"

namespace platform::host {

namespace {

// top marks the entry asked for: only its disappearance before the stat is treated as an error.
Step DeleteEntry(FileJob& job, const FolderRef& parent, const std::string& name,
                 const std::string& path, FileOpAction action, bool top) {
  if (job.Cancelled()) return Step::kCancelled;
  HostCalls& calls = job.Calls();
  job.Working(path);
  Step step = Step::kDone;
  struct stat st;
  const auto stat = job.Try(action, path, step, [&]() -> long {
    const int r = calls.StatAt(parent->Fd(), name.c_str(), st, AT_SYMLINK_NOFOLLOW);
    // Something inside that went meanwhile is as good as deleted.
    return r == -ENOENT && !top ? 1 : r;
  });
  if (!stat) return step;
  // A child that vanished ends here as done, without a Done count.
  if (*stat == 1) return Step::kDone;

  bool skipped = false;
  if (S_ISDIR(st.st_mode)) {
    FolderRef folder;
    if (!job.Try(action, path, step, [&] { return Folder::Open(parent, name, folder); })) {
      return step;
    }
    std::vector<std::string> names;
    if (!job.Try(action, path, step, [&] {
          // Cleared on each try so a retried read does not append names twice.
          names.clear();
          return ReadEntryNames(folder->Fd(), names);
        })) {
      return step;
    }
    for (const std::string& child : names) {
      const Step s = DeleteEntry(job, folder, child, JoinHostPath(path, child), action, false);
      if (s == Step::kCancelled) return s;
      // A skip does not stop the siblings; they are still deleted.
      skipped = skipped || s == Step::kSkipped;
    }
    // What the user chose to leave keeps its folder, which needs no report of its own.
    if (skipped) return Step::kSkipped;
  }
  const int flags = S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0;
  const auto gone = job.Try(action, path, step, [&]() -> long {
    const int r = calls.UnlinkAt(parent->Fd(), name.c_str(), flags);
    // An entry already gone at unlink counts as deleted, the top one too.
    return r == -ENOENT ? 0 : r;
  });
  if (!gone) return step;
  // One count per removed entry, folders included.
  job.Channel().Done(1, 0);
  return Step::kDone;
}

bool Remove(HostCalls& calls, const FolderRef& parent, const std::string& name) {
  struct stat st;
  if (calls.StatAt(parent->Fd(), name.c_str(), st, AT_SYMLINK_NOFOLLOW) < 0) return false;
  if (S_ISDIR(st.st_mode)) {
    FolderRef folder;
    if (Folder::Open(parent, name, folder) < 0) return false;
    std::vector<std::string> names;
    if (ReadEntryNames(folder->Fd(), names) < 0) return false;
    bool all = true;
    // Remove is called before the && test so a failed sibling never stops the rest from being
    // tried.
    for (const std::string& child : names) all = Remove(calls, folder, child) && all;
    if (!all) return false;
  }
  return calls.UnlinkAt(parent->Fd(), name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

}  // namespace

Step DeleteTree(FileJob& job, const FolderRef& parent, const std::string& name,
                const std::string& path, FileOpAction action) {
  return DeleteEntry(job, parent, name, path, action, true);
}

Step DeleteTree(FileJob& job, int parent, const std::string& name, const std::string& path,
                FileOpAction action) {
  FolderBudget budget(job.Calls());
  return DeleteEntry(job, Folder::Top(budget, parent, false), name, path, action, true);
}

bool RemoveQuietly(HostCalls& calls, const FolderRef& parent, const std::string& name) {
  return Remove(calls, parent, name);
}

bool RemoveQuietly(HostCalls& calls, int parent, const std::string& name) {
  FolderBudget budget(calls);
  return Remove(calls, Folder::Top(budget, parent, false), name);
}

}  // namespace platform::host
