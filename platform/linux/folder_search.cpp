#include "platform/linux/folder_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/codec.h"
#include "platform/linux/file_info.h"
#include "platform/linux/handles.h"
#include "platform/linux/host_names.h"
#include "text/lines.h"
#include "text/name_tags.h"
#include "text/sjis.h"

namespace platform::host {

namespace {

constexpr std::uint32_t kMasked = faHidden | faSysFile | faDirectory;

bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool SeesEverything(std::string_view pattern, std::uint32_t attrMask) {
  return (pattern == "*" || pattern == "*.*") && (attrMask & kMasked) == kMasked;
}

// What the host tells of one entry, as far as a search asks.
struct EntryFacts {
  EntryKind kind = EntryKind::kOther;
  std::int64_t size = 0;
  FileTime time;
  bool readOnly = false;
};

bool IsDots(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// The entry's kind: from its directory type where that tells, else from what it leads to (a
// dangling link is a plain file). False when the entry is gone since the folder was read.
bool LookUpKind(int fd, const char* name, unsigned char type, EntryFacts& facts, struct stat& st,
                bool& haveStat) {
  switch (type) {
    case DT_DIR:
      facts.kind = EntryKind::kFolder;
      return true;
    case DT_REG:
      facts.kind = EntryKind::kFile;
      return true;
    case DT_LNK:
    case DT_UNKNOWN:
      if (fstatat(fd, name, &st, 0) == 0) {
        facts.kind = KindOfMode(st.st_mode);
      } else if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        facts.kind = S_ISLNK(st.st_mode) ? EntryKind::kFile : KindOfMode(st.st_mode);
      } else {
        return false;
      }
      haveStat = true;
      return true;
    default:
      facts.kind = EntryKind::kOther;
      return true;
  }
}

// The size, time and read-only state the details ask for.
void LookUpDetails(int fd, const char* name, unsigned details, EntryFacts& facts, struct stat& st,
                   bool haveStat) {
  if ((details & (kTime | kSize)) && !haveStat) {
    haveStat = fstatat(fd, name, &st, 0) == 0 || fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  }
  facts.size = (details & kSize) && haveStat && facts.kind != EntryKind::kFolder ? st.st_size : 0;
  facts.time = (details & kTime) && haveStat ? LocalFileTime(st.st_mtime) : FileTime{};
  facts.readOnly = (details & kReadOnly) && faccessat(fd, name, W_OK, AT_EACCESS) != 0 &&
                   (errno == EACCES || errno == EROFS || errno == EPERM);
}

// Reads up to the first match at once, so that a search that finds nothing is no search.
class PrefetchingSearch : public FileSearch {
 public:
  bool Start() { return pending_ = Read(first_); }

  bool Next(SearchRec& rec) final {
    if (pending_) {
      pending_ = false;
      rec = std::move(first_);
      return true;
    }
    return Read(rec);
  }

 protected:
  virtual bool Read(SearchRec& rec) = 0;

 private:
  bool pending_ = false;
  SearchRec first_;
};

// Entries straight from the host folder.
class FolderSearch : public PrefetchingSearch {
 public:
  FolderSearch(DirHandle dir, std::string_view pattern, std::uint32_t attrMask, unsigned details,
               bool driveRoot)
      : dir_(std::move(dir)),
        fd_(dirfd(dir_.get())),
        pattern_(pattern),
        mask_(attrMask),
        details_(details),
        driveRoot_(driveRoot) {}

  // Only this name is looked at (it exists as written).
  void LookUpOnly(std::string hostName) { single_ = std::move(hostName); }

  // Every entry goes into a snapshot that reaches the cache when the folder has been read
  // to its end.
  void Record(std::shared_ptr<FolderSnapshot> snapshot, std::shared_ptr<FolderCache> cache) {
    snapshot_ = std::move(snapshot);
    cache_ = std::move(cache);
  }

