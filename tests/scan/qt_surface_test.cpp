// The Qt drawing surfaces where the renderer depends on them: the fill rule, the map
// modes, fonts by cell height and handle, rotated text about its reference point, the
// fast image surface against the painter one, the bitmap rendering, and the Windows-1252
// conversion of code texts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Cp1252.h"
#include "GuiApplication.h"
#include "ImageSurface.h"
#include "QtSurface.h"

namespace {

QImage WhiteImage(int Width, int Height, int Dpi) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.setDotsPerMeterX(ToDotsPerMetre(Dpi));
  Image.setDotsPerMeterY(ToDotsPerMetre(Dpi));
  Image.fill(Qt::white);
  return Image;
}

// The smallest rectangle holding every pixel darker than mid-grey; empty when none is.
QRect DarkBox(const QImage& Image) {
  QRect Box;
  for (int Y = 0; Y < Image.height(); ++Y) {
    for (int X = 0; X < Image.width(); ++X) {
      if (qGray(Image.pixel(X, Y)) < 128) Box |= QRect(X, Y, 1, 1);
    }
  }
  return Box;
}

int DarkPixels(const QImage& Image) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y) {
    for (int X = 0; X < Image.width(); ++X) Count += qGray(Image.pixel(X, Y)) < 128;
  }
  return Count;
}

// Runs Draw on a surface of either kind over Image and leaves its drawing in Image.
enum class TSurfaceKind { Painter, Image };

template <typename TDraw>
void OnSurface(TSurfaceKind Kind, QImage& Image, TDraw Draw) {
  if (Kind == TSurfaceKind::Painter) {
    QPainter Painter(&Image);
    TQtCanvas Canvas(Painter);
    Draw(static_cast<TQtCanvas&>(Canvas));
  } else {
    TImageCanvas Canvas(Image);
    Draw(static_cast<TQtCanvas&>(Canvas));
  }
}

TEST(Cp1252, CharactersMapToTheirCodePageBytes) {
  // Expected bytes from the Windows-1252 code page table.
  const struct {
    char32_t CodePoint;
    unsigned Byte;
  } Cases[] = {
      {U'A', 0x41},
      {U'\u20AC', 0x80},
      {U'\u0192', 0x83},
      {U'\u201E', 0x84},
      {U'\u2026', 0x85},
      {U'\u2020', 0x86},
      {U'\u2021', 0x87},
      {U'\u02C6', 0x88},
      {U'\u2030', 0x89},
      {U'\u0160', 0x8A},
      {U'\u0178', 0x9F},
      {U'\u00E9', 0xE9},
      {U'\u00FF', 0xFF},
      // The five bytes the code page leaves open keep their own numbers.
      {U'\u0081', 0x81},
      {U'\u008D', 0x8D},
      {U'\u008F', 0x8F},
      {U'\u0090', 0x90},
      {U'\u009D', 0x9D},
      // Not in the code page: SUB.
      {U'\u0080', 26},
      {U'\u009E', 26},
      {U'\u4E2D', 26},
      {U'\U0001F600', 26},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(static_cast<unsigned>(Case.CodePoint));
    const QString Text = QString::fromUcs4(&Case.CodePoint, 1);
    const std::string Bytes = ToCp1252(Text);
    ASSERT_EQ(Bytes.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(Bytes[0]), Case.Byte);
    if (Case.Byte != 26) {
      EXPECT_EQ(FromCp1252(Bytes), Text);
    }
  }
}

TEST(Cp1252, EveryByteRoundTrips) {
  std::string All;
  for (int Byte = 0; Byte < 256; ++Byte) All.push_back(static_cast<char>(Byte));
  const QString Text = FromCp1252(All);
  EXPECT_EQ(Text.size(), 256);
  EXPECT_EQ(ToCp1252(Text), All);
}

