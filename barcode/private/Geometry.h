// Helpers shared by the renderer's files: conversions to device units, the rotation of
// points, the surface state a drawing must give back, and the geometry the text step reads.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BarLL.h"
#include "Measure.h"

namespace geometry {

constexpr long double MillimetresPerInch = 25.4L;

// Every conversion to device units rounds halves to even: the default rounding mode of
// the floating-point unit, which std::nearbyint honours (std::lround would not).
//
// std::nearbyint on a long double saves and restores the floating-point environment at
// every call, and the conversion of a long double to an integer switches the unit's
// rounding mode twice: together a tenth of drawing a small barcode. std::rint rounds the
// same, in the current mode (it may only also raise the inexact flag, which nothing
// reads), with one instruction; the whole number it gives fits a double exactly, whose
// conversion truncates nothing. (Adding and taking away 2^63 would round alike on the
// processor, but not under emulators that carry long doubles at a double's precision, as
// valgrind does.) Values far beyond any drawing take the slow way, which keeps what it
// does with them.
constexpr long double FastRoundLimit = 0x1p30L;

inline std::int32_t Round(long double Value) {
  if (!(Value < FastRoundLimit && Value > -FastRoundLimit)) {  // NaN too
    return static_cast<std::int32_t>(std::nearbyint(Value));
  }
  return static_cast<std::int32_t>(static_cast<double>(std::rint(Value)));
}

// Percentage cuts of integer lengths: a 64-bit product and a quotient rounded halves away
// from zero, so that a cut of exactly half a unit grows the cut, whatever its sign.
inline std::int32_t MulDiv(std::int32_t Number, std::int32_t Numerator, std::int32_t Denominator) {
  const std::int64_t Product = static_cast<std::int64_t>(Number) * Numerator;
  std::int64_t Quotient = Product / Denominator;
  const std::int64_t Remainder = Product % Denominator;
  if (2 * std::llabs(Remainder) >= std::llabs(static_cast<std::int64_t>(Denominator))) {
    Quotient += ((Product < 0) != (Denominator < 0)) ? -1 : 1;
  }
  return static_cast<std::int32_t>(Quotient);
}

// Device units per millimetre across and down. A surface that does not know its
// resolution (0 in either direction) is drawn at the screen's.
struct TUnitsPerMillimetre {
  long double X = 0;
  long double Y = 0;
};

inline TUnitsPerMillimetre UnitsPerMillimetre(const TCanvas& Canvas) {
  TResolution Resolution = Canvas.Resolution();
  if (Resolution.X == 0 || Resolution.Y == 0) Resolution = Canvas.ScreenResolution();
  return {Resolution.X / MillimetresPerInch, Resolution.Y / MillimetresPerInch};
}

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// Places the point at offset (Dx, Dy) from the origin of an unrotated drawing of size
// W x H; the rotated drawing keeps its top-left corner at the origin.
inline TPoint MapRotatedPoint(btCodeRotate Rotation, std::int32_t X, std::int32_t Y, std::int32_t W,
                              std::int32_t H, std::int32_t Dx, std::int32_t Dy) {
  switch (Rotation) {
    case rotate_090:
      return {X + Dy, Y + W - Dx};
    case rotate_180:
      return {X + W - Dx, Y + H - Dy};
    case rotate_270:
      return {X + H - Dy, Y + Dx};
    default:
      return {X + Dx, Y + Dy};
  }
}

// Bars are filled solid black whatever brush the surface had, and the text is written
// top-centre; the caller's brush and alignment come back on every exit, an encoding
// error included.
class TDrawStateGuard {
 public:
  explicit TDrawStateGuard(TCanvas& Canvas)
      : Canvas(Canvas),
        SavedBrushColor(Canvas.BrushColor()),
        SavedBrushStyle(Canvas.BrushStyle()),
        SavedTextAlign(Canvas.SetTextAlign(TA_TOP | TA_CENTER)) {
    Canvas.SetBrushColor(clBlack);
    Canvas.SetBrushStyle(TBrushStyle::bsSolid);
  }
  ~TDrawStateGuard() {
    Canvas.SetBrushColor(SavedBrushColor);
    Canvas.SetBrushStyle(SavedBrushStyle);
    Canvas.SetTextAlign(SavedTextAlign);
  }
  TDrawStateGuard(const TDrawStateGuard&) = delete;
  TDrawStateGuard& operator=(const TDrawStateGuard&) = delete;

