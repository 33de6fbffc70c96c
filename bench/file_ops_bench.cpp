// The file-operation service against GNU coreutils and gio on the same data in the same run:
// a copy of one large file and of a tree of 10,000 small files against cp -r, a move of 10,000
// files between two folders of one file system against mv, a move of 2,000 files from a tmpfs
// (/dev/shm) to the data's file system against mv, and a trash of a folder of 10,000 files
// against gio trash. Prints each ratio with its peer's time (medians, the two sides run
// in turn) and the peak resident memory of this process and of each peer. The tree copy and
// the trash are timed once more as processes of their own (this program with --request).
// Usage: file_ops_bench [FOLDER] [RUNS] [LARGE_MIB]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/file_operation.h"
#include "platform/linux/file_operations.h"
#include "platform/linux/linux_system.h"
#include "ui/headless_file_op_dialogs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kTreeFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kFlatFiles = 10000;
constexpr int kAcrossFiles = 2000;

// Runs a program to its end, its error output dropped; fills usage when given.
int Spawn(const std::vector<std::string>& argv, rusage* usage, int out = -1) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    rusage own{};
    wait4(pid, &status, 0, usage ? usage : &own);
  }
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A peer program. Its time is taken as it runs; its peak memory in a run of its own through a
// small process (this program with --peak-of), since a child's peak counts the memory of the
// process it was started from.
struct Peer {
  std::vector<std::string> peakRun;
  void Run(const std::vector<std::string>& argv) {
    if (Spawn(argv, nullptr) != 0) std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    if (peakRun.empty()) peakRun = argv;
  }
  double PeakMb(const std::string& self) const {
    if (peakRun.empty()) return 0;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return 0;
    std::vector<std::string> argv = {self, "--peak-of"};
    argv.insert(argv.end(), peakRun.begin(), peakRun.end());
    Spawn(argv, nullptr, pipe[1]);
    close(pipe[1]);
    char text[64] = {};
    const ssize_t n = read(pipe[0], text, sizeof text - 1);
    close(pipe[0]);
    return n > 0 ? std::atof(text) / 1024.0 : 0;
  }
};

void WriteFile(const std::string& path, std::size_t bytes, unsigned seed) {
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd < 0) return;
  std::vector<unsigned> block((1u << 20) / sizeof(unsigned));
  for (std::size_t done = 0; done < bytes;) {
    for (unsigned& word : block) word = seed = seed * 1664525u + 1013904223u;
    const std::size_t n = std::min(bytes - done, block.size() * sizeof(unsigned));
    if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) break;
    done += n;
  }
  close(fd);
}

// The large file and the tree, made once and marked complete.
void MakeData(const std::string& data, std::size_t largeBytes) {
  const std::string done = data + "/.complete-" + std::to_string(largeBytes);
  if (fs::exists(done)) return;
  fs::remove_all(data);
  fs::create_directories(data + "/tree");
  WriteFile(data + "/large.bin", largeBytes, 1);
  for (int d = 0; d < kTreeFolders; ++d) {
    const std::string folder = data + "/tree/dir" + std::to_string(d);
    fs::create_directory(folder);
    for (int f = 0; f < kFilesPerFolder; ++f) {
      const unsigned n = static_cast<unsigned>(d * kFilesPerFolder + f);
      WriteFile(folder + "/file" + std::to_string(f) + ".txt", (n * 7919u) % 8192u, n);
    }
  }
  close(open(done.c_str(), O_CREAT | O_WRONLY, 0644));
}

