/*
 * Implements the System interface on Linux, translating each system path (drive letters,
 * backslashes, code page 932) to a host path through paths_, and host results back again. paths_
 * also keeps the current folder as a host path, so relative names resolve against that stored
 * folder while the process itself sits at "/". Folder searches share one FolderCache only while
 * tokens from ShareFolderReads are alive; releasing the last token swaps in an empty cache.
 * SettingsFile records where settings live, and WriteWholeFile reads that record, so SettingsFile
 * must run first for the configuration folder to be made on the first save. Change detection comes
 * either as a FolderState key built from the folder's identity and modification time, or as an
 * inotify watch.
 */
#include "platform/linux/linux_system.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/codec.h"
#include "platform/linux/desktop_dir.h"
#include "platform/linux/folder_cache.h"
#include "platform/linux/folder_search.h"
#include "platform/linux/handles.h"
#include "platform/linux/shell_execute.h"
#include "platform/linux/whole_file.h"
#include "text/sjis.h"

namespace platform {

std::string ExeHostPath() {
  // readlink writes no NUL and returns the length; a failure or zero length gives an empty string,
  // which ExePath and SettingsFile treat as unknown.
  std::string buf(PATH_MAX, '\0');
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

namespace {

// True for "c:" or "D:\x", which are already system paths: the constructor only converts their
// encoding instead of resolving them as host paths.
bool NamesDrive(std::string_view arg) {
  return arg.size() >= 2 && arg[1] == ':' &&
         ((arg[0] >= 'a' && arg[0] <= 'z') || (arg[0] >= 'A' && arg[0] <= 'Z'));
}

}  // namespace

// Delegates with the drive map loaded from the host; the other constructor takes a map directly.
LinuxSystem::LinuxSystem(int argc, char** argv, std::function<bool()> shiftDown)
    : LinuxSystem(argc, argv, std::move(shiftDown), host::LoadDriveMap()) {}

LinuxSystem::LinuxSystem(int argc, char** argv, std::function<bool()> shiftDown,
                         host::DriveMap drives)
    : paths_(std::move(drives)),
      shiftDown_(std::move(shiftDown)),
      folders_(std::make_shared<host::FolderCache>()) {
  // Taken now: a relative argument means the folder the program was started in.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.empty() || NamesDrive(arg)) {
      args_.push_back(Utf8ToCp932(arg));
    } else {
      args_.push_back(paths_.ToSystem(arg));
    }
  }
}

std::uint32_t LinuxSystem::GetLogicalDrives() { return paths_.Drives().Mask(); }

std::optional<std::vector<GoneDrive>> LinuxSystem::FollowMounts() {
  const std::uint32_t before = paths_.Drives().Mask();
  const auto went = paths_.Drives().Follow(host::LoadVolumeRoots());
  // nullopt only when the drive mask is unchanged and no drive went; drives that were only added
  // give an empty list.
  if (paths_.Drives().Mask() == before && went.empty()) return std::nullopt;
  std::vector<GoneDrive> gone;
  for (const auto& [letter, root] : went) {
    // Takes the parent of the former root: "/media/usb" gives "/media", while "/usb" has its slash
    // at 0, which max raises to 1, giving "/".
    const std::string parent = root.substr(0, std::max<std::size_t>(1, root.rfind('/')));
    gone.push_back({letter, WithoutTrailingBackslash(SystemPath(parent))});
  }
  return gone;
}

std::unique_ptr<FileSearch> LinuxSystem::FindFirst(std::string_view pathPattern,
                                                   std::uint32_t attrMask, unsigned details) {
  // Splits after the last \, / or :, so "C:\dir\*.txt" gives folder "C:\dir\" and pattern "*.txt",
  // and "C:*.txt" gives folder "C:" and pattern "*.txt".
  const std::size_t cut = text::LastDelimiter(pathPattern, "\\/:");
  const std::string_view folder = cut == text::npos ? "" : pathPattern.substr(0, cut + 1);
  const std::string_view pattern = pathPattern.substr(folder.size());
  if (pattern.empty()) return nullptr;
  std::optional<std::string> hostFolder =
      folder.empty() ? paths_.CurrentDir() : paths_.ToHost(folder);
  if (!hostFolder || hostFolder->empty()) return nullptr;
  // Drops a trailing slash, but keeps "/" itself for the root.
  if (hostFolder->size() > 1 && hostFolder->back() == '/') hostFolder->pop_back();
  // The cache is handed over only while a ShareFolderReads token is alive; otherwise each search
  // reads the folder afresh.
  return host::OpenFolderSearch(*hostFolder, pattern, attrMask, details,
                                paths_.NamesDriveRoot(folder),
                                sharedReads_ > 0 ? folders_ : nullptr);
}

