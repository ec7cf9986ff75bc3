// Text composed from kept glyph masks against the same glyphs drawn by a painter: every
// face kind, ems on both sides of the size up to which Qt keeps glyphs itself (above it
// Qt fills their outlines), every quarter turn and pens at many fractions of a pixel.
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

}  // namespace
