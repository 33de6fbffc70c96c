// System paths to host paths and back on this machine: the pure rules of path_map.h with
// the current folder and the real names of the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/linux/drive_map.h"
#include "platform/linux/path_map.h"

namespace platform::host {

class PathMapper {
 public:
  // The current folder starts as the process's own.
  explicit PathMapper(DriveMap drives);

  const DriveMap& Drives() const { return drives_; }
  DriveMap& Drives() { return drives_; }

  // The host path a system path names: each name as written, a tagged name its own host name.
  // Nullopt when the path cannot be mapped.
  std::optional<std::string> ToHost(std::string_view systemPath) const;

  // The host path of a path a user typed to show a folder: a name that does not exist as
  // written is looked up among the real names of its folder: the one shown exactly so, else
  // the one differing only in letter case, else the one that "?" as any one character gives,
  // where exactly one answers. Never for what a command changes.
  std::optional<std::string> ResolveTyped(std::string_view systemPath) const;

  // The system path of a host path; a relative one is taken against the current folder.
  std::string ToSystem(std::string_view hostPath) const;

  // Whether a system folder is a drive's root ("X:\" as the system sees it), whatever host
  // folder that is: a mount reached through C: is no root there. Empty: the current folder.
  bool NamesDriveRoot(std::string_view systemFolder) const;

  // The current folder, a host path, against which relative paths are taken. It is ours, not
  // the process's: a process's current folder would keep its volume from being unmounted.
  const std::string& CurrentDir() const { return currentDir_; }
  void SetCurrentDir(std::string hostDir) { currentDir_ = std::move(hostDir); }

 private:
  std::optional<HostPlan> Plan(std::string_view systemPath) const;

  DriveMap drives_;
  std::string currentDir_;
};

// The process's current folder as a host path; empty when it is gone.
std::string CurrentHostDir();

}  // namespace platform::host
