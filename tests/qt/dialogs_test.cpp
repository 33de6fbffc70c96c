// Message boxes, the error display and the font dialog, driven through their real widgets.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "qt_fixture.h"
#include "ui/qt/convert.h"
#include "ui/qt/dialog_placer.h"

namespace ui::qt {
namespace {

// "ﾌｧｲﾙ %s は開けません" (file ... cannot be opened) for a typed path holding a tag.
const char kOpenError[] =
    "\xcc\xa7\xb2\xd9 C:\\<b>x</b>\\zunt.ini \x82\xcd\x8aJ\x82\xaf\x82\xdc\x82\xb9\x82\xf1";
// The font dialog's colour row is found by comparing each label's text with this string after
// conversion by ToQString.
const char kColorLabel[] = "\x90\x46(&C):";  // 色(&C):

// Text shows literally in two cases: the format is forced to plain, or it is left to
// auto-detection and Qt's heuristic finds no markup in it. Rich text never passes.
bool ShowsAsPlainText(const QLabel& label) {
  return label.textFormat() == Qt::PlainText ||
         (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

// The calls under test block in a modal loop until their dialog ends, so the checks are queued
// beforehand and run inside that loop.
class DialogsTest : public QtTest {
 protected:
  // Runs body on the modal dialog the next call opens.
  template <typename Dialog>
  void OnNextDialog(std::function<void(Dialog&)> body) {
    // Posted rather than run now, because the dialog exists only once the following call has
    // opened it. It is then the active modal widget.
    backend.Post([body = std::move(body)] {
      auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A failing ASSERT only leaves this lambda. With no dialog open, there is nothing to reject.
      ASSERT_NE(open, nullptr);
      auto* dialog = qobject_cast<Dialog*>(open);
      // EXPECT rather than ASSERT, so a dialog of the wrong type still reaches the reject below
      // and the blocking call returns.
      EXPECT_NE(dialog, nullptr);
      if (dialog) body(*dialog);
      // A failed check must not leave the dialog waiting.
      if (open->isVisible()) open->reject();
    });
  }
  // The text label of a message box: the one that is not its icon.
  static const QLabel* TextOf(const QMessageBox& box) {
    // The icon label carries a pixmap and no text, so the first label with text is taken. The
    // result is null when no label has any.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) return label;
    }
    return nullptr;
  }
};

// Both paths must show a path with a tag in it literally, without turning the tag into markup.
TEST_F(DialogsTest, MessageBoxAndErrorDisplayShowTagsAsTyped) {
  const QString shown = ToQString(kOpenError);
  OnNextDialog<QMessageBox>([&](QMessageBox& box) {
    const QLabel* label = TextOf(box);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), shown);
    EXPECT_TRUE(ShowsAsPlainText(*label));
    // Clicking Ok ends the box, so MessageBox returns mrOk.
    box.button(QMessageBox::Ok)->click();
  });
  // The qualified name calls QtBackend's own MessageBox, with no virtual dispatch to an override
  // in the fixture's backend.
  EXPECT_EQ(backend.QtBackend::MessageBox(kOpenError, "\xb4\xd7\xb0", mbOk), mrOk);  // ｴﾗｰ

