// A listed name that does not name its entry by itself: its shown form holds "?" for a
// character that code page 932 lacks (or that no name may hold), so another entry may show
// alike, and a literal "?" is a real name. Such a name travels in paths with a tag in front
// of its shown form: ESC, the entry's own host name as hex digits, ESC. A path with tags
// reaches exactly the entries it was made from; the tags are never shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

inline constexpr char kNameTagByte = '\x1B';

// The name as it is shown: the text after a leading tag.
std::string_view ShownName(std::string_view name);

// The text with every tag taken out, as a path or a message shows.
std::string WithoutNameTags(std::string_view text);

// The tagged form of a name: the host name's bytes, then the name as shown.
std::string TagName(std::string_view hostName, std::string_view shown);

// A name's leading tag: the host name it carries and the text after it. Nullopt when the name
// has no well-formed tag.
struct NameTag {
  std::string hostName;
  std::string_view rest;
};
std::optional<NameTag> ReadNameTag(std::string_view name);

}  // namespace text
