// The service's rules that need no file system: its texts, names and trash records.
#include <gtest/gtest.h>

#include "platform/codec.h"
#include "platform/file_op_texts.h"
#include "platform/file_operation.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/new_name.h"
#include "platform/linux/trash_info.h"

namespace platform {
namespace {

// Converts UTF-8 literals to code page 932 bytes, the form in which the service's texts and names
// are compared.
std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

TEST(ServiceTexts, QuestionsNameTheEntryFirstAndOfferTheirChoicesInOrder) {
  using enum FileOpAnswer;
  // The text names the full path first and then asks; the choices must keep this order because
  // tests answer by position.
  const FileOpPrompt replace = ReplacePrompt("C:\\d\\a.txt");
  EXPECT_EQ(replace.text, J("ﾌｧｲﾙ:C:\\d\\a.txt\nは既にあります。置き換えますか?"));
  EXPECT_EQ(replace.caption, J("確認"));
  EXPECT_EQ(replace.choices, (std::vector<FileOpAnswer>{kReplace, kSkip, kKeepBoth, kCancel}));
  EXPECT_TRUE(replace.offersForAll);
  EXPECT_EQ(MergePrompt("C:\\d").choices.front(), kMerge);
  EXPECT_EQ(DeletePrompt("C:\\d\\a", false).text, J("C:\\d\\a\nを完全に削除しますか?"));
  EXPECT_EQ(DeletePrompt("C:\\d\\a", true).text, J("C:\\d\\a\nをごみ箱に移動しますか?"));
  EXPECT_EQ(DeletePrompt("C:\\d\\a", true).choices, (std::vector<FileOpAnswer>{kYes, kNo}));
  // Deleting for good is never the default where no trash could be used.
  EXPECT_EQ(NoTrashPrompt("C:\\d\\a").choices.front(), kNo);
  const FileOpPrompt error = ErrorPrompt(FileOpAction::kCopy, "C:\\d\\a", FileOpCause::kNoSpace);
  EXPECT_EQ(error.text, J("C:\\d\\a\nをｺﾋﾟｰできません\nﾃﾞｨｽｸの空き容量が足りません"));
  EXPECT_EQ(error.caption, J("ｴﾗｰ"));
  EXPECT_EQ(error.choices, (std::vector<FileOpAnswer>{kRetry, kSkip, kCancel}));
  EXPECT_EQ(ErrorPrompt(FileOpAction::kTrash, "x", FileOpCause::kOther, 71).text,
            J("x\nをごみ箱に移動できません\nｴﾗｰ 71"));
  EXPECT_EQ(RefusedPrompt(FileOpAction::kMove, "C:\\d", FileOpCause::kDestInSource).choices,
            std::vector<FileOpAnswer>{kOk});
}

TEST(ServiceTexts, ProgressCountsAndTheTimeLeft) {
  // Fields are operation, items done, bytes done, items total, bytes total and the current path.
  // With no totals, the counts show only what is done and no time is given.
  FileOpProgress p{foCopy, 3, 512, 0, 0, "C:\\a"};
  EXPECT_EQ(ProgressCounts(p), J("3 項目  512 B"));
  EXPECT_EQ(RemainingTime(p, 1.0), "");  // no totals yet
  p.itemsTotal = 10;
  p.bytesDone = 3u << 20;
  p.bytesTotal = 12u << 20;
  EXPECT_EQ(ProgressCounts(p), J("3 / 10 項目  3.0 MB / 12.0 MB"));
  // Three MB done in 2 s is 1.5 MB/s, so the 9 MB left take 6 s. Over 60 s the rate is 0.15 MB/s,
  // so 180 s shows as 3 minutes.
  EXPECT_EQ(RemainingTime(p, 2.0), J("残り約 6 秒"));
  EXPECT_EQ(RemainingTime(p, 60.0), J("残り約 3 分"));
  p.bytesDone = p.bytesTotal;
  EXPECT_EQ(RemainingTime(p, 60.0), "");
  const FileOpProgress trash{foDelete, 1, 0, 4, 0, ""};
  // Without byte totals the estimate goes by items: one of four in 3 s leaves three at 3 s each,
  // which is 9 s.
  EXPECT_EQ(RemainingTime(trash, 3.0), J("残り約 9 秒"));
  EXPECT_EQ(ProgressTitle(foMove), J("移動中"));
}

TEST(ServiceNames, ASecondEntryOfANameIsNumberedBeforeItsExtension) {
  const struct {
    const char* name;
    bool folder;
    const char* second;
  } cases[] = {
      {"a.txt", false, "a (2).txt"},     {"archive.tar.gz", false, "archive.tar (2).gz"},
      {".bashrc", false, ".bashrc (2)"}, {"noext", false, "noext (2)"},
      {"dir.d", true, "dir.d (2)"},
  };
  // The number goes before the last extension only. A name whose only dot leads, a name with no
  // extension and any folder get it at the end.
  for (const auto& c : cases) {
    EXPECT_EQ(host::NumberedName(c.name, c.folder, 2), c.second) << c.name;
  }
  EXPECT_EQ(host::TrashNameOf("a.txt", false, 1), "a.txt");
  EXPECT_EQ(host::TrashNameOf("a.txt", false, 3), "a (3).txt");
  // The name is 199 bytes, then a two-byte UTF-8 character, then 60 bytes. The cut lands before
  // the character instead of splitting it.
  const std::string longName = std::string(199, 'x') + "\xc3\xa9" + std::string(60, 'y');
  const std::string cut = host::TrashNameOf(longName, false, 1);
  EXPECT_EQ(cut, std::string(199, 'x'));  // not inside the two bytes of "é"
}

TEST(ServiceNames, ANewNameMustBeAbleToNameAnEntry) {
  for (const std::string& ok : {std::string("new"), J("表ソ"), std::string("a b#-.txt")}) {
    EXPECT_TRUE(host::IsValidNewName(ok)) << ok;
  }
  // Empty and dot names, reserved characters and control bytes are refused.
  for (const char* bad : {"", ".", "..", "a?b", "a*b", "a|b", "a\"b", "a<b", "a:b", "a\x01"}) {
    EXPECT_FALSE(host::IsValidNewName(bad)) << bad;
  }
  // Splits a service path into its folder, with the trailing backslash kept, and the UTF-8 host
  // name. A trailing backslash on the name is dropped, while a bare root or an invalid name gives
  // nothing.
  const auto entry = host::SplitNewEntry(J("C:\\d\\表"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->folder, "C:\\d\\");
  EXPECT_EQ(entry->hostName, "\xe8\xa1\xa8");  // 表 in UTF-8
  EXPECT_EQ(host::SplitNewEntry("C:\\d\\new\\")->hostName, "new");
  EXPECT_FALSE(host::SplitNewEntry("C:\\"));
  EXPECT_FALSE(host::SplitNewEntry("C:\\d\\a?"));
}

TEST(TrashRecord, PathIsPercentEncodedAndTheDateLocal) {
  // Unreserved ASCII and '/' stay as they are. Space, '#', '%' and each byte of a UTF-8 character
  // become upper-case %XX.
  EXPECT_EQ(host::PercentEncodePath("/home/me/a b#%\xc3\xa9~_-.txt"),
            "/home/me/a%20b%23%25%C3%A9~_-.txt");
  std::tm t{};
  t.tm_year = 2024 - 1900;
  // Months in std::tm count from zero and years from 1900. The text writes the fields as given,
  // with no time-zone conversion.
  t.tm_mon = 1;
  t.tm_mday = 29;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(host::TrashInfoText("dir/x y", t),
            "[Trash Info]\nPath=dir/x%20y\nDeletionDate=2024-02-29T07:05:09\n");
}

TEST(TrashRecord, HomeTrashAndTheMountThatHoldsAPath) {
  EXPECT_EQ(host::HomeTrashPath("/x/data", "/home/me"), "/x/data/Trash");
  // The data-home argument is used only when it is an absolute path; otherwise the trash lies
  // below the home folder. With neither, the result is empty.
  EXPECT_EQ(host::HomeTrashPath("relative", "/home/me"), "/home/me/.local/share/Trash");
  EXPECT_EQ(host::HomeTrashPath(nullptr, nullptr), "");
  const std::vector<std::string> mounts = {"/", "/media/me/usb", "/media/me/usb2", "/home"};
  // The longest mount that prefixes the path at a component boundary wins, so usb3 and /homely
  // fall back to "/". An empty mount list gives "".
  EXPECT_EQ(host::MountPointOf("/media/me/usb/a/b", mounts), "/media/me/usb");
  EXPECT_EQ(host::MountPointOf("/media/me/usb2", mounts), "/media/me/usb2");
  EXPECT_EQ(host::MountPointOf("/media/me/usb3/x", mounts), "/");
  EXPECT_EQ(host::MountPointOf("/homely/x", mounts), "/");
  EXPECT_EQ(host::MountPointOf("/x", {}), "");
}

}  // namespace
}  // namespace platform
