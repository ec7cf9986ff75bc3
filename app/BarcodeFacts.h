// What the window's information strip says about the barcode: what a scanner will read,
// what the library changed in the typed text on the way, how large the print will be and
// whether the preview's bars are even enough to scan from the screen.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "Surface.h"

class TCustomBarcode;

struct TBarcodeFacts {
  // Set while the text cannot be encoded, worded as the error box words it; the other
  // fields are then empty.
  QString Error;
  QString Readout;      // "EAN-13 4006381333931 + 52495"
  QStringList Changes;  // one English sentence per change
  // The print at PrintResolution: the drawing with the quiet zones its symbology's standard
  // asks for (beyond the margin the drawing has already), quarter turns included.
  TResolution PrintResolution;
  double PrintedWidthMM = 0;
  double PrintedHeightMM = 0;
  double ModuleMM = 0;  // X, the narrow bar as the printer draws it
  // The preview at the screen's resolution: its narrowest bar in pixels, and whether bars
  // of the same number of modules came out of different widths.
  std::int32_t NarrowestBarPixels = 0;
  bool UnevenBars = false;

  bool BarsMayNotScan() const { return Error.isEmpty() && (NarrowestBarPixels < 2 || UnevenBars); }
};

// The barcode's facts with its current properties; never throws. TypedAddOn is the add-on
// as typed, before the control kept only its digits.
TBarcodeFacts DescribeBarcode(const TCustomBarcode& Barcode, const std::string& TypedAddOn,
                              TResolution PrintResolution, TResolution ScreenResolution);

// The strip's lines.
QString ReadoutText(const TBarcodeFacts& Facts);
QString ChangesText(const TBarcodeFacts& Facts);
QString PrintedSizeText(const TBarcodeFacts& Facts);
inline constexpr char UnevenBarsWarning[] =
    "at this resolution the bars are uneven and may not scan; the print is not affected";
