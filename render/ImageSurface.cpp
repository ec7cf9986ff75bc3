#include "ImageSurface.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace {

constexpr double MetresPerInch = 0.0254;

// Fills Rect (inside the image) row by row. The bounds are copied first: the pixel
// stores could alias them, which would make the compiler read them again for every row.
template <typename TWriteRow>
void FillRows(uchar* Bits, qsizetype Stride, const QRect& Rect, std::size_t BytesPerPixel,
              TWriteRow WriteRow) {
  const int Width = Rect.width();
  const int Height = Rect.height();
  uchar* Row = Bits + Rect.top() * Stride + static_cast<std::size_t>(Rect.left()) * BytesPerPixel;
  for (int Line = 0; Line < Height; ++Line, Row += Stride) WriteRow(Row, Width);
}

// A rectangle of 32-bit pixels of one value, written in columns of four, two and one
// pixels from top to bottom: a bar is a few pixels wide and hundreds high, so this costs
// one store and a step per row, with no decisions inside the loops.
template <std::size_t Pixels>
void FillColumn(uchar* Top, qsizetype Stride, int Height, const quint32 (&Quad)[4]) {
  static_assert(Pixels <= 4);
  for (int Line = 0; Line < Height; ++Line, Top += Stride)
    std::memcpy(Top, Quad, Pixels * sizeof(quint32));
}

void FillPixels32(uchar* TopLeft, qsizetype Stride, int Width, int Height, quint32 Pixel) {
  const quint32 Quad[4] = {Pixel, Pixel, Pixel, Pixel};
  int Column = 0;
  for (; Column + 4 <= Width; Column += 4)
    FillColumn<4>(TopLeft + Column * sizeof(Pixel), Stride, Height, Quad);
  if (Column + 2 <= Width) {
    FillColumn<2>(TopLeft + Column * sizeof(Pixel), Stride, Height, Quad);
    Column += 2;
  }
  if (Column < Width) FillColumn<1>(TopLeft + Column * sizeof(Pixel), Stride, Height, Quad);
}

bool HasPixels32(QImage::Format Format) {
  return Format == QImage::Format_RGB32 || Format == QImage::Format_ARGB32 ||
         Format == QImage::Format_ARGB32_Premultiplied;
}

constexpr quint32 WhitePixel32 = 0xFFFFFFFFu;
constexpr uchar WhiteGrey = 0xFF;

bool IsGrey(QImage::Format Format) { return Format == QImage::Format_Grayscale8; }

// The formats whose white and bars the surface writes itself.
bool WritesPixels(QImage::Format Format) { return HasPixels32(Format) || IsGrey(Format); }

// Copies the first of Rows rows to the others in pieces that double up to about the size
// of the first-level data cache, which keeps the source close. Small copies write memory
// more slowly: one copy per row took half as long again for a barcode at 300 dpi.
constexpr std::size_t CopyPieceBytes = 32 * 1024;

void RepeatFirstRow(uchar* First, std::size_t Stride, int Rows) {
  const std::size_t Total = Stride * static_cast<std::size_t>(Rows);
  const std::size_t Piece = Stride * std::max<std::size_t>(1, CopyPieceBytes / Stride);
  for (std::size_t Done = Stride; Done < Total;) {
    const std::size_t Count = std::min({Done, Total - Done, Piece});
    std::memcpy(First + Done, First, Count);
    Done += Count;
  }
}

// Composes rows From to To of every text into Image.
void ComposeTextRows(QImage& Image, const std::vector<TPlacedText>& Texts, int From, int To) {
  for (const TPlacedText& Text : Texts) Text.ComposeRows(Image, From, To);
}

