// The texts of the file commands, as code page 932 bytes (the UTF-8 form in each comment).
#pragma once

namespace zunt::msg {

inline constexpr char kFolderPrefix[] = "\xcc\xab\xd9\xc0\xde:";  // ﾌｫﾙﾀﾞ:
inline constexpr char kCreateQuestion[] =
    "\n\x82\xf0\x8d\xec\x82\xe8\x82\xdc\x82\xb7\x82\xa9?";  // \nを作りますか?
inline constexpr char kFailed[] = "\x8e\xb8\x94s";          // 失敗
inline constexpr char kRenameCaption[] = "\x96\xbc\x91O\x82\xcc\x95\xcf\x8dX";  // 名前の変更
inline constexpr char kCannotChange[] =
    "\x95\xcf\x8dX\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";  // 変更できません
inline constexpr char kNewFolderCaption[] =
    "\x90V\x82\xb5\x82\xa2\xcc\xab\xd9\xc0\xde";  // 新しいﾌｫﾙﾀﾞ
// The eleven characters a new folder's name cannot hold, in the order the message names them.
inline constexpr char kForbiddenInFolderName[] = "\\/:,;*?\"<>|";
inline constexpr char kForbiddenMessage[] =
    "\xcc\xab\xd9\xc0\xde\x96\xbc\x82\xc9\\/:,;*?\"<>|\x82\xcd\x8eg\x82\xa6\x82\xdc\x82\xb9\x82"
    "\xf1";  // ﾌｫﾙﾀﾞ名に\/:,;*?"<>|は使えません

}  // namespace zunt::msg
