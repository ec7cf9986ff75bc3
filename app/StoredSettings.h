// What the window remembers between runs: every setting, the type by its library name, in
// keys that do not depend on the window's language. The very first start (no settings)
// shows the start-up state; "reset" returns to it.
#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <memory>

#include "BarLL.h"
#include "PreviewZoom.h"
#include "TypeOptions.h"

class TDemoForm;

struct TWindowState {
  btCodeTypes Type = CODE128_C;
  QString Text;
  QString AddOn;
  int HeightPercent = 100;
  btCodeRotate Rotation = rotate_000;
  btCodeSizes ModuleWidth = SC2;
  bool HighDensity = false;
  bool ZoomSize = false;
  bool WidthReduce = false;
  bool HumanReadable = true;
  TTypeOptionValues Options;
  TZoom Zoom = TZoom::Actual;

  bool operator==(const TWindowState& Other) const;
  bool operator!=(const TWindowState& Other) const { return !(*this == Other); }
};

// What the window's controls say now.
TWindowState CurrentWindowState(TDemoForm& Window);
// Sets the controls as a user would, so that the barcode and the strip follow.
void ApplyWindowState(TDemoForm& Window, const TWindowState& State);

// The state stored in Settings, each value that is missing or not understood taken from
// Defaults; WriteWindowState stores every value.
TWindowState ReadWindowState(QSettings& Settings, const TWindowState& Defaults);
void WriteWindowState(QSettings& Settings, const TWindowState& State);
// Whether Settings hold a state at all.
bool HoldsWindowState(QSettings& Settings);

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
