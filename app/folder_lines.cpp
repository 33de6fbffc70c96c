#include "app/folder_lines.h"

#include <algorithm>
#include <utility>

#include "text/name_tags.h"
#include "text/sjis.h"

namespace zunt {

namespace {

// What a pass must know of its entries. Both passes of a size listing ask for sizes, though
// folders need none: the folder is then read once, and the file pass served from that read.
unsigned DetailsFor(std::int32_t sortKind) {
  if (sortKind == kByTime) return platform::kTime;
  if (sortKind == kBySize) return platform::kSize;
  return platform::kNameOnly;
}

// The lines of one pass with their sort keys, gathered and then sorted into the listing.
class Gathering {
 public:
  Gathering(const FolderQuery& query, FolderLines& out) : query_(query), out_(out) {}

  platform::SearchRec SearchRec;

  void Reserve(std::size_t lines, std::size_t bytes) {
    WorkList.reserve(lines, bytes);
    if (!sharedKey_) SortKeys.reserve(lines, lines * query_.folderName.size());
  }

  // Adds SearchRec's line with its sort key; a tagged name's line goes to entries too, by its
  // index in WorkList.
  void AddLine(bool folder) {
    const std::string_view shown = text::ShownName(SearchRec.name);
    if (shown.size() != SearchRec.name.size()) {
      entries_.emplace_back(static_cast<int>(WorkList.size()),
                            folder ? "<" + SearchRec.name + ">" : SearchRec.name);
    }
    if (folder) {
      WorkList.push_back("<" + std::string(shown) + ">");
    } else {
      WorkList.push_back(shown);
    }
    AddSortKey(folder);
  }

  std::size_t Count() const { return WorkList.size(); }

  // Sorts the lines gathered into the end of the listing, entries following their lines, and
  // starts the next pass empty.
  void SortWorkList() {
    if (sharedKey_) {
      SortBySharedKey(query_.sortKind, WorkList, query_.folderName, out_.infos, out_.shown,
                      &entries_);
    } else {
      SortByKeys(query_.sortKind, WorkList, SortKeys, out_.infos, out_.shown, &entries_);
    }
    WorkList.clear();
    out_.entries.insert(out_.entries.end(), entries_.begin(), entries_.end());
    entries_.clear();
  }

 private:
  void AddSortKey(bool folder) {
    if (!sharedKey_) {
      SortKeys.push_back(SortKeyOf(query_.sortKind, folder, SearchRec, query_.folderName));
    }
  }

  const FolderQuery& query_;
  // In name order (and any order it stands for) every line's key is the folder's name: it is
  // held once, not once per line.
  const bool sharedKey_ = query_.sortKind != kByExtension && !ShowsSizeOrTime(query_.sortKind);
  FolderLines& out_;
  text::Lines WorkList;
  text::Lines SortKeys;
  EntryLines entries_;
};

// The parent line's time key stands for the folder itself, and so does an entry with no time.
void NameParentTimes(text::Lines& infos, std::string_view folderName) {
  const auto parent = [](std::string_view info) { return info == kParentTimeKey; };
  if (std::none_of(infos.begin(), infos.end(), parent)) return;
  text::Lines named;
  named.reserve(infos.size(), infos.bytes());
  for (const std::string_view info : infos) named.push_back(parent(info) ? folderName : info);
  infos = std::move(named);
}

}  // namespace

FolderLines ReadFolderLines(platform::System& os, const FolderQuery& query) {
  FolderLines out;
  Gathering pass(query, out);
  const std::string dir(query.currentDir);
  const unsigned details = DetailsFor(query.sortKind);
  {
    // The passes of this listing share one read of the folder.
    const auto oneRead = os.ShareFolderReads();
    // What the folder pass sees of every entry tells the file pass how much room to take.
    std::size_t found = 0, nameBytes = 0;
    if (auto search = os.FindFirst(dir + "*.*", platform::faAnyFile, details)) {
      while (search->Next(pass.SearchRec)) {
        ++found;
        nameBytes += pass.SearchRec.name.size();
        if ((pass.SearchRec.attr & platform::faDirectory) == 0 || pass.SearchRec.name == ".") {
          continue;
        }
        pass.AddLine(true);
      }
    }
    // Room for every line the list can get from this folder, and what follows it.
    out.shown.reserve(found + query.extraLines, nameBytes + 2 * pass.Count() + query.extraBytes);
    // And for their infos, the folder's name in most orders: the list is not moved when the
    // infos of the lines that follow come.
    out.infos.reserve(found + query.extraLines,
                      (found + query.extraLines) * query.folderName.size());
    pass.SortWorkList();

    pass.Reserve(found, nameBytes);
    if (query.maskParts) {
      for (const std::string& pattern : *query.maskParts) {
        auto search = os.FindFirst(dir + pattern, platform::faAnyFile, details);
        if (!search) continue;
        while (search->Next(pass.SearchRec)) {
          if ((pass.SearchRec.attr & platform::faDirectory) != 0) continue;
          pass.AddLine(false);
        }
      }
    }
  }
  pass.SortWorkList();
  NameParentTimes(out.infos, query.folderName);
  return out;
}

text::StringList SplitAt(std::string_view rest, char separator) {
  text::StringList parts;
  const std::string sep(1, separator);
  for (std::size_t pos = text::Find(rest, sep); pos != text::npos; pos = text::Find(rest, sep)) {
    parts.emplace_back(rest.substr(0, pos));
    rest.remove_prefix(pos + 1);
  }
  parts.emplace_back(rest);
  return parts;
}

}  // namespace zunt
