// What the steps of one running file operation share: the channel to the user, the file system
// calls, the answers given for all, and the result so far.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_op_channel.h"
#include "platform/file_op_texts.h"
#include "platform/linux/host_calls.h"

namespace platform::host {

// How a step ended.
enum class Step { kDone, kSkipped, kCancelled };

// How an entry's step ends after the user's answer to an error: nullopt to try it again.
inline std::optional<Step> StepAfter(FileOpAnswer answer) {
  if (answer == FileOpAnswer::kRetry) return std::nullopt;
  return answer == FileOpAnswer::kSkip ? Step::kSkipped : Step::kCancelled;
}

// Why an error number stops an entry, and the request's result for it.
FileOpCause CauseOf(int error);
int ResultOf(int error);

class FileJob {
 public:
  // shown gives the system path of a host path, as the user is shown it.
  FileJob(FileOpChannel& channel, HostCalls& calls,
          std::function<std::string(std::string_view)> shown);

  FileOpChannel& Channel() { return channel_; }
  HostCalls& Calls() { return calls_; }
  std::string Shown(std::string_view hostPath) const { return shown_(hostPath); }
  // Tells the progress window which entry is at work; not more often than it is drawn.
  void Working(const std::string& hostPath);

  // Asks, unless the user answered a question of this kind for all before. A cancel becomes
  // the result.
  FileOpReply Ask(FileOpPrompt prompt);
  // Reports that the entry shown failed with a host error number: retry, skip or cancel.
  FileOpAnswer ReportError(FileOpAction action, std::string_view shown, int error);
  // Tells the user the request cannot be done; code becomes the result.
  void Refuse(FileOpAction action, std::string_view shown, FileOpCause cause, int code);

  // Calls call until it gives 0 or more, which is returned; a failure (-errno) of the entry at
  // hostPath goes to the user, and when they skip or cancel, nullopt comes back with step
  // saying which.
  template <typename Call>
  std::optional<long> Try(FileOpAction action, const std::string& hostPath, Step& step, Call call) {
    for (;;) {
      const long r = call();
      if (r >= 0) return r;
      const std::optional<Step> end =
          StepAfter(ReportError(action, Shown(hostPath), static_cast<int>(-r)));
      if (!end) continue;
      step = *end;
      return std::nullopt;
    }
  }

  bool Cancelled();
  int Result() const { return result_; }
  // Keeps the first code set.
  void SetResult(int code);

  // A fresh name for a temporary entry in a destination folder.
  std::string TempName();

  // The process's file creation mask: a new file's mode needs no change where it lets the
  // mode through.
  const mode_t creationMask;

  // What the destination's file system turned out not to offer, so it is not asked again.
  bool tmpFiles = true;   // unnamed files (O_TMPFILE) that are named once complete
  bool copyRange = true;  // copy_file_range
  // The buffer of plain read and write copies, made when first needed.
  std::unique_ptr<char[]> buffer;

 private:
  FileOpChannel& channel_;
  HostCalls& calls_;
  std::function<std::string(std::string_view)> shown_;
  std::map<FileOpQuestion, FileOpAnswer> forAll_;
  int result_ = 0;
  std::uint64_t temps_ = 0;
  std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace platform::host
