/*
 * Sorts list lines by their leading "<" and turns them into folders, hand-over paths, settings
 * entry names and an opening plan. KindOf is the test every other switch rests on. PlanForFile
 * puts SplitAssociation and NamesProgram together with the caller's window finder. It chooses
 * between opening line by line, handing over to a window, or reporting a missing window.
 */
#include "launch/open_rules.h"

#include "text/sjis.h"

namespace launch {

namespace {

// The text between the angle brackets of a "<" line.
std::string_view Inner(std::string_view line) {
  // Drops the first and last characters without checking them, so "<docs>" gives "docs". A line
  // shorter than two characters gives an empty text.
  return line.size() < 2 ? std::string_view() : line.substr(1, line.size() - 2);
}

}  // namespace

LineKind KindOf(std::string_view line) {
  if (line.empty() || line[0] != '<') return LineKind::File;
  // Tested before "<..>" so that "<C:>" counts as a drive, because its third character is ':'.
  if (line.size() > 2 && line[2] == ':') return LineKind::Drive;
  if (line == "<..>") return LineKind::Parent;
  return LineKind::Folder;
}

std::string FolderAfter(std::string_view currentDir, std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::Drive:
      return std::string(Inner(line)) + "\\";
    case LineKind::Parent: {
      std::string_view dir = currentDir;
      // The trailing backslash goes first, so FolderPart cuts off the last folder name rather than
      // returning the same folder.
      if (text::EndsWithBackslash(dir)) dir.remove_suffix(1);
      return std::string(text::FolderPart(dir));
    }
    case LineKind::Folder:
      return std::string(currentDir) + std::string(Inner(line)) + "\\";
    case LineKind::File:
      break;
  }
  return std::string(currentDir);
}

std::optional<std::string> HandOverPathOf(std::string_view currentDir, std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::File:
      return std::string(currentDir) + std::string(line);
    case LineKind::Folder:
      return std::string(currentDir) + std::string(Inner(line));
    case LineKind::Parent:
    case LineKind::Drive:
      break;
  }
  return std::nullopt;
}

std::string ExtEntryOf(std::string_view fileLine) {
  const std::size_t dot = text::LastDelimiter(fileLine, ".");
  // With no dot, every such file shares the one entry; "readme.TXT" reads "Exttxt".
  if (dot == text::npos) return "Ext";
  return "Ext" + text::ToLowerAscii(fileLine.substr(dot + 1));
}

bool IsShortcutFile(std::string_view fileLine) {
  const std::size_t dot = text::LastDelimiter(fileLine, ".");
  // The substring keeps the dot, so "a.Lnk" compares as ".LNK" and "xlnk" does not match.
  return dot != text::npos && text::ToUpperAscii(fileLine.substr(dot)) == ".LNK";
}

Association SplitAssociation(std::string_view value) {
  const std::size_t bar = text::Find(value, "|");
  if (bar == text::npos) return {std::string(value), {}};
  return {std::string(value.substr(0, bar)), std::string(value.substr(bar + 1))};
}

bool NamesProgram(std::string_view text) {
  return text::Find(text::ToLowerAscii(text), ".exe") != text::npos;
}

OpenPlan PlanForFile(std::string_view association, const WindowFinder& findWindow) {
  Association parts = SplitAssociation(association);
  OpenPlan plan;
  // An empty main part leaves the default plan: per line, with no program, so the shell opens each
  // file.
  if (parts.mainPart.empty()) return plan;
  if (NamesProgram(parts.mainPart)) {
    plan.program = std::move(parts.mainPart);
    return plan;
  }
  plan.window = findWindow(parts.mainPart);
  // The title is kept in all three outcomes: a found window, the fallback program, or the
  // missing-window message.
  if (plan.window != 0) {
    plan.mode = OpenMode::HandOver;
  } else if (!parts.fallback.empty()) {
    plan.program = std::move(parts.fallback);
  } else {
    plan.mode = OpenMode::WindowMissing;
  }
  plan.title = std::move(parts.mainPart);
  return plan;
}

}  // namespace launch
