#include "platform/linux/host_names.h"

#include "platform/codec.h"
#include "text/name_tags.h"
#include "text/sjis.h"

namespace platform::host {

namespace {

constexpr bool IsForbidden(unsigned char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return c < 0x20;
  }
}

// Writes the system name into out; true when it names hostName by itself.
bool ConvertName(std::string_view hostName, std::string& out) {
  bool ascii = true;
  for (char c : hostName) ascii &= static_cast<unsigned char>(c) < 0x80;
  bool replaced = false;
  if (ascii) {
    out.assign(hostName);
    for (char& c : out) {
      if (IsForbidden(static_cast<unsigned char>(c))) {
        c = '?';
        replaced = true;
      }
    }
    return !replaced;
  }
  out = Utf8ToCp932(hostName);
  // Single-byte characters only: a trail byte 0x5C or 0x7C belongs to its character.
  // (The conversion also turns U+00A5 into 0x5C, which must not become a separator.)
  for (std::size_t i = 0; i < out.size(); i += text::CharLength(out, i)) {
    if (IsForbidden(static_cast<unsigned char>(out[i]))) {
      out[i] = '?';
      replaced = true;
    }
  }
  // Several characters convert to one (U+203E and "~"): only the way back tells.
  return !replaced && Cp932ToUtf8(out) == hostName;
}

}  // namespace

void ToSystemName(std::string_view hostName, std::string& out) { ConvertName(hostName, out); }

std::string ToSystemName(std::string_view hostName) {
  std::string out;
  ToSystemName(hostName, out);
  return out;
}

void ToExactSystemName(std::string_view hostName, std::string& out) {
  if (!ConvertName(hostName, out)) out = text::TagName(hostName, out);
}

std::string ToExactSystemName(std::string_view hostName) {
  std::string out;
  ToExactSystemName(hostName, out);
  return out;
}

std::string HostNameOf(std::string_view systemName) {
  if (const std::optional<text::NameTag> tag = text::ReadNameTag(systemName)) {
    // What follows the shown form was added to the name (an extension), and is added to the
    // host name. A tag that could climb or cross folders, or whose shown form does not fit its
    // host name, is no tag: the name is taken as written.
    const std::string_view host = tag->hostName;
    const std::string shown = ToSystemName(host);
    if (host != "." && host != ".." &&
        host.find_first_of(std::string_view("/\0", 2)) == host.npos &&
        tag->rest.substr(0, shown.size()) == shown) {
      return tag->hostName + Cp932ToUtf8(tag->rest.substr(shown.size()));
    }
  }
  return Cp932ToUtf8(systemName);
}

namespace {

bool MatchNames(std::string_view typed, std::string_view shown, bool questionIsAny) {
  std::size_t t = 0;
  std::size_t s = 0;
  while (t < typed.size() && s < shown.size()) {
    const std::size_t tl = text::CharLength(typed, t);
    const std::size_t sl = text::CharLength(shown, s);
    if (!(questionIsAny && tl == 1 && typed[t] == '?')) {
      if (tl != sl) return false;
      if (tl == 1 ? text::UpperAscii(typed[t]) != text::UpperAscii(shown[s])
                  : typed.substr(t, tl) != shown.substr(s, sl)) {
        return false;
      }
    }
    t += tl;
    s += sl;
  }
  return t == typed.size() && s == shown.size();
}

}  // namespace

bool MatchesSystemName(std::string_view typed, std::string_view shown) {
  return MatchNames(typed, shown, true);
}

bool MatchesShownName(std::string_view typed, std::string_view shown) {
  return MatchNames(typed, shown, false);
}

}  // namespace platform::host
