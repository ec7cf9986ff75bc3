#include "Barcode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <exception>
#include <optional>

#include "BitmapRender.h"
#include "Measure.h"
#include "ImageFile.h"
#include "ImageSurface.h"

namespace {

// Restores the surface's map mode however the drawing ends: a caller that finds its
// surface in another mode would place all its later output wrongly.
class TMapModeGuard {
 public:
  TMapModeGuard(TCanvas& Canvas, int Mode) : FCanvas(Canvas), FPrevious(Canvas.SetMapMode(Mode)) {}
  ~TMapModeGuard() { FCanvas.SetMapMode(FPrevious); }
  TMapModeGuard(const TMapModeGuard&) = delete;
  TMapModeGuard& operator=(const TMapModeGuard&) = delete;

 private:
  TCanvas& FCanvas;
  int FPrevious;
};

// Conversions to device units round as the barcode's own do.

}  // namespace

TBarcode::TBarcode(QWidget* Owner) : TCustomBarcode(Owner) {}

void TBarcode::setAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  Changed();
}

void TBarcode::FitToDrawing() {
  if (!FAutoSize) return;
  const std::optional<TSize> Size = DrawingSize();
  if (!Size) return;
  const TSize Shown = ScaledSize(*Size);
  resize(Shown.Width, Shown.Height);
}

std::optional<TSize> TBarcode::DrawingSize() {
  // The paint draws at the widget's resolution; an empty image at that resolution
  // measures the same drawing without putting anything anywhere.
  QImage Empty;
  TImageCanvas Measure(Empty, {logicalDpiX(), logicalDpiY()});
  TSize Size;
  try {
    DrawOnCanvas(Measure, 0, 0, &Size);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return Size;
}

void TBarcode::LoMetricPrint(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize* Size) {
  const int Mode = Canvas.MapMode();
  if (Mode == MM_TEXT) {
    DrawOnCanvas(Canvas, X, Y, Size);
    return;
  }
  if (Mode != MM_LOMETRIC && Mode != MM_HIMETRIC) {
    throw EOverflow("Barcode: Wrong mapmode in \"LoMetricPrint\"");
  }
  const long double UnitsPerInch = Mode == MM_LOMETRIC ? 254.0L : 2540.0L;
  TResolution Resolution = Canvas.Resolution();
  // The drawing itself falls back to the screen's resolution; the conversion must agree.
  if (Resolution.X == 0 || Resolution.Y == 0) Resolution = Canvas.ScreenResolution();
  const long double Fx = Resolution.X / UnitsPerInch;
  const long double Fy = Resolution.Y / UnitsPerInch;

  TMapModeGuard PixelMode(Canvas, MM_TEXT);
  TSize Drawn;
  // Metric y grows upwards, pixel y downwards.
  DrawOnCanvas(Canvas, RoundToUnits(X * Fx), -RoundToUnits(Y * Fy), &Drawn);
  if (Size) *Size = {RoundToUnits(Drawn.Width / Fx), RoundToUnits(Drawn.Height / Fy)};
}

QImage TBarcode::RenderBitmap(std::int32_t Margin) {
  return ::RenderBitmap(
      [this](TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
        DrawOnCanvas(Canvas, X, Y, &Size);
      },
      Margin, DisplayResolution());
}

void TBarcode::SaveToBMPFile(std::int32_t Margin, const QString& FileName) {
  WriteImageFile(RenderBitmap(Margin), FileName, "bmp");
}

void TBarcode::CopyToClipboard(std::int32_t Margin) {
  const QImage Bitmap = RenderBitmap(Margin);
  QGuiApplication::clipboard()->setImage(Bitmap);
}