std::unique_ptr<FileSearch> LinuxSystem::FindName(std::string_view path, std::uint32_t attrMask,
                                                  unsigned details) {
  // Exactly the named entry: no other entry answers for it.
  std::optional<std::string> host = paths_.ToHost(path);
  if (!host) return nullptr;
  if (host->size() > 1 && host->back() == '/') host->pop_back();
  // "/a/b" splits into "/a" and "b", and "/b" into "/" and "b"; "/" has nothing after its slash
  // and yields no search.
  const std::size_t slash = host->rfind('/');
  if (slash == std::string::npos || slash + 1 == host->size()) return nullptr;  // a root
  return host::OpenEntrySearch(slash == 0 ? std::string("/") : host->substr(0, slash),
                               host->substr(slash + 1), attrMask, details);
}

std::shared_ptr<const void> LinuxSystem::ShareFolderReads() {
  ++sharedReads_;
  // An aliasing token: the deleter never frees this, it only counts down, so every token must be
  // dropped before the LinuxSystem goes. Searches already holding the old cache keep it.
  return std::shared_ptr<const void>(this, [this](const void*) {
    // The last token gone: forget the read, so the next listing sees every change.
    if (--sharedReads_ == 0) folders_ = std::make_shared<host::FolderCache>();
  });
}

