/*
 * Picks one target path out of the forms a shortcut file holds and completes it. ChooseTarget
 * takes the first non-empty form in a fixed order and resolves a relative path against the link's
 * folder with JoinRelative. It then runs ExpandVariables over the result when the file marks it
 * expandable. All scanning goes by code page 932 characters, so a trail byte equal to a backslash
 * or percent sign is never taken as one. HostVariable has the shape of a VariableLookup and reads
 * the process environment.
 */
#include "platform/lnk/link_target.h"

#include <cstdlib>
#include <vector>

#include "platform/codec.h"
#include "text/sjis.h"

namespace platform::lnk {

namespace {

// True only for a single-byte character equal to c; false past the end, so callers may probe at or
// beyond the text's length.
bool IsChar(std::string_view s, std::size_t at, char c) {
  return at < s.size() && text::CharLength(s, at) == 1 && s[at] == c;
}

bool IsDriveRooted(std::string_view path) {
  return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

// %NAME% replaced by the variable's value where it is set; left as it stands otherwise.
std::string ExpandVariables(std::string_view text, const VariableLookup& variables) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsChar(text, i, '%')) {
      out.append(text.substr(i, text::CharLength(text, i)));
      i += text::CharLength(text, i);
      continue;
    }
    std::size_t close = i + 1;
    while (close < text.size() && !IsChar(text, close, '%')) close += text::CharLength(text, close);
    // An opening % with no closing one: the rest is copied unchanged, so "50%" stays "50%".
    if (close >= text.size()) {
      out.append(text.substr(i));
      break;
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    // "%%" (an empty name) and an unset lookup both leave the text as it stands. The name goes to
    // the lookup in UTF-8 and the value comes back as code page bytes: "%TEMP%\a" with TEMP set to
    // "C:\T" gives "C:\T\a".
    const auto value = name.empty() || !variables ? std::nullopt : variables(Cp932ToUtf8(name));
    out += value ? Utf8ToCp932(*value) : std::string(text.substr(i, close + 1 - i));
    i = close + 1;
  }
  return out;
}

// The relative path joined to the folder by characters, "." and ".." resolved, never above the
// folder's root (a drive, or a network share).
std::string JoinRelative(std::string_view folder, std::string_view relative) {
  if (IsDriveRooted(relative) || relative.starts_with("\\\\")) return std::string(relative);
  std::size_t rootEnd = 0;
  if (IsDriveRooted(folder)) {
    // The root is "C:" alone, so the backslash after it is split off below as an empty part.
    rootEnd = 2;
  } else if (folder.starts_with("\\\\")) {
    // For a share the root ends at the backslash after the share name: "\\srv\share\x" gives
    // "\\srv\share". Without that backslash the whole folder is the root.
    int separators = 0;
    for (rootEnd = 2; rootEnd < folder.size(); rootEnd += text::CharLength(folder, rootEnd)) {
      if (IsChar(folder, rootEnd, '\\') && ++separators == 2) break;
    }
  } else {
    return {};  // no folder to start from
  }
  const std::string root(folder.substr(0, rootEnd));
  // A relative path that starts with a backslash starts again at the root.
  const std::string whole = IsChar(relative, 0, '\\')
                                ? root + std::string(relative)
                                : std::string(folder) + '\\' + std::string(relative);

  std::vector<std::string_view> parts;
  const std::string_view rest = std::string_view(whole).substr(rootEnd);
  std::size_t start = 0;
  // One step past the end closes the last part. A ".." above the root is dropped, so folder
  // "C:\Links\" with "..\..\x.txt" leaves the single part x.txt and gives "C:\x.txt".
  for (std::size_t i = 0; i <= rest.size(); i += i < rest.size() ? text::CharLength(rest, i) : 1) {
    if (i < rest.size() && !IsChar(rest, i, '\\')) continue;
    const std::string_view part = rest.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string path = root;
  for (const std::string_view part : parts) path.append("\\").append(part);
  // Nothing left: the root folder itself, as "C:\".
  if (parts.empty()) path += '\\';
  return path;
}

}  // namespace

std::string ChooseTarget(const TargetForms& forms, const TargetContext& context) {
  std::string target;
  // The network form wins when it is the only LinkInfo form or the reachable check passes; with no
  // check set, a local form is always preferred.
  if (!forms.network.empty() &&
      (forms.local.empty() || (context.reachable && context.reachable(forms.network)))) {
    target = forms.network;
  } else if (!forms.local.empty()) {
    target = forms.local;
  } else if (!forms.environment.empty()) {
    target = forms.environment;
  } else if (!forms.idList.empty()) {
    target = forms.idList;
  } else if (!forms.relative.empty()) {
    target = JoinRelative(context.linkFolder, forms.relative);
  }
  // Expansion applies to whichever form was chosen, the joined relative path included; with no
  // form at all the result is empty.
  return forms.expandable ? ExpandVariables(target, context.variables) : target;
}

std::optional<std::string> HostVariable(const std::string& name) {
  if (const char* value = std::getenv(name.c_str())) return std::string(value);
  const std::string upper = text::ToUpperAscii(name);
  // An all-upper-case name was already tried, so no second lookup is made.
  if (upper == name) return std::nullopt;
  if (const char* value = std::getenv(upper.c_str())) return std::string(value);
  return std::nullopt;
}

}  // namespace platform::lnk
