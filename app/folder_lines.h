// Reading one folder into its sorted lines: the same work for the main window's listing and
// for the first folder read ahead at start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/listing_rules.h"
#include "platform/system.h"
#include "text/lines.h"
#include "text/strlist.h"

namespace zunt {

// The folder lines and then the file lines of one folder, each group sorted, with one info per
// line (the folder's name where the key is the parent's time) and the lines whose names are
// tagged, by index.
struct FolderLines {
  text::Lines shown;
  EntryLines entries;
  text::Lines infos;
};

// What one listing asks for. Room is kept in the lines for extraLines more lines of extraBytes
// (the drive lines that follow them).
struct FolderQuery {
  std::string_view currentDir;  // with its trailing backslash
  std::string_view folderName;  // as shown
  std::int32_t sortKind = kByName;
  const text::StringList* maskParts = nullptr;
  std::size_t extraLines = 0, extraBytes = 0;
};

// Reads the folder's sub-folders (and its parent entry) in one pass and the files that match
// each mask pattern in one pass per pattern, all from one read of the folder.
FolderLines ReadFolderLines(platform::System& os, const FolderQuery& query);

// The parts of a text between separators, found at character boundaries; k separators give
// k + 1 parts, empty ones kept.
text::StringList SplitAt(std::string_view rest, char separator);

}  // namespace zunt
