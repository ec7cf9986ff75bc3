#include "GlyphMasks.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Glyphs whose em is larger than this are left to the painter: their masks would be
// large, and no barcode's text comes near it.
constexpr int LargestEm = 1024;
// Kept per thread before everything is let go and made again.
constexpr std::size_t BudgetBytes = std::size_t{24} << 20;
constexpr std::size_t StrikeCapacity = 8;

constexpr quint32 White = 0xFFFFFFFFu;

// A glyph as it came out on white, row by row as the spans of pixels it touched: solid
// black ones, and partly covered ones with the grey each pixel came out (what a glyph
// leaves of a pixel's colour, out of 255: 0 for black, 255 for a pixel it did not touch).
// Composing costs a step per span and a blend per pixel of the partly covered spans, not
// a blend per pixel of the glyph's box.
struct TSpan {
  int Left = 0;           // from the mask's left edge
  int Count = 0;
  int Values = -1;        // into Partial; -1 for a solid span
};

struct TGlyphMask {
  QPoint Offset;  // of the mask's top-left pixel from the pen's whole pixel
  int Width = 0;
  int Height = 0;
  // False when the glyph came out in colour (subpixel antialiasing), or could not be made:
  // a string with it is left to the painter.
  bool Composable = true;
  std::vector<int> RowStarts;  // Height + 1 indexes into Spans
  std::vector<TSpan> Spans;
  std::vector<uchar> Partial;

  std::size_t Bytes() const {
    return sizeof(TGlyphMask) + RowStarts.size() * sizeof(int) + Spans.size() * sizeof(TSpan) +
           Partial.size();
  }
};

// Where a glyph falls: its pen's whole pixel, and the exact part of a pixel beyond it.
// Qt rounds a glyph's position to 1/64 pixel when it takes the glyph from its own cache,
// but fills the outlines of larger glyphs at their exact places, so the fraction is kept
// whole: the pens of a barcode's text fall on few fractions of a pixel anyway.
struct TPlace {
  QPoint Whole;
  QPointF Fraction;  // each in [0, 1)
};

// False for a position before 0 (Qt cuts those off towards 0, not downwards) or far
// beyond any image.
bool Locate(double Device, int& Whole, double& Fraction) {
  if (!(Device >= 0) || Device > double(1 << 24)) return false;
  const double Floor = std::floor(Device);
  Whole = static_cast<int>(Floor);
  Fraction = Device - Floor;  // exact
  return true;
}

struct TGlyphKey {
  quint32 Glyph = 0;
  QPointF Fraction;

  bool operator==(const TGlyphKey& Other) const {
    return Glyph == Other.Glyph && Fraction.x() == Other.Fraction.x() &&
           Fraction.y() == Other.Fraction.y();
  }
};

struct TGlyphKeyHash {
  std::size_t operator()(const TGlyphKey& Key) const {
    const std::hash<double> Hash;
    return (Hash(Key.Fraction.x()) * 31 + Hash(Key.Fraction.y())) * 131 + Key.Glyph;
  }
};

struct TStrike {
  std::string Face;
  int EmPixels = 0;
  double Degrees = 0;
  QImage::Format Format = QImage::Format_RGB32;
  std::unordered_map<TGlyphKey, TGlyphMask, TGlyphKeyHash> Masks;
};

// The smallest rectangle of Image (32-bit pixels) that is not white; empty when none.
QRect NonWhite(const QImage& Image) {
  QRect Covered;
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* const Line = reinterpret_cast<const quint32*>(Image.constScanLine(Y));
    const quint32* const End = Line + Image.width();
    const quint32* const First = std::find_if(Line, End, [](quint32 P) { return P != White; });
    if (First == End) continue;
    const quint32* Last = End - 1;
    while (*Last == White) --Last;
    Covered |= QRect(static_cast<int>(First - Line), Y, static_cast<int>(Last - First) + 1, 1);
  }
  return Covered;
}

enum TPixelKind { Untouched, Solid, Partly };

