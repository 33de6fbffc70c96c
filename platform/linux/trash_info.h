// The rules of the freedesktop.org trash that need no file system: where the home trash is,
// which mount holds a path, and the .trashinfo record of a trashed entry.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// $XDG_DATA_HOME/Trash when that is an absolute path, else $HOME/.local/share/Trash; empty
// when neither is known.
std::string HomeTrashPath(const char* xdgDataHome, const char* home);

// The mount point that holds an absolute path without links: the longest one that is the
// path or a folder above it; empty when none is.
std::string MountPointOf(std::string_view realPath, const std::vector<std::string>& mountPoints);

// The path as a trash record holds it: every byte but the unreserved characters and "/"
// percent-encoded.
std::string PercentEncodePath(std::string_view path);

// The content of the .trashinfo file of an entry trashed from path (absolute for the home
// trash, else relative to the trash's top folder) at a local time.
std::string TrashInfoText(std::string_view path, const std::tm& deletedAt);

// The name an entry takes in a trash: its own, numbered from the second try on ("a (2).txt"),
// and cut short where its record's name would be too long for a file system.
std::string TrashNameOf(std::string_view name, bool folder, int attempt);

}  // namespace platform::host
