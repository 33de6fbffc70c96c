#include "ui/qt/font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

// Texts in code page 932.
constexpr char kTitle[] = "\x95\xb6\x8e\x9a";                     // 文字
constexpr char kColorLabel[] = "\x90\x46(&C):";                   // 色(&C):
constexpr char kCancel[] = "\x83L\x83\x83\x83\x93\x83Z\x83\x8b";  // キャンセル

// Qt's font chooser as a part of another dialog: Enter and Esc go on to that dialog.
class FontChooser : public QFontDialog {
 public:
  explicit FontChooser(QWidget* parent) : QFontDialog(parent) {
    setWindowFlags(Qt::Widget);
    setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    setSizeGripEnabled(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

}  // namespace

FontColorDialog::FontColorDialog(const Font& preset, QWidget* parent)
    : QDialog(parent),
      preset_(preset),
      color_(preset.color),
      chooser_(new FontChooser(this)),
      colorButton_(new QPushButton(this)) {
  setWindowTitle(ToQString(kTitle));
  QFont shown = ToQFont(preset);
  shown.setPointSize(preset.Size());
  chooser_->setCurrentFont(shown);

  auto* colorLabel = new QLabel(ToQString(kColorLabel), this);
  colorLabel->setTextFormat(Qt::PlainText);
  colorLabel->setBuddy(colorButton_);
  // Enter confirms the dialog, also right after a colour was picked.
  colorButton_->setAutoDefault(false);
  colorButton_->setIconSize(QSize(40, 14));
  colorButton_->setAccessibleName(WithoutAccelerator(colorLabel->text()));
  connect(colorButton_, &QPushButton::clicked, this, [this] { PickColor(); });
  ShowSwatch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The chooser's own hidden buttons would otherwise keep Enter.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(ToQString(kCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(colorLabel);
  colorRow->addWidget(colorButton_);
  colorRow->addStretch();
  colorRow->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chooser_);
  layout->addLayout(colorRow);
}

Font FontColorDialog::Chosen() const {
  Font font = FromQFont(chooser_->currentFont(), preset_);
  font.color = color_;
  return font;
}

void FontColorDialog::PickColor() {
  const QColor shown = ToQColor(color_, QApplication::palette());
  const QColor chosen = QColorDialog::getColor(shown, this);
  // The same colour confirmed keeps a system colour a system colour: it follows the desktop.
  if (!chosen.isValid() || chosen.rgb() == shown.rgb()) return;
  color_ = FromQColor(chosen);
  ShowSwatch();
}

void FontColorDialog::ShowSwatch() {
  QPixmap swatch(colorButton_->iconSize());
  swatch.fill(ToQColor(color_, QApplication::palette()));
  colorButton_->setIcon(swatch);
}

}  // namespace ui::qt
