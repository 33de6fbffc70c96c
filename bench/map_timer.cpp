// Starts programs and measures the time until each one's first top-level window is mapped,
// watching the root window of the X server in DISPLAY (run it without a window manager). A
// program given after "-x" is timed until it exits instead, its output going to /dev/null.
// Usage: map_timer [--rss] RUNS PROGRAM [ARGS...] [-- [-x] PROGRAM [ARGS...]]...
// The runs alternate between the programs, so all meet the same load. Prints each program's
// median in milliseconds; with --rss, "ms:MB" with the median peak resident memory, taken a
// moment after the mapping so that the first drawing counts too.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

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

Sample Run(Display* dpy, const Program& program, bool rss) {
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
  while (sample.ms < 0) {
    XEvent ev;
    XNextEvent(dpy, &ev);
    if (ev.type == MapNotify && ev.xmap.event == DefaultRootWindow(dpy) &&
        !ev.xmap.override_redirect) {
      sample.ms = Since(start);
    }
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
      const Sample s = Run(dpy, programs[p], rss);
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
