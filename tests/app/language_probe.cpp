// The window as main makes it, in the language the environment chooses: prints the first
// button's caption and the strip's first line, for the language test to read.
#include <QApplication>
#include <QLabel>
#include <QTextStream>
#include <QToolButton>

#include "Barfrm.h"
#include "Language.h"
#include "ui_Barfrm.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  const TWindowLanguage Language(UserLanguage());
  TDemoForm Form;
  QTextStream(stdout) << Form.Controls().SpeedButton1->text() << '\n'
                      << Form.Controls().ReadoutLabel->text() << '\n';
  return 0;
}
