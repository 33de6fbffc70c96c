/*
 * Runs a program without a shell and gathers its standard output through a pipe. ProgramOutput
 * builds a null-terminated argv and a close-on-exec pipe. Through SpawnActions, which destroys the
 * file actions only when their init succeeded, it sends the child's stdout into the pipe and its
 * stderr to /dev/null. The parent reads to end of file, then reaps the child; the output is
 * returned only on exit status 0.
 */
#include "platform/linux/program_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/handles.h"

namespace platform::host {

namespace {

class SpawnActions {
 public:
  SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

}  // namespace

std::optional<std::string> ProgramOutput(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd readEnd(fds[0]);
  UniqueFd writeEnd(fds[1]);
  SpawnActions actions;
  // The descriptor that dup2 makes carries no close-on-exec flag, so only stdout keeps the pipe
  // open across the exec.
  if (!actions.ok() || posix_spawn_file_actions_adddup2(actions.get(), fds[1], 1) != 0 ||
      posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0) != 0) {
    return std::nullopt;
  }
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], actions.get(), nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  // Our copy of the write end must close, or the read loop never sees end of file.
  writeEnd.Close();
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(readEnd.get(), buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace platform::host
