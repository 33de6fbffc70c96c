// The list's popup menu of favourite programs and the launch-only command.
#include <memory>

#include "app/texts.h"
#include "app/zunt1.h"
#include "launch/launch_texts.h"
#include "launch/open_rules.h"
#include "launch/popup_rules.h"
#include "lists/zuninput.h"
#include "text/sjis.h"
#include "text/strlist.h"

void TFrmZunt::BuildPopupMenu() {
  ui::MenuItem& items = PopupMenu1.Items();
  while (items.Count() > 1) items.Delete(1);
  for (const std::string& line : Settings) {
    if (const auto entry = launch::PopupEntryOf(line)) AddPopupItem(entry->caption, entry->letter);
  }
}

void TFrmZunt::AddPopupItem(std::string_view caption, char letter) {
  auto item = std::make_unique<ui::MenuItem>(caption, launch::PopupShortCut(letter));
  item->OnClick = [this](ui::MenuItem& sender) { PopupItemClick(sender); };
  PopupMenu1.Items().Add(std::move(item));
}

void TFrmZunt::PopupItemClick(ui::MenuItem& item) {
  // Looked up on every click: the item holds no command of its own.
  const std::string command =
      launch::PopupCommandOf(text::Lookup(Settings, "Pop" + item.Caption()));
  if (ListBox1.SelCount() > 0) {
    OpenEntries(command);
  } else if (launch::NamesProgram(command)) {
    ShellOpen(command, "");
  }
}

void TFrmZunt::popAppliClick(ui::MenuItem&) {
  if (ListBox1.SelCount() == 0) return;
  WorkList.clear();
  for (int i = 0; i < ListBox1.Count(); ++i) {
    if (!ListBox1.Selected(i)) continue;
    WorkList.push_back(launch::RunPathOf(CurrentDir, ListBox1.EntryLine(i)));
  }
  if (ShowInputBox(zunt::cap::popAppli, "", false) != ui::mrOk) return;
  const std::string program = FrmInput->Edit1.Text();
  // A copy: a message box on the way may run a handler that uses WorkList.
  const std::vector<std::string> paths = WorkList.ToVector();
  for (const std::string& path : paths) ShellOpen(program, text::QuoteIfNeeded(path));
}

void TFrmZunt::mnApplicationClick(ui::MenuItem&) {
  if (ShowInputBox(launch::msg::kLaunchOnly, "", false) != ui::mrOk) return;
  ShellOpen(FrmInput->Edit1.Text(), "");
}
