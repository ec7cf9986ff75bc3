// mervane: the barcode composer's start-up.
#include <QApplication>
#include <QScreen>

#include "Barfrm.h"
#include "ErrorBox.h"
#include "ImageFile.h"
#include "WindowSettings.h"

// The symbology tables are constant data of the barcode library: they exist, complete,
// before main runs, and are shared read-only by every barcode.
int main(int argc, char** argv) {
  // A save past the file-size limit then ends in an error box, not in a vanished window.
  LetOversizedWritesFail();
  QApplication Application(argc, argv);
  SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
  // Where the settings are remembered: ~/.config/mervane/mervane.conf.
  QApplication::setOrganizationName(QStringLiteral("mervane"));
  QApplication::setApplicationName(QStringLiteral("mervane"));

  ApplyWindowSettings();

  TDemoForm DemoForm;
  DemoForm.resize(529, 388 + TDemoForm::InfoStripHeight);
  if (const QScreen* Screen = QApplication::primaryScreen()) {
    QRect Frame = DemoForm.frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    DemoForm.move(Frame.topLeft());
  }
  DemoForm.show();
  return Application.exec();
}
