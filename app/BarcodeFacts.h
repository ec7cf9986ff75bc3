// What the window's information strip says about the barcode: what a scanner will read,
// what the library changed in the typed text on the way, how large the print will be,
// whether the print meets the GS1 table of its use and whether the preview's bars can be
// scanned from the screen at all.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <string>

#include "Surface.h"

class TCustomBarcode;

struct TBarcodeFacts {
  // Set while the text cannot be encoded, worded as the error box words it; the other
  // fields are then empty.
  QString Error;
  QString Readout;      // "EAN-13 4006381333931 + 52495"
  // One sentence per change: the library's in English, the window's own in the window's
  // language.
  QStringList Changes;
  // The print at PrintResolution: the drawing with the quiet zones its symbology's standard
  // asks for (beyond the margin the drawing has already), quarter turns included.
  TResolution PrintResolution;
  double PrintedWidthMM = 0;
  double PrintedHeightMM = 0;
  double ModuleMM = 0;  // X, the narrow bar as the printer draws it
  // Where that print lies outside the GS1 table of the symbology's usual application, one
  // sentence per measure; empty when it meets the table or no table covers the symbology.
  QStringList PrintOutside;
  // The preview at the screen's resolution: its narrowest bar in pixels, and whether a bar
  // or space of fewer modules came out at least as wide as one of more modules.
  std::int32_t NarrowestBarPixels = 0;
  bool WidthsConfused = false;

  // Uneven bars still scan: a scanner allows for edges a pixel off. What it cannot read is
  // a pattern that is no longer there, with a bar gone or two widths drawn alike.
  bool PreviewCannotScan() const {
    return Error.isEmpty() && (NarrowestBarPixels < 1 || WidthsConfused);
  }
};

// The barcode's facts with its current properties; never throws. TypedAddOn is the add-on
// as typed, before the control kept only its digits.
TBarcodeFacts DescribeBarcode(const TCustomBarcode& Barcode, const std::string& TypedAddOn,
                              TResolution PrintResolution, TResolution ScreenResolution);

// The strip's lines, in the window's language around the library's English sentences.
QString ReadoutText(const TBarcodeFacts& Facts);
QString ChangesText(const TBarcodeFacts& Facts);
QString PrintedSizeText(const TBarcodeFacts& Facts);
// The warning line: empty unless the print falls outside its table or the preview cannot scan.
QString WarningText(const TBarcodeFacts& Facts);
// The strip's words are translated in this context.
inline constexpr char StripContext[] = "BarcodeFacts";
// In English; WarningText gives it in the window's language.
inline constexpr char PreviewCannotScanWarning[] = QT_TRANSLATE_NOOP(
    "BarcodeFacts", "on this screen the preview's bars cannot scan: their widths are lost");