  OnNextDialog<QMessageBox>([&](QMessageBox& box) {
    const QLabel* label = TextOf(box);
    ASSERT_NE(label, nullptr);
    // ShowError appends a full stop to the message, so the label must read the message followed by
    // '.'.
    EXPECT_EQ(label->text(), shown + u'.');
    EXPECT_TRUE(ShowsAsPlainText(*label));
    box.button(QMessageBox::Ok)->click();
  });
  backend.QtBackend::ShowError(kOpenError);
}

// Qt's own dialogs in Japanese whatever the session's locale, with the button texts of the
// file-operation dialogs: OK and ｷｬﾝｾﾙ.
TEST_F(DialogsTest, QtDialogsSpeakJapaneseWithOneOkAndCancel) {
  const QString cancel = ToQString("\xb7\xac\xdd\xbe\xd9");  // ｷｬﾝｾﾙ
  OnNextDialog<QMessageBox>([&](QMessageBox& box) {
    ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
    ASSERT_NE(box.button(QMessageBox::Cancel), nullptr);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), cancel);
    box.button(QMessageBox::Cancel)->click();
  });
  // Clicking Cancel makes an OK/Cancel box return mrCancel.
  EXPECT_EQ(backend.QtBackend::MessageBox("x", "\x8am\x94\x46", mbOkCancel), mrCancel);  // 確認

  OnNextDialog<QColorDialog>([&](QColorDialog& colors) {
    // The title only has to differ from Qt's English default and be non-empty. That shows a
    // translation is loaded without fixing its exact wording.
    EXPECT_NE(colors.windowTitle(), QStringLiteral("Select Color"));
    EXPECT_FALSE(colors.windowTitle().isEmpty());
    auto* buttons = colors.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);
  });
  Color color = 0;
  // The body presses no button, so OnNextDialog rejects the still-visible dialog and ColorDialog
  // returns false.
  EXPECT_FALSE(backend.ColorDialog(color));
}

// A box is as wide as its caption needs, and one shown over another dialog centred on the same
// place stands off it.
TEST_F(DialogsTest, DialogsFitTheirCaptionAndStandOffOneAnother) {
  // ｱﾌﾟﾘｹｰｼｮﾝ(起動のみ) (application, launch only)
  const char caption[] = "\xb1\xcc\xdf\xd8\xb9\xb0\xbc\xae\xdd(\x8bN\x93\xae\x82\xcc\x82\xdd)";
  QDialog under;
  under.setWindowTitle(QStringLiteral("under"));
  under.resize(300, 200);
  under.move(400, 300);
  under.show();
  // Lets the first dialog map at its place before the box opens over it.
  Settle();
  OnNextDialog<QMessageBox>([&](QMessageBox& box) {
    Settle();
    // The box must be at least as wide as DialogPlacer's caption width, and that caption must need
    // more than the allowance kept for the title buttons.
    EXPECT_GE(box.width(), DialogPlacer::CaptionWidth(box));
    EXPECT_GT(DialogPlacer::CaptionWidth(box), DialogPlacer::kTitleButtons);
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(backend.QtBackend::MessageBox("x", caption, mbOk), mrOk);

  // Parented to the first dialog, so Qt centres it there when shown and the placer has to shift
  // it.
  QDialog over(&under);
  over.setWindowTitle(QStringLiteral("over"));
  over.resize(200, 100);
  over.show();  // centred over its owner, as Qt places a dialog
  Settle();
  // Each axis of the centre offset must lie in [kOffset, 2*kOffset). A shift of exactly kOffset
  // passes; a shift of 2*kOffset fails.
  const QPoint off = over.geometry().center() - under.geometry().center();
  for (const int d : {off.x(), off.y()}) {
    EXPECT_GE(d, DialogPlacer::kOffset);
    EXPECT_LT(d, 2 * DialogPlacer::kOffset);
  }
}

// The colour row of the font dialog: the label's buddy is the swatch button.
QPushButton* ColorButton(const QDialog& dialog) {
  // The label text must match exactly. The result is null if no label matches or its buddy is not
  // a push button.
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() == ToQString(kColorLabel)) {
      EXPECT_TRUE(ShowsAsPlainText(*label));
      return qobject_cast<QPushButton*>(label->buddy());
    }
  }
  return nullptr;
}

QColor SwatchOf(const QPushButton& button) {
  // Renders the icon at the button's icon size and reads the centre pixel, so a border around the
  // swatch does not count.
  const QImage image = button.icon().pixmap(button.iconSize()).toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  // The dialog's own buttons, not the hidden ones of the font chooser inside it.
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(which), nullptr);
  buttons->button(which)->click();
}

