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

// Where inside a pixel a glyph's pen may fall: a glyph is rasterised once at each step of
// a pixel it is met at, and a new string costs no rasterising once its characters have
// been seen at their size and turn.
//
// Up to LargestCachedEm pixels (a font's own em, which a bitmap face keeps whatever it is
// asked for) Qt draws glyphs from its own cache, where it keeps a glyph at four steps
// across a pixel and none down it: a pen at x lands on step floor(4 x + 1/16), one at y
// on the pixel floor(y + 1/2). A face Qt places at whole pixels only (a bitmap face, or
// an outline face hinted across as well as down) lands on the pixel floor(x). Masks at
// those steps compose the string pixel for pixel as Qt draws it. Larger glyphs Qt fills
// as outlines at their exact places; there a pen moves to the nearest sixteenth of a
// pixel, at most 1/32 of a pixel across and down, which changes an edge's pixel by at most
// 16 levels of 255 over the tests' table of faces, sizes and turns. A face's 95 printable
// characters then take 16 masks each per size and turn across the text and, with the
// baseline at one place in its pixel, one down it.
constexpr int LargestCachedEm = 64;

struct TSteps {
  int PerPixel = 1;
  double Bias = 0;  // the step of x is floor(PerPixel * x + Bias)
};

struct TPhasing {
  TSteps X;
  TSteps Y;  // in the image's frame, whatever the turn
};

constexpr TPhasing CachedPhasing = {{4, 1.0 / 16}, {1, 0.5}};
constexpr TPhasing WholePixelPhasing = {{1, 0}, {1, 0.5}};
constexpr TPhasing OutlinePhasing = {{16, 0.5}, {16, 0.5}};

// Where a glyph falls: its pen's whole pixel, and the step of a pixel beyond it.
struct TPlace {
  QPoint Whole;
  QPoint Phase;  // in [0, PerPixel) of each direction
};

// False for a position before 0 (Qt cuts those off towards 0, not downwards, and the
// string is left to it) or far beyond any image. The step may be the next whole pixel's
// first.
bool Locate(double Device, const TSteps& Steps, int& Whole, int& Phase) {
  if (!(Device >= 0) || Device > double(1 << 24)) return false;
  const auto Step = static_cast<long>(std::floor(Device * Steps.PerPixel + Steps.Bias));
  Whole = static_cast<int>(Step / Steps.PerPixel);
  Phase = static_cast<int>(Step % Steps.PerPixel);
  return true;
}

// The pen, inside its pixel, at which a glyph is rasterised for a step: the step's start,
// which lands on that step.
QPointF PenOf(const TPhasing& Phasing, QPoint Phase) {
  return {double(Phase.x()) / Phasing.X.PerPixel, double(Phase.y()) / Phasing.Y.PerPixel};
}

struct TGlyphKey {
  quint32 Glyph = 0;
  QPoint Phase;

  bool operator==(const TGlyphKey& Other) const {
    return Glyph == Other.Glyph && Phase == Other.Phase;
  }
};

struct TGlyphKeyHash {
  std::size_t operator()(const TGlyphKey& Key) const {
    return (std::size_t{Key.Glyph} * 31 + static_cast<std::size_t>(Key.Phase.x())) * 31 +
           static_cast<std::size_t>(Key.Phase.y());
  }
};

