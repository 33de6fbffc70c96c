#include "fileops/destination.h"

#include <algorithm>

#include "text/sjis.h"

namespace zunt {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where ":" followed by a separator first stands, by characters.
std::size_t FirstDriveSeparator(std::string_view s) {
  return std::min(text::Find(s, ":\\"), text::Find(s, ":/"));
}

}  // namespace

bool IsRootedDestination(std::string_view typed) {
  return FirstDriveSeparator(typed) == 1 || (!typed.empty() && IsSeparator(typed[0]));
}

std::string ResolveDestination(std::string_view currentDir, std::string_view typed) {
  if (IsRootedDestination(typed)) return std::string(typed);
  return std::string(currentDir) + std::string(typed);
}

bool TakenToExist(std::string_view resolved) {
  const bool driveRoot = FirstDriveSeparator(resolved) == 1 && resolved.size() == 3;
  const bool network = resolved.size() >= 2 && IsSeparator(resolved[0]) && IsSeparator(resolved[1]);
  return driveRoot || network;
}

}  // namespace zunt
