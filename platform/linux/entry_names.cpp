/*
 * Helpers for host entry names: listing an open folder's entries, splitting and joining paths, and
 * numbering names that must not clash with existing ones.
 */
#include "platform/linux/entry_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/handles.h"

namespace platform::host {

int ReadEntryNames(int dirFd, std::vector<std::string>& names, std::vector<ino_t>* inodes) {
  // The stream gets a descriptor of its own, so that dirFd stays open for the caller.
  const int fd = fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return -errno;
  DirHandle dir(fdopendir(fd));
  if (!dir) {
    const int error = errno;
    close(fd);
    return -error;
  }
  // The duplicate shares its file offset with dirFd, so the listing is rewound to start at the
  // first entry.
  rewinddir(dir.get());
  for (;;) {
    // errno is cleared so that a null from readdir can tell the end (0) from a failure. Names read
    // before a failure stay in the vectors.
    errno = 0;
    const dirent* e = readdir(dir.get());
    if (!e) return errno == 0 ? 0 : -errno;
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
    if (inodes) inodes->push_back(e->d_ino);
  }
}

std::pair<std::string, std::string> SplitHostPath(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  // A bare name gets the current folder "." as its folder. "/a" splits into "/" and "a", because a
  // slash at position 0 keeps the root.
  if (slash == std::string_view::npos) return {".", std::string(path)};
  if (path == "/") return {"/", ""};
  return {std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash)),
          std::string(path.substr(slash + 1))};
}

std::string JoinHostPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string NumberedName(std::string_view name, bool folder, int n) {
  const std::string number = " (" + std::to_string(n) + ")";
  const std::size_t dot = folder ? std::string_view::npos : name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string(name) + number;
  return std::string(name.substr(0, dot)) + number + std::string(name.substr(dot));
}

}  // namespace platform::host
