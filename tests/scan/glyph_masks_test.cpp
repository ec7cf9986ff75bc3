// Text composed from kept glyph masks against the same glyphs drawn by a painter: every
// face kind, ems on both sides of the size up to which Qt keeps glyphs itself (above it
// Qt fills their outlines, and the masks' pens move to the nearest sixteenth of a pixel),
// every quarter turn, pens at many fractions of a pixel and strings whose glyphs share
// pixels. On 8-bit grey images, against the grey of the same text on 32-bit pixels; and
// what a new string of characters already seen costs: no rasterising.
#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "GlyphMasks.h"
#include "GuiApplication.h"
#include "ImageSurface.h"

namespace {

// A string laid out glyph by glyph, each advancing by its own width, as the surfaces do.
struct TLaidOut {
  QRawFont Font;
  std::vector<quint32> Glyphs;
  std::vector<QPointF> Positions;
  double Width = 0;
};

TLaidOut Lay(const char* Face, int Em, const QString& Text) {
  QFont Font(QString::fromLatin1(Face));
  Font.setPixelSize(Em);
  TLaidOut Laid{QRawFont::fromFont(Font), {}, {}, 0};
  int Count = static_cast<int>(Text.size());
  Laid.Glyphs.resize(static_cast<std::size_t>(Count));
  Laid.Font.glyphIndexesForChars(Text.constData(), Count, Laid.Glyphs.data(), &Count);
  std::vector<QPointF> Advances(static_cast<std::size_t>(Count));
  Laid.Font.advancesForGlyphIndexes(Laid.Glyphs.data(), Advances.data(), Count);
  QPointF Pen;
  for (const QPointF& Advance : Advances) {
    Laid.Positions.push_back(Pen);
    Pen += Advance;
  }
  Laid.Width = Pen.x();
  return Laid;
}

QImage White(int Size) {
  QImage Image(Size, Size, QImage::Format_RGB32);
  Image.fill(Qt::white);
  return Image;
}

QImage ByPainter(const TLaidOut& Laid, QPointF Pen, double Degrees, int Size) {
  QImage Image = White(Size);
  QPainter Painter(&Image);
  Painter.translate(Pen);
  Painter.rotate(Degrees);
  Painter.setPen(QColor(Qt::black));
  QGlyphRun Run;
  Run.setRawFont(Laid.Font);
  Run.setRawData(Laid.Glyphs.data(), Laid.Positions.data(), static_cast<int>(Laid.Glyphs.size()));
  Painter.drawGlyphRun(QPointF(), Run);
  return Image;
}

const std::string NoFace;

// How many pixels two or more glyphs of the string, each drawn alone by the painter, touch.
int SharedPixels(const TLaidOut& Laid, QPointF Pen, double Degrees, int Size) {
  std::vector<int> Owners(static_cast<std::size_t>(Size) * Size, 0);
  for (std::size_t Index = 0; Index < Laid.Glyphs.size(); ++Index) {
    TLaidOut One{Laid.Font, {Laid.Glyphs[Index]}, {Laid.Positions[Index]}, 0};
    const QImage Alone = ByPainter(One, Pen, Degrees, Size);
    for (int Y = 0; Y < Size; ++Y) {
      const auto* const Line = reinterpret_cast<const quint32*>(Alone.constScanLine(Y));
      for (int X = 0; X < Size; ++X)
        Owners[static_cast<std::size_t>(Y) * Size + X] += Line[X] != 0xFFFFFFFFu;
    }
  }
  return static_cast<int>(std::count_if(Owners.begin(), Owners.end(), [](int N) { return N > 1; }));
}

bool GlyphsMeet(const TLaidOut& Laid, QPointF Pen, double Degrees, int Size) {
  return SharedPixels(Laid, Pen, Degrees, Size) > 0;
}

// How far two drawings of the same size (32-bit, grey) are apart: the largest difference
// of a pixel's level and how many pixels differ at all, of those either one inked.
struct TDifference {
  int Largest = 0;
  int Differing = 0;
  int Inked = 0;
};

TDifference Compare(const QImage& One, const QImage& Other) {
  TDifference Difference;
  for (int Y = 0; Y < One.height(); ++Y) {
    const auto* const A = reinterpret_cast<const QRgb*>(One.constScanLine(Y));
    const auto* const B = reinterpret_cast<const QRgb*>(Other.constScanLine(Y));
    for (int X = 0; X < One.width(); ++X) {
      if (A[X] == 0xFFFFFFFFu && B[X] == 0xFFFFFFFFu) continue;
      ++Difference.Inked;
      const int Apart = std::abs(qBlue(A[X]) - qBlue(B[X]));
      Difference.Largest = std::max(Difference.Largest, Apart);
      Difference.Differing += Apart != 0;
    }
  }
  return Difference;
}

bool ByMasks(QImage& Image, const TLaidOut& Laid, const std::string& Face, int Em, QPointF Pen,
             double Degrees) {
  return DrawGlyphMasks(Image, {Laid.Font, Face, Em, Laid.Glyphs.data(), Laid.Positions.data(),
                                static_cast<int>(Laid.Glyphs.size()), Pen, Degrees,
                                Laid.Font.ascent() + Laid.Font.descent()});
}

// Where Qt draws glyphs from its own cache (ems up to 64, and a bitmap face at any em
// asked for) the masks sit at Qt's own steps of a pixel: the string comes out as Qt draws
// it, but at pixels two glyphs share, where Qt's blend may round a level the other way.
TEST(GlyphMasks, ComposeWhatQtDrawsFromItsCacheAtAnyPen) {
  EnsureGuiApplication();
  // C059's outlines FreeType darkens, which Qt blends with a gamma; Terminus is a bitmap
  // face, which Qt places at whole pixels; its 150 stands for its own, much smaller em.
  const struct {
    const char* Face;
    std::vector<int> Ems;
  } Faces[] = {
      {"", {13, 40, 64}}, {"Arial", {13, 47}}, {"C059", {13, 40, 64}}, {"Terminus", {13, 150}}};
  const double Turns[] = {0, 90, 180, 270};
  // Fractions of a pixel on both sides of Qt's steps (a quarter less 1/64) and of halves.
  const std::array<QPointF, 6> Shifts = {
      QPointF(0, 0),           QPointF(0.3, -0.23),   QPointF(-0.5078125, 0.5),
      QPointF(0.234375, 0.49), QPointF(0.2343, 0.01), QPointF(0.99, 0.2)};
  // The second string's glyphs share pixels at most sizes.
  const QString Texts[] = {QStringLiteral("4006381"), QStringLiteral("WAVE ffi Tj/")};
  constexpr int Size = 800;
  int Shared = 0;
  for (const auto& [Face, Ems] : Faces) {
    for (const int Em : Ems) {
      const std::string FaceName = Face;
      for (const auto& Text : Texts) {
        const TLaidOut Laid = Lay(Face, Em, Text);
        for (const double Degrees : Turns) {
          for (const QPointF& Shift : Shifts) {
            // The string centred on the image whatever its turn.
            const QPointF Pen = QPointF(Size / 2, Size / 2) + Shift -
                                QTransform().rotate(Degrees).map(QPointF(Laid.Width / 2, 0));
            SCOPED_TRACE(std::string("face \"") + Face + "\", em " + std::to_string(Em) + ", " +
                         Text.toStdString() + ", " + std::to_string(Degrees) +
                         " degrees, pen " + std::to_string(Pen.x()) + ", " +
                         std::to_string(Pen.y()));
            const QImage Expected = ByPainter(Laid, Pen, Degrees, Size);
            const int Meeting = SharedPixels(Laid, Pen, Degrees, Size);
            Shared += Meeting;
            // Twice: the first makes the masks, the second finds them kept.
            for (int Pass = 0; Pass < 2; ++Pass) {
              QImage Image = White(Size);
              ASSERT_TRUE(ByMasks(Image, Laid, FaceName, Em, Pen, Degrees));
              const TDifference Difference = Compare(Image, Expected);
              ASSERT_GT(Difference.Inked, 0);
              ASSERT_LE(Difference.Largest, Meeting > 0 ? 1 : 0);
              ASSERT_LE(Difference.Differing, Meeting);
            }
          }
        }
      }
    }
  }
  EXPECT_GT(Shared, 0) << "no string had glyphs that share a pixel";
}

// Above 64 pixels Qt fills outlines at their exact places; the masks' pens move to the
// nearest sixteenth of a pixel, and glyphs that share a pixel cover it with their
// coverage added up, as one filled path does. How far that is from Qt's drawing, over
// random strings of Code 128's printable characters at random pens: an edge moves by at
// most 1/32 of a pixel, which the largest difference must show and no more (a pen a step
// off, or shared pixels blended one glyph after the other, come to twice that).
TEST(GlyphMasks, OutlineFilledGlyphsStayWithinASixteenthOfAPixel) {
  EnsureGuiApplication();
  const char* const Faces[] = {"", "C059", "DejaVu Serif"};
  // 96 and 191 are the ems of EAN-13's text at 600 and 1200 dpi.
  const int Ems[] = {65, 96, 191};
  std::mt19937 Random(21);
  std::uniform_real_distribution<double> Fraction(0, 1);
  std::uniform_int_distribution<int> Character(0x21, 0x7E);
  std::printf("face, em, turn: largest difference, pixels differing of those inked\n");
  for (const char* Face : Faces) {
    for (const int Em : Ems) {
      for (const double Degrees : {0.0, 90.0, 180.0, 270.0}) {
        TDifference Total;
        for (int Trial = 0; Trial < 3; ++Trial) {
          QString Text;
          for (int Place = 0; Place < 12; ++Place) Text.append(QChar(Character(Random)));
          const TLaidOut Laid = Lay(Face, Em, Text);
          const int Size = static_cast<int>(Laid.Width) + 2 * Em + 20;
          const QPointF Pen = QPointF(Size / 2 + Fraction(Random), Size / 2 + Fraction(Random)) -
                              QTransform().rotate(Degrees).map(QPointF(Laid.Width / 2, 0));
          SCOPED_TRACE(std::string("face \"") + Face + "\", em " + std::to_string(Em) + ", " +
                       Text.toStdString() + ", " + std::to_string(Degrees) + " degrees");
          QImage Image = White(Size);
          ASSERT_TRUE(ByMasks(Image, Laid, Face, Em, Pen, Degrees));
          const TDifference Difference = Compare(Image, ByPainter(Laid, Pen, Degrees, Size));
          Total.Largest = std::max(Total.Largest, Difference.Largest);
          Total.Differing += Difference.Differing;
          Total.Inked += Difference.Inked;
        }
        std::printf("\"%s\", %d, %.0f: %d, %d of %d\n", Face, Em, Degrees, Total.Largest,
                    Total.Differing, Total.Inked);
        EXPECT_LE(Total.Largest, 20) << Face << ", em " << Em << ", " << Degrees << " degrees";
        // Most pixels of a glyph are solid or white, and stay so.
        EXPECT_LT(Total.Differing, Total.Inked / 2);
      }
    }
  }
}

// Once its characters have been seen at their size and turn, a string costs no
// rasterising, wherever its pen falls along the text and whatever the characters' order.
// Across the text a barcode's pen keeps its place in a pixel (the font's ascent below a
// whole pixel), and so does this test's.
TEST(GlyphMasks, ANewStringOfSeenCharactersRasterisesNothing) {
  EnsureGuiApplication();
  const QString Alphabet = QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ-+/.$%");
  std::mt19937 Random(7);
  std::uniform_int_distribution<int> Pick(0, static_cast<int>(Alphabet.size()) - 1);
  std::uniform_real_distribution<double> Fraction(0, 1);
  constexpr double Across = 0.37;
  for (const int Em : {47, 96, 191}) {
    for (const double Degrees : {0.0, 90.0}) {
      SCOPED_TRACE("em " + std::to_string(Em) + ", " + std::to_string(Degrees) + " degrees");
      // Text from Along pixels on, turned about the pen.
      const auto Draw = [&](const QString& Text, double Along) {
        const TLaidOut Laid = Lay("", Em, Text);
        const int Size = static_cast<int>(Laid.Width) + 4 * Em;
        QImage Image = White(Size);
        const QPointF Pen = Degrees == 0 ? QPointF(Em + Along, 2 * Em + Across)
                                         : QPointF(2 * Em + Across, Em + Along);
        return ByMasks(Image, Laid, NoFace, Em, Pen, Degrees);
      };
      // Every character at every sixteenth of a pixel along the text.
      for (const QChar Character : Alphabet) {
        for (int Step = 0; Step < 16; ++Step) ASSERT_TRUE(Draw(QString(Character), Step / 16.0));
      }
      const std::size_t Before = GlyphMasksMade();
      for (int Trial = 0; Trial < 50; ++Trial) {
        QString Text;
        for (int Place = 0; Place < 40; ++Place) Text.append(Alphabet[Pick(Random)]);
        ASSERT_TRUE(Draw(Text, 100 * Fraction(Random)));
      }
      EXPECT_EQ(GlyphMasksMade(), Before);
      // A character not seen yet is rasterised.
      ASSERT_TRUE(Draw(QStringLiteral("q"), 0));
      EXPECT_GT(GlyphMasksMade(), Before);
    }
  }
}

TEST(GlyphMasks, DeclineWhatTheyCannotReproduceAndDrawNothing) {
  EnsureGuiApplication();
  const TLaidOut Digits = Lay("", 40, QStringLiteral("4006381"));
  const struct {
    const char* Name;
    const TLaidOut& Laid;
    int Em;
    QPointF Pen;
    double Degrees;
  } Cases[] = {
      {"a turn that is no quarter", Digits, 40, {100, 100}, 45},
      {"a pen before the left edge", Digits, 40, {-0.5, 100}, 0},
      {"a pen above the top edge", Digits, 40, {100, -3}, 90},
      {"an em too large to keep", Digits, 5000, {100, 100}, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QImage Image = White(300);
    EXPECT_FALSE(ByMasks(Image, Case.Laid, NoFace, Case.Em, Case.Pen, Case.Degrees));
    EXPECT_TRUE(Image == White(300));
  }
  // The same digits inside are composed, and so are glyphs drawn over each other.
  TLaidOut Overlaid = Digits;
  Overlaid.Positions[1] = Overlaid.Positions[0] + QPointF(3, 0);
  for (const TLaidOut* Laid : {&Digits, static_cast<const TLaidOut*>(&Overlaid)}) {
    QImage Image = White(300);
    EXPECT_TRUE(ByMasks(Image, *Laid, NoFace, 40, {100, 100}, 0));
    EXPECT_FALSE(Image == White(300));
  }
}

// A background of white, black bars and a band of a middle grey (where text of an earlier
// string could have left one), in 32-bit pixels or grey.
QImage Barred(int Size, QImage::Format Format) {
  QImage Image(Size, Size, Format);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  for (int X = 7; X < Size; X += 23) Painter.fillRect(X, 0, 6, Size, Qt::black);
  Painter.fillRect(0, Size / 2 - 5, Size, 9, QColor(0x77, 0x77, 0x77));
  return Image;
}

// The first pixel where Grey is not the blue of Colour, which must be grey; empty if none.
std::string FirstDifference(const QImage& Grey, const QImage& Colour) {
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const auto* const Pixels = reinterpret_cast<const QRgb*>(Colour.constScanLine(Y));
    for (int X = 0; X < Grey.width(); ++X) {
      const QRgb Pixel = Pixels[X];
      if (Grey.constScanLine(Y)[X] != qBlue(Pixel) || qRed(Pixel) != qBlue(Pixel) ||
          qGreen(Pixel) != qBlue(Pixel)) {
        return std::to_string(X) + ", " + std::to_string(Y);
      }
    }
  }
  return {};
}

TEST(GlyphMasks, GreyImagesTakeTheGreyOfThe32BitComposition) {
  EnsureGuiApplication();
  const char* const Faces[] = {"", "C059", "Terminus"};
  const int Ems[] = {11, 40, 100, 150};
  const double Turns[] = {0, 90, 180, 270};
  const std::array<QPointF, 3> Shifts = {QPointF(0, 0), QPointF(0.3, -0.23), QPointF(0.99, 0.5)};
  constexpr int Size = 900;
  int Composed = 0;
  for (const char* Face : Faces) {
    for (const int Em : Ems) {
      // Glyphs that share pixels too, where larger ones add their coverage up.
      const TLaidOut Laid = Lay(Face, Em, QStringLiteral("4006 WAVE fj"));
      for (const double Degrees : Turns) {
        for (const QPointF& Shift : Shifts) {
          const QPointF Pen = QPointF(Size / 2, Size / 2) + Shift -
                              QTransform().rotate(Degrees).map(QPointF(Laid.Width / 2, 0));
          SCOPED_TRACE(std::string("face \"") + Face + "\", em " + std::to_string(Em) + ", " +
                       std::to_string(Degrees) + " degrees, pen " + std::to_string(Pen.x()) +
                       ", " + std::to_string(Pen.y()));
          QImage Colour = Barred(Size, QImage::Format_RGB32);
          QImage Grey = Barred(Size, QImage::Format_Grayscale8);
          ASSERT_EQ(FirstDifference(Grey, Colour), "") << "the backgrounds differ";
          const bool Drawn = ByMasks(Colour, Laid, Face, Em, Pen, Degrees);
          EXPECT_EQ(ByMasks(Grey, Laid, Face, Em, Pen, Degrees), Drawn);
          ASSERT_EQ(FirstDifference(Grey, Colour), "");
          Composed += Drawn;
        }
      }
    }
  }
  EXPECT_GT(Composed, 0);
}

// Black text over opaque pixels leaves them opaque and grey, in every 32-bit format the
// surface composes into (an ARGB32 image keeps its alpha, which an RGB32 image's
// comparisons pass over): over white the masks are copied, elsewhere blended.
TEST(GlyphMasks, TextOverOpaquePixelsStaysOpaqueGrey) {
  EnsureGuiApplication();
  const QImage::Format Formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                    QImage::Format_ARGB32_Premultiplied};
  constexpr int Size = 300;
  for (const int Em : {20, 100}) {
    const TLaidOut Laid = Lay("", Em, QStringLiteral("4006 WAVE fj"));
    for (const QImage::Format Format : Formats) {
      SCOPED_TRACE("em " + std::to_string(Em) + ", format " + std::to_string(Format));
      QImage Image = Barred(Size, Format);
      const QImage Before = Image.copy();
      ASSERT_TRUE(ByMasks(Image, Laid, NoFace, Em, QPointF(10.3, Size / 2), 0));
      int Changed = 0;
      for (int Y = 0; Y < Size; ++Y) {
        const auto* const Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        const auto* const Under = reinterpret_cast<const QRgb*>(Before.constScanLine(Y));
        for (int X = 0; X < Size; ++X) {
          ASSERT_EQ(qAlpha(Line[X]), 255) << "at " << X << ", " << Y;
          ASSERT_TRUE(qRed(Line[X]) == qBlue(Line[X]) && qGreen(Line[X]) == qBlue(Line[X]))
              << "at " << X << ", " << Y;
          Changed += Line[X] != Under[X];
        }
      }
      EXPECT_GT(Changed, 0) << "no text was drawn";
    }
  }
}

