/*
 * Builds and reads tags made of ESC, lowercase hex digits and ESC in front of a name. TagLength
 * alone decides what counts as well-formed, and ShownName, WithoutNameTags and ReadNameTag all
 * rely on it.
 */
#include "text/name_tags.h"

namespace text {

namespace {

constexpr char kDigits[] = "0123456789abcdef";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The length of a well-formed tag at the start of s, 0 when there is none.
std::size_t TagLength(std::string_view s) {
  // The shortest tag is ESC, two digits, ESC. An odd digit count, no digits or an uppercase digit
  // makes no tag.
  if (s.size() < 4 || s[0] != kNameTagByte) return 0;
  const std::size_t end = s.find(kNameTagByte, 1);
  if (end == std::string_view::npos || end == 1 || (end - 1) % 2 != 0) return 0;
  for (std::size_t i = 1; i < end; ++i) {
    if (DigitValue(s[i]) < 0) return 0;
  }
  return end + 1;
}

}  // namespace

std::string_view ShownName(std::string_view name) { return name.substr(TagLength(name)); }

std::string WithoutNameTags(std::string_view text) {
  if (text.find(kNameTagByte) == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // An ESC that starts no well-formed tag stays in the output as an ordinary byte.
    const std::size_t tag = text[i] == kNameTagByte ? TagLength(text.substr(i)) : 0;
    if (tag > 0) {
      i += tag;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string TagName(std::string_view hostName, std::string_view shown) {
  std::string out;
  out.reserve(2 + 2 * hostName.size() + shown.size());
  out += kNameTagByte;
  for (const char c : hostName) {
    const auto byte = static_cast<unsigned char>(c);
    // High nibble first: a host byte 0x41 becomes "41".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  out += kNameTagByte;
  out += shown;
  return out;
}

std::optional<NameTag> ReadNameTag(std::string_view name) {
  const std::size_t length = TagLength(name);
  if (length == 0) return std::nullopt;
  NameTag tag;
  // Reads the digit pairs between the two ESC bytes, reversing TagName; rest is a view into name.
  for (std::size_t i = 1; i + 1 < length; i += 2) {
    tag.hostName += static_cast<char>(DigitValue(name[i]) * 16 + DigitValue(name[i + 1]));
  }
  tag.rest = name.substr(length);
  return tag;
}

}  // namespace text
