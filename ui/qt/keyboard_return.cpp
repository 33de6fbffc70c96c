/*
 * Gives the keyboard back to an owner window once a dialog over it has closed.
 */
#include "ui/qt/keyboard_return.h"

#include <QWidget>
#include <QWindow>

namespace ui::qt {

void ReturnKeyboard(QWidget& closed, QWidget& owner) {
  if (QWindow* handle = closed.windowHandle()) handle->setTransientParent(nullptr);
  if (owner.isVisible()) owner.activateWindow();
}

}  // namespace ui::qt
