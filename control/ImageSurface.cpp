#include "ImageSurface.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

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

// What decides the pixels of a text mask: the string, its font, its turn, and where its
// pen falls inside a pixel (glyphs are placed in 64ths of a pixel).
struct TMaskKey {
  QString Text;
  std::string Face;
  int EmPixels = 0;
  double Degrees = 0;
  QPoint PenFraction;  // 64ths of a pixel

  bool operator==(const TMaskKey& Other) const {
    return EmPixels == Other.EmPixels && Degrees == Other.Degrees &&
           PenFraction == Other.PenFraction && Text == Other.Text && Face == Other.Face;
  }
};

struct TMask {
  TMaskKey Key;
  QImage Coverage;  // black, premultiplied, transparent where no glyph is
  QPoint Offset;    // of the mask's top-left corner from the pen's whole pixel
};

constexpr int PenSteps = 64;
// Room around the cell for glyphs that reach beyond it, in ems.
constexpr double GlyphOverhang = 0.25;
// Enough for every string of a few barcodes; a mask is a few tens of kilobytes.
constexpr std::size_t MaskCapacity = 32;
constexpr qsizetype LargestMaskPixels = 1 << 20;

// Masks of the whole program, replaced oldest first.
class TMaskCache {
 public:
  // The mask for Key, made by Make when it is not kept yet.
  template <typename TMake>
  TMask Find(const TMaskKey& Key, TMake Make) {
    const std::lock_guard<std::mutex> Lock(FLock);
    for (const TMask& Mask : FMasks) {
      if (Mask.Key == Key) return Mask;
    }
    TMask Mask = Make();
    if (Mask.Coverage.width() * qsizetype{Mask.Coverage.height()} <= LargestMaskPixels) {
      FMasks[FNext] = Mask;
      FNext = (FNext + 1) % FMasks.size();
    }
    return Mask;
  }

 private:
  std::mutex FLock;
  std::array<TMask, MaskCapacity> FMasks;
  std::size_t FNext = 0;
};

TMaskCache& Masks() {
  static TMaskCache Cache;
  return Cache;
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

void TImageCanvas::DrawTextRun(QPainter& Target, const TTextRun& Run) {
  const QImage::Format Format = FImage.format();
  const bool Blendable = Format == QImage::Format_RGB32 || Format == QImage::Format_ARGB32 ||
                         Format == QImage::Format_ARGB32_Premultiplied;
  if (!Blendable || !Target.transform().isIdentity()) {
    TQtCanvas::DrawTextRun(Target, Run);
    return;
  }
  const QPoint Whole(static_cast<int>(std::floor(Run.Pen.x())), static_cast<int>(std::floor(Run.Pen.y())));
  const QPoint Fraction(static_cast<int>(std::lround((Run.Pen.x() - Whole.x()) * PenSteps)),
                        static_cast<int>(std::lround((Run.Pen.y() - Whole.y()) * PenSteps)));
  const TMaskKey Key{Run.Text, Run.Face, Run.EmPixels, Run.Degrees, Fraction};
  const TMask Mask = Masks().Find(Key, [&] {
    const QPointF Pen(Fraction.x() / double(PenSteps), Fraction.y() / double(PenSteps));
    const double Overhang = std::ceil(Run.EmPixels * GlyphOverhang) + 1;
    const QRectF Reach = Run.Cell.adjusted(-Overhang, -Overhang, Overhang, Overhang);
    const QRect Box = QTransform().translate(Pen.x(), Pen.y()).rotate(Run.Degrees).mapRect(Reach).toAlignedRect();
    TMask Made{Key, QImage(Box.size(), QImage::Format_ARGB32_Premultiplied), Box.topLeft()};
    Made.Coverage.fill(Qt::transparent);
    QPainter Painter(&Made.Coverage);
    Painter.translate(Pen - QPointF(Box.topLeft()));
    Painter.rotate(Run.Degrees);
    Painter.setPen(QColor(Qt::black));
    Painter.drawGlyphRun(QPointF(), Run.Glyphs);
    return Made;
  });
  Target.drawImage(Whole + Mask.Offset, Mask.Coverage);
}
