// Starts programs and measures the time until each one's first top-level window is usable:
// mapped, titled and painted (the first drawing into it, seen through the DAMAGE extension),
// watching the root window of the X server in DISPLAY (run it without a window manager). A
// program given after "-x" is timed until it exits instead, its output going to /dev/null.
// Usage: map_timer [--rss] RUNS PROGRAM [ARGS...] [-- [-x] PROGRAM [ARGS...]]...
// The runs alternate between the programs, so all meet the same load. Prints each program's
// median in milliseconds; with --rss, "ms:MB" with the median peak resident memory, taken a
// moment after the window became usable.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

// After the standard headers: Xlibint.h defines min and max as macros.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>
#undef min
#undef max

extern char** environ;

namespace {

struct Program {
  char** argv;
  bool untilExit;
};

struct Sample {
  double ms = -1;
  double rssMb = 0;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The DAMAGE extension spoken directly (its client library is not needed for two requests):
// a damage object on a window reports the first drawing into it.
class Damage {
 public:
  explicit Damage(Display* dpy) : dpy_(dpy) {
    int error = 0;
    if (!XQueryExtension(dpy, DAMAGE_NAME, &opcode_, &event_, &error)) return;
    XESetWireToEvent(dpy, event_ + XDamageNotify, &Damage::WireToEvent);
    LockDisplay(dpy);
    xDamageQueryVersionReq* req;
    GetReq(DamageQueryVersion, req);
    req->reqType = static_cast<CARD8>(opcode_);
    req->damageReqType = X_DamageQueryVersion;
    req->majorVersion = 1;
    req->minorVersion = 1;
    xDamageQueryVersionReply reply;
    ok_ = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue) != 0;
    UnlockDisplay(dpy);
    SyncHandle();
  }

  bool Ok() const { return ok_; }
  int NotifyType() const { return event_ + XDamageNotify; }

  void Watch(Window window) {
    Display* const dpy = dpy_;  // the request macros name it so
    LockDisplay(dpy);
    xDamageCreateReq* req;
    GetReq(DamageCreate, req);
    req->reqType = static_cast<CARD8>(opcode_);
    req->damageReqType = X_DamageCreate;
    req->damage = static_cast<CARD32>(XAllocID(dpy));
    req->drawable = static_cast<CARD32>(window);
    req->level = XDamageReportNonEmpty;
    UnlockDisplay(dpy);
    SyncHandle();
  }

 private:
  static Bool WireToEvent(Display*, XEvent* event, xEvent* wire) {
    const auto* notify = reinterpret_cast<const xDamageNotifyEvent*>(wire);
    event->xany.type = notify->type & 0x7F;
    event->xany.window = notify->drawable;
    return True;
  }

  Display* dpy_;
  int opcode_ = 0, event_ = 0;
  bool ok_ = false;
};

bool Titled(Display* dpy, Window window) {
  for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(dpy, name, False);
    if (XGetWindowProperty(dpy, window, atom, 0, 1, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
      XFree(data);
    }
    if (items > 0) return true;
  }
  return false;
}

// What is known of one top-level window so far.
struct Shown {
  bool mapped = false, titled = false, painted = false;
  bool Usable() const { return mapped && titled && painted; }
};

Sample Run(Display* dpy, Damage& damage, const Program& program, bool rss) {
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, True);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (program.untilExit) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.argv[0], &actions, nullptr, program.argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  Sample sample;
  if (program.untilExit) {
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    sample.ms = Since(start);
    sample.rssMb = usage.ru_maxrss / 1024.0;
    return sample;
  }
  std::map<Window, Shown> windows;
  while (sample.ms < 0) {
    if (!XPending(dpy)) {
      pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
      if (poll(&fd, 1, 10000) <= 0) break;  // nothing for ten seconds: no sample
    }
    XEvent ev;
    XNextEvent(dpy, &ev);
    Window window = None;
    if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(dpy) &&
        !ev.xcreatewindow.override_redirect) {
      // Watched from its making, so that no drawing or title comes unseen.
      window = ev.xcreatewindow.window;
      XSelectInput(dpy, window, PropertyChangeMask);
      damage.Watch(window);
      windows[window].titled = Titled(dpy, window);
    } else if (ev.type == MapNotify && ev.xmap.event == DefaultRootWindow(dpy) &&
               !ev.xmap.override_redirect && windows.count(ev.xmap.window)) {
      window = ev.xmap.window;
      windows[window].mapped = true;
    } else if (ev.type == PropertyNotify && windows.count(ev.xproperty.window)) {
      window = ev.xproperty.window;
      windows[window].titled = windows[window].titled || Titled(dpy, window);
    } else if (ev.type == damage.NotifyType() && windows.count(ev.xany.window)) {
      window = ev.xany.window;
      windows[window].painted = true;
    }
    if (window != None && windows[window].Usable()) sample.ms = Since(start);
  }
  if (rss) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  rusage usage{};
  wait4(pid, nullptr, 0, &usage);
  sample.rssMb = usage.ru_maxrss / 1024.0;
  return sample;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool rss = argc > 1 && std::string_view(argv[1]) == "--rss";
  if (rss) ++first;
  if (argc < first + 2) {
    std::fprintf(stderr,
                 "usage: map_timer [--rss] RUNS PROGRAM [ARGS...] [-- [-x] PROGRAM "
                 "[ARGS...]]...\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  Damage damage(dpy);
  if (!damage.Ok()) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 1;
  }
  const int runs = std::atoi(argv[first]);
  std::vector<Program> programs = {{argv + first + 1, false}};
  for (int i = first + 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--") continue;
    argv[i] = nullptr;
    const bool untilExit = i + 1 < argc && std::string_view(argv[i + 1]) == "-x";
    programs.push_back({argv + i + (untilExit ? 2 : 1), untilExit});
  }
  std::vector<std::vector<double>> times(programs.size()), memory(programs.size());
  for (int i = 0; i < runs; ++i) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Sample s = Run(dpy, damage, programs[p], rss);
      times[p].push_back(s.ms);
      memory[p].push_back(s.rssMb);
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    if (rss) {
      std::printf("%.1f:%.1f ", Median(times[p]), Median(memory[p]));
    } else {
      std::printf("%.1f ", Median(times[p]));
    }
  }
  std::printf("\n");
  XCloseDisplay(dpy);
  return 0;
}
