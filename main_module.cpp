// The program's module: the Qt backend and the Linux platform under the system's own start-up,
// run by the entry once it has started the first folder's read.
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

#include "app/early_listing.h"
#include "app/program.h"
#include "app/services.h"
#include "main_module.h"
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

extern "C" [[gnu::visibility("default")]] int ZUNT_MODULE_MAIN(int argc, char** argv,
                                                               ZuntStart& start) {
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
  services.earlyListing = start.early;
  const int result = zunt::RunProgram(backend, services);
  loop.Unwatch(watch.Fd());
  return result;
}

static_assert(std::is_same_v<decltype(&ZUNT_MODULE_MAIN), ZuntModuleMainFn>);
