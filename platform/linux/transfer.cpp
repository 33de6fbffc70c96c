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
#include <utility>

#include "platform/file_operation.h"
#include "platform/linux/ancestry.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/file_copy.h"
#include "platform/linux/handles.h"
#include "platform/linux/link_memo.h"
#include "platform/linux/metadata.h"
#include "platform/linux/tree_delete.h"

namespace platform::host {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// How an entry takes its place at the destination.
enum class Placement { kNew, kReplace, kMerge };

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
  // An entry of the open folder srcDir, to go into the open folder dstDir.
  struct From {
    int dir;
    const std::string& path;  // host path of the entry
    const std::string& name;
    struct stat st;
    bool known;  // whether st holds the entry's status yet: a rename needs none
  };
  struct To {
    int dir;
    const std::string& dirPath;  // host path of the folder
    std::string name;
  };

  Step Entry(int srcDir, const std::string& srcDirPath, const std::string& name, int dstDir,
             const std::string& dstDirPath, bool checkTarget, bool sameFolder);
  // Looks the entry up where a step needs its status; false with step set when it fails.
  bool Know(From& from, Step& step);
  // The user's word where the target's name is taken by there: a placement and maybe another
  // name in to, or the step that ends the entry.
  std::optional<Step> Clash(const From& from, To& to, Placement& place, const struct stat& there);
  Step Copy(const From& from, const To& to, Placement place);
  Step CopyFolder(const From& from, const To& to, Placement place);
  Step CopyFile(const From& from, const To& to, Placement place);
  Step CopyOther(const From& from, const To& to, Placement place);
  Step Move(From& from, To& to, Placement place);
  Step MergeMove(const From& from, const To& to);
  Step MoveAcross(const From& from, To& to, Placement place);
  Step MoveFolderAcross(const From& from, const To& to);
  std::string FreeName(int dir, const std::string& name, bool folder);
  void KeepModeAndTimes(int fd, const struct stat& st);

  FileJob& job_;
  HostCalls& calls_;
  bool move_;
  FileOpAction action_;
  LinkMemo links_;
};

