// Copying and moving entries into a destination folder, with the shell's questions, without
// ever losing data: a name is only ever given to complete content, an existing entry is only
// replaced after a yes, and a move across file systems removes a source only once its copy is
// complete and flushed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/file_job.h"

namespace platform::host {

struct TransferSource {
  std::string shown;                // the system path asked for
  std::optional<std::string> host;  // its host path, when it maps to one
};

// Copies (or moves) every source into the destination folder, in order; returns the result.
int RunTransfer(FileJob& job, bool move, const std::vector<TransferSource>& sources,
                const TransferSource& destination);

}  // namespace platform::host
