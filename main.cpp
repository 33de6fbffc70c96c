// Program entry: the Qt backend and the Linux platform under the system's own start-up.
#include <xcb/xcb.h>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/early_listing.h"
#include "app/program.h"
#include "app/services.h"
#include "platform/global_memory.h"
#include "platform/linux/file_operations.h"
#include "platform/linux/folder_watch.h"
#include "platform/linux/linux_system.h"
#include "platform/lnk/lnk_shell_link.h"
#include "platform/x11/qt_event_loop.h"
#include "platform/x11/x11_window_service.h"
#include "ui/form.h"
#include "ui/qt/file_op_dialogs.h"
#include "ui/qt/qt_backend.h"

namespace {

constexpr const char* kUsage =
    "Usage: zunt [FOLDER]\n"
    "A keyboard-driven folder browser and launcher for the X11 desktop.\n"
    "FOLDER is shown first (default: the current folder); a folder whose name\n"
    "begins with a dash is written as ./NAME.\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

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
  // The first folder is read and sorted while Qt starts and the windows are built.
  zunt::EarlyListing early([argc, argv] {
    return std::make_unique<platform::LinuxSystem>(argc, argv, std::function<bool()>());
  });
  ui::qt::QtBackend backend(argc > 0 ? argv[0] : "");
  platform::LinuxSystem system(argc, argv, [&backend] { return backend.IsShiftDown(); });
  // Drop blocks, the desktop's windows and drops handed to them, on a connection of its own
  // driven from Qt's event loop.
  platform::StdGlobalMemory memory;
  platform::x11::QtEventLoop loop;
  platform::x11::X11WindowService::Options options;
  options.mainWindow = [&backend] {
    const ui::Form* form = backend.MainForm();
    const QWidget* window = form ? backend.WindowOf(*form) : nullptr;
    return platform::x11::X11WindowService::MainWindowState{
        window ? static_cast<platform::WindowHandle>(window->winId()) : 0,
        form && form->StayOnTop()};
  };
  options.hostPathOf = [&system](std::string_view path) { return system.HostPath(path); };
  platform::x11::X11WindowService windows(memory, loop, std::move(options));

  platform::LnkShellLinkService shellLinks(system);
  zunt::Services services{system};
  services.shellLinks = &shellLinks;
  // Copy, move, trash, delete and rename, their work off the user-interface thread.
  ui::qt::QtFileOpDialogs fileOpDialogs(backend);
  platform::LinuxFileOperations fileOps(system, fileOpDialogs);
  services.fileOps = &fileOps;
  services.globalMemory = &memory;
  services.windows = &windows;
  services.systemPathOf = [&system](std::string_view path) { return system.SystemPath(path); };
  // The folder on show and the mounts, told from the same loop.
  platform::LinuxFolderWatch watch(system);
  loop.WatchReadable(watch.Fd(), [&watch] { watch.Dispatch(); });
  services.watch = &watch;
  services.earlyListing = &early;
  const int result = zunt::RunProgram(backend, services);
  loop.Unwatch(watch.Fd());
  return result;
}
