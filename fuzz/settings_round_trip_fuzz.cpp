// libFuzzer target for the settings file: the main window is built over the headless backend
// on any zunt.ini. A file the start refuses stays untouched; a file it accepts is saved at close,
// and the next start on what was saved must succeed, come to the same state and save the same
// bytes again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/zunt1.h"
#include "platform/fake_system.h"
#include "tests/app/loaded_state.h"
#include "ui/headless.h"

namespace {

constexpr const char* kIni = "C:\\zunt\\zunt.ini";

struct Run {
  std::optional<LoadedState> state;  // nullopt: the start was refused
  std::string saved;                 // the file after the window closed
};

Run StartAndClose(const std::string& file) {
  platform::FakeSystem os;
  os.AddFolder("C:\\zunt");
  os.AddFolder("C:\\work");
  os.currentDir = "C:\\work";
  os.files[kIni] = file;
  ui::HeadlessBackend backend;
  Run run;
  try {
    TFrmZunt main(backend, zunt::Services{os});
    run.state = StateOf(main);
    main.Close();
  } catch (const ui::Error&) {
    if (run.state) __builtin_trap();  // only the start may fail: the fake's writes succeed
  }
  run.saved = os.files[kIni];
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const Run first = StartAndClose(file);
  if (!first.state) {
    if (first.saved != file) __builtin_trap();  // a refused file is left as it was
    return 0;
  }
  const Run second = StartAndClose(first.saved);
  if (!second.state || !(*second.state == *first.state)) __builtin_trap();
  if (second.saved != first.saved) __builtin_trap();
  return 0;
}
