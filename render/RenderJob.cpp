#include "RenderJob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "BarsOnlyCanvas.h"
#include "Measure.h"
#include "BitmapRender.h"
#include "ImageFile.h"
#include "PaperLayout.h"
#include "ScanCheck.h"
#include "VectorImage.h"

namespace {

bool IsVector(const QByteArray& Format) { return Format == "svg" || Format == "pdf"; }

// A vector picture in millimetres without --dpi is checked as a common office printer
// prints it.
constexpr std::int32_t CheckedPrinterDpi = 600;

// "X = 0.9 dots at 96 dpi": what a scan that failed had to work with.
std::string DrawnModuleText(const TBarcodeParams& Params, TResolution Dots) {
  const long double Module = MeasurePaperDrawing(Params, Dots).ModuleUnits();
  char Text[64];
  std::snprintf(Text, sizeof Text, "X = %.3g dots at %d dpi", static_cast<double>(Module), Dots.X);
  return Text;
}

}  // namespace

bool NeedsFonts(const TBarcodeParams& Params, const QByteArray& Format) {
  return IsVector(Format) || !DrawsWithoutFonts(Params);
}

TRendered RenderBarcode(const TRenderJob& Job, TResolution Screen) {
  // A quiet zone asked for in modules is the light beside the bars exactly: the drawing's
  // own margin shrinks to it where the layout keeps more.
  TBarcodeParams Params = Job.Params;
  if (Job.Paper.QuietZoneModules) Params.MarginModules = *Job.Paper.QuietZoneModules;
  const TResolution Dots = Job.Dpi ? TResolution{*Job.Dpi, *Job.Dpi} : Screen;
  const bool Vector = IsVector(Job.Format);
  const bool Fonts = NeedsFonts(Params, Job.Format);
  // The drawing moved inside its margins, which count to its size.
  const auto Drawing = [&Params, Fonts](const TMargins& Margins) -> TDrawCallback {
    return [&Params, Fonts, Margins](TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
      TLLBarcode Barcode;
      Barcode.Params = Params;
      if (Fonts) {
        Barcode.Draw(Canvas, X + Margins.Left, Y + Margins.Top, Size);
      } else {
        TBarsOnlyCanvas Bars(Canvas);
        Barcode.Draw(Bars, X + Margins.Left, Y + Margins.Top, Size);
      }
      Size.Width += Margins.Left + Margins.Right;
      Size.Height += Margins.Top + Margins.Bottom;
    };
  };
  // A PNG is drawn in grey: a quarter of the bytes, the same pixels. So is a vector
  // picture's scan-check bitmap; a BMP keeps its 32 bits.
  const QImage::Format Pixels =
      Job.Format == "png" || Vector ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
  const auto Bitmap = [&](TResolution At) {
    return RenderBitmap(Drawing(PaperMargins(Params, At, At.X, Job.Paper)), 0, At, Pixels);
  };
  // What --check scans: the bitmap itself, or a vector picture as a printer makes it.
  TResolution Checked = Dots;

  TRendered Rendered;
  QImage Image;
  if (Vector) {
    const TResolution Units = VectorResolution(Params, Dots);
    Rendered.Bytes = RenderVector(Drawing(PaperMargins(Params, Units, Dots.X, Job.Paper)), 0,
                                  Units, Job.Format);
    if (!Job.Dpi && Units.X != Dots.X) Checked = {CheckedPrinterDpi, CheckedPrinterDpi};
    if (Job.Paper.Check) Image = Bitmap(Checked);
  } else {
    Image = Bitmap(Dots);
    Rendered.Bytes = EncodeImage(Image, Job.Format);
  }
  if (Job.Paper.Check) {
    Rendered.Warnings = CheckDrawing(Image, Params, QuietZoneAgainstStandard(Params, Checked, Job.Paper),
                                     DrawnModuleText(Params, Checked));
  }
  return Rendered;
}
