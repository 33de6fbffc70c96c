// A stand-in for the file-operation service, for tests: it records every request and folder
// creation, answers with scripted results, and carries a successful request out on a
// FakeSystem so that the listing sees its effect.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/fake_system.h"
#include "platform/file_operation.h"

namespace platform {

class FakeFileOperations : public FileOperationService {
 public:
  explicit FakeFileOperations(FakeSystem& os) : os_(os) {}

  std::vector<FileOpRequest> requests;
  std::vector<std::string> foldersAsked;  // every CreateFolder, made or not
  // The result of each request in turn; 0 once they run out.
  std::deque<int> results;
  // Whether a request answered 0 changes the fake system (off: as when the user said no).
  bool carryOut = true;

  int Perform(const FileOpRequest& request) override;
  // Fails like the host: the entry exists already, or its parent folder does not.
  bool CreateFolder(std::string_view path) override;

 private:
  // Adds an entry like the one at from under the path to (a missing one adds nothing).
  void Place(std::string_view from, std::string_view to);

  FakeSystem& os_;
};

}  // namespace platform
