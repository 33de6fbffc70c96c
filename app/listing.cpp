// Reading the folder on show into the list.
#include <chrono>

#include "app/listing_rules.h"
#include "app/texts.h"
#include "app/zunt1.h"
#include "text/name_tags.h"
#include "text/sjis.h"
#include "ui/backend.h"

namespace {

// What a pass must know of its entries. Both passes of a size listing ask for sizes, though
// folders need none: the folder is then read once, and the file pass served from that read.
unsigned DetailsFor(std::int32_t sortKind) {
  if (sortKind == zunt::kByTime) return platform::kTime;
  if (sortKind == zunt::kBySize) return platform::kSize;
  return platform::kNameOnly;
}
}  // namespace

void TFrmZunt::RefreshList() {
  if (!text::EndsWithBackslash(CurrentDir)) CurrentDir += "\\";

  if (Os().IsShiftDown() && !History.empty()) {
    try {
      SaveSettings(true);
    } catch (...) {
      // The list still shows the last folder; keep CurrentDir naming it.
      CurrentDir = History.back();
      throw;
    }
    ShellOpen(Os().ExePath(), text::QuoteIfNeeded(CurrentDir));
    CurrentDir = History.back();
    return;
  }

  if (!Os().SetCurrentDir(CurrentDir)) {
    GetBackend().MessageBox(CurrentDir + zunt::msg::kCannotOpenSuffix, zunt::msg::kCaptionError,
                            ui::mbOk);
    CurrentDir = LastGoodDir;
    return;
  }
  ShowCurrentDir();
}

void TFrmZunt::ShowCurrentDir() {
  // Watched before it is read: a change in between is told, not lost.
  StartWatch();
  text::Lines shown;  // the lines of the list: folders, files, drives
  // The lines whose names are tagged, by index in the list.
  zunt::EntryLines entries;
  ReadFolder(shown, entries);
  ListBox1.SetLines(std::move(shown));
  ListBox1.SetEntryLines(std::move(entries));
  ListBox1.SetItemIndex(0);
  ListBox1.SetSelected(0, true);
  if (!BackStep) History.push_back(CurrentDir);
  BackStep = false;
  LastGoodDir = CurrentDir;
  SearchPos = 1;
  UpdateCaption();
}

void TFrmZunt::ReadFolder(text::Lines& shown, zunt::EntryLines& entries) {
  const auto start = std::chrono::steady_clock::now();
  FolderName = text::ShownName(zunt::FolderNameOf(CurrentDir));
  LineInfos.clear();
  WorkList.clear();
  SortKeys.clear();
  // The lines whose names are tagged, by index in WorkList, then in the list.
  zunt::EntryLines folderEntries, fileEntries;
  {
    // The passes of this listing share one read of the folder.
    const auto oneRead = Os().ShareFolderReads();
    // What the folder pass sees of every entry tells the file pass how much room to take.
    std::size_t found = 0, nameBytes = 0;
    if (auto search =
            Os().FindFirst(CurrentDir + "*.*", platform::faAnyFile, DetailsFor(SortKind))) {
      while (search->Next(SearchRec)) {
        ++found;
        nameBytes += SearchRec.name.size();
        if ((SearchRec.attr & platform::faDirectory) == 0 || SearchRec.name == ".") continue;
        AddLine(true, folderEntries);
      }
    }
    // Room for every line the list can get from this folder, drives included.
    shown.reserve(found + static_cast<std::size_t>(DriveCount),
                  nameBytes + 2 * WorkList.size() + DriveLines.size());
    SortWorkList(shown, folderEntries);

    SplitMask(Mask, ';');
    WorkList.reserve(found, nameBytes);
    SortKeys.reserve(found, found * FolderName.size());
    for (const std::string& pattern : MaskParts) {
      auto search = Os().FindFirst(CurrentDir + pattern, platform::faAnyFile, DetailsFor(SortKind));
      if (!search) continue;
      while (search->Next(SearchRec)) {
        if ((SearchRec.attr & platform::faDirectory) != 0) continue;
        AddLine(false, fileEntries);
      }
    }
  }
  SortWorkList(shown, fileEntries);
  // The list takes the lines as they are: no text is joined to be split again.
  for (std::size_t start = 0; start < DriveLines.size();) {
    const std::size_t end = DriveLines.find('\n', start);
    shown.push_back(std::string_view(DriveLines).substr(start, end - start));
    start = end == std::string::npos ? DriveLines.size() : end + 1;
  }
  folderEntries.insert(folderEntries.end(), fileEntries.begin(), fileEntries.end());
  entries = std::move(folderEntries);

  for (int i = 0; i < DriveCount; ++i) LineInfos.push_back(FolderName);
  for (std::size_t i = 0; i < LineInfos.size(); ++i) {
    if (LineInfos[i] == zunt::kParentTimeKey) LineInfos.replace(i, FolderName);
  }
  listingCost_ = std::chrono::steady_clock::now() - start;
}

void TFrmZunt::UpdateCaption() {
  const int index = ListBox1.ItemIndex();
  if (index < 0) return;
  std::string caption = FolderName;
  if (SortKind == zunt::kByTime || SortKind == zunt::kBySize) {
    caption = static_cast<std::size_t>(index) < LineInfos.size()
                  ? std::string(LineInfos[static_cast<std::size_t>(index)])
                  : std::string();
  }
  if (mnViewFullpath->Checked() && text::Find(CurrentDir, caption) != text::npos) {
    caption = CurrentDir;
  }
  SetCaption(caption);
}

bool TFrmZunt::IsDirectory(std::string_view path) {
  std::string name(path);
  if (text::EndsWithBackslash(name)) name.pop_back();
  auto search = Os().FindName(name, platform::faDirectory, platform::kNameOnly);
  return search && search->Next(SearchRec) && (SearchRec.attr & platform::faDirectory) != 0;
}

void TFrmZunt::SplitMask(std::string_view rest, char separator) {
  MaskParts.clear();
  const std::string sep(1, separator);
  for (std::size_t pos = text::Find(rest, sep); pos != text::npos; pos = text::Find(rest, sep)) {
    MaskParts.emplace_back(rest.substr(0, pos));
    rest.remove_prefix(pos + 1);
  }
  MaskParts.emplace_back(rest);
}

void TFrmZunt::AddSortKey(bool folder) {
  SortKeys.push_back(zunt::SortKeyOf(SortKind, folder, SearchRec, FolderName));
}

void TFrmZunt::AddLine(bool folder, zunt::EntryLines& entries) {
  const std::string_view shown = text::ShownName(SearchRec.name);
  if (shown.size() != SearchRec.name.size()) {
    entries.emplace_back(static_cast<int>(WorkList.size()),
                         folder ? "<" + SearchRec.name + ">" : SearchRec.name);
  }
  if (folder) {
    WorkList.push_back("<" + std::string(shown) + ">");
  } else {
    WorkList.push_back(shown);
  }
  AddSortKey(folder);
}

void TFrmZunt::SortWorkList(text::Lines& into, zunt::EntryLines& entries) {
  zunt::SortByKeys(SortKind, WorkList, SortKeys, LineInfos, into, &entries);
  WorkList.clear();
}

void TFrmZunt::mnSortClick(ui::MenuItem& sender) {
  sender.SetChecked(true);
  SortKind = sender.Tag();
  text::Assign(Settings, "Sort", std::to_string(sender.Tag()));
  RefreshList();
}