// Writes a white image of 32-bit or 8-bit grey pixels (TPixel) with Fills (inside it,
// later ones over earlier ones) and then Texts in memory order. The rows between two
// successive top or bottom edges of the fills are alike: the first is composed, the others
// are copies of it; rows with text get their text a band at a time right after they are
// written, while they are in the cache (at 1200 dpi the text's rows alone are megabytes).
template <typename TPixel, typename TFill>
void ComposeRows(QImage& Image, const std::vector<TFill>& Fills, TPixel White,
                 const std::vector<TPlacedText>& Texts) {
  const int Height = Image.height();
  const auto Stride = static_cast<std::size_t>(Image.bytesPerLine());
  uchar* const Bits = Image.bits();
  if (!Bits) return;  // a shared image that could not be copied
  int TextTop = Height;
  int TextBottom = -1;
  for (const TPlacedText& Text : Texts) {
    const QRect Covered = Text.Covered();
    if (Covered.isEmpty()) continue;
    TextTop = std::min(TextTop, Covered.top());
    TextBottom = std::max(TextBottom, Covered.bottom());
  }
  const auto RowAt = [Bits, Stride](int Y) { return Bits + static_cast<std::size_t>(Y) * Stride; };
  for (int Top = 0; Top < Height;) {
    uchar* const First = Bits + static_cast<std::size_t>(Top) * Stride;
    auto* const Pixels = reinterpret_cast<TPixel*>(First);
    std::fill_n(Pixels, Image.width(), White);
    int End = Height;
    for (const TFill& Fill : Fills) {
      if (Fill.Rect.top() > Top) {
        End = std::min(End, Fill.Rect.top());
      } else if (Fill.Rect.bottom() >= Top) {
        End = std::min(End, Fill.Rect.bottom() + 1);
        std::fill_n(Pixels + Fill.Rect.left(), Fill.Rect.width(), static_cast<TPixel>(Fill.Pixel));
      }
    }
    const int From = std::max(Top, TextTop);
    const int To = std::min(End - 1, TextBottom);
    if (From > To) {
      RepeatFirstRow(First, Stride, End - Top);
    } else {
      // The rows above the text as before; the text's rows one by one, the first row last
      // of all, since the others are copies of it.
      RepeatFirstRow(First, Stride, From - Top);
      for (int Band = std::max(From, Top + 1); Band <= To; Band += TextBandRows) {
        const int BandEnd = std::min(To, Band + TextBandRows - 1);
        for (int Y = Band; Y <= BandEnd; ++Y) std::memcpy(RowAt(Y), First, Stride);
        ComposeTextRows(Image, Texts, Band, BandEnd);
      }
      if (To + 1 < End) {
        std::memcpy(RowAt(To + 1), First, Stride);
        RepeatFirstRow(RowAt(To + 1), Stride, End - To - 1);
      }
      if (From == Top) ComposeTextRows(Image, Texts, Top, Top);
    }
    Top = End;
  }
}

// The smallest rectangle of Mask (text on white) with any ink; empty when none. Rows
// without ink are passed over at the first search; an inked row is searched from both
// ends only.
QRect InkedRect(const QImage& Mask) {
  const auto Inked = [](quint32 Pixel) { return Pixel != WhitePixel32; };
  QRect Covered;
  const int Width = Mask.width();
  for (int Y = 0; Y < Mask.height(); ++Y) {
    const auto* const Line = reinterpret_cast<const quint32*>(Mask.constScanLine(Y));
    const quint32* const End = Line + Width;
    const quint32* const First = std::find_if(Line, End, Inked);
    if (First == End) continue;
    const quint32* const Last =
        std::find_if(std::make_reverse_iterator(End), std::make_reverse_iterator(First), Inked)
            .base();
    Covered |= QRect(static_cast<int>(First - Line), Y, static_cast<int>(Last - First), 1);
  }
  return Covered;
}

// What decides the pixels of a text mask: the string, its font, its turn, where its pen
// falls inside a pixel, the image's pixel format (Qt blends glyphs into opaque and
// translucent formats differently), and the part of the mask that is made when the text
// may reach beyond the image (in the frame of the pen's whole pixel; null for the whole
// text).
struct TMaskKey {
  QString Text;
  std::string Face;
  int EmPixels = 0;
  double Degrees = 0;
  QPointF PenFraction;
  QImage::Format Format = QImage::Format_RGB32;
  QRect Clip;

  bool operator==(const TMaskKey& Other) const {
    return EmPixels == Other.EmPixels && Degrees == Other.Degrees &&
           PenFraction == Other.PenFraction && Format == Other.Format && Clip == Other.Clip &&
           Text == Other.Text && Face == Other.Face;
  }
};

