// The rules of opening list lines: what kind a line is, where a folder line leads, how an
// association value reads and which mode the first selected line chooses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_service.h"

namespace launch {

// "<..>" parent, "<X:>" drive, "<name>" folder; anything else is a file.
enum class LineKind { File, Folder, Parent, Drive };
LineKind KindOf(std::string_view line);

// The folder on show after opening a folder, parent or drive line from currentDir.
std::string FolderAfter(std::string_view currentDir, std::string_view line);

// What a line hands over to a running window: a file or folder as its full path; the parent
// and drive lines name nothing there.
std::optional<std::string> HandOverPathOf(std::string_view currentDir, std::string_view line);

// The settings entry of a file line's extension: "Ext" and the text after the line's last ".",
// letters A-Z lower-cased ("Ext" alone when there is none).
std::string ExtEntryOf(std::string_view fileLine);

// Whether a file line names a shortcut file (".lnk" in any letter case).
bool IsShortcutFile(std::string_view fileLine);

// An association value split at its first "|" character (a trail byte 0x7C is no "|").
struct Association {
  std::string mainPart;
  std::string fallback;
};
Association SplitAssociation(std::string_view value);

// A text naming a program file: it holds ".exe" in any letter case.
bool NamesProgram(std::string_view text);

enum class OpenMode { PerLine, HandOver, WindowMissing };

struct OpenPlan {
  OpenMode mode = OpenMode::PerLine;
  // Per line: the program each line opens with; empty for the shell's own opening.
  std::string program;
  // The title a window was looked for by, and the window found (hand-over).
  std::string title;
  platform::WindowHandle window = 0;
};

// The window whose title contains a text, 0 when none runs.
using WindowFinder = std::function<platform::WindowHandle(std::string_view title)>;

// How a selection whose first line is a file opens with this association value. The window
// is looked for only when the main part is a title.
OpenPlan PlanForFile(std::string_view association, const WindowFinder& findWindow);

}  // namespace launch
