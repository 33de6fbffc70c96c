// What a window asks of the X11 window manager once it is mapped.
#pragma once

class QWindow;

namespace ui::qt {

// Asks the window manager to keep the mapped window above others, or no longer: the client
// message the window-manager hints want for a mapped window. Some managers (IceWM) only take a
// layer back that was asked for this way, so a window is never mapped with the state set.
// Nothing happens off X11.
void AskStayOnTop(const QWindow& window, bool on);

}  // namespace ui::qt
