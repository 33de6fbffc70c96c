// Qt's own dialogs in Japanese, whatever the locale of the session.
#pragma once

#include <QTranslator>

namespace ui::qt {

// The standard buttons of Qt's dialogs (message boxes, file, font and colour dialogs) with the
// captions the file-operation dialogs show, so that OK and Cancel read alike everywhere.
class ButtonTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
};

// Installs Qt's Japanese translation (qtbase_ja from Qt's translations folder, when it is
// there) and the button texts over it; both live as long as the application.
void InstallJapanese(QObject& application);

}  // namespace ui::qt
