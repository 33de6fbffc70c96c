/*
 * Keeps the file tree as a map from a normalised folder key to that folder's entries. AddFolder,
 * AddFile and Remove edit the map and bump changes. The searches copy matching entries into a
 * VectorSearch that hands them out one by one. Whole files for settings live in the separate files
 * map and are not part of the tree.
 */
#include "platform/fake_system.h"

#include <algorithm>

#include "text/sjis.h"

namespace platform {

namespace {

// Owns its own copy of the records, so editing the tree while a search is open does not change
// what the search returns.
class VectorSearch : public FileSearch {
 public:
  explicit VectorSearch(std::vector<SearchRec> recs) : recs_(std::move(recs)) {}
  bool Next(SearchRec& rec) override {
    if (next_ >= recs_.size()) return false;
    rec = recs_[next_++];
    return true;
  }

 private:
  std::vector<SearchRec> recs_;
  std::size_t next_ = 0;
};

std::string_view TrimSlash(std::string_view p) {
  if (p.size() > 3 && text::EndsWithBackslash(p)) p.remove_suffix(1);
  return p;
}

}  // namespace

std::string FakeSystem::Key(std::string_view path) {
  std::string k = text::ToUpperAscii(TrimSlash(path));
  if (k.size() == 2 && k[1] == ':') k += '\\';
  return k;
}

void FakeSystem::AddFolder(std::string_view path, std::uint32_t attr) {
  const std::string key = Key(path);
  // Adding a folder that already exists changes nothing, not even its attributes or the change
  // count.
  if (folders_.count(key)) return;
  ++changes;
  folders_[key];
  // Roots have no parent list to join, so the recursion stops here.
  if (key.size() <= 3) return;
  const std::string_view trimmed = TrimSlash(path);
  const std::string parent(text::FolderPart(trimmed));
  // The parents are made first, so the parent's list exists before the entry is appended to it.
  AddFolder(parent);
  auto& siblings = folders_[Key(parent)];
  siblings.push_back({std::string(text::NamePart(trimmed)), attr, 0, {2020, 1, 2, 3, 4, 6}});
}

void FakeSystem::AddFile(std::string_view path, std::int64_t size, FileTime time,
                         std::uint32_t attr) {
  // The name is not checked for an existing entry, so adding the same file twice lists it twice.
  const std::string parent(text::FolderPart(path));
  AddFolder(parent);
  ++changes;
  folders_[Key(parent)].push_back({std::string(text::NamePart(path)), attr, size, time});
}

void FakeSystem::Remove(std::string_view path) {
  ++changes;
  const std::string_view trimmed = TrimSlash(path);
  auto& siblings = folders_[Key(text::FolderPart(trimmed))];
  const std::string name(text::NamePart(trimmed));
  // Names are compared without regard to case. Only the folder's own key is erased, so the keys of
  // folders deeper down stay in the map.
  std::erase_if(siblings, [&](const Entry& e) { return text::EqualsIgnoreCase(e.name, name); });
  folders_.erase(Key(trimmed));
}

void FakeSystem::Deny(std::string_view folder) { denied_.push_back(Key(folder)); }

// The details argument is ignored. An empty result gives nullptr rather than an empty search.
std::unique_ptr<FileSearch> FakeSystem::FindFirst(std::string_view pathPattern,
                                                  std::uint32_t attrMask, unsigned) {
  ++searchesOpened;
  const std::string folder(text::FolderPart(pathPattern));
  const std::string pattern(text::NamePart(pathPattern));
  auto it = folders_.find(Key(folder));
  if (pattern.empty() || it == folders_.end()) return nullptr;
  std::vector<SearchRec> found;
  const bool root = Key(folder).size() <= 3;
  const auto add = [&](const Entry& e) {
    // Hidden, system, volume and directory bits must all be allowed by attrMask. Other bits, such
    // as archive, never exclude an entry. So "." and ".." appear only when faDirectory is in the
    // mask.
    const std::uint32_t special = e.attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    if ((special & ~attrMask) != 0) return;
    if (!text::MatchesPattern(e.name, pattern)) return;
    found.push_back({e.name, e.attr, e.size, e.time});
  };
  add({".", faDirectory, 0, {2020, 1, 2, 3, 4, 6}});
  if (!root) add({"..", faDirectory, 0, {2020, 1, 2, 3, 4, 6}});
  for (const Entry& e : it->second) add(e);
  if (found.empty()) return nullptr;
  return std::make_unique<VectorSearch>(std::move(found));
}

// Finds the first entry whose name matches exactly, ignoring case, with no wildcards and no dot
// entries.
std::unique_ptr<FileSearch> FakeSystem::FindName(std::string_view path, std::uint32_t attrMask,
                                                 unsigned) {
  ++searchesOpened;
  const std::string_view trimmed = TrimSlash(path);
  const std::string_view name = text::NamePart(trimmed);
  auto it = folders_.find(Key(text::FolderPart(trimmed)));
  if (name.empty() || it == folders_.end()) return nullptr;
  for (const Entry& e : it->second) {
    const std::uint32_t special = e.attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    if ((special & ~attrMask) != 0 || !text::EqualsIgnoreCase(e.name, name)) continue;
    return std::make_unique<VectorSearch>(std::vector<SearchRec>{{e.name, e.attr, e.size, e.time}});
  }
  return nullptr;
}

std::string FakeSystem::FolderState(std::string_view dir) {
  const std::string key = Key(dir);
  if (!folders_.count(key)) return {};
  // The count is global, so a change in any folder alters the state of every folder. An example
  // result is C:\A|3.
  return key + "|" + std::to_string(changes);
}

std::unique_ptr<System::ChangeWatch> FakeSystem::WatchChanges(std::string_view dir) {
  struct Watch : ChangeWatch {
    explicit Watch(std::shared_ptr<bool> seen) : seen_(std::move(seen)) {}
    bool Changed() override { return *seen_; }
    std::shared_ptr<bool> seen_;
  };
  // Every watch shares the changeSeen flag, so setting it to true makes all the watches report a
  // change. Returning nullptr here imitates a host that cannot watch.
  if (!watchable || !folders_.count(Key(dir))) return nullptr;
  return std::make_unique<Watch>(changeSeen);
}

bool FakeSystem::SetCurrentDir(std::string_view dir) {
  const std::string key = Key(dir);
  // Denial is checked by key, so letter case and a trailing backslash do not matter. The current
  // folder keeps the case it was given in.
  if (!folders_.count(key) || std::count(denied_.begin(), denied_.end(), key)) return false;
  currentDir = std::string(TrimSlash(dir));
  return true;
}

std::string FakeSystem::ResolveTypedFolder(std::string_view typed) {
  std::string folder(typed);
  // Only a folder known to the tree gets the backslash; any other text comes back unchanged.
  if (folders_.count(Key(folder)) && !text::EndsWithBackslash(folder)) folder += '\\';
  return folder;
}

std::string FakeSystem::SettingsFile(std::string_view name) {
  const std::string folder =
      settingsFolder.empty() ? std::string(text::FolderPart(exePath)) : settingsFolder;
  return folder + std::string(name);
}

ShellResult FakeSystem::ShellExecute(std::string_view file, std::string_view parameters) {
  executed.emplace_back(file, parameters);
  return shellResult ? shellResult(file) : ShellResult{true, 0};
}

// Looks only in the files map, by exact and case-sensitive path, and never in the folder tree.
bool FakeSystem::FileExists(std::string_view path) { return files.count(std::string(path)) > 0; }

std::optional<std::string> FakeSystem::ReadWholeFile(std::string_view path, std::size_t maxBytes) {
  auto it = files.find(std::string(path));
  // A file larger than maxBytes reads as absent, the same as a missing one.
  if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
  return it->second;
}

bool FakeSystem::WriteWholeFile(std::string_view path, std::string_view bytes) {
  if (std::count(unwritable.begin(), unwritable.end(), std::string(path))) return false;
  files[std::string(path)] = std::string(bytes);
  return true;
}

}  // namespace platform
