#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt_fixture.h"

namespace ui::qt {
namespace {
RecordingBackend* backend = nullptr;
}
RecordingBackend& TestBackend() { return *backend; }
}  // namespace ui::qt

namespace {
// The offscreen platform cannot raise windows and says so every time.
void QuietRaise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QStringLiteral("does not support raise"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A home of its own, so that a test sees what the program would leave in the user's.
  char home[] = "/tmp/zunt-qt-home-XXXXXX";
  if (!mkdtemp(home)) return 1;
  const std::string config = std::string(home) + "/.config";
  mkdir(config.c_str(), 0700);
  setenv("HOME", home, 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(QuietRaise);
  ui::qt::RecordingBackend backend(argc > 0 ? argv[0] : "");
  ui::qt::backend = &backend;
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
