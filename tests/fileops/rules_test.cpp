/*
 * Checks the pure rules behind the file commands: how a typed destination resolves against the
 * folder on show, which resolved paths count as existing without a check, how the "|"-joined
 * source list becomes a copy or move request, which list lines each command hands over, and which
 * characters a new folder name may not hold. J turns UTF-8 literals into CP932 bytes, so
 * double-byte characters whose trail byte looks like a separator can be fed in.
 */
#include <gtest/gtest.h>

#include "fileops/destination.h"
#include "fileops/entry_lines.h"
#include "fileops/requests.h"
#include "platform/codec.h"

namespace zunt {
namespace {

std::string J(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// Every case resolves against "C:\a\" with its trailing separator, so a relative "sub" becomes
// "C:\a\sub" by plain appending, and ".." is kept as typed, not collapsed.
TEST(Destination, ResolvesAgainstTheFolderOnShowUnlessRooted) {
  const struct {
    std::string typed, resolved;
  } cases[] = {
      {"sub", "C:\\a\\sub"},
      {"..", "C:\\a\\.."},
      {"new\\deeper", "C:\\a\\new\\deeper"},
      {"D:\\Back", "D:\\Back"},
      {"d:/back", "d:/back"},
      {"D:", "C:\\a\\D:"},            // no ":\" at the second character
      {"a:b:\\c", "C:\\a\\a:b:\\c"},  // the first ":\" is what counts
      {"\\tmp\\x", "\\tmp\\x"},       // from the current drive's root
      {"/tmp/x", "/tmp/x"},           // "/" counts like "\"
      {"\\\\server\\share", "\\\\server\\share"},
      {J("表\\x"), J("C:\\a\\表\\x")},  // 0x5C as a trail byte is no separator
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveDestination("C:\\a\\", c.typed), c.resolved) << c.typed;
  }
}

// Only a drive root or a path starting with two separators counts as existing; "D:\x" and the
// resolved relative paths are left for the caller to check.
TEST(Destination, DriveRootsAndNetworkPathsAreTakenToExist) {
  const struct {
    const char* resolved;
    bool taken;
  } cases[] = {
      {"D:\\", true},           {"D:/", true},        {"\\\\server\\share\\in", true},
      {"//server/share", true}, {"D:\\x", false},     {"C:\\a\\D:", false},
      {"C:\\a\\sub", false},    {"C:\\a\\..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TakenToExist(c.resolved), c.taken) << c.resolved;
}

// The several-destinations flag follows the count of "|" characters: one "|" (a single path) gives
// 0, and two or more give fofMultiDestFiles, as "a||b|" shows with three even though only "a" is
// listed. A source string without any "|" is taken whole as one path.
TEST(Requests, SourceListsAndTheSeveralDestinationsFlag) {
  const struct {
    std::string sources;
    std::vector<std::string> paths;
    std::uint32_t flags;
  } cases[] = {
      {"C:\\a\\x.txt|", {"C:\\a\\x.txt"}, 0},
      {"C:\\a\\x|C:\\a\\y|", {"C:\\a\\x", "C:\\a\\y"}, platform::fofMultiDestFiles},
      {"C:\\a\\sub", {"C:\\a\\sub"}, 0},
      // "ポ" ends in 0x7C, which is no "|" there.
      {J("C:\\a\\ポ.txt|C:\\a\\b|"), {J("C:\\a\\ポ.txt"), "C:\\a\\b"}, platform::fofMultiDestFiles},
      // The list ends at its first empty path; every "|" still counts.
      {"a||b|", {"a"}, platform::fofMultiDestFiles},
  };
  for (const auto& c : cases) {
    const platform::FileOpRequest copy = TransferRequest(0, c.sources, "D:\\L");
    EXPECT_EQ(copy, (platform::FileOpRequest{platform::foCopy, c.paths, "D:\\L", c.flags}))
        << c.sources;
    // Kind 1 changes only the operation, to foMove.
    EXPECT_EQ(TransferRequest(1, c.sources, "D:\\L").operation, platform::foMove);
  }
}

// The trash choice shows only in the flags, 0x0044 with true and 0x0004 with false; rename carries
// 0x0004 too, with its new path in the destination field.
TEST(Requests, DeleteAndRenameAreSilentOnePathRequests) {
  EXPECT_EQ(DeleteRequest("C:\\a\\x", true),
            (platform::FileOpRequest{platform::foDelete, {"C:\\a\\x"}, "", 0x0044}));
  EXPECT_EQ(DeleteRequest("C:\\a\\x", false),
            (platform::FileOpRequest{platform::foDelete, {"C:\\a\\x"}, "", 0x0004}));
  EXPECT_EQ(RenameRequest("C:\\a\\x", "C:\\a\\y"),
            (platform::FileOpRequest{platform::foRename, {"C:\\a\\x"}, "C:\\a\\y", 0x0004}));
}

// Six lines in list notation: angle brackets mark folders, "<..>" the parent and "<D:>" a drive.
// List gives them with a chosen selection and no entry tags, so each line stands for its own shown
// name.
class Lines : public ::testing::Test {
 protected:
  const text::Lines lines = {"<..>", "<sub>", "<D:>", "a.txt", "<two>", "b.txt"};
  const std::vector<bool> all = std::vector<bool>(lines.size(), true);
  ListState List(std::vector<bool> selected) const {
    return {lines, std::move(selected), 0, 0, {}};
  }
};

// Kind 1 joins the plain files into one batch in list order and hands each folder over alone; kind
// 2 hands every entry, file or folder, over alone and reports no batched files.
TEST_F(Lines, CopyAndMoveBatchTheFilesAndHandFoldersOverOneByOne) {
  const TransferEntries move = GatherTransfer(List(all), "C:\\w\\", 1);
  EXPECT_EQ(move.batch, "C:\\w\\a.txt|C:\\w\\b.txt|");
  EXPECT_TRUE(move.hasFiles);
  EXPECT_EQ(move.singles, (std::vector<std::string>{"C:\\w\\sub", "C:\\w\\two"}));

  const TransferEntries link = GatherTransfer(List(all), "C:\\w\\", 2);
  EXPECT_FALSE(link.hasFiles);
  EXPECT_EQ(link.singles,
            (std::vector<std::string>{"C:\\w\\sub", "C:\\w\\a.txt", "C:\\w\\two", "C:\\w\\b.txt"}));

  const TransferEntries one =
      GatherTransfer(List({false, false, false, false, true, false}), "C:\\w\\", 0);
  EXPECT_FALSE(one.hasFiles);
  EXPECT_EQ(one.singles, std::vector<std::string>{"C:\\w\\two"});
}

TEST_F(Lines, TheParentAloneGivesNothingToTransfer) {
  // A select-all from the top would otherwise move the folder on show with its parent.
  for (const int kind : {0, 1, 2}) {
    const TransferEntries none =
        GatherTransfer(List({true, false, true, false, false, false}), "C:\\w\\", kind);
    EXPECT_FALSE(none.hasFiles) << kind;
    EXPECT_TRUE(none.singles.empty()) << kind;
  }
}

TEST_F(Lines, EachLineHandsOverTheEntryItWasListedFrom) {
  // Two lines show "Caf?": a literal "Caf?" and an entry whose name the tag carries.
  const std::string tagged =
      "\x1b"
      "436166c3a9"
      "\x1b"
      "Caf?";
  ListState list{{"<..>", "<Caf?>", "Caf?", "Caf?"},
                 {false, true, true, true},
                 0,
                 0,
                 {{1, "<" + tagged + ">"}, {3, tagged}}};
  const TransferEntries copy = GatherTransfer(list, "C:\\w\\", 0);
  EXPECT_EQ(copy.batch, "C:\\w\\Caf?|C:\\w\\" + tagged + "|");
  EXPECT_EQ(copy.singles, std::vector<std::string>{"C:\\w\\" + tagged});
}

// Both pass over index 0 "<..>" and index 2 "<D:>". A line like "C:\x" without brackets is passed
// over by delete but kept by rename, as the odd list shows.
TEST_F(Lines, RenameAndDeletePassOverDrivesAndTheParent) {
  EXPECT_EQ(RenameIndices(lines, all), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(DeleteIndices(lines, all), (std::vector<int>{1, 3, 4, 5}));
  const text::Lines odd = {"C:\\x", "<b>"};
  EXPECT_EQ(DeleteIndices(odd, {true, true}), std::vector<int>{1});
  EXPECT_EQ(RenameIndices(odd, {true, false}), std::vector<int>{0});
}

TEST(FolderNames, ElevenCharactersAreForbiddenButNoTrailByte) {
  for (const char c : std::string_view("\\/:,;*?\"<>|")) {
    EXPECT_TRUE(HasForbiddenFolderChar("a" + std::string(1, c) + "b")) << c;
  }
  // The empty string holds no forbidden character, so this check alone does not reject it.
  for (const std::string& ok :
       {std::string("new"), std::string(""), J("表"), J("ポ"), J("ソフト")}) {
    EXPECT_FALSE(HasForbiddenFolderChar(ok)) << platform::Cp932ToUtf8(ok);
  }
}

}  // namespace
}  // namespace zunt
