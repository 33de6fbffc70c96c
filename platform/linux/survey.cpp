/*
 * Totals the entries and regular-file bytes under a host path. CountTree opens the path's parent
 * folder; for a root with no name it lists that folder and counts it. Otherwise Count stats the
 * named entry without following links and adds it. It then recurses into each folder opened
 * through Folder::Open, and every folder shares one FolderBudget. Each Count call returns at once
 * when stop is requested.
 */
#include "platform/linux/survey.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "platform/linux/entry_names.h"
#include "platform/linux/host_calls.h"
#include "platform/linux/open_folder.h"

namespace platform::host {

namespace {

void Count(const FolderRef& dir, const std::string& name, Totals& totals,
           const std::stop_token& stop) {
  if (stop.stop_requested()) return;
  struct stat st;
  if (fstatat(dir->Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  ++totals.items;
  if (S_ISREG(st.st_mode)) totals.bytes += static_cast<std::uint64_t>(st.st_size);
  // Links, devices and other non-folders are counted but never opened.
  if (!S_ISDIR(st.st_mode)) return;
  FolderRef folder;
  std::vector<std::string> names;
  if (Folder::Open(dir, name, folder) < 0 || ReadEntryNames(folder->Fd(), names) != 0) return;
  for (const std::string& child : names) Count(folder, child, totals, stop);
}

}  // namespace

void CountTree(const std::string& path, Totals& totals, std::stop_token stop, HostCalls* calls) {
  // A local HostCalls is used when none is given; it is declared first, so it outlives budget.
  HostCalls own;
  FolderBudget budget(calls ? *calls : own);
  const auto [folder, name] = SplitHostPath(path);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (name.empty()) {  // a root: the folder itself
    const FolderRef top = Folder::Top(budget, fd, true);
    std::vector<std::string> names;
    if (ReadEntryNames(top->Fd(), names) != 0) return;
    ++totals.items;
    for (const std::string& child : names) Count(top, child, totals, stop);
    return;
  }
  Count(Folder::Top(budget, fd, true), name, totals, stop);
}

}  // namespace platform::host