struct TStrike {
  std::string Face;
  int EmPixels = 0;
  double Degrees = 0;
  QImage::Format Format = QImage::Format_RGB32;
  TPhasing Phasing;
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
constexpr int GreyGroup = 16;

// Composing a pixel of a partly covered span costs about what a span's own bookkeeping
// does: untouched gaps narrower than this, and solid runs shorter than the other, are
// composed with the pixels around them.
constexpr int GapToStepOver = 16;
constexpr int SolidToFill = 16;

// Rasterises Glyph alone, black on white, by a painter translated to Pen (inside a pixel)
// and turned, as the painter would draw it in a string there.
thread_local std::size_t MasksMade = 0;

TGlyphMask MakeMask(const TGlyphRunView& Run, QImage::Format Format, quint32 Glyph, QPointF Pen) {
  ++MasksMade;
  TGlyphMask Mask;
  // Antialiasing may touch one pixel beyond a glyph's outline; Qt places turned glyphs of
  // a bitmap face up to about their height away from where their outlines would be.
  const double Slack = 2 + (Run.Degrees == 0 ? 0 : Run.CellHeight);
  const QRectF Reach =
      Run.Font.boundingRect(Glyph)
          .united(QRectF(0, -Run.Font.ascent(), 1, Run.Font.ascent() + Run.Font.descent()))
          .adjusted(-Slack, -Slack, Slack, Slack);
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

bool SameMask(const TGlyphMask& One, const TGlyphMask& Other) {
  const auto Same = [](const TSpan& A, const TSpan& B) {
    return A.Left == B.Left && A.Count == B.Count && (A.Values < 0) == (B.Values < 0);
  };
  return One.Offset == Other.Offset && One.Width == Other.Width && One.Height == Other.Height &&
         One.Composable == Other.Composable && One.RowStarts == Other.RowStarts &&
         One.Partial == Other.Partial &&
         std::equal(One.Spans.begin(), One.Spans.end(), Other.Spans.begin(), Other.Spans.end(),
                    Same);
}

// How Qt places the glyphs of a strike, learnt from Qt where it could be either: a glyph
// with ink across its edges ('H', or else the run's first) at the start of a pixel and
// half a pixel on. Alike, the face has no steps inside a pixel.
TPhasing PhasingOf(const TGlyphRunView& Run, QImage::Format Format) {
  if (Run.Font.pixelSize() > LargestCachedEm) return OutlinePhasing;
  const QChar Probe(u'H');
  quint32 Glyph = 0;
  int Count = 1;
  if (!Run.Font.glyphIndexesForChars(&Probe, 1, &Glyph, &Count) || Glyph == 0) {
    if (Run.Count == 0) return CachedPhasing;
    Glyph = Run.Glyphs[0];
  }
  const TGlyphMask Start = MakeMask(Run, Format, Glyph, QPointF(0, 0));
  const TGlyphMask Half = MakeMask(Run, Format, Glyph, QPointF(0.5, 0));
  return SameMask(Start, Half) ? WholePixelPhasing : CachedPhasing;
}

// The glyph masks of one thread, by font, turn and pixel format, the latest used first.
class TGlyphCache {
 public:
  // While text placed from the cache waits to be composed, no mask is let go.
  void Pin() { ++FPins; }
  void Unpin() { --FPins; }

  TStrike& StrikeFor(const TGlyphRunView& Run, QImage::Format Format) {
    if (FBytes > BudgetBytes && FPins == 0) {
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
    if (FStrikes.size() >= StrikeCapacity && FPins == 0) {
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
    Strike->Phasing = PhasingOf(Run, Format);
    FStrikes.insert(FStrikes.begin(), std::move(Strike));
    return *FStrikes.front();
  }

  const TGlyphMask& Find(TStrike& Strike, const TGlyphRunView& Run, quint32 Glyph,
                         const TPlace& Place) {
    const TGlyphKey Key{Glyph, Place.Phase};
    if (const auto Found = Strike.Masks.find(Key); Found != Strike.Masks.end())
      return Found->second;
    TGlyphMask Mask = MakeMask(Run, Strike.Format, Glyph, PenOf(Strike.Phasing, Place.Phase));

    FBytes += Mask.Bytes();
    return Strike.Masks.emplace(Key, std::move(Mask)).first->second;
  }

 private:
  std::vector<std::unique_ptr<TStrike>> FStrikes;
  std::size_t FBytes = 0;
  int FPins = 0;
};

TGlyphCache& Cache() {
  thread_local TGlyphCache Kept;
  return Kept;
}

struct TPlaced {
  const TGlyphMask* Mask = nullptr;
  QRect Rect;  // in the image's pixels, possibly beyond it
};

// Whether a glyph touched the pixel At of one of its spans.
bool Inked(const TGlyphMask& Mask, const TSpan& Span, int At) {
  return Span.Values < 0 || Mask.Partial[static_cast<std::size_t>(Span.Values + At)] != 255;
}

// The pixels inside Image that two placed glyphs both touch, added to Out.
void AddShared(const TPlaced& One, const TPlaced& Other, const QRect& Image,
               std::vector<QPoint>& Out) {
  const QRect Common = One.Rect & Other.Rect & Image;
  if (Common.isEmpty()) return;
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
      // Partly covered spans hold pixels the glyph did not touch.
      for (int X = std::max({ALeft, BLeft, Common.left()});
           X < std::min({AEnds, BEnds, Common.right() + 1}); ++X) {
        if (Inked(*One.Mask, *A, X - ALeft) && Inked(*Other.Mask, *B, X - BLeft))
          Out.emplace_back(X, Y);
      }
      if (AEnds <= BEnds) {
        ++A;
      } else {
        ++B;
      }
    }
  }
}

// What a placed glyph leaves of the pixel At: 0 where it is solid, 255 where it does not
// touch it.
quint32 KeepAt(const TPlaced& Placed, QPoint At) {
  if (!Placed.Rect.contains(At)) return 255;
  const TGlyphMask& Mask = *Placed.Mask;
  const auto Row = static_cast<std::size_t>(At.y() - Placed.Rect.top());
  const int X = At.x() - Placed.Rect.left();
  const TSpan* const End = Mask.Spans.data() + Mask.RowStarts[Row + 1];
  for (const TSpan* Span = Mask.Spans.data() + Mask.RowStarts[Row]; Span != End; ++Span) {
    if (X < Span->Left) break;
    if (X < Span->Left + Span->Count) {
      return Span->Values < 0
                 ? 0
                 : Mask.Partial[static_cast<std::size_t>(Span->Values + X - Span->Left)];
    }
  }
  return 255;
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

// Four 32-bit pixels as bytes, and the same widened to hold a channel times a coverage.
constexpr int PixelGroup = 4;
using TPixelBytes = std::uint8_t __attribute__((vector_size(4 * PixelGroup)));
using TPixelLanes = std::uint16_t __attribute__((vector_size(8 * PixelGroup)));
using TPixelWords = std::uint32_t __attribute__((vector_size(4 * PixelGroup)));
using TPixelPairs = std::uint16_t __attribute__((vector_size(4 * PixelGroup)));
static_assert(PixelGroup <= GreyGroup, "a group reads no further than a span's padding");

// Line[X] darkened by Keep[X] for X in [From, To), on a row Width pixels long: four pixels
// at a step, every channel as Darken rounds it, alpha kept. A group may reach past the
// span's end, inside the row, where the padding leaves pixels as they were.
void DarkenSpan(quint32* Line, const uchar* Keep, int From, int To, int Width) {
  int X = From;
  for (; X < To && X + PixelGroup <= Width; X += PixelGroup) {
    TPixelBytes Pixels;
    std::memcpy(&Pixels, Line + X, sizeof Pixels);
    // Each pixel's coverage for its four channels: every byte doubled, then every pair,
    // two interleaving steps that every processor with vector registers has (a general
    // byte shuffle only later ones).
    std::uint32_t Four;
    std::memcpy(&Four, Keep + X, sizeof Four);
    const TPixelBytes Coverage = reinterpret_cast<TPixelBytes>(TPixelWords{Four, 0, 0, 0});
    const TPixelBytes Doubled = __builtin_shufflevector(Coverage, Coverage, 0, 16, 1, 17, 2, 18, 3,
                                                        19, 4, 20, 5, 21, 6, 22, 7, 23);
    const auto Pairs = reinterpret_cast<TPixelPairs>(Doubled);
    const auto Keeps = reinterpret_cast<TPixelBytes>(
        __builtin_shufflevector(Pairs, Pairs, 0, 8, 1, 9, 2, 10, 3, 11));
    constexpr TPixelBytes Alpha = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    // Over white (as in grey) every channel takes the coverage itself.
    std::uint64_t Under[2];
    static_assert(sizeof Under == sizeof Pixels);
    std::memcpy(Under, &Pixels, sizeof Under);
    if ((Under[0] & Under[1]) == ~std::uint64_t{0}) {
      Pixels = Keeps | Alpha;
      std::memcpy(Line + X, &Pixels, sizeof Pixels);
      continue;
    }
    const TPixelLanes Product =
        __builtin_convertvector(Pixels, TPixelLanes) * __builtin_convertvector(Keeps, TPixelLanes);
    const TPixelLanes Rounded = (Product + (Product >> 8) + 0x80) >> 8;
    Pixels = (__builtin_convertvector(Rounded, TPixelBytes) & ~Alpha) | (Pixels & Alpha);
    std::memcpy(Line + X, &Pixels, sizeof Pixels);
  }
  for (; X < To; ++X) Line[X] = Darken(Line[X], Keep[X]);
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
    // Text mostly lies on white, where a glyph leaves its own coverage (Darken of 255 and
    // k is k), and meets bars, which it leaves black: those groups are copied or passed.
    std::uint64_t Under[2];
    static_assert(sizeof Under == GreyGroup);
    std::memcpy(Under, Line + X, GreyGroup);
    if ((Under[0] & Under[1]) == ~std::uint64_t{0}) {
      std::memcpy(Line + X, Keep + X, GreyGroup);
      continue;
    }
    if ((Under[0] | Under[1]) == 0) continue;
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

// How Qt combines glyphs that share a pixel. Drawing from its cache it blends glyph after
// glyph, each over what the ones before it left, which composing the masks in the
// string's order does too. Larger glyphs it fills as the outlines of the whole string,
// one path: a pixel is covered by the union of the glyphs' areas in it, and glyphs that
// abut there cover it with the sum of their coverage (the outlines of neighbouring glyphs
// do not overlap inside a pixel unless their ink does). Composing one after the other
// would leave such a pixel lighter, a seam across the text: such pixels are written once
// more, as their background darkened once by the coverage added up (at most full).
// Rows Top to Bottom (inside the image) of every glyph, glyph after glyph: a glyph's mask
// is read in order, once, while the band's rows stay in the cache.
template <typename TPixel>
void ComposeBand(uchar* Bits, qsizetype Stride, int Width, int Top, int Bottom,
                 const std::vector<TPlaced>& Placed, const QPoint* Shared,
                 const QPoint* SharedEnd) {
  const auto LineAt = [Bits, Stride](int Y) {
    return reinterpret_cast<TPixel*>(Bits + Y * Stride);
  };
  thread_local std::vector<TPixel> Under;
  Under.clear();
  for (const QPoint* At = Shared; At != SharedEnd; ++At) Under.push_back(LineAt(At->y())[At->x()]);
  for (const TPlaced& Glyph : Placed) {
    const int Last = std::min(Bottom, Glyph.Rect.bottom());
    for (int Y = std::max(Top, Glyph.Rect.top()); Y <= Last; ++Y)
      ComposeRow(LineAt(Y), Y, Width, Glyph);
  }
  for (std::size_t Index = 0; Index < Under.size(); ++Index) {
    const QPoint At = Shared[Index];
    int Covered = 0;
    for (const TPlaced& Glyph : Placed) Covered += 255 - static_cast<int>(KeepAt(Glyph, At));
    LineAt(At.y())[At.x()] = Darken(Under[Index], static_cast<quint32>(std::max(0, 255 - Covered)));
  }
}

bool RowFirst(QPoint A, QPoint B) { return A.y() != B.y() ? A.y() < B.y() : A.x() < B.x(); }

}  // namespace

struct TPlacedText::TData {
  std::vector<TPlaced> Placed;
  std::vector<QPoint> Shared;  // inside the image, row after row
  QRect Covered;               // inside the image
  bool Grey = false;
};

TPlacedText::TPlacedText() = default;

TPlacedText::~TPlacedText() {
  if (FData) Cache().Unpin();
}

TPlacedText::TPlacedText(TPlacedText&& Other) noexcept = default;

TPlacedText& TPlacedText::operator=(TPlacedText&& Other) noexcept {
  if (this != &Other) {
    if (FData) Cache().Unpin();
    FData = std::move(Other.FData);
  }
  return *this;
}

bool TPlacedText::Place(const QImage& Image, const TGlyphRunView& Run) {
  if (FData) {
    Cache().Unpin();
    FData.reset();
  }
  if (Run.EmPixels > LargestEm || std::fmod(Run.Degrees, 90.0) != 0) return false;
  auto Data = std::make_unique<TData>();
  Data->Grey = Image.format() == QImage::Format_Grayscale8;
  TGlyphCache& Kept = Cache();
  // A grey image takes the glyphs of a 32-bit one, and with them its pixels' grey.
  TStrike& Strike = Kept.StrikeFor(Run, Data->Grey ? QImage::Format_RGB32 : Image.format());
  // From here until this text is gone, the masks it points to stay.
  Kept.Pin();
  FData = std::move(Data);
  const QTransform Turn = QTransform().translate(Run.Pen.x(), Run.Pen.y()).rotate(Run.Degrees);
  const TPhasing& Phasing = Strike.Phasing;
  std::vector<TPlaced>& Placed = FData->Placed;
  Placed.reserve(static_cast<std::size_t>(Run.Count));
  const auto Decline = [this] {
    Cache().Unpin();
    FData.reset();
    return false;
  };
  for (int Index = 0; Index < Run.Count; ++Index) {
    const QPointF Device = Turn.map(Run.Positions[Index]);
    TPlace Place;
    if (!Locate(Device.x(), Phasing.X, Place.Whole.rx(), Place.Phase.rx()) ||
        !Locate(Device.y(), Phasing.Y, Place.Whole.ry(), Place.Phase.ry())) {
      return Decline();
    }
    const TGlyphMask& Mask = Kept.Find(Strike, Run, Run.Glyphs[Index], Place);
    if (!Mask.Composable) return Decline();
    if (Mask.Spans.empty()) continue;
    const QRect Rect(Place.Whole + Mask.Offset, QSize(Mask.Width, Mask.Height));
    Placed.push_back({&Mask, Rect});
    FData->Covered |= Rect;
  }
  FData->Covered &= Image.rect();
  if (Run.Font.pixelSize() > LargestCachedEm) {
    std::vector<QPoint>& Shared = FData->Shared;
    for (std::size_t One = 0; One < Placed.size(); ++One) {
      for (std::size_t Other = One + 1; Other < Placed.size(); ++Other) {
        if (Placed[One].Rect.intersects(Placed[Other].Rect))
          AddShared(Placed[One], Placed[Other], Image.rect(), Shared);
      }
    }
    // Three glyphs may share a pixel: each is written once.
    std::sort(Shared.begin(), Shared.end(), RowFirst);
    Shared.erase(std::unique(Shared.begin(), Shared.end()), Shared.end());
  }
  return true;
}

QRect TPlacedText::Covered() const { return FData ? FData->Covered : QRect(); }

void TPlacedText::ComposeRows(QImage& Image, int From, int To) const {
  if (!FData) return;
  const int Top = std::max(From, FData->Covered.top());
  const int Bottom = std::min(To, FData->Covered.bottom());
  if (Top > Bottom) return;
  uchar* const Bits = Image.bits();
  if (!Bits) return;
  const std::vector<QPoint>& Shared = FData->Shared;
  const QPoint* const First =
      std::lower_bound(Shared.data(), Shared.data() + Shared.size(), QPoint(-1, Top), RowFirst);
  const QPoint* const Last =
      std::lower_bound(First, Shared.data() + Shared.size(), QPoint(-1, Bottom + 1), RowFirst);
  if (FData->Grey) {
    ComposeBand<uchar>(Bits, Image.bytesPerLine(), Image.width(), Top, Bottom, FData->Placed, First,
                       Last);
  } else {
    ComposeBand<quint32>(Bits, Image.bytesPerLine(), Image.width(), Top, Bottom, FData->Placed,
                         First, Last);
  }
}

bool DrawGlyphMasks(QImage& Image, const TGlyphRunView& Run) {
  TPlacedText Text;
  if (!Text.Place(Image, Run)) return false;
  const QRect Rows = Text.Covered();
  for (int Top = Rows.top(); Top <= Rows.bottom(); Top += TextBandRows)
    Text.ComposeRows(Image, Top, std::min(Rows.bottom(), Top + TextBandRows - 1));
  return true;
}

std::size_t GlyphMasksMade() { return MasksMade; }
