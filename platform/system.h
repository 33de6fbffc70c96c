// The operating-system services the system relies on. Texts are code page 932 bytes;
// paths are system paths ("C:\dir\name").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum FileAttr : std::uint32_t {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faVolumeID = 0x08,
  faDirectory = 0x10,
  faArchive = 0x20,
  faAnyFile = 0x3F,
};

// Local modification time, seconds rounded down to even.
struct FileTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool operator==(const FileTime&) const = default;
};

struct SearchRec {
  // The name that reaches this entry in a path: tagged where its shown form stands for other
  // entries too (text::ShownName gives the name as shown).
  std::string name;
  std::uint32_t attr = 0;
  std::int64_t size = 0;
  FileTime time;
};

// What a search must fill in besides the name and the folder, hidden and system attributes;
// the rest may stay zero. The read-only attribute costs a look-up per entry on some hosts.
enum SearchDetail : unsigned {
  kNameOnly = 0,
  kTime = 1,
  kSize = 2,
  kReadOnly = 4,
  kAllDetails = 7,
};

// One open file search; closing is the destructor.
class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // Fills rec with the next entry; false when there is none.
  virtual bool Next(SearchRec& rec) = 0;
};

// Error codes of the shell's "open".
constexpr int kShellFileNotFound = 2;
constexpr int kShellAccessDenied = 5;  // also: files given to something that is no program

struct ShellResult {
  bool ok = false;
  int error = 0;
};

class System {
 public:
  virtual ~System() = default;

  // Bit 0 drive A ... bit 25 drive Z.
  virtual std::uint32_t GetLogicalDrives() = 0;

  // Searches "folder\pattern", the pattern matched against the names as shown. Hidden, system
  // and volume entries are found only when their bit is in attrMask; folders only with
  // faDirectory (plain files always). Null when the folder cannot be read or the pattern is
  // empty.
  virtual std::unique_ptr<FileSearch> FindFirst(std::string_view pathPattern,
                                                std::uint32_t attrMask,
                                                unsigned details = kAllDetails) = 0;
  // Searches for exactly the one entry that path names: no wildcards, no other letter case, a
  // tagged name its own entry (text/name_tags.h). Null when there is no such entry or attrMask
  // leaves it out.
  virtual std::unique_ptr<FileSearch> FindName(std::string_view path, std::uint32_t attrMask,
                                               unsigned details = kAllDetails) = 0;

  // While the returned token lives, a search may be served from an earlier read of the same
  // folder, so the passes of one listing read it once; afterwards every search reads afresh.
  virtual std::shared_ptr<const void> ShareFolderReads() { return nullptr; }
  // A text that stays the same while no entry of the folder is added, removed or renamed, so
  // that a listing read earlier can be known to be current; empty when that cannot be told
  // (the folder cannot be read, or changed a moment ago and may change again unseen).
  virtual std::string FolderState(std::string_view /*dir*/) { return {}; }
  // Tells whether anything in one folder changed since it was made: an entry added, removed,
  // renamed, written or given other attributes, or the folder itself moved or removed.
  class ChangeWatch {
   public:
    virtual ~ChangeWatch() = default;
    virtual bool Changed() = 0;
  };
  // A watch on dir from now on; null where the system cannot watch it.
  virtual std::unique_ptr<ChangeWatch> WatchChanges(std::string_view /*dir*/) { return nullptr; }

  virtual bool SetCurrentDir(std::string_view dir) = 0;
  // Without a trailing backslash except for a drive root.
  virtual std::string GetCurrentDir() = 0;
  virtual std::string ExePath() = 0;
  // The settings file called name ("zunt.ini"): beside the executable where its folder takes
  // new files or already holds one (a portable copy); else in the user's configuration folder
  // (an installed copy), where the first WriteWholeFile to it makes the folders on its way.
  virtual std::string SettingsFile(std::string_view name) = 0;
  // Command-line arguments after the program name, as system paths where they name paths.
  virtual std::vector<std::string> Args() = 0;
  // The folder a user typed to show (the folder input, a go entry, the command line), in the
  // system form that names it exactly, with a trailing backslash: a name that is not there as
  // written is matched against its folder's real names, letter case aside and "?" as any one
  // character, where exactly one answers. The typed text itself when it names no folder.
  virtual std::string ResolveTypedFolder(std::string_view typed) = 0;
  // The user's desktop folder without a trailing backslash; empty when unknown.
  virtual std::string DesktopDir() = 0;
  virtual bool IsShiftDown() = 0;

  // Opens a document or starts a program; parameters split as a command line.
  virtual ShellResult ShellExecute(std::string_view file, std::string_view parameters) = 0;

  virtual bool FileExists(std::string_view path) = 0;
  // The whole of a regular file of at most maxBytes; nullopt when it cannot be opened, is no
  // regular file (a pipe, a device, a folder) or is larger. Never waits for a writer.
  virtual std::optional<std::string> ReadWholeFile(std::string_view path, std::size_t maxBytes) = 0;
  // The same for a file of any size.
  std::optional<std::string> ReadWholeFile(std::string_view path) {
    return ReadWholeFile(path, SIZE_MAX);
  }
  // Replaces the file whole: atomically, or in place where its folder takes no new file, the
  // old content kept when that fails. False when it cannot be written.
  virtual bool WriteWholeFile(std::string_view path, std::string_view bytes) = 0;
};

}  // namespace platform
