// Counting what an operation will go through, for the progress window's totals.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

#include "platform/linux/host_calls.h"

namespace platform::host {

struct Totals {
  std::uint64_t items = 0;
  std::uint64_t bytes = 0;  // of regular files
};

// Adds the entries (the path itself and, for a folder, all within) and their bytes, without
// following links or opening anything but folders. Stops early when stop is requested. Folders
// are opened through calls when given.
void CountTree(const std::string& path, Totals& totals, std::stop_token stop,
               HostCalls* calls = nullptr);

}  // namespace platform::host
