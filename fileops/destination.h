// Where a typed destination of copy, move and make shortcut leads, and whether it is taken to
// exist without a look.
#pragma once

#include <string>
#include <string_view>

namespace zunt {

// A drive path (":\" first at the second character) or a path from the current drive's root
// (a separator first); "/" counts like "\".
bool IsRootedDestination(std::string_view typed);

// The typed text when it is rooted, else currentDir followed by it.
std::string ResolveDestination(std::string_view currentDir, std::string_view typed);

// A drive root ("D:\", exactly three characters) and a network path ("\\server\share") are
// taken to exist; anything else is looked at.
bool TakenToExist(std::string_view resolved);

}  // namespace zunt
