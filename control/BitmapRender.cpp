#include "BitmapRender.h"

#include <QString>
#include <algorithm>
#include <cstdint>

#include "ImageSurface.h"

namespace {

// Larger images would need more memory than a picture of one barcode may take.
constexpr std::int64_t MaxPixels = std::int64_t{1} << 28;

std::int64_t ImageExtent(std::int32_t Margin, std::int32_t Drawing) {
  return 2 * std::int64_t{Margin} + Drawing;
}

}  // namespace

QImage RenderBitmap(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution) {
  TSize Size;
  {
    QImage Empty;
    TImageCanvas Measure(Empty, Resolution);
    Draw(Measure, Margin, Margin, Size);
  }
  const std::int64_t Width = ImageExtent(Margin, Size.Width);
  const std::int64_t Height = ImageExtent(Margin, Size.Height);
  if (Width <= 0 || Height <= 0 || Width > MaxPixels / std::max<std::int64_t>(Height, 1)) {
    throw EOverflow(
        QString("Bitmap: no image of %1 x %2 pixels").arg(Width).arg(Height).toStdString());
  }
  // Not whitened here: the surface writes the white with the bars, once per pixel.
  QImage Bitmap(static_cast<int>(Width), static_cast<int>(Height), QImage::Format_RGB32);
  if (Bitmap.isNull()) {
    throw EOverflow(
        QString("Bitmap: out of memory for %1 x %2 pixels").arg(Width).arg(Height).toStdString());
  }
  Bitmap.setDotsPerMeterX(ToDotsPerMetre(Resolution.X));
  Bitmap.setDotsPerMeterY(ToDotsPerMetre(Resolution.Y));
  {
    TImageCanvas Canvas(Bitmap, Resolution, TImageCanvas::TBackground::White);
    Draw(Canvas, Margin, Margin, Size);
  }
  return Bitmap;
}
