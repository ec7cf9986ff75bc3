// What a drawing measures, as the renderer places it: the module in device units, the
// light between the drawing's edges and its outermost dark modules, the standard's quiet
// zone in device units and whether text is written. Output made for paper, the window's
// information strip and the scan check ask here instead of working out the geometry again.
#pragma once

#include <cstdint>

#include "BarLL.h"

// One length per side of a drawing as it comes out, turned with it.
struct TSides {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

struct TMeasuredDrawing {
  TSize Size;  // as Draw reports it
  // The module: a whole number of units (Module), or its exact width where modules stand
  // at their true positions (drawn at true size; the postal marks' bar pitch).
  std::int32_t Module = 0;
  long double ExactModule = 0;
  bool WholeUnits = true;
  // Light between each edge of the drawing and the outermost dark module on that side; a
  // bearer bar counts as dark. A linear symbol reports none above or below its bars.
  TSides Light;
  // The same light in whole modules of the symbol: the light modules beside the outermost
  // dark ones, the layout's own margin included.
  TSides LightModules;
  // The standard's quiet zone in modules on each side of the drawing, turned with it, and
  // whether the symbology has one in modules at all.
  TSides QuietZoneModules;
  bool QuietZoneKnown = false;
  // Human-readable text is written.
  bool DrawsText = false;
  // The height of the data bars in units across the bars (an EAN/UPC's guard bars reach
  // further down); 0 for a symbol that is not linear.
  std::int32_t BarHeight = 0;

  // The units of so many modules, as the renderer counts them: whole modules, or the exact
  // width rounded once.
  std::int32_t Units(std::int32_t Modules) const;
  // The width of one module in units, exact where it is not whole.
  long double ModuleUnits() const { return WholeUnits ? Module : ExactModule; }
};

// Encodes Barcode and measures its drawing on Canvas, which answers the resolution and the
// text's height but receives no bars and no text. Errors of Encode propagate.
TMeasuredDrawing MeasureDrawing(TLLBarcode& Barcode, TCanvas& Canvas);
// The same for the symbol as it stands in Encoded, as DrawEncoded draws it.
TMeasuredDrawing MeasureEncoded(TLLBarcode& Encoded, TCanvas& Canvas);

// A length in device units as the renderer rounds every length: to nearest, halves to even.
std::int32_t RoundToUnits(long double Value);

// The module of a drawing of Params in whole device units at UnitsPerInch, as the renderer
// rounds it (at least one unit).
std::int32_t WholeModuleUnits(const TBarcodeParams& Params, std::int32_t UnitsPerInch);

// Whether a drawing of Params writes no text and places nothing by the text's height (the
// bars of an EAN/UPC add-on start below its digits' line even when the digits are not
// written), so that a surface without fonts draws it exactly. A text that cannot be
// encoded needs no fonts: its drawing fails before any.
bool DrawsWithoutFonts(const TBarcodeParams& Params);
// The same for a symbol encoded already (Encode returned without an exception).
bool EncodedDrawsWithoutFonts(const TLLBarcode& Encoded);
