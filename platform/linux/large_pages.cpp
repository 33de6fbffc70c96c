#include "platform/linux/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace {

// Blocks up to this size come from a heap: the lines and infos of 100,000 entries do, where a
// million entries' are mapped on their own and given back when freed. A thread's heap starts
// with at least this much room and later grows only as far as it must, which would come in
// small pages: a read of 100,000 entries fits in the start.
constexpr int kBigBlock = 8 << 20;
constexpr int kHeapStart = 16 << 20;
// The allocator's defaults.
constexpr int kUsualBigBlock = 128 << 10;
constexpr int kUsualHeapRoom = 128 << 10;
constexpr std::size_t kLargePage = 2 << 20;
// MADV_COLLAPSE, newer than the C library's headers here; older kernels refuse it.
constexpr int kCollapse = 25;
// A folder's size from which its listing fills a large page or more: some 6,000 to 13,000
// entries, as the file system keeps them (ext4 and btrfs some 20 to 40 bytes an entry, tmpfs 20).
constexpr off_t kLargeFolder = 256 << 10;

// One line of /proc/self/maps: "start-end perms offset dev inode [path]".
struct Mapping {
  std::uintptr_t start = 0, end = 0;
  std::string_view perms;
  bool anonymous = false;  // no inode and no path
};

std::optional<Mapping> ParseMapping(std::string_view line) {
  Mapping m;
  const char* const first = line.data();
  const char* const last = first + line.size();
  auto [dash, e1] = std::from_chars(first, last, m.start, 16);
  if (e1 != std::errc() || dash == last || *dash != '-') return std::nullopt;
  auto [space, e2] = std::from_chars(dash + 1, last, m.end, 16);
  if (e2 != std::errc() || last - space < 6) return std::nullopt;
  m.perms = std::string_view(space + 1, 4);
  // The remaining fields: offset, device, inode and an optional path.
  std::string_view rest(space + 5, static_cast<std::size_t>(last - space - 5));
  std::size_t fields = 0;
  bool named = false;
  for (std::size_t i = 0; i < rest.size();) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    if (i == rest.size()) break;
    const std::size_t end = rest.find(' ', i);
    const std::string_view field = rest.substr(i, end - i);
    if (++fields == 3) named = field != "0";
    if (fields >= 4) named = true;
    i = end == std::string_view::npos ? rest.size() : end;
  }
  m.anonymous = fields >= 3 && !named;
  return m;
}

}  // namespace

bool ServeBigBlocksFromHeaps() {
  return mallopt(M_MMAP_THRESHOLD, kBigBlock) == 1 && mallopt(M_TOP_PAD, kHeapStart) == 1;
}

void ServeBigBlocksAsUsual() {
  mallopt(M_MMAP_THRESHOLD, kUsualBigBlock);
  mallopt(M_TOP_PAD, kUsualHeapRoom);
}

bool UseLargePagesForThreadHeap() {
  // A block of the thread's heap tells where the heap lies: a thread's own heap is a mapping
  // in use followed by the inaccessible rest reserved for it to grow into. Both are asked for
  // large pages, or the part the heap grows into would come in small ones.
  const auto probe = std::make_unique<char[]>(64);
  const auto at = reinterpret_cast<std::uintptr_t>(probe.get());
  std::ifstream maps("/proc/self/maps");
  std::string line;
  std::optional<Mapping> used;
  while (std::getline(maps, line)) {
    const std::optional<Mapping> m = ParseMapping(line);
    if (!m) continue;
    if (used) {
      if (m->start != used->end || m->perms != "---p" || !m->anonymous) return false;
      void* const heap = reinterpret_cast<void*>(used->start);
      if (madvise(heap, m->end - used->start, MADV_HUGEPAGE) != 0) return false;
      // The heap's first large page has small pages in it already, its header's: they are
      // gathered into a large one now, or each further page of it would come on its own.
      if (used->end - used->start >= kLargePage) madvise(heap, kLargePage, kCollapse);
      return true;
    }
    if (at < m->start || at >= m->end) continue;
    if (m->perms != "rw-p" || !m->anonymous) return false;
    used = m;
    used->perms = {};  // points into the line read over next
  }
  return false;
}

bool FolderIsSmall(const std::string& hostDir) {
  struct stat st;
  return stat(hostDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_size < kLargeFolder;
}

}  // namespace platform
