// The window's language: Chinese for a user whose UI languages put Chinese first, English
// (the source language of every caption and message) for everyone else.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

enum class TLanguage { English, Chinese };

// The language for UI languages in order of preference, as QLocale::uiLanguages() gives
// them ("zh-CN", "en-US", "de"): the first of them that is Chinese or English decides, as
// with gettext, and English stands in for any other.
TLanguage ChooseLanguage(const QStringList& UiLanguages);

// The user's language: ChooseLanguage of the system locale's UI languages, which follow
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
TLanguage UserLanguage();

// The language of the window made now: the one the live TWindowLanguage installed,
// English without one.
TLanguage WindowLanguage();

// Installs the window's translation for a language and Qt's own one for its standard
// dialogs and buttons, and takes them away again when it goes. English installs nothing.
// Made after the QApplication and before the window: a window made earlier keeps the
// captions it was made with.
class TWindowLanguage {
 public:
  explicit TWindowLanguage(TLanguage Language);
  ~TWindowLanguage();
  TWindowLanguage(const TWindowLanguage&) = delete;
  TWindowLanguage& operator=(const TWindowLanguage&) = delete;

  // The language in force: English where the window's translation could not be loaded.
  TLanguage Language() const { return FLanguage; }

 private:
  TLanguage FLanguage = TLanguage::English;
  TLanguage FPrevious = TLanguage::English;
  QTranslator FWindow;
  QTranslator FQt;
};

// The window's translation of a language, compiled into the program.
QString WindowTranslationFile(TLanguage Language);
