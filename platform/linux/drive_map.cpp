/*
 * Maps drive letters to host folders. C: (index 2) is always "/", and D: onward go in order to
 * mount points lying exactly one level below /mnt/ or the user's /media and /run/media folders.
 * LoadDriveMap reads /proc/self/mounts, ParseMountPoints extracts and decodes each mount point,
 * VolumeRoots filters and sorts them, and FromRoots hands out the letters. Follow updates a map in
 * place, and used_ keeps a letter that was ever given out from going to another volume. Locate and
 * Root translate between host paths and letters.
 */
#include "platform/linux/drive_map.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/linux/whole_file.h"

namespace platform::host {

namespace {

// Converts a letter of either case to index 0..25; anything else gives -1, which Root turns into
// the empty string.
int Index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

// True when path lies inside folder, or is it.
bool IsUnder(std::string_view path, std::string_view folder) {
  // The root contains every absolute path; any other folder must be followed by "/" or the end, so
  // "/mnt/usb" is not under "/mnt/us".
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// A mount point exactly one level below parent ("/mnt/usb" below "/mnt/").
bool IsChildOf(std::string_view mountPoint, std::string_view parent) {
  // A rest with no further "/" is exactly one level deep: "/mnt/usb/x" and "/mnt/" itself are
  // rejected.
  if (!mountPoint.starts_with(parent) || mountPoint.size() == parent.size()) return false;
  return mountPoint.find('/', parent.size()) == std::string_view::npos;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The kernel writes blank, tab, newline and backslash in mount points as "\ooo".
std::string DecodeOctalEscapes(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Only a backslash followed by three octal digits is decoded: "\040" gives 4*8 = 32, a blank.
    // A shorter or non-octal run is copied unchanged.
    if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
        IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::string UserName() {
  // The password database is tried first and USER second; an empty result limits VolumeRoots to
  // /mnt/.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* user = std::getenv("USER")) return user;
  return {};
}

}  // namespace

// used_ stays clear for C:, and Follow never touches letters below D:.
DriveMap::DriveMap() { roots_[2].push_back('/'); }

DriveMap DriveMap::FromMounts(const std::vector<std::string>& mountPoints, std::string_view user) {
  return FromRoots(VolumeRoots(mountPoints, user));
}

std::vector<std::string> DriveMap::VolumeRoots(const std::vector<std::string>& mountPoints,
                                               std::string_view user) {
  std::vector<std::string> parents{"/mnt/"};
  if (!user.empty()) {
    for (std::string parent : {"/media/", "/run/media/"}) {
      parent.append(user).append("/");
      parents.push_back(std::move(parent));
    }
  }
  std::vector<std::string> found;
  for (const std::string& point : mountPoints) {
    const bool wanted = std::any_of(parents.begin(), parents.end(),
                                    [&](const std::string& p) { return IsChildOf(point, p); });
    if (wanted) found.push_back(point);
  }
  // Sorting makes the letter order independent of the mount table's order; unique drops a point
  // mounted more than once.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

DriveMap DriveMap::FromRoots(const std::vector<std::string>& roots) {
  DriveMap map;
  int next = Index('D');
  for (const std::string& root : roots) {
    // D: to Z: gives 23 letters; roots past that get no drive.
    if (next >= 26) break;
    map.used_ |= 1u << next;
    map.roots_[next++] = root;
  }
  return map;
}

std::vector<std::pair<char, std::string>> DriveMap::Follow(const std::vector<std::string>& roots) {
  std::vector<std::pair<char, std::string>> gone;
  // Letters whose root is no longer mounted are emptied and reported, but their used_ bit stays
  // set, so they are never handed out again.
  for (int i = Index('D'); i < 26; ++i) {
    if (roots_[i].empty() || std::find(roots.begin(), roots.end(), roots_[i]) != roots.end()) {
      continue;
    }
    gone.emplace_back(static_cast<char>('A' + i), std::move(roots_[i]));
    roots_[i].clear();
  }
  for (const std::string& root : roots) {
    if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) continue;
    int next = Index('D');
    while (next < 26 && (used_ & (1u << next)) != 0) ++next;
    if (next >= 26) break;
    used_ |= 1u << next;
    roots_[next] = root;
  }
  return gone;
}

std::uint32_t DriveMap::Mask() const {
  std::uint32_t mask = 0;
  for (int i = 0; i < 26; ++i) {
    if (!roots_[i].empty()) mask |= 1u << i;
  }
  return mask;
}

const std::string& DriveMap::Root(char letter) const {
  const int i = Index(letter);
  // Made on first use: the program starts with no constructor of its own to run.
  static const std::string none;
  return i < 0 ? none : roots_[i];
}

DriveMap::Location DriveMap::Locate(std::string_view hostPath) const {
  // Starts at C:, whose "/" holds every absolute path. A longer root that contains the path wins,
  // so with D: at /media/me/usb, "/media/me/usb/a/b" gives D: with rest "a/b".
  int best = 2;
  for (int i = 0; i < 26; ++i) {
    if (!roots_[i].empty() && roots_[i].size() > roots_[best].size() &&
        IsUnder(hostPath, roots_[i])) {
      best = i;
    }
  }
  std::string_view rest = hostPath.substr(std::min(hostPath.size(), roots_[best].size()));
  while (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
  return {static_cast<char>('A' + best), rest};
}

bool DriveMap::IsRoot(std::string_view hostPath) const {
  return std::find(roots_.begin(), roots_.end(), hostPath) != roots_.end();
}

std::vector<std::string> ParseMountPoints(std::string_view table) {
  std::vector<std::string> points;
  std::size_t pos = 0;
  while (pos < table.size()) {
    std::size_t end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(pos, end - pos);
    pos = end + 1;
    // Fields: device, mount point, type, options, ...; separated by blanks.
    const std::size_t a = line.find(' ');
    if (a == std::string_view::npos) continue;
    const std::size_t b = line.find(' ', a + 1);
    const std::string_view field =
        line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
    if (!field.empty()) points.push_back(DecodeOctalEscapes(field));
  }
  return points;
}

std::vector<std::string> LoadVolumeRoots() {
  // An unreadable table yields no mount points, so the map holds only C:.
  const std::vector<std::string> points =
      ParseMountPoints(ReadHostFile("/proc/self/mounts").value_or(std::string()));
  // The user database is read only when a volume may be the user's.
  const bool underMedia = std::any_of(points.begin(), points.end(), [](const std::string& p) {
    return p.starts_with("/media/") || p.starts_with("/run/media/");
  });
  return DriveMap::VolumeRoots(points, underMedia ? UserName() : std::string());
}

DriveMap LoadDriveMap() { return DriveMap::FromRoots(LoadVolumeRoots()); }

}  // namespace platform::host
