#include "platform/linux/folder_watch.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>

#include <array>
#include <cstdint>

#include "platform/linux/linux_system.h"

namespace platform {

namespace {

// What changes a folder's lines: entries come, go or are renamed; and the folder itself going
// (removed, renamed, its volume unmounted).
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// And an entry's size or time: written or touched. A file being written counts when it is
// closed, so a long download wakes no one while it grows.
constexpr std::uint32_t kContentEvents = IN_CLOSE_WRITE | IN_ATTRIB;

void Add(int poll, int fd, std::uint32_t events) {
  epoll_event ev{};
  ev.events = events;
  ev.data.fd = fd;
  epoll_ctl(poll, EPOLL_CTL_ADD, fd, &ev);
}

}  // namespace

LinuxFolderWatch::LinuxFolderWatch(LinuxSystem& system)
    : system_(system),
      poll_(epoll_create1(EPOLL_CLOEXEC)),
      inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      mounts_(open("/proc/self/mounts", O_RDONLY | O_CLOEXEC)),
      timer_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (!poll_.ok()) return;
  if (inotify_.ok()) Add(poll_.get(), inotify_.get(), EPOLLIN);
  if (timer_.ok()) Add(poll_.get(), timer_.get(), EPOLLIN);
}

bool LinuxFolderWatch::Watch(std::string_view folder, bool contents) {
  if (!mountsAdded_ && mounts_.ok() && poll_.ok()) {
    // The table signals a change with a priority event; edge-triggered, each change is told
    // once (and the first look at it once, which catches up with the start).
    Add(poll_.get(), mounts_.get(), EPOLLIN | EPOLLPRI | EPOLLET);
    mountsAdded_ = true;
  }
  if (!inotify_.ok()) return false;
  const std::optional<std::string> host = system_.HostPath(folder);
  const std::uint32_t events = kFolderEvents | (contents ? kContentEvents : 0);
  const int wd = host ? inotify_add_watch(inotify_.get(), host->c_str(), events) : -1;
  // The same folder keeps its watch; another one's is given up.
  if (folder_ >= 0 && folder_ != wd) inotify_rm_watch(inotify_.get(), folder_);
  folder_ = wd;
  DrainFolderEvents();
  return wd >= 0;
}

void LinuxFolderWatch::Stop() {
  if (folder_ >= 0) inotify_rm_watch(inotify_.get(), folder_);
  folder_ = -1;
  DrainFolderEvents();
}

void LinuxFolderWatch::WakeAfter(std::chrono::milliseconds delay) {
  if (!timer_.ok()) return;
  itimerspec when{};
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
  // Zero disarms a timer: the nearest moment stands for "now".
  when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  if (ns <= 0) when.it_value.tv_nsec = 1;
  timerfd_settime(timer_.get(), 0, &when, nullptr);
}

bool LinuxFolderWatch::DrainFolderEvents() {
  bool ours = false;
  alignas(inotify_event) std::array<char, 16384> buffer;
  for (;;) {
    const ssize_t n = read(inotify_.get(), buffer.data(), buffer.size());
    if (n <= 0) return ours;
    for (ssize_t at = 0; at < n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // An overflowed queue lost events of the folder too.
      if ((ev->mask & IN_Q_OVERFLOW) != 0 || (folder_ >= 0 && ev->wd == folder_)) ours = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
    }
  }
}

void LinuxFolderWatch::Dispatch() {
  std::array<epoll_event, 4> ready{};
  const int n = epoll_wait(poll_.get(), ready.data(), static_cast<int>(ready.size()), 0);
  bool folder = false, mounts = false, wake = false;
  for (int i = 0; i < n; ++i) {
    const int fd = ready[static_cast<std::size_t>(i)].data.fd;
    if (fd == inotify_.get()) folder = DrainFolderEvents();
    if (fd == mounts_.get()) mounts = true;
    if (fd == timer_.get()) {
      std::uint64_t expirations = 0;
      wake = read(timer_.get(), &expirations, sizeof expirations) > 0;
    }
  }
  // A volume that went is told before its folder's own events, so the list goes above it.
  if (mounts) {
    if (const auto gone = system_.FollowMounts(); gone && onDrivesChanged) onDrivesChanged(*gone);
  }
  if (folder && onFolderChanged) onFolderChanged();
  if (wake && onWake) onWake();
}

}  // namespace platform
