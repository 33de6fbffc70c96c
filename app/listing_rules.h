// Pure rules of the folder listing: sort keys and the key-prefixed sort.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "text/lines.h"

namespace zunt {

enum SortOrder : std::int32_t { kByName = 0, kByExtension = 1, kByTime = 2, kBySize = 3 };

// Lines in this order tell their entry's size or time (in the caption), which change in place.
constexpr bool ShowsSizeOrTime(std::int32_t sortKind) {
  return sortKind == kByTime || sortKind == kBySize;
}

// "yyyy/mm/dd hh:nn:ss".
std::string FormatFileTime(const platform::FileTime& t);

inline constexpr char kParentTimeKey[] = "0000/00/00 00:00:00";

// The key of one entry; an order outside 0-3 sorts by name.
std::string SortKeyOf(std::int32_t sortKind, bool folder, const platform::SearchRec& rec,
                      std::string_view folderName);

// Lines that name their entry in a path otherwise than as shown (a tagged name), by index.
using EntryLines = std::vector<std::pair<int, std::string>>;

// Sorts lines by key then line (collation), pads keys as the order needs, and appends the
// lines in that order to sorted and each line's info to infos. lines and keys are parallel;
// keys is left empty. entries, given by index in lines, come back by index in sorted.
void SortByKeys(std::int32_t sortKind, const text::Lines& lines, text::Lines& keys,
                text::Lines& infos, text::Lines& sorted, EntryLines* entries = nullptr);

// The same where every line has one key (name order: the folder's name), held once.
void SortBySharedKey(std::int32_t sortKind, const text::Lines& lines, std::string_view key,
                     text::Lines& infos, text::Lines& sorted, EntryLines* entries = nullptr);

// The name of the folder on show: its last component, or the whole path at a drive root.
std::string FolderNameOf(std::string_view currentDir);

}  // namespace zunt
