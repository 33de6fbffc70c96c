/*
 * Checks a name typed for a new entry, and splits a typed system path into the folder the entry
 * goes into and its host name, converted from code page 932 to UTF-8.
 */
#include "platform/linux/new_name.h"

#include "platform/codec.h"
#include "text/sjis.h"

namespace platform::host {

bool IsValidNewName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = text::CharLength(name, i);
    if (length == 1) {
      const auto c = static_cast<unsigned char>(name[i]);
      if (c < 0x20 ||
          std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

std::optional<NewEntryName> SplitNewEntry(std::string_view systemPath) {
  std::string_view path = systemPath;
  const std::size_t last = text::LastDelimiter(path, "\\/");
  if (last != text::npos && last + 1 == path.size()) path.remove_suffix(1);
  // Cutting at ":" as well makes "C:name" give folder "C:" and name "name"; with no separator at
  // all the folder is ".".
  const std::size_t cut = text::LastDelimiter(path, "\\/:");
  const std::string_view name = cut == text::npos ? path : path.substr(cut + 1);
  if (!IsValidNewName(name)) return std::nullopt;
  const std::string_view folder =
      cut == text::npos ? std::string_view(".") : path.substr(0, cut + 1);
  return NewEntryName{std::string(folder), Cp932ToUtf8(name)};
}

}  // namespace platform::host