// The pixels Rect (in a string's own frame, the pen at (0, 0)) covers once the string is
// turned by Degrees about a pen at Pen.
QRect TurnedBox(const QRectF& Rect, QPointF Pen, double Degrees) {
  return QTransform().translate(Pen.x(), Pen.y()).rotate(Degrees).mapRect(Rect).toAlignedRect();
}

struct TMask {
  TMaskKey Key;
  // Black with the glyphs' coverage for alpha, premultiplied; or, with Multiply, the
  // string drawn in black on white in the image's format.
  QImage Coverage;
  QPoint Offset;  // of the mask's top-left corner from the pen's whole pixel
  bool Multiply = false;
};

// Text drawn in black on white as black with the coverage for alpha, which Qt blends
// fastest; null when the glyphs came out in colour (subpixel antialiasing), which only
// multiplying the drawing into the image reproduces.
QImage AlphaMask(const QImage& OnWhite) {
  QImage Mask(OnWhite.size(), QImage::Format_ARGB32_Premultiplied);
  if (Mask.isNull()) return Mask;
  for (int Y = 0; Y < OnWhite.height(); ++Y) {
    const auto* const From = reinterpret_cast<const quint32*>(OnWhite.constScanLine(Y));
    auto* const To = reinterpret_cast<quint32*>(Mask.scanLine(Y));
    for (int X = 0; X < OnWhite.width(); ++X) {
      const int Blue = qBlue(From[X]);
      if (qRed(From[X]) != Blue || qGreen(From[X]) != Blue) return QImage();
      To[X] = static_cast<quint32>(255 - Blue) << 24;
    }
  }
  return Mask;
}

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

TImageCanvas::TImageCanvas(QImage& Image, TResolution Resolution, TBackground Background)
    : TQtCanvas(Resolution),
      FImage(Image),
      FWhiteDue(Background == TBackground::White),
      FGrey(IsGrey(Image.format())) {}

TImageCanvas::~TImageCanvas() { WriteBackground(); }

void TImageCanvas::WriteBackground() {
  if (!FWhiteDue) return;
  FWhiteDue = false;
  if (FImage.isNull()) return;
  if (HasPixels32(FImage.format())) {
    ComposeRows<quint32>(FImage, FFills, WhitePixel32, FPendingText);
  } else if (IsGrey(FImage.format())) {
    ComposeRows<uchar>(FImage, FFills, WhiteGrey, FPendingText);
  } else {
    FImage.fill(Qt::white);  // no fills or text were kept for other formats
  }
  FFills.clear();
  FPendingText.clear();
}

QPainter* TImageCanvas::Painter() {
  if (FImage.isNull() || FNoPainter) return nullptr;
  WriteBackground();
  if (!FPainter) {
    FPainter.emplace(&FImage);
    if (!FPainter->isActive()) {
      FPainter.reset();
      FNoPainter = true;
      return nullptr;
    }
  }
  return &*FPainter;
}

void TImageCanvas::SetBkMode(TBackgroundMode Mode) {
  TQtCanvas::SetBkMode(Mode);
  FOpaqueText = Mode == TBackgroundMode::Opaque;
}

void TImageCanvas::TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) {
  if (!FGrey || FImage.isNull() || Text.empty()) {
    TQtCanvas::TextOut(X, Y, Text);
    return;
  }
  // The base class fills an opaque background, and writes a string its glyphs cannot lay
  // out, with the painter; only what DrawTextRun composed is sure to be exact.
  FTextComposed = false;
  TQtCanvas::TextOut(X, Y, Text);
  if (!FTextComposed || FOpaqueText) FLostPixels = true;
}

quint32 TImageCanvas::GreyPixel(QRgb Color) {
  if (qRed(Color) != qGreen(Color) || qBlue(Color) != qGreen(Color)) FLostPixels = true;
  return static_cast<quint32>(qGreen(Color));
}

