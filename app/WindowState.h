// Every setting of the window as one record, and how it is stored: the type by its library
// name, in keys and values that do not depend on the window's language. Qt Core only, so
// that the reading of a settings file is tested on its own.
#pragma once

#include <QSettings>
#include <QString>

#include "BarLL.h"

// The options of QR Code and Data Matrix (TypeOptions.h).
struct TTypeOptionValues {
  TErrorLevel Level = TErrorLevel::Automatic;
  int Version = 0;  // 0: the smallest that holds the data
  int Rows = 0;     // Data Matrix's size, 0 x 0: the smallest
  int Columns = 0;
  bool Rectangular = false;
  bool Extended = false;
  bool GS1 = false;
  // The text is, or is built into, a GS1 Digital Link URI on Stem (empty: the default stem).
  bool DigitalLink = false;
  QString Stem;

  bool operator==(const TTypeOptionValues& Other) const;
};

enum class TZoom { Actual, Fit };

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
// The state stored in Settings, each value that is missing or not understood taken from
// Defaults; WriteWindowState stores every value.
TWindowState ReadWindowState(QSettings& Settings, const TWindowState& Defaults);
void WriteWindowState(QSettings& Settings, const TWindowState& State);
// Whether Settings hold a state at all.
bool HoldsWindowState(QSettings& Settings);
