#include "platform/linux/transfer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/file_operation.h"
#include "platform/linux/ancestry.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/file_copy.h"
#include "platform/linux/handles.h"
#include "platform/linux/link_memo.h"
#include "platform/linux/metadata.h"
#include "platform/linux/open_folder.h"
#include "platform/linux/tree_delete.h"

namespace platform::host {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// How an entry takes its place at the destination.
enum class Placement { kNew, kReplace, kMerge };

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

int Writable(int dir) { return faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : -errno; }

class Transfer {
 public:
  Transfer(FileJob& job, bool move)
      : job_(job),
        calls_(job.Calls()),
        move_(move),
        action_(move ? FileOpAction::kMove : FileOpAction::kCopy) {}

  int Run(const std::vector<TransferSource>& sources, const TransferSource& destination);

 private:
  // An entry of the folder dir, to go into the folder of a To.
  struct From {
    FolderRef dir;
    const std::string& path;  // host path of the entry
    const std::string& name;
    struct stat st;
    bool known;  // whether st holds the entry's status yet: a rename needs none
  };
  struct To {
    FolderRef dir;
    const std::string& dirPath;  // host path of the folder
    std::string name;
  };
  // A source moved across file systems, to go once the copies of the whole request are on the
  // disk; its copy goes instead when the source changed meanwhile or the request is cancelled.
  struct Leaving {
    FolderRef dir;
    std::string name;
    std::string path;
    struct stat st;  // the source as it was copied
    FolderRef copyDir;
    std::string copyName;
    std::string copyPath;
    ino_t copy = 0;  // the copy's inode; 0 for a folder, or a copy not found again
    bool folder = false;
    bool made = false;  // a folder made for it at the destination
  };

  Step Entry(const FolderRef& srcDir, const std::string& srcDirPath, const std::string& name,
             const FolderRef& dstDir, const std::string& dstDirPath, bool checkTarget,
             bool sameFolder);
  // Looks the entry up where a step needs its status; false with step set when it fails.
  bool Know(From& from, Step& step);
  // The user's word where the target's name is taken by there: a placement and maybe another
  // name in to, or the step that ends the entry.
  std::optional<Step> Clash(const From& from, To& to, Placement& place, const struct stat& there);
  Step Copy(const From& from, const To& to, Placement place, struct stat* copied = nullptr);
  Step CopyFolder(const From& from, const To& to, Placement place);
  Step CopyFile(const From& from, const To& to, Placement place, struct stat* copied);
  Step CopyOther(const From& from, const To& to, Placement place);
  Step Move(From& from, To& to, Placement place);
  Step MergeMove(const From& from, const To& to);
  Step MoveAcross(const From& from, To& to, Placement place);
  Step MoveFolderAcross(const From& from, const To& to);
  // Puts a copied source on the list of those that go at the end.
  void Leave(const From& from, const To& to, const struct stat& copied);
  // Flushes the copies, then removes each source that is still as it was copied.
  void Commit();
  // Removes the copies of the sources listed from first on, newest first; the sources stay.
  void TakeBack(std::size_t first);
  // Removes one source file as it was copied, never another that took its name since; false,
  // with the user told why, when it stays.
  bool RemoveSource(const Leaving& item);
  // Removes a source folder that is empty now; false when it stays.
  bool RemoveFolder(const Leaving& item);
  void RemoveCopy(const Leaving& item);
  std::string FreeName(int dir, const std::string& name, bool folder);
  void KeepModeAndTimes(int fd, const struct stat& st);

