// What Qt is given of the command line.
#include <gtest/gtest.h>

#include "ui/qt/qt_arguments.h"

namespace ui::qt {
namespace {

// When QT_QPA_PLATFORM is unset or empty, "-platform xcb" follows the program name; any other
// value leaves the program name alone. An empty program name becomes "zunt".
TEST(QtArgumentsTest, OnlyTheProgramAndX11UnlessThePlatformIsChosen) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* program;
    const char* platform;  // QT_QPA_PLATFORM; null when unset
    Texts expected;
  };
  const Case cases[] = {
      {"/usr/bin/zunt", nullptr, {"/usr/bin/zunt", "-platform", "xcb"}},
      {"/usr/bin/zunt", "", {"/usr/bin/zunt", "-platform", "xcb"}},
      {"/usr/bin/zunt", "wayland", {"/usr/bin/zunt"}},
      {"/usr/bin/zunt", "offscreen", {"/usr/bin/zunt"}},
      {"", "xcb", {"zunt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " / " + (c.platform ? c.platform : "(unset)"));
    QtArguments arguments(c.program, c.platform);
    EXPECT_EQ(arguments.Texts(), c.expected);
    ASSERT_EQ(arguments.Count(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < arguments.Count(); ++i) EXPECT_EQ(arguments.Vector()[i], c.expected[i]);
    // Vector is null-terminated like argv, so the entry at Count is null.
    EXPECT_EQ(arguments.Vector()[arguments.Count()], nullptr);
  }
}

}  // namespace
}  // namespace ui::qt