struct TRun {
  int Type = Untouched;
  int Start = 0;
  int End = 0;
};

// Grey pixels blended at once; each partly covered span's values are followed by this
// many less one of 255.
constexpr int GreyGroup = 8;

// Composing a pixel of a partly covered span costs about what a span's own bookkeeping
// does: untouched gaps narrower than this, and solid runs shorter than the other, are
// composed with the pixels around them.
constexpr int GapToStepOver = 4;
constexpr int SolidToFill = 8;

// Rasterises Glyph alone, black on white, by a painter translated to a pen at Place's
// fraction of a pixel and turned, exactly as the painter would draw it in a string.
TGlyphMask MakeMask(const TGlyphRunView& Run, QImage::Format Format, quint32 Glyph,
                    const TPlace& Place) {
  TGlyphMask Mask;
  // Antialiasing may touch one pixel beyond a glyph's outline; Qt places turned glyphs of
  // a bitmap face up to about their height away from where their outlines would be.
  const double Slack = 2 + (Run.Degrees == 0 ? 0 : Run.CellHeight);
  const QRectF Reach = Run.Font.boundingRect(Glyph)
                           .united(QRectF(0, -Run.Font.ascent(), 1,
                                          Run.Font.ascent() + Run.Font.descent()))
                           .adjusted(-Slack, -Slack, Slack, Slack);
  const QPointF Pen = Place.Fraction;
  const QRect Box =
      QTransform().translate(Pen.x(), Pen.y()).rotate(Run.Degrees).mapRect(Reach).toAlignedRect();
  QImage Sample(Box.size(), Format);
  if (Sample.isNull()) {  // out of memory
    Mask.Composable = false;
    return Mask;
  }
  Sample.fill(White);
  {
    QPainter Painter(&Sample);
    Painter.translate(Pen - QPointF(Box.topLeft()));
    Painter.rotate(Run.Degrees);
    Painter.setPen(QColor(Qt::black));
    QGlyphRun One;
    One.setRawFont(Run.Font);
    const QPointF Origin;
    One.setRawData(&Glyph, &Origin, 1);
    Painter.drawGlyphRun(QPointF(), One);
  }
  const QRect Inked = NonWhite(Sample);
  if (Inked.isEmpty()) return Mask;
  Mask.Offset = Box.topLeft() + Inked.topLeft();
  Mask.Width = Inked.width();
  Mask.Height = Inked.height();
  Mask.RowStarts.reserve(static_cast<std::size_t>(Mask.Height) + 1);
  std::vector<TRun> Runs;
  for (int Y = Inked.top(); Y <= Inked.bottom(); ++Y) {
    Mask.RowStarts.push_back(static_cast<int>(Mask.Spans.size()));
    const auto* const Line = reinterpret_cast<const quint32*>(Sample.constScanLine(Y));
    const auto Kind = [Line](int X) {
      const quint32 Pixel = Line[X];
      return Pixel == White ? Untouched : (Pixel & 0xFFFFFFu) == 0 ? Solid : Partly;
    };
    // The row's runs of each kind, then spans: a solid run long enough to fill is a span
    // of its own, and everything else up to an untouched gap wide enough to step over
    // goes into one partly covered span, its solid pixels as 0 and untouched ones as 255,
    // which leave a pixel black and as it was. A small glyph's row is mostly one span.
    Runs.clear();
    for (int X = Inked.left(); X <= Inked.right();) {
      const int Type = Kind(X);
      int End = X + 1;
      while (End <= Inked.right() && Kind(End) == Type) ++End;
      Runs.push_back({Type, X, End});
      X = End;
    }
    int Open = -1;  // where the partly covered span being gathered starts, if any
    int OpenEnd = -1;  // and where its last pixel with ink ends
    const auto Close = [&] {
      if (Open < 0) return;
      TSpan Span{Open - Inked.left(), OpenEnd - Open, static_cast<int>(Mask.Partial.size())};
      for (int At = Open; At < OpenEnd; ++At) {
        const int Blue = qBlue(Line[At]);
        if (qRed(Line[At]) != Blue || qGreen(Line[At]) != Blue) Mask.Composable = false;
        Mask.Partial.push_back(static_cast<uchar>(Blue));
      }
      Mask.Partial.insert(Mask.Partial.end(), GreyGroup - 1, 255);
      Mask.Spans.push_back(Span);
      Open = -1;
    };
    for (const TRun& Run : Runs) {
      const int Length = Run.End - Run.Start;
      if (Run.Type == Untouched) {
        if (Length >= GapToStepOver) Close();
      } else if (Run.Type == Solid && Length >= SolidToFill) {
        Close();
        Mask.Spans.push_back({Run.Start - Inked.left(), Length, -1});
      } else {
        if (Open < 0) Open = Run.Start;
        OpenEnd = Run.End;
      }
    }
    Close();
  }
  Mask.RowStarts.push_back(static_cast<int>(Mask.Spans.size()));
  return Mask;
}