std::string LinuxSystem::FolderState(std::string_view dir) {
  const std::optional<std::string> hostDir = paths_.ToHost(dir);
  struct stat st;
  // An empty key means no usable state: the path cannot be translated, the entry is missing or not
  // a folder, or host::ChangedJustNow flags its modification time.
  if (!hostDir || stat(hostDir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      host::ChangedJustNow(st.st_mtim)) {
    return {};
  }
  // Adding, removing or renaming an entry moves the folder's modification time.
  return *hostDir + '|' + std::to_string(st.st_dev) + '|' + std::to_string(st.st_ino) + '|' +
         std::to_string(st.st_mtim.tv_sec) + '|' + std::to_string(st.st_mtim.tv_nsec);
}

namespace {

class InotifyWatch : public System::ChangeWatch {
 public:
  // Non-blocking, so Changed can poll without waiting; a failed init leaves fd_ not ok, and Watch
  // then returns false.
  InotifyWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  // Whether dir's entries and dir itself are watched from now on.
  bool Watch(const std::string& dir) {
    constexpr std::uint32_t kEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                      IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                      IN_MOVE_SELF | IN_ONLYDIR;
    // IN_ONLYDIR makes adding the watch fail on anything but a folder.
    return fd_.ok() && inotify_add_watch(fd_.get(), dir.c_str(), kEvents) >= 0;
  }
  bool Changed() override {
    // Once a change has been seen it is reported on every later call; the events read are
    // discarded without being parsed.
    if (changed_) return true;
    // Any event at all, or one the queue had no room for; the descriptor never blocks.
    alignas(inotify_event) char events[4096];
    changed_ = read(fd_.get(), events, sizeof events) != -1 || errno != EAGAIN;
    return changed_;
  }

 private:
  host::UniqueFd fd_;
  bool changed_ = false;
};

}  // namespace

std::unique_ptr<System::ChangeWatch> LinuxSystem::WatchChanges(std::string_view dir) {
  const std::optional<std::string> hostDir = paths_.ToHost(dir);
  auto watch = std::make_unique<InotifyWatch>();
  // nullptr when the path cannot be translated or the watch cannot be added, so a caller never
  // gets a watch that cannot fire.
  if (!hostDir || !watch->Watch(*hostDir)) return nullptr;
  return watch;
}

bool LinuxSystem::SetCurrentDir(std::string_view dir) {
  const std::optional<std::string> hostDir = paths_.ToHost(dir);
  if (!hostDir) return false;
  // Opening for reading first: a folder that cannot be listed cannot be shown either.
  const host::UniqueFd fd(open(hostDir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.ok()) return false;
  // Held as a path, not as the process's current folder, so that the volume on show can still
  // be unmounted; started programs begin in it.
  paths_.SetCurrentDir(*hostDir);
  // The process moves to "/" only after the new folder is recorded, so it holds no folder open on
  // the volume being shown.
  if (chdir("/") != 0) return false;
  return true;
}

std::string LinuxSystem::GetCurrentDir() {
  // An empty stored path falls back to "C:\", which WithoutTrailingBackslash leaves whole because
  // it is only three characters long.
  const std::string& cwd = paths_.CurrentDir();
  // A current folder that was removed has no path; its drive's root is the nearest place.
  return WithoutTrailingBackslash(cwd.empty() ? std::string("C:\\") : paths_.ToSystem(cwd));
}

std::string LinuxSystem::ExePath() {
  const std::string exe = ExeHostPath();
  return exe.empty() ? std::string() : paths_.ToSystem(exe);
}

std::string LinuxSystem::SettingsFile(std::string_view name) {
  const std::string exe = ExeHostPath();
  const std::size_t slash = exe.rfind('/');
  // With no slash, including when the executable path is unknown, the folder is "."; otherwise the
  // folder keeps its trailing slash.
  const std::string exeDir = slash == std::string::npos ? "." : exe.substr(0, slash + 1);
  // Stored so that WriteWholeFile can recognise the settings file and know whether it lies under
  // the configuration home.
  settingsPlace_ = host::ChooseSettingsPlace(exeDir, name, host::HostConfigHome());
  settingsFile_ = paths_.ToSystem(settingsPlace_.file);
  return settingsFile_;
}

// Returns a copy of the arguments as converted at construction.
std::vector<std::string> LinuxSystem::Args() { return args_; }

std::string LinuxSystem::ResolveTypedFolder(std::string_view typed) {
  const std::optional<std::string> host = paths_.ResolveTyped(typed);
  struct stat st;
  // Anything that does not resolve to an existing folder comes back exactly as typed.
  if (!host || stat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string(typed);
  std::string folder = paths_.ToSystem(*host);
  // A folder that is found always ends in a backslash, for example "C:\dir\".
  if (!text::EndsWithBackslash(folder)) folder += '\\';
  return folder;
}

std::string LinuxSystem::DesktopDir() {
  const std::string desktop = host::HostDesktopDir();
  if (desktop.empty()) return {};
  return WithoutTrailingBackslash(paths_.ToSystem(desktop));
}

// Without a callback, Shift counts as up.
bool LinuxSystem::IsShiftDown() { return shiftDown_ && shiftDown_(); }

ShellResult LinuxSystem::ShellExecute(std::string_view file, std::string_view parameters) {
  return host::ShellOpenOnHost(paths_, file, parameters);
}

bool LinuxSystem::FileExists(std::string_view path) {
  const std::optional<std::string> hostPath = paths_.ToHost(path);
  struct stat st;
  // False for folders as well as for paths that are missing or cannot be translated.
  return hostPath && stat(hostPath->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<std::string> LinuxSystem::ReadWholeFile(std::string_view path, std::size_t maxBytes) {
  const std::optional<std::string> hostPath = paths_.ToHost(path);
  if (!hostPath) return std::nullopt;
  return host::ReadHostFile(*hostPath, maxBytes);
}

bool LinuxSystem::WriteWholeFile(std::string_view path, std::string_view bytes) {
  // An installed copy's configuration folder is made when its settings are first saved.
  if (settingsPlace_.inConfigHome && path == settingsFile_) {
    // Matches only the exact string SettingsFile returned; MakeFolders gets everything before the
    // last slash of the host file.
    const std::string& file = settingsPlace_.file;
    if (!host::MakeFolders(file.substr(0, file.rfind('/')))) return false;
  }
  const std::optional<std::string> hostPath = paths_.ToHost(path);
  return hostPath && host::WriteHostFileAtomically(*hostPath, bytes);
}

std::optional<std::string> LinuxSystem::HostPath(std::string_view systemPath) const {
  return paths_.ToHost(systemPath);
}

std::string LinuxSystem::SystemPath(std::string_view hostPath) const {
  return paths_.ToSystem(hostPath);
}

std::string LinuxSystem::WithoutTrailingBackslash(std::string path) {
  // Keeps a drive root such as "C:\" (three characters) intact, while "C:\dir\" becomes "C:\dir".
  if (path.size() > 3 && text::EndsWithBackslash(path)) path.pop_back();
  return path;
}

}  // namespace platform
