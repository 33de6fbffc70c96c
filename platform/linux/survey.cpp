#include "platform/linux/survey.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "platform/linux/entry_names.h"
#include "platform/linux/handles.h"

namespace platform::host {

namespace {

void Count(int dir, const char* name, Totals& totals, const std::stop_token& stop) {
  if (stop.stop_requested()) return;
  struct stat st;
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  ++totals.items;
  if (S_ISREG(st.st_mode)) totals.bytes += static_cast<std::uint64_t>(st.st_size);
  if (!S_ISDIR(st.st_mode)) return;
  const UniqueFd folder(openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  std::vector<std::string> names;
  if (!folder.ok() || ReadEntryNames(folder.get(), names) != 0) return;
  for (const std::string& child : names) Count(folder.get(), child.c_str(), totals, stop);
}

}  // namespace

void CountTree(const std::string& path, Totals& totals, std::stop_token stop) {
  Count(AT_FDCWD, path.c_str(), totals, stop);
}

}  // namespace platform::host
