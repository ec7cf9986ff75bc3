#include "ImageSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double MetresPerInch = 0.0254;

// Fills Rect (inside the image) row by row. Bars are narrow and tall, so a row is a few
// pixels: written in place, they cost less than a call to copy them.
template <typename TWriteRow>
void FillRows(QImage& Image, const QRect& Rect, std::size_t BytesPerPixel, TWriteRow WriteRow) {
  uchar* const Bits = Image.bits();
  const qsizetype Stride = Image.bytesPerLine();
  uchar* Row = Bits + Rect.top() * Stride + static_cast<std::size_t>(Rect.left()) * BytesPerPixel;
  for (int Line = Rect.top(); Line <= Rect.bottom(); ++Line, Row += Stride) WriteRow(Row, Rect.width());
}

}  // namespace

int ToDotsPerMetre(int UnitsPerInch) {
  return static_cast<int>(std::lround(UnitsPerInch / MetresPerInch));
}

int ToUnitsPerInch(int DotsPerMetre) {
  return static_cast<int>(std::lround(DotsPerMetre * MetresPerInch));
}

TImageCanvas::TImageCanvas(QImage& Image)
    : TImageCanvas(Image, {ToUnitsPerInch(Image.dotsPerMeterX()), ToUnitsPerInch(Image.dotsPerMeterY())}) {}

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
      FillRows(FImage, Inside, sizeof(quint32), [Pixel](uchar* Row, int Count) {
        std::fill_n(reinterpret_cast<quint32*>(Row), Count, Pixel);
      });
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
