/*
 * Implements the backend without a display. Sizes come from fixed formulas, and modal runs and
 * dialogs take their answers from the public script fields. Every message, error, caption and
 * filter list is recorded for tests to read. Handlers run through Guarded, so an exception thrown
 * in a script lands in errors instead of leaving the test.
 */
#include "ui/headless.h"

namespace ui {

// Example: a sizeable form with a menu has a top frame of 3 + 19 + 19 = 41, so a form 300 high has
// a client height of 300 - 41 - 3 = 256.
FrameSize HeadlessBackend::Frame(const Form& form) const {
  // A small-caption frame of 3-pixel borders, and a 19-pixel menu bar when there is one.
  const bool small = form.GetBorderStyle() == BorderStyle::SizeToolWin ||
                     form.GetBorderStyle() == BorderStyle::ToolWindow;
  const int caption = small ? 16 : 19;
  const int menu = form.GetMenu() ? 19 : 0;
  return {3, 3 + caption + menu, 3, 3};
}

// Negative heights count by magnitude, so -12 and 12 both give a field 20 pixels high.
int HeadlessBackend::FieldHeight(const Font& font) const {
  const int pixels = font.height < 0 ? -font.height : font.height;
  return pixels + 8;
}

// The caption and the main form's stay-on-top flag are recorded before OnShow runs. Each run takes
// at most one responder.
int HeadlessBackend::RunModal(Form& form) {
  modalCaptions.push_back(form.Caption());
  if (mainForm) stayOnTopDuringModal.push_back(mainForm->StayOnTop());
  Guarded(*this, [&] {
    if (form.OnShow) form.OnShow();
  });
  if (!modalScript.empty()) {
    auto responder = std::move(modalScript.front());
    modalScript.pop_front();
    Guarded(*this, [&] { responder(form); });
  }
  // A run with no responder left, or whose responder set no result, ends with Cancel.
  if (form.ModalResult() == 0) form.SetModalResult(mrCancel);
  return form.ModalResult();
}

// The script runs after the main form shows and before posted tasks, so work queued during the
// script is also run.
void HeadlessBackend::Run(Form& main) {
  mainForm = &main;
  main.Show();
  if (runScript) Guarded(*this, runScript);
  RunPosted();
}

// Tasks posted while a batch runs go into the fresh list and run on the next pass, until none
// remain.
void HeadlessBackend::RunPosted() {
  while (!posted.empty()) {
    auto tasks = std::move(posted);
    posted.clear();
    for (auto& t : tasks) Guarded(*this, t);
  }
}

// Each box takes the next queued answer; once they run out, every box answers OK.
int HeadlessBackend::MessageBox(std::string_view text, std::string_view caption, int flags) {
  messages.push_back({std::string(text), std::string(caption), flags});
  if (messageAnswers.empty()) return mrOk;
  const int answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

// The trailing period matches the application error display, so tests compare against the text it
// shows.
void HeadlessBackend::ShowError(std::string_view message) {
  errors.push_back(std::string(message) + ".");
}

bool HeadlessBackend::FontDialog(Font& font) {
  if (!fontChoice) return false;
  font = *fontChoice;
  return true;
}

bool HeadlessBackend::ColorDialog(Color& color) {
  if (!colorChoice) return false;
  color = *colorChoice;
  return true;
}

// The filters are recorded even when the dialog is cancelled.
bool HeadlessBackend::OpenFileDialog(const std::vector<FileFilter>& filters,
                                     std::string& hostPath) {
  fileFilters.push_back(filters);
  if (!fileChoice) return false;
  hostPath = *fileChoice;
  return true;
}

// A menu shortcut takes the key entirely. An OnKeyDown handler may set k to 0, which stops the
// default navigation and, in an edit, the typed character. An edit types only when neither Alt nor
// Ctrl is held.
void HeadlessBackend::PressKey(Form& form, int key, ShiftState shift, char ch) {
  Guarded(*this, [&] {
    if (form.IsShortCut(key, shift)) return;
    Control* focused = form.ActiveControl();
    int k = key;
    // With Alt held a key moves nothing and types nothing, as on the real desktop.
    const bool alt = (shift & kAlt) != 0;
    if (auto* list = dynamic_cast<ListBox*>(focused)) {
      if (list->OnKeyDown) list->OnKeyDown(k, shift);
      if (k != 0 && !alt) list->HandleNavigationKey(k, shift);
      if (ch != 0 && !alt && list->OnKeyPress) {
        char c = ch;
        list->OnKeyPress(c);
      }
    } else if (auto* edit = dynamic_cast<Edit*>(focused)) {
      if (edit->OnKeyDown) edit->OnKeyDown(k, shift);
      if (k != 0 && ch != 0 && (shift & (kAlt | kCtrl)) == 0) edit->SetSelText(std::string(1, ch));
    } else if (auto* button = dynamic_cast<Button*>(focused); button && k == vkReturn) {
      button->Click();
      return;
    }
    // Enter and Esc left over press the default and cancel buttons.
    if (k != vkReturn && k != vkEscape) return;
    // Only the first visible matching button, in registration order, is clicked.
    for (Control* c : form.Controls()) {
      auto* b = dynamic_cast<Button*>(c);
      if (b && b->Visible() && (k == vkReturn ? b->IsDefault() : b->IsCancel())) {
        b->Click();
        return;
      }
    }
  });
}

}  // namespace ui
