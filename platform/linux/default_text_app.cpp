/*
 * Finds the desktop's default text application. It asks xdg-mime for the desktop id that handles
 * text/plain and finds that id's file in the XDG applications folders. It then reads the file's
 * Exec line and splits it into arguments. Any step that fails gives nullopt, so callers see only
 * whether a usable command was found.
 */
#include "platform/linux/default_text_app.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/linux/desktop_entry.h"
#include "platform/linux/program_output.h"
#include "platform/linux/shell_execute.h"
#include "platform/linux/whole_file.h"
#include "text/sjis.h"

namespace platform::host {

namespace {

bool IsRegular(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FindIn(const std::string& dir, std::string_view id) {
  // Tries the id as a plain file name first; otherwise each dash may stand for a subfolder. For
  // "a-b-c.desktop" it tries a/ holding "b-c.desktop" (which recurses into a/b/c.desktop), then
  // a-b/ holding "c.desktop".
  if (const std::string direct = dir + "/" + std::string(id); IsRegular(direct)) return direct;
  for (std::size_t dash = id.find('-'); dash != std::string_view::npos;
       dash = id.find('-', dash + 1)) {
    const std::string sub = dir + "/" + std::string(id.substr(0, dash));
    if (!IsDir(sub)) continue;
    if (std::optional<std::string> found = FindIn(sub, id.substr(dash + 1))) return found;
  }
  return std::nullopt;
}

std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs;
  // The user's data folder comes first: $XDG_DATA_HOME when set and non-empty, else
  // $HOME/.local/share; with neither, only the system folders are searched.
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
    dirs.emplace_back(home);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dirs.push_back(std::string(h) + "/.local/share");
  }
  const char* system = std::getenv("XDG_DATA_DIRS");
  // Empty fields of the colon list, as in "a::b" or a trailing colon, are skipped rather than read
  // as the current folder.
  std::string_view rest = system && *system ? system : "/usr/local/share:/usr/share";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    if (const std::string_view dir = rest.substr(0, colon); !dir.empty()) dirs.emplace_back(dir);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}

}  // namespace

std::optional<std::string> FindDesktopFile(std::string_view desktopId) {
  // An empty id, or one holding a slash, gives nullopt before any lookup.
  if (desktopId.empty() || desktopId.find('/') != std::string_view::npos) return std::nullopt;
  for (const std::string& dir : DataDirs()) {
    if (std::optional<std::string> found = FindIn(dir + "/applications", desktopId)) return found;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> DefaultTextApplication() {
  const std::optional<std::string> xdgMime = FindOnPath("xdg-mime");
  if (!xdgMime) return std::nullopt;
  std::optional<std::string> id = ProgramOutput({*xdgMime, "query", "default", "text/plain"});
  if (!id) return std::nullopt;
  // One id a line; the first is the default.
  id->resize(std::min(id->find('\n'), id->size()));
  const std::optional<std::string> file = FindDesktopFile(*id);
  if (!file) return std::nullopt;
  const std::optional<std::string> content = ReadHostFile(*file, 1 << 20);
  if (!content) return std::nullopt;
  const std::optional<std::string> exec = DesktopExecValue(*content);
  if (!exec) return std::nullopt;
  std::optional<std::vector<std::string>> args = SplitExec(*exec);
  // An Exec line that splits into nothing counts as missing, so a returned command always has at
  // least its program.
  if (!args || args->empty()) return std::nullopt;
  return args;
}

bool IsWindowsTextEditor(std::string_view file) {
  // Matches case-insensitively, with or without the extension: "NOTEPAD.EXE" and "Notepad" both
  // count.
  return text::EqualsIgnoreCase(file, "notepad.exe") || text::EqualsIgnoreCase(file, "notepad");
}

}  // namespace platform::host
