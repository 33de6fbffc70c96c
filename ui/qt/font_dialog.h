// The font dialog of the list: Qt's font chooser with a colour choice beside its effects, as the
// desktop's font dialog offers it.
#pragma once

#include <QDialog>

#include "ui/types.h"

class QFontDialog;
class QPushButton;

namespace ui::qt {

class FontColorDialog : public QDialog {
 public:
  FontColorDialog(const Font& preset, QWidget* parent);

  // The font chosen so far, its colour included.
  Font Chosen() const;

 private:
  void PickColor();
  void ShowSwatch();

  Font preset_;
  Color color_;
  QFontDialog* chooser_;
  QPushButton* colorButton_;
};

}  // namespace ui::qt
