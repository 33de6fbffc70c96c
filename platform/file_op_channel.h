// The narrow channel between a file operation running on a thread of its own and the
// user-interface thread that shows it: progress counters, one prompt at a time with its
// answer, cancel and the end of the work.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the user is asked while an operation runs.
enum class FileOpQuestion {
  kReplace,         // a file of that name is at the destination
  kNameTaken,       // an entry of another kind has the name
  kMerge,           // a folder of that name is at the destination
  kDeleteOutright,  // delete for good?
  kTrash,           // move to the trash?
  kNoTrash,         // no trash can take it: delete for good instead?
  kError,           // an entry failed
  kRefused,         // the request cannot be done at all
};

enum class FileOpAnswer { kYes, kNo, kReplace, kMerge, kKeepBoth, kSkip, kRetry, kCancel, kOk };

struct FileOpPrompt {
  FileOpQuestion question = FileOpQuestion::kError;
  std::string text;                   // code page 932
  std::string caption;                // code page 932
  std::vector<FileOpAnswer> choices;  // in the order shown; the first is the default
  bool offersForAll = false;          // whether the answer may stand for the later ones too
  bool operator==(const FileOpPrompt&) const = default;
};

// The answer of a question closed without a choice (Esc, the window's close button): cancel
// where offered, else no, else its only choice. Never the one that goes further, such as
// deleting for good where no trash can take an entry.
FileOpAnswer CancellingAnswer(const FileOpPrompt& prompt);

struct FileOpReply {
  FileOpAnswer answer = FileOpAnswer::kCancel;
  bool forAll = false;
};

struct FileOpProgress {
  std::uint32_t operation = 0;
  std::uint64_t itemsDone = 0;
  std::uint64_t bytesDone = 0;
  // Known once the sources have been surveyed; until then both are 0.
  std::uint64_t itemsTotal = 0;
  std::uint64_t bytesTotal = 0;
  std::string current;  // system path of the entry at work
};

class FileOpChannel {
 public:
  explicit FileOpChannel(std::uint32_t operation);
  FileOpChannel(const FileOpChannel&) = delete;
  FileOpChannel& operator=(const FileOpChannel&) = delete;

  // The showing side (user-interface thread).
  // waker is called, from any thread, when a prompt is waiting or the work has finished.
  void SetWaker(std::function<void()> waker);
  FileOpProgress Progress() const;
  std::optional<FileOpPrompt> Pending() const;
  void Answer(FileOpReply reply);
  // Asks the work to stop at its next step; a prompt waiting is answered with cancel.
  void Cancel();
  bool Finished() const;
  // Blocks until a prompt waits or the work has finished.
  void WaitForTurn() const;

  // The working side.
  // Blocks until the prompt is answered; cancel once cancelled.
  FileOpReply Ask(FileOpPrompt prompt);
  bool Cancelled() const;
  void Working(std::string current);
  void Done(std::uint64_t items, std::uint64_t bytes);
  void SetTotals(std::uint64_t items, std::uint64_t bytes);
  void Finish();

 private:
  void Wake();

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::function<void()> waker_;
  FileOpProgress progress_;
  std::optional<FileOpPrompt> pending_;
  std::optional<FileOpReply> reply_;
  bool cancelled_ = false;
  bool finished_ = false;
};

}  // namespace platform
