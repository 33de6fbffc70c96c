// An in-memory stand-in for the operating system, for tests: a tree of folders and files
// under drive letters, and a record of what was asked of it.
#pragma once

#include <functional>
#include <map>

#include "platform/system.h"

namespace platform {

class FakeSystem : public System {
 public:
  struct Entry {
    std::string name;
    std::uint32_t attr = 0;
    std::int64_t size = 0;
    FileTime time{2020, 1, 2, 3, 4, 6};
  };

  // Adds a folder (and its parents); path like "C:\a\b".
  void AddFolder(std::string_view path, std::uint32_t attr = faDirectory);
  void AddFile(std::string_view path, std::int64_t size = 0, FileTime time = {2020, 1, 2, 3, 4, 6},
               std::uint32_t attr = faArchive);
  void Remove(std::string_view path);
  // Folders that exist but cannot be made current.
  void Deny(std::string_view folder);

  std::uint32_t drives = 0x4;  // C:
  std::string currentDir = "C:\\";
  std::string exePath = "C:\\zunt\\zunt.exe";
  std::string settingsFolder;  // where SettingsFile puts the file; empty: beside exePath
  std::vector<std::string> args;
  std::string desktop = "C:\\Users\\me\\Desktop";
  bool shiftDown = false;
  std::map<std::string, std::string> files;                   // path -> bytes
  std::vector<std::string> unwritable;                        // paths WriteWholeFile refuses
  std::vector<std::pair<std::string, std::string>> executed;  // file, parameters
  std::function<ShellResult(std::string_view)> shellResult;   // default: ok
  int searchesOpened = 0;
  int changes = 0;  // entries added or removed so far

  std::uint32_t GetLogicalDrives() override { return drives; }
  std::unique_ptr<FileSearch> FindFirst(std::string_view pathPattern, std::uint32_t attrMask,
                                        unsigned details) override;
  std::unique_ptr<FileSearch> FindName(std::string_view path, std::uint32_t attrMask,
                                       unsigned details) override;
  // The folder and the count of changes: any change tells.
  std::string FolderState(std::string_view dir) override;
  // A watch that has seen a change when changeSeen is set (the system it came from, or a copy
  // of it, can set it later); none when watchable is false.
  std::unique_ptr<ChangeWatch> WatchChanges(std::string_view dir) override;
  bool watchable = true;
  std::shared_ptr<bool> changeSeen = std::make_shared<bool>(false);
  bool SetCurrentDir(std::string_view dir) override;
  std::string GetCurrentDir() override { return currentDir; }
  std::string ExePath() override { return exePath; }
  std::string SettingsFile(std::string_view name) override;
  std::vector<std::string> Args() override { return args; }
  // The typed folder with its trailing backslash when it is there (letter case aside).
  std::string ResolveTypedFolder(std::string_view typed) override;
  std::string DesktopDir() override { return desktop; }
  bool IsShiftDown() override { return shiftDown; }
  ShellResult ShellExecute(std::string_view file, std::string_view parameters) override;
  bool FileExists(std::string_view path) override;
  using System::ReadWholeFile;
  std::optional<std::string> ReadWholeFile(std::string_view path, std::size_t maxBytes) override;
  bool WriteWholeFile(std::string_view path, std::string_view bytes) override;

 private:
  static std::string Key(std::string_view path);
  std::map<std::string, std::vector<Entry>> folders_;  // upper-cased folder without "\" -> entries
  std::vector<std::string> denied_;
};

}  // namespace platform
