/*
 * Carries out a delete request one source at a time. It may first ask the user, then opens the
 * source's parent folder and hands the name within it to TrashEntry or DeleteTree. Failures go
 * through the job, and a cancel from any prompt or step ends the loop. A request whose every
 * source was missing returns kNotFound.
 */
#include "platform/linux/deletion.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_operation.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/handles.h"
#include "platform/linux/tree_delete.h"

namespace platform::host {

int RunDelete(FileJob& job, const std::vector<TransferSource>& sources, bool toTrash, bool confirm,
              const TrashSetting& setting) {
  const FileOpAction action = toTrash ? FileOpAction::kTrash : FileOpAction::kDelete;
  // Sources that turned out not to exist: a request that found none did nothing.
  std::size_t missing = 0;
  // Only ENOENT counts as gone; an entry that cannot be stated for another reason is not counted
  // missing.
  const auto gone = [](const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
  };
  for (const TransferSource& source : sources) {
    if (job.Cancelled()) break;
    if (confirm) {
      const FileOpAnswer answer = job.Ask(DeletePrompt(source.shown, toTrash)).answer;
      if (answer == FileOpAnswer::kCancel) break;
      // Any answer other than yes or cancel skips just this source.
      if (answer != FileOpAnswer::kYes) continue;
    }
    // Named, not bound: a lambda below takes the folder.
    const std::pair<std::string, std::string> parts =
        source.host ? SplitHostPath(*source.host) : std::pair<std::string, std::string>{};
    const std::string& folder = parts.first;
    const std::string& name = parts.second;
    if (name.empty()) {
      // A source with no host path counts as missing and is reported as ENOENT. One whose split
      // gives no name, such as a drive's root, is reported as EPERM and is not counted.
      if (!source.host) ++missing;
      // A path that names no host entry, or a drive's root.
      if (job.ReportError(action, source.shown, source.host ? EPERM : ENOENT) ==
          FileOpAnswer::kCancel) {
        break;
      }
      continue;
    }
    Step step = Step::kDone;
    const auto parent = job.Try(action, *source.host, step, [&] {
      return job.Calls().OpenAt(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (!parent) {
      if (step == Step::kCancelled) break;
      if (gone(*source.host)) ++missing;
      continue;
    }
    const UniqueFd dir(static_cast<int>(*parent));
    step = toTrash ? TrashEntry(job, dir.get(), name, *source.host, source.shown, setting)
                   : DeleteTree(job, dir.get(), name, *source.host, action);
    if (step == Step::kCancelled) break;
    // A finished step is never counted; a failed one counts only when the entry no longer exists
    // afterwards.
    if (step != Step::kDone && gone(*source.host)) ++missing;
  }
  // An empty source list also gives kNotFound, as missing and size are both 0.
  if (missing == sources.size()) job.SetResult(fo_error::kNotFound);
  return job.Result();
}

}  // namespace platform::host
