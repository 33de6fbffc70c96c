/*
 * Implements each HostCalls method as a thin wrapper over one Linux system call (two for LinkFd),
 * turning a -1 failure into the negated errno through Result so callers test one signed value.
 * Results of unknown length are read in retry loops: ReadlinkAt doubles its buffer until the
 * target fits, and the extended-attribute reads go through Grow, which asks the kernel for the
 * size before fetching. Given a link name, the extended-attribute methods reach the entry through
 * a /proc path built by LinkPath and use the l* calls, so a symbolic link's own attributes are
 * used rather than its target's.
 */
#include "platform/linux/host_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace platform::host {

namespace {

template <typename T>
T Result(T r) {
  // Works alike for int, ssize_t and off_t because each is signed, so a failed lseek comes back
  // as, say, -EINVAL rather than -1; errno is read straight after the wrapped call returns.
  return r < 0 ? static_cast<T>(-errno) : r;
}

// The path by which the l*xattr calls reach the entry link in the open folder dir without
// following it.
std::string LinkPath(int dir, const char* link) {
  // For dir 7 and link "a" this gives "/proc/self/fd/7/a": the folder part resolves through the
  // descriptor, and only the last component is left unfollowed by the l* calls.
  return "/proc/self/fd/" + std::to_string(dir) + "/" + link;
}

// Calls list or get with a buffer until the whole value fits; its size comes first.
template <typename Call>
int Grow(std::string& into, Call call) {
  // Bounded to 8 rounds so that a value which keeps changing size cannot loop forever; after that
  // it fails with -ERANGE.
  for (int tries = 0; tries < 8; ++tries) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return -errno;
    into.resize(static_cast<std::size_t>(size));
    // An empty list or value is a success, with into left empty and no second call made.
    if (size == 0) return 0;
    const ssize_t n = call(into.data(), into.size());
    if (n >= 0) {
      // Shrinks to the bytes actually returned, which can be fewer than asked for if the value
      // shrank between the two calls.
      into.resize(static_cast<std::size_t>(n));
      return 0;
    }
    if (errno != ERANGE) return -errno;  // ERANGE: it grew meanwhile
  }
  return -ERANGE;
}

}  // namespace

int HostCalls::OpenAt(int dir, const char* name, int flags, mode_t mode) {
  return Result(openat(dir, name, flags, mode));
}

int HostCalls::StatAt(int dir, const char* name, struct stat& st, int flags) {
  return Result(fstatat(dir, name, &st, flags));
}

ssize_t HostCalls::CopyRange(int in, int out, std::size_t length) {
  return Result(copy_file_range(in, nullptr, out, nullptr, length, 0));
}

ssize_t HostCalls::Read(int fd, void* buffer, std::size_t length) {
  return Result(read(fd, buffer, length));
}

ssize_t HostCalls::Write(int fd, const void* buffer, std::size_t length) {
  return Result(write(fd, buffer, length));
}

int HostCalls::MkdirAt(int dir, const char* name, mode_t mode) {
  return Result(mkdirat(dir, name, mode));
}

int HostCalls::MknodAt(int dir, const char* name, mode_t mode, dev_t device) {
  return Result(mknodat(dir, name, mode, device));
}

int HostCalls::SymlinkAt(const char* target, int dir, const char* name) {
  return Result(symlinkat(target, dir, name));
}

int HostCalls::ReadlinkAt(int dir, const char* name, std::string& target) {
  std::string buffer(256, '\0');
  for (;;) {
    // readlinkat adds no NUL and does not report truncation, so a result that fills the whole
    // buffer may be cut short; only a count below the buffer size proves the target is complete.
    const ssize_t n = readlinkat(dir, name, buffer.data(), buffer.size());
    if (n < 0) return -errno;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      target = std::move(buffer);
      return 0;
    }
    // For example, a 300-byte target returns 256 in the first round; the buffer becomes 512, and
    // the second round returns 300.
    buffer.resize(buffer.size() * 2);
  }
}

int HostCalls::LinkFd(int fd, int dir, const char* name) {
  // Through /proc, which needs no privilege; AT_EMPTY_PATH where /proc is not mounted.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // AT_SYMLINK_FOLLOW makes linkat resolve the /proc magic link to the open file itself instead of
  // linking the link; a name already taken fails here with -EEXIST and is never replaced.
  if (linkat(AT_FDCWD, self.c_str(), dir, name, AT_SYMLINK_FOLLOW) == 0) return 0;
  // Only ENOENT, as when /proc is absent, falls through to the AT_EMPTY_PATH attempt; any other
  // error is final.
  if (errno != ENOENT) return -errno;
  return Result(linkat(fd, "", dir, name, AT_EMPTY_PATH));
}

int HostCalls::LinkAt(int fromDir, const char* from, int toDir, const char* to) {
  return Result(linkat(fromDir, from, toDir, to, 0));
}

int HostCalls::RenameAt(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  return Result(renameat2(fromDir, from, toDir, to, flags));
}

int HostCalls::UnlinkAt(int dir, const char* name, int flags) {
  return Result(unlinkat(dir, name, flags));
}

int HostCalls::Fchmod(int fd, mode_t mode) { return Result(fchmod(fd, mode)); }

int HostCalls::FchmodAt(int dir, const char* name, mode_t mode) {
  return Result(fchmodat(dir, name, mode, 0));
}

int HostCalls::UtimensAt(int dir, const char* name, const struct timespec times[2], int flags) {
  return Result(utimensat(dir, name, times, flags));
}

int HostCalls::Futimens(int fd, const struct timespec times[2]) {
  return Result(futimens(fd, times));
}

int HostCalls::Fsync(int fd) { return Result(fsync(fd)); }

int HostCalls::Syncfs(int fd) { return Result(syncfs(fd)); }

off_t HostCalls::Seek(int fd, off_t offset, int whence) {
  return Result(lseek(fd, offset, whence));
}

int HostCalls::Ftruncate(int fd, off_t length) { return Result(ftruncate(fd, length)); }

int HostCalls::ChownAt(int dir, const char* name, uid_t owner, gid_t group, int flags) {
  return Result(fchownat(dir, name, owner, group, flags));
}

int HostCalls::ListXattrs(int fd, const char* link, std::string& names) {
  // Without a link, the f* call acts on fd itself.
  if (!link) return Grow(names, [&](char* b, std::size_t n) { return flistxattr(fd, b, n); });
  // The path is built once and captured by reference, so every Grow round asks about the same
  // entry.
  const std::string path = LinkPath(fd, link);
  return Grow(names, [&](char* b, std::size_t n) { return llistxattr(path.c_str(), b, n); });
}

int HostCalls::GetXattr(int fd, const char* link, const char* name, std::string& value) {
  if (!link) {
    return Grow(value, [&](char* b, std::size_t n) { return fgetxattr(fd, name, b, n); });
  }
  const std::string path = LinkPath(fd, link);
  return Grow(value, [&](char* b, std::size_t n) { return lgetxattr(path.c_str(), name, b, n); });
}

int HostCalls::SetXattr(int fd, const char* link, const char* name, const std::string& value) {
  // Flags 0: the attribute is created or replaced, whichever applies.
  if (!link) return Result(fsetxattr(fd, name, value.data(), value.size(), 0));
  return Result(lsetxattr(LinkPath(fd, link).c_str(), name, value.data(), value.size(), 0));
}

int HostCalls::RemoveXattr(int fd, const char* link, const char* name) {
  if (!link) return Result(fremovexattr(fd, name));
  return Result(lremovexattr(LinkPath(fd, link).c_str(), name));
}

}  // namespace platform::host