class QtSurface : public testing::TestWithParam<TSurfaceKind> {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

TEST_P(QtSurface, FillsFromTheFirstCornerInsideToTheSecondOutside) {
  // Hand-applied rule: in each axis the first coordinate's pixel is filled, the second's
  // is not, whichever is larger.
  const struct {
    const char* Name;
    TRect Rect;
    TBrushStyle Style;
    QRect Expected;  // empty: nothing filled
  } Cases[] = {
      {"forwards", {2, 3, 5, 7}, TBrushStyle::bsSolid, QRect(2, 3, 3, 4)},
      {"backwards", {5, 7, 2, 3}, TBrushStyle::bsSolid, QRect(3, 4, 3, 4)},
      {"backwards in y only", {2, 7, 5, 3}, TBrushStyle::bsSolid, QRect(2, 4, 3, 4)},
      {"empty", {4, 4, 4, 9}, TBrushStyle::bsSolid, QRect()},
      {"clear brush", {2, 3, 5, 7}, TBrushStyle::bsClear, QRect()},
      {"partly outside the image", {-3, 17, 2, 25}, TBrushStyle::bsSolid, QRect(0, 17, 2, 3)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QImage Image = WhiteImage(20, 20, 96);
    OnSurface(GetParam(), Image, [&](TQtCanvas& Canvas) {
      Canvas.SetBrushColor(clBlack);
      Canvas.SetBrushStyle(Case.Style);
      Canvas.FillRect(Case.Rect);
    });
    EXPECT_EQ(DarkBox(Image), Case.Expected);
    EXPECT_EQ(DarkPixels(Image), Case.Expected.width() * Case.Expected.height());
  }
}

TEST_P(QtSurface, MapModesPlaceLogicalUnitsOnDevicePixels) {
  // At 600 dpi: 0.1 mm is 600 / 254 pixels, 0.01 mm 600 / 2540, y upwards. 10 mm across
  // and 30 mm down land on round(236.22) = 236 and round(708.66) = 709; the far corners
  // on round(238.58) = 239 and round(711.02) = 711.
  const struct {
    const char* Name;
    int Mode;
    QPoint Origin;
    TRect Rect;
    QRect Expected;
  } Cases[] = {
      {"pixels", MM_TEXT, {}, {236, 709, 239, 711}, QRect(236, 709, 3, 2)},
      {"0.1 mm", MM_LOMETRIC, {}, {100, -300, 101, -301}, QRect(236, 709, 3, 2)},
      {"0.01 mm", MM_HIMETRIC, {}, {1000, -3000, 1010, -3010}, QRect(236, 709, 3, 2)},
      {"other modes are kept but draw in pixels",
       MM_TWIPS,
       {},
       {236, 709, 239, 711},
       QRect(236, 709, 3, 2)},
      // 10 units of 0.1 mm are round(23.62) = 24 pixels from the origin, downwards for -10.
      {"0.1 mm from a moved origin", MM_LOMETRIC, {50, 60}, {0, 0, 10, -10}, QRect(50, 60, 24, 24)},
      {"pixels from a moved origin", MM_TEXT, {50, 60}, {0, 0, 10, 10}, QRect(50, 60, 10, 10)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QImage Image = WhiteImage(800, 800, 600);
    OnSurface(GetParam(), Image, [&](TQtCanvas& Canvas) {
      EXPECT_EQ(Canvas.Resolution().X, 600);
      EXPECT_EQ(Canvas.Resolution().Y, 600);
      Canvas.SetViewportOrigin(Case.Origin.x(), Case.Origin.y());
      EXPECT_EQ(Canvas.SetMapMode(Case.Mode), MM_TEXT);
      EXPECT_EQ(Canvas.MapMode(), Case.Mode);
      Canvas.SetBrushColor(clBlack);
      Canvas.FillRect(Case.Rect);
      EXPECT_EQ(Canvas.SetMapMode(MM_TEXT), Case.Mode);
    });
    EXPECT_EQ(DarkBox(Image), Case.Expected);
  }
}

TEST_P(QtSurface, FontsAreSizedByCellAndKeptByHandle) {
  QImage Image = WhiteImage(50, 50, 600);
  OnSurface(GetParam(), Image, [&](TQtCanvas& Canvas) {
    // A font of cell height h measures h, up to the rounding of the font engine.
    for (const int Cell : {13, 30, 53, 200}) {
      SCOPED_TRACE(Cell);
      Canvas.SetFontName("Arial");
      Canvas.SetFontHeight(Cell);
      EXPECT_LE(Canvas.TextHeight("Ay"), Cell);
      EXPECT_GE(Canvas.TextHeight("Ay"), Cell - 1);
    }
    // 12 points at 600 dpi are an em of 100 pixels; the cell of a face with the metrics
    // of Arial is 1.117 em (ascent 0.905, descent 0.212).
    Canvas.SetFontPoints("Arial", 12);
    EXPECT_NEAR(Canvas.TextHeight("Ay"), 112, 1);

    Canvas.SetFontHeight(30);
    const TFontHandle Large = Canvas.CreateFont({"Arial", 60, 900});
    const TFontHandle Own = Canvas.SelectFont(Large);
    EXPECT_NE(Own, 0u);
    EXPECT_NE(Own, Large);
    EXPECT_GE(Canvas.TextHeight("Ay"), 59);
    EXPECT_EQ(Canvas.SelectFont(Own), Large);
    EXPECT_LE(Canvas.TextHeight("Ay"), 30);
    Canvas.DeleteFont(Large);
    EXPECT_EQ(Canvas.SelectFont(Large), 0u) << "a deleted font cannot be selected";
  });
}

TEST_P(QtSurface, TextStandsAtItsReferencePointInEveryEscapement) {
  // The reference point of top-centre alignment is the middle of the text's top edge,
  // taken in the text's own direction: at 90 degrees counter-clockwise the text runs
  // upwards and its top edge faces left, so the glyphs lie right of the point.
  const QPoint Point(150, 150);
  const struct {
    const char* Name;
    int Escapement;
    std::uint32_t Align;
  } Cases[] = {
      {"upright, top-centre", 0, TA_TOP | TA_CENTER},
      {"quarter turn left", 900, TA_TOP | TA_CENTER},
      {"upside down", 1800, TA_TOP | TA_CENTER},
      {"quarter turn right", 2700, TA_TOP | TA_CENTER},
      {"upright, top-left", 0, TA_TOP | TA_LEFT},
  };
  constexpr int Cell = 40;
  constexpr int Slack = 3;  // side bearings and antialiasing
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QImage Image = WhiteImage(300, 300, 96);
    OnSurface(GetParam(), Image, [&](TQtCanvas& Canvas) {
      Canvas.SetBkMode(TBackgroundMode::Transparent);
      Canvas.SetTextAlign(Case.Align);
      const TFontHandle Font = Canvas.CreateFont({"Arial", Cell, Case.Escapement});
      const TFontHandle Previous = Canvas.SelectFont(Font);
      Canvas.TextOut(Point.x(), Point.y(), "HHHH");
      Canvas.SelectFont(Previous);
      Canvas.DeleteFont(Font);
    });
    const QRect Box = DarkBox(Image);
    ASSERT_FALSE(Box.isEmpty());
    const QPointF Centre = QRectF(Box).center();
    switch (Case.Escapement) {
      case 0:
        EXPECT_GT(Box.width(), Box.height());
        EXPECT_GE(Box.top(), Point.y());
        EXPECT_LT(Box.bottom(), Point.y() + Cell);
        if (Case.Align & TA_CENTER) {
          EXPECT_NEAR(Centre.x(), Point.x(), Slack);
        } else {
          EXPECT_NEAR(Box.left(), Point.x(), Slack);
        }
        break;
      case 900:
        EXPECT_GT(Box.height(), Box.width());
        EXPECT_GE(Box.left(), Point.x());
        EXPECT_LT(Box.right(), Point.x() + Cell);
        EXPECT_NEAR(Centre.y(), Point.y(), Slack);
        break;
      case 1800:
        EXPECT_GT(Box.width(), Box.height());
        EXPECT_LE(Box.bottom(), Point.y());
        EXPECT_GT(Box.top(), Point.y() - Cell);
        EXPECT_NEAR(Centre.x(), Point.x(), Slack);
        break;
      default:
        EXPECT_GT(Box.height(), Box.width());
        EXPECT_LE(Box.right(), Point.x());
        EXPECT_GT(Box.left(), Point.x() - Cell);
        EXPECT_NEAR(Centre.y(), Point.y(), Slack);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSurfaces, QtSurface,
                         testing::Values(TSurfaceKind::Painter, TSurfaceKind::Image),
                         [](const testing::TestParamInfo<TSurfaceKind>& Info) {
                           return Info.param == TSurfaceKind::Painter ? "Painter" : "Image";
                         });

TEST(ImageSurface, DrawsTheSameBarcodeAsThePainterSurface) {
  EnsureGuiApplication();
  const struct {
    const char* Name;
    btCodeTypes CodeType;
    const char* Caption;
    const char* AddOn;
    btCodeRotate Rotation;
  } Cases[] = {
      {"EAN-13 with add-on", EAN_13, "400638133393", "12345", rotate_000},
      {"Code 128 turned", CODE128_B, "Surface 42", "", rotate_090},
      {"POSTNET upside down", Postnet, "12345", "", rotate_180},
      {"Code 39 turned right", CODE39, "JOIN-42", "", rotate_270},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.Caption);
    Barcode.Params.SetCodeAddon(Case.AddOn);
    Barcode.Params.Rotation = Case.Rotation;
    QImage ByPainter = WhiteImage(900, 900, 300);
    QImage ByPixels = ByPainter.copy();
    QImage ByPixelsAgain = ByPainter.copy();  // the text from what the first drawing kept
    TSize PainterSize;
    TSize PixelSize;
    OnSurface(TSurfaceKind::Painter, ByPainter,
              [&](TQtCanvas& Canvas) { Barcode.Draw(Canvas, 7, 9, PainterSize); });
    OnSurface(TSurfaceKind::Image, ByPixels,
              [&](TQtCanvas& Canvas) { Barcode.Draw(Canvas, 7, 9, PixelSize); });
    EXPECT_EQ(PixelSize.Width, PainterSize.Width);
    EXPECT_EQ(PixelSize.Height, PainterSize.Height);
    EXPECT_GT(DarkPixels(ByPainter), 0);
    EXPECT_TRUE(ByPixels == ByPainter);
    OnSurface(TSurfaceKind::Image, ByPixelsAgain,
              [&](TQtCanvas& Canvas) { Barcode.Draw(Canvas, 7, 9, PixelSize); });
    EXPECT_TRUE(ByPixelsAgain == ByPainter);
    // The surface that writes the white itself replaces whatever the image held.
    QImage OverWhite(ByPainter.size(), QImage::Format_RGB32);
    OverWhite.fill(Qt::red);
    {
      TImageCanvas Canvas(OverWhite, {300, 300}, TImageCanvas::TBackground::White);
      Barcode.Draw(Canvas, 7, 9, PixelSize);
    }
    EXPECT_TRUE(OverWhite == ByPainter);
  }
}

// How many pixels of two drawings of one size differ, and by how many levels at most.
std::pair<int, int> Differences(const QImage& One, const QImage& Other) {
  int Count = 0;
  int Largest = 0;
  for (int Y = 0; Y < One.height(); ++Y) {
    for (int X = 0; X < One.width(); ++X) {
      const QRgb A = One.pixel(X, Y);
      const QRgb B = Other.pixel(X, Y);
      const int Apart = std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                                  std::abs(qBlue(A) - qBlue(B))});
      Count += Apart != 0;
      Largest = std::max(Largest, Apart);
    }
  }
  return {Count, Largest};
}

TEST(ImageSurface, TextInEveryKindOfFaceComesOutAsThePainterDrawsIt) {
  // Qt blends the glyphs of some faces into an opaque image with a gamma (those whose
  // outlines FreeType darkens, such as the CFF faces of the URW set), and places the
  // glyphs of a bitmap face turned by a quarter turn away from their outlines; the bitmap
  // surface's text masks must carry both. At these sizes Qt draws from its own glyph
  // cache, whose steps of a pixel the masks share: only a pixel two glyphs share may come
  // out a level apart, where Qt's blend rounds the other way.
  EnsureGuiApplication();
  const char* const Faces[] = {"", "Arial", "C059", "Terminus"};
  for (const char* Face : Faces) {
    for (const btCodeRotate Rotation : {rotate_000, rotate_090, rotate_180, rotate_270}) {
      for (const int Dpi : {96, 300}) {
        SCOPED_TRACE(std::string("face \"") + Face + "\", rotation " + std::to_string(Rotation) +
                     ", " + std::to_string(Dpi) + " dpi");
        TLLBarcode Barcode;
        Barcode.Params.CodeType = EAN_13;
        Barcode.Params.SetCaption("400638133393");
        Barcode.Params.SetCodeAddon("12345");
        Barcode.Params.Fontname = Face;
        Barcode.Params.Rotation = Rotation;
        QImage ByPainter = WhiteImage(600, 600, Dpi);
        QImage ByPixels = ByPainter.copy();
        TSize Size;
        OnSurface(TSurfaceKind::Painter, ByPainter,
                  [&](TQtCanvas& Canvas) { Barcode.Draw(Canvas, 5, 5, Size); });
        OnSurface(TSurfaceKind::Image, ByPixels,
                  [&](TQtCanvas& Canvas) { Barcode.Draw(Canvas, 5, 5, Size); });
        const auto [Count, Largest] = Differences(ByPixels, ByPainter);
        EXPECT_LE(Largest, 1);
        EXPECT_LE(Count, 4);
      }
    }
  }
}

TEST(ImageSurface, AStringFarLargerThanTheImageIsDrawnWhereItMeetsTheImage) {
  // Glyphs of a 3000-pixel cell over an image of 200 x 150: only the part over the image
  // is made, and it is the part the painter draws. The reference points put a stroke of
  // some glyph across the image in every escapement.
  EnsureGuiApplication();
  constexpr int Cell = 3000;
  const struct {
    int Escapement;
    QPoint Point;
  } Cases[] = {{0, {100, -750}},
               {900, {-750, 75}},
               {1800, {100, 900}},
               {2700, {950, 75}},
               {450, {-500, -500}}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Escapement);
    QImage ByPainter = WhiteImage(200, 150, 300);
    QImage ByPixels = ByPainter.copy();
    for (const TSurfaceKind Kind : {TSurfaceKind::Painter, TSurfaceKind::Image}) {
      OnSurface(Kind, Kind == TSurfaceKind::Painter ? ByPainter : ByPixels, [&](TQtCanvas& Canvas) {
        Canvas.SetBkMode(TBackgroundMode::Transparent);
        Canvas.SetTextAlign(TA_TOP | TA_CENTER);
        const TFontHandle Font = Canvas.CreateFont({"", Cell, Case.Escapement});
        const TFontHandle Previous = Canvas.SelectFont(Font);
        Canvas.TextOut(Case.Point.x(), Case.Point.y(), "4006381");
        Canvas.SelectFont(Previous);
        Canvas.DeleteFont(Font);
      });
    }
    const int Dark = DarkPixels(ByPainter);
    EXPECT_GT(Dark, 0);
    EXPECT_LT(Dark, 200 * 150);
    EXPECT_TRUE(ByPixels == ByPainter);
  }
}

