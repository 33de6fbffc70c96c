#include "platform/linux/desktop_entry.h"

#include <gtest/gtest.h>

namespace platform::host {
namespace {

using Args = std::vector<std::string>;

TEST(DesktopEntry, ExecIsReadFromTheEntryGroupWithStringEscapes) {
  EXPECT_EQ(DesktopExecValue("[Desktop Action n]\nExec=no\n[Desktop Entry]\nExec[de]=no\n"
                             "ExecX=no\nExec = a\\sb \\\\\\\" %f\r\n"),
            "a b \\\\\" %f");
  EXPECT_EQ(DesktopExecValue("[Desktop Action n]\nExec=no\n"), std::nullopt);
  EXPECT_EQ(DesktopExecValue("Exec=outside a group\n"), std::nullopt);
}

TEST(DesktopEntry, ExecSplitsAtBlanksAndQuotes) {
  struct Case {
    const char* exec;
    std::optional<Args> args;
  } cases[] = {
      {"gedit %U", Args{"gedit", "%U"}},
      {"  \"/opt/my app/run\"  -a\t%f ", Args{"/opt/my app/run", "-a", "%f"}},
      {R"(sh "a \"q\" \$x \\ \` b")", Args{"sh", R"(a "q" $x \ ` b)"}},
      {"x--\"y z\"", Args{"x--y z"}},
      {"\"unbalanced", std::nullopt},
      {"", Args{}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitExec(c.exec), c.args) << c.exec;
}

TEST(DesktopEntry, FieldCodesTakeTheFiles) {
  using Starts = std::vector<Args>;
  const Args two{"/a b", "/c"};
  struct Case {
    Args args;
    Args files;
    Starts starts;
  } cases[] = {
      // One file per start for %f and %u; all files in one start for %F and %U.
      {{"ed", "%f"}, two, {{"ed", "/a b"}, {"ed", "/c"}}},
      {{"ed", "--file=%u"}, {"/a"}, {{"ed", "--file=/a"}}},
      {{"ed", "%F", "-n"}, two, {{"ed", "/a b", "/c", "-n"}}},
      {{"ed", "%U"}, two, {{"ed", "/a b", "/c"}}},
      // No file: the codes go, the program starts alone.
      {{"ed", "%U", "%f", "-x"}, {}, {{"ed", "-x"}}},
      // Other codes are dropped, %% is a percent sign.
      {{"ed", "%i", "%c", "%k", "100%%", "%f"}, {"/a"}, {{"ed", "100%", "/a"}}},
      // A line without a file code gets the files at its end.
      {{"ed", "-x"}, two, {{"ed", "-x", "/a b", "/c"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandExec(c.args, c.files), c.starts) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace platform::host
