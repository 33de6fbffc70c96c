#include "platform/linux/settings_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::host {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace

SettingsPlace ChooseSettingsPlace(const std::string& exeDir, std::string_view name,
                                  const std::string& configHome) {
  const std::string beside = Join(exeDir, name);
  const std::string_view stem = name.substr(0, name.rfind('.'));
  const SettingsPlace configured{Join(Join(configHome, stem), name), true};
  if (configHome.empty()) return {beside, false};
  // A copy installed with its menu entry is installed whoever starts it: root may write to
  // /usr/bin, and a file left there would be every user's, which none of them could save.
  std::string prefix = exeDir;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  prefix.resize(prefix.rfind('/') == std::string::npos ? 0 : prefix.rfind('/'));
  if (IsFile(Join(prefix, "share/applications/" + std::string(stem) + ".desktop"))) {
    return configured;
  }
  // A read-only file system answers EROFS here, whoever asks.
  if (access(exeDir.c_str(), W_OK | X_OK) == 0 || IsFile(beside)) return {beside, false};
  return configured;
}

bool MakeFolders(const std::string& dir) {
  if (dir.empty()) return false;
  if (IsFolder(dir)) return true;
  const std::size_t slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
  // Another start may make it at the same moment.
  return mkdir(dir.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(dir));
}

}  // namespace platform::host
