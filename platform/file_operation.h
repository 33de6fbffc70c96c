// The shell's file-operation service: copy, move, delete (to the trash or outright) and rename,
// one request at a time, answered with 0 or an error code the way SHFileOperationA answers.
// Paths are system paths in code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileOpChannel;

// Operation codes of a request.
enum FileOpCode : std::uint32_t {
  foMove = 1,
  foCopy = 2,
  foDelete = 3,
  foRename = 4,
};

// Flags of a request.
enum FileOpFlags : std::uint32_t {
  fofMultiDestFiles = 0x0001,
  fofSilent = 0x0004,  // no progress window unless the work runs long
  fofNoConfirmation = 0x0010,
  fofAllowUndo = 0x0040,  // delete to the trash
};

// Results other than 0, as the shell gives them.
namespace fo_error {
inline constexpr int kNotFound = 2;            // a source does not exist
inline constexpr int kAccessDenied = 5;        // no right to read, write or remove
inline constexpr int kDiskFull = 112;          // no space left at the destination
inline constexpr int kInvalidName = 123;       // a new name that no entry can have
inline constexpr int kAlreadyExists = 183;     // a rename onto an existing name
inline constexpr int kCancelled = 1223;        // the user cancelled
inline constexpr int kSameFile = 0x71;         // a move onto another name of the source itself
inline constexpr int kDifferentFolder = 0x73;  // a rename into another folder
inline constexpr int kDestInSource = 0x76;     // a folder into itself or its own sub-folder
inline constexpr int kInvalidRequest = 0x7C;   // no source, or an unknown operation
inline constexpr int kFailed = 0x402;          // any other failure
}  // namespace fo_error

// One request. For copy and move, destination is the folder the sources go into (with
// fofMultiDestFiles too: one folder for several sources); for rename, the new path; for delete,
// empty.
struct FileOpRequest {
  std::uint32_t operation = 0;
  std::vector<std::string> sources;
  std::string destination;
  std::uint32_t flags = 0;
  bool operator==(const FileOpRequest&) const = default;
};

class FileOperationService {
 public:
  virtual ~FileOperationService() = default;
  // Carries the request out and returns when it is over: 0 when it succeeded, or when the user
  // answered a confirmation with no; otherwise the error that ended it.
  virtual int Perform(const FileOpRequest& request) = 0;
  // Creates one folder whose parent exists; false when it cannot (it exists already, the name
  // cannot be a folder's, no right to write).
  virtual bool CreateFolder(std::string_view path) = 0;
};

// How a running operation shows itself: progress, questions and error reports. Implemented by
// the user-interface backends.
class FileOpDialogs {
 public:
  virtual ~FileOpDialogs() = default;
  // Called on the user-interface thread while another thread does the work; returns when the
  // channel says the work has finished. Shows a progress window for long work (a silent
  // request waits longer for it), and answers every prompt the channel brings, one window
  // taking the user's input at a time. The window keeps repainting meanwhile.
  virtual void Follow(FileOpChannel& channel, bool silent) = 0;
};

}  // namespace platform
