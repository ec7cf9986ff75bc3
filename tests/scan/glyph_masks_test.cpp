// Text composed from kept glyph masks against the same glyphs drawn by a painter: every
// face kind, ems on both sides of the size up to which Qt keeps glyphs itself (above it
// Qt fills their outlines), every quarter turn and pens at many fractions of a pixel.
// On 8-bit grey images, against the grey of the same text on 32-bit pixels.
#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <array>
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

// Whether any two glyphs of the string, each drawn alone by the painter, touch a pixel in
// common.
bool GlyphsMeet(const TLaidOut& Laid, QPointF Pen, double Degrees, int Size) {
  std::vector<int> Owner(static_cast<std::size_t>(Size) * Size, -1);
  for (std::size_t Index = 0; Index < Laid.Glyphs.size(); ++Index) {
    TLaidOut One{Laid.Font, {Laid.Glyphs[Index]}, {Laid.Positions[Index]}, 0};
    const QImage Alone = ByPainter(One, Pen, Degrees, Size);
    for (int Y = 0; Y < Size; ++Y) {
      const auto* const Line = reinterpret_cast<const quint32*>(Alone.constScanLine(Y));
      for (int X = 0; X < Size; ++X) {
        if (Line[X] == 0xFFFFFFFFu) continue;
        int& Before = Owner[static_cast<std::size_t>(Y) * Size + X];
        if (Before >= 0) return true;
        Before = static_cast<int>(Index);
      }
    }
  }
  return false;
}

bool ByMasks(QImage& Image, const TLaidOut& Laid, const std::string& Face, int Em, QPointF Pen,
             double Degrees) {
  return DrawGlyphMasks(Image, {Laid.Font, Face, Em, Laid.Glyphs.data(), Laid.Positions.data(),
                                static_cast<int>(Laid.Glyphs.size()), Pen, Degrees,
                                Laid.Font.ascent() + Laid.Font.descent()});
}

TEST(GlyphMasks, ComposeWhatThePainterDrawsPixelForPixel) {
  EnsureGuiApplication();
  // C059's outlines FreeType darkens, which Qt blends with a gamma; Terminus is a bitmap
  // face. 64 pixels is the largest em Qt keeps glyphs of; above it Qt fills outlines.
  const char* const Faces[] = {"", "Arial", "C059", "Terminus"};
  const int Ems[] = {13, 40, 64, 65, 100, 150};
  const double Turns[] = {0, 90, 180, 270};
  // Fractions of a pixel on both sides of halves and of 1/64 steps, from the image's centre.
  const std::array<QPointF, 5> Shifts = {QPointF(0, 0), QPointF(0.3, -0.23),
                                         QPointF(-0.5078125, 0.5), QPointF(0.5078125, 0.01),
                                         QPointF(0.99, 0.2)};
  const QString Texts[] = {QStringLiteral("4006381"), QStringLiteral("Surface 42")};
  constexpr int Size = 800;
  int Composed = 0;
  int Declined = 0;
  for (const char* Face : Faces) {
    for (const int Em : Ems) {
      const std::string FaceName = Face;
      for (const auto& Text : Texts) {
        const TLaidOut Laid = Lay(Face, Em, Text);
        const double Width = Laid.Width;
        for (const double Degrees : Turns) {
          for (const QPointF& Shift : Shifts) {
            // The string centred on the image whatever its turn.
            const QPointF Pen = QPointF(Size / 2, Size / 2) + Shift -
                                QTransform().rotate(Degrees).map(QPointF(Width / 2, 0));
            SCOPED_TRACE(std::string("face \"") + Face + "\", em " + std::to_string(Em) + ", " +
                         Text.toStdString() + ", " + std::to_string(Degrees) +
                         " degrees, pen " + std::to_string(Pen.x()) + ", " +
                         std::to_string(Pen.y()));
            const QImage Expected = ByPainter(Laid, Pen, Degrees, Size);
            // Twice: the first makes the masks, the second finds them kept.
            for (int Pass = 0; Pass < 2; ++Pass) {
              QImage Image = White(Size);
              const bool Drawn = ByMasks(Image, Laid, FaceName, Em, Pen, Degrees);
              if (Drawn) {
                ++Composed;
                ASSERT_TRUE(Image == Expected);
              } else {
                ++Declined;
                ASSERT_TRUE(Image == White(Size)) << "declined, but drew";
                // Only glyphs that would share a pixel are left to the painter.
                EXPECT_TRUE(Pass == 1 || GlyphsMeet(Laid, Pen, Degrees, Size));
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(Composed, Declined);
}

TEST(GlyphMasks, DeclineWhatTheyCannotReproduceAndDrawNothing) {
  EnsureGuiApplication();
  const TLaidOut Digits = Lay("", 40, QStringLiteral("4006381"));
  TLaidOut Overlaid = Digits;
  Overlaid.Positions[1] = Overlaid.Positions[0] + QPointF(3, 0);  // over the first glyph
  const struct {
    const char* Name;
    const TLaidOut& Laid;
    int Em;
    QPointF Pen;
    double Degrees;
  } Cases[] = {
      {"a turn that is no quarter", Digits, 40, {100, 100}, 45},
      {"glyphs that share pixels", Overlaid, 40, {100, 100}, 0},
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
  // The same digits, apart and inside, are composed.
  QImage Image = White(300);
  EXPECT_TRUE(ByMasks(Image, Digits, NoFace, 40, {100, 100}, 0));
  EXPECT_FALSE(Image == White(300));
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
  const int Ems[] = {11, 40, 100};
  const double Turns[] = {0, 90, 180, 270};
  const std::array<QPointF, 3> Shifts = {QPointF(0, 0), QPointF(0.3, -0.23), QPointF(0.99, 0.5)};
  constexpr int Size = 500;
  int Composed = 0;
  for (const char* Face : Faces) {
    for (const int Em : Ems) {
      const TLaidOut Laid = Lay(Face, Em, QStringLiteral("4006381 Surface"));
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
