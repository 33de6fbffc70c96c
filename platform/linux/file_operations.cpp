/*
 * Carries out copy, move, delete, rename and folder-creation requests on the host file system.
 * Perform maps the request's paths to host paths, runs the work on one thread and a delayed count
 * of totals on another, and has both report through a FileOpChannel that the dialogs follow on the
 * calling thread. Rename and CreateFolder work directly through a descriptor of the containing
 * folder and never use the channel.
 */
#include "platform/linux/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/file_op_channel.h"
#include "platform/linux/ancestry.h"
#include "platform/linux/deletion.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/file_job.h"
#include "platform/linux/handles.h"
#include "platform/linux/new_name.h"
#include "platform/linux/source_paths.h"
#include "platform/linux/survey.h"
#include "platform/linux/transfer.h"
#include "platform/linux/trash.h"

namespace platform {

namespace {

// Work that ends before a progress window could come up never needs its totals; a silent
// request shows that window later than others.
constexpr std::chrono::milliseconds kSurveyDelay{1000};
constexpr std::chrono::milliseconds kSilentSurveyDelay{2000};

// Counts what the request goes through and hands the totals to the channel.
void Survey(std::stop_token stop, FileOpChannel& channel, std::uint32_t operation, bool toTrash,
            const std::vector<host::TransferSource>& sources,
            const host::TransferSource& destination, std::chrono::milliseconds delay) {
  // The predicate is never true, so the wait ends only when the delay runs out or a stop is
  // requested; the mutex exists only because the wait needs one.
  std::mutex mutex;
  std::condition_variable_any never;
  std::unique_lock lock(mutex);
  never.wait_for(lock, stop, delay, [] { return false; });
  if (stop.stop_requested()) return;
  struct stat dt;
  // Only a destination that maps and exists can make a move count as one rename per source.
  const bool destKnown = destination.host && stat(destination.host->c_str(), &dt) == 0;
  host::Totals totals;
  for (const host::TransferSource& source : sources) {
    struct stat st;
    // Sources that are unmapped or gone add nothing.
    if (!source.host || lstat(source.host->c_str(), &st) != 0) continue;
    // A trash, or a move within one file system, takes one rename per source.
    if ((operation == foDelete && toTrash) ||
        (operation == foMove && destKnown && st.st_dev == dt.st_dev)) {
      ++totals.items;
    } else {
      // The stop token goes along; the survey's jthread raises it when Perform's block closes.
      host::CountTree(*source.host, totals, stop);
    }
  }
  // Totals from an interrupted count would be short, so they are dropped.
  if (!stop.stop_requested()) channel.SetTotals(totals.items, totals.bytes);
}

}  // namespace

// calls_ binds to the caller's HostCalls, which must outlive this object, or else to ownCalls_.
LinuxFileOperations::LinuxFileOperations(const LinuxSystem& system, FileOpDialogs& dialogs,
                                         Options options)
    : system_(system),
      dialogs_(dialogs),
      calls_(options.calls ? *options.calls : ownCalls_),
      trashSetting_(options.trashSetting ? std::move(options.trashSetting)
                                         : host::CurrentTrashSetting) {}

int LinuxFileOperations::Perform(const FileOpRequest& request) {
  const std::uint32_t operation = request.operation;
  if (operation == foRename) return Rename(request);
  // Any other operation code, or an empty source list, is refused before any thread starts.
  if ((operation != foCopy && operation != foMove && operation != foDelete) ||
      request.sources.empty()) {
    return fo_error::kInvalidRequest;
  }
  std::vector<host::TransferSource> sources;
  std::vector<std::optional<std::string>> hosts = host::MapSources(system_, request.sources);
  // Host paths are paired with request sources by index; an unmapped source keeps nullopt.
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    sources.push_back({request.sources[i], std::move(hosts[i])});
  }
  const host::TransferSource destination{
      request.destination,
      operation == foDelete ? std::nullopt : system_.HostPath(request.destination)};
  const bool silent = (request.flags & fofSilent) != 0;
  const bool toTrash = (request.flags & fofAllowUndo) != 0;
  const bool confirm = (request.flags & fofNoConfirmation) == 0;
  // The trash setting is asked for only by a delete to the trash, once per request.
  const host::TrashSetting trash =
      operation == foDelete && toTrash ? trashSetting_() : host::TrashSetting{};

