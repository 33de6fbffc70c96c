// The four settings families edited as lists: the main window's side of the list editor.
#include "app/zunt1.h"
#include "lists/list_rows.h"
#include "lists/list_texts.h"
#include "lists/zunedext.h"
#include "lists/zunlist.h"

namespace {

// One family's edit: its entry-editor layout, its settings prefix, its list caption and its menu
// rebuild.
struct FamilyEdit {
  int family;
  const char* prefix;
  const char* caption;
  // Rebuilds the menu that shows the family; none for the extensions.
  void (TFrmZunt::*rebuild)();
};

// The steps run in a fixed order: layout, load, then the modal list editor. Only on OK are all of
// the family's lines removed and the rows written anew, so deleted or moved rows leave no stale
// numbered lines; Cancel changes nothing.
void EditFamily(TFrmZunt& w, const FamilyEdit& f) {
  // Set up first: loading reads EditKind.
  w.FrmEdExt->SetupEntryEditor(f.family);
  w.LoadPrefixIntoEditor(f.prefix);
  if (w.ShowListEditor(f.caption) != ui::mrOk) return;
  w.RemovePrefixEntries(f.prefix);
  const TFrmList& list = *w.FrmList;
  // The one-text families (go, mask) are written numbered, the others by name.
  zunt::lists::WriteRows(w.Settings, f.prefix, w.FrmEdExt->EditKind == 2, list.RowNames,
                         list.RowValues);
  // Skipped for the extensions, which have no menu to rebuild.
  if (f.rebuild) (w.*f.rebuild)();
}

}  // namespace

int TFrmZunt::ShowListEditor(std::string_view caption) {
  return WithoutStayOnTop([&] {
    FrmList->SetCaption(caption);
    return FrmList->ShowModal();
  });
}

void TFrmZunt::RemovePrefixEntries(std::string_view prefix) {
  // Removes every line of the family, wherever it stands in Settings.
  std::erase_if(Settings,
                [prefix](const std::string& line) { return text::IsFamilyLine(line, prefix); });
}

void TFrmZunt::LoadPrefixIntoEditor(std::string_view prefix) {
  TFrmList& list = *FrmList;
  list.ClearRows();
  // Read from the entry editor, so SetupEntryEditor must already have run for this family.
  const bool singleText = FrmEdExt->EditKind == 2;
  for (const std::string& line : Settings) {
    if (!text::IsFamilyLine(line, prefix)) continue;
    const zunt::lists::Row row = zunt::lists::RowOfLine(line, prefix, singleText);
    list.AddRow(row.name, row.value);
  }
}

void TFrmZunt::mnSetExtappsClick(ui::MenuItem&) {
  EditFamily(*this, {kFamilyExt, "Ext", zunt::lists::kExtCaption, nullptr});
}

void TFrmZunt::mnSetRpopupClick(ui::MenuItem&) {
  EditFamily(*this, {kFamilyPopup, "Pop", zunt::lists::kPopupCaption, &TFrmZunt::BuildPopupMenu});
}

void TFrmZunt::KSetGoClick(ui::MenuItem&) {
  EditFamily(*this, {kFamilyGo, "Go", zunt::lists::kGoCaption, &TFrmZunt::BuildGoMenu});
}

void TFrmZunt::mnSetMaskClick(ui::MenuItem&) {
  EditFamily(*this, {kFamilyMask, "Msk", zunt::lists::kMaskListCaption, &TFrmZunt::BuildMaskMenu});
}
