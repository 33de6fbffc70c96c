// Deleting an entry and everything in it, never following a symbolic link.
#pragma once

#include <string>

#include "platform/linux/file_job.h"
#include "platform/linux/open_folder.h"

namespace platform::host {

// Deletes the entry name of the open folder parent (whose host path is path): a folder with
// all it holds. Each failure goes to the user; an entry skipped keeps the folders above it.
Step DeleteTree(FileJob& job, int parent, const std::string& name, const std::string& path,
                FileOpAction action);
Step DeleteTree(FileJob& job, const FolderRef& parent, const std::string& name,
                const std::string& path, FileOpAction action);

// The same without any question, for entries an operation made itself and takes back; true
// when everything went.
bool RemoveQuietly(HostCalls& calls, int parent, const std::string& name);
bool RemoveQuietly(HostCalls& calls, const FolderRef& parent, const std::string& name);

}  // namespace platform::host
