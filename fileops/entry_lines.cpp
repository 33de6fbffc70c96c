#include "fileops/entry_lines.h"

#include "fileops/fileops_texts.h"
#include "text/sjis.h"

namespace zunt {

bool IsFolderLine(std::string_view line) { return !line.empty() && line[0] == '<'; }

bool IsParentLine(std::string_view line) { return line == "<..>"; }

bool IsDriveLine(std::string_view line) {
  return line.size() == 4 && line[0] == '<' && line[2] == ':' && line[3] == '>' &&
         text::UpperAscii(line[1]) >= 'A' && text::UpperAscii(line[1]) <= 'Z';
}

std::string EntryPath(std::string_view currentDir, std::string_view line) {
  if (IsFolderLine(line) && line.size() >= 2) {
    return std::string(currentDir) + std::string(line.substr(1, line.size() - 2));
  }
  return std::string(currentDir) + std::string(line);
}

TransferEntries GatherTransfer(const ListState& list, std::string_view currentDir,
                               std::int32_t kind) {
  TransferEntries entries;
  for (std::size_t i = 0; i < list.lines.size() && i < list.selected.size(); ++i) {
    const std::string_view line = list.lines[i];
    if (!list.selected[i] || IsDriveLine(line) || IsParentLine(line)) continue;
    const std::string path = EntryPath(currentDir, EntryLine(list, static_cast<int>(i)));
    if (IsFolderLine(line) || kind == 2) {
      entries.singles.push_back(path);
    } else {
      entries.batch += path + "|";
      entries.hasFiles = true;
    }
  }
  return entries;
}

namespace {

template <typename Skip>
std::vector<int> Indices(const text::Lines& lines, const std::vector<bool>& selected, Skip skip) {
  std::vector<int> indices;
  for (std::size_t i = 0; i < lines.size() && i < selected.size(); ++i) {
    if (selected[i] && !IsDriveLine(lines[i]) && !skip(lines[i])) {
      indices.push_back(static_cast<int>(i));
    }
  }
  return indices;
}

}  // namespace

std::vector<int> RenameIndices(const text::Lines& lines, const std::vector<bool>& selected) {
  return Indices(lines, selected, [](std::string_view line) { return IsParentLine(line); });
}

std::vector<int> DeleteIndices(const text::Lines& lines, const std::vector<bool>& selected) {
  return Indices(lines, selected, [](std::string_view line) {
    return IsParentLine(line) || text::Find(line, ":\\") != text::npos;
  });
}

bool HasForbiddenFolderChar(std::string_view name) {
  for (const char c : std::string_view(msg::kForbiddenInFolderName)) {
    if (text::Find(name, std::string_view(&c, 1)) != text::npos) return true;
  }
  return false;
}

}  // namespace zunt
