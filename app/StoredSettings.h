// What the window remembers between runs (WindowState.h), read into the window and stored
// from it. The very first start (no settings) shows the start-up state; "reset" returns to it.
#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <memory>

#include "WindowState.h"

class TDemoForm;

// What the window's controls say now.
TWindowState CurrentWindowState(TDemoForm& Window);
// Sets the controls as a user would, so that the barcode and the strip follow.
void ApplyWindowState(TDemoForm& Window, const TWindowState& State);

// The program's own settings: QSettings of its organisation and application name.
std::unique_ptr<QSettings> ProgramSettings();

// Shows the state Settings hold in Window and stores each later change there: shortly
// after it, and when this object goes.
class TRememberedSettings : public QObject {
  Q_OBJECT

 public:
  TRememberedSettings(TDemoForm& Window, std::unique_ptr<QSettings> Settings);
  ~TRememberedSettings() override;

  void Save();

 private:
  TDemoForm& FWindow;
  std::unique_ptr<QSettings> FSettings;
  QTimer FPending;
};