 private:
  bool Read(SearchRec& rec) override {
    if (!single_.empty()) {
      const std::string name = std::move(single_);
      single_.clear();
      done_ = true;
      return Take(name.c_str(), DT_UNKNOWN, rec);
    }
    if (done_) return false;
    for (;;) {
      errno = 0;  // readdir tells its end from an error by errno alone
      const dirent* e = readdir(dir_.get());
      if (!e) break;
      if (!Take(e->d_name, e->d_type, rec)) continue;
      if (snapshot_) snapshot_->Add(rec);
      return true;
    }
    done_ = true;
    if (snapshot_ && errno == 0) {
      snapshot_->taken = std::chrono::steady_clock::now();
      cache_->Store(std::move(snapshot_));
    }
    snapshot_.reset();
    return false;
  }

  // Fills rec from one entry; false when the entry is not to be found.
  bool Take(const char* name, unsigned char type, SearchRec& rec) {
    if (IsDots(name) && driveRoot_) return false;
    ToExactSystemName(name, rec.name);
    if (!text::MatchesPattern(text::ShownName(rec.name), pattern_)) return false;
    EntryFacts facts;
    struct stat st;
    bool haveStat = false;
    if (!LookUpKind(fd_, name, type, facts, st, haveStat)) return false;
    std::uint32_t attr = BaseAttributes(name, facts.kind);
    if ((attr & kMasked & ~mask_) != 0) return false;
    LookUpDetails(fd_, name, details_, facts, st, haveStat);
    rec.size = facts.size;
    rec.time = facts.time;
    rec.attr = attr | (facts.readOnly ? std::uint32_t{faReadOnly} : 0u);
    return true;
  }

  DirHandle dir_;
  int fd_;
  std::string pattern_;
  std::uint32_t mask_;
  unsigned details_;
  bool driveRoot_;
  std::string single_;
  bool done_ = false;
  std::shared_ptr<FolderSnapshot> snapshot_;
  std::shared_ptr<FolderCache> cache_;
};

// Entries from an earlier complete read of the unchanged folder.
class SnapshotSearch : public PrefetchingSearch {
 public:
  SnapshotSearch(std::shared_ptr<const FolderSnapshot> snapshot, std::string_view pattern,
                 std::uint32_t attrMask, unsigned details)
      : snapshot_(std::move(snapshot)), pattern_(pattern), mask_(attrMask), details_(details) {}

 private:
  bool Read(SearchRec& rec) override {
    while (next_ < snapshot_->entries.size()) {
      const std::size_t i = next_++;
      const FolderSnapshot::Entry& e = snapshot_->entries[i];
      const std::string_view name = snapshot_->NameOf(i);
      if ((e.attr & kMasked & ~mask_) != 0 ||
          !text::MatchesPattern(text::ShownName(name), pattern_))
        continue;
      // Exactly what a fresh read with these details gives.
      rec.name.assign(name);
      rec.attr = (details_ & kReadOnly) ? e.attr : e.attr & ~faReadOnly;
      rec.size = (details_ & kSize) ? snapshot_->SizeOf(i) : 0;
      rec.time = (details_ & kTime) ? snapshot_->TimeOf(i) : FileTime{};
      return true;
    }
    return false;
  }

  std::shared_ptr<const FolderSnapshot> snapshot_;
  std::string pattern_;
  std::uint32_t mask_;
  unsigned details_;
  std::size_t next_ = 0;
};

template <typename Search>
std::unique_ptr<FileSearch> Started(std::unique_ptr<Search> search) {
  if (!search->Start()) return nullptr;
  return search;
}

}  // namespace

namespace {

// Reads every entry of the folder into the snapshot, looking the entries up on several
// threads: a listing by time or size waits mostly for one stat call per entry, and these go
// on side by side. True when the folder was read to its end.
bool ReadAtOnce(DIR* dir, unsigned details, bool driveRoot, FolderSnapshot& snapshot) {
  const int fd = dirfd(dir);
  text::Lines names;
  std::vector<unsigned char> types;
  errno = 0;  // readdir tells its end from an error by errno alone
  while (const dirent* e = readdir(dir)) {
    if (IsDots(e->d_name) && driveRoot) continue;
    names.push_back(e->d_name);
    types.push_back(e->d_type);
  }
  const bool complete = errno == 0;

  const std::size_t n = names.size();
  std::vector<EntryFacts> facts(n);
  std::vector<char> found(n);
  const auto lookUp = [&](std::size_t from, std::size_t to) {
    std::string name;  // a C string for the calls
    for (std::size_t i = from; i < to; ++i) {
      name.assign(names[i]);
      struct stat st;
      bool haveStat = false;
      found[i] = LookUpKind(fd, name.c_str(), types[i], facts[i], st, haveStat);
      if (found[i]) LookUpDetails(fd, name.c_str(), details, facts[i], st, haveStat);
    }
  };
  // Small folders are not worth a thread.
  const std::size_t threads =
      n < 4096 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  {
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
      helpers.emplace_back(lookUp, n * t / threads, n * (t + 1) / threads);
    }
    lookUp(0, n / threads);
  }