// The glyph masks of one thread, by font, turn and pixel format, the latest used first.
class TGlyphCache {
 public:
  TStrike& StrikeFor(const TGlyphRunView& Run, QImage::Format Format) {
    if (FBytes > BudgetBytes) {
      FStrikes.clear();
      FBytes = 0;
    }
    const auto Found = std::find_if(FStrikes.begin(), FStrikes.end(), [&](const auto& Strike) {
      return Strike->EmPixels == Run.EmPixels && Strike->Degrees == Run.Degrees &&
             Strike->Format == Format && Strike->Face == Run.Face;
    });
    if (Found != FStrikes.end()) {
      std::rotate(FStrikes.begin(), Found, Found + 1);
      return *FStrikes.front();
    }
    if (FStrikes.size() == StrikeCapacity) {
      for (const auto& [Key, Mask] : FStrikes.back()->Masks) {
        FBytes -= std::min(FBytes, Mask.Bytes());
      }
      FStrikes.pop_back();
    }
    auto Strike = std::make_unique<TStrike>();
    Strike->Face = Run.Face;
    Strike->EmPixels = Run.EmPixels;
    Strike->Degrees = Run.Degrees;
    Strike->Format = Format;
    FStrikes.insert(FStrikes.begin(), std::move(Strike));
    return *FStrikes.front();
  }

  const TGlyphMask& Find(TStrike& Strike, const TGlyphRunView& Run, quint32 Glyph,
                         const TPlace& Place) {
    const TGlyphKey Key{Glyph, Place.Fraction};
    if (const auto Found = Strike.Masks.find(Key); Found != Strike.Masks.end())
      return Found->second;
    TGlyphMask Mask = MakeMask(Run, Strike.Format, Glyph, Place);
    FBytes += Mask.Bytes();
    return Strike.Masks.emplace(Key, std::move(Mask)).first->second;
  }

 private:
  std::vector<std::unique_ptr<TStrike>> FStrikes;
  std::size_t FBytes = 0;
};

struct TPlaced {
  const TGlyphMask* Mask = nullptr;
  QRect Rect;  // in the image's pixels, possibly beyond it
};

// Whether a glyph touched the pixel At of one of its spans.
bool Inked(const TGlyphMask& Mask, const TSpan& Span, int At) {
  return Span.Values < 0 || Mask.Partial[static_cast<std::size_t>(Span.Values + At)] != 255;
}

