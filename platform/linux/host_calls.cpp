#include "platform/linux/host_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::host {

namespace {

int Result(int r) { return r < 0 ? -errno : r; }
ssize_t Result(ssize_t r) { return r < 0 ? -errno : r; }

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
    const ssize_t n = readlinkat(dir, name, buffer.data(), buffer.size());
    if (n < 0) return -errno;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      target = std::move(buffer);
      return 0;
    }
    buffer.resize(buffer.size() * 2);
  }
}

int HostCalls::LinkFd(int fd, int dir, const char* name) {
  // Through /proc, which needs no privilege; AT_EMPTY_PATH where /proc is not mounted.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), dir, name, AT_SYMLINK_FOLLOW) == 0) return 0;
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

}  // namespace platform::host
