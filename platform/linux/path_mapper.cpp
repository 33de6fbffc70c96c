#include "platform/linux/path_mapper.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/codec.h"
#include "platform/linux/handles.h"
#include "platform/linux/host_names.h"

namespace platform::host {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void Append(std::string& path, std::string_view name) {
  if (path.back() != '/') path += '/';
  path += name;
}

// How closely a real name's shown name answers a typed one, closest first.
enum class Closeness { kShownExactly, kCaseAside, kQuestionAsAny, kNone };

Closeness CloseAs(std::string_view typed, std::string_view shown) {
  if (typed == shown) return Closeness::kShownExactly;
  if (MatchesShownName(typed, shown)) return Closeness::kCaseAside;
  if (MatchesSystemName(typed, shown)) return Closeness::kQuestionAsAny;
  return Closeness::kNone;
}

// The real name in folder that a typed name stands for: the one name shown exactly so, else
// the one that differs only in letter case, else the one that "?" as any character gives.
// Nullopt when the closest answer is none or several names: those cannot be told apart.
std::optional<std::string> FindUniqueName(const std::string& folder, std::string_view typed) {
  DirHandle dir(opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  Closeness best = Closeness::kNone;
  int tied = 0;
  std::string found, shown;
  while (const dirent* e = readdir(dir.get())) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    ToSystemName(name, shown);
    const Closeness close = CloseAs(typed, shown);
    if (close > best) continue;
    if (close == best) {
      ++tied;
      continue;
    }
    best = close;
    tied = 1;
    found = name;
  }
  if (best == Closeness::kNone || tied != 1) return std::nullopt;
  return found;
}

}  // namespace

PathMapper::PathMapper(DriveMap drives)
    : drives_(std::move(drives)), currentDir_(CurrentHostDir()) {}

std::optional<HostPlan> PathMapper::Plan(std::string_view systemPath) const {
  // A path that names its drive's root needs no current folder.
  const std::string cwd = IsDriveRootedPath(systemPath) ? std::string("/") : currentDir_;
  return PlanHostPath(drives_, systemPath, cwd);
}

std::optional<std::string> PathMapper::ToHost(std::string_view systemPath) const {
  const std::optional<HostPlan> plan = Plan(systemPath);
  if (!plan) return std::nullopt;
  return JoinAsWritten(*plan);
}

std::optional<std::string> PathMapper::ResolveTyped(std::string_view systemPath) const {
  const std::optional<HostPlan> plan = Plan(systemPath);
  if (!plan) return std::nullopt;
  std::string path = JoinAsWritten(*plan);
  if (plan->names.empty() || Exists(path)) return path;

  path = plan->base;
  std::size_t i = 0;
  for (; i < plan->names.size(); ++i) {
    std::string candidate = path;
    Append(candidate, HostNameOf(plan->names[i]));
    if (Exists(candidate)) {
      path = std::move(candidate);
      continue;
    }
    const std::optional<std::string> real = FindUniqueName(path, plan->names[i]);
    if (!real) break;
    Append(path, *real);
  }
  // Below a name that exists nowhere, the rest can only be as written.
  for (; i < plan->names.size(); ++i) Append(path, HostNameOf(plan->names[i]));
  if (plan->trailingSeparator && path.back() != '/') path += '/';
  return path;
}

bool PathMapper::NamesDriveRoot(std::string_view systemFolder) const {
  if (systemFolder.empty()) return ToSystem(currentDir_).size() == 3;
  const std::optional<HostPlan> plan = Plan(systemFolder);
  return plan && plan->names.empty() && plan->baseIsRoot;
}

std::string PathMapper::ToSystem(std::string_view hostPath) const {
  return ToSystemPath(drives_, NormalizeHostPath(hostPath, currentDir_));
}

std::string CurrentHostDir() {
  std::vector<char> buf(256);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

}  // namespace platform::host
