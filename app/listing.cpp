// Reading the folder on show into the list.
#include <chrono>
#include <optional>
#include <utility>

#include "app/early_listing.h"
#include "app/folder_lines.h"
#include "app/listing_rules.h"
#include "app/texts.h"
#include "app/zunt1.h"
#include "text/name_tags.h"
#include "text/sjis.h"
#include "ui/backend.h"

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
  if (!TakeEarlyListing(shown, entries)) ReadFolder(shown, entries);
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
  SplitMask(Mask, ';');
  zunt::FolderQuery query;
  query.currentDir = CurrentDir;
  query.folderName = FolderName;
  query.sortKind = SortKind;
  query.maskParts = &MaskParts;
  query.extraLines = static_cast<std::size_t>(DriveCount);
  query.extraBytes = DriveLines.size();
  zunt::FolderLines lines = zunt::ReadFolderLines(Os(), query);
  ShowFolderLines(std::move(lines), shown, entries);
  listingCost_ = std::chrono::steady_clock::now() - start;
}

bool TFrmZunt::TakeEarlyListing(text::Lines& shown, zunt::EntryLines& entries) {
  zunt::EarlyListing* const early = std::exchange(services_.earlyListing, nullptr);
  if (!early) return false;
  // While the read finishes, the window gets ready to be shown.
  GetBackend().Prepare(*this);
  std::optional<zunt::EarlyListing::Result> result = early->Take();
  // Read for the folder, order and mask the start shows, and nothing changed in the folder
  // since: what the read now would give. The watch runs already, so later changes are told.
  if (!result || result->currentDir != CurrentDir || result->sortKind != SortKind ||
      result->mask != Mask || Os().FolderState(CurrentDir) != result->folderState ||
      (result->changes && result->changes->Changed())) {
    return false;
  }
  FolderName = text::ShownName(zunt::FolderNameOf(CurrentDir));
  SplitMask(Mask, ';');
  ShowFolderLines(std::move(result->lines), shown, entries);
  listingCost_ = result->cost;
  return true;
}

void TFrmZunt::ShowFolderLines(zunt::FolderLines lines, text::Lines& shown,
                               zunt::EntryLines& entries) {
  shown = std::move(lines.shown);
  entries = std::move(lines.entries);
  LineInfos = std::move(lines.infos);
  // The list takes the lines as they are: no text is joined to be split again.
  for (std::size_t start = 0; start < DriveLines.size();) {
    const std::size_t end = DriveLines.find('\n', start);
    shown.push_back(std::string_view(DriveLines).substr(start, end - start));
    start = end == std::string::npos ? DriveLines.size() : end + 1;
  }
  for (int i = 0; i < DriveCount; ++i) LineInfos.push_back(FolderName);
}

void TFrmZunt::UpdateCaption() {
  const int index = ListBox1.ItemIndex();
  if (index < 0) return;
  std::string caption = FolderName;
  if (zunt::ShowsSizeOrTime(SortKind)) {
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
  MaskParts = zunt::SplitAt(rest, separator);
}

void TFrmZunt::mnSortClick(ui::MenuItem& sender) {
  sender.SetChecked(true);
  SortKind = sender.Tag();
  text::Assign(Settings, "Sort", std::to_string(sender.Tag()));
  RefreshList();
}
