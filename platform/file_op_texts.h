// The texts of the file-operation service's dialogs, in code page 932: its questions, error
// reports, answer buttons and progress window.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_op_channel.h"

namespace platform {

// Why an entry failed, as the error report tells it.
enum class FileOpCause {
  kNotFound,
  kAccessDenied,
  kNoSpace,
  kReadOnly,
  kExists,
  kNameTooLong,
  kIo,
  kDestInSource,
  kSameFile,        // a move onto another name of the entry itself
  kSourceChanged,   // written to while it was moved: kept where it was
  kSourceReplaced,  // another file took its name while it was moved: kept where it was
  kOther,
};

// What was being done to the entry.
enum class FileOpAction { kCopy, kMove, kDelete, kTrash };

// Questions about an entry at the destination; target is its system path.
FileOpPrompt ReplacePrompt(std::string_view target);
FileOpPrompt MergePrompt(std::string_view target);
FileOpPrompt NameTakenPrompt(std::string_view target);
// The confirmations of a delete.
FileOpPrompt DeletePrompt(std::string_view path, bool toTrash);
FileOpPrompt NoTrashPrompt(std::string_view path);
// A failure of one entry: retry, skip or cancel. other is a host error number, shown only
// for kOther.
FileOpPrompt ErrorPrompt(FileOpAction action, std::string_view path, FileOpCause cause,
                         int other = 0);
// A request refused before anything is done: OK alone.
FileOpPrompt RefusedPrompt(FileOpAction action, std::string_view path, FileOpCause cause);

std::string AnswerCaption(FileOpAnswer answer);
std::string ForAllCaption();

// The progress window: its title, the counts done (of the totals once known) and the time
// left, empty while it cannot be told.
std::string ProgressTitle(std::uint32_t operation);
std::string ProgressCounts(const FileOpProgress& progress);
std::string RemainingTime(const FileOpProgress& progress, double elapsedSeconds);

}  // namespace platform
