/*
 * Keeps a walk's folders open within a fixed count of descriptors. FolderBudget lists tracked
 * folders with the least recently used at the front: Fd moves a folder to the back, and Reopen
 * closes front folders through LetOneGo before it opens and again when it runs out of descriptors.
 * A folder that was let go reopens by name against its parent's Fd, which may reopen its own
 * parent in turn, and must be the entry it first was, by SameEntry. Top folders are never tracked
 * and so are never let go.
 */
#include "platform/linux/open_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/ancestry.h"

namespace platform::host {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

// The loop returns right after the erase, so the erased position is never advanced.
bool FolderBudget::LetOneGo(const Folder* keep) {
  for (Folder* folder : lru_) {
    if (folder == keep) continue;
    close(folder->fd_);
    folder->fd_ = -1;
    lru_.erase(folder->at_);
    folder->tracked_ = false;
    return true;
  }
  return false;
}

Folder::Folder(Private, FolderBudget& budget, FolderRef parent, std::string name)
    : budget_(budget), parent_(std::move(parent)), name_(std::move(name)) {}

Folder::~Folder() {
  // A folder that was let go is off the list already, so only one still tracked erases its
  // position.
  if (tracked_) budget_.lru_.erase(at_);
  if (fd_ >= 0 && owned_) close(fd_);
}

FolderRef Folder::Top(FolderBudget& budget, int fd, bool owned) {
  auto folder = std::make_shared<Folder>(Private{}, budget, nullptr, std::string());
  folder->fd_ = fd;
  folder->top_ = true;
  folder->owned_ = owned;
  if (fd >= 0) fstat(fd, &folder->st_);
  return folder;
}

int Folder::Open(const FolderRef& parent, const std::string& name, FolderRef& out) {
  auto folder = std::make_shared<Folder>(Private{}, parent->budget_, parent, name);
  const int r = folder->Reopen();
  if (r < 0) return r;
  out = std::move(folder);
  return 0;
}

int Folder::OpenPath(FolderBudget& budget, const std::string& path, FolderRef& out) {
  auto folder = std::make_shared<Folder>(Private{}, budget, nullptr, path);
  const int r = folder->Reopen();
  if (r < 0) return r;
  out = std::move(folder);
  return 0;
}

int Folder::Fd() {
  if (top_) return fd_;
  // Reopen already tracks it at the back, so the splice that follows leaves it there.
  if (fd_ < 0 && Reopen() < 0) return -1;
  // The most recently used goes last.
  budget_.lru_.splice(budget_.lru_.end(), budget_.lru_, at_);
  return fd_;
}

int Folder::Reopen() {
  // With no parent the name is a path taken against the process's current folder, and links along
  // it are followed, since O_NOFOLLOW is dropped.
  const int dir = parent_ ? parent_->Fd() : AT_FDCWD;
  if (dir < 0 && dir != AT_FDCWD) return -EBADF;
  const int flags = parent_ ? kFolderFlags : kFolderFlags & ~O_NOFOLLOW;
  // Room first: this folder's own parent is the most recently used and stays.
  while (budget_.lru_.size() >= budget_.open_ && budget_.LetOneGo(parent_.get())) {
  }
  HostCalls& calls = budget_.Calls();
  int fd = calls.OpenAt(dir, name_.c_str(), flags);
  // Out of descriptors: fewer folders stay open.
  while ((fd == -EMFILE || fd == -ENFILE) && budget_.LetOneGo(parent_.get())) {
    fd = calls.OpenAt(parent_ ? parent_->Fd() : AT_FDCWD, name_.c_str(), flags);
  }
  if (fd < 0) return fd;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    return -error;
  }
  // An st_ino of 0 means this is the first open, so there is nothing to compare with yet.
  if (st_.st_ino != 0 && !SameEntry(st, st_)) {
    // Another folder took its name: the walk does not go on in it.
    close(fd);
    return -ESTALE;
  }
  st_ = st;
  fd_ = fd;
  Track();
  return 0;
}

void Folder::Track() {
  at_ = budget_.lru_.insert(budget_.lru_.end(), this);
  tracked_ = true;
}

}  // namespace platform::host
