#include "platform/linux/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/linux/handles.h"

namespace platform::host {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteAllAt(int fd, std::string_view bytes) {
  for (off_t at = 0; !bytes.empty();) {
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

// The whole content from an open file, by position.
std::optional<std::string> ReadAllAt(int fd, std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t at = 0; at < size;) {
    const ssize_t n = pread(fd, bytes.data() + at, size - at, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) {
      bytes.resize(at);  // shorter than it was a moment ago
      break;
    }
    at += static_cast<std::size_t>(n);
  }
  return bytes;
}

bool Replace(int fd, std::string_view bytes) {
  return WriteAllAt(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         fsync(fd) == 0;
}

// The file a link leads to, so that writing keeps the link.
std::string FollowLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

void SyncFolder(const std::string& folder) {
  UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.ok()) fsync(fd.get());
}

// Writes the bytes over an existing regular file: the new bytes, the length cut to theirs, a
// flush to the disk. When that fails midway, the old content is written back.
bool WriteHostFileInPlace(const std::string& path, std::string_view bytes) {
  UniqueFd fd(open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (!fd.ok() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Kept to be put back: nothing that was there may be lost.
  const auto old = ReadAllAt(fd.get(), static_cast<std::size_t>(st.st_size));
  if (!old) return false;
  if (Replace(fd.get(), bytes)) return fd.Close();
  Replace(fd.get(), *old);  // all that can be done; it fits where it was before
  return false;
}

}  // namespace

std::optional<std::string> ReadHostFile(const std::string& path, std::size_t maxBytes) {
  // Looked at before it is opened: opening a pipe waits for a writer, and opening a device may
  // do something of its own.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // The name may have been given to something else since.
  if (!fd.ok() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd.get(), buf, sizeof buf);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) return std::nullopt;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

bool WriteHostFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = FollowLink(path);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0)) return false;

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
  // The temporary name stays within the host's name limit however long the target's is.
  const std::string base = target.substr(slash + 1, 200);
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  std::string temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder + (folder == "/" ? "" : "/") + "." + base + "." + std::to_string(getpid()) + "-" +
           std::to_string(attempt) + ".tmp";
    raw = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (raw >= 0 || errno != EEXIST) break;
  }
  // A folder that takes no new file may still hold a file that may be written.
  if (raw < 0) return exists && WriteHostFileInPlace(target, bytes);
  UniqueFd fd(raw);

  bool ok = WriteAll(fd.get(), bytes);
  if (ok && exists) {
    // The umask may have taken bits off; the file keeps its owner where we may set it.
    ok = fchmod(fd.get(), mode) == 0;
    if (fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
      // Only the owner's own or a privileged process may; the content matters, not this.
    }
  }
  ok = ok && fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace platform::host