  FileJob& job_;
  HostCalls& calls_;
  bool move_;
  FileOpAction action_;
  FolderBudget budget_{calls_};
  std::vector<Leaving> leaving_;
  LinkMemo links_;
  // What new files start with in the folder copied into last.
  const NewFileTraits& TraitsOf(Folder& folder) {
    const struct stat& st = folder.Status();
    if (!traitsOf_ || traitsOf_->first.first != st.st_dev || traitsOf_->first.second != st.st_ino) {
      traitsOf_.emplace(std::pair(st.st_dev, st.st_ino), NewFileTraitsOf(calls_, folder.Fd()));
    }
    return traitsOf_->second;
  }
  std::optional<std::pair<std::pair<dev_t, ino_t>, NewFileTraits>> traitsOf_;
  // Files with more names, one of which this request removed.
  std::set<std::pair<dev_t, ino_t>> movedLinks_;
};

int Transfer::Run(const std::vector<TransferSource>& sources, const TransferSource& destination) {
  FolderRef to;
  const int fd = destination.host ? Folder::OpenPath(budget_, *destination.host, to) : -ENOENT;
  if (fd < 0) {
    job_.Refuse(action_, destination.shown, CauseOf(-fd), ResultOf(-fd));
    return job_.Result();
  }
  const struct stat dt = to->Status();

  // Sources of one folder (a batch of files) share its open folder.
  struct Parent {
    std::string folder;
    FolderRef dir;
    int error = 0;
    bool isDestination = false;
    std::string nameAbove;  // of its entry that leads down to the destination
  };
  Parent parent;
  bool parentKnown = false;
  const std::vector<Identity> ancestry = Ancestry(to->Fd());
  const auto parentOf = [&](const std::string& folder) -> Parent& {
    if (!parentKnown || parent.folder != folder) {
      parentKnown = true;
      parent = Parent{folder, nullptr, 0, false, {}};
      parent.error = Folder::OpenPath(budget_, folder, parent.dir);
      if (parent.error == 0) {
        parent.isDestination = SameEntry(parent.dir->Status(), dt);
        parent.nameAbove = NameAbove(parent.dir->Fd(), ancestry);
      }
    }
    return parent;
  };

  // A folder into itself or its own sub-folder refuses the whole request before anything moves.
  for (const TransferSource& source : sources) {
    if (!source.host) continue;
    const auto [folder, name] = SplitHostPath(*source.host);
    if (!name.empty() && parentOf(folder).nameAbove == name) {
      job_.Refuse(action_, source.shown, FileOpCause::kDestInSource, fo_error::kDestInSource);
      return job_.Result();
    }
  }

  std::size_t missing = 0;
  bool cancelled = false;
  for (const TransferSource& source : sources) {
    if (job_.Cancelled()) {
      cancelled = true;
      break;
    }
    if (!source.host) {
      ++missing;
      // Nothing to retry with: a path that names no host entry stays so.
      if (job_.ReportError(action_, source.shown, ENOENT) == FileOpAnswer::kCancel) {
        cancelled = true;
        break;
      }
      continue;
    }
    // Named, not bound: a lambda below takes the folder.
    const std::pair<std::string, std::string> parts = SplitHostPath(*source.host);
    const std::string& folder = parts.first;
    const std::string& name = parts.second;
    if (name.empty()) {  // a drive's root goes nowhere
      if (job_.ReportError(action_, source.shown, EPERM) == FileOpAnswer::kCancel) {
        cancelled = true;
        break;
      }
      continue;
    }
    Parent& from = parentOf(folder);
    Step step = Step::kDone;
    if (from.error != 0) {
      const auto opened = job_.Try(action_, *source.host, step, [&] {
        return from.error = Folder::OpenPath(budget_, folder, from.dir);
      });
      if (!opened) {
        if (step == Step::kCancelled) {
          cancelled = true;
          break;
        }
        if (!Exists(*source.host)) ++missing;
        continue;
      }
    }
    step = Entry(from.dir, folder, name, to, *destination.host, true, from.isDestination);
    if (step == Step::kCancelled) {
      cancelled = true;
      break;
    }
    if (step != Step::kDone && !Exists(*source.host)) ++missing;
  }
  if (cancelled) {
    TakeBack(0);
  } else {
    Commit();
  }
  // A request that found none of its sources did nothing, whatever the answers were.
  if (missing == sources.size()) job_.SetResult(fo_error::kNotFound);
  return job_.Result();
}

Step Transfer::Entry(const FolderRef& srcDir, const std::string& srcDirPath,
                     const std::string& name, const FolderRef& dstDir,
                     const std::string& dstDirPath, bool checkTarget, bool sameFolder) {
  if (job_.Cancelled()) return Step::kCancelled;
  const std::string srcPath = JoinHostPath(srcDirPath, name);
  job_.Working(srcPath);
  From from{srcDir, srcPath, name, {}, false};
  To to{dstDir, dstDirPath, name};
  Placement place = Placement::kNew;
  Step step = Step::kDone;
  if (sameFolder && move_) {
    // Already where it is to go.
    job_.Channel().Done(1, 0);
    return Step::kDone;
  }
  // A move learns of a clash from its rename; a copy looks first, before it copies anything.
  if (move_) return Move(from, to, place);
  if (!Know(from, step)) return step;
  if (sameFolder) {
    to.name = FreeName(dstDir->Fd(), name, S_ISDIR(from.st.st_mode));  // a copy goes beside it
    return Copy(from, to, place);
  }
  struct stat there;
  if (checkTarget && calls_.StatAt(dstDir->Fd(), name.c_str(), there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const std::optional<Step> end = Clash(from, to, place, there)) return *end;
  }
  return Copy(from, to, place);
}

bool Transfer::Know(From& from, Step& step) {
  if (from.known) return true;
  from.known = job_.Try(action_, from.path, step,
                        [&] {
                          return calls_.StatAt(from.dir->Fd(), from.name.c_str(), from.st,
                                               AT_SYMLINK_NOFOLLOW);
                        })
                   .has_value();
  return from.known;
}

std::optional<Step> Transfer::Clash(const From& from, To& to, Placement& place,
                                    const struct stat& there) {
  const bool folder = S_ISDIR(from.st.st_mode);
  if (SameEntry(from.st, there)) {
    // The entry itself under that name: a second link to it, or a file system blind to case.
    if (move_) {
      // Either name would go with the other's data: nothing is done, and the user hears why.
      job_.Refuse(FileOpAction::kMove, job_.Shown(from.path), FileOpCause::kSameFile,
                  fo_error::kSameFile);
      return Step::kSkipped;
    }
    to.name = FreeName(to.dir->Fd(), from.name, folder);
    place = Placement::kNew;
    return std::nullopt;
  }
  const bool onFolder = S_ISDIR(there.st_mode);
  const std::string shown = job_.Shown(JoinHostPath(to.dirPath, to.name));
  FileOpPrompt prompt = folder && onFolder     ? MergePrompt(shown)
                        : !folder && !onFolder ? ReplacePrompt(shown)
                                               : NameTakenPrompt(shown);
  switch (job_.Ask(std::move(prompt)).answer) {
    case FileOpAnswer::kReplace:
      place = Placement::kReplace;
      return std::nullopt;
    case FileOpAnswer::kMerge:
      place = Placement::kMerge;
      return std::nullopt;
    case FileOpAnswer::kKeepBoth:
      to.name = FreeName(to.dir->Fd(), from.name, folder);
      place = Placement::kNew;
      return std::nullopt;
    case FileOpAnswer::kSkip:
      return Step::kSkipped;
    default:
      return Step::kCancelled;
  }
}

Step Transfer::Copy(const From& from, const To& to, Placement place, struct stat* copied) {
  if (S_ISDIR(from.st.st_mode)) return CopyFolder(from, to, place);
  if (S_ISREG(from.st.st_mode)) return CopyFile(from, to, place, copied);
  if (copied) *copied = from.st;
  return CopyOther(from, to, place);
}

Step Transfer::CopyFolder(const From& from, const To& to, Placement place) {
  const std::string dstPath = JoinHostPath(to.dirPath, to.name);
  Step step = Step::kDone;
  const bool make = place != Placement::kMerge;
  // Made open to its maker; it takes the source's mode as soon as the source is open, its
  // times once filled.
  if (make && !job_.Try(action_, dstPath, step,
                        [&] { return calls_.MkdirAt(to.dir->Fd(), to.name.c_str(), 0700); })) {
    return step;
  }
  FolderRef into;
  if (!job_.Try(action_, dstPath, step, [&] { return Folder::Open(to.dir, to.name, into); })) {
    return step;
  }
  FolderRef source;
  const auto in =
      job_.Try(action_, from.path, step, [&] { return Folder::Open(from.dir, from.name, source); });
  std::vector<std::string> names;
  if (!in) {
    if (make) KeepModeAndTimes(into->Fd(), from.st);
    return step;
  }
  if (make) BeginFolderCopy(calls_, source->Fd(), from.st, into->Fd());
  if (!job_.Try(action_, from.path, step, [&] {
        names.clear();
        return ReadEntryNames(source->Fd(), names);
      })) {
    if (make) KeepModeAndTimes(into->Fd(), from.st);
    return step;
  }

  bool skipped = false;
  Step result = Step::kDone;
  for (const std::string& child : names) {
    // In a folder made just now nothing can be in the way.
    const Step s = Entry(source, from.path, child, into, dstPath, !make, false);
    if (s == Step::kCancelled) {
      result = s;
      break;
    }
    skipped = skipped || s == Step::kSkipped;
  }
  if (make) KeepModeAndTimes(into->Fd(), from.st);
  if (result == Step::kCancelled) return result;
  job_.Channel().Done(1, 0);
  return skipped ? Step::kSkipped : Step::kDone;
}

Step Transfer::CopyFile(const From& from, const To& to, Placement place, struct stat* copied) {
  const bool replace = place == Placement::kReplace;
  if (links_.Link(job_, from.st, to.dir->Fd(), to.name, replace)) {
    if (copied) *copied = from.st;
    job_.Channel().Done(1, static_cast<std::uint64_t>(from.st.st_size));
    return Step::kDone;
  }
  for (;;) {
    if (job_.Cancelled()) return Step::kCancelled;
    Step step = Step::kDone;
    // Never opened for reading unless it is a regular file: a pipe or device would hang.
    const auto in = job_.Try(action_, from.path, step, [&] {
      return calls_.OpenAt(from.dir->Fd(), from.name.c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    });
    if (!in) return step;
    const UniqueFd input(static_cast<int>(*in));
    // The file as it is copied: what it must still be for a move to remove it.
    struct stat st;
    const std::optional<CopyFailure> failure =
        fstat(input.get(), &st) != 0 ? CopyFailure{errno, false}
                                     : CopyFileOnce(job_, input.get(), st, to.dir->Fd(), to.name,
                                                    replace, &TraitsOf(*to.dir));
    if (!failure) {
      if (copied) *copied = st;
      links_.Remember(calls_, st, to.dir->Fd(), to.name, JoinHostPath(to.dirPath, to.name));
      job_.Channel().Done(1, 0);
      return Step::kDone;
    }
    if (failure->again) continue;
    if (failure->error == ECANCELED) {
      job_.Cancelled();
      return Step::kCancelled;
    }
    const std::string failed =
        failure->atDestination ? JoinHostPath(to.dirPath, to.name) : from.path;
    if (const auto end = StepAfter(job_.ReportError(action_, job_.Shown(failed), failure->error))) {
      return *end;
    }
  }
}

Step Transfer::CopyOther(const From& from, const To& to, Placement place) {
  const bool link = S_ISLNK(from.st.st_mode);
  Step step = Step::kDone;
  std::string target;
  if (link && !job_.Try(action_, from.path, step, [&] {
        return calls_.ReadlinkAt(from.dir->Fd(), from.name.c_str(), target);
      })) {
    return step;
  }
  // A link is made as a link and a pipe, socket or device as a new node: neither is opened.
  const int dir = to.dir->Fd();
  const auto make = [&](const char* name) {
    return link ? calls_.SymlinkAt(target.c_str(), dir, name)
                : calls_.MknodAt(dir, name, from.st.st_mode & (S_IFMT | 07777), from.st.st_rdev);
  };
  if (!job_.Try(action_, JoinHostPath(to.dirPath, to.name), step,
                [&] { return MakeAt(job_, dir, to.name, place == Placement::kReplace, make); })) {
    return step;
  }
  KeepEntryOwnerAndXattrs(calls_, from.dir->Fd(), from.name.c_str(), from.st, dir, to.name.c_str());
  if (!link) calls_.FchmodAt(dir, to.name.c_str(), from.st.st_mode & 07777);
  const timespec times[2] = {from.st.st_atim, from.st.st_mtim};
  calls_.UtimensAt(dir, to.name.c_str(), times, AT_SYMLINK_NOFOLLOW);
  job_.Channel().Done(1, 0);
  return Step::kDone;
}

Step Transfer::Move(From& from, To& to, Placement place) {
  Step step = Step::kDone;
  for (;;) {
    if (place == Placement::kMerge) return MergeMove(from, to);
    // Within one file system a move is a rename, which never leaves anything half done.
    const int r =
        place == Placement::kReplace
            ? calls_.RenameAt(from.dir->Fd(), from.name.c_str(), to.dir->Fd(), to.name.c_str(), 0)
            : RenameNoReplace(calls_, from.dir->Fd(), from.name.c_str(), to.dir->Fd(),
                              to.name.c_str());
    if (r == 0) {
      job_.Channel().Done(1, 0);
      return Step::kDone;
    }
    if ((r == -EXDEV || r == -EEXIST) && !Know(from, step)) return step;
    if (r == -EXDEV) return MoveAcross(from, to, place);
    struct stat there;
    if (r == -EEXIST &&
        calls_.StatAt(to.dir->Fd(), to.name.c_str(), there, AT_SYMLINK_NOFOLLOW) == 0) {
      if (const std::optional<Step> end = Clash(from, to, place, there)) return *end;
      continue;
    }
    if (const auto end =
            StepAfter(job_.ReportError(FileOpAction::kMove, job_.Shown(from.path), -r))) {
      return *end;
    }
  }
}

Step Transfer::MergeMove(const From& from, const To& to) {
  const std::string dstPath = JoinHostPath(to.dirPath, to.name);
  Step step = Step::kDone;
  FolderRef source;
  if (!job_.Try(FileOpAction::kMove, from.path, step,
                [&] { return Folder::Open(from.dir, from.name, source); })) {
    return step;
  }
  FolderRef into;
  if (!job_.Try(FileOpAction::kMove, dstPath, step,
                [&] { return Folder::Open(to.dir, to.name, into); })) {
    return step;
  }
  std::vector<std::string> names;
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] {
        names.clear();
        return ReadEntryNames(source->Fd(), names);
      })) {
    return step;
  }
  // The emptied folder goes with the sources moved across, after them.
  Leave(from, to, from.st);
  bool skipped = false;
  for (const std::string& child : names) {
    const Step s = Entry(source, from.path, child, into, dstPath, true, false);
    if (s == Step::kCancelled) return s;
    skipped = skipped || s == Step::kSkipped;
  }
  if (skipped) return Step::kSkipped;
  job_.Channel().Done(1, 0);
  return Step::kDone;
}

