// The first folder the program shows, read and sorted on a thread of its own while the program
// loads its toolkit and builds its windows; the first listing takes it when it is what a read
// at that moment would give.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/folder_lines.h"
#include "platform/system.h"

namespace zunt {

class EarlyListing {
 public:
  struct Result {
    // What it was read for: the start folder, sort order and mask the settings file gives.
    std::string currentDir;
    std::int32_t sortKind = kByName;
    std::string mask;
    // The folder's state before it was read (platform::System::FolderState), and for the
    // orders by time and size, whose keys change in place, a watch started before the read.
    std::string folderState;
    std::unique_ptr<platform::System::ChangeWatch> changes;
    FolderLines lines;
    std::chrono::steady_clock::duration cost{};
  };

  // Starts the read at once, on a system that makeSystem makes on the thread and the thread
  // alone uses: an instance of its own, for the same command line.
  using SystemMaker = std::function<std::unique_ptr<platform::System>()>;
  explicit EarlyListing(SystemMaker makeSystem);
  EarlyListing(const EarlyListing&) = delete;
  EarlyListing& operator=(const EarlyListing&) = delete;
  // Waits for the thread.
  ~EarlyListing();

  // The result, waited for; nothing when there is none to offer (settings that cannot be read,
  // a folder that changed just then or cannot be watched for a listing by time or size) or it
  // was taken before.
  std::optional<Result> Take();

 private:
  std::future<std::optional<Result>> result_;
};

}  // namespace zunt
