// The preview's zoom: 100 % at start-up, the barcode where it always stood; fitted, as large
// as the panel holds it in whole pixels a module, centred, growing with the window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "PreviewZoom.h"
#include "WindowFixture.h"
#include "ui_Barfrm.h"

namespace {

TEST(FittingScale, IsTheLargestWholeMultipleOrTheFractionThatFits) {
  struct Case {
    QSize Drawing;
    QSize Room;
    double Scale;
  };
  const Case Cases[] = {
      {{69, 66}, {513, 99}, 1},      // the start-up barcode, already as high as it may be
      {{69, 66}, {513, 200}, 3},     // 3.03 in height: three, not the fraction
      {{69, 66}, {138, 132}, 2},     // exactly twice
      {{1000, 50}, {500, 99}, 0.5},  // wider than the room: shrunk
      {{100, 400}, {600, 100}, 0.25}, {{0, 0}, {500, 99}, 1},  // nothing drawn
  };
  for (const Case& Row : Cases) {
    EXPECT_DOUBLE_EQ(FittingScale(Row.Drawing, Row.Room), Row.Scale)
        << Row.Drawing.width() << "x" << Row.Drawing.height() << " in " << Row.Room.width() << "x"
        << Row.Room.height();
  }
}

class ZoomTest : public WindowFixture<> {
 public:
  QScrollArea& Panel() { return *Form->Controls().BarcodePanel; }
  QSize Natural() {
    const std::optional<TSize> Size = Barcode().DrawingSize();
    return Size ? QSize(Size->Width, Size->Height) : QSize();
  }
  // The barcode lies whole inside the panel, as far from its left as from its right edge.
  void ExpectCentredInPanel() {
    const QRect Shown(Barcode().mapTo(&Panel(), QPoint(0, 0)), Barcode().size());
    EXPECT_TRUE(QRect(QPoint(0, 0), Panel().size()).contains(Shown));
    EXPECT_LE(std::abs(Shown.left() - (Panel().width() - Shown.right() - 1)), 1);
    EXPECT_LE(std::abs(Shown.top() - (Panel().height() - Shown.bottom() - 1)), 1);
    EXPECT_FALSE(Panel().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Panel().verticalScrollBar()->isVisible());
  }

 protected:
  // The start-up size, whatever the platform's default.
  void Arrange() override { Form->resize(529, 388 + TDemoForm::InfoStripHeight); }
};

TEST_F(ZoomTest, FitGrowsWithTheWindowAndOneHundredPercentReturnsToTheStartUpPlace) {
  TPreviewZoom& Zoom = Form->Zoom();
  const QSize Own = Barcode().size();
  EXPECT_EQ(Zoom.Zoom(), TZoom::Actual);
  EXPECT_FALSE(Zoom.isChecked());
  EXPECT_EQ(Barcode().pos(), QPoint(232, 23));
  EXPECT_EQ(Own, Natural());

  Zoom.click();
  Settle();
  EXPECT_EQ(Zoom.Zoom(), TZoom::Fit);
  EXPECT_EQ(Barcode().size(), Own * Barcode().PreviewScale());
  ExpectCentredInPanel();

  // A taller window: a whole multiple more, the bars still scanning.
  Form->resize(800, 700);
  Settle();
  const double Taller = Barcode().PreviewScale();
  EXPECT_GE(Taller, 3);
  EXPECT_EQ(Taller, static_cast<int>(Taller));
  EXPECT_EQ(Barcode().size(), Own * Taller);
  ExpectCentredInPanel();
  EXPECT_EQ(ScanScreen(CODE128_C).Text, "0123456789");

  // A new text is fitted as it is typed.
  QTest::keyClicks(Form->Controls().Edit1, QStringLiteral("0123456789"));
  Settle();
  EXPECT_EQ(Barcode().size(), QSize(Natural() * Barcode().PreviewScale()));
  ExpectCentredInPanel();

  Zoom.click();
  Settle();
  EXPECT_EQ(Barcode().PreviewScale(), 1);
  EXPECT_EQ(Barcode().pos(), QPoint(232, 23));
  EXPECT_EQ(Barcode().size(), Natural());
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ZoomTest, FitShrinksABarcodeLargerThanThePanelSoThatNothingScrolls) {
  Form->Controls().RGCodetyp_8->click();
  Form->Controls().RGModulewidth_9->click();
  Form->Controls().Edit1->setText(QString(40, QLatin1Char('W')));
  Settle();
  ASSERT_GT(Natural().width(), Panel().width());
  EXPECT_TRUE(Panel().horizontalScrollBar()->isVisible());
  Form->Zoom().click();
  Settle();
  EXPECT_LT(Barcode().PreviewScale(), 1);
  ExpectCentredInPanel();
}

}  // namespace