// Through the bitmap surface, strings whose glyphs share pixels too: those go through a
// mask of the whole string, composed into grey as into 32 bits.
TEST(GlyphMasks, TheSurfaceWritesTheSameGreysWhereGlyphsMeet) {
  EnsureGuiApplication();
  const char* const Faces[] = {"DejaVu Sans", "C059", "Terminus"};
  const QString Texts[] = {QStringLiteral("WAVE"), QStringLiteral("ffi fj"), QStringLiteral("4006381")};
  constexpr int Size = 300;
  constexpr int Left = 20;
  constexpr int Top = 40;
  int Met = 0;
  int Apart = 0;
  for (const char* Face : Faces) {
    for (const int Em : {9, 12, 33}) {
      for (const QString& Text : Texts) {
        SCOPED_TRACE(std::string(Face) + ", em " + std::to_string(Em) + ", " + Text.toStdString());
        QImage Colour = Barred(Size, QImage::Format_RGB32);
        QImage Grey = Barred(Size, QImage::Format_Grayscale8);
        bool Lost = true;
        for (QImage* Image : {&Colour, &Grey}) {
          TImageCanvas Canvas(*Image, {300, 300});
          Canvas.SetBkMode(TBackgroundMode::Transparent);
          Canvas.SelectFont(Canvas.CreateFont({Face, -Em, 0}));  // a negative height is the em
          Canvas.TextOut(Left, Top, Text.toStdString());
          Lost = Canvas.LostPixels();
        }
        EXPECT_FALSE(Lost);
        ASSERT_EQ(FirstDifference(Grey, Colour), "");
        // Where the surface put the pen: the text's top at Top, its left end at Left.
        const TLaidOut Laid = Lay(Face, Em, Text);
        const bool Meets = GlyphsMeet(Laid, QPointF(Left, Top + Laid.Font.ascent()), 0, Size);
        Met += Meets;
        Apart += !Meets;
      }
    }
  }
  // Both ways of composing were taken.
  EXPECT_GT(Met, 0);
  EXPECT_GT(Apart, 0);
}

}  // namespace
