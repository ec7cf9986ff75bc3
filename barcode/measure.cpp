// Measuring a drawing: the renderer draws on a surface that keeps nothing but answers the
// resolution and the text's height of the caller's surface, and reports its geometry as it
// goes, so that nothing outside the renderer places a module again.
#include "Measure.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Geometry.h"

namespace {

class TMeasuringCanvas final : public TCanvas {
 public:
  explicit TMeasuringCanvas(TCanvas& Target) : FTarget(Target) {}

  TResolution Resolution() const override { return FTarget.Resolution(); }
  TResolution ScreenResolution() const override { return FTarget.ScreenResolution(); }
  TColor BrushColor() const override { return FBrushColor; }
  void SetBrushColor(TColor Color) override { FBrushColor = Color; }
  TBrushStyle BrushStyle() const override { return FBrushStyle; }
  void SetBrushStyle(TBrushStyle Style) override { FBrushStyle = Style; }
  void FillRect(const TRect&) override {}

  void SetFontName(const std::string& FaceName) override { FTarget.SetFontName(FaceName); }
  void SetFontHeight(std::int32_t CellHeight) override { FTarget.SetFontHeight(CellHeight); }
  std::int32_t TextHeight(std::string_view Text) override { return FTarget.TextHeight(Text); }
  std::int32_t TextWidth(std::string_view Text) override { return FTarget.TextWidth(Text); }
  std::uint32_t TextAlign() const override { return FTextAlign; }
  std::uint32_t SetTextAlign(std::uint32_t Align) override { return std::exchange(FTextAlign, Align); }
  void SetBkColor(TColor) override {}
  void SetBkMode(TBackgroundMode) override {}
  TFontHandle CreateFont(const TFontDescription&) override { return 0; }
  TFontHandle SelectFont(TFontHandle) override { return 0; }
  void TextOut(std::int32_t, std::int32_t, std::string_view) override {}
  void DeleteFont(TFontHandle) override {}

  int MapMode() const override { return FTarget.MapMode(); }
  // The renderer draws in the caller's map mode and never changes it.
  int SetMapMode(int) override { return FTarget.MapMode(); }

 private:
  TCanvas& FTarget;
  TColor FBrushColor = clBlack;
  TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
  std::uint32_t FTextAlign = TA_TOP | TA_CENTER;
};

}  // namespace

std::int32_t RoundToUnits(long double Value) { return geometry::Round(Value); }

std::int32_t TMeasuredDrawing::Units(std::int32_t Modules) const {
  return WholeUnits ? Modules * Module : geometry::Round(Modules * ExactModule);
}

TMeasuredDrawing MeasureDrawing(TLLBarcode& Barcode, TCanvas& Canvas) {
  Barcode.Encode();
  return MeasureEncoded(Barcode, Canvas);
}

TMeasuredDrawing MeasureEncoded(TLLBarcode& Barcode, TCanvas& Canvas) {
  TMeasuringCanvas Measuring(Canvas);
  TMeasuredDrawing Measured;
  TSize Size;
  geometry::DrawSymbol(Barcode, Measuring, 0, 0, Size, &Measured);
  return Measured;
}

std::int32_t WholeModuleUnits(const TBarcodeParams& Params, std::int32_t UnitsPerInch) {
  thread_local TLLBarcode Barcode;  // a new one clears a matrix's 31 KB: see DrawsWithoutFonts
  Barcode.Params = Params;
  return std::max(geometry::Round(Barcode.ModuleWidthMM() * UnitsPerInch / geometry::MillimetresPerInch), 1);
}

bool DrawsWithoutFonts(const TBarcodeParams& Params) {
  // Asked for text after text: a barcode of the thread's own clears only what its last
  // encoding wrote, where a new one clears the whole module array (a matrix's 31 KB),
  // which costs more than encoding a small symbol.
  thread_local TLLBarcode Barcode;
  Barcode.Params = Params;
  try {
    Barcode.Encode();
  } catch (const std::exception&) {
    return true;
  }
  return EncodedDrawsWithoutFonts(Barcode);
}

bool EncodedDrawsWithoutFonts(const TLLBarcode& Encoded) {
  const TSymbolLayout& Layout = *Encoded.Layout;
  if (Encoded.Params.HumanReadable && Layout.MakeText != nullptr) return false;
  if (geometry::ShowsElementString(Encoded)) return false;
  for (std::size_t Zone = 0; Zone < Layout.ZoneCount; ++Zone) {
    if (Layout.Zones[Zone].Kind == TZoneKind::AddOn) return false;
  }
  return true;
}
