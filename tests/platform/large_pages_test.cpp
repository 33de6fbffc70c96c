// Large pages for a thread's heap, seen in what the kernel tells of the process's mappings.
#include "platform/linux/large_pages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace platform {
namespace {

// The block of /proc/self/smaps that describes the mapping holding address.
std::string MappingOf(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line, block;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    // A mapping's first line starts with its range; its other lines with a field name.
    if (head >> std::hex >> start >> dash >> end && dash == '-') {
      if (inside) break;
      inside = at >= start && at < end;
      block.clear();
    }
    if (inside) block += line + "\n";
  }
  return block;
}

bool LargePagesOffered() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(enabled, modes);
  return !modes.empty() && modes.find("[never]") == std::string::npos;
}

TEST(LargePages, AThreadsOwnHeapIsAskedForThemWithItsBigBlocksAndTheMainHeapIsNot) {
  if (!LargePagesOffered()) GTEST_SKIP() << "the kernel offers no large pages";
  if (!ServeBigBlocksFromHeaps()) GTEST_SKIP() << "the allocator serves blocks its own way";
  EXPECT_FALSE(UseLargePagesForThreadHeap());  // the main thread's heap is the process's own

  bool asked = false;
  std::string small, big;
  std::thread([&] {
    asked = UseLargePagesForThreadHeap();
    const auto line = std::make_unique<char[]>(32);
    // A block of a few megabytes, as the lines of a large folder take.
    const auto lines = std::make_unique<char[]>(4 << 20);
    small = MappingOf(line.get());
    big = MappingOf(lines.get());
  }).join();
  EXPECT_TRUE(asked);
  ASSERT_FALSE(big.empty());
  // The big block lies in the heap itself, not in a mapping of its own.
  EXPECT_EQ(big.substr(0, big.find('\n')), small.substr(0, small.find('\n')));
  const std::size_t field = big.find("THPeligible:");
  if (field == std::string::npos) GTEST_SKIP() << "no THPeligible in smaps";
  int eligible = -1;
  std::istringstream(big.substr(field + 12)) >> eligible;
  EXPECT_EQ(eligible, 1) << big;
}

TEST(LargePages, AHeapGivesMemoryBackOnceBlocksAreServedAsUsual) {
  if (!ServeBigBlocksFromHeaps()) GTEST_SKIP() << "the allocator serves blocks its own way";
  ServeBigBlocksAsUsual();
  std::string heap;
  std::thread([&] {
    const auto line = std::make_unique<char[]>(32);
    // A big listing's lines, written and then left.
    auto lines = std::make_unique<char[]>(8 << 20);
    std::fill_n(lines.get(), 8 << 20, 'x');
    lines.reset();
    heap = MappingOf(line.get());
  }).join();
  const std::size_t field = heap.find("\nRss:");
  ASSERT_NE(field, std::string::npos) << heap;
  long residentKb = -1;
  std::istringstream(heap.substr(field + 5)) >> residentKb;
  EXPECT_LT(residentKb, 4 << 10) << heap;
}

TEST(LargePages, OnlyAFolderOfManyEntriesIsWorthThem) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zunt-large-" + std::to_string(::getpid()));
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(FolderIsSmall(folder.string()));
  // Enough entries to fill a large page's worth of listing on any file system here.
  for (int i = 0; i < 15000; ++i) std::ofstream(folder / ("entry" + std::to_string(i)));
  EXPECT_FALSE(FolderIsSmall(folder.string()));
  // Not known to be a small folder: a file, and a name that is not there.
  EXPECT_FALSE(FolderIsSmall((folder / "entry0").string()));
  EXPECT_FALSE(FolderIsSmall((folder / "missing").string()));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
