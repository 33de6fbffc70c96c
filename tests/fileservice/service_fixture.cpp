/*
 * Runs the file-operation service against real temporary folders with faults it can be given.
 * FaultyCalls sits between the service and the host calls: each wrapped call first asks its hook,
 * fails with the hook's error if that is nonzero, and otherwise passes through, while it counts
 * flushes, records the highest descriptor and logs flushes, renames and links. ReadTree takes a
 * snapshot of a tree that tests compare before and after a request. RunTool and HaveTool run
 * outside programs. The fixture turns host paths into the service's form, makes files with known
 * times, finds a second file system and removes its mounts and folders when it is destroyed.
 */
#include "tests/fileservice/service_fixture.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/linux/handles.h"

namespace platform {

ssize_t FaultyCalls::CopyRange(int in, int out, std::size_t length) {
  if (beforeData) {
    // The hook's error is returned negated, so a beforeData that gives ENOSPC fails this piece
    // with -ENOSPC. The same hook guards both CopyRange and Write, so a test that counts pieces
    // counts both kinds.
    if (const int error = beforeData()) return -error;
  }
  return HostCalls::CopyRange(in, out, length);
}

ssize_t FaultyCalls::Write(int fd, const void* buffer, std::size_t length) {
  if (beforeData) {
    if (const int error = beforeData()) return -error;
  }
  return HostCalls::Write(fd, buffer, length);
}

int FaultyCalls::OpenAt(int dir, const char* name, int flags, mode_t mode) {
  if (beforeOpen) {
    if (const int error = beforeOpen(name)) return -error;
  }
  const int fd = HostCalls::OpenAt(dir, name, flags, mode);
  // The descriptor is opened first and then closed when it reaches the limit, so the service sees
  // -EMFILE as if the process were out of descriptors. For example, with fdLimit 69 a descriptor
  // of 69 or above fails. highestFd records only descriptors that were kept.
  if (fdLimit > 0 && fd >= fdLimit) {
    close(fd);
    return -EMFILE;
  }
  highestFd = std::max(highestFd, fd);
  return fd;
}

int FaultyCalls::Syncfs(int fd) {
  // The count and the hook come before the real flush, so beforeSync sees the tree exactly as the
  // service left it before flushing. The hook cannot fail the call.
  ++syncs;
  if (beforeSync) beforeSync();
  return HostCalls::Syncfs(fd);
}

int FaultyCalls::Fsync(int fd) {
  // The entry is logged before the hook runs, so a flush the hook fails still appears in the log.
  log.push_back("Fsync");
  if (beforeFsync) {
    if (const int error = beforeFsync()) return -error;
  }
  return HostCalls::Fsync(fd);
}

int FaultyCalls::RenameAt(int fromDir, const char* from, int toDir, const char* to,
                          unsigned flags) {
  // The entry is logged before the hook, so a rename refused with EXDEV is still recorded with its
  // target.
  log.push_back(std::string("RenameAt ") + to);
  if (beforeRename) {
    if (const int error = beforeRename(from, to)) return -error;
  }
  return HostCalls::RenameAt(fromDir, from, toDir, to, flags);
}

int FaultyCalls::LinkFd(int fd, int dir, const char* name) {
  log.push_back(std::string("LinkFd ") + name);
  return HostCalls::LinkFd(fd, dir, name);
}

int FaultyCalls::SetXattr(int fd, const char* link, const char* name, const std::string& value) {
  if (beforeXattr) {
    if (const int error = beforeXattr()) return -error;
  }
  return HostCalls::SetXattr(fd, link, name, value);
}

off_t FaultyCalls::Seek(int fd, off_t offset, int whence) {
  // Only SEEK_DATA and SEEK_HOLE reach the hook; ordinary seeks always pass through.
  if (beforeSeekData && (whence == SEEK_DATA || whence == SEEK_HOLE)) {
    if (const int error = beforeSeekData()) return -error;
  }
  return HostCalls::Seek(fd, offset, whence);
}

Canceller::Canceller(ui::HeadlessFileOpDialogs& dialogs, FaultyCalls& calls, int atPiece) {
  // The dialogs hand over the channel once they follow the operation. beforeData counts pieces
  // and, on the atPiece-th, blocks on the shared future until that happens, then cancels. Both
  // lambdas capture this, so the Canceller must outlive the operation.
  dialogs.onFollow = [this](FileOpChannel& channel) { channel_.set_value(&channel); };
  calls.beforeData = [this, atPiece] {
    // The work may reach here before the dialogs follow it: wait for them.
    if (++pieces_ == atPiece) following_.get()->Cancel();
    return 0;
  };
}

namespace {

// Reads entries with lstat, so links are recorded, not followed. Keys are paths below the root
// joined with '/', and the root itself is stored under "". A path that cannot be read is left out.
// The mode keeps only the low 07777 bits and the time keeps whole seconds. A pipe is 'p' and any
// other kind is 's'.
void Read(const std::string& root, const std::string& below, TreeState& tree) {
  const std::string path = below.empty() ? root : root + "/" + below;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  EntryState e;
  e.mode = st.st_mode & 07777;
  e.mtime = st.st_mtim.tv_sec;
  if (S_ISDIR(st.st_mode)) {
    e.kind = 'd';
    for (const auto& child : std::filesystem::directory_iterator(path)) {
      Read(root, (below.empty() ? "" : below + "/") + child.path().filename().string(), tree);
    }
  } else if (S_ISLNK(st.st_mode)) {
    e.kind = 'l';
    e.content = std::filesystem::read_symlink(path).string();
  } else if (S_ISREG(st.st_mode)) {
    e.kind = 'f';
    e.content = testing_support::ReadHostFile(path);
  } else {
    e.kind = S_ISFIFO(st.st_mode) ? 'p' : 's';
  }
  tree[below] = e;
}

}  // namespace

TreeState ReadTree(const std::string& root) {
  TreeState tree;
  Read(root, "", tree);
  return tree;
}

std::ostream& operator<<(std::ostream& os, const EntryState& e) {
  // Content is cut to its first 40 characters so that failure messages stay short.
  return os << e.kind << " " << std::oct << e.mode << std::dec << " " << e.mtime << " ["
            << e.content.substr(0, 40) << "]";
}

ToolRun RunTool(const std::vector<std::string>& argv, const std::string& input,
                const std::string& cwd) {
  int in[2], out[2];
  // Both pipes are close-on-exec, so only the ends copied onto 0 and 1 survive into the program.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // Exit status 126 means the folder could not be entered and 127 means the program could not be
    // started; both come back in status.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // All input is written before any output is read. Closing the write end afterwards gives the
  // program end of input.
  for (std::size_t put = 0; put < input.size();) {
    const ssize_t n = write(in[1], input.data() + put, input.size() - put);
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  close(in[1]);
  ToolRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal reports -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool HaveTool(const char* name) {
  const char* path = std::getenv("PATH");
  // An unset PATH falls back to the two usual folders. An empty component yields "/name".
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

FileService::FileService() = default;

FileService::~FileService() {
  // Detached unmounts remove the mounts even while they are busy. remove_all takes an error_code
  // so the destructor does not throw.
  for (const std::string& point : mounts_) umount2(point.c_str(), MNT_DETACH);
  std::error_code ec;
  for (const std::string& folder : shmFolders_) std::filesystem::remove_all(folder, ec);
}

int FileService::Perform(std::uint32_t operation, const std::vector<std::string>& hostSources,
                         const std::string& hostDestination, std::uint32_t flags) {
  // An empty destination, as for deletes, stays empty rather than being converted to the service's
  // path form.
  FileOpRequest request{operation, {}, hostDestination.empty() ? "" : Sys(hostDestination), flags};
  for (const std::string& source : hostSources) request.sources.push_back(Sys(source));
  return ops.Perform(request);
}

std::string FileService::Make(std::string_view name, std::string_view bytes, mode_t mode) {
  // The access time is kOld and the modification time is kOld plus the byte count. For example, a
  // 4-byte file gets kOld + 4, so files of different sizes get different times that ReadTree
  // compares.
  static constexpr std::int64_t kOld = 1'500'000'000;
  std::filesystem::create_directories(std::filesystem::path(tmp / name).parent_path());
  const std::string path = tmp.CreateFile(name, bytes);
  chmod(path.c_str(), mode);
  const timespec times[2] = {{kOld, 0}, {kOld + static_cast<std::int64_t>(bytes.size()), 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
  return path;
}

std::optional<std::string> FileService::OtherFileSystem(std::size_t bytes) {
  struct stat here, there;
  stat(tmp.path().c_str(), &here);
  // The folder name counts the mounts made so far, so successive successful calls get other0,
  // other1 and so on.
  const std::string point = tmp.CreateDir("other" + std::to_string(mounts_.size()));
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) == 0) {
    mounts_.push_back(point);
    return point;
  }
  std::string shm = "/dev/shm/zunt-test-XXXXXX";
  // /dev/shm is used only when mounting fails and it lies on a different device from the test
  // folder.
  if (stat("/dev/shm", &there) == 0 && there.st_dev != here.st_dev && mkdtemp(shm.data())) {
    chmod(shm.c_str(), 0777);
    shmFolders_.push_back(shm);
    return shm;
  }
  return std::nullopt;
}

std::vector<FileOpQuestion> FileService::Questions() const {
  std::vector<FileOpQuestion> asked;
  // Kinds are kept in the order the prompts were asked.
  for (const FileOpPrompt& prompt : dialogs.prompts) asked.push_back(prompt.question);
  return asked;
}

}  // namespace platform