int Transfer::Run(const std::vector<TransferSource>& sources, const TransferSource& destination) {
  const int fd = destination.host ? calls_.OpenAt(AT_FDCWD, destination.host->c_str(),
                                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                  : -ENOENT;
  if (fd < 0) {
    job_.Refuse(action_, destination.shown, CauseOf(-fd), ResultOf(-fd));
    return job_.Result();
  }
  const UniqueFd to(fd);
  struct stat dt;
  if (fstat(to.get(), &dt) != 0) return fo_error::kFailed;

  // Sources of one folder (a batch of files) share its open folder.
  struct Parent {
    std::string folder;
    std::unique_ptr<UniqueFd> fd;
    bool isDestination = false;
    std::string nameAbove;  // of its entry that leads down to the destination
  };
  Parent parent;
  const std::vector<Identity> ancestry = Ancestry(to.get());
  const auto parentOf = [&](const std::string& folder) -> Parent& {
    if (!parent.fd || parent.folder != folder) {
      parent = Parent{folder,
                      std::make_unique<UniqueFd>(calls_.OpenAt(AT_FDCWD, folder.c_str(),
                                                               O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                      false,
                      {}};
      struct stat pt;
      if (parent.fd->ok() && fstat(parent.fd->get(), &pt) == 0) {
        parent.isDestination = SameEntry(pt, dt);
        parent.nameAbove = NameAbove(parent.fd->get(), ancestry);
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

  for (const TransferSource& source : sources) {
    if (job_.Cancelled()) break;
    if (!source.host) {
      // Nothing to retry with: a path that names no host entry stays so.
      if (job_.ReportError(action_, source.shown, ENOENT) == FileOpAnswer::kCancel) break;
      continue;
    }
    // Named, not bound: a lambda below takes the folder.
    const std::pair<std::string, std::string> parts = SplitHostPath(*source.host);
    const std::string& folder = parts.first;
    const std::string& name = parts.second;
    if (name.empty()) {  // a drive's root goes nowhere
      if (job_.ReportError(action_, source.shown, EPERM) == FileOpAnswer::kCancel) break;
      continue;
    }
    Parent& from = parentOf(folder);
    if (!from.fd->ok()) {
      Step step = Step::kDone;
      const auto opened = job_.Try(action_, *source.host, step, [&] {
        return calls_.OpenAt(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      });
      if (!opened) {
        if (step == Step::kCancelled) break;
        continue;
      }
      from.fd = std::make_unique<UniqueFd>(static_cast<int>(*opened));
    }
    if (Entry(from.fd->get(), folder, name, to.get(), *destination.host, true,
              from.isDestination) == Step::kCancelled) {
      break;
    }
  }
  return job_.Result();
}

Step Transfer::Entry(int srcDir, const std::string& srcDirPath, const std::string& name, int dstDir,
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
    to.name = FreeName(dstDir, name, S_ISDIR(from.st.st_mode));  // a copy goes beside it
    return Copy(from, to, place);
  }
  struct stat there;
  if (checkTarget && calls_.StatAt(dstDir, name.c_str(), there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const std::optional<Step> end = Clash(from, to, place, there)) return *end;
  }
  return Copy(from, to, place);
}

bool Transfer::Know(From& from, Step& step) {
  if (from.known) return true;
  from.known =
      job_.Try(action_, from.path, step,
               [&] {
                 return calls_.StatAt(from.dir, from.name.c_str(), from.st, AT_SYMLINK_NOFOLLOW);
               })
          .has_value();
  return from.known;
}

std::optional<Step> Transfer::Clash(const From& from, To& to, Placement& place,
                                    const struct stat& there) {
  const bool folder = S_ISDIR(from.st.st_mode);
  if (SameEntry(from.st, there)) {
    // The entry itself under that name (a second link to it, or a file system blind to case).
    if (move_) {
      job_.Channel().Done(1, 0);
      return Step::kDone;
    }
    to.name = FreeName(to.dir, from.name, folder);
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
      to.name = FreeName(to.dir, from.name, folder);
      place = Placement::kNew;
      return std::nullopt;
    case FileOpAnswer::kSkip:
      return Step::kSkipped;
    default:
      return Step::kCancelled;
  }
}

Step Transfer::Copy(const From& from, const To& to, Placement place) {
  if (S_ISDIR(from.st.st_mode)) return CopyFolder(from, to, place);
  if (S_ISREG(from.st.st_mode)) return CopyFile(from, to, place);
  return CopyOther(from, to, place);
}

Step Transfer::CopyFolder(const From& from, const To& to, Placement place) {
  const std::string dstPath = JoinHostPath(to.dirPath, to.name);
  Step step = Step::kDone;
  const bool make = place != Placement::kMerge;
  // Made open to its maker; it takes the source's mode as soon as the source is open, its
  // times once filled.
  if (make && !job_.Try(action_, dstPath, step,
                        [&] { return calls_.MkdirAt(to.dir, to.name.c_str(), 0700); })) {
    return step;
  }
  const auto out = job_.Try(action_, dstPath, step,
                            [&] { return calls_.OpenAt(to.dir, to.name.c_str(), kFolderFlags); });
  if (!out) return step;
  const UniqueFd into(static_cast<int>(*out));
  const auto in = job_.Try(action_, from.path, step, [&] {
    return calls_.OpenAt(from.dir, from.name.c_str(), kFolderFlags);
  });
  std::vector<std::string> names;
  if (!in) {
    if (make) KeepModeAndTimes(into.get(), from.st);
    return step;
  }
  const UniqueFd source(static_cast<int>(*in));
  if (make) BeginFolderCopy(calls_, source.get(), from.st, into.get());
  if (!job_.Try(action_, from.path, step, [&] {
        names.clear();
        return ReadEntryNames(source.get(), names);
      })) {
    if (make) KeepModeAndTimes(into.get(), from.st);
    return step;
  }

  bool skipped = false;
  Step result = Step::kDone;
  for (const std::string& child : names) {
    // In a folder made just now nothing can be in the way.
    const Step s = Entry(source.get(), from.path, child, into.get(), dstPath, !make, false);
    if (s == Step::kCancelled) {
      result = s;
      break;
    }
    skipped = skipped || s == Step::kSkipped;
  }
  if (make) KeepModeAndTimes(into.get(), from.st);
  if (result == Step::kCancelled) return result;
  job_.Channel().Done(1, 0);
  return skipped ? Step::kSkipped : Step::kDone;
}

Step Transfer::CopyFile(const From& from, const To& to, Placement place) {
  const bool replace = place == Placement::kReplace;
  if (links_.Link(job_, from.st, to.dir, to.name, replace)) {
    job_.Channel().Done(1, static_cast<std::uint64_t>(from.st.st_size));
    return Step::kDone;
  }
  for (;;) {
    if (job_.Cancelled()) return Step::kCancelled;
    Step step = Step::kDone;
    // Never opened for reading unless it is a regular file: a pipe or device would hang.
    const auto in = job_.Try(action_, from.path, step, [&] {
      return calls_.OpenAt(from.dir, from.name.c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    });
    if (!in) return step;
    const UniqueFd input(static_cast<int>(*in));
    const std::optional<CopyFailure> failure =
        CopyFileOnce(job_, input.get(), from.st, to.dir, to.name, replace);
    if (!failure) {
      links_.Remember(calls_, from.st, to.dir, to.name, JoinHostPath(to.dirPath, to.name));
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
  if (link && !job_.Try(action_, from.path, step,
                        [&] { return calls_.ReadlinkAt(from.dir, from.name.c_str(), target); })) {
    return step;
  }
  // A link is made as a link and a pipe, socket or device as a new node: neither is opened.
  const auto make = [&](const char* name) {
    return link ? calls_.SymlinkAt(target.c_str(), to.dir, name)
                : calls_.MknodAt(to.dir, name, from.st.st_mode & (S_IFMT | 07777), from.st.st_rdev);
  };
  if (!job_.Try(action_, JoinHostPath(to.dirPath, to.name), step, [&] {
        return MakeAt(job_, to.dir, to.name, place == Placement::kReplace, make);
      })) {
    return step;
  }
  KeepEntryOwnerAndXattrs(calls_, from.dir, from.name.c_str(), from.st, to.dir, to.name.c_str());
  if (!link) calls_.FchmodAt(to.dir, to.name.c_str(), from.st.st_mode & 07777);
  const timespec times[2] = {from.st.st_atim, from.st.st_mtim};
  calls_.UtimensAt(to.dir, to.name.c_str(), times, AT_SYMLINK_NOFOLLOW);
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
            ? calls_.RenameAt(from.dir, from.name.c_str(), to.dir, to.name.c_str(), 0)
            : RenameNoReplace(calls_, from.dir, from.name.c_str(), to.dir, to.name.c_str());
    if (r == 0) {
      job_.Channel().Done(1, 0);
      return Step::kDone;
    }
    if ((r == -EXDEV || r == -EEXIST) && !Know(from, step)) return step;
    if (r == -EXDEV) return MoveAcross(from, to, place);
    struct stat there;
    if (r == -EEXIST && calls_.StatAt(to.dir, to.name.c_str(), there, AT_SYMLINK_NOFOLLOW) == 0) {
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
  const auto in = job_.Try(FileOpAction::kMove, from.path, step, [&] {
    return calls_.OpenAt(from.dir, from.name.c_str(), kFolderFlags);
  });
  if (!in) return step;
  const UniqueFd source(static_cast<int>(*in));
  const auto out = job_.Try(FileOpAction::kMove, dstPath, step,
                            [&] { return calls_.OpenAt(to.dir, to.name.c_str(), kFolderFlags); });
  if (!out) return step;
  const UniqueFd into(static_cast<int>(*out));
  std::vector<std::string> names;
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] {
        names.clear();
        return ReadEntryNames(source.get(), names);
      })) {
    return step;
  }
  bool skipped = false;
  for (const std::string& child : names) {
    const Step s = Entry(source.get(), from.path, child, into.get(), dstPath, true, false);
    if (s == Step::kCancelled) return s;
    skipped = skipped || s == Step::kSkipped;
  }
  if (skipped) return Step::kSkipped;
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] {
        const int r = calls_.UnlinkAt(from.dir, from.name.c_str(), AT_REMOVEDIR);
        return r == -ENOENT ? 0 : r;
      })) {
    return step;
  }
  job_.Channel().Done(1, 0);
  return Step::kDone;
}

Step Transfer::MoveAcross(const From& from, To& to, Placement place) {
  Step step = Step::kDone;
  // The rename said nothing of a clash: across file systems it fails before it looks.
  struct stat there;
  if (place == Placement::kNew &&
      calls_.StatAt(to.dir, to.name.c_str(), there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const std::optional<Step> end = Clash(from, to, place, there)) return *end;
    if (place == Placement::kMerge) return MergeMove(from, to);
  }
  // A source that cannot be removed afterwards is not copied first.
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] { return Writable(from.dir); })) {
    return step;
  }
  if (S_ISDIR(from.st.st_mode)) return MoveFolderAcross(from, to);
  const Step copied = Copy(from, to, place);
  if (copied != Step::kDone) return copied;
  // The source goes only once its copy is on the disk.
  if (!job_.Try(FileOpAction::kMove, JoinHostPath(to.dirPath, to.name), step,
                [&] { return calls_.Syncfs(to.dir); })) {
    if (place == Placement::kNew) RemoveQuietly(calls_, to.dir, to.name);
    return step;
  }
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] {
        const int r = calls_.UnlinkAt(from.dir, from.name.c_str(), 0);
        return r == -ENOENT ? 0 : r;
      })) {
    return step;
  }
  return Step::kDone;
}

