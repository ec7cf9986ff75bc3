// Where output made for paper puts the barcode: the white margins around the drawing that
// give each symbology its standard quiet zone, and the units a vector picture is drawn in.
#pragma once

#include <cstdint>
#include <string>

#include "BarLL.h"
#include "PaperSettings.h"

struct TMargins {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// The margins around a drawing of Params at Resolution, in its units. The quiet zone (the
// symbology's standard, or Paper's module count) is measured from the outermost bar, so
// only what the drawing's own light margin lacks is added (EAN-13 and UPC-A draw ten
// modules, ITF-14 its zone inside the bearer frame); it lies before and after the symbol,
// above and below it when turned. The postal marks, whose clear space is no module count,
// keep a margin of 10 dots at Dpi on every side. Errors of Encode propagate.
TMargins PaperMargins(const TBarcodeParams& Params, TResolution Resolution, int Dpi,
                      const TPaperSettings& Paper);

// The quiet zones a drawing has with Margins, in modules before and after the symbol,
// against the standard's; Known is false for the postal marks.
struct TQuietZoneShortfall {
  bool Known = false;
  std::int32_t Left = 0;  // modules drawn
  std::int32_t Right = 0;
  std::int32_t StandardLeft = 0;
  std::int32_t StandardRight = 0;
};
TQuietZoneShortfall QuietZoneAgainstStandard(const TBarcodeParams& Params, TResolution Resolution,
                                             const TPaperSettings& Paper);

// Units per inch of a vector picture: the printer's dots (or the screen's) where the module
// is whole dots, a micrometre where it keeps its exact width in millimetres.
TResolution VectorResolution(const TBarcodeParams& Params, TResolution Dots);

// "X = 4 dots at 300 dpi = 0.339 mm": what --snap made of the module.
std::string SnappedModuleLine(const TPaperSettings& Paper, int Dpi);
