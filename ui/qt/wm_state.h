// What a window asks of the X11 window manager once it is mapped.
#pragma once

class QWindow;

namespace ui::qt {

// Asks the window manager to keep the mapped window above others, or no longer: the client
// message the window-manager hints want for a mapped window. Some managers (IceWM) only take a
// layer back that was asked for this way, so a window is never mapped with the state set.
// Nothing happens off X11.
void AskStayOnTop(const QWindow& window, bool on);

// Whether a top-level window of another zunt (its WM_CLASS names zunt) has its outer corner
// (its frame's, under a reparenting manager) at x, y. False off X11.
bool AnotherZuntAt(const QWindow& window, int x, int y);

}  // namespace ui::qt
