// Opening the selected entries: folders change the folder on show, files open with the
// program or window their extension names, shortcut files open their targets.
#include <string>
#include <vector>

#include "app/texts.h"
#include "app/zunt1.h"
#include "launch/launch_texts.h"
#include "launch/open_rules.h"
#include "text/sjis.h"
#include "text/strlist.h"
#include "ui/backend.h"

void TFrmZunt::OpenEntries(std::string_view command) {
  // The lines as selected now, each as it names its entry: a message box shown on the way runs
  // the event loop.
  std::vector<std::string> lines;
  for (int i = 0; i < ListBox1.Count(); ++i) {
    if (ListBox1.Selected(i)) lines.emplace_back(ListBox1.EntryLine(i));
  }
  if (lines.empty()) return;

  launch::OpenPlan plan;
  if (launch::KindOf(lines.front()) == launch::LineKind::File) {
    const std::string association = command.empty()
                                        ? text::Lookup(Settings, launch::ExtEntryOf(lines.front()))
                                        : std::string(command);
    plan = launch::PlanForFile(association,
                               [this](std::string_view title) { return FindWindowByTitle(title); });
  }

  switch (plan.mode) {
    case launch::OpenMode::PerLine:
      for (const std::string& line : lines) {
        if (!OpenEntry(line, plan.program)) return;
      }
      return;
    case launch::OpenMode::HandOver: {
      std::vector<std::string> paths;
      for (const std::string& line : lines) {
        if (auto path = launch::HandOverPathOf(CurrentDir, line)) paths.push_back(std::move(*path));
      }
      HandOverFiles(plan.window, paths);
      return;
    }
    case launch::OpenMode::WindowMissing:
      GetBackend().MessageBox(launch::msg::kWindowPrefix + plan.title + zunt::msg::kNotFoundSuffix,
                              zunt::msg::kCaptionError, ui::mbOk);
      return;
  }
}

bool TFrmZunt::OpenEntry(std::string_view line, std::string_view program) {
  if (launch::KindOf(line) != launch::LineKind::File) {
    CurrentDir = launch::FolderAfter(CurrentDir, line);
    RefreshList();
    return false;
  }
  const std::string path = CurrentDir + std::string(line);
  // A shortcut that cannot be read opens as the file it is: what SCMake1 still holds belongs
  // to an earlier shortcut. So does one that names no path here (a virtual item).
  if (launch::IsShortcutFile(line) && SCMake1.ReadLink(path) == 0 && !SCMake1.LinkPath().empty()) {
    if (IsDirectory(SCMake1.LinkPath())) {
      CurrentDir = SCMake1.LinkPath();
      RefreshList();
      return false;
    }
    if (program.empty()) {
      ShellOpen(SCMake1.LinkPath(), SCMake1.Argument());
    } else {
      ShellOpen(program, text::QuoteIfNeeded(SCMake1.LinkPath()));
    }
    return true;
  }
  if (program.empty()) {
    ShellOpen(path, "");
  } else {
    ShellOpen(program, text::QuoteIfNeeded(path));
  }
  return true;
}
