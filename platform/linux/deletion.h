// A delete request: each source to the trash or deleted for good, after the user's yes.
#pragma once

#include <vector>

#include "platform/linux/file_job.h"
#include "platform/linux/transfer.h"
#include "platform/linux/trash.h"

namespace platform::host {

// Asks before each source unless confirm is off; returns the request's result.
int RunDelete(FileJob& job, const std::vector<TransferSource>& sources, bool toTrash, bool confirm,
              const TrashSetting& setting);

}  // namespace platform::host
