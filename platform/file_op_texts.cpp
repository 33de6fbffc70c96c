/*
 * Builds the prompts, the answer captions and the progress lines that a file operation shows, all
 * in code page 932. Each prompt joins a path or name to a fixed question. It carries its choices
 * in display order, with the first as the default, and says whether an answer may stand for all
 * the later ones. The progress helpers turn a FileOpProgress into counts, sizes and an estimate of
 * the time left.
 */
#include "platform/file_op_texts.h"

#include <cstdio>

#include "platform/file_operation.h"

namespace platform {

namespace {

// The literals are split where needed, because a \x escape takes in every hex digit that follows
// it. A letter such as F must therefore start a new literal.
constexpr char kConfirm[] =
    "\x8am\x94"
    "F";                                             // 確認
constexpr char kError[] = "\xb4\xd7\xb0";            // ｴﾗｰ
constexpr char kFile[] = "\xcc\xa7\xb2\xd9:";        // ﾌｧｲﾙ:
constexpr char kFolder[] = "\xcc\xab\xd9\xc0\xde:";  // ﾌｫﾙﾀﾞ:
constexpr char kReplaceQuestion[] =
    "\n\x82\xcd\x8a\xf9\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81"
    "B\x92u\x82\xab\x8a\xb7\x82\xa6\x82\xdc\x82\xb7\x82\xa9?";  // \nは既にあります。置き換えますか?
constexpr char kMergeQuestion[] =
    "\n\x82\xcd\x8a\xf9\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81"
    "B\xcc\xab\xd9\xc0\xde\x82\xf0\x93\x9d\x8d\x87\x82\xb5\x82\xdc\x82\xb7\x82\xa9?";  // \nは既にあります。ﾌｫﾙﾀﾞを統合しますか?
constexpr char kNameTaken[] =
    "\n\x82\xc6\x93\xaf\x82\xb6\x96\xbc\x91O\x82\xcc\x8d\x80\x96\xda\x82\xaa\x8a\xf9\x82\xc9\x82"
    "\xa0\x82\xe8\x82\xdc\x82\xb7";  // \nと同じ名前の項目が既にあります
constexpr char kDeleteQuestion[] =
    "\n\x82\xf0\x8a\xae\x91S\x82\xc9\x8d\xed\x8f\x9c\x82\xb5\x82\xdc\x82\xb7\x82\xa9?";  // \nを完全に削除しますか?
constexpr char kTrashQuestion[] =
    "\n\x82\xf0\x82\xb2\x82\xdd\x94\xa0\x82\xc9\x88\xda\x93\xae\x82\xb5\x82\xdc\x82\xb7\x82\xa9"
    "?";  // \nをごみ箱に移動しますか?
constexpr char kNoTrashQuestion[] =
    "\n\x82\xcd\x82\xb2\x82\xdd\x94\xa0\x82\xc9\x88\xda\x93\xae\x82\xc5\x82\xab\x82\xdc\x82\xb9"
    "\x82\xf1\x81"
    "B\x8a\xae\x91S\x82\xc9\x8d\xed\x8f\x9c\x82\xb5\x82\xdc\x82\xb7\x82\xa9?";  // \nはごみ箱に移動できません。完全に削除しますか?
constexpr char kObject[] = "\n\x82\xf0";                                  // \nを
constexpr char kCannot[] = "\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\n";  // できません\n

const char* ActionText(FileOpAction action) {
  switch (action) {
    case FileOpAction::kCopy:
      return "\xba\xcb\xdf\xb0";  // ｺﾋﾟｰ
    case FileOpAction::kMove:
      return "\x88\xda\x93\xae";  // 移動
    case FileOpAction::kDelete:
      return "\x8d\xed\x8f\x9c";  // 削除
    case FileOpAction::kTrash:
      return "\x82\xb2\x82\xdd\x94\xa0\x82\xc9\x88\xda\x93\xae";  // ごみ箱に移動
  }
  // Reached only for a value outside the listed actions, which gives empty text.
  return "";
}

// kOther, and any value not listed, falls through to the generic error text followed by a space
// and other. For example, other = 5 ends the text in 5.
std::string CauseText(FileOpCause cause, int other) {
  switch (cause) {
    case FileOpCause::kNotFound:
      return "\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";  // 見つかりません
    case FileOpCause::kAccessDenied:
      return "\xb1\xb8\xbe\xbd\x82\xaa\x8b\x91\x94\xdb\x82\xb3\x82\xea\x82\xdc\x82\xb5\x82\xbd";  // ｱｸｾｽが拒否されました
    case FileOpCause::kNoSpace:
      return "\xc3\xde\xa8\xbd\xb8\x82\xcc\x8b\xf3\x82\xab\x97"
             "e\x97\xca\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9\x82\xf1";  // ﾃﾞｨｽｸの空き容量が足りません
    case FileOpCause::kReadOnly:
      return "\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97p\x82\xc5\x82\xb7";  // 読み取り専用です
    case FileOpCause::kExists:
      return "\x93\xaf\x82\xb6\x96\xbc\x91O\x82\xcc\x8d\x80\x96\xda\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
             "\x82\xb7";  // 同じ名前の項目があります
    case FileOpCause::kNameTooLong:
      return "\x96\xbc\x91O\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xdc\x82\xb7";  // 名前が長すぎます
    case FileOpCause::kIo:
      return "\x93\xc7\x82\xdd\x8f\x91\x82\xab\x82\xcc\xb4\xd7\xb0\x82\xc5\x82\xb7";  // 読み書きのｴﾗｰです
    case FileOpCause::kDestInSource:
      return "\x8ds\x82\xab\x90\xe6\x82\xaa\x82\xb1\x82\xcc\xcc\xab\xd9\xc0\xde\x82\xcc\x92\x86\x82"
             "\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7";  // 行き先がこのﾌｫﾙﾀﾞの中にあります
    case FileOpCause::kSameFile:
      return "\x8ds\x82\xab\x90\xe6\x82\xc6\x93\xaf\x82\xb6\xcc\xa7\xb2\xd9\x82\xc5\x82\xb7";  // 行き先と同じﾌｧｲﾙです
    case FileOpCause::kSourceChanged:
      return "\x88\xda\x93\xae\x92\x86\x82\xc9\x95\xcf\x8dX\x82\xb3\x82\xea\x82\xbd\x82\xbd\x82"
             "\xdf\x81"
             "A\x8c\xb3\x82\xcc\x8f\xea\x8f\x8a\x82\xc9\x8e"
             "c\x82\xb5\x82\xdc\x82\xb5\x82\xbd";  // 移動中に変更されたため、元の場所に残しました
    case FileOpCause::kSourceReplaced:
      return "\x88\xda\x93\xae\x92\x86\x82\xc9\x95\xca\x82\xcc\xcc\xa7\xb2\xd9\x82\xc9\x92u\x82"
             "\xab\x8a\xb7\x82\xa6\x82\xe7\x82\xea\x82\xbd\x82\xbd\x82\xdf\x81"
             "A\x8c\xb3\x82\xcc\x8f\xea\x8f\x8a\x82\xc9\x8e"
             "c\x82\xb5\x82\xdc\x82\xb5\x82\xbd";  // 移動中に別のﾌｧｲﾙに置き換えられたため、元の場所に残しました
    case FileOpCause::kOther:
      break;
  }
  return std::string("\xb4\xd7\xb0 ") + std::to_string(other);  // ｴﾗｰ n
}

// Every prompt built here gets the kConfirm caption. Error and refusal prompts are built directly
// so that they can carry kError instead.
FileOpPrompt Question(FileOpQuestion question, std::string text, std::vector<FileOpAnswer> choices,
                      bool forAll) {
  return FileOpPrompt{question, std::move(text), kConfirm, std::move(choices), forAll};
}

std::string Size(std::uint64_t bytes) {
  char buf[32];
  if (bytes < 1024) {
    std::snprintf(buf, sizeof buf, "%llu B", static_cast<unsigned long long>(bytes));
  } else if (bytes < 1024ull * 1024) {
    std::snprintf(buf, sizeof buf, "%.1f KB", static_cast<double>(bytes) / 1024);
  } else if (bytes < 1024ull * 1024 * 1024) {
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024));
  } else {
    std::snprintf(buf, sizeof buf, "%.2f GB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  }
  return buf;
}

}  // namespace

// Replace is the default. Keep-both and the for-all option are offered as well.
FileOpPrompt ReplacePrompt(std::string_view target) {
  using enum FileOpAnswer;
  return Question(FileOpQuestion::kReplace, kFile + std::string(target) + kReplaceQuestion,
                  {kReplace, kSkip, kKeepBoth, kCancel}, true);
}

FileOpPrompt MergePrompt(std::string_view target) {
  using enum FileOpAnswer;
  return Question(FileOpQuestion::kMerge, kFolder + std::string(target) + kMergeQuestion,
                  {kMerge, kSkip, kKeepBoth, kCancel}, true);
}

FileOpPrompt NameTakenPrompt(std::string_view target) {
  using enum FileOpAnswer;
  // Unlike the replace and merge prompts, there is no label before the name and no replace choice.
  // Keeping both is the default.
  return Question(FileOpQuestion::kNameTaken, std::string(target) + kNameTaken,
                  {kKeepBoth, kSkip, kCancel}, true);
}

// Yes is the default, and the for-all option is not offered, so each entry is asked about on its
// own.
FileOpPrompt DeletePrompt(std::string_view path, bool toTrash) {
  using enum FileOpAnswer;
  return Question(toTrash ? FileOpQuestion::kTrash : FileOpQuestion::kDeleteOutright,
                  std::string(path) + (toTrash ? kTrashQuestion : kDeleteQuestion), {kYes, kNo},
                  false);
}

FileOpPrompt NoTrashPrompt(std::string_view path) {
  using enum FileOpAnswer;
  // No is listed first, so the default answer never deletes for good. The for-all option is
  // offered.
  return Question(FileOpQuestion::kNoTrash, std::string(path) + kNoTrashQuestion, {kNo, kYes},
                  true);
}

// Retry is the default. The number other is shown only when cause is kOther.
FileOpPrompt ErrorPrompt(FileOpAction action, std::string_view path, FileOpCause cause, int other) {
  using enum FileOpAnswer;
  return FileOpPrompt{
      FileOpQuestion::kError,
      std::string(path) + kObject + ActionText(action) + kCannot + CauseText(cause, other),
      kError,
      {kRetry, kSkip, kCancel},
      true};
}

// The only choice is OK, with no for-all option. The number is 0, so a kOther cause shows an error
// of 0.
FileOpPrompt RefusedPrompt(FileOpAction action, std::string_view path, FileOpCause cause) {
  return FileOpPrompt{
      FileOpQuestion::kRefused,
      std::string(path) + kObject + ActionText(action) + kCannot + CauseText(cause, 0),
      kError,
      {FileOpAnswer::kOk},
      false};
}

std::string AnswerCaption(FileOpAnswer answer) {
  switch (answer) {
    case FileOpAnswer::kYes:
      return "\x82\xcd\x82\xa2";  // はい
    case FileOpAnswer::kNo:
      return "\x82\xa2\x82\xa2\x82\xa6";  // いいえ
    case FileOpAnswer::kReplace:
      return "\x92u\x82\xab\x8a\xb7\x82\xa6";  // 置き換え
    case FileOpAnswer::kMerge:
      return "\x93\x9d\x8d\x87";  // 統合
    case FileOpAnswer::kKeepBoth:
      return "\x97\xbc\x95\xfb\x8e"
             "c\x82\xb7";  // 両方残す
    case FileOpAnswer::kSkip:
      return "\xbd\xb7\xaf\xcc\xdf";  // ｽｷｯﾌﾟ
    case FileOpAnswer::kRetry:
      return "\x8d\xc4\x8e\x8e\x8ds";  // 再試行
    case FileOpAnswer::kCancel:
      return "\xb7\xac\xdd\xbe\xd9";  // ｷｬﾝｾﾙ
    case FileOpAnswer::kOk:
      return "OK";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

std::string ForAllCaption() {
  return "\x88\xc8\x8d~\x82\xe0\x82\xb7\x82\xd7\x82\xc4\x93\xaf\x82\xb6\x82\xc9\x82\xb7\x82"
         "\xe9";  // 以降もすべて同じにする
}

// Every operation code other than foCopy and foMove gets the third title.
std::string ProgressTitle(std::uint32_t operation) {
  switch (operation) {
    case foCopy:
      return "\xba\xcb\xdf\xb0\x92\x86";  // ｺﾋﾟｰ中
    case foMove:
      return "\x88\xda\x93\xae\x92\x86";  // 移動中
    default:
      return "\x8d\xed\x8f\x9c\x92\x86";  // 削除中
  }
}

// The total is shown only once it is known, that is, non-zero. The byte part is left out while
// both byte counts are 0. For example, 3 of 10 items with 2048 bytes done and no byte total gives
// 3 / 10, the items word, then 2.0 KB.
std::string ProgressCounts(const FileOpProgress& p) {
  constexpr char kItems[] = " \x8d\x80\x96\xda";  // " 項目"
  std::string out = std::to_string(p.itemsDone);
  if (p.itemsTotal > 0) out += " / " + std::to_string(p.itemsTotal);
  out += kItems;
  if (p.bytesDone > 0 || p.bytesTotal > 0) {
    out += "  " + Size(p.bytesDone);
    if (p.bytesTotal > 0) out += " / " + Size(p.bytesTotal);
  }
  return out;
}

// Extrapolates the rate so far. With 10 s elapsed and 25 of 100 MB done, left = 10 × 75 / 25 = 30
// s.
std::string RemainingTime(const FileOpProgress& p, double elapsedSeconds) {
  // By bytes where there are any to move, else by items.
  const bool byBytes = p.bytesTotal > 0;
  const double done = static_cast<double>(byBytes ? p.bytesDone : p.itemsDone);
  const double total = static_cast<double>(byBytes ? p.bytesTotal : p.itemsTotal);
  // Gives empty text while there is no rate to use or nothing is left: the total is unknown,
  // nothing is done yet, the work is complete, or no time has passed. This also avoids dividing by
  // zero.
  if (total <= 0 || done <= 0 || done >= total || elapsedSeconds <= 0) return {};
  const double left = elapsedSeconds * (total - done) / done;
  constexpr char kLeft[] =
      "\x8e"
      "c\x82\xe8\x96\xf1 ";  // 残り約
  // Adding 0.999 before truncating rounds up. So 30.2 s shows as 31 seconds, and 150 s shows as 3
  // minutes, since 2.5 rounds up to 3.
  if (left < 90) {
    return kLeft + std::to_string(static_cast<long long>(left + 0.999)) +
           " \x95"
           "b";  // 秒
  }
  return kLeft + std::to_string(static_cast<long long>(left / 60 + 0.999)) + " \x95\xaa";  // 分
}

}  // namespace platform
