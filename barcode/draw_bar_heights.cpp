// Height-modulated symbols: bars of fixed physical size at a fixed pitch, whose height or
// presence carries the data, so none of the width step or height settings apply.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "BarLL.h"
#include "Geometry.h"

void geometry::DrawBarHeights(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                              TSize& Size, const TUnitsPerMillimetre& Units,
                              TMeasuredDrawing* Measured) {
  const TBarcodeParams& Params = Barcode.Params;
  const TSymbolLayout& Layout = *Barcode.Layout;
  const THeightModulatedProportions& Proportions = *Layout.HeightModulated;
  const std::int32_t B = Round(Proportions.BarWidthMM * Units.X);
  const long double P = Proportions.PitchMM * Units.X;
  // Bars at a whole-unit pitch stand there, while the width follows the exact one.
  const std::int32_t Pi = Round(P);
  const std::int32_t FH = Round(Proportions.FullHeightMM * Units.Y);
  const std::int32_t SH = Round(Proportions.ShortHeightMM * Units.Y);
  const std::int32_t TextL = Proportions.TextHeightFactor * FH;

  Canvas.SetFontHeight(TextCellHeight(Layout.Font, TextL, Params.Fontscaling));

  const std::int32_t N = Barcode.ModuleCount;
  TModuleEdges Edges{};
  for (std::int32_t Position = 0; Position < N; ++Position) {
    Edges[static_cast<std::size_t>(Position)] = Round(Position * P) + X;
  }
  const std::int32_t FirstEdge = Edges[0];
  const std::int32_t LastEdge = Edges[static_cast<std::size_t>(std::max(N - 1, 0))];

  const std::int32_t W = LastEdge - X + B + 1;
  const std::int32_t H = Params.HumanReadable ? Canvas.TextHeight("Ay") + FH + 1 : FH + 1;
  Size = {W, H};

  for (std::int32_t Position = 0; Position < N; ++Position) {
    const bool Set = Barcode.Modules[static_cast<std::size_t>(Position)] != 0;
    if (!Set && !Proportions.LightEntriesDrawShort) continue;
    const std::int32_t Left = Proportions.WholeUnitPitch
                                  ? X + Position * Pi
                                  : Edges[static_cast<std::size_t>(Position)];
    // Full and short bars share their baseline.
    const std::int32_t Top = Set ? Y : Y + FH - SH;
    Barcode.FillRotatedRect(Canvas, {Left, Top, Left + B, Y + FH}, X, Y, W, H);
  }

  PrepareTextBackground(Canvas);
  if (Params.HumanReadable && Layout.MakeText != nullptr) {
    const TShownText Text = Layout.MakeText(Barcode);
    Barcode.DrawRotatedText(Canvas, X, Y, (FirstEdge + LastEdge) / 2, Y + FH, W, H, TextL,
                            Text.view());
  }

  if (Measured != nullptr) {
    // A quiet zone asked for in modules counts bar pitches.
    Measured->Module = Pi;
    Measured->ExactModule = P;
    Measured->WholeUnits = false;
    Measured->Light = {FirstEdge - X, 0, X + W - (LastEdge + B), 0};
    Measured->DrawsText = Params.HumanReadable && Layout.MakeText != nullptr;
  }

  if (Params.Rotation == rotate_090 || Params.Rotation == rotate_270) {
    std::swap(Size.Width, Size.Height);
  }
}
