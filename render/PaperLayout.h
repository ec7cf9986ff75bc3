// Where output made for paper puts the barcode: the white margins around the drawing that
// give each symbology its standard quiet zone, and the units a vector picture is drawn in.
#pragma once

#include <cstdint>
#include <string>

#include "BarLL.h"
#include "Measure.h"
#include "PaperSettings.h"

using TMargins = TSides;

// The library's measure of a drawing of Params at Resolution, made without fonts.
TMeasuredDrawing MeasurePaperDrawing(const TBarcodeParams& Params, TResolution Resolution);
// The same for a barcode encoded already, as it stands (MeasureEncoded).
TMeasuredDrawing MeasurePaperEncoded(TLLBarcode& Encoded, TResolution Resolution);

// The margins around a drawing of Params at Resolution, in its units. The quiet zone (the
// symbology's standard, or Paper's module count) is measured from the outermost dark
// module, so only what the drawing's own light margin lacks is added (EAN-13 and UPC-A
// draw ten modules, ITF-14 its zone inside the bearer frame); it lies before and after a
// linear symbol (above and below it when turned), on all four sides of a matrix. The postal marks, whose clear space is no module count,
// keep a margin of 10 dots at Dpi on every side. Errors of Encode propagate.
TMargins PaperMargins(const TBarcodeParams& Params, TResolution Resolution, int Dpi,
                      const TPaperSettings& Paper);
// The same for a drawing already measured at Resolution.
TMargins PaperMargins(const TMeasuredDrawing& Measured, TResolution Resolution, int Dpi,
                      const TPaperSettings& Paper);

// The quiet zones a drawing has with its margins, in modules on each side of the unturned
// symbol, against the standard's; Known is false for the postal marks.
struct TQuietZoneShortfall {
  bool Known = false;
  TSides Drawn;
  TSides Standard;
};
TQuietZoneShortfall QuietZoneAgainstStandard(const TBarcodeParams& Params, TResolution Resolution,
                                             const TPaperSettings& Paper);

// Units per inch of a vector picture: the printer's dots (or the screen's) where the module
// is whole dots, a micrometre where it keeps its exact width in millimetres.
TResolution VectorResolution(const TBarcodeParams& Params, TResolution Dots);

// "X = 4 dots at 300 dpi = 0.339 mm": what --snap made of the module.
std::string SnappedModuleLine(const TPaperSettings& Paper, int Dpi);
