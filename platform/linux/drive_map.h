// Which host folder each drive letter stands for: C: is the host root, D:, E:, ... the
// removable and manual mount points found at start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::host {

class DriveMap {
 public:
  // Only C: ("/").
  DriveMap();

  // C: plus the mount points one level below /media/<user>/, /run/media/<user>/ and /mnt/,
  // in sorted order, as far as the letters reach.
  static DriveMap FromMounts(const std::vector<std::string>& mountPoints, std::string_view user);

  // C: plus the given host folders as D:, E:, ... in that order (absolute, no trailing "/").
  static DriveMap FromRoots(const std::vector<std::string>& roots);

  // The mount points one level below /media/<user>/, /run/media/<user>/ and /mnt/, sorted.
  static std::vector<std::string> VolumeRoots(const std::vector<std::string>& mountPoints,
                                              std::string_view user);

  // Follows the volumes now mounted (roots as VolumeRoots gives them): a volume that stays
  // keeps its letter, a new one takes the next letter no volume had in this map's life, and
  // one that has gone gives its letter up for good. The letters that went, with their roots.
  std::vector<std::pair<char, std::string>> Follow(const std::vector<std::string>& roots);

  // Bit 0 drive A ... bit 25 drive Z.
  std::uint32_t Mask() const;

  // The host folder of a drive ("/" or "/media/me/usb"); empty when the letter is not mapped.
  // Lower-case letters are accepted.
  const std::string& Root(char letter) const;

  struct Location {
    char letter;            // upper case
    std::string_view rest;  // what follows the drive's root, without the leading "/"
  };
  // The drive whose root is the longest prefix of an absolute, normalised host path.
  Location Locate(std::string_view hostPath) const;

  bool IsRoot(std::string_view hostPath) const;

 private:
  std::array<std::string, 26> roots_;
  std::uint32_t used_ = 0;  // letters given to a volume at some time
};

// The mount points of a mount table in the /proc/self/mounts format, octal escapes decoded.
std::vector<std::string> ParseMountPoints(std::string_view table);

// The volume roots of this process's mount table and user.
std::vector<std::string> LoadVolumeRoots();

// The map of this process's mount table and user.
DriveMap LoadDriveMap();

}  // namespace platform::host
