// The file system calls of the file-operation service, in one interface so that tests can
// put faults between the service and the file system. Each returns what its call returns,
// with -errno in place of -1 and errno.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform::host {

class HostCalls {
 public:
  virtual ~HostCalls() = default;

  virtual int OpenAt(int dir, const char* name, int flags, mode_t mode = 0);
  virtual int StatAt(int dir, const char* name, struct stat& st, int flags);
  // copy_file_range between the current offsets.
  virtual ssize_t CopyRange(int in, int out, std::size_t length);
  virtual ssize_t Read(int fd, void* buffer, std::size_t length);
  virtual ssize_t Write(int fd, const void* buffer, std::size_t length);
  virtual int MkdirAt(int dir, const char* name, mode_t mode);
  virtual int MknodAt(int dir, const char* name, mode_t mode, dev_t device);
  virtual int SymlinkAt(const char* target, int dir, const char* name);
  // The target of a symbolic link into target.
  virtual int ReadlinkAt(int dir, const char* name, std::string& target);
  // Gives an unnamed file (O_TMPFILE) its name; fails with -EEXIST rather than replace.
  virtual int LinkFd(int fd, int dir, const char* name);
  virtual int LinkAt(int fromDir, const char* from, int toDir, const char* to);
  // renameat2; flags 0 or RENAME_NOREPLACE.
  virtual int RenameAt(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
  virtual int UnlinkAt(int dir, const char* name, int flags);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int FchmodAt(int dir, const char* name, mode_t mode);
  // Access and modification times; flags 0 or AT_SYMLINK_NOFOLLOW.
  virtual int UtimensAt(int dir, const char* name, const struct timespec times[2], int flags);
  virtual int Futimens(int fd, const struct timespec times[2]);
  virtual int Fsync(int fd);
  virtual int Syncfs(int fd);
  // lseek: SEEK_DATA and SEEK_HOLE find the data of a sparse file.
  virtual off_t Seek(int fd, off_t offset, int whence);
  virtual int Ftruncate(int fd, off_t length);
  // fchownat; AT_EMPTY_PATH with an empty name for the open entry dir itself.
  virtual int ChownAt(int dir, const char* name, uid_t owner, gid_t group, int flags);
  // Extended attributes of the open entry fd, or, when link is given, of the entry of that name
  // in the open folder fd, not followed (a symbolic link's own). names comes back as the
  // kernel lists them, each ended by a NUL.
  virtual int ListXattrs(int fd, const char* link, std::string& names);
  virtual int GetXattr(int fd, const char* link, const char* name, std::string& value);
  virtual int SetXattr(int fd, const char* link, const char* name, const std::string& value);
  virtual int RemoveXattr(int fd, const char* link, const char* name);
};

}  // namespace platform::host
