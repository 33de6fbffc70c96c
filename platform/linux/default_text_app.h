// The desktop's default application for text files, standing in for Windows' own editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// The file of a desktop id in the applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS,
// earlier folders first; "a-b.desktop" may also be b.desktop in a subfolder a.
std::optional<std::string> FindDesktopFile(std::string_view desktopId);

// The split Exec line of xdg-mime's default for text/plain; nullopt when there is none, its
// file cannot be found or has no usable Exec line.
std::optional<std::vector<std::string>> DefaultTextApplication();

// Whether a program name is a Windows program that the text application stands in for.
bool IsWindowsTextEditor(std::string_view file);

}  // namespace platform::host
