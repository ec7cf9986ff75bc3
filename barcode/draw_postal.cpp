// POSTNET and the FIM marks: bars of fixed physical size at a fixed pitch, whose height or
// presence carries the data, so none of the width step or height settings apply.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "BarLL.h"
#include "Geometry.h"

using geometry::Round;

namespace {

// Dimensions in millimetres of the postal mail-piece standards.
struct TPostalDimensions {
  long double BarWidth;
  long double Pitch;  // bar start to bar start
  long double FullHeight;
  long double ShortHeight;
  std::int32_t TextHeightFactor;  // the text line is scaled from TextHeightFactor x FH
};

// POSTNET: 22 bars to the inch, full bars 1/8 inch, half bars 0.05 inch.
constexpr TPostalDimensions PostnetDimensions = {0.508L, 25.4L / 22.0L, 3.175L, 1.27L, 5};
// FIM: bars 1/32 inch wide at a pitch of 1/16 inch, 5/8 inch tall; no short bars.
constexpr TPostalDimensions FimDimensions = {0.79375L, 1.5875L, 15.875L, 15.875L, 1};

}  // namespace

void TLLBarcode::DrawPostal(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
  const geometry::TUnitsPerMillimetre Units = geometry::UnitsPerMillimetre(Canvas);
  Encode();

  const bool Fim = Params.CodeType == Postnet_FIM;
  const TPostalDimensions& Dimensions = Fim ? FimDimensions : PostnetDimensions;
  const std::int32_t B = Round(Dimensions.BarWidth * Units.X);
  const long double P = Dimensions.Pitch * Units.X;
  // The FIM bars stand at a whole-unit pitch, while the width follows the exact one.
  const std::int32_t Pi = Round(P);
  const std::int32_t FH = Round(Dimensions.FullHeight * Units.Y);
  const std::int32_t SH = Fim ? FH : Round(Dimensions.ShortHeight * Units.Y);
  const std::int32_t TextL = Dimensions.TextHeightFactor * FH;

  const geometry::TDrawStateGuard Guard(Canvas);
  Canvas.SetFontHeight(geometry::TextCellHeight(Params.CodeType, TextL, Params.Fontscaling));

  const std::int32_t N = ModuleCount;
  geometry::TModuleEdges Edges{};
  for (std::int32_t Position = 0; Position < N; ++Position) {
    Edges[static_cast<std::size_t>(Position)] = Round(Position * P) + X;
  }
  const std::int32_t FirstEdge = Edges[0];
  const std::int32_t LastEdge = Edges[static_cast<std::size_t>(std::max(N - 1, 0))];

  const std::int32_t W = LastEdge - X + B + 1;
  const std::int32_t H = Params.HumanReadable ? Canvas.TextHeight("Ay") + FH + 1 : FH + 1;
  Size = {W, H};

  for (std::int32_t Position = 0; Position < N; ++Position) {
    const bool Set = Modules[static_cast<std::size_t>(Position)] != 0;
    if (Fim) {
      if (!Set) continue;
      const std::int32_t Left = X + Position * Pi;
      FillRotatedRect(Canvas, {Left, Y, Left + B, Y + FH}, X, Y, W, H);
    } else {
      // Full and half bars share their baseline.
      const std::int32_t Left = Edges[static_cast<std::size_t>(Position)];
      const std::int32_t Top = Set ? Y : Y + FH - SH;
      FillRotatedRect(Canvas, {Left, Top, Left + B, Y + FH}, X, Y, W, H);
    }
  }

  geometry::PrepareTextBackground(Canvas);
  if (Params.HumanReadable) {
    DrawRotatedText(Canvas, X, Y, (FirstEdge + LastEdge) / 2, Y + FH, W, H, TextL,
                    std::string_view(Symbol));
  }

  if (Params.Rotation == rotate_090 || Params.Rotation == rotate_270) {
    std::swap(Size.Width, Size.Height);
  }
}
