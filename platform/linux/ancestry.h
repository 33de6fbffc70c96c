// Where a destination folder lies, so that no folder goes into itself or its own sub-folder.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::host {

// A folder's device and inode.
using Identity = std::pair<dev_t, ino_t>;

// Whether two statuses are of one entry.
inline bool SameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The identities of the open folder at and of every folder above it, nearest first.
std::vector<Identity> Ancestry(int at);

// The name of the entry of the open folder parent that is the destination (whose ancestry is
// given) or lies above it; empty when the destination is not below parent. A source of that
// name in parent would go into itself.
std::string NameAbove(int parent, const std::vector<Identity>& ancestry);

}  // namespace platform::host
