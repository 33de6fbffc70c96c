// A folder watch for tests: records what it is asked; a test plays the changes.
#pragma once

#include "platform/folder_watch.h"

namespace platform {

class FakeFolderWatch : public FolderWatch {
 public:
  bool Watch(std::string_view folder, bool withContents) override {
    watched = folder;
    contents = withContents;
    ++watches;
    return true;
  }
  void Stop() override { watched.clear(); }
  void WakeAfter(std::chrono::milliseconds delay) override { wake = delay; }

  void Change() {
    if (onFolderChanged) onFolderChanged();
  }
  // Runs the wake-up asked for, if any.
  bool Wake() {
    if (wake.count() < 0) return false;
    wake = std::chrono::milliseconds(-1);
    if (onWake) onWake();
    return true;
  }

  std::string watched;
  bool contents = false;
  int watches = 0;
  std::chrono::milliseconds wake{-1};  // the wake-up asked for; -1 when none
};

}  // namespace platform
