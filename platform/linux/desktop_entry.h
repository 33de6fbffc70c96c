// Reading a freedesktop .desktop file's Exec line and expanding it for some files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// The Exec value of the [Desktop Entry] group of a .desktop file's text, its string escapes
// (\s, \n, \t, \r, \\) resolved; nullopt without one.
std::optional<std::string> DesktopExecValue(std::string_view fileText);

// The Exec value split into arguments: blanks separate, double quotes group, and inside quotes
// a backslash escapes ", `, $ and \. Field codes stay as written. nullopt when unbalanced.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec);

// The argument vectors to start for the files: %f and %u take one file (one start per file),
// %F and %U all of them, %% is a percent sign, every other field code is dropped. A line that
// takes no file gets the files appended, so none is lost. With no file, one start without any.
std::vector<std::vector<std::string>> ExpandExec(const std::vector<std::string>& args,
                                                 const std::vector<std::string>& files);

}  // namespace platform::host