// Whether two placed glyphs touch a pixel in common.
bool Meet(const TPlaced& One, const TPlaced& Other) {
  const QRect Common = One.Rect & Other.Rect;
  if (Common.isEmpty()) return false;
  const auto RowSpans = [](const TPlaced& Placed, int Y) {
    const auto& Starts = Placed.Mask->RowStarts;
    const auto Row = static_cast<std::size_t>(Y - Placed.Rect.top());
    return std::make_pair(Placed.Mask->Spans.data() + Starts[Row],
                          Placed.Mask->Spans.data() + Starts[Row + 1]);
  };
  for (int Y = Common.top(); Y <= Common.bottom(); ++Y) {
    auto [A, AEnd] = RowSpans(One, Y);
    auto [B, BEnd] = RowSpans(Other, Y);
    while (A != AEnd && B != BEnd) {
      const int ALeft = One.Rect.left() + A->Left;
      const int BLeft = Other.Rect.left() + B->Left;
      const int AEnds = ALeft + A->Count;
      const int BEnds = BLeft + B->Count;
      if (AEnds <= BLeft) {
        ++A;
      } else if (BEnds <= ALeft) {
        ++B;
      } else {
        // Partly covered spans hold pixels the glyph did not touch.
        for (int X = std::max(ALeft, BLeft); X < std::min(AEnds, BEnds); ++X) {
          if (Inked(*One.Mask, *A, X - ALeft) && Inked(*Other.Mask, *B, X - BLeft)) return true;
        }
        if (AEnds <= BEnds) {
          ++A;
        } else {
          ++B;
        }
      }
    }
  }
  return false;
}