Step Transfer::MoveAcross(const From& from, To& to, Placement place) {
  Step step = Step::kDone;
  // The rename said nothing of a clash: across file systems it fails before it looks.
  struct stat there;
  if (place == Placement::kNew &&
      calls_.StatAt(to.dir->Fd(), to.name.c_str(), there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const std::optional<Step> end = Clash(from, to, place, there)) return *end;
    if (place == Placement::kMerge) return MergeMove(from, to);
  }
  // A source that cannot be removed afterwards is not copied first.
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] { return Writable(from.dir->Fd()); })) {
    return step;
  }
  if (S_ISDIR(from.st.st_mode)) return MoveFolderAcross(from, to);
  struct stat copied;
  const Step done = Copy(from, to, place, &copied);
  if (done == Step::kDone) Leave(from, to, copied);
  return done;
}

Step Transfer::MoveFolderAcross(const From& from, const To& to) {
  const std::string dstPath = JoinHostPath(to.dirPath, to.name);
  Step step = Step::kDone;
  FolderRef source;
  if (!job_.Try(FileOpAction::kMove, from.path, step,
                [&] { return Folder::Open(from.dir, from.name, source); })) {
    return step;
  }
  std::vector<std::string> names;
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] { return Writable(source->Fd()); }) ||
      !job_.Try(FileOpAction::kMove, from.path, step,
                [&] {
                  names.clear();
                  return ReadEntryNames(source->Fd(), names);
                }) ||
      !job_.Try(FileOpAction::kMove, dstPath, step,
                [&] { return calls_.MkdirAt(to.dir->Fd(), to.name.c_str(), 0700); })) {
    return step;
  }
  FolderRef into;
  if (!job_.Try(FileOpAction::kMove, dstPath, step,
                [&] { return Folder::Open(to.dir, to.name, into); })) {
    calls_.UnlinkAt(to.dir->Fd(), to.name.c_str(), AT_REMOVEDIR);
    return step;
  }
  BeginFolderCopy(calls_, source->Fd(), from.st, into->Fd());
  // Listed before what it holds: taken back after it, removed from the source after it.
  Leave(from, to, from.st);
  leaving_.back().made = true;

  bool skipped = false;
  Step result = Step::kDone;
  for (const std::string& child : names) {
    if (job_.Cancelled()) {
      result = Step::kCancelled;
      break;
    }
    const std::string childPath = JoinHostPath(from.path, child);
    job_.Working(childPath);
    struct stat st;
    Step s = Step::kDone;
    if (job_.Try(FileOpAction::kMove, childPath, s, [&] {
          return calls_.StatAt(source->Fd(), child.c_str(), st, AT_SYMLINK_NOFOLLOW);
        })) {
      const From inner{source, childPath, child, st, true};
      const To there{into, dstPath, child};
      if (S_ISDIR(st.st_mode)) {
        s = MoveFolderAcross(inner, there);
      } else {
        struct stat copied;
        s = Copy(inner, there, Placement::kNew, &copied);
        if (s == Step::kDone) Leave(inner, there, copied);
      }
    }
    if (s == Step::kCancelled) {
      result = s;
      break;
    }
    skipped = skipped || s == Step::kSkipped;
  }
  KeepModeAndTimes(into->Fd(), from.st);
  if (result == Step::kCancelled) return result;
  job_.Channel().Done(1, 0);
  return skipped ? Step::kSkipped : Step::kDone;
}

