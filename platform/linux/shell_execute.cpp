#include "platform/linux/shell_execute.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/codec.h"
#include "platform/linux/default_text_app.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/parameter_split.h"
#include "platform/linux/path_map.h"
#include "platform/linux/spawn_detached.h"
#include "text/sjis.h"

namespace platform::host {

namespace {

// Error codes of the shell's "open".
constexpr int kFileNotFound = kShellFileNotFound;
constexpr int kAccessDenied = kShellAccessDenied;
constexpr int kOutOfMemory = 8;
constexpr int kNoAssociation = 31;
constexpr int kBadExeFormat = 193;

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::optional<std::string> Locate(const PathMapper& paths, std::string_view file) {
  if (std::optional<std::string> host = paths.ToHost(file); host && Exists(*host)) return host;
  if (text::LastDelimiter(file, "\\/:") == text::npos) return FindOnPath(Cp932ToUtf8(file));
  return std::nullopt;
}

std::string ToHostArgument(const PathMapper& paths, const std::string& arg) {
  if (IsDriveRootedPath(arg)) {
    if (std::optional<std::string> host = paths.ToHost(arg)) return *host;
  }
  return Cp932ToUtf8(arg);
}

ShellResult Start(const PathMapper& paths, const std::vector<std::string>& argv,
                  int missingProgramError) {
  const int error = SpawnDetached(argv, paths.CurrentDir().empty() ? "/" : paths.CurrentDir());
  switch (error) {
    case 0:
      return {true, 0};
    case EACCES:
    case EPERM:
      return {false, kAccessDenied};
    case ENOMEM:
    case EAGAIN:
      return {false, kOutOfMemory};
    case ENOENT:
      return {false, missingProgramError};
    default:
      return {false, kBadExeFormat};
  }
}

// Windows' own editor, named by the first-run settings, is the desktop's text application
// here: each file opens in it, and with no file it starts alone.
ShellResult OpenWithTextApplication(const PathMapper& paths, std::string_view parameters) {
  const std::optional<std::vector<std::string>> exec = DefaultTextApplication();
  if (!exec) return {false, kFileNotFound};
  std::optional<std::string> program = (*exec)[0];
  if (program->find('/') == std::string::npos) program = FindOnPath(*program);
  if (!program) return {false, kFileNotFound};
  std::vector<std::string> files;
  for (const std::string& arg : SplitParameters(parameters)) {
    files.push_back(ToHostArgument(paths, arg));
  }
  std::vector<std::string> args(exec->begin() + 1, exec->end());
  ShellResult result{true, 0};
  for (std::vector<std::string>& argv : ExpandExec(args, files)) {
    argv.insert(argv.begin(), *program);
    if (const ShellResult r = Start(paths, argv, kFileNotFound); !r.ok) result = r;
  }
  return result;
}

}  // namespace

std::optional<std::string> FindOnPath(std::string_view hostName) {
  const char* path = std::getenv("PATH");
  if (!path || hostName.empty()) return std::nullopt;
  const std::string_view dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    const std::string_view dir = dirs.substr(start, end - start);
    start = end + 1;
    // An empty entry would mean the current folder; this is no shell, so it does not.
    if (dir.empty()) continue;
    std::string candidate(dir);
    if (candidate.back() != '/') candidate += '/';
    candidate += hostName;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

ShellResult ShellOpenOnHost(const PathMapper& paths, std::string_view file,
                            std::string_view parameters) {
  std::optional<std::string> host = Locate(paths, file);
  // By characters: the "." of ".exe" is no trail byte.
  if (!host && file.size() > 4 && text::EqualsIgnoreCase(text::ExtensionPart(file), ".exe")) {
    host = Locate(paths, file.substr(0, file.size() - 4));
  }
  if (!host && IsWindowsTextEditor(file)) return OpenWithTextApplication(paths, parameters);
  if (!host) return {false, kFileNotFound};

  if (IsExecutableFile(*host)) {
    std::vector<std::string> argv{*host};
    for (const std::string& arg : SplitParameters(parameters)) {
      argv.push_back(ToHostArgument(paths, arg));
    }
    // The file exists, so a missing file at exec time is its interpreter.
    return Start(paths, argv, kBadExeFormat);
  }
  // A document or folder takes no files: asked to run with some, it is no program to run.
  if (!SplitParameters(parameters).empty()) return {false, kAccessDenied};
  const std::optional<std::string> opener = FindOnPath("xdg-open");
  if (!opener) return {false, kNoAssociation};
  return Start(paths, {*opener, *host}, kNoAssociation);
}

}  // namespace platform::host