  FileOpChannel channel(operation);
  host::FileJob job(channel, calls_,
                    [this](std::string_view hostPath) { return system_.SystemPath(hostPath); });
  int result = 0;
  {
    const std::jthread worker([&] {
      result = operation == foDelete
                   ? host::RunDelete(job, sources, toTrash, confirm, trash)
                   : host::RunTransfer(job, operation == foMove, sources, destination);
      // Finish comes after result is set, and the guard below checks it.
      channel.Finish();
    });
    const std::jthread survey([&](std::stop_token stop) {
      Survey(stop, channel, operation, toTrash, sources, destination,
             silent ? kSilentSurveyDelay : kSurveyDelay);
    });
    // Should showing fail, the work must not wait for an answer that never comes.
    struct CancelUnfinished {
      FileOpChannel& channel;
      ~CancelUnfinished() {
        if (!channel.Finished()) channel.Cancel();
      }
    } guard{channel};
    // When the block closes, the guard runs first, then survey is stopped and joined, then worker
    // is joined, so result is final at the return.
    dialogs_.Follow(channel, silent);
  }
  return result;
}

int LinuxFileOperations::Rename(const FileOpRequest& request) {
  if (request.sources.size() != 1) return fo_error::kInvalidRequest;
  const std::optional<std::string> from = system_.HostPath(request.sources[0]);
  if (!from) return fo_error::kNotFound;
  // The source's containing folder and last name; an empty name counts as not found.
  const auto [folder, name] = host::SplitHostPath(*from);
  struct stat st, here, there;
  if (name.empty() || lstat(from->c_str(), &st) != 0) return fo_error::kNotFound;
  const std::optional<host::NewEntryName> to = host::SplitNewEntry(request.destination);
  if (!to) return fo_error::kInvalidName;
  // Folders are compared by their stat results, so two spellings of one folder pass.
  const std::optional<std::string> toFolder = system_.HostPath(to->folder);
  // A rename stays in its folder.
  if (!toFolder || stat(folder.c_str(), &here) != 0 || stat(toFolder->c_str(), &there) != 0 ||
      !host::SameEntry(here, there)) {
    return fo_error::kDifferentFolder;
  }
  // Renaming to the same name succeeds without a call.
  if (to->hostName == name) return 0;
  const host::UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.ok()) return host::ResultOf(errno);
  // Never onto another entry.
  int r =
      calls_.RenameAt(dir.get(), name.c_str(), dir.get(), to->hostName.c_str(), RENAME_NOREPLACE);
  // calls_ returns a negated errno. For a case-only rename such as a.txt to A.txt on a case-blind
  // file system, EEXIST comes back with the entry itself under the new name, and the plain rename
  // below then goes through.
  if (r == -EEXIST || r == -EINVAL) {
    struct stat taken;
    const int look = calls_.StatAt(dir.get(), to->hostName.c_str(), taken, AT_SYMLINK_NOFOLLOW);
    // The entry itself under its new name (a file system blind to letter case), or nothing
    // there on a file system without the no-replace flag: a plain rename replaces nothing.
    const bool nothingThere =
        (look == 0 && host::SameEntry(taken, st)) || (r == -EINVAL && look == -ENOENT);
    r = nothingThere ? calls_.RenameAt(dir.get(), name.c_str(), dir.get(), to->hostName.c_str(), 0)
                     : -EEXIST;
  }
  // Negated back to an errno before mapping.
  return r == 0 ? 0 : host::ResultOf(-r);
}

// False when the path can't be split or mapped, the parent can't be opened, or mkdir fails,
// including when the name already exists.
bool LinuxFileOperations::CreateFolder(std::string_view path) {
  const std::optional<host::NewEntryName> entry = host::SplitNewEntry(path);
  if (!entry) return false;
  const std::optional<std::string> folder = system_.HostPath(entry->folder);
  if (!folder) return false;
  const host::UniqueFd dir(open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.ok() && calls_.MkdirAt(dir.get(), entry->hostName.c_str(), 0777) == 0;
}

}  // namespace platform
