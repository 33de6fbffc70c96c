// libFuzzer target for the path mapping. The first byte picks the current folder and the drive
// map; the rest is a system path. Splitting and conversion must agree on every byte: every
// host path stays below its drive's root, holds no NUL, and holds no "." or ".." that the
// system path did not hold as a name of its own (the system applies those before the host sees
// the path). Every host path comes back unchanged through its system path: names the system
// cannot show as they stand travel tagged with their own host names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/drive_map.h"
#include "platform/linux/host_names.h"
#include "platform/linux/path_map.h"

namespace {

using platform::host::DriveMap;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// The names of a host path, empty ones (doubled or outer slashes) left out.
std::vector<std::string_view> HostNames(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string_view WithoutTrailingSlash(std::string_view path) {
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

void CheckSystemPath(const DriveMap& drives, std::string_view systemPath, std::string_view cwd) {
  const auto plan = platform::host::PlanHostPath(drives, systemPath, cwd);
  if (!plan) return;
  const std::string host = platform::host::JoinAsWritten(*plan);
  Check(host.find('\0') == std::string::npos);
  Check(host.starts_with(plan->base));
  // Each system name becomes exactly one host name, never "." or "..".
  Check(HostNames(host).size() == HostNames(plan->base).size() + plan->names.size());
  for (const std::string& name : plan->names) {
    const std::string converted = platform::host::HostNameOf(name);
    Check(!converted.empty() && converted != "." && converted != "..");
    Check(converted.find('/') == std::string::npos);
  }
}

void CheckHostPath(const DriveMap& drives, std::string_view hostPath) {
  const std::string normal = platform::host::NormalizeHostPath(hostPath, "/");
  const std::string system = platform::host::ToSystemPath(drives, hostPath);
  Check(platform::host::IsDriveRootedPath(system));
  // No host name holds a NUL.
  if (normal.find('\0') != std::string::npos) return;
  const auto plan = platform::host::PlanHostPath(drives, system, "/");
  Check(plan.has_value());
  // A drive's root is "X:\\" whether the host path ended with "/" or not.
  Check(WithoutTrailingSlash(platform::host::JoinAsWritten(*plan)) == WithoutTrailingSlash(normal));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const DriveMap drives = DriveMap::FromRoots({"/media/me/usb", "/mnt/data"});
  static const char* const folders[] = {"/", "/home/me/work", "/media/me/usb/docs", "/mnt/data"};
  const std::string_view path(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckSystemPath(drives, path, folders[data[0] % 4]);
  CheckHostPath(drives, path);
  return 0;
}
