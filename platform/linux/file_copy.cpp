#include "platform/linux/file_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/linux/handles.h"
#include "platform/linux/metadata.h"

namespace platform::host {

namespace {

// Large enough for the kernel to copy at full speed, small enough that a cancel and the
// progress window hear from a large file often.
constexpr std::size_t kChunk = std::size_t{8} << 20;
constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// Files up to this size are copied under their own name (see CopyFileOnce).
constexpr std::uint64_t kDirectSize = std::uint64_t{1} << 20;

// Errors of a copy that lie with where it writes.
bool DestinationError(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS;
}

ssize_t ReadWrite(FileJob& job, int in, int out, std::size_t length, bool& atDestination) {
  HostCalls& calls = job.Calls();
  if (!job.buffer) job.buffer = std::make_unique<char[]>(kBufferSize);
  char* buffer = job.buffer.get();
  const ssize_t got = calls.Read(in, buffer, std::min(length, kBufferSize));
  if (got <= 0) return got;
  for (ssize_t put = 0; put < got;) {
    const ssize_t n = calls.Write(out, buffer + put, static_cast<std::size_t>(got - put));
    if (n <= 0) {
      atDestination = true;
      return n < 0 ? n : -EIO;
    }
    put += n;
  }
  return got;
}

// Copies length bytes between the current offsets; done tells how many arrived, fewer when the
// file became shorter meanwhile.
std::optional<CopyFailure> CopyRun(FileJob& job, int in, int out, std::uint64_t length,
                                   std::uint64_t& done) {
  done = 0;
  bool range = job.copyRange;
  while (done < length) {
    if (job.Channel().Cancelled()) return CopyFailure{ECANCELED, false};
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(length - done, kChunk));
    ssize_t n;
    bool atDestination = false;
    if (range) {
      n = job.Calls().CopyRange(in, out, want);
      const bool unsupported =
          n == -EXDEV || n == -EINVAL || n == -ENOSYS || n == -EOPNOTSUPP || n == 0;
      if (done == 0 && unsupported) {
        // Not between these two files (or a file whose size is no guide): reads and writes.
        if (n == -ENOSYS || n == -EOPNOTSUPP) job.copyRange = false;
        range = false;
        continue;
      }
      atDestination = n < 0 && DestinationError(static_cast<int>(-n));
    } else {
      n = ReadWrite(job, in, out, want, atDestination);
    }
    if (n < 0) return CopyFailure{static_cast<int>(-n), atDestination};
    if (n == 0) break;  // the file became shorter meanwhile
    done += static_cast<std::uint64_t>(n);
    job.Channel().Done(0, static_cast<std::uint64_t>(n));
  }
  return std::nullopt;
}

// Fewer blocks than its size needs: a file with holes (or one compressed by its file system,
// where looking for the holes finds none and costs two calls).
bool Sparse(const struct stat& st) {
  return st.st_size > 0 &&
         static_cast<std::uint64_t>(st.st_blocks) * 512 < static_cast<std::uint64_t>(st.st_size);
}

// A file with holes is copied as its pieces of data, each at its place; the holes stay holes
// and the copy is given the whole size at the end.
std::optional<CopyFailure> CopySparse(FileJob& job, int in, int out, std::uint64_t size) {
  HostCalls& calls = job.Calls();
  std::uint64_t at = 0;
  while (at < size) {
    const off_t from = static_cast<off_t>(at);
    off_t data = calls.Seek(in, from, SEEK_DATA);
    if (data == -ENXIO) break;  // a hole up to the end
    off_t hole = data < 0 ? -1 : calls.Seek(in, data, SEEK_HOLE);
    if (data < 0) data = from;  // no word of holes: the rest is data
    const std::uint64_t end = hole < 0 ? size : std::min(size, static_cast<std::uint64_t>(hole));
    const auto start = static_cast<std::uint64_t>(data);
    if (start >= size) break;
    job.Channel().Done(0, start - at);  // the hole before counts as copied
    if (const off_t r = calls.Seek(in, data, SEEK_SET); r < 0) {
      return CopyFailure{static_cast<int>(-r), false};
    }
    if (const off_t r = calls.Seek(out, data, SEEK_SET); r < 0) {
      return CopyFailure{static_cast<int>(-r), true};
    }
    std::uint64_t done = 0;
    if (auto failure = CopyRun(job, in, out, end - start, done)) return failure;
    at = start + done;
    if (done < end - start) {
      size = at;  // the file became shorter meanwhile
      break;
    }
  }
  job.Channel().Done(0, size - std::min(size, at));
  if (const int r = calls.Ftruncate(out, static_cast<off_t>(size)); r < 0) {
    return CopyFailure{-r, true};
  }
  return std::nullopt;
}

std::optional<CopyFailure> CopyData(FileJob& job, int in, int out, const struct stat& st) {
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (Sparse(st)) return CopySparse(job, in, out, size);
  std::uint64_t done = 0;
  return CopyRun(job, in, out, size, done);
}

}  // namespace

