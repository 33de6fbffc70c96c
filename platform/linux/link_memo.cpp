#include "platform/linux/link_memo.h"

#include <fcntl.h>

#include "platform/linux/file_copy.h"
#include "platform/linux/handles.h"

namespace platform::host {

bool LinkMemo::Link(FileJob& job, const struct stat& st, int dir, const std::string& name,
                    bool replace) {
  const auto found = copies_.find({st.st_dev, st.st_ino});
  if (found == copies_.end()) return false;
  const Copy& copy = found->second;
  if (st.st_size != copy.size || st.st_mtim.tv_sec != copy.mtime.tv_sec ||
      st.st_mtim.tv_nsec != copy.mtime.tv_nsec) {
    return false;
  }
  // The copy is held open while it is checked and linked, so that the link goes to what was
  // checked; a replace flushes it first, as any replacing copy is.
  HostCalls& calls = job.Calls();
  const int flags = (replace ? O_RDONLY | O_NONBLOCK : O_PATH) | O_NOFOLLOW | O_CLOEXEC;
  const UniqueFd fd(calls.OpenAt(AT_FDCWD, copy.path.c_str(), flags));
  struct stat now;
  if (!fd.ok() || calls.StatAt(fd.get(), "", now, AT_EMPTY_PATH) < 0 || now.st_dev != copy.dev ||
      now.st_ino != copy.ino || (replace && calls.Fsync(fd.get()) < 0)) {
    return false;
  }
  const int file = fd.get();
  return MakeAt(job, dir, name, replace,
                [&](const char* as) { return calls.LinkFd(file, dir, as); }) == 0;
}

void LinkMemo::Remember(HostCalls& calls, const struct stat& st, int dir, const std::string& name,
                        const std::string& path) {
  struct stat made;
  if (st.st_nlink < 2 || calls.StatAt(dir, name.c_str(), made, AT_SYMLINK_NOFOLLOW) < 0) return;
  copies_.insert_or_assign({st.st_dev, st.st_ino},
                           Copy{path, made.st_dev, made.st_ino, st.st_mtim, st.st_size});
}

}  // namespace platform::host
