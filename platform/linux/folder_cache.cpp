/*
 * Keeps one recent full read of a folder and packs entries into it. Find returns the stored
 * snapshot only within kLifetime of its taking, and only when path, device, inode and modification
 * time match and it holds every requested detail bit. Store keeps a new one unless its folder
 * changed very recently.
 */
#include "platform/linux/folder_cache.h"

#include <ctime>

namespace platform::host {

namespace {

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool ChangedJustNow(const timespec& changed) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Now 5.05 s against a change at 5.00 s gives 50,000,000 ns, under the 100 ms limit; a change
  // time ahead of the clock gives a negative difference, which also counts.
  const long long ns = (now.tv_sec - changed.tv_sec) * 1000000000LL + now.tv_nsec - changed.tv_nsec;
  return ns < 100000000LL;
}

void FolderSnapshot::Add(const SearchRec& rec) {
  entries.push_back({static_cast<std::uint32_t>(names.size()),
                     static_cast<std::uint16_t>(rec.name.size()),
                     static_cast<std::uint8_t>(rec.attr)});
  names += rec.name;
  // Without size or time, sizesAndTimes stays empty, and SizeOf and TimeOf give zero.
  if ((details & (kSize | kTime)) == 0) return;
  const FileTime& t = rec.time;
  sizesAndTimes.push_back({rec.size, t.year, static_cast<std::uint8_t>(t.month),
                           static_cast<std::uint8_t>(t.day), static_cast<std::uint8_t>(t.hour),
                           static_cast<std::uint8_t>(t.minute),
                           static_cast<std::uint8_t>(t.second)});
}

FileTime FolderSnapshot::TimeOf(std::size_t i) const {
  if (sizesAndTimes.empty()) return {};
  const Details& d = sizesAndTimes[i];
  return {d.year, d.month, d.day, d.hour, d.minute, d.second};
}

std::shared_ptr<const FolderSnapshot> FolderCache::Find(const std::string& folder,
                                                        const struct stat& st, unsigned details) {
  if (!last_) return nullptr;
  if (std::chrono::steady_clock::now() - last_->taken > kLifetime) {
    last_.reset();
    return nullptr;
  }
  if (last_->folder != folder || last_->device != st.st_dev || last_->inode != st.st_ino ||
      !SameTime(last_->changed, st.st_mtim) || (details & ~last_->details) != 0) {
    return nullptr;
  }
  return last_;
}

void FolderCache::Store(std::shared_ptr<const FolderSnapshot> snapshot) {
  // The previous snapshot stays in place.
  if (ChangedJustNow(snapshot->changed)) return;
  last_ = std::move(snapshot);
}

}  // namespace platform::host
