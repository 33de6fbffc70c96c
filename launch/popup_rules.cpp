/*
 * Reads "Pop" settings lines into popup menu entries, their Ctrl shortcuts and commands, and
 * builds the path each selected line passes to a program.
 */
#include "launch/popup_rules.h"

#include "launch/open_rules.h"
#include "text/sjis.h"
#include "text/strlist.h"

namespace launch {

std::optional<PopupEntry> PopupEntryOf(std::string_view settingsLine) {
  constexpr std::string_view kPrefix = "Pop";
  if (!text::IsFamilyLine(settingsLine, kPrefix)) return std::nullopt;
  const std::string_view rest = settingsLine.substr(kPrefix.size());
  const std::size_t equals = rest.find('=');
  // The caption is the text before the first '=', or all of the rest when there is no '='.
  PopupEntry entry{std::string(rest.substr(0, equals))};
  if (equals + 1 < rest.size()) entry.letter = rest[equals + 1];
  return entry;
}

ui::ShortCut PopupShortCut(char letter) {
  const auto code = static_cast<unsigned char>(letter);
  // A space or a byte of 0x80 or above gives 0, meaning no shortcut.
  if (letter == ' ' || code >= 0x80) return 0;
  return static_cast<ui::ShortCut>(ui::scCtrl | code);
}

std::string PopupCommandOf(std::string_view value) {
  return std::string(text::AfterChars(value, 2));
}

std::string RunPathOf(std::string_view currentDir, std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::Drive:
      return FolderAfter(currentDir, line);
    case LineKind::File:
      return std::string(currentDir) + std::string(line);
    case LineKind::Folder:
    case LineKind::Parent:
      break;
  }
  // Folder and parent lines both take their inner text, so "<..>" gives currentDir followed by
  // "..".
  return std::string(currentDir) + std::string(line.substr(1, line.size() - 2));
}

}  // namespace launch
