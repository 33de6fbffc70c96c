// The file-operation service's dialogs on Qt: while the work runs on its own thread, a nested
// event loop keeps the windows painted (user input waits), a progress window comes up for
// long work, and each question is a modal dialog over the main or the progress window. A
// question open when the progress window is due keeps the user's input: that window waits.
#pragma once

#include <chrono>

#include "platform/file_operation.h"

namespace ui::qt {

class QtBackend;

class QtFileOpDialogs : public platform::FileOpDialogs {
 public:
  struct Timing {
    std::chrono::milliseconds progressAfter{1000};  // work shorter than this shows no window
    std::chrono::milliseconds refresh{100};
    // The same for a silent request (a delete): its short work stays silent, long work can
    // still be seen and cancelled.
    std::chrono::milliseconds silentProgressAfter{2000};
  };
  explicit QtFileOpDialogs(QtBackend& backend) : QtFileOpDialogs(backend, Timing{}) {}
  QtFileOpDialogs(QtBackend& backend, Timing timing) : backend_(backend), timing_(timing) {}

  void Follow(platform::FileOpChannel& channel, bool silent) override;

 private:
  QtBackend& backend_;
  Timing timing_;
};

}  // namespace ui::qt