Step Transfer::MoveFolderAcross(const From& from, const To& to) {
  const std::string dstPath = JoinHostPath(to.dirPath, to.name);
  Step step = Step::kDone;
  const auto in = job_.Try(FileOpAction::kMove, from.path, step, [&] {
    return calls_.OpenAt(from.dir, from.name.c_str(), kFolderFlags);
  });
  if (!in) return step;
  const UniqueFd source(static_cast<int>(*in));
  std::vector<std::string> names;
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] { return Writable(source.get()); }) ||
      !job_.Try(FileOpAction::kMove, from.path, step,
                [&] {
                  names.clear();
                  return ReadEntryNames(source.get(), names);
                }) ||
      !job_.Try(FileOpAction::kMove, dstPath, step,
                [&] { return calls_.MkdirAt(to.dir, to.name.c_str(), 0700); })) {
    return step;
  }
  const auto out = job_.Try(FileOpAction::kMove, dstPath, step,
                            [&] { return calls_.OpenAt(to.dir, to.name.c_str(), kFolderFlags); });
  if (!out) {
    calls_.UnlinkAt(to.dir, to.name.c_str(), AT_REMOVEDIR);
    return step;
  }
  const UniqueFd into(static_cast<int>(*out));
  BeginFolderCopy(calls_, source.get(), from.st, into.get());

  // Files are copied a folder at a time, flushed together, and only then removed from the
  // source; a folder below commits on its own.
  std::vector<std::string> copied;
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
          return calls_.StatAt(source.get(), child.c_str(), st, AT_SYMLINK_NOFOLLOW);
        })) {
      const From inner{source.get(), childPath, child, st, true};
      const To there{into.get(), dstPath, child};
      if (S_ISDIR(st.st_mode)) {
        s = MoveFolderAcross(inner, there);
      } else {
        s = Copy(inner, there, Placement::kNew);
        if (s == Step::kDone) copied.push_back(child);
      }
    }
    if (s == Step::kCancelled) {
      result = s;
      break;
    }
    skipped = skipped || s == Step::kSkipped;
  }

  const auto takeBack = [&] {
    // Copies whose sources stay go again, and the folder with them when nothing else is in it.
    for (const std::string& child : copied) calls_.UnlinkAt(into.get(), child.c_str(), 0);
    KeepModeAndTimes(into.get(), from.st);
    calls_.UnlinkAt(to.dir, to.name.c_str(), AT_REMOVEDIR);
  };
  if (result == Step::kCancelled) {
    takeBack();
    return result;
  }
  if (!copied.empty() &&
      !job_.Try(FileOpAction::kMove, dstPath, step, [&] { return calls_.Syncfs(into.get()); })) {
    takeBack();
    return step;
  }
  for (const std::string& child : copied) {
    Step s = Step::kDone;
    if (!job_.Try(FileOpAction::kMove, JoinHostPath(from.path, child), s, [&] {
          const int r = calls_.UnlinkAt(source.get(), child.c_str(), 0);
          return r == -ENOENT ? 0 : r;
        })) {
      if (s == Step::kCancelled) {
        result = s;
        break;
      }
      skipped = true;
    }
  }
  KeepModeAndTimes(into.get(), from.st);
  if (result == Step::kCancelled) return result;
  if (skipped) return Step::kSkipped;
  if (!job_.Try(FileOpAction::kMove, from.path, step, [&] {
        const int r = calls_.UnlinkAt(from.dir, from.name.c_str(), AT_REMOVEDIR);
        return r == -ENOENT ? 0 : r;
      })) {
    return step;
  }
  job_.Channel().Done(1, 0);
  return Step::kDone;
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
