// Texts of the list editor and the entry editor, as code page 932 bytes (the UTF-8 form stands
// in each comment).
#pragma once

namespace zunt::lists {

inline constexpr char kRowSeparator[] = "\x81@";  // the full-width space between name and value

// Captions of the list editor, one per family, and of the entry editor.
inline constexpr char kExtCaption[] =
    "\x8ag\x92\xa3\x8eq\x82\xb2\x82\xc6\x82\xcc\xb1\xcc\xdf\xd8\xb9\xb0\xbc\xae"
    "\xdd";  // 拡張子ごとのｱﾌﾟﾘｹｰｼｮﾝ
inline constexpr char kPopupCaption[] =
    "\x89"
    "E\xb8\xd8\xaf\xb8\xce\xdf\xaf\xcc\xdf\xb1\xaf\xcc\xdf\xd2\xc6\xad\xb0";  // 右ｸﾘｯｸﾎﾟｯﾌﾟｱｯﾌﾟﾒﾆｭｰ
inline constexpr char kGoCaption[] = "go\x82\xcc\x95\xd2\x8fW";                  // goの編集
inline constexpr char kMaskListCaption[] = "\xcf\xbd\xb8\x82\xcc\x95\xd2\x8fW";  // ﾏｽｸの編集
inline constexpr char kNewCaption[] = "\x90V\x8bK";                              // 新規
inline constexpr char kEditCaption[] = "\x95\xd2\x8fW";                          // 編集

// Messages.
inline constexpr char kFieldEmpty[] =
    "\x8b\xf3\x97\x93\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7";  // 空欄があります
inline constexpr char kEqualsInName[] =
    "\x96\xbc\x91O\x82\xc9=\x82\xcd\x8eg\x82\xa6\x82\xdc\x82\xb9\x82\xf1";  // 名前に=は使えません
inline constexpr char kControlCharacter[] =
    "\x89\xfc\x8ds\x82\xc8\x82\xc7\x82\xcc\x90\xa7\x8c\xe4\x95\xb6\x8e\x9a\x82\xcd\x8eg\x82\xa6\x82"
    "\xdc\x82\xb9\x82\xf1";  // 改行などの制御文字は使えません
inline constexpr char kDeleteQuestion[] =
    "\n\x82\xf0\x8d\xed\x8f\x9c\x82\xb5\x82\xc4\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82"
    "\xa9?";  // \nを削除してよろしいですか?

// Labels of the entry editor.
inline constexpr char kExtLabel[] = "\x8ag\x92\xa3\x8eq";        // 拡張子
inline constexpr char kCommandLabel[] = "\xba\xcf\xdd\xc4\xde";  // ｺﾏﾝﾄﾞ
inline constexpr char kNameLabel[] = "\x96\xbc\x91O";            // 名前
inline constexpr char kFolderLabel[] = "\xcc\xab\xd9\xc0\xde";   // ﾌｫﾙﾀﾞ
inline constexpr char kMaskLabel[] = "\xcf\xbd\xb8";             // ﾏｽｸ
inline constexpr char kPeriodHint[] = "(\xcb\xdf\xd8\xb5\xc4\xde\x82\xc8\x82\xb5)";  // (ﾋﾟﾘｵﾄﾞなし)
inline constexpr char kShortcutLabel[] = "\xbc\xae\xb0\xc4\xb6\xaf\xc4  CTRL+";  // ｼｮｰﾄｶｯﾄ  CTRL+
inline constexpr char kExeHint[] =
    "(EXE\xcc\xa7\xb2\xd9\x82\xa9\x8aJ\x82\xad\xb1\xcc\xdf\xd8\xb9\xb0\xbc\xae\xdd\x82\xcc\xc0\xb2"
    "\xc4\xd9\xca\xde\xb0\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xdc\x82\xb7\x81"
    "B)";  // (EXEﾌｧｲﾙか開くｱﾌﾟﾘｹｰｼｮﾝのﾀｲﾄﾙﾊﾞｰを入力します。)
inline constexpr char kPrograms[] = "\xcc\xdf\xdb\xb8\xde\xd7\xd1";  // ﾌﾟﾛｸﾞﾗﾑ
inline constexpr char kAllFiles[] =
    "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\xcc\xa7\xb2\xd9";  // すべてのﾌｧｲﾙ

// Buttons.
inline constexpr char kUpButton[] = "\x8f\xe3\x82\xd6(&U)";      // 上へ(&U)
inline constexpr char kDownButton[] = "\x89\xba\x82\xd6(&B)";    // 下へ(&B)
inline constexpr char kNewButton[] = "\x90V\x8bK(&N)";           // 新規(&N)
inline constexpr char kEditButton[] = "\x95\xd2\x8fW(&E)";       // 編集(&E)
inline constexpr char kDeleteButton[] = "\x8d\xed\x8f\x9c(&D)";  // 削除(&D)

}  // namespace zunt::lists
