// The list's lines as the file commands see them: which entry a line names, which lines a
// command works on, and what the transfer commands hand over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fileops/list_patch.h"
#include "text/lines.h"

namespace zunt {

// "<...>": a sub-folder, the parent "<..>" or a drive "<X:>".
bool IsFolderLine(std::string_view line);
bool IsParentLine(std::string_view line);
bool IsDriveLine(std::string_view line);

// The full path of the entry a line names: the folder's inner name or the file's name after
// currentDir.
std::string EntryPath(std::string_view currentDir, std::string_view line);

// What copy, move (kind 0, 1) and make shortcut (kind 2) hand over for the selected lines, in
// list order, each by the entry it names: the files of a copy or move together in one batch
// text ("path|path|"), and one path each for folders and, for a shortcut, files. Drive lines
// name no entry of the folder, and the parent line would take the folder on show along: both
// are passed over.
struct TransferEntries {
  std::string batch;
  bool hasFiles = false;
  std::vector<std::string> singles;
};
TransferEntries GatherTransfer(const ListState& list, std::string_view currentDir,
                               std::int32_t kind);

// The indices of the selected lines a rename or a delete works on, ascending: never a drive
// line; a rename passes the parent line over too, a delete the parent line and any line
// holding ":\".
std::vector<int> RenameIndices(const text::Lines& lines, const std::vector<bool>& selected);
std::vector<int> DeleteIndices(const text::Lines& lines, const std::vector<bool>& selected);

// Whether a new folder's name holds one of the characters it cannot (a trail byte never
// counts as one).
bool HasForbiddenFolderChar(std::string_view name);

}  // namespace zunt
