// Rename, new folder, delete and refresh.
#include <algorithm>

#include "app/listing_rules.h"
#include "app/texts.h"
#include "app/zunt1.h"
#include "fileops/entry_lines.h"
#include "fileops/fileops_texts.h"
#include "fileops/list_patch.h"
#include "fileops/requests.h"
#include "lists/zuninput.h"
#include "text/name_tags.h"
#include "text/sjis.h"
#include "ui/backend.h"

namespace {

// Whether a list line's entry is still there, hidden or not.
bool EntryExists(platform::System& os, const std::string& path) {
  platform::SearchRec rec;
  const auto search = os.FindName(path, platform::faAnyFile, platform::kNameOnly);
  return search && search->Next(rec);
}

}  // namespace

void TFrmZunt::mnRenameClick(ui::MenuItem&) {
  if (ListBox1.SelCount() == 0) return;
  const zunt::ListState before = zunt::ReadList(ListBox1);
  const std::string dir = CurrentDir;
  for (const int index : zunt::RenameIndices(before.lines, before.selected)) {
    const std::string line(before.lines[static_cast<std::size_t>(index)]);
    const bool folder = zunt::IsFolderLine(line);
    const std::string path = zunt::EntryPath(dir, zunt::EntryLine(before, index));
    // The box shows the name as the line does; what is typed is a name as written.
    const std::string name(text::ShownName(text::NamePart(path)));
    for (;;) {
      if (ShowInputBox(zunt::msg::kRenameCaption, name, false) != ui::mrOk) break;
      const std::string typed = FrmInput->Edit1.Text();
      if (typed == name) break;
      if (zunt::PerformRequest(GetServices().fileOps, zunt::RenameRequest(path, dir + typed)) ==
          0) {
        // The line keeps its place until the next refresh sorts it in; a list refreshed in
        // the meantime shows the new name already.
        zunt::ListState now = zunt::ReadList(ListBox1);
        if (index < ListBox1.Count() &&
            zunt::EntryLine(now, index) == zunt::EntryLine(before, index)) {
          zunt::ReplaceLine(now, index, folder ? "<" + typed + ">" : typed);
          zunt::WriteList(ListBox1, now);
        }
        break;
      }
      GetBackend().MessageBox(zunt::msg::kCannotChange, zunt::msg::kCaptionError, ui::mbOk);
    }
  }
}

void TFrmZunt::mnNewFolderClick(ui::MenuItem&) {
  if (ShowInputBox(zunt::msg::kNewFolderCaption, "", false) != ui::mrOk) return;
  const std::string typed = FrmInput->Edit1.Text();
  if (zunt::HasForbiddenFolderChar(typed)) {
    GetBackend().MessageBox(zunt::msg::kForbiddenMessage, zunt::msg::kCaptionError, ui::mbOk);
    return;
  }
  if (!zunt::CreateOneFolder(GetServices().fileOps, CurrentDir + typed)) return;
  zunt::ListState list = zunt::ReadList(ListBox1);
  const int at = std::clamp(list.itemIndex, 0, static_cast<int>(list.lines.size()));
  zunt::InsertLine(list, at, "<" + typed + ">");
  zunt::WriteList(ListBox1, list);
  // Its info, as a listing would give it, keeps every later line's info beside its line.
  platform::SearchRec rec;
  const auto search = Os().FindName(CurrentDir + typed, platform::faAnyFile, platform::kTime);
  if (!search || !search->Next(rec)) rec = {};
  if (static_cast<std::size_t>(at) <= LineInfos.size()) {
    LineInfos.insert(static_cast<std::size_t>(at),
                     zunt::SortKeyOf(SortKind, true, rec, FolderName));
  }
}

void TFrmZunt::mnDeleteClick(ui::MenuItem& sender) {
  const bool toTrash = sender.Tag() == 0;
  const zunt::ListState before = zunt::ReadList(ListBox1);
  const std::string dir = CurrentDir;
  const std::vector<int> indices = zunt::DeleteIndices(before.lines, before.selected);
  for (const int index : indices) {
    const std::string path = zunt::EntryPath(dir, zunt::EntryLine(before, index));
    if (zunt::PerformRequest(GetServices().fileOps, zunt::DeleteRequest(path, toTrash)) != 0) {
      return;
    }
  }
  // Only the lines of entries that are gone go; a list refreshed meanwhile is up to date.
  zunt::ListState list = zunt::ReadList(ListBox1);
  if (list.lines != before.lines || list.entries != before.entries) return;
  int removed = 0;
  for (const int index : indices) {
    const int at = index - removed;
    if (!EntryExists(Os(), zunt::EntryPath(dir, zunt::EntryLine(list, at)))) {
      zunt::RemoveLine(list, at);
      if (static_cast<std::size_t>(at) < LineInfos.size())
        LineInfos.erase(static_cast<std::size_t>(at));
      ++removed;
    }
  }
  if (removed == 0) return;
  zunt::WriteList(ListBox1, list);
  // The current line may be another one now: the caption tells of it, not of the line gone.
  UpdateCaption();
}

void TFrmZunt::mnUpdateClick(ui::MenuItem&) { RefreshList(); }
