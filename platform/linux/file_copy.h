// One file's content copied into a new file that is never left half written under a name, and
// entries given names without ever taking another entry's.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/linux/file_job.h"
#include "platform/linux/metadata.h"

namespace platform::host {

// One try at a file that failed: the error, on which side it lies, or that the file system
// wants the file done another way (then it is done again without asking).
struct CopyFailure {
  int error = 0;
  bool atDestination = false;
  bool again = false;
};

// Copies the open regular file in (st is its fstat) to the name in the open folder dir, with
// st's mode and times: a new name, or over an existing entry when replace is set. A cancel
// comes back as ECANCELED; nothing of the copy is left under any name on failure.
std::optional<CopyFailure> CopyFileOnce(FileJob& job, int in, const struct stat& st, int dir,
                                        const std::string& name, bool replace,
                                        const NewFileTraits* traits = nullptr);

// Makes an entry under name in the open folder dir through make(name): directly when the name
// is free (make must fail rather than replace), else whole under a temporary name first, then
// renamed over the old entry. What replaces an entry must be on the disk already: a file's
// data is flushed by its maker first (a link, pipe or device holds none).
int MakeAt(FileJob& job, int dir, const std::string& name, bool replace,
           const std::function<int(const char*)>& make);

// A rename that fails with -EEXIST rather than replace an entry.
int RenameNoReplace(HostCalls& calls, int fromDir, const char* from, int toDir, const char* to);

}  // namespace platform::host
