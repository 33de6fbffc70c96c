// Names and paths of host entries as the file operations take them apart and make them up.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::host {

// The names in an open folder, "." and ".." left out, and where asked for their inode numbers
// as the folder lists them; 0, or -errno when it cannot be read.
int ReadEntryNames(int dirFd, std::vector<std::string>& names,
                   std::vector<ino_t>* inodes = nullptr);

// "/a/b/" as its folder "/a" and name "b"; the root "/" has an empty name.
std::pair<std::string, std::string> SplitHostPath(std::string_view path);
std::string JoinHostPath(std::string_view folder, std::string_view name);

// The n-th name (n from 2) of an entry that must not take the name of another: "a (2).txt";
// a folder, or a name whose only dot leads it, is numbered at its end: "a.d (2)", ".rc (2)".
std::string NumberedName(std::string_view name, bool folder, int n);

}  // namespace platform::host