void MakeFlat(const std::string& folder, int files) {
  fs::create_directories(folder);
  for (int i = 0; i < files; ++i) {
    const int fd = open((folder + "/f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) close(fd);
  }
}

// Files of a few KiB each, as a folder of documents holds.
void MakeSmallFiles(const std::string& folder, int files) {
  fs::create_directories(folder);
  for (int i = 0; i < files; ++i) {
    const unsigned n = static_cast<unsigned>(i);
    WriteFile(folder + "/f" + std::to_string(i), 1024 + (n * 7919u) % 8192u, n);
  }
}

void Settle(const std::string& folder) {
  // Dirty pages of one side are written out before the other side is timed.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    syncfs(fd);
    close(fd);
  }
}

double Ms(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Runs ours and the peer in turn, each after its own unmeasured preparation; medians.
struct Pair {
  double ours = 0, peer = 0;
};
Pair Measure(int runs, const std::function<void()>& prepare, const std::function<void()>& ours,
             const std::function<void()>& peer, const std::function<void()>& clean,
             const std::string& settleIn) {
  std::vector<double> a, b;
  for (int i = 0; i < runs; ++i) {
    prepare();
    Settle(settleIn);
    a.push_back(Ms(ours));
    clean();
    prepare();
    Settle(settleIn);
    b.push_back(Ms(peer));
    clean();
  }
  return {bench::Median(a), bench::Median(b)};
}

void Report(const char* what, const Pair& p, const char* peer, const char* target) {
  std::printf("%-34s ours %9.1f ms   %-10s %9.1f ms   ratio %.2fx (target %s)\n", what, p.ours,
              peer, p.peer, p.ours / p.peer, target);
}

// One request in a process of its own, started as the peers are, so that process is compared
// with process: file_ops_bench --request copy|trash DESTINATION SOURCE...
int RequestAlone(int argc, char** argv) {
  const std::string kind = argv[2];
  const std::string destination = argv[3];
  platform::LinuxSystem system(0, nullptr, {});
  ui::HeadlessFileOpDialogs dialogs;
  dialogs.replies = {{platform::FileOpAnswer::kYes, false}};  // the trash's question
  platform::LinuxFileOperations ops(system, dialogs);
  const bool trash = kind == "trash";
  platform::FileOpRequest r{trash ? platform::foDelete : platform::foCopy,
                            {},
                            destination.empty() ? "" : system.SystemPath(destination),
                            trash ? platform::fofAllowUndo | platform::fofSilent : 0u};
  for (int i = 4; i < argc; ++i) r.sources.push_back(system.SystemPath(argv[i]));
  return ops.Perform(r) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 4 && std::string(argv[1]) == "--request") return RequestAlone(argc, argv);
  if (argc > 2 && std::string(argv[1]) == "--peak-of") {
    rusage usage{};
    const int status = Spawn(std::vector<std::string>(argv + 2, argv + argc), &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return status;
  }
  const std::string base = argc > 1 ? argv[1] : "/tmp/zunt-bench-fileops";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::size_t largeMiB = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1024;
  const std::string data = base + "/data";
  MakeData(data, largeMiB << 20);
  const std::string out = base + "/out";
  // The trash of this run's own, on the same file system as the data.
  const std::string xdg = base + "/xdg";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);

  platform::LinuxSystem system(0, nullptr, {});
  ui::HeadlessFileOpDialogs dialogs;
  platform::LinuxFileOperations ops(system, dialogs);
  // Requests are made before they are timed, as the window makes them before it asks.
  const auto request = [&](std::uint32_t operation, const std::vector<std::string>& sources,
                           const std::string& destination, std::uint32_t flags) {
    platform::FileOpRequest r{
        operation, {}, destination.empty() ? "" : system.SystemPath(destination), flags};
    for (const std::string& s : sources) r.sources.push_back(system.SystemPath(s));
    return r;
  };
  const auto perform = [&](const platform::FileOpRequest& r) {
    dialogs.replies = {{platform::FileOpAnswer::kYes, false}};  // the trash's question
    if (const int result = ops.Perform(r)) std::fprintf(stderr, "request failed: %d\n", result);
  };
  Peer cp, mv, gio;
  const auto freshOut = [&] {
    fs::remove_all(out);
    fs::create_directories(out);
  };
  const auto noClean = [] {};

  std::printf("data in %s, %d runs each, medians\n", base.c_str(), runs);
  const std::string large = data + "/large.bin";
  const platform::FileOpRequest copyLargeRequest = request(platform::foCopy, {large}, out, 0);
  const Pair copyLarge = Measure(
      runs, freshOut, [&] { perform(copyLargeRequest); },
      [&] {
        cp.Run({"cp", "-r", large, out + "/"});
      },
      noClean, base);
  const std::string tree = data + "/tree";
  const platform::FileOpRequest copyTreeRequest = request(platform::foCopy, {tree}, out, 0);
  const Pair copyTree = Measure(
      runs, freshOut, [&] { perform(copyTreeRequest); },
      [&] {
        cp.Run({"cp", "-r", tree, out + "/"});
      },
      noClean, base);

  // A move of 10,000 files from one folder to another, as one request and as one mv.
  const std::string from = base + "/from", to = base + "/to";
  std::vector<std::string> flat;
  for (int i = 0; i < kFlatFiles; ++i) flat.push_back(from + "/f" + std::to_string(i));
  const auto prepareMove = [&] {
    fs::remove_all(from);
    fs::remove_all(to);
    MakeFlat(from, kFlatFiles);
    fs::create_directories(to);
  };
  std::vector<std::string> mvArgs = {"mv"};
  mvArgs.insert(mvArgs.end(), flat.begin(), flat.end());
  mvArgs.push_back(to + "/");
  const platform::FileOpRequest moveRequest =
      request(platform::foMove, flat, to, platform::fofMultiDestFiles);
  const Pair move = Measure(
      runs, prepareMove, [&] { perform(moveRequest); }, [&] { mv.Run(mvArgs); }, noClean, base);

  // 2,000 files from a tmpfs to the data's file system, as one request and as one mv: each
  // file is copied, and its source removed once the copy is on the disk.
  Pair across{};
  const std::string shm = "/dev/shm/zunt-bench-across";
  struct stat shmSt, baseSt;
  const bool acrossPossible = stat("/dev/shm", &shmSt) == 0 && stat(base.c_str(), &baseSt) == 0 &&
                              shmSt.st_dev != baseSt.st_dev;
  if (acrossPossible) {
    const std::string landed = base + "/landed";
    std::vector<std::string> small;
    for (int i = 0; i < kAcrossFiles; ++i) small.push_back(shm + "/f" + std::to_string(i));
    const auto prepareAcross = [&] {
      fs::remove_all(shm);
      fs::remove_all(landed);
      MakeSmallFiles(shm, kAcrossFiles);
      fs::create_directories(landed);
    };
    std::vector<std::string> mvAcross = {"mv"};
    mvAcross.insert(mvAcross.end(), small.begin(), small.end());
    mvAcross.push_back(landed + "/");
    const platform::FileOpRequest acrossRequest =
        request(platform::foMove, small, landed, platform::fofMultiDestFiles);
    across = Measure(
        runs, prepareAcross, [&] { perform(acrossRequest); }, [&] { mv.Run(mvAcross); },
        // What landed is written out before the next side runs, so that neither pays for the
        // other's writes.
        [&] { Settle(landed); }, base);
    fs::remove_all(shm);
    fs::remove_all(landed);
  }

  // A folder of 10,000 files to the trash, as the Del key asks for it and as gio trash.
  const std::string doomed = base + "/doomed";
  const auto prepareTrash = [&] {
    fs::remove_all(doomed);
    MakeFlat(doomed, kFlatFiles);
  };
  const auto emptyTrash = [&] { fs::remove_all(xdg + "/Trash"); };
  const platform::FileOpRequest trashRequest =
      request(platform::foDelete, {doomed}, "", platform::fofAllowUndo | platform::fofSilent);
  const Pair trash = Measure(
      runs, prepareTrash, [&] { perform(trashRequest); },
      [&] {
        gio.Run({"gio", "trash", doomed});
      },
      emptyTrash, base);

  // The same two requests as processes of their own, against the same peers.
  const std::string self = "/proc/self/exe";
  const auto alone = [&](const std::vector<std::string>& argv) {
    if (Spawn(argv, nullptr) != 0) std::fprintf(stderr, "%s failed\n", argv[1].c_str());
  };
  const Pair copyTreeAlone = Measure(
      runs, freshOut,
      [&] {
        alone({self, "--request", "copy", out, tree});
      },
      [&] {
        cp.Run({"cp", "-r", tree, out + "/"});
      },
      noClean, base);
  const Pair trashAlone = Measure(
      runs, prepareTrash,
      [&] {
        alone({self, "--request", "trash", "", doomed});
      },
      [&] {
        gio.Run({"gio", "trash", doomed});
      },
      emptyTrash, base);

  char label[64];
  std::snprintf(label, sizeof label, "copy of one %zu MiB file", largeMiB);
  Report(label, copyLarge, "cp -r", "<= 1.1x");
  Report("copy of a tree of 10,000 files", copyTree, "cp -r", "<= 1.1x");
  Report("move of 10,000 files, one fs", move, "mv", "<= 1.0x");
  if (acrossPossible) {
    Report("move of 2,000 files, tmpfs to disk", across, "mv", "<= 1.3x");
  } else {
    std::printf("move of 2,000 files, tmpfs to disk: /dev/shm is on the data's file system\n");
  }
  Report("trash of a folder of 10,000 files", trash, "gio trash", "<= 1.0x");
  Report("  the same, process against process", trashAlone, "gio trash", "<= 1.0x");
  Report("copy of the tree, process to process", copyTreeAlone, "cp -r", "<= 1.1x");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The peers' runs for their peak memory work on data of their own.
  freshOut();
  const double cpPeak = cp.PeakMb(self);
  prepareMove();
  const double mvPeak = mv.PeakMb(self);
  prepareTrash();
  const double gioPeak = gio.PeakMb(self);
  emptyTrash();
  std::printf("peak resident memory: ours %.1f MB; cp %.1f MB, mv %.1f MB, gio %.1f MB\n",
              usage.ru_maxrss / 1024.0, cpPeak, mvPeak, gioPeak);
  fs::remove_all(out);
  fs::remove_all(from);
  fs::remove_all(to);
  fs::remove_all(doomed);
  fs::remove_all(xdg);
  return 0;
}