TEST(ImageSurface, AnEmptyImageReportsItsResolutionAndMeasures) {
  EnsureGuiApplication();
  QImage Empty;
  TImageCanvas Canvas(Empty, {300, 200});
  EXPECT_EQ(Canvas.Resolution().X, 300);
  EXPECT_EQ(Canvas.Resolution().Y, 200);
  Canvas.SetFontName("Arial");
  Canvas.SetFontHeight(40);
  EXPECT_GE(Canvas.TextHeight("Ay"), 39);
  Canvas.SetBrushColor(clBlack);
  Canvas.FillRect({0, 0, 10, 10});
  Canvas.TextOut(5, 5, "nothing to draw on");
  EXPECT_TRUE(Empty.isNull());
}

// The drawing runs once, on a surface that measures; the picture gets the same calls.
TEST(BitmapRender, DrawsOnceAndReplaysIntoAWhiteImageWithTheMargin) {
  EnsureGuiApplication();
  int Calls = 0;
  const QImage Bitmap = RenderBitmap(
      [&Calls](TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
        ++Calls;
        EXPECT_EQ(Canvas.Resolution().X, 150);
        EXPECT_EQ(Canvas.Resolution().Y, 150);
        // State set on the surface, fonts by handle and text reach the picture as drawn.
        Canvas.SetBrushColor(clBlack);
        Canvas.FillRect({X, Y, X + 5, Y + 3});
        Canvas.SetBrushStyle(TBrushStyle::bsClear);
        Canvas.FillRect({X, Y + 3, X + 5, Y + 4});  // nothing: a clear brush
        Canvas.SetBrushStyle(TBrushStyle::bsSolid);
        Canvas.SetBkMode(TBackgroundMode::Transparent);
        const TFontHandle Font = Canvas.CreateFont({"DejaVu Sans", -12, 0});
        const TFontHandle Before = Canvas.SelectFont(Font);
        Canvas.SetTextAlign(TA_LEFT | TA_TOP);
        Canvas.TextOut(X + 20, Y, "Hi");
        Canvas.SelectFont(Before);
        Canvas.DeleteFont(Font);
        Size = {40, 14};
      },
      10, {150, 150});
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Bitmap.width(), 60);
  EXPECT_EQ(Bitmap.height(), 34);
  // The bar, and the text right of it: the same pixels as drawn straight on a surface.
  EXPECT_EQ(Bitmap.copy(0, 0, 20, 34), [] {
    QImage Bar(20, 34, QImage::Format_RGB32);
    Bar.fill(Qt::white);
    QPainter(&Bar).fillRect(10, 10, 5, 3, Qt::black);
    return Bar;
  }());
  QImage Direct(60, 34, QImage::Format_RGB32);
  Direct.fill(Qt::white);
  {
    TImageCanvas Canvas(Direct, {150, 150});
    Canvas.SetBkMode(TBackgroundMode::Transparent);
    Canvas.SelectFont(Canvas.CreateFont({"DejaVu Sans", -12, 0}));
    Canvas.TextOut(30, 10, "Hi");
  }
  EXPECT_GT(DarkPixels(Direct), 0);
  EXPECT_EQ(Bitmap.copy(20, 0, 40, 34), Direct.copy(20, 0, 40, 34));
  EXPECT_EQ(Bitmap.pixel(59, 33), qRgb(255, 255, 255));
  EXPECT_EQ(ToUnitsPerInch(Bitmap.dotsPerMeterX()), 150);

  // An error while measuring leaves before any image is made.
  EXPECT_THROW(
      RenderBitmap([](TCanvas&, std::int32_t, std::int32_t, TSize&) { throw EOverflow("no"); }, 10,
                   {96, 96}),
      EOverflow);
}

}  // namespace
