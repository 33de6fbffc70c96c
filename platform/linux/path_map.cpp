/*
 * Pure string rules between system and host paths. PlanHostPath picks the drive, splits at
 * separators that stand as whole characters and applies "." and ".."; a leading ".." climbs
 * through the current folder's names below its drive root, never above it. Its result is a host
 * base folder plus system names still to convert, which JoinAsWritten converts through HostNameOf.
 * NormalizeHostPath and ToSystemPath go the other way, the latter finding the drive through
 * DriveMap::Locate and naming each host name through ToExactSystemName.
 */
#include "platform/linux/path_map.h"

#include "platform/codec.h"
#include "platform/linux/host_names.h"
#include "text/sjis.h"

namespace platform::host {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Splits at separators that stand as whole characters: 0x5C as the second byte of a
// double-byte character is part of that character.
std::vector<std::string_view> SplitSystemNames(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = text::CharLength(s, i);
    if (len == 1 && IsSeparator(s[i])) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
    i += len;
  }
  // Empty parts are kept: "a\" gives "a" and an empty last part, which PlanHostPath reads as a
  // trailing separator.
  parts.push_back(s.substr(start));
  return parts;
}

std::vector<std::string_view> SplitHostNames(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Empty parts from a leading, doubled or trailing "/" are dropped: "/a//b/" gives "a" and "b".
  while (start <= s.size()) {
    std::size_t end = s.find('/', start);
    if (end == std::string_view::npos) end = s.size();
    if (end > start) parts.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Applies one name to a list of names: "." and empty names do nothing, ".." removes the last
// one but never climbs above the list's start.
template <typename List, typename Name>
void ApplyName(List& names, Name name) {
  if (name.empty() || name == ".") return;
  if (name == "..") {
    if (!names.empty()) names.pop_back();
    return;
  }
  names.emplace_back(name);
}

void AppendHostName(std::string& path, std::string_view name) {
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
}

}  // namespace

std::optional<HostPlan> PlanHostPath(const DriveMap& drives, std::string_view systemPath,
                                     std::string_view hostCwd) {
  systemPath = systemPath.substr(0, systemPath.find('\0'));
  if (systemPath.empty()) return std::nullopt;
  if (systemPath.size() >= 2 && IsSeparator(systemPath[0]) && IsSeparator(systemPath[1])) {
    return std::nullopt;  // no network shares here
  }
  char drive = 0;
  std::string_view rest = systemPath;
  // Only a letter followed by ":" names a drive; a named drive with no mapped root refuses the
  // whole path.
  if (systemPath.size() >= 2 && systemPath[1] == ':' && IsAsciiLetter(systemPath[0])) {
    drive = text::UpperAscii(systemPath[0]);
    rest.remove_prefix(2);
    if (drives.Root(drive).empty()) return std::nullopt;
  }

  const DriveMap::Location cwd = drives.Locate(hostCwd);
  const bool rooted = !rest.empty() && IsSeparator(rest[0]);
  // "/etc" is what a Linux user means by it, whatever drive is on show; "\etc" is on that
  // drive.
  const bool hostRooted = !drive && rest[0] == '/';
  // "/etc" goes on C:, while "\etc" and "etc" go on the current folder's drive.
  const char onDrive = drive ? drive : hostRooted ? 'C' : cwd.letter;
  // Host names of the current folder below its drive's root, when the path starts there.
  std::vector<std::string_view> cwdNames;
  // A rooted path, or one on another drive, starts at that drive's root, so cwdNames stays empty
  // there.
  if (!rooted && onDrive == cwd.letter) cwdNames = SplitHostNames(cwd.rest);

  HostPlan plan;
  const std::vector<std::string_view> parts = SplitSystemNames(rest);
  for (std::string_view part : parts) {
    // A ".." before any name climbs the current folder's names. With the current folder at
    // "home/u" on C:, "..\x" drops "u" and gives base "<C root>/home" and names "x".
    if (part == ".." && plan.names.empty()) {
      ApplyName(cwdNames, part);
    } else {
      ApplyName(plan.names, part);
    }
  }
  // A single part means there was no separator at all; "C:\" splits into two empty parts and so
  // counts as ending in one.
  plan.trailingSeparator = parts.size() > 1 && parts.back().empty();
  plan.base = drives.Root(onDrive);
  // With no current-folder names left, base is the drive root itself.
  plan.baseIsRoot = cwdNames.empty();
  for (std::string_view name : cwdNames) AppendHostName(plan.base, name);
  return plan;
}

std::string JoinAsWritten(const HostPlan& plan) {
  std::string path = plan.base;
  for (const std::string& name : plan.names) AppendHostName(path, HostNameOf(name));
  if (plan.trailingSeparator && path.back() != '/') path += '/';
  return path;
}

std::string NormalizeHostPath(std::string_view path, std::string_view hostCwd) {
  std::vector<std::string_view> names;
  // A relative path starts from hostCwd's names; ApplyName keeps ".." from going above "/".
  if (path.empty() || path[0] != '/') {
    for (std::string_view name : SplitHostNames(hostCwd)) ApplyName(names, name);
  }
  for (std::string_view name : SplitHostNames(path)) ApplyName(names, name);
  std::string out;
  for (std::string_view name : names) AppendHostName(out, name);
  // Nothing left means "/": "/.." normalizes to "/".
  if (out.empty() || (!path.empty() && path.back() == '/')) out += '/';
  return out;
}

std::string ToSystemPath(const DriveMap& drives, std::string_view hostPath) {
  // Normalized against "/", so a relative host path counts from the host root.
  std::string normal = NormalizeHostPath(hostPath, "/");
  const bool trailing = normal.size() > 1 && normal.back() == '/';
  // The slash is taken off so that Locate sees the folder itself; "/" alone keeps its only slash.
  if (trailing) normal.pop_back();
  const DriveMap::Location at = drives.Locate(normal);
  std::string out{at.letter, ':', '\\'};
  std::string name;
  bool first = true;
  for (std::string_view hostName : SplitHostNames(at.rest)) {
    if (!first) out += '\\';
    ToExactSystemName(hostName, name);
    out += name;
    first = false;
  }
  // A trailing "\" is added only after a name, since a drive root already ends in one.
  if (trailing && !first) out += '\\';
  return out;
}

bool IsDriveRootedPath(std::string_view path) {
  return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]);
}

}  // namespace platform::host