// Each colour channel of Pixel times Keep / 255, rounded as Qt blends: over white that is
// Keep itself, over black black.
quint32 Darken(quint32 Pixel, quint32 Keep) {
  quint32 RedBlue = (Pixel & 0xFF00FFu) * Keep;
  RedBlue = ((RedBlue + ((RedBlue >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  quint32 Green = (Pixel & 0xFF00u) * Keep;
  Green = ((Green + ((Green >> 8) & 0xFF00u) + 0x8000u) >> 8) & 0xFF00u;
  return (Pixel & 0xFF000000u) | RedBlue | Green;
}

// The same for one grey level: the blue channel of Darken, which carries nothing into
// its neighbour.
uchar Darken(uchar Grey, quint32 Keep) {
  const quint32 Product = Grey * Keep;
  return static_cast<uchar>((Product + (Product >> 8) + 0x80u) >> 8);
}

// Black text over any pixel leaves it opaque black.
constexpr quint32 Black = 0xFF000000u;

constexpr quint32 BlackOf(quint32) { return Black; }
constexpr uchar BlackOf(uchar) { return 0; }

// Line[X] darkened by Keep[X] for X in [From, To), on a row Width pixels long.
void DarkenSpan(quint32* Line, const uchar* Keep, int From, int To, int) {
  for (int X = From; X < To; ++X) Line[X] = Darken(Line[X], Keep[X]);
}

// A group of grey levels, and the same widened to hold a level times a coverage: the
// compiler's vector types, blended with one instruction a step on any processor with
// vector registers (the products of Darken all fit in 16 bits).
using TGreyBytes = std::uint8_t __attribute__((vector_size(GreyGroup)));
using TGreyLanes = std::uint16_t __attribute__((vector_size(2 * GreyGroup)));

// Grey levels go in whole groups, a group at once. A group may reach
// past the span's end, inside the row: the values there are the span's padding, 255,
// which leaves a pixel as it was.
void DarkenSpan(uchar* Line, const uchar* Keep, int From, int To, int Width) {
  int X = From;
  for (; X < To && X + GreyGroup <= Width; X += GreyGroup) {
    TGreyBytes Greys;
    TGreyBytes Keeps;
    std::memcpy(&Greys, Line + X, GreyGroup);
    std::memcpy(&Keeps, Keep + X, GreyGroup);
    const TGreyLanes Product = __builtin_convertvector(Greys, TGreyLanes) *
                               __builtin_convertvector(Keeps, TGreyLanes);
    const TGreyLanes Rounded = (Product + (Product >> 8) + 0x80) >> 8;
    Greys = __builtin_convertvector(Rounded, TGreyBytes);
    std::memcpy(Line + X, &Greys, GreyGroup);
  }
  for (; X < To; ++X) Line[X] = Darken(Line[X], Keep[X]);
}

// Row Y (inside the image) of one placed glyph, clipped to the image's columns; TPixel is
// a 32-bit pixel or a grey level.
template <typename TPixel>
void ComposeRow(TPixel* Line, int Y, int Width, const TPlaced& Placed) {
  const TGlyphMask& Mask = *Placed.Mask;
  const int Left = Placed.Rect.left();
  const auto Row = static_cast<std::size_t>(Y - Placed.Rect.top());
  const TSpan* const End = Mask.Spans.data() + Mask.RowStarts[Row + 1];
  for (const TSpan* Span = Mask.Spans.data() + Mask.RowStarts[Row]; Span != End; ++Span) {
    const int From = std::max(0, Left + Span->Left);
    const int To = std::min(Width, Left + Span->Left + Span->Count);
    if (From >= To) continue;
    if (Span->Values < 0) {
      std::fill(Line + From, Line + To, BlackOf(TPixel{}));
      continue;
    }
    const uchar* const Keep = Mask.Partial.data() + Span->Values - (Left + Span->Left);
    DarkenSpan(Line, Keep, From, To, Width);
  }
}

// Row after row of the image, every glyph on a row at once: a string's glyphs share the
// rows' cache lines, which an image larger than the cache no longer holds once its bars
// are written.
template <typename TPixel>
void Compose(QImage& Image, const std::vector<TPlaced>& Placed) {
  QRect Covered;
  for (const TPlaced& Glyph : Placed) Covered |= Glyph.Rect;
  Covered &= Image.rect();
  if (Covered.isEmpty()) return;
  uchar* const Bits = Image.bits();
  if (!Bits) return;
  const qsizetype Stride = Image.bytesPerLine();
  for (int Y = Covered.top(); Y <= Covered.bottom(); ++Y) {
    auto* const Line = reinterpret_cast<TPixel*>(Bits + Y * Stride);
    for (const TPlaced& Glyph : Placed) {
      if (Y >= Glyph.Rect.top() && Y <= Glyph.Rect.bottom())
        ComposeRow(Line, Y, Image.width(), Glyph);
    }
  }
}

}  // namespace

bool DrawGlyphMasks(QImage& Image, const TGlyphRunView& Run) {
  if (Run.EmPixels > LargestEm || std::fmod(Run.Degrees, 90.0) != 0) return false;
  const bool Grey = Image.format() == QImage::Format_Grayscale8;
  thread_local TGlyphCache Cache;
  // A grey image takes the glyphs of a 32-bit one, and with them its pixels' grey.
  TStrike& Strike = Cache.StrikeFor(Run, Grey ? QImage::Format_RGB32 : Image.format());
  const QTransform Turn = QTransform().translate(Run.Pen.x(), Run.Pen.y()).rotate(Run.Degrees);
  thread_local std::vector<TPlaced> Placed;
  Placed.clear();
  for (int Index = 0; Index < Run.Count; ++Index) {
    const QPointF Device = Turn.map(Run.Positions[Index]);
    TPlace Place;
    if (!Locate(Device.x(), Place.Whole.rx(), Place.Fraction.rx()) ||
        !Locate(Device.y(), Place.Whole.ry(), Place.Fraction.ry())) {
      return false;
    }
    const TGlyphMask& Mask = Cache.Find(Strike, Run, Run.Glyphs[Index], Place);
    if (!Mask.Composable) return false;
    if (Mask.Spans.empty()) continue;
    Placed.push_back({&Mask, QRect(Place.Whole + Mask.Offset, QSize(Mask.Width, Mask.Height))});
  }
  for (std::size_t One = 0; One < Placed.size(); ++One) {
    for (std::size_t Other = One + 1; Other < Placed.size(); ++Other) {
      if (Placed[One].Rect.intersects(Placed[Other].Rect) && Meet(Placed[One], Placed[Other]))
        return false;
    }
  }
  if (Grey) {
    Compose<uchar>(Image, Placed);
  } else {
    Compose<quint32>(Image, Placed);
  }
  return true;
}
