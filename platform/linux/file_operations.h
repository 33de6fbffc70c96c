// The file-operation service on Linux: the work of a request runs on a thread of its own while
// the calling (user-interface) thread shows it through the dialogs, so the call stays
// synchronous and the window keeps repainting.
#pragma once

#include <functional>

#include "platform/file_operation.h"
#include "platform/linux/host_calls.h"
#include "platform/linux/linux_system.h"
#include "platform/linux/trash.h"

namespace platform {

class LinuxFileOperations : public FileOperationService {
 public:
  struct Options {
    // The file system calls to go through; null for the real ones.
    host::HostCalls* calls = nullptr;
    // Where trashed entries may go, asked at each request; null for this process's own.
    std::function<host::TrashSetting()> trashSetting;
  };
  LinuxFileOperations(const LinuxSystem& system, FileOpDialogs& dialogs, Options options);
  LinuxFileOperations(const LinuxSystem& system, FileOpDialogs& dialogs)
      : LinuxFileOperations(system, dialogs, Options{}) {}

  int Perform(const FileOpRequest& request) override;
  bool CreateFolder(std::string_view path) override;

 private:
  int Rename(const FileOpRequest& request);

  const LinuxSystem& system_;
  FileOpDialogs& dialogs_;
  host::HostCalls ownCalls_;
  host::HostCalls& calls_;
  std::function<host::TrashSetting()> trashSetting_;
};

}  // namespace platform
