/*
 * Follows an operation on the calling thread, recording every prompt and answering each one from
 * the scripted replies until the channel reports that it has finished.
 */
#include "ui/headless_file_op_dialogs.h"

namespace ui {

void HeadlessFileOpDialogs::Follow(platform::FileOpChannel& channel, bool silentRequest) {
  silent.push_back(silentRequest);
  if (onFollow) onFollow(channel);
  for (;;) {
    channel.WaitForTurn();
    std::optional<platform::FileOpPrompt> prompt = channel.Pending();
    // With no prompt pending, stop once finished, else wait for the next turn.
    if (!prompt) {
      if (channel.Finished()) return;
      continue;
    }
    platform::FileOpReply reply{platform::CancellingAnswer(*prompt), false};
    if (!replies.empty()) {
      reply = replies.front();
      replies.pop_front();
    }
    prompts.push_back(std::move(*prompt));
    channel.Answer(reply);
  }
}

}  // namespace ui
