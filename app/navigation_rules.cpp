/*
 * Pure steps behind the list's keys: the parent of a folder path, and window bounds moved or
 * resized by Alt with an arrow.
 */
#include "app/navigation_rules.h"

#include "text/sjis.h"

namespace zunt {

std::optional<std::string> ParentFolder(std::string_view dir) {
  // "C:\" and anything shorter has no parent.
  if (dir.size() <= 3) return std::nullopt;
  if (text::EndsWithBackslash(dir)) dir.remove_suffix(1);
  return std::string(text::FolderPart(dir));
}

std::optional<ui::Rect> AltArrowBounds(int key, bool shift, ui::Rect bounds) {
  constexpr int kStep = 4;
  // These references choose the fields: with Shift the size changes, otherwise the position.
  int& horizontal = shift ? bounds.width : bounds.left;
  int& vertical = shift ? bounds.height : bounds.top;
  switch (key) {
    case ui::vkLeft:
      horizontal -= kStep;
      break;
    case ui::vkRight:
      horizontal += kStep;
      break;
    case ui::vkUp:
      vertical -= kStep;
      break;
    case ui::vkDown:
      vertical += kStep;
      break;
    default:
      return std::nullopt;
  }
  return bounds;
}

}  // namespace zunt