void Transfer::Leave(const From& from, const To& to, const struct stat& copied) {
  Leaving item{
      from.dir, from.name, from.path, copied, to.dir, to.name, JoinHostPath(to.dirPath, to.name),
      0,        false,     false};
  item.folder = S_ISDIR(copied.st_mode);
  struct stat st;
  if (!item.folder && calls_.StatAt(to.dir->Fd(), to.name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0) {
    item.copy = st.st_ino;
  }
  leaving_.push_back(std::move(item));
}

void Transfer::Commit() {
  if (leaving_.empty()) return;
  // One flush for the whole request, of every file system a copy went to, before any source
  // goes: whenever the machine stops, each file is whole in one place at least.
  std::vector<dev_t> flushed;
  for (const Leaving& item : leaving_) {
    if (item.folder && !item.made) continue;  // a merged folder: nothing of it was copied
    const dev_t device = item.copyDir->Status().st_dev;
    if (std::find(flushed.begin(), flushed.end(), device) != flushed.end()) continue;
    Step step = Step::kDone;
    if (!job_.Try(FileOpAction::kMove, item.copyPath, step,
                  [&] { return calls_.Syncfs(item.copyDir->Fd()); })) {
      TakeBack(0);
      return;
    }
    flushed.push_back(device);
  }
  // Files first, then each folder after what it held.
  bool cancelled = false;
  for (const Leaving& item : leaving_) {
    if (item.folder) continue;
    // Once cancelled, what was not removed yet stays at the source, and its copy goes.
    cancelled = cancelled || job_.Cancelled();
    if (cancelled || !RemoveSource(item)) RemoveCopy(item);
  }
  for (std::size_t i = leaving_.size(); i-- > 0;) {
    const Leaving& item = leaving_[i];
    if (!item.folder || RemoveFolder(item) || !item.made) continue;
    // Its source stays: the folder made for it goes too when nothing is left in it.
    const int dir = item.copyDir->Fd();
    calls_.FchmodAt(dir, item.copyName.c_str(), item.st.st_mode & 07777);
    calls_.UnlinkAt(dir, item.copyName.c_str(), AT_REMOVEDIR);
  }
  leaving_.clear();
}

bool Transfer::RemoveFolder(const Leaving& item) {
  // A folder that still holds something (kept, skipped or new) stays, quietly.
  Step step = Step::kDone;
  const auto gone = job_.Try(FileOpAction::kMove, item.path, step, [&]() -> long {
    const int r = calls_.UnlinkAt(item.dir->Fd(), item.name.c_str(), AT_REMOVEDIR);
    if (r == -ENOTEMPTY || r == -EEXIST) return 1;
    return r == -ENOENT ? 0 : r;
  });
  return gone && *gone == 0;
}

bool Transfer::RemoveSource(const Leaving& item) {
  const int dir = item.dir->Fd();
  struct stat now;
  const int look = calls_.StatAt(dir, item.name.c_str(), now, AT_SYMLINK_NOFOLLOW);
  if (look == -ENOENT) return true;  // gone meanwhile: the copy is all there is
  const auto same = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  std::string shown = item.path;
  FileOpCause kept = FileOpCause::kSourceReplaced;
  if (look < 0 || !SameEntry(now, item.st)) {
    kept = FileOpCause::kSourceReplaced;
  } else if (now.st_size != item.st.st_size || !same(now.st_mtim, item.st.st_mtim) ||
             (!same(now.st_ctim, item.st.st_ctim) &&
              !movedLinks_.contains({now.st_dev, now.st_ino}))) {
    kept = FileOpCause::kSourceChanged;
  } else {
    Step step = Step::kDone;
    const auto unlink = [&](const std::string& name) {
      return job_
          .Try(FileOpAction::kMove, item.path, step,
               [&]() -> long {
                 const int r = calls_.UnlinkAt(item.dir->Fd(), name.c_str(), 0);
                 return r == -ENOENT ? 0 : r;
               })
          .has_value();
    };
    // Taken aside under a name of the request's own first, so that a file that took the name
    // just now is never the one removed.
    const std::string aside = job_.TempName();
    const int r = RenameNoReplace(calls_, dir, item.name.c_str(), dir, aside.c_str());
    if (r == -ENOENT) return true;
    if (r < 0) return unlink(item.name);  // cannot be taken aside: by the name just looked at
    struct stat taken;
    if (calls_.StatAt(dir, aside.c_str(), taken, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameEntry(taken, item.st)) {
      // Our own rename and removal change the file's change time: another name of it, still
      // to go, is not taken for changed by that.
      if (taken.st_nlink > 1) movedLinks_.insert({taken.st_dev, taken.st_ino});
      if (unlink(aside)) return true;
    } else {
      kept = FileOpCause::kSourceReplaced;
    }
    // Back under its name, unless yet another file took that meanwhile.
    if (RenameNoReplace(calls_, dir, aside.c_str(), dir, item.name.c_str()) != 0) {
      shown = JoinHostPath(SplitHostPath(item.path).first, aside);
    }
    if (step != Step::kDone) return false;  // its failure was told already
  }
  job_.Refuse(FileOpAction::kMove, job_.Shown(shown), kept, fo_error::kFailed);
  return false;
}

void Transfer::RemoveCopy(const Leaving& item) {
  struct stat st;
  const int dir = item.copyDir->Fd();
  // Only the copy itself: never an entry that took its name since.
  if (item.copy != 0 && calls_.StatAt(dir, item.copyName.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0 &&
      st.st_ino == item.copy && st.st_dev == item.copyDir->Status().st_dev) {
    calls_.UnlinkAt(dir, item.copyName.c_str(), 0);
  }
}

void Transfer::TakeBack(std::size_t first) {
  for (std::size_t i = leaving_.size(); i-- > first;) {
    const Leaving& item = leaving_[i];
    if (!item.folder) {
      RemoveCopy(item);
    } else if (item.made) {
      // Emptied of what this request put in it, a folder it made goes too.
      const int dir = item.copyDir->Fd();
      calls_.FchmodAt(dir, item.copyName.c_str(), item.st.st_mode & 07777);
      calls_.UnlinkAt(dir, item.copyName.c_str(), AT_REMOVEDIR);
    }
  }
  leaving_.resize(first);
}

std::string Transfer::FreeName(int dir, const std::string& name, bool folder) {
  for (int n = 2;; ++n) {
    std::string candidate = NumberedName(name, folder, n);
    struct stat st;
    if (calls_.StatAt(dir, candidate.c_str(), st, AT_SYMLINK_NOFOLLOW) < 0) return candidate;
  }
}

void Transfer::KeepModeAndTimes(int fd, const struct stat& st) {
  calls_.Fchmod(fd, st.st_mode & 07777);
  const timespec times[2] = {st.st_atim, st.st_mtim};
  calls_.Futimens(fd, times);
}

}  // namespace

int RunTransfer(FileJob& job, bool move, const std::vector<TransferSource>& sources,
                const TransferSource& destination) {
  return Transfer(job, move).Run(sources, destination);
}

}  // namespace platform::host
