/*
 * Checks the translation between system-style paths (drive letters, backslashes, code-page bytes)
 * and host paths in both directions, plus the helpers for names and matching. Every case goes
 * through one shared DriveMap with two roots. In the expected results, C: maps to "/", D: and E:
 * map to those roots in order, and any other drive has no mapping. Each test is a table of cases.
 * A failing case is reported together with its input.
 */
#include "platform/linux/path_map.h"

#include <gtest/gtest.h>

#include "platform/linux/host_names.h"

namespace platform::host {
namespace {

// 表 and ソ end in 0x5C, the backslash byte.
constexpr std::string_view kHyo = "\x95\x5c";
constexpr std::string_view kSo = "\x83\x5c";

const DriveMap& Drives() {
  // The static local builds the map once and shares it across all tests. The order of the roots
  // decides which root D: and E: name.
  static const DriveMap map = DriveMap::FromRoots({"/media/me/usb", "/mnt/data"});
  return map;
}

// Chains the planning step and the join into one call. A path that cannot be planned comes back as
// nullopt, so failure cases compare directly against std::nullopt.
std::optional<std::string> Host(std::string_view systemPath, std::string_view cwd) {
  const std::optional<HostPlan> plan = PlanHostPath(Drives(), systemPath, cwd);
  if (!plan) return std::nullopt;
  return JoinAsWritten(*plan);
}

TEST(PlanHostPath, MapsSystemPathsOntoHostPaths) {
  struct Case {
    std::string system;
    std::optional<std::string> host;
  };
  // The cwd is on drive C:, three levels below "/". So "C:" alone resolves to it, and four "..\\"
  // steps stop at "/", giving "/x" rather than an error.
  const std::string cwd = "/home/me/work";
  const std::vector<Case> cases{
      {"C:\\tmp\\", "/tmp/"},
      {"c:/tmp/a.txt", "/tmp/a.txt"},
      {"C:\\", "/"},
      {"C:", "/home/me/work"},
      {"D:\\", "/media/me/usb/"},
      {"d:\\x\\..\\..\\y", "/media/me/usb/y"},
      {"D:sub", "/media/me/usb/sub"},
      {"E:/a/b/", "/mnt/data/a/b/"},
      {"\\etc\\fstab", "/etc/fstab"},
      {"a\\b", "/home/me/work/a/b"},
      {"..\\x", "/home/me/x"},
      {"a\\..\\..\\x", "/home/me/x"},
      {"..\\..\\..\\..\\x", "/x"},
      {".\\a\\.\\b", "/home/me/work/a/b"},
      {"C:\\a\\\\b", "/a/b"},
      {"C:\\" + std::string(kHyo) + "\\" + std::string(kSo), "/表/ソ"},
      {"C:\\" + std::string(kHyo), "/表"},
      {"\\\\server\\share", std::nullopt},
      {"//server/share", std::nullopt},
      {"\\/server", std::nullopt},
      {"Z:\\x", std::nullopt},
      {"", std::nullopt},
      // A lead byte takes the next byte whatever it is, in splitting and converting alike:
      // no separator and no ".." appear that the system path did not hold.
      {"D:\\\xf8/c", "/media/me/usb/\uFFFDc"},
      {"C:\\\x81/..\\a", "/\uFFFD../a"},
      {"C:\\x\\\x81", "/x/\uFFFD"},
      // A text ends at its first NUL, as the C strings of the system's calls do.
      {std::string("C:\\tmp\0\\..\\..\\etc", 17), "/tmp"},
  };
  // Streaming c.system labels each failing expectation with the system path that caused it.
  for (const Case& c : cases) EXPECT_EQ(Host(c.system, cwd), c.host) << c.system;
}

TEST(PlanHostPath, RootAndRelativePathsFollowTheCurrentFoldersDrive) {
  struct Case {
    std::string system;
    std::string host;
  };
  // The cwd lies on the D: root. Per these cases, "\\x" and ".." climbing then stop at
  // /media/me/usb, not at "/". "C:x" resolves from "/" because the cwd is not on C:.
  const std::string cwd = "/media/me/usb/docs";
  const std::vector<Case> cases{
      {"\\x", "/media/me/usb/x"},
      {"x", "/media/me/usb/docs/x"},
      {"..\\..\\..", "/media/me/usb"},
      {"D:x", "/media/me/usb/docs/x"},
      {"C:x", "/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Host(c.system, cwd), c.host) << c.system;
}

TEST(ToSystemPath, MapsHostPathsOntoDrivesAndSystemNames) {
  struct Case {
    std::string host;
    std::string system;
  };
  // "/media/me/usbx" must stay on C:, so a root only matches up to a component boundary. A name
  // that cannot be shown exactly becomes an ESC-bracketed tag of hex digits followed by the name
  // as shown.
  const std::vector<Case> cases{
      {"/", "C:\\"},
      {"/tmp", "C:\\tmp"},
      {"/tmp/", "C:\\tmp\\"},
      {"/media/me/usb", "D:\\"},
      {"/media/me/usb/", "D:\\"},
      {"/media/me/usb/a/b", "D:\\a\\b"},
      {"/media/me/usbx", "C:\\media\\me\\usbx"},
      {"/mnt/data/日本語", "E:\\\x93\xfa\x96\x7b\x8c\xea"},
      {"/x/表", "C:\\x\\" + std::string(kHyo)},
      // A name shown with "?" carries its own host name, so that it reaches no other.
      {"/x/a😀b",
       "C:\\x\\\x1b"
       "61f09f988062\x1b"
       "a?b"},
      {"/x/a\\b",
       "C:\\x\\\x1b"
       "615c62\x1b"
       "a?b"},
      {"/x/a?b", "C:\\x\\a?b"},
      {"/x/a\xc2\xa5",
       "C:\\x\\\x1b"
       "61c2a5\x1b"
       "a?"},  // U+00A5 is 0x5C, "\\"
      {"/x/a\xe2\x80\xbe",
       "C:\\x\\\x1b"
       "61e280be\x1b"
       "a~"},  // U+203E comes back as "~"
      {"/a/./b/../c", "C:\\a\\c"},
      {"//a//b", "C:\\a\\b"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToSystemPath(Drives(), c.host), c.system) << c.host;
}

// A tag carries one host name: never a separator, a NUL or a step up, whatever its bytes say.
TEST(PlanHostPath, ATagNamesOneEntryOfItsFolder) {
  // The ESC byte brackets the hex digits of a tag, so the cases build tags from it piece by piece.
  const std::string esc = "\x1b";
  struct Case {
    std::string system, host;
  };
  // A well-formed tag turns back into its host name, and any suffix after the shown name (".lnk")
  // is kept. The later cases carry tags the planner refuses, and these come back byte for byte as
  // written.
  const std::vector<Case> cases{
      {"C:\\x\\" + esc + "61f09f988062" + esc + "a?b", "/x/a😀b"},
      {"C:\\x\\" + esc + "61f09f988062" + esc + "a?b.lnk", "/x/a😀b.lnk"},
      {"C:\\x\\" + esc + "2e2e" + esc + "..\\y", "/x/" + esc + "2e2e" + esc + "../y"},
      {"C:\\x\\" + esc + "2f6574632f706173737764" + esc + "?etc?passwd",
       "/x/" + esc + "2f6574632f706173737764" + esc + "?etc?passwd"},
      {"C:\\x\\" + esc + "6100" + esc + "a?", "/x/" + esc + "6100" + esc + "a?"},
      {"C:\\x\\" + esc + "61" + esc + "b", "/x/" + esc + "61" + esc + "b"},  // shows otherwise
      {"C:\\x\\" + esc + "6" + esc + "a", "/x/" + esc + "6" + esc + "a"},    // odd digits
  };
  // With cwd "/", only the tag handling decides each result.
  for (const Case& c : cases) EXPECT_EQ(Host(c.system, "/"), c.host) << c.system;
}

TEST(NormalizeHostPath, MakesAbsoluteAndKeepsATrailingSlash) {
  EXPECT_EQ(NormalizeHostPath("docs", "/home/me"), "/home/me/docs");
  EXPECT_EQ(NormalizeHostPath("../x/", "/home/me"), "/home/x/");
  EXPECT_EQ(NormalizeHostPath("./", "/home/me"), "/home/me/");
  // An empty path yields the cwd itself, with no trailing slash added.
  EXPECT_EQ(NormalizeHostPath("", "/home/me"), "/home/me");
  // Climbing above "/" stops at "/", so two ".." steps from the root still give "/a".
  EXPECT_EQ(NormalizeHostPath("/../../a", "/home/me"), "/a");
  EXPECT_EQ(NormalizeHostPath("/", "/home/me"), "/");
}

TEST(ToSystemName, ShowsWhatASystemNameCannotHoldAsQuestionMarks) {
  struct Case {
    std::string host;
    std::string system;
  };
  // Each character that cannot be held becomes one "?", whatever its length in bytes, so five
  // Arabic letters give five marks. Each byte that is not valid UTF-8 also becomes one "?".
  const std::vector<Case> cases{
      {"readme.txt", "readme.txt"},
      {"日本語", "\x93\xfa\x96\x7b\x8c\xea"},
      {"表ソ", std::string(kHyo) + std::string(kSo)},  // trail bytes 0x5C stay
      {"a😀b", "a?b"},
      {"مرحبا.txt", "?????.txt"},
      {"a\\b:c*d\"e<f>g|h", "a?b?c?d?e?f?g?h"},
      {"tab\there", "tab?here"},
      {"¥", "?"},            // the code page would make it 0x5C, a separator
      {"\xE9t\xE9", "?t?"},  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(ToSystemName(c.host), c.system) << c.host;
}

TEST(MatchesSystemName, IgnoresAsciiCaseAndTakesQuestionMarkForOneCharacter) {
  struct Case {
    std::string typed;
    std::string shown;
    bool match;
  };
  // A "?" in the typed name matches exactly one character, and a two-byte code-page character
  // counts as one. Case is folded only for ASCII letters, and lengths must agree otherwise.
  const std::vector<Case> cases{
      {"README.TXT", "ReadMe.txt", true},
      {"a?b", "a?b", true},
      {"a?b", "axb", true},
      {"a?b", "a" + std::string(kHyo) + "b", true},
      {"a?b", "ab", false},
      {"a?b", "axxb", false},
      {std::string(kHyo), std::string(kSo), false},
      {"\x82\x60", "\x82\x81", false},  // full-width Ａ and ａ are not ASCII letters
      {"ab", "abc", false},
      {"abc", "ab", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesSystemName(c.typed, c.shown), c.match) << c.typed << " / " << c.shown;
  }
}

// A drive letter, a colon and a separator are all required. "C:" and "C:tmp" are drive-relative,
// and a digit is no drive.
TEST(IsDriveRootedPath, NeedsLetterColonAndSeparator) {
  EXPECT_TRUE(IsDriveRootedPath("C:\\tmp"));
  EXPECT_TRUE(IsDriveRootedPath("c:/"));
  EXPECT_FALSE(IsDriveRootedPath("C:"));
  EXPECT_FALSE(IsDriveRootedPath("C:tmp"));
  EXPECT_FALSE(IsDriveRootedPath("/tmp"));
  EXPECT_FALSE(IsDriveRootedPath("1:\\"));
}

}  // namespace
}  // namespace platform::host
