// Adding the folder on show to the go list.
#include <string>

#include "app/texts.h"
#include "app/zunt1.h"
#include "ui/backend.h"

void TFrmZunt::mnAddGoClick(ui::MenuItem&) {
  const std::string question = CurrentDir + zunt::msg::kAddGoQuestion;
  if (GetBackend().MessageBox(question, zunt::msg::kCaptionConfirm, ui::mbOkCancel) != ui::mrOk) {
    return;
  }
  for (int n = 1;; ++n) {
    const std::string name = "Go" + std::to_string(n);
    const std::string text = text::Lookup(Settings, name);
    if (text.empty()) {
      text::Assign(Settings, name, CurrentDir);
      AddGoItem(CurrentDir, n);
      return;
    }
    // Already on the list before the first free number: nothing to add, nothing to say.
    if (text == CurrentDir) return;
  }
}