void TImageCanvas::FillDeviceRect(const QRect& Rect, QRgb Color) {
  const QRect Inside = Rect.intersected(FImage.rect());
  if (Inside.isEmpty()) return;
  // An opaque colour is the same premultiplied or not.
  const quint32 Pixel = FGrey ? GreyPixel(Color) : Color | 0xFF000000u;
  // A fill after pending text goes over it, so the text is written first.
  if (FWhiteDue && WritesPixels(FImage.format()) && FPendingText.empty()) {
    FFills.push_back({Inside, Pixel});
    return;
  }
  WriteBackground();
  const QImage::Format Format = FImage.format();
  if (FGrey) {
    uchar* const Bits = FImage.bits();
    if (!Bits) return;
    FillRows(Bits, FImage.bytesPerLine(), Inside, 1, [Pixel](uchar* Row, int Count) {
      std::memset(Row, static_cast<int>(Pixel), static_cast<std::size_t>(Count));
    });
    return;
  }
  if (!HasPixels32(Format) && Format != QImage::Format_RGB888) {
    TQtCanvas::FillDeviceRect(Inside, Color);
    return;
  }
  uchar* const Bits = FImage.bits();
  if (!Bits) return;  // a shared image that could not be copied
  const qsizetype Stride = FImage.bytesPerLine();
  if (HasPixels32(Format)) {
    uchar* const First =
        Bits + Inside.top() * Stride + static_cast<std::size_t>(Inside.left()) * sizeof(quint32);
    FillPixels32(First, Stride, Inside.width(), Inside.height(), Pixel);
    return;
  }
  const uchar Red = static_cast<uchar>(qRed(Color));
  const uchar Green = static_cast<uchar>(qGreen(Color));
  const uchar Blue = static_cast<uchar>(qBlue(Color));
  FillRows(Bits, Stride, Inside, 3, [=](uchar* Row, int Count) {
    for (int Pixel = 0; Pixel < Count; ++Pixel, Row += 3) {
      Row[0] = Red;
      Row[1] = Green;
      Row[2] = Blue;
    }
  });
}

bool TImageCanvas::CanDraw() { return !FImage.isNull() && !FNoPainter; }

bool TImageCanvas::ComposeTextRun(const TTextRun& Run) {
  if (FImage.isNull() || !WritesPixels(FImage.format())) return false;
  // A painter of the surface's own keeps no transform or clip between calls, but one that
  // did would have the text drawn through it.
  if (FPainter && (!FPainter->transform().isIdentity() || FPainter->hasClipping())) return false;
  const TGlyphRunView View{Run.Font,  Run.Face, Run.EmPixels, Run.GlyphIndexes, Run.Positions,
                           Run.Count, Run.Pen,  Run.Degrees,  Run.Cell.height()};
  if (FWhiteDue) {
    TPlacedText Text;
    if (!Text.Place(FImage, View)) return false;
    FPendingText.push_back(std::move(Text));
    FTextComposed = true;
    return true;
  }
  if (!DrawGlyphMasks(FImage, View)) return false;
  FTextComposed = true;
  return true;
}

