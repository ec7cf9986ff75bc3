#include "PaperLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Geometry.h"
#include "StandardQuietZones.h"

namespace {

// A micrometre: fine enough that a module in millimetres keeps its width to the printer.
constexpr std::int32_t MicrometresPerInch = 25400;
// The postal marks' margin on every side, in dots at the output's dpi, as the bitmap's.
constexpr std::int32_t PostalMarginDots = 10;

// The renderer's own rounding and inch, so that the light computed here is the light it
// draws.
using geometry::MillimetresPerInch;
using geometry::Round;

// The light a linear drawing has before its first bar and after its last, in its units, and
// how many units a zone of some modules takes; computed as draw.cpp places the modules.
struct TDrawnLight {
  bool Linear = false;
  std::int32_t Before = 0;
  std::int32_t After = 0;
  std::int32_t Module = 0;  // units of one module (M)
  long double ExactModule = 0;
  bool Zoom = false;
  long double PitchUnits = 0;  // height-modulated symbols: bar start to bar start

  std::int32_t Units(std::int32_t Modules) const {
    return Zoom ? Round(Modules * ExactModule) : Modules * Module;
  }
};

TDrawnLight DrawnLight(const TBarcodeParams& Params, TResolution Resolution) {
  TLLBarcode Barcode;
  Barcode.Params = Params;
  Barcode.Encode();
  const long double UnitsPerMM = Resolution.X / MillimetresPerInch;
  TDrawnLight Light;
  const TSymbolLayout& Layout = *Barcode.Layout;
  if (Layout.Linear == nullptr) {
    Light.PitchUnits = Layout.HeightModulated->PitchMM * UnitsPerMM;
    return Light;
  }
  Light.Linear = true;
  Light.Zoom = Params.ZoomSize;
  Light.ExactModule = Barcode.ModuleWidthMM() * UnitsPerMM;
  Light.Module = std::max(Round(Light.ExactModule), 1);
  const TBarExtent Extent = BarExtent(Barcode);
  const std::int32_t Q = Extent.Margin * Light.Module;
  const std::int32_t N = Extent.ModuleCount;
  // The drawing ends one unit after the quiet zone behind the last module.
  Light.Before = Q + Light.Units(Extent.FirstBar);
  Light.After = Light.Units(N - 1) + Light.Module + 1 + Q - Light.Units(Extent.EndOfBars);
  return Light;
}

TQuietZone WantedZone(const TBarcodeParams& Params, const TPaperSettings& Paper) {
  const bool AddOn = Params.CodeAddon[0] != '\0';
  if (Paper.QuietZoneModules) return {*Paper.QuietZoneModules, *Paper.QuietZoneModules, true};
  return StandardQuietZone(Params.CodeType, AddOn);
}

}  // namespace

TMargins PaperMargins(const TBarcodeParams& Params, TResolution Resolution, int Dpi,
                      const TPaperSettings& Paper) {
  const TDrawnLight Light = DrawnLight(Params, Resolution);
  const TQuietZone Zone = WantedZone(Params, Paper);
  if (!Light.Linear || !Zone.Standard) {
    std::int32_t Margin = Round(static_cast<long double>(PostalMarginDots) * Resolution.X / Dpi);
    if (Paper.QuietZoneModules) Margin = Round(*Paper.QuietZoneModules * Light.PitchUnits);
    return {Margin, Margin, Margin, Margin};
  }
  const std::int32_t Before = std::max(Light.Units(Zone.Left) - Light.Before, 0);
  const std::int32_t After = std::max(Light.Units(Zone.Right) - Light.After, 0);
  switch (Params.Rotation) {
    case rotate_090:  // the symbol starts at the bottom
      return {0, After, 0, Before};
    case rotate_180:
      return {After, 0, Before, 0};
    case rotate_270:
      return {0, Before, 0, After};
    default:
      return {Before, 0, After, 0};
  }
}

TQuietZoneShortfall QuietZoneAgainstStandard(const TBarcodeParams& Params, TResolution Resolution,
                                             const TPaperSettings& Paper) {
  const TDrawnLight Light = DrawnLight(Params, Resolution);
  const TQuietZone Standard = StandardQuietZone(Params.CodeType, Params.CodeAddon[0] != '\0');
  TQuietZoneShortfall Result;
  if (!Light.Linear || !Standard.Standard) return Result;
  const TQuietZone Wanted = WantedZone(Params, Paper);
  const auto Modules = [&Light](std::int32_t Units) {
    // Nearest: a zone of true-size modules is whole units, a fraction of a unit off.
    return Round(Units / (Light.Zoom ? Light.ExactModule : static_cast<long double>(Light.Module)));
  };
  Result.Known = true;
  Result.Left = Modules(std::max(Light.Units(Wanted.Left), Light.Before));
  Result.Right = Modules(std::max(Light.Units(Wanted.Right), Light.After));
  Result.StandardLeft = Standard.Left;
  Result.StandardRight = Standard.Right;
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
