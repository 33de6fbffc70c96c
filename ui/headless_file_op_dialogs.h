// The file-operation service's dialogs without a display, for tests: each prompt is recorded
// and answered from a script, and no progress window is shown.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/file_op_channel.h"
#include "platform/file_operation.h"

namespace ui {

class HeadlessFileOpDialogs : public platform::FileOpDialogs {
 public:
  // The answers, in turn; once they run out, each prompt gets the answer Esc gives (cancel or
  // no), so that a test never retries a lasting fault for ever.
  std::deque<platform::FileOpReply> replies;
  std::vector<platform::FileOpPrompt> prompts;
  std::vector<bool> silent;  // of each operation followed
  // Runs as an operation starts to be followed, on the following thread: a test may cancel.
  std::function<void(platform::FileOpChannel&)> onFollow;

  void Follow(platform::FileOpChannel& channel, bool silentRequest) override;
};

}  // namespace ui
