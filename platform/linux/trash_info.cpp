/*
 * Holds the trash rules that need no file system. From environment values it finds the home trash,
 * it picks the mount point holding a real path, and it builds the percent-encoded .trashinfo text
 * and the name an entry takes inside a trash.
 */
#include "platform/linux/trash_info.h"

#include <cstdio>

#include "platform/linux/entry_names.h"

namespace platform::host {

namespace {

// Letters, digits and "-._~" are the only bytes left unencoded besides "/".
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Room for ".trashinfo" and a number within the 255 bytes most file systems allow a name.
constexpr std::size_t kLongestTrashName = 200;

}  // namespace

std::string HomeTrashPath(const char* xdgDataHome, const char* home) {
  // A relative value is ignored: with XDG_DATA_HOME "data" and HOME "/home/u" the result is
  // "/home/u/.local/share/Trash".
  if (xdgDataHome && xdgDataHome[0] == '/') return JoinHostPath(xdgDataHome, "Trash");
  if (home && home[0] == '/') return JoinHostPath(home, ".local/share/Trash");
  return {};
}

std::string MountPointOf(std::string_view realPath, const std::vector<std::string>& mountPoints) {
  std::string best;
  for (const std::string& point : mountPoints) {
    // The byte after the prefix must be "/", so "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab"; "/"
    // holds every path and wins only when nothing longer does.
    const bool holds = point == "/" || realPath == point ||
                       (realPath.size() > point.size() && realPath.starts_with(point) &&
                        realPath[point.size()] == '/');
    if (holds && point.size() >= best.size()) best = point;
  }
  return best;
}

std::string PercentEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c) || c == '/') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      // A space (0x20) becomes "%20"; each byte of a multibyte character is encoded separately.
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string TrashInfoText(std::string_view path, const std::tm& deletedAt) {
  char date[32];
  // Local time to the second, with no time zone in the text.
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &deletedAt);
  return "[Trash Info]\nPath=" + PercentEncodePath(path) + "\nDeletionDate=" + date + "\n";
}

std::string TrashNameOf(std::string_view name, bool folder, int attempt) {
  if (name.size() > kLongestTrashName) {
    std::size_t cut = kLongestTrashName;
    // Not inside a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut);
  }
  return attempt <= 1 ? std::string(name) : NumberedName(name, folder, attempt);
}

}  // namespace platform::host
