// The symbol model holds a matrix: a stand-in of the tests' own (21 x 21 modules, no
// symbology the library ships) drawn by the real renderer at every rotation into a PNG and
// an SVG, with the quiet zone its layout asks for on all four sides.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "BarsOnlyCanvas.h"
#include "BitmapRender.h"
#include "ImageFile.h"
#include "ImageSurface.h"
#include "Measure.h"
#include "PaperLayout.h"
#include "VectorImage.h"

namespace {

constexpr int Side = 21;
constexpr int QuietModules = 4;

constexpr TSymbolLayout MakeStandInLayout() {
  TSymbolLayout Layout;
  Layout.Matrix = &SquareModules;
  Layout.QuietZone = QuietZoneAround(QuietModules);
  return Layout;
}
constexpr TSymbolLayout StandInLayout = MakeStandInLayout();

// Three finder squares (a dark ring, a light ring, a dark 3 x 3 core) in the corners but the
// bottom-right one, and an uneven pattern elsewhere, so that every turn looks different.
bool StandInDark(int Row, int Column) {
  for (const auto& [Top, Left] : {std::pair{0, 0}, std::pair{0, Side - 7}, std::pair{Side - 7, 0}}) {
    const int R = Row - Top;
    const int C = Column - Left;
    if (R >= 0 && R < 7 && C >= 0 && C < 7) {
      const int Ring = std::min(std::min(R, C), std::min(6 - R, 6 - C));
      return Ring != 1;
    }
  }
  return (Row * 7 + Column * 3 + Row * Column) % 5 < 2;
}

TLLBarcode StandIn(btCodeRotate Rotation) {
  TLLBarcode Barcode;
  Barcode.Params.Rotation = Rotation;
  Barcode.ModuleCount = Side;
  Barcode.RowCount = Side;
  for (int Row = 0; Row < Side; ++Row) {
    for (int Column = 0; Column < Side; ++Column) {
      Barcode.Modules[static_cast<std::size_t>(Row * Side + Column)] = StandInDark(Row, Column) ? 1 : 0;
    }
  }
  Barcode.Layout = &StandInLayout;
  return Barcode;
}

// Which module of the unturned symbol lands on the turned drawing's row and column.
bool TurnedDark(btCodeRotate Rotation, int Row, int Column) {
  switch (Rotation) {
    case rotate_090:  // the symbol's left edge comes to the bottom
      return StandInDark(Column, Side - 1 - Row);
    case rotate_180:
      return StandInDark(Side - 1 - Row, Side - 1 - Column);
    case rotate_270:
      return StandInDark(Side - 1 - Column, Row);
    default:
      return StandInDark(Row, Column);
  }
}

// The picture's module grid (Module pixels each, Margin pixels of quiet zone around it):
// each module's middle pixel as the turned symbol has it, and the quiet zone all light.
void ExpectSymbolInItsQuietZone(const QImage& Picture, btCodeRotate Rotation, int Module, int Margin) {
  const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(Grey.width(), 2 * Margin + Side * Module);
  ASSERT_EQ(Grey.height(), 2 * Margin + Side * Module);
  const auto Dark = [&Grey](int X, int Y) { return Grey.constScanLine(Y)[X] < 128; };
  int Wrong = 0;
  for (int Row = 0; Row < Side; ++Row) {
    for (int Column = 0; Column < Side; ++Column) {
      const int X = Margin + Column * Module + Module / 2;
      const int Y = Margin + Row * Module + Module / 2;
      Wrong += Dark(X, Y) != TurnedDark(Rotation, Row, Column);
    }
  }
  EXPECT_EQ(Wrong, 0) << "modules out of place";
  int DarkInZone = 0;
  for (int Y = 0; Y < Grey.height(); ++Y) {
    for (int X = 0; X < Grey.width(); ++X) {
      const bool InZone = X < Margin || Y < Margin || X >= Grey.width() - Margin || Y >= Grey.height() - Margin;
      DarkInZone += InZone && Dark(X, Y);
    }
  }
  EXPECT_EQ(DarkInZone, 0) << "dark pixels in the quiet zone";
}

TEST(MatrixStandIn, EveryTurnReachesPngAndSvgInsideItsQuietZone) {
  // 0.33 mm at 300 dpi: 3.90 dots, drawn as 4.
  constexpr TResolution Dots = {300, 300};
  constexpr int Module = 4;
  for (const btCodeRotate Rotation : {rotate_000, rotate_090, rotate_180, rotate_270}) {
    SCOPED_TRACE("rotation " + std::to_string(static_cast<int>(Rotation) * 90));
    TLLBarcode Barcode = StandIn(Rotation);

    QImage Empty;
    TImageCanvas Image(Empty, Dots);
    TBarsOnlyCanvas Canvas(Image);
    const TMeasuredDrawing Measured = MeasureEncoded(Barcode, Canvas);
    EXPECT_EQ(Measured.Size.Width, Side * Module);
    EXPECT_EQ(Measured.Size.Height, Side * Module);
    EXPECT_FALSE(Measured.DrawsText);
    const TMargins Margins = PaperMargins(Measured, Dots, Dots.X, TPaperSettings{});
    for (const std::int32_t Margin : {Margins.Left, Margins.Top, Margins.Right, Margins.Bottom}) {
      EXPECT_EQ(Margin, QuietModules * Module);
    }

    const TDrawCallback Draw = [&Barcode, &Margins](TCanvas& Target, std::int32_t X, std::int32_t Y,
                                                     TSize& Size) {
      Barcode.DrawEncoded(Target, X + Margins.Left, Y + Margins.Top, Size);
      Size.Width += Margins.Left + Margins.Right;
      Size.Height += Margins.Top + Margins.Bottom;
    };
    const QByteArray Png = EncodeImage(RenderBitmap(Draw, 0, Dots, QImage::Format_Grayscale8), "png");
    ExpectSymbolInItsQuietZone(QImage::fromData(Png, "PNG"), Rotation, Module, QuietModules * Module);

    const QByteArray Svg = RenderVector(Draw, 0, Dots, "svg");
    QSvgRenderer Vector(Svg);
    ASSERT_TRUE(Vector.isValid());
    const int Whole = (Side + 2 * QuietModules) * Module;
    QImage Raster(Whole, Whole, QImage::Format_RGB32);
    Raster.fill(Qt::white);
    QPainter Painter(&Raster);
    Vector.render(&Painter, QRectF(0, 0, Whole, Whole));
    Painter.end();
    ExpectSymbolInItsQuietZone(Raster, Rotation, Module, QuietModules * Module);
  }
}

// Asked for in modules, the quiet zone of a matrix lies on all four sides; a linear
// symbol's only before and after it.
TEST(MatrixStandIn, AQuietZoneInModulesSurroundsAMatrix) {
  constexpr TResolution Dots = {600, 600};
  TLLBarcode Barcode = StandIn(rotate_000);
  QImage Empty;
  TImageCanvas Image(Empty, Dots);
  TBarsOnlyCanvas Canvas(Image);
  const TMeasuredDrawing Measured = MeasureEncoded(Barcode, Canvas);
  TPaperSettings Paper;
  Paper.QuietZoneModules = 2;
  const TMargins Margins = PaperMargins(Measured, Dots, Dots.X, Paper);
  const std::int32_t Module = Measured.Module;
  EXPECT_EQ(Module, 8);  // 0.33 mm at 600 dpi: 7.80 dots
  EXPECT_EQ(Margins.Left, 2 * Module);
  EXPECT_EQ(Margins.Top, 2 * Module);
  EXPECT_EQ(Margins.Right, 2 * Module);
  EXPECT_EQ(Margins.Bottom, 2 * Module);

  TBarcodeParams Linear;
  Linear.CodeType = CODE128_B;
  Linear.SetCaption("Hello");
  Linear.Rotation = rotate_090;
  const TMargins Turned = PaperMargins(Linear, Dots, Dots.X, Paper);
  EXPECT_EQ(Turned.Left, 0);
  EXPECT_EQ(Turned.Right, 0);
  EXPECT_GT(Turned.Top, 0);
  EXPECT_GT(Turned.Bottom, 0);
}

}  // namespace
