// The requests the file commands make of the file-operation service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_operation.h"

namespace zunt {

// The source list of a copy or move: the text cut at each "|" that stands as a character of
// its own (never a trail byte, as in "ポ"), read up to its first empty path; and how many "|"
// were cut.
struct SourceList {
  std::vector<std::string> paths;
  int separators = 0;
};
SourceList SplitSources(std::string_view sources);

// Copy (kind 0) or move (any other kind) of the sources into the destination folder; several
// destinations flagged when two or more "|" were cut.
platform::FileOpRequest TransferRequest(std::int32_t kind, std::string_view sources,
                                        std::string_view destination);
// One entry to the trash, or deleted for good.
platform::FileOpRequest DeleteRequest(std::string_view path, bool toTrash);
platform::FileOpRequest RenameRequest(std::string_view path, std::string_view newPath);

// The service's answer; a window given no service fails every request and makes no folder.
int PerformRequest(platform::FileOperationService* service, const platform::FileOpRequest& request);
bool CreateOneFolder(platform::FileOperationService* service, std::string_view path);

}  // namespace zunt
