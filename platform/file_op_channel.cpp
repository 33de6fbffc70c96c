/*
 * A single mutex guards all the state, and a single condition variable wakes either side. The
 * worker posts a prompt with Ask, wakes the interface through the waker and blocks until Answer or
 * Cancel fills reply_. The interface thread reads Progress and Pending, or blocks in WaitForTurn.
 * Finish sets the end flag and wakes both sides.
 */
#include "platform/file_op_channel.h"

#include <algorithm>

namespace platform {

// NoTrashPrompt's choices {kNo, kYes} give kNo. RefusedPrompt's choices {kOk} give kOk, its last
// choice. No choices at all give kCancel.
FileOpAnswer CancellingAnswer(const FileOpPrompt& prompt) {
  for (const FileOpAnswer answer : {FileOpAnswer::kCancel, FileOpAnswer::kNo}) {
    if (std::ranges::find(prompt.choices, answer) != prompt.choices.end()) return answer;
  }
  return prompt.choices.empty() ? FileOpAnswer::kCancel : prompt.choices.back();
}

FileOpChannel::FileOpChannel(std::uint32_t operation) { progress_.operation = operation; }

void FileOpChannel::SetWaker(std::function<void()> waker) {
  const std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

FileOpProgress FileOpChannel::Progress() const {
  const std::lock_guard lock(mutex_);
  return progress_;
}

std::optional<FileOpPrompt> FileOpChannel::Pending() const {
  const std::lock_guard lock(mutex_);
  return pending_;
}

void FileOpChannel::Answer(FileOpReply reply) {
  {
    const std::lock_guard lock(mutex_);
    // An answer given when no prompt waits is dropped, so a late second answer cannot become the
    // reply to the next Ask.
    if (!pending_) return;
    pending_.reset();
    reply_ = reply;
  }
  changed_.notify_all();
}

void FileOpChannel::Cancel() {
  {
    const std::lock_guard lock(mutex_);
    // The flag stays set, so every later Ask returns cancel at once without posting a prompt.
    cancelled_ = true;
    if (pending_) {
      pending_.reset();
      reply_ = FileOpReply{FileOpAnswer::kCancel, false};
    }
  }
  changed_.notify_all();
}

bool FileOpChannel::Finished() const {
  const std::lock_guard lock(mutex_);
  return finished_;
}

void FileOpChannel::WaitForTurn() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_.has_value() || finished_; });
}

FileOpReply FileOpChannel::Ask(FileOpPrompt prompt) {
  {
    std::unique_lock lock(mutex_);
    // The reply is cleared so that the wait below cannot take a reply left from an earlier prompt.
    if (cancelled_) return FileOpReply{FileOpAnswer::kCancel, false};
    pending_ = std::move(prompt);
    reply_.reset();
  }
  changed_.notify_all();
  // Wake is called outside the lock, because the waker may call back into the channel.
  Wake();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return reply_.has_value(); });
  const FileOpReply reply = *reply_;
  reply_.reset();
  return reply;
}

bool FileOpChannel::Cancelled() const {
  const std::lock_guard lock(mutex_);
  return cancelled_;
}

void FileOpChannel::Working(std::string current) {
  const std::lock_guard lock(mutex_);
  progress_.current = std::move(current);
}

void FileOpChannel::Done(std::uint64_t items, std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  // The counts are added step by step, whereas SetTotals replaces the totals.
  progress_.itemsDone += items;
  progress_.bytesDone += bytes;
}

void FileOpChannel::SetTotals(std::uint64_t items, std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  progress_.itemsTotal = items;
  progress_.bytesTotal = bytes;
}

void FileOpChannel::Finish() {
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
  Wake();
}

void FileOpChannel::Wake() {
  std::function<void()> waker;
  {
    const std::lock_guard lock(mutex_);
    // The waker is copied under the lock and run outside it. This lets a waker call Pending or
    // Progress without deadlocking, and lets SetWaker replace it at the same time.
    waker = waker_;
  }
  if (waker) waker();
}

}  // namespace platform
