// Tells the system when the folder on show changes under it, or the set of drives does:
// another program adds, removes, renames or writes entries; a volume is mounted or goes.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A drive whose volume has gone, and the folder (a system path, after the change) that held
// its root.
struct GoneDrive {
  char letter = 0;
  std::string above;
  bool operator==(const GoneDrive&) const = default;
};

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;

  // From now on tells of changes to the entries of folder (a system path) and to the folder
  // itself, in place of the folder watched before; what happened before this call is
  // forgotten, as the caller reads the folder next. With contents, entries written or touched
  // are told too: only a listing that shows sizes or times needs that, and on a large folder it
  // costs the host a walk over every entry. False when it cannot be watched.
  virtual bool Watch(std::string_view folder, bool contents) = 0;
  // Tells of no folder's changes until the next Watch; drives are still followed.
  virtual void Stop() = 0;
  // onWake runs once, delay from now; a later call replaces an earlier one.
  virtual void WakeAfter(std::chrono::milliseconds delay) = 0;

  // Run from the event loop, never from inside a call of the above.
  std::function<void()> onFolderChanged;
  std::function<void()> onWake;
  // The drive letters have been updated already: GetLogicalDrives tells the new set.
  std::function<void(const std::vector<GoneDrive>& gone)> onDrivesChanged;
};

}  // namespace platform
