// The time from a file created by this program to its line on zunt's screen: the top rows of
// the window (where the new name sorts in) are read back from the X server until their pixels
// change. For each window in turn, alternating: wait until the window is still, create the file,
// optionally run a command at once (a key press through xdotool: F5 for a zunt that does not
// watch), and time the change. Prints each window's median in milliseconds.
// Usage: line_timer RUNS WINDOW FOLDER [COMMAND...] [-- WINDOW FOLDER [COMMAND...]]...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 100;  // the menu bar and the first lines

struct Target {
  Window window = 0;
  std::string folder;
  std::vector<char*> command;  // empty: none; else null-terminated
};

// The top rows as the X server holds them.
std::string Grab(Display* dpy, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) return {};
  XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(std::min(a.height, kRows)), AllPlanes, ZPixmap);
  if (!image) return {};
  std::string bytes(image->data, static_cast<std::size_t>(image->bytes_per_line) *
                                     static_cast<std::size_t>(image->height));
  XDestroyImage(image);
  return bytes;
}

pid_t Spawn(const std::vector<char*>& argv) {
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One run: -1 when the line did not come within five seconds.
double TimeOne(Display* dpy, const Target& t, int serial) {
  // The command's key goes to the window that has the focus.
  if (!t.command.empty()) {
    XSetInputFocus(dpy, t.window, RevertToParent, CurrentTime);
    XSync(dpy, False);
  }
  // Still for 0.8 s: a window that watches has no update pending or cooling down.
  std::string before = Grab(dpy, t.window);
  for (auto stillSince = Clock::now();
       Clock::now() - stillSince < std::chrono::milliseconds(800);) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string now = Grab(dpy, t.window);
    if (now != before) {
      before = std::move(now);
      stillSince = Clock::now();
    }
  }
  // Each new name sorts before the last one, just below the parent line.
  char name[32];
  std::snprintf(name, sizeof name, "/0-%06d", 999999 - serial);
  const std::string path = t.folder + name;
  const auto start = Clock::now();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  (void)!write(fd, "x", 1);
  close(fd);
  const pid_t helper = t.command.empty() ? -1 : Spawn(t.command);
  double ms = -1;
  while (Clock::now() - start < std::chrono::seconds(5)) {
    if (Grab(dpy, t.window) != before) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (helper > 0) waitpid(helper, nullptr, 0);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: line_timer RUNS WINDOW FOLDER [COMMAND...] [-- ...]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Target> targets;
  for (int i = 2; i < argc;) {
    Target t;
    t.window = static_cast<Window>(std::strtoul(argv[i], nullptr, 0));
    t.folder = argv[i + 1];
    for (i += 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) t.command.push_back(argv[i]);
    if (!t.command.empty()) t.command.push_back(nullptr);
    if (i < argc) ++i;
    targets.push_back(std::move(t));
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 1;
  std::vector<std::vector<double>> times(targets.size());
  int serial = 0, lost = 0;
  for (int r = 0; r < runs; ++r) {
    for (std::size_t k = 0; k < targets.size(); ++k) {
      const double ms = TimeOne(dpy, targets[k], serial++);
      if (ms < 0) {
        ++lost;
      } else {
        times[k].push_back(ms);
      }
    }
  }
  for (const auto& t : times) std::printf("%.1f ", Median(t));
  std::printf("%d\n", lost);
  XCloseDisplay(dpy);
  return 0;
}
