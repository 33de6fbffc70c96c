// Folders met on a walk through a tree. Only the most recently used few stay open; one let go
// is opened again by name from its parent when next needed, and must still be the same folder.
// A tree of any depth thus takes a bounded number of descriptors.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "platform/linux/host_calls.h"

namespace platform::host {

class Folder;
using FolderRef = std::shared_ptr<Folder>;

// The open folders of one walk, least recently used first. Outlives its folders.
class FolderBudget {
 public:
  explicit FolderBudget(HostCalls& calls, std::size_t open = kOpen) : calls_(calls), open_(open) {}
  FolderBudget(const FolderBudget&) = delete;
  FolderBudget& operator=(const FolderBudget&) = delete;

  HostCalls& Calls() { return calls_; }

 private:
  friend class Folder;
  static constexpr std::size_t kOpen = 32;

  // Closes the least recently used open folder other than keep; false when there is none.
  bool LetOneGo(const Folder* keep);

  HostCalls& calls_;
  std::size_t open_;
  std::list<Folder*> lru_;
};

class Folder {
 public:
  // A folder the caller opened (a walk's top): it stays open, and is closed with the Folder
  // when owned.
  static FolderRef Top(FolderBudget& budget, int fd, bool owned);
  // Opens the folder name of parent, never following a link; -errno on failure.
  static int Open(const FolderRef& parent, const std::string& name, FolderRef& out);
  // Opens the folder at a path, links on the way followed.
  static int OpenPath(FolderBudget& budget, const std::string& path, FolderRef& out);

  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Its descriptor, opened again when it was let go; it stays valid while fewer folders than
  // the budget's are used after it. -1 (calls on it fail with EBADF) when it cannot be opened
  // again or another folder took its name meanwhile.
  int Fd();
  // Its status as it was opened.
  const struct stat& Status() const { return st_; }

  struct Private {};
  Folder(Private, FolderBudget& budget, FolderRef parent, std::string name);

 private:
  friend class FolderBudget;

  // Opens it by name from its parent, verifying it is the folder once opened.
  int Reopen();
  void Track();

  FolderBudget& budget_;
  FolderRef parent_;
  std::string name_;
  struct stat st_ {};
  int fd_ = -1;
  bool top_ = false;
  bool owned_ = true;
  std::list<Folder*>::iterator at_;
  bool tracked_ = false;
};

}  // namespace platform::host