TEST_F(DialogsTest, FontDialogKeepsASystemColourUnlessAnotherIsPicked) {
  enum class ColorStep { None, Cancel, ConfirmShown, Pick };
  struct Case {
    const char* name;
    ColorStep step;
    Color expected;
  };
  // Pick expects 0x563412 from red 0x12, green 0x34, blue 0x56, because Color holds red in the low
  // byte.
  const Case cases[] = {
      {"colour left alone", ColorStep::None, clWindowText},
      {"colour dialog cancelled", ColorStep::Cancel, clWindowText},
      {"colour dialog confirmed unchanged", ColorStep::ConfirmShown, clWindowText},
      {"another colour picked", ColorStep::Pick, 0x563412},
  };
  const QColor picked(0x12, 0x34, 0x56);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Font font;
    // A default Font carries the system colour, which must come back unchanged unless another
    // colour is chosen.
    ASSERT_EQ(font.color, clWindowText);
    OnNextDialog<QDialog>([&](QDialog& dialog) {
      QPushButton* button = ColorButton(dialog);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(SwatchOf(*button), ToQColor(clWindowText, QApplication::palette()));
      auto* chooser = dialog.findChild<QFontDialog*>();
      ASSERT_NE(chooser, nullptr);
      EXPECT_TRUE(chooser->isVisible());
      // Every case changes the size to 14, so confirming must carry the font change back along
      // with the colour.
      QFont bigger = chooser->currentFont();
      bigger.setPointSize(14);
      chooser->setCurrentFont(bigger);
      if (c.step != ColorStep::None) {
        // Queued before the click. The click opens the colour dialog modally, and this body runs
        // inside that dialog's loop.
        OnNextDialog<QColorDialog>([&](QColorDialog& colors) {
          if (c.step == ColorStep::Cancel) {
            // The colour is set before the reject, to show that cancelling discards it.
            colors.setCurrentColor(picked);
            colors.reject();
            return;
          }
          if (c.step == ColorStep::Pick) colors.setCurrentColor(picked);
          colors.accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // Only a pick changes the swatch. Accepting an unchanged colour keeps the system colour
        // rather than its resolved RGB value.
        EXPECT_EQ(SwatchOf(*button), c.step == ColorStep::Pick
                                         ? picked
                                         : ToQColor(clWindowText, QApplication::palette()));
      }
      Press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(backend.FontDialog(font));
    EXPECT_EQ(font.color, c.expected);
    EXPECT_EQ(font.Size(), 14);
  }
}

TEST_F(DialogsTest, FontDialogCancelKeepsFontAndColour) {
  Font font;
  // By the same byte order, 0x0000FF is red 0xFF, which is why the swatch must read QColor(0xFF,
  // 0, 0).
  font.color = 0x0000FF;
  const Font before = font;
  OnNextDialog<QDialog>([&](QDialog& dialog) {
    QPushButton* button = ColorButton(dialog);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(SwatchOf(*button), QColor(0xFF, 0, 0));
    OnNextDialog<QColorDialog>([](QColorDialog& colors) {
      colors.setCurrentColor(Qt::green);
      colors.accept();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Green has been accepted in the colour dialog, yet cancelling the whole dialog must leave the
    // font equal to before, colour included.
    Press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(backend.FontDialog(font));
  EXPECT_EQ(font, before);
}

TEST_F(DialogsTest, EnterAndEscInTheFontChooserEndTheDialog) {
  // Return must confirm and Escape cancel, even when pressed in the family field of the embedded
  // chooser.
  for (const auto& [key, confirmed] : {std::pair{Qt::Key_Return, true}, {Qt::Key_Escape, false}}) {
    SCOPED_TRACE(key);
    Font font;
    // The key is copied into the lambda, which runs only once FontDialog has opened its dialog.
    OnNextDialog<QDialog>([key = key](QDialog& dialog) {
      auto* chooser = dialog.findChild<QFontDialog*>();
      ASSERT_NE(chooser, nullptr);
      auto* family = chooser->findChild<QLineEdit*>();
      ASSERT_NE(family, nullptr);
      QTest::keyClick(family, key);
      // The outer dialog must already be hidden, so the key ended the whole dialog and not just
      // the chooser.
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(backend.FontDialog(font), confirmed);
  }
}

}  // namespace
}  // namespace ui::qt
