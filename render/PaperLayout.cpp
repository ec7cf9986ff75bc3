#include "PaperLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QImage>

#include "BarsOnlyCanvas.h"
#include "ImageSurface.h"

namespace {

// A micrometre: fine enough that a module in millimetres keeps its width to the printer.
constexpr std::int32_t MicrometresPerInch = 25400;
// The postal marks' margin on every side, in dots at the output's dpi, as the bitmap's.
constexpr std::int32_t PostalMarginDots = 10;
constexpr long double MillimetresPerInch = 25.4L;

// The quiet zone wanted on each side of the drawing in modules: the standard's, or Paper's
// count on each side where the standard asks for one (before and after a linear symbol,
// around a matrix).
TSides WantedZone(const TMeasuredDrawing& Measured, const TPaperSettings& Paper) {
  if (!Paper.QuietZoneModules) return Measured.QuietZoneModules;
  const std::int32_t Modules = *Paper.QuietZoneModules;
  const TSides& Standard = Measured.QuietZoneModules;
  const auto Side = [Modules](std::int32_t StandardModules) { return StandardModules > 0 ? Modules : 0; };
  return {Side(Standard.Left), Side(Standard.Top), Side(Standard.Right), Side(Standard.Bottom)};
}

}  // namespace

TMeasuredDrawing MeasurePaperDrawing(const TBarcodeParams& Params, TResolution Resolution) {
  thread_local TLLBarcode Barcode;  // a new one clears a matrix's 31 KB (DrawsWithoutFonts)
  Barcode.Params = Params;
  Barcode.Encode();
  return MeasurePaperEncoded(Barcode, Resolution);
}

TMeasuredDrawing MeasurePaperEncoded(TLLBarcode& Encoded, TResolution Resolution) {
  // The light and the module do not depend on the text's height: no fonts are needed.
  QImage Empty;
  TImageCanvas Image(Empty, Resolution);
  TBarsOnlyCanvas Canvas(Image);
  return MeasureEncoded(Encoded, Canvas);
}

TMargins PaperMargins(const TBarcodeParams& Params, TResolution Resolution, int Dpi,
                      const TPaperSettings& Paper) {
  return PaperMargins(MeasurePaperDrawing(Params, Resolution), Resolution, Dpi, Paper);
}

TMargins PaperMargins(const TMeasuredDrawing& Measured, TResolution Resolution, int Dpi,
                      const TPaperSettings& Paper) {
  if (!Measured.QuietZoneKnown) {
    const std::int32_t Margin =
        Paper.QuietZoneModules
            ? Measured.Units(*Paper.QuietZoneModules)
            : RoundToUnits(static_cast<long double>(PostalMarginDots) * Resolution.X / Dpi);
    return {Margin, Margin, Margin, Margin};
  }
  const TSides Zone = WantedZone(Measured, Paper);
  const TSides& Light = Measured.Light;
  const auto Added = [&Measured](std::int32_t Modules, std::int32_t Drawn) {
    return std::max(Measured.Units(Modules) - Drawn, 0);
  };
  return {Added(Zone.Left, Light.Left), Added(Zone.Top, Light.Top), Added(Zone.Right, Light.Right),
          Added(Zone.Bottom, Light.Bottom)};
}

TQuietZoneShortfall QuietZoneAgainstStandard(const TBarcodeParams& Params, TResolution Resolution,
                                             const TPaperSettings& Paper) {
  // Before and after the symbol, above and below it: the sides of the unturned drawing.
  TBarcodeParams Unturned = Params;
  Unturned.Rotation = rotate_000;
  const TMeasuredDrawing Measured = MeasurePaperDrawing(Unturned, Resolution);
  TQuietZoneShortfall Result;
  if (!Measured.QuietZoneKnown) return Result;
  const TSides Wanted = WantedZone(Measured, Paper);
  const auto Modules = [&Measured](std::int32_t Units) {
    // Nearest: a zone of true-size modules is whole units, a fraction of a unit off.
    return RoundToUnits(Units / Measured.ModuleUnits());
  };
  const auto Drawn = [&](std::int32_t WantedModules, std::int32_t Light) {
    return Modules(std::max(Measured.Units(WantedModules), Light));
  };
  Result.Known = true;
  Result.Drawn = {Drawn(Wanted.Left, Measured.Light.Left), Drawn(Wanted.Top, Measured.Light.Top),
                  Drawn(Wanted.Right, Measured.Light.Right),
                  Drawn(Wanted.Bottom, Measured.Light.Bottom)};
  Result.Standard = Measured.QuietZoneModules;
  return Result;
}

TResolution VectorResolution(const TBarcodeParams& Params, TResolution Dots) {
  if (Params.XDimensionMM > 0 && Params.ZoomSize) return {MicrometresPerInch, MicrometresPerInch};
  return Dots;
}

std::string SnappedModuleLine(const TPaperSettings& Paper, int Dpi) {
  char Line[96];
  std::snprintf(Line, sizeof Line, "X = %d dots at %d dpi = %.4f mm", Paper.SnappedDots, Dpi,
                static_cast<double>(Paper.SnappedDots * MillimetresPerInch / Dpi));
  return Line;
}
