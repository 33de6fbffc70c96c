// Places Qt's dialogs (message boxes, questions, progress, file, font and colour dialogs) as
// they are shown: wide enough for their caption, and never exactly over another dialog.
#pragma once

#include <QObject>

class QDialog;

namespace ui::qt {

class DialogPlacer : public QObject {
 public:
  using QObject::QObject;
  // The room a window manager's title bar takes besides the caption (its buttons, margins).
  static constexpr int kTitleButtons = 120;
  // How far a dialog moves off one it would cover exactly.
  static constexpr int kOffset = 24;

  // The least width that shows a window's caption whole.
  static int TitleWidth(const QString& caption);
  static int CaptionWidth(const QDialog& dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui::qt
