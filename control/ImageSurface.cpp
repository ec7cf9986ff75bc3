#include "ImageSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double MetresPerInch = 0.0254;

// Fills Rect (inside the image) row by row. The bounds are copied first: the pixel
// stores could alias them, which would make the compiler read them again for every row.
template <typename TWriteRow>
void FillRows(QImage& Image, const QRect& Rect, std::size_t BytesPerPixel, TWriteRow WriteRow) {
  const int Width = Rect.width();
  const int Height = Rect.height();
  const qsizetype Stride = Image.bytesPerLine();
  uchar* Row =
      Image.bits() + Rect.top() * Stride + static_cast<std::size_t>(Rect.left()) * BytesPerPixel;
  for (int Line = 0; Line < Height; ++Line, Row += Stride) WriteRow(Row, Width);
}

// A run of 32-bit pixels of one value. Bars are a few pixels wide, too few for a library
// call per row: four pixels per store, then two, then one.
void WritePixels(uchar* Row, int Count, quint32 Pixel) {
  const quint32 Quad[4] = {Pixel, Pixel, Pixel, Pixel};
  for (; Count >= 4; Count -= 4, Row += sizeof(Quad)) std::memcpy(Row, Quad, sizeof(Quad));
  if (Count >= 2) {
    std::memcpy(Row, Quad, 2 * sizeof(Pixel));
    Row += 2 * sizeof(Pixel);
    Count -= 2;
  }
  if (Count > 0) std::memcpy(Row, Quad, sizeof(Pixel));
}

}  // namespace

int ToDotsPerMetre(int UnitsPerInch) {
  return static_cast<int>(std::lround(UnitsPerInch / MetresPerInch));
}

int ToUnitsPerInch(int DotsPerMetre) {
  return static_cast<int>(std::lround(DotsPerMetre * MetresPerInch));
}

TImageCanvas::TImageCanvas(QImage& Image)
    : TImageCanvas(
          Image, {ToUnitsPerInch(Image.dotsPerMeterX()), ToUnitsPerInch(Image.dotsPerMeterY())}) {}

TImageCanvas::TImageCanvas(QImage& Image, TResolution Resolution)
    : TQtCanvas(Resolution), FImage(Image) {}

TImageCanvas::~TImageCanvas() = default;

QPainter* TImageCanvas::Painter() {
  if (FImage.isNull()) return nullptr;
  if (!FPainter) {
    FPainter.emplace(&FImage);
    if (!FPainter->isActive()) {
      FPainter.reset();
      return nullptr;
    }
  }
  return &*FPainter;
}

void TImageCanvas::FillDeviceRect(const QRect& Rect, QRgb Color) {
  const QRect Inside = Rect.intersected(FImage.rect());
  if (Inside.isEmpty()) return;
  switch (FImage.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
      // An opaque colour is the same premultiplied or not.
      const quint32 Pixel = Color | 0xFF000000u;
      FillRows(FImage, Inside, sizeof(quint32),
               [Pixel](uchar* Row, int Count) { WritePixels(Row, Count, Pixel); });
      return;
    }
    case QImage::Format_RGB888: {
      const uchar Red = static_cast<uchar>(qRed(Color));
      const uchar Green = static_cast<uchar>(qGreen(Color));
      const uchar Blue = static_cast<uchar>(qBlue(Color));
      FillRows(FImage, Inside, 3, [=](uchar* Row, int Count) {
        for (int Pixel = 0; Pixel < Count; ++Pixel, Row += 3) {
          Row[0] = Red;
          Row[1] = Green;
          Row[2] = Blue;
        }
      });
      return;
    }
    default:
      TQtCanvas::FillDeviceRect(Inside, Color);
  }
}
