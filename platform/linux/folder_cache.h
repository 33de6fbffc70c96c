// The last complete read of a folder, so that the searches of one listing (the folder pass and
// one pass per mask pattern) read the folder once.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/system.h"

namespace platform::host {

// Every entry of one read, packed: the names one after another in one buffer, and a small
// record per entry, so that a folder of 100,000 entries costs no allocation per entry. Sizes
// and times are kept only by a read that asked for them.
struct FolderSnapshot {
  struct Entry {
    std::uint32_t nameAt = 0;
    std::uint16_t nameLength = 0;
    std::uint8_t attr = 0;
  };
  struct Details {
    std::int64_t size = 0;
    std::int32_t year = 0;
    std::uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };

  std::string folder;  // host path
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};  // the folder's modification time before it was read
  unsigned details = 0;
  std::string names;
  std::vector<Entry> entries;
  std::vector<Details> sizesAndTimes;  // one per entry when details asks for sizes or times
  std::chrono::steady_clock::time_point taken;

  void Add(const SearchRec& rec);
  std::string_view NameOf(std::size_t i) const {
    return {names.data() + entries[i].nameAt, entries[i].nameLength};
  }
  std::int64_t SizeOf(std::size_t i) const {
    return sizesAndTimes.empty() ? 0 : sizesAndTimes[i].size;
  }
  FileTime TimeOf(std::size_t i) const;
};

// Time stamps come from a coarse clock: a folder changed a moment ago may change again within
// the same tick without its time moving, so what was read of it then is not kept.
bool ChangedJustNow(const timespec& changed);

class FolderCache {
 public:
  // How long a snapshot serves: long enough for the passes of one listing, short enough that
  // a file changed in place (which leaves its folder's time alone) shows at the next refresh.
  static constexpr std::chrono::milliseconds kLifetime{1000};

  // The snapshot of the folder whose state st gives, when it is recent, the folder has not
  // changed since, and it holds at least these details; null otherwise.
  std::shared_ptr<const FolderSnapshot> Find(const std::string& folder, const struct stat& st,
                                             unsigned details);
  void Store(std::shared_ptr<const FolderSnapshot> snapshot);

 private:
  std::shared_ptr<const FolderSnapshot> last_;
};

}  // namespace platform::host
