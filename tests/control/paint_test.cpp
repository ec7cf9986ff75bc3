// Painting the control: it takes the size of its drawing, and an encoding error is drawn
// as nothing and reported once per change that caused it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "Barcode.h"
#include "ErrorBox.h"
#include "QtSurface.h"

namespace {

// Shows a barcode in a window and collects what would go to the error box.
class PaintTest : public testing::Test {
 protected:
  void SetUp() override {
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Reports << Text; });
    Window.resize(800, 600);
    Barcode = new TBarcode(&Window);
    Window.show();
    Settle();
  }
  void TearDown() override { SetErrorBoxPresenter({}); }

  // Lets every queued paint, resize and report run.
  static void Settle() {
    for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
  }

  // The output size the same drawing has on an image at the widget's resolution.
  TSize Measured() {
    QImage Image(1, 1, QImage::Format_RGB32);
    Image.setDotsPerMeterX(qRound(Barcode->logicalDpiX() / 0.0254));
    Image.setDotsPerMeterY(qRound(Barcode->logicalDpiY() / 0.0254));
    QPainter Painter(&Image);
    TQtCanvas Canvas(Painter);
    TSize Size;
    Barcode->DrawOnCanvas(Canvas, 0, 0, &Size);
    return Size;
  }

  static int DarkPixels(const QImage& Image) {
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y) {
      for (int X = 0; X < Image.width(); ++X) Count += qGray(Image.pixel(X, Y)) < 128;
    }
    return Count;
  }

  QWidget Window;
  TBarcode* Barcode = nullptr;
  QStringList Reports;
};

TEST_F(PaintTest, AfterAPaintTheControlHasTheOutputSizeSwappedForAQuarterTurn) {
  const TSize Upright = Measured();
  EXPECT_EQ(Barcode->size(), QSize(Upright.Width, Upright.Height));
  EXPECT_NE(Barcode->size(), QSize(69, 66));

  Barcode->setBar_Rotation(rotate_090);
  Settle();
  EXPECT_EQ(Barcode->size(), QSize(Upright.Height, Upright.Width));
  EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(PaintTest, AutoSizeOffKeepsTheBounds) {
  Barcode->setAutoSize(false);
  Barcode->resize(40, 30);
  Barcode->setBar_CodeType(EAN_13);
  Settle();
  EXPECT_EQ(Barcode->size(), QSize(40, 30));

  Barcode->setAutoSize(true);
  Settle();
  const TSize Full = Measured();
  EXPECT_EQ(Barcode->size(), QSize(Full.Width, Full.Height));
}

TEST_F(PaintTest, EveryAcceptedAssignmentRepaintsEvenWithTheSameValue) {
  struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
      Paints += Event->type() == QEvent::Paint;
      return false;
    }
  } Counter;
  Barcode->installEventFilter(&Counter);
  Barcode->setBar_HeightPercent(Barcode->Bar_HeightPercent());
  Settle();
  EXPECT_GE(Counter.Paints, 1);

  Counter.Paints = 0;
  try {
    Barcode->setBar_HeightPercent(201);
  } catch (const EOverflow&) {
  }
  Settle();
  EXPECT_EQ(Counter.Paints, 0) << "a refused value repaints nothing";
  Barcode->removeEventFilter(&Counter);
}

TEST_F(PaintTest, EncodingErrorIsReportedOncePerChangeDrawsNothingAndKeepsTheSize) {
  Barcode->setBar_CodeType(CODE128_B);
  Settle();
  const QSize Before = Barcode->size();

  Barcode->setBar_Caption("caf\xE9");
  Settle();
  ASSERT_EQ(Reports, QStringList{"RovizIZ: Code128 error."});
  EXPECT_EQ(Barcode->size(), Before);
  EXPECT_EQ(DarkPixels(Barcode->grab().toImage()), 0);

  // Repaints caused by the box or an expose report nothing new.
  Barcode->repaint();
  Window.repaint();
  Settle();
  EXPECT_EQ(Reports.size(), 1);
  EXPECT_EQ(Barcode->Bar_Caption(), "caf\xE9") << "the invalid text stays stored";

  // The next change that still fails reports again.
  Barcode->setBar_Caption("caf\xE9\xE9");
  Settle();
  EXPECT_EQ(Reports.size(), 2);

  // A valid text paints again.
  Barcode->setBar_Caption("cafe");
  Settle();
  EXPECT_EQ(Reports.size(), 2);
  const TSize Valid = Measured();
  EXPECT_EQ(Barcode->size(), QSize(Valid.Width, Valid.Height));
  EXPECT_GT(DarkPixels(Barcode->grab().toImage()), 0);
}

}  // namespace
