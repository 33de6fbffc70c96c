/*
 * Works out where a destination folder lies relative to a source's parent folder. Ancestry walks
 * up from an open folder through "..", recording each folder's device and inode, nearest first.
 * NameAbove then finds the parent in that chain and names the parent's entry that leads down
 * toward the destination.
 */
#include "platform/linux/ancestry.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/linux/entry_names.h"
#include "platform/linux/handles.h"

namespace platform::host {

std::vector<Identity> Ancestry(int at) {
  std::vector<Identity> chain;
  auto current = std::make_unique<UniqueFd>(fcntl(at, F_DUPFD_CLOEXEC, 0));
  // The walk ends after 4096 levels, or earlier when the duplicate, opening ".." or stating a
  // folder fails; whatever was gathered up to then is returned.
  for (int depth = 0; depth < 4096 && current->ok(); ++depth) {
    struct stat here, above;
    if (fstat(current->get(), &here) != 0) break;
    chain.emplace_back(here.st_dev, here.st_ino);
    auto up = std::make_unique<UniqueFd>(
        openat(current->get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // At the root, ".." is the root itself, so a status equal to the current folder's ends the
    // chain there.
    if (!up->ok() || fstat(up->get(), &above) != 0 || SameEntry(above, here)) break;
    current = std::move(up);
  }
  return chain;
}

std::string NameAbove(int parent, const std::vector<Identity>& ancestry) {
  struct stat st;
  if (fstat(parent, &st) != 0) return {};
  const auto at = std::find(ancestry.begin(), ancestry.end(), Identity(st.st_dev, st.st_ino));
  // At the front of the chain, parent is the destination itself, with nothing below it; not in the
  // chain at all, the destination is not under parent.
  if (at == ancestry.end() || at == ancestry.begin()) return {};
  const Identity below = *(at - 1);
  std::vector<std::string> names;
  std::vector<ino_t> inodes;
  if (ReadEntryNames(parent, names, &inodes) != 0) return {};
  // Found by the inode the folder lists; a mount point lists another, so look at each then.
  for (const bool listed : {true, false}) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The first pass only stats entries whose listed inode matches the wanted child.
      if (listed && inodes[i] != below.second) continue;
      if (fstatat(parent, names[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          Identity(st.st_dev, st.st_ino) == below) {
        return names[i];
      }
    }
  }
  return {};
}

}  // namespace platform::host
