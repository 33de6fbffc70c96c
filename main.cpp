// Program entry. The toolkit takes tens of milliseconds to load; the entry links none of it, so
// the first folder's read starts at once and runs while the module that holds the windows is
// loaded.
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/early_listing.h"
#include "main_module.h"
#include "platform/codec.h"
#include "platform/linux/large_pages.h"
#include "platform/linux/linux_system.h"

namespace {

constexpr const char* kUsage =
    "Usage: zunt [FOLDER]\n"
    "A keyboard-driven folder browser and launcher for the X11 desktop.\n"
    "FOLDER is shown first (default: the current folder); a folder whose name\n"
    "begins with a dash is written as ./NAME.\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

constexpr const char* kModuleName = "zunt-ui.so";

// Qt aborts without a display; a user who started us from a text console gets one line. A
// platform chosen by the user (QT_QPA_PLATFORM) other than X11 is Qt's to judge.
bool DisplayOpens() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

// The module beside the program (a build or a copy of both files), else where the install
// layout puts it relative to the program, else where the Debian package installs it.
ZuntModuleMainFn LoadModule(std::string& error) {
  const std::string program = platform::ExeHostPath();
  const std::string folder = program.substr(0, program.rfind('/') + 1);
  const std::string places[] = {folder + kModuleName, folder + ZUNT_MODULE_FROM_BIN,
                                ZUNT_MODULE_INSTALLED};
  for (const std::string& place : places) {
    // Only absolute paths: without its own folder the program never loads a module from
    // wherever it was started.
    if (place.front() != '/' || access(place.c_str(), F_OK) != 0) continue;
    // Never closed: the toolkit does not expect to be unloaded.
    void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      error = dlerror();
      return nullptr;
    }
    if (auto* run = reinterpret_cast<ZuntModuleMainFn>(dlsym(module, kZuntModuleMain))) return run;
    error = place + " is not the module of zunt " ZUNT_VERSION;
    return nullptr;
  }
  error = std::string("cannot find ") + kModuleName + " beside the program, in " + folder +
          ZUNT_MODULE_FROM_BIN + " or in " + ZUNT_MODULE_INSTALLED;
  return nullptr;
}

// The system a large first folder is read on. Once the read is done, blocks are served as usual
// again: the read's heap gives its memory back when the list moves on to another folder.
class ReadAheadSystem final : public platform::LinuxSystem {
 public:
  using LinuxSystem::LinuxSystem;
  ReadAheadSystem(const ReadAheadSystem&) = delete;
  ReadAheadSystem& operator=(const ReadAheadSystem&) = delete;
  ~ReadAheadSystem() override { platform::ServeBigBlocksAsUsual(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("zunt " ZUNT_VERSION);
    return 0;
  }
  if (!DisplayOpens()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "zunt: cannot open the X display \"%s\" (is DISPLAY set?)\n",
                 display ? display : "");
    return 1;
  }
  // A large first folder is read and sorted while the module loads and builds the windows, its
  // lines in large pages. A small one the module reads itself: a thread would cost the start
  // more than it saves, as the toolkit loads slower beside any other thread (locks, and the
  // other processor's address cache flushed at each change of the mappings).
  std::optional<zunt::EarlyListing> early;
  if (!platform::FolderIsSmall(argc == 2 ? argv[1] : ".")) {
    // The code page converter is a library the C library loads on first use, and loading waits
    // while the module loads: it is loaded here first, so the read never waits for the module.
    (void)platform::Cp932ToUtf8("\x82\xa0");
    const bool fromHeaps = platform::ServeBigBlocksFromHeaps();
    early.emplace([argc, argv, fromHeaps] {
      if (fromHeaps) platform::UseLargePagesForThreadHeap();
      return std::make_unique<ReadAheadSystem>(argc, argv, std::function<bool()>());
    });
  }
  std::string error;
  const ZuntModuleMainFn run = LoadModule(error);
  if (!run) {
    std::fprintf(stderr, "zunt: %s\n", error.c_str());
    return 1;
  }
  ZuntStart start;
  start.early = early ? &*early : nullptr;
  return run(argc, argv, start);
}
