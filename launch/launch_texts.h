// Texts of opening and launching, as code page 932 bytes (the UTF-8 form stands in each comment).
#pragma once

namespace launch::msg {

inline constexpr char kWindowPrefix[] = "\xb3\xa8\xdd\xc4\xde\xb3:";  // ｳｨﾝﾄﾞｳ:
inline constexpr char kLaunchOnly[] =
    "\xb1\xcc\xdf\xd8\xb9\xb0\xbc\xae\xdd(\x8bN\x93\xae\x82\xcc\x82\xdd)";  // ｱﾌﾟﾘｹｰｼｮﾝ(起動のみ)

}  // namespace launch::msg
