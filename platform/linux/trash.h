// Moving an entry to the freedesktop.org trash: the home trash for entries on its file system,
// else the trash at the top of the entry's own mount, never a copy across devices.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/linux/file_job.h"

namespace platform::host {

struct TrashSetting {
  std::string homeTrash;                 // see HomeTrashPath
  uid_t uid = 0;                         // names the trash folders on other mounts
  std::vector<std::string> mountPoints;  // every mount point of this machine
};

// The setting of this process: its environment, its user and its mount table.
TrashSetting CurrentTrashSetting();

// Trashes the entry name of the open folder parent (host path path, shown to the user as
// shown). Where no trash can take it, the user is asked whether to delete it for good.
Step TrashEntry(FileJob& job, int parent, const std::string& name, const std::string& path,
                const std::string& shown, const TrashSetting& setting);

}  // namespace platform::host
