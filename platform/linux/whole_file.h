// Reading and replacing whole host files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::host {

// The whole content of a regular file of at most maxBytes; nullopt when it cannot be opened or
// read, is anything else (a folder, a pipe, a device) or is larger. Never waits: a pipe is
// refused before it is opened.
std::optional<std::string> ReadHostFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// Writes the bytes to a new file beside the target, flushes it to the disk and renames it over
// the target, so the target is either old or new. Where the folder refuses the new file, an
// existing target is written in place instead: the new bytes, the length cut to theirs, a
// flush, and the old content put back when that fails midway. A read-only target is not
// replaced; a link is followed. The file's permissions stay. False on any failure, with the
// target's content as it was.
bool WriteHostFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform::host
