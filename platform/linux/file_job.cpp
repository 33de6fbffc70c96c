/*
 * Turns host error numbers into causes and request results, and implements the FileJob steps that
 * talk to the user. These are throttled progress, questions whose for-all answers are remembered
 * in forAll_, and a result that keeps only the first code set.
 */
#include "platform/linux/file_job.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_operation.h"
#include "platform/linux/whole_file.h"

namespace platform::host {

FileOpCause CauseOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileOpCause::kNotFound;
    case EACCES:
    case EPERM:
      return FileOpCause::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileOpCause::kNoSpace;
    case EROFS:
      return FileOpCause::kReadOnly;
    case EEXIST:
    case ENOTEMPTY:
      return FileOpCause::kExists;
    case ENAMETOOLONG:
      return FileOpCause::kNameTooLong;
    case EIO:
      return FileOpCause::kIo;
    default:
      return FileOpCause::kOther;
  }
}

int ResultOf(int error) {
  // kReadOnly becomes access denied, and kIo shares kFailed with every unlisted error.
  switch (CauseOf(error)) {
    case FileOpCause::kNotFound:
      return fo_error::kNotFound;
    case FileOpCause::kAccessDenied:
    case FileOpCause::kReadOnly:
      return fo_error::kAccessDenied;
    case FileOpCause::kNoSpace:
      return fo_error::kDiskFull;
    case FileOpCause::kExists:
      return fo_error::kAlreadyExists;
    case FileOpCause::kNameTooLong:
      return fo_error::kInvalidName;
    default:
      return fo_error::kFailed;
  }
}

namespace {

// The "Umask:" line of /proc/self/status; asking umask() itself would change it for a moment
// under the other threads.
mode_t ProcessUmask() {
  const std::string status = ReadHostFile("/proc/self/status").value_or(std::string());
  const std::size_t at = status.find("\nUmask:");
  // Without the line, 022 is assumed; the digits after "Umask:" are read in base 8.
  if (at == std::string::npos) return 022;
  return static_cast<mode_t>(std::strtoul(status.c_str() + at + 8, nullptr, 8));
}

}  // namespace

FileJob::FileJob(FileOpChannel& channel, HostCalls& calls,
                 std::function<std::string(std::string_view)> shown)
    : creationMask(ProcessUmask()), channel_(channel), calls_(calls), shown_(std::move(shown)) {}

void FileJob::Working(const std::string& hostPath) {
  const auto now = std::chrono::steady_clock::now();
  // lastShown_ starts at the clock's epoch, so the first call reaches the channel.
  if (now - lastShown_ < std::chrono::milliseconds(50)) return;
  lastShown_ = now;
  channel_.Working(Shown(hostPath));
}

FileOpReply FileJob::Ask(FileOpPrompt prompt) {
  const auto known = forAll_.find(prompt.question);
  if (known != forAll_.end()) return FileOpReply{known->second, true};
  // The question is copied before prompt is moved into the channel.
  const FileOpQuestion question = prompt.question;
  const FileOpReply reply = channel_.Ask(std::move(prompt));
  // A cancel sets the result and is never remembered for all. Other for-all answers settle later
  // questions of the same kind without asking.
  if (reply.answer == FileOpAnswer::kCancel) {
    SetResult(fo_error::kCancelled);
  } else if (reply.forAll) {
    forAll_[question] = reply.answer;
  }
  return reply;
}

FileOpAnswer FileJob::ReportError(FileOpAction action, std::string_view shown, int error) {
  FileOpReply reply = Ask(ErrorPrompt(action, shown, CauseOf(error), error));
  // Retry stands for one entry only: the next failure is asked about again.
  if (reply.answer == FileOpAnswer::kRetry) forAll_.erase(FileOpQuestion::kError);
  return reply.answer;
}

void FileJob::Refuse(FileOpAction action, std::string_view shown, FileOpCause cause, int code) {
  // The reply is ignored and forAll_ is bypassed, so a refusal is always shown.
  channel_.Ask(RefusedPrompt(action, shown, cause));
  SetResult(code);
}

bool FileJob::Cancelled() {
  if (!channel_.Cancelled()) return false;
  SetResult(fo_error::kCancelled);
  return true;
}

void FileJob::SetResult(int code) {
  // Only the first code sticks: a cancel after an error keeps the error's code.
  if (result_ == 0) result_ = code;
}

std::string FileJob::TempName() {
  // The process id and a per-job counter keep names apart from other processes' names and from
  // this job's earlier ones; the leading dot hides them.
  return ".zunt-part-" + std::to_string(getpid()) + "-" + std::to_string(++temps_);
}

}  // namespace platform::host