 private:
  TCanvas& Canvas;
  TColor SavedBrushColor;
  TBrushStyle SavedBrushStyle;
  std::uint32_t SavedTextAlign;
};

// After the bars: text is written over whatever the surface holds, never on a box.
inline void PrepareTextBackground(TCanvas& Canvas) {
  Canvas.SetBrushColor(clWhite);
  Canvas.SetBrushStyle(TBrushStyle::bsClear);
  Canvas.SetBkColor(clWhite);
  Canvas.SetBkMode(TBackgroundMode::Transparent);
}

// Cell height of the text font for bars of height L.
inline std::int32_t TextCellHeight(const TFontScale& Scale, std::int32_t L, std::int32_t Fontscaling) {
  return Round(L * Scale.Numerator / Scale.Denominator * FontHeightPerBarHeight * Fontscaling / 100);
}

// x(i) of the modules of one row; no matrix row is longer than a linear symbol.
using TModuleEdges = std::array<std::int32_t, LinearModuleCapacity>;

// The unrotated geometry of one linear drawing, as the text step needs it.
struct TDrawnGeometry {
  std::int32_t X = 0;  // origin
  std::int32_t Y = 0;
  std::int32_t M = 0;  // module width
  std::int32_t L = 0;  // full bar height
  std::int32_t K = 0;  // height cut
  std::int32_t W = 0;  // output size before rotation
  std::int32_t H = 0;
  std::int32_t Bearer = 0;  // thickness of the top and the bottom bearer bar, 0 for none
  const TModuleEdges* Edges = nullptr;  // x(i), valid for i < ModuleCount

  std::int32_t Edge(std::int32_t Module) const {
    return (*Edges)[static_cast<std::size_t>(Module)];
  }
};

// The human-readable step of a linear drawing (brush and background already prepared):
// every text group of the symbol's layout, cut from Text.
void DrawHumanReadable(const TLLBarcode& Barcode, TCanvas& Canvas, const TDrawnGeometry& Geometry,
                       const TShownText& Text);

// Whether the drawing of an encoded symbol writes the element string under a matrix: GS1
// text, asked for, and text not switched off.
bool ShowsElementString(const TLLBarcode& Barcode);

// The element string of the GS1 text in brackets, "(01)09520123456788(10)ABC123", in
// lines that Canvas's current font writes no wider than Room units: each line as many
// whole fields as fit, a field wider than Room alone cut at character boundaries (a piece
// at least one character) on lines of its own.
std::vector<std::string> ElementStringLines(const TLLBarcode& Barcode, TCanvas& Canvas,
                                            std::int32_t Room);

// The text's scale L (the bar height its cell is made from, as for the linear symbols),
// at most L, at which every field of the element string fits Room whole, down to a quarter
// of L (a smaller text would not be read): the fields of a GS1 string ("(01)" and 14
// digits) are wider than a small symbol at the linear symbols' size, and a reader expects
// each in one piece.
std::int32_t ElementStringTextScale(const TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t Room,
                                    std::int32_t L);

// The whole drawing of a symbol of each kind of layout, after DrawEncoded has set up the
// surface: bars, text, output size. Measured, when given, receives what the drawing
// measures in the unturned drawing's sides.
void DrawLinear(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size,
                const TUnitsPerMillimetre& Units, TMeasuredDrawing* Measured);
void DrawBarHeights(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                    TSize& Size, const TUnitsPerMillimetre& Units, TMeasuredDrawing* Measured);
void DrawMatrix(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size,
                const TUnitsPerMillimetre& Units, TMeasuredDrawing* Measured);

// The sides of the unturned drawing as the sides of the drawing turned by Rotation.
TSides TurnSides(btCodeRotate Rotation, const TSides& Unturned);

// The encoded symbol drawn as DrawEncoded draws it; Measured as above, turned.
void DrawSymbol(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size,
                TMeasuredDrawing* Measured);

}  // namespace geometry
