#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// The locale a language's translations are named after.
QLocale TranslationLocale(TLanguage Language) {
  switch (Language) {
    case TLanguage::Chinese:
      return QLocale(QLocale::Chinese, QLocale::China);
    case TLanguage::English:
      break;
  }
  return QLocale(QLocale::English);
}

TLanguage& Current() {
  static TLanguage Language = TLanguage::English;
  return Language;
}

}  // namespace

TLanguage ChooseLanguage(const QStringList& UiLanguages) {
  for (const QString& Name : UiLanguages) {
    // The window's Chinese is in simplified characters; a reader of traditional ones still
    // reads it more readily than English.
    switch (QLocale(Name).language()) {
      case QLocale::Chinese:
        return TLanguage::Chinese;
      case QLocale::English:
        return TLanguage::English;
      default:
        break;
    }
  }
  return TLanguage::English;
}

TLanguage UserLanguage() { return ChooseLanguage(QLocale::system().uiLanguages()); }

TLanguage WindowLanguage() { return Current(); }

QString WindowTranslationFile(TLanguage Language) {
  if (Language == TLanguage::English) return {};
  return QStringLiteral(":/i18n/mervane_%1.qm").arg(TranslationLocale(Language).name());
}

TWindowLanguage::TWindowLanguage(TLanguage Language) : FPrevious(Current()) {
  const QString File = WindowTranslationFile(Language);
  if (File.isEmpty() || !FWindow.load(File) || !QCoreApplication::installTranslator(&FWindow))
    return;
  FLanguage = Language;
  Current() = Language;
  // Qt's own texts (the file dialog, the buttons of message boxes, an edit's menu) where
  // Debian's translations are installed; without them those stay in English.
  if (FQt.load(TranslationLocale(Language), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&FQt);
  }
}

TWindowLanguage::~TWindowLanguage() {
  if (FLanguage == TLanguage::English) return;
  QCoreApplication::removeTranslator(&FQt);
  QCoreApplication::removeTranslator(&FWindow);
  Current() = FPrevious;
}
