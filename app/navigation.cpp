// Moving around from the list: its keys, the incremental search, the mouse, the folder input
// and the desktop command.
#include "app/incremental_search.h"
#include "app/navigation_rules.h"
#include "app/texts.h"
#include "app/zunt1.h"
#include "lists/zuninput.h"
#include "text/name_tags.h"
#include "text/sjis.h"

namespace {

// Shows the folder shown before the present one, without recording it again. A step whose
// folder is not shown here (it cannot be opened, or Shift opens it in a new instance) leaves
// History and BackStep as they were, so that no later refresh goes unrecorded.
void StepBack(TFrmZunt& w) {
  if (w.History.size() < 2) return;
  const std::string present = w.History.back();
  const bool backStepBefore = w.BackStep;
  const auto undo = [&] {
    w.History.push_back(present);
    w.BackStep = backStepBefore;
    w.CurrentDir = present;
  };
  w.History.pop_back();
  w.CurrentDir = w.History.back();
  w.BackStep = true;
  try {
    w.RefreshList();
  } catch (...) {
    undo();
    throw;
  }
  // A refresh that showed the folder has consumed the flag.
  if (w.BackStep) undo();
}

}  // namespace

void TFrmZunt::ListBox1Click() { UpdateCaption(); }

void TFrmZunt::ListBox1DblClick() { OpenEntries(""); }

void TFrmZunt::ListBox1KeyDown(int& key, ui::ShiftState shift) {
  if ((shift & ui::kAlt) != 0) {
    const ui::Rect bounds{Left(), Top(), Width(), Height()};
    if (auto moved = zunt::AltArrowBounds(key, (shift & ui::kShift) != 0, bounds)) {
      SetBounds(moved->left, moved->top, moved->width, moved->height);
    } else if (key == 'B') {
      StepBack(*this);
    }
  }
  if (key == ui::vkBack) {
    if (auto parent = zunt::ParentFolder(CurrentDir)) {
      CurrentDir = *parent;
      RefreshList();
    }
  } else if (key == ui::vkReturn) {
    OpenEntries("");
  } else if (key == ui::vkEscape) {
    MinimizeWindow();
  }
  if (zunt::StartsNewSearch(key)) SearchPos = 1;
}

void TFrmZunt::ListBox1KeyPress(char& key) {
  const int current = ListBox1.ItemIndex();
  const zunt::SearchStep step = zunt::IncrementalSearch(
      ListBox1.Items(), current, {SearchPos, LastMatchChar, SearchTrailDue}, key);
  SearchPos = step.state.pos;
  LastMatchChar = step.state.lastMatch;
  SearchTrailDue = step.state.trailDue;
  if (step.line >= 0) {
    ListBox1.SetSelected(current, false);
    ListBox1.SetSelected(step.line, true);
    ListBox1.SetItemIndex(step.line);
  }
  // The list's own type-to-find never runs.
  key = 0;
}

void TFrmZunt::ListBox1MouseDown(ui::MouseButton button, ui::ShiftState, int x, int y) {
  if (button != ui::MouseButton::Right) return;
  const int line = ListBox1.ItemAtPos(x, y);
  // A right press inside the selection keeps it for the popup menu.
  if (line < 0 || ListBox1.Selected(line)) return;
  ListBox1.ClearSelection();
  ListBox1.SetSelected(line, true);
}

void TFrmZunt::mnFolderInputClick(ui::MenuItem&) {
  if (ShowInputBox(zunt::msg::kFolderInput, CurrentDir, false) != ui::mrOk) return;
  std::string typed = FrmInput->Edit1.Text();
  if (typed.empty()) return;
  // The folder on show, taken as it is shown, is still the folder on show.
  if (typed != CurrentDir && typed != text::WithoutNameTags(CurrentDir)) {
    if (!text::EndsWithBackslash(typed)) typed += "\\";
    CurrentDir = Os().ResolveTypedFolder(typed);
  }
  RefreshList();
}

void TFrmZunt::mnGoDesktopClick(ui::MenuItem&) {
  CurrentDir = DesktopDir;
  RefreshList();
}
