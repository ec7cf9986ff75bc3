#include "LabelLayout.h"

#include <QImage>
#include <cmath>
#include <cstdio>

#include "BarsOnlyCanvas.h"
#include "ImageSurface.h"
#include "Measure.h"
#include "PaperLayout.h"

namespace {

constexpr long double MillimetresPerInch = 25.4L;

long double Millimetres(std::int32_t Units, std::int32_t PerInch) {
  return Units * MillimetresPerInch / PerInch;
}

std::int32_t UnitsDown(long double Millimetres, std::int32_t PerInch) {
  return static_cast<std::int32_t>(std::floor(Millimetres * PerInch / MillimetresPerInch + 1e-9L));
}

std::int32_t NearestUnits(long double Millimetres, std::int32_t PerInch) {
  return RoundToUnits(Millimetres * PerInch / MillimetresPerInch);
}

// To a tenth (a hundredth with Decimals 2), without trailing zeros; a hundredth serves
// where a tenth would show a barcode as large as the label it does not fit.
std::string Number(long double Value, int Decimals = 1) {
  const long double Scale = Decimals == 1 ? 10 : 100;
  const long double Scaled = std::nearbyint(Value * Scale);
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.*Lf", Decimals, Scaled / Scale);
  // Without the zeros after the last digit that counts: "30", "12.7", "9.43".
  std::string Shown = Text;
  while (Shown.find('.') != std::string::npos && (Shown.back() == '0' || Shown.back() == '.'))
    Shown.pop_back();
  return Shown;
}

std::string SizeText(TMillimetres Size, int Decimals) {
  return Number(Size.Width, Decimals) + " × " + Number(Size.Height, Decimals) + " mm";
}

}  // namespace

std::string MillimetresText(TMillimetres Size, int Decimals) { return SizeText(Size, Decimals); }

std::string MillimetresNumber(long double Millimetres, int Decimals) {
  return Number(Millimetres, Decimals);
}

TLabelPlacement PlaceOnLabel(const TLabelSettings& Label, TSize Size, TResolution Resolution) {
  TLabelPlacement Placement;
  Placement.Label = Label.Size;
  Placement.Barcode = {Millimetres(Size.Width, Resolution.X),
                       Millimetres(Size.Height, Resolution.Y)};
  Placement.Resolution = Resolution;
  Placement.PageWidth = UnitsDown(Label.Size.Width, Resolution.X);
  Placement.PageHeight = UnitsDown(Label.Size.Height, Resolution.Y);
  const bool ShownAlike = Number(Placement.Barcode.Width) == Number(Label.Size.Width) ||
                          Number(Placement.Barcode.Height) == Number(Label.Size.Height);
  const int Decimals = ShownAlike ? 2 : 1;
  const std::string Sizes = "the barcode is " + SizeText(Placement.Barcode, Decimals);
  const std::string LabelText = "the " + SizeText(Label.Size, Decimals) + " label";
  if (Size.Width > Placement.PageWidth || Size.Height > Placement.PageHeight) {
    throw ELabelOverflow(Sizes + ", larger than " + LabelText,
                         {Placement.Barcode, Label.Size, std::nullopt});
  }
  if (Label.At) {
    Placement.At = *Label.At;
    Placement.Left = NearestUnits(Placement.At.X, Resolution.X);
    Placement.Top = NearestUnits(Placement.At.Y, Resolution.Y);
  } else {
    Placement.Left = (Placement.PageWidth - Size.Width) / 2;
    Placement.Top = (Placement.PageHeight - Size.Height) / 2;
    Placement.At = {Millimetres(Placement.Left, Resolution.X),
                    Millimetres(Placement.Top, Resolution.Y)};
  }
  const struct {
    std::int32_t Overhang;
    std::int32_t PerInch;
    const char* Edge;
  } Edges[] = {
      {Placement.Left + Size.Width - Placement.PageWidth, Resolution.X, "right"},
      {Placement.Top + Size.Height - Placement.PageHeight, Resolution.Y, "bottom"},
  };
  for (const auto& Edge : Edges) {
    if (Edge.Overhang > 0) {
      const long double Overhang = Millimetres(Edge.Overhang, Edge.PerInch);
      throw ELabelOverflow(
          Sizes + ": at " + Number(Placement.At.X) + ", " + Number(Placement.At.Y) +
              " mm from the top-left corner it runs " + Number(Overhang, 2) + " mm past the " +
              Edge.Edge + " edge of " + LabelText,
          {Placement.Barcode, Label.Size, Placement.At, &Edge == &Edges[0], Overhang});
    }
  }
  return Placement;
}

TSize PaperDrawingSize(const TBarcodeParams& Params, const TPaperSettings& Paper,
                       TResolution Resolution, int Dpi) {
  TBarcodeParams Drawn = Params;
  if (Paper.QuietZoneModules) Drawn.MarginModules = *Paper.QuietZoneModules;
  const TMargins Margins = PaperMargins(Drawn, Resolution, Dpi, Paper);
  thread_local TLLBarcode Barcode;  // a new one clears a matrix's 31 KB (DrawsWithoutFonts)
  Barcode.Params = Drawn;
  QImage Empty;
  TImageCanvas Image(Empty, Resolution);
  TSize Size;
  if (DrawsWithoutFonts(Drawn)) {
    TBarsOnlyCanvas Bars(Image);
    Size = MeasureDrawing(Barcode, Bars).Size;
  } else {
    Size = MeasureDrawing(Barcode, Image).Size;
  }
  return {Size.Width + Margins.Left + Margins.Right, Size.Height + Margins.Top + Margins.Bottom};
}
