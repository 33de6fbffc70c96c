// Gives the keyboard back to a window once a dialog over it has closed.
#pragma once

class QWidget;

namespace ui::qt {

// A manager that moves no X focus itself (a Wayland compositor's X11 bridge) leaves the
// toolkit's focus on the hidden dialog, and while the dialog is still transient for its owner
// the toolkit takes the owner for active and will not ask for it: the link goes first, then
// the owner is activated.
void ReturnKeyboard(QWidget& closed, QWidget& owner);

}  // namespace ui::qt
