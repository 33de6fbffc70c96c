/*
 * Rules behind the settings file: bounds kept large enough and on the desktop, strict 32-bit
 * number reading, "%s" message filling and the entries written on first run.
 */
#include "app/settings_rules.h"

#include <algorithm>

#include "app/texts.h"

namespace zunt {

ui::Rect ShownBounds(ui::Rect bounds, const ui::Rect& desktop) {
  // A window of a pixel or two is one the user cannot find.
  bounds.width = std::max(bounds.width, kMinWindowWidth);
  bounds.height = std::max(bounds.height, kMinWindowHeight);
  return ui::FitInside(bounds, desktop);
}

// Only an optional minus and then digits pass: a plus sign, a space or an empty string gives none.
// "-2147483648" fits, while "2147483648" gives none.
std::optional<std::int32_t> ParseStrictInt(std::string_view s) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Leading zeros change nothing; beyond them, 10 digits is the most that can fit.
  const std::size_t first = std::min(s.find_first_not_of('0'), s.size());
  // Counting only digits past leading zeros, at most 10 can fit, so "0000012" passes. The cap also
  // keeps the 64-bit sum from overflowing.
  if (s.size() - first > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string FormatMessage(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  const std::size_t pos = out.find("%s");
  // Only the first "%s" is filled; a pattern without one comes back unchanged.
  if (pos != std::string::npos) out.replace(pos, 2, value);
  return out;
}

std::string NotAnIntegerMessage(std::string_view value) {
  return FormatMessage(msg::kNotAnInteger, value);
}

const text::StringList& FirstRunEntries() {
  // Built once on first call; LoadSettings splits each entry at its first '=' into name and value.
  static const text::StringList entries = {
      std::string("Exttxt=") + msg::kExttxtValue,
      "Extpsd=Adobe Photoshop",
      std::string(msg::kPopMemoName) + "=N,notepad.exe",
      "Pop&Pelor=M,Quenda",
      "Pop&Mirel=S,Lanto",
      "Pop&Excel= ,C:\\Program Files\\Microsoft Office\\Office10\\EXCEL.EXE",
      "Msk1=*.*",
      "Msk2=*.jpg;*.gif;*.bmp",
      "Sort=0",
  };
  return entries;
}

}  // namespace zunt