void TImageCanvas::DrawTextRun(QPainter& Target, const TTextRun& Run) {
  if (!WritesPixels(FImage.format()) || !Target.transform().isIdentity() ||
      (FGrey && Target.hasClipping())) {
    TQtCanvas::DrawTextRun(Target, Run);
    return;
  }
  const QPoint Whole(static_cast<int>(std::floor(Run.Pen.x())),
                     static_cast<int>(std::floor(Run.Pen.y())));
  const QPointF Pen = Run.Pen - QPointF(Whole);
  // A string can be far larger than the image (at 1 x 482 dpi its glyphs are thousands of
  // pixels tall): then only the part over the image is rasterised and searched for ink.
  // Glyphs stay within an em of their cell; text that surely lies inside the image keeps
  // a mask of its own, which serves wherever the string is drawn.
  const QRect Image = FImage.rect().translated(-Whole);
  const double Slack = Run.EmPixels + 2.0;
  const bool Inside =
      Image.contains(TurnedBox(Run.Cell.adjusted(-Slack, -Slack, Slack, Slack), Pen, Run.Degrees));
  const QRect Clip = Inside ? QRect() : Image;
  // A grey image takes the mask of a 32-bit one: the same pixels, their grey.
  const QImage::Format MaskFormat = FGrey ? QImage::Format_RGB32 : FImage.format();
  const TMaskKey Key{Run.Text, Run.Face, Run.EmPixels, Run.Degrees, Pen, MaskFormat, Clip};
  const TMask Mask = Masks().Find(Key, [&] {
    // Antialiasing may touch one pixel beyond a glyph's outline. Turned glyphs of a bitmap
    // face Qt places up to about their height away from where their outlines would be.
    const double Slack = 2 + (Run.Degrees == 0 ? 0 : Run.Cell.height());
    const QRectF Reach =
        Run.Glyphs->boundingRect().united(Run.Cell).adjusted(-Slack, -Slack, Slack, Slack);
    QRect Box = TurnedBox(Reach, Pen, Run.Degrees);
    if (!Key.Clip.isNull()) Box &= Key.Clip;
    if (Box.isEmpty()) return TMask{Key, QImage(), QPoint()};
    TMask Made{Key, QImage(Box.size(), Key.Format), Box.topLeft()};
    if (Made.Coverage.isNull()) return TMask{Key, QImage(), QPoint()};  // out of memory
    Made.Coverage.fill(WhitePixel32);
    QPainter Painter(&Made.Coverage);
    Painter.translate(Pen - QPointF(Box.topLeft()));
    Painter.rotate(Run.Degrees);
    Painter.setPen(QColor(Qt::black));
    Painter.drawGlyphRun(QPointF(), *Run.Glyphs);
    Painter.end();
    // Only the pixels glyphs touched are blended at every drawing.
    const QRect Touched = InkedRect(Made.Coverage);
    if (Touched.isEmpty()) return TMask{Key, QImage(), QPoint()};
    Made.Coverage = Made.Coverage.copy(Touched);
    Made.Offset += Touched.topLeft();
    if (QImage Alpha = AlphaMask(Made.Coverage); !Alpha.isNull()) {
      Made.Coverage = std::move(Alpha);
    } else {
      Made.Multiply = true;
    }
    return Made;
  });
  if (FGrey) {
    FTextComposed = true;
    if (!Mask.Coverage.isNull()) DrawMaskOnGrey(Mask.Coverage, Whole + Mask.Offset, Mask.Multiply);
    return;
  }
  if (Mask.Coverage.isNull()) return;
  // Either way black text over white gives the pixels of the string drawn on white, and
  // over black bars black, exactly as glyphs drawn straight into the image: Qt may blend
  // a face's glyphs into an opaque image with a gamma (it does for faces whose outlines
  // FreeType darkens), which a mask drawn on a transparent image would not carry.
  if (!Mask.Multiply) {
    Target.drawImage(Whole + Mask.Offset, Mask.Coverage);
    return;
  }
  const QPainter::CompositionMode Mode = Target.compositionMode();
  Target.setCompositionMode(QPainter::CompositionMode_Multiply);
  Target.drawImage(Whole + Mask.Offset, Mask.Coverage);
  Target.setCompositionMode(Mode);
}

void TImageCanvas::DrawMaskOnGrey(const QImage& Coverage, QPoint At, bool Multiply) {
  const QRect Under = QRect(At, Coverage.size()) & FImage.rect();
  if (Under.isEmpty()) return;
  uchar* const Bits = FImage.bits();
  if (!Bits) return;
  QImage Pixels(Under.size(), QImage::Format_RGB32);
  if (Pixels.isNull()) {  // out of memory: nothing drawn, which a 32-bit image would show
    FLostPixels = true;
    return;
  }
  const qsizetype Stride = FImage.bytesPerLine();
  const auto Row = [&](int Y) { return Bits + (Under.top() + Y) * Stride + Under.left(); };
  for (int Y = 0; Y < Under.height(); ++Y) {
    const uchar* const From = Row(Y);
    auto* const To = reinterpret_cast<quint32*>(Pixels.scanLine(Y));
    for (int X = 0; X < Under.width(); ++X) To[X] = 0xFF000000u | From[X] * 0x010101u;
  }
  {
    QPainter Painter(&Pixels);
    if (Multiply) Painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    Painter.drawImage(At - Under.topLeft(), Coverage);
  }
  for (int Y = 0; Y < Under.height(); ++Y) {
    const auto* const From = reinterpret_cast<const quint32*>(Pixels.constScanLine(Y));
    uchar* const To = Row(Y);
    for (int X = 0; X < Under.width(); ++X) {
      if (qRed(From[X]) != qBlue(From[X]) || qGreen(From[X]) != qBlue(From[X])) FLostPixels = true;
      To[X] = static_cast<uchar>(qBlue(From[X]));
    }
  }
}
