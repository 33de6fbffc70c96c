// The platform services the main window is given at start.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class System;
class GlobalMemory;
class WindowService;
class ShellLinkService;
class FileOperationService;
class FolderWatch;
}  // namespace platform

namespace zunt {

class EarlyListing;

struct Services {
  platform::System& system;
  // Handing files to a running window and drops (launch/, app/wm_drop_files.cpp)
  platform::GlobalMemory* globalMemory = nullptr;
  platform::WindowService* windows = nullptr;
  // The shell link service behind SCMake1; without one every link operation fails.
  platform::ShellLinkService* shellLinks = nullptr;
  // Copy, move, delete and rename (fileops/); without one every request fails.
  platform::FileOperationService* fileOps = nullptr;
  // Tells of changes to the folder on show and to the drives; without one the list changes
  // only when the system lists the folder.
  platform::FolderWatch* watch = nullptr;
  // The system path of a host path: files dropped on the window arrive as host paths.
  std::function<std::string(std::string_view hostPath)> systemPathOf = nullptr;
  // The first folder read ahead while the program starts; taken by the first listing.
  EarlyListing* earlyListing = nullptr;
};

}  // namespace zunt
