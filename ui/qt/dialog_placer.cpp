#include "ui/qt/dialog_placer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace ui::qt {

namespace {

// Whether a visible dialog other than dialog is centred where rect is, give or take a frame:
// both were centred over one owner.
bool Covers(const QDialog& dialog, const QRect& rect) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &dialog && other->isVisible() && qobject_cast<const QDialog*>(other) &&
        (other->geometry().center() - rect.center()).manhattanLength() <= 16) {
      return true;
    }
  }
  return false;
}

// Where the dialog is about to stand: Qt centres a dialog not placed yet over its owner (over
// the screen without one) as it shows it, after this filter.
QRect ComingPlace(const QDialog& dialog) {
  QRect place = dialog.geometry();
  if (dialog.testAttribute(Qt::WA_Moved)) return place;
  if (const QWidget* owner = dialog.parentWidget()) {
    place.moveCenter(owner->window()->geometry().center());
  } else if (const QScreen* screen = dialog.screen()) {
    place.moveCenter(screen->availableGeometry().center());
  }
  return place;
}

// A message box sizes itself to its contents at every show; a spacer as wide as the caption
// in its grid is the one width it keeps.
void WidenMessageBox(QMessageBox& box, int width) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid || box.property("zuntWidened").toBool()) return;
  box.setProperty("zuntWidened", true);
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int DialogPlacer::TitleWidth(const QString& caption) {
  // Title bars commonly draw in a bold face of the desktop's size.
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleButtons;
}

int DialogPlacer::CaptionWidth(const QDialog& dialog) { return TitleWidth(dialog.windowTitle()); }

bool DialogPlacer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow()) return false;
  const int width = CaptionWidth(*dialog);
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    WidenMessageBox(*box, width);
  } else if (dialog->minimumWidth() < width) {
    dialog->setMinimumWidth(std::min(width, dialog->maximumWidth()));
  }
  // A dialog over another one stands off it, so that both can be seen. Moved here, it is
  // placed: Qt leaves it there.
  const QRect place = ComingPlace(*dialog);
  QPoint offset;
  for (int n = 0; n < 8 && Covers(*dialog, place.translated(offset)); ++n) {
    offset += QPoint(kOffset, kOffset);
  }
  if (!offset.isNull()) dialog->move(place.topLeft() + offset);
  return false;
}

}  // namespace ui::qt
