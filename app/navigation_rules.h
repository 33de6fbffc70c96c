// Pure rules of the list's window keys: the parent folder step and Alt with the arrow keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/types.h"

namespace zunt {

// The parent of a folder path ending with "\" ("C:\a\b\" gives "C:\a\"); none for a drive root
// (three bytes or fewer), which has no parent.
std::optional<std::string> ParentFolder(std::string_view dir);

// The window's bounds after Alt with an arrow key: moved 4 pixels, or with Shift its right or
// bottom edge moved 4 pixels; none for any other key.
std::optional<ui::Rect> AltArrowBounds(int key, bool shift, ui::Rect bounds);

}  // namespace zunt
