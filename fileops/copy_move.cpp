// Copy, move and make shortcut into a folder the user types.
#include "app/texts.h"
#include "app/zunt1.h"
#include "fileops/destination.h"
#include "fileops/entry_lines.h"
#include "fileops/fileops_texts.h"
#include "fileops/list_patch.h"
#include "fileops/requests.h"
#include "lists/zuninput.h"
#include "text/sjis.h"
#include "ui/backend.h"

void TFrmZunt::ShellFileOp(std::int32_t kind, std::string_view sources,
                           std::string_view destination) {
  const std::string folder = zunt::ResolveDestination(CurrentDir, destination);
  if (!zunt::TakenToExist(folder) && !IsDirectory(folder)) {
    const std::string question = zunt::msg::kFolderPrefix + folder + zunt::msg::kCreateQuestion;
    if (GetBackend().MessageBox(question, zunt::msg::kCaptionConfirm, ui::mbOkCancel) != ui::mrOk) {
      return;
    }
    if (!zunt::CreateOneFolder(GetServices().fileOps, folder)) {
      GetBackend().MessageBox(zunt::msg::kFailed, zunt::msg::kCaptionError, ui::mbOk);
      return;
    }
  }
  if (kind == 2) {
    // A new shortcut carries nothing over from a shortcut opened before.
    SCMake1.ClearLinkSettings();
    SCMake1.SetSCDir(folder);
    SCMake1.SetSCName(text::NamePart(sources));
    SCMake1.SetLinkPath(sources);
    SCMake1.MakeLink();
    return;
  }
  zunt::PerformRequest(GetServices().fileOps, zunt::TransferRequest(kind, sources, folder));
}

void TFrmZunt::mnCopyClick(ui::MenuItem& sender) {
  const std::int32_t kind = sender.Tag();
  if (ListBox1.SelCount() == 0) return;
  const zunt::ListState list = zunt::ReadList(ListBox1);
  const zunt::TransferEntries entries = zunt::GatherTransfer(list, CurrentDir, kind);
  if (ShowInputBox(sender.Caption(), "", true) == ui::mrOk) {
    const std::string typed = FrmInput->ComboBox1.Text();
    if (!typed.empty()) {
      // All files in one request, then each folder (or each entry to link) in list order.
      if (entries.hasFiles) ShellFileOp(kind, entries.batch, typed);
      for (const std::string& path : entries.singles) ShellFileOp(kind, path, typed);
    }
  }
  // Moved entries have left the folder, and new shortcuts may have joined it.
  if (kind != 0) RefreshList();
}
