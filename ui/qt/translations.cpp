/*
 * Installs Qt's Japanese translation and, over it, a translator that answers only the OK and
 * Cancel captions of the QPlatformTheme context with the file-operation dialog captions. Any other
 * text gets an empty string, so Qt goes on to the earlier translator.
 */
#include "ui/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

#include "platform/file_op_texts.h"
#include "ui/qt/convert.h"

namespace ui::qt {

QString ButtonTexts::translate(const char* context, const char* sourceText, const char*,
                               int) const {
  // Where Qt names its standard buttons.
  if (!context || !sourceText || std::strcmp(context, "QPlatformTheme") != 0) return {};
  if (std::strcmp(sourceText, "OK") == 0) {
    return ToQString(platform::AnswerCaption(platform::FileOpAnswer::kOk));
  }
  if (std::strcmp(sourceText, "Cancel") == 0) {
    return ToQString(platform::AnswerCaption(platform::FileOpAnswer::kCancel));
  }
  return {};
}

void InstallJapanese(QObject& application) {
  // Parented to the application, so it lives as long as it; when qtbase_ja fails to load it is
  // never installed but is still freed with the application.
  auto* qtbase = new QTranslator(&application);
  if (qtbase->load(QStringLiteral("qtbase_ja"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtbase);
  }
  // Installed last, so asked first.
  QCoreApplication::installTranslator(new ButtonTexts(&application));
}

}  // namespace ui::qt