  SearchRec rec;
  std::string hostName;
  for (std::size_t i = 0; i < n; ++i) {
    if (!found[i]) continue;  // gone since the folder was read
    hostName.assign(names[i]);
    ToExactSystemName(hostName, rec.name);
    rec.attr = BaseAttributes(hostName, facts[i].kind) |
               (facts[i].readOnly ? std::uint32_t{faReadOnly} : 0u);
    rec.size = facts[i].size;
    rec.time = facts[i].time;
    snapshot.Add(rec);
  }
  return complete;
}

}  // namespace

std::unique_ptr<FileSearch> OpenEntrySearch(const std::string& hostFolder, std::string hostName,
                                            std::uint32_t attrMask, unsigned details) {
  DirHandle dir(opendir(hostFolder.c_str()));
  if (!dir || hostName.empty()) return nullptr;
  auto search = std::make_unique<FolderSearch>(std::move(dir), "*", attrMask, details, false);
  search->LookUpOnly(std::move(hostName));
  return Started(std::move(search));
}

std::unique_ptr<FileSearch> OpenFolderSearch(const std::string& hostFolder,
                                             std::string_view pattern, std::uint32_t attrMask,
                                             unsigned details, bool driveRoot,
                                             const std::shared_ptr<FolderCache>& cache) {
  if (pattern.empty()) return nullptr;
  DirHandle dir(opendir(hostFolder.c_str()));
  if (!dir) return nullptr;
  const int fd = dirfd(dir.get());
  DIR* const folderStream = dir.get();
  auto search =
      std::make_unique<FolderSearch>(std::move(dir), pattern, attrMask, details, driveRoot);

  // A name without wildcards is looked up directly; only when it does not exist as written
  // do the folder's names have to be read for another spelling of it.
  if (!HasWildcard(pattern)) {
    std::string hostName = Cp932ToUtf8(pattern);
    struct stat st;
    if (fstatat(fd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      search->LookUpOnly(std::move(hostName));
      return Started(std::move(search));
    }
  }

  struct stat folder;
  if (!cache || fstat(fd, &folder) != 0) return Started(std::move(search));
  if (auto snapshot = cache->Find(hostFolder, folder, details)) {
    return Started(
        std::make_unique<SnapshotSearch>(std::move(snapshot), pattern, attrMask, details));
  }
  if (SeesEverything(pattern, attrMask)) {
    auto snapshot = std::make_shared<FolderSnapshot>();
    snapshot->folder = hostFolder;
    snapshot->device = folder.st_dev;
    snapshot->inode = folder.st_ino;
    snapshot->changed = folder.st_mtim;
    snapshot->details = details;
    // A folder's size grows with its entries (some 30 bytes each on common file systems):
    // room reserved by it is only touched as far as it is used, and spares the copies of a
    // growing buffer.
    const auto room = static_cast<std::size_t>(std::max<off_t>(folder.st_size, 0));
    snapshot->names.reserve(room);
    snapshot->entries.reserve(room / 16);
    if (details & (kTime | kSize)) snapshot->sizesAndTimes.reserve(room / 16);
    if ((details & (kTime | kSize | kReadOnly)) == 0) {
      search->Record(std::move(snapshot), cache);
      return Started(std::move(search));
    }
    // Each entry must be looked up: all at once, then served from the snapshot.
    if (ReadAtOnce(folderStream, details, driveRoot, *snapshot)) {
      snapshot->taken = std::chrono::steady_clock::now();
      cache->Store(snapshot);
    }
    return Started(
        std::make_unique<SnapshotSearch>(std::move(snapshot), pattern, attrMask, details));
  }
  return Started(std::move(search));
}

}  // namespace platform::host