std::optional<CopyFailure> CopyFileOnce(FileJob& job, int in, const struct stat& st, int dir,
                                        const std::string& name, bool replace,
                                        const NewFileTraits* traits) {
  HostCalls& calls = job.Calls();
  if (!S_ISREG(st.st_mode)) return CopyFailure{EINVAL, false};

  // A large copy has no name until it is complete: an unnamed file where the file system
  // makes one, else a hidden temporary name that goes again on any failure. A small new file
  // is made under its own name, as making and naming an unnamed file costs about as much as
  // copying it; it is written in one call, and any failure removes it again. It is made with
  // the source's mode where the creation mask lets that through.
  const mode_t mode = st.st_mode & 07777;
  const bool modeAsMade = (mode & 0777 & ~job.creationMask) == mode;
  const bool direct = !replace && static_cast<std::uint64_t>(st.st_size) <= kDirectSize;
  std::string temp;
  int fd = -1;
  if (direct) {
    fd = calls.OpenAt(dir, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode & 0777);
    if (fd < 0) return CopyFailure{-fd, true};
    temp = name;
  } else if (job.tmpFiles) {
    fd = calls.OpenAt(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode & 0777);
    if (fd == -EOPNOTSUPP || fd == -EISDIR || fd == -EINVAL) {
      job.tmpFiles = false;
    } else if (fd < 0) {
      return CopyFailure{-fd, true};
    }
  }
  for (int tries = 0; !job.tmpFiles && fd < 0; ++tries) {
    temp = job.TempName();
    fd = calls.OpenAt(dir, temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode & 0777);
    if (fd == -EEXIST && tries < 100) continue;
    if (fd < 0) return CopyFailure{-fd, true};
  }
  UniqueFd out(fd);
  struct TempGuard {
    HostCalls& calls;
    int dir;
    std::string name;
    ~TempGuard() {
      if (!name.empty()) calls.UnlinkAt(dir, name.c_str(), 0);
    }
  } guard{calls, dir, temp};

  if (std::optional<CopyFailure> failure = CopyData(job, in, out.get(), st)) return failure;
  KeepFileMetadata(calls, in, st, out.get(), modeAsMade, traits);
  if (replace) {
    // The old content is only given up for new content that is on the disk. A new name needs
    // no flush of its own: a move flushes its copies together before any source goes.
    if (const int r = calls.Fsync(out.get()); r < 0) return CopyFailure{-r, true};
  }

  int r = 0;
  if (!direct && temp.empty()) {
    const int file = out.get();
    r = MakeAt(job, dir, name, replace,
               [&](const char* as) { return calls.LinkFd(file, dir, as); });
    if (r == -ENOENT || r == -EPERM) {
      // Unnamed files cannot be named here (no /proc and no privilege): named temporaries do.
      job.tmpFiles = false;
      return CopyFailure{-r, true, true};
    }
  } else if (!direct) {
    r = replace ? calls.RenameAt(dir, temp.c_str(), dir, name.c_str(), 0)
                : RenameNoReplace(calls, dir, temp.c_str(), dir, name.c_str());
  }
  if (r < 0) return CopyFailure{-r, true};
  guard.name.clear();
  if (!out.Close()) {
    // The data did not all reach the file: the name goes with it.
    calls.UnlinkAt(dir, name.c_str(), 0);
    return CopyFailure{EIO, true};
  }
  return std::nullopt;
}

int MakeAt(FileJob& job, int dir, const std::string& name, bool replace,
           const std::function<int(const char*)>& make) {
  if (!replace) return make(name.c_str());
  HostCalls& calls = job.Calls();
  for (int tries = 0;; ++tries) {
    const std::string temp = job.TempName();
    int r = make(temp.c_str());
    if (r == -EEXIST && tries < 100) continue;
    if (r < 0) return r;
    r = calls.RenameAt(dir, temp.c_str(), dir, name.c_str(), 0);
    if (r < 0) calls.UnlinkAt(dir, temp.c_str(), 0);
    return r;
  }
}

int RenameNoReplace(HostCalls& calls, int fromDir, const char* from, int toDir, const char* to) {
  const int r = calls.RenameAt(fromDir, from, toDir, to, RENAME_NOREPLACE);
  if (r != -EINVAL) return r;
  // A file system without the flag: look first. Another entry could take the name between
  // the look and the rename; such file systems offer nothing to close that gap.
  struct stat st;
  if (calls.StatAt(toDir, to, st, AT_SYMLINK_NOFOLLOW) == 0) return -EEXIST;
  return calls.RenameAt(fromDir, from, toDir, to, 0);
}

}  // namespace platform::host
