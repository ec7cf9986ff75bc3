// What the window tells the user beyond the barcode: the information strip (what a scanner
// reads, what was changed, the printed size, the preview warning, the error), the scrolling
// barcode panel, the size taken before the paint, shortcuts, tooltips and accessible names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Barcode.h"
#include "Barfrm.h"
#include "BitmapRender.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "Language.h"
#include "ui_Barfrm.h"

namespace {

// A window with every seam caught: nothing is printed, saved, opened or boxed for real.
struct TCaughtWindow {
  TCaughtWindow() {
    Form.ShowInformation = [this](const QString&, const QString& Text) { Informations << Text; };
    Form.OpenDocument = [this](const QUrl& Document) { Opened << Document; };
    Form.RunSaveDialog = [this](QFileDialog&) {
      ++SaveDialogs;
      return false;
    };
    Form.PrintBarcode = [this](TBarcode&) { ++BarcodePrints; };
    Form.PrintTest = [this] { ++TestPrints; };
    Form.PrinterResolution = [this] { return PrintResolution; };
  }

  TDemoForm Form;
  TResolution PrintResolution{600, 600};
  QStringList Informations;
  QList<QUrl> Opened;
  int SaveDialogs = 0;
  int BarcodePrints = 0;
  int TestPrints = 0;
};

class StripTest : public testing::Test {
 public:
  void SetUp() override {
    SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Errors << Text; });
    Window = std::make_unique<TCaughtWindow>();
    Window->Form.show();
    Settle();
  }
  void TearDown() override {
    Window.reset();
    Language.reset();
    SetErrorBoxPresenter({});
  }
  // The window made again in another language.
  void Reopen(TLanguage NewLanguage) {
    Window.reset();
    Language.reset();
    Language = std::make_unique<TWindowLanguage>(NewLanguage);
    ASSERT_EQ(Language->Language(), NewLanguage);
    Window = std::make_unique<TCaughtWindow>();
    Window->Form.show();
    Settle();
  }

  static void Settle() {
    for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
  }
  static void ClickItem(QAbstractButton* Item) {
    QTest::mouseClick(Item, Qt::LeftButton, {}, QPoint(8, Item->height() / 2));
  }
  void Choose(const char* Group, int Item) {
    ClickItem(Form().findChild<QAbstractButton*>(QString::fromLatin1(Group) + QString::number(Item)));
  }
  static void TypeOver(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus();
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
  }

  TDemoForm& Form() { return Window->Form; }
  Ui::TDemoForm& Ui() { return Form().Controls(); }
  TBarcode& Barcode() { return *Form().Barcode1(); }

  // The barcode drawn at a resolution by the bitmap renderer, without margin.
  QImage Rendered(TResolution Resolution) {
    return RenderBitmap([this](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                               TSize& Size) { Barcode().DrawOnCanvas(Canvas, X, Y, &Size); },
                        0, Resolution);
  }

  std::unique_ptr<TWindowLanguage> Language;
  std::unique_ptr<TCaughtWindow> Window;
  QStringList Errors;
};

// Pattern holds one '*' that stands for a figure in millimetres with one decimal.
bool MatchesWithOneFigure(const QString& Pattern, const QString& Text) {
  const QStringList Parts = Pattern.split(u'*');
  if (Parts.size() != 2) return false;
  if (!Text.startsWith(Parts[0]) || !Text.endsWith(Parts[1])) return false;
  const QString Figure = Text.mid(Parts[0].size(), Text.size() - Parts[0].size() - Parts[1].size());
  return QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]$")).match(Figure).hasMatch();
}

// EAN-13 at SC2 and 600 dpi: X is 0.33 mm on whole pixels, round(7.80) = 8 pixels, 0.339 mm.
// The drawing is its 10-module margins, 95 modules and one pixel: 20 * 8 + 95 * 8 + 1 = 921
// pixels; the standard's left zone of 11 modules adds 1 module (the right one of 7 is inside
// the margin): 929 pixels, 39.33 mm. Code 128 "Hello" is 90 modules without a margin of
// its own, so both 10-module zones are added: 90 * 8 + 1 + 20 * 8 = 881 pixels, 37.30 mm.
TEST_F(StripTest, TellsWhatAScannerReadsWhatWasChangedAndThePrintedSize) {
  struct Case {
    const char* Name;
    int Type;  // item of the symbology group
    QString Text;
    QString AddOn;
    std::function<void(StripTest&)> Extra;
    int PrintDpi;
    QString Readout;
    QString Changes;
    QString Size;
  };
  const auto None = [](StripTest&) {};
  const std::vector<Case> Cases = {
      {"clean EAN-13", 1, "400638133393", "", None, 600, "A scanner reads: EAN-13 4006381333931",
       "Encoded as typed.", "Printed at 600 dpi: 39.3 × * mm with quiet zones, X = 0.339 mm"},
      {"letters on EAN-13", 1, "ABC-123", "", None, 600, "A scanner reads: EAN-13 0000123000000",
       "Changed: 4 characters an EAN-13 cannot carry became 0; 5 zeros added to make 12 digits.",
       "Printed at 600 dpi: 39.3 × * mm with quiet zones, X = 0.339 mm"},
      {"a wrong check digit", 1, "4006381333932", "", None, 600, "A scanner reads: EAN-13 4006381333931",
       "Changed: check digit 2 replaced by 1.", "Printed at 600 dpi: 39.3 × * mm with quiet zones, X = 0.339 mm"},
      // The add-on starts at module 104 and has 20 modules and a light one after them; its own
      // right zone of 5 lies inside the margin: 20 * 8 + 125 * 8 + 1 + 8 = 1169 pixels, 49.49 mm.
      {"a letter in the add-on", 1, "400638133393", "12a", None, 600,
       "A scanner reads: EAN-13 4006381333931 + 12", "Changed: add-on 12a read as 12.",
       "Printed at 600 dpi: 49.5 × * mm with quiet zones, X = 0.339 mm"},
      // 104 + 47 + 1 modules, both zones inside the margins: 20 * 8 + 152 * 8 + 1 = 1377 pixels.
      {"UPC-A with a five-digit add-on", 2, "03600029145", "52495", None, 600,
       "A scanner reads: UPC-A 036000291452 + 52495", "Encoded as typed.",
       "Printed at 600 dpi: 58.3 × * mm with quiet zones, X = 0.339 mm"},
      {"an add-on where none is carried", 8, "Hello", "12", None, 600, "A scanner reads: Code 128 Hello",
       "Changed: add-on 12 left out: only EAN-13 and UPC-A carry one.",
       "Printed at 600 dpi: 37.3 × * mm with quiet zones, X = 0.339 mm"},
      {"a lone add-on digit", 1, "400638133393", "7", None, 600, "A scanner reads: EAN-13 4006381333931",
       "Changed: add-on 7 left out: an add-on has 2 or 5 digits.",
       "Printed at 600 dpi: 39.3 × * mm with quiet zones, X = 0.339 mm"},
      {"Code 128 B", 8, "Hello", "", None, 600, "A scanner reads: Code 128 Hello", "Encoded as typed.",
       "Printed at 600 dpi: 37.3 × * mm with quiet zones, X = 0.339 mm"},
      {"Code 128 B turned a quarter: the zones run down the page", 8, "Hello", "",
       [](StripTest& Test) { Test.Choose("RGRotation_", 1); }, 600, "A scanner reads: Code 128 Hello",
       "Encoded as typed.", "Printed at 600 dpi: * × 37.3 mm with quiet zones, X = 0.339 mm"},
      // True size: 0.33 mm is 7.795 pixels; the last bar starts at round(89 * 7.795) = 694
      // and is 8 wide: 703 pixels, and 20 modules of zone are 155.9 more: 36.36 mm.
      {"true size keeps X exact", 8, "Hello", "", [](StripTest& Test) { Test.Ui().CB_ZoomSize->click(); },
       600, "A scanner reads: Code 128 Hello", "Encoded as typed.",
       "Printed at 600 dpi: 36.4 × * mm with quiet zones, X = 0.330 mm"},
      // High density halves X: round(3.90) = 4 pixels, 90 * 4 + 1 + 20 * 4 = 441 pixels.
      {"high density halves X", 8, "Hello", "", [](StripTest& Test) { Test.Ui().CB_HighDensity->click(); },
       600, "A scanner reads: Code 128 Hello", "Encoded as typed.",
       "Printed at 600 dpi: 18.7 × * mm with quiet zones, X = 0.169 mm"},
      // Code 39 "*ABC*" is 80 modules, the last a light gap after the stop character, so
      // the zone behind the bars lacks only 9 modules: 80 * 8 + 1 + (10 + 9) * 8 = 793
      // pixels, 33.57 mm (counting the gap as bar would give 801 pixels, 33.91 mm).
      {"Code 39 measured from its last bar", 4, "ABC", "", None, 600, "A scanner reads: Code 39 ABC",
       "Encoded as typed.", "Printed at 600 dpi: 33.6 × * mm with quiet zones, X = 0.339 mm"},
      // 300 dpi: round(3.90) = 4 pixels, the same 441 pixels, now 37.34 mm.
      {"the default printer's resolution", 8, "Hello", "", None, 300, "A scanner reads: Code 128 Hello",
       "Encoded as typed.", "Printed at 300 dpi: 37.3 × * mm with quiet zones, X = 0.339 mm"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    Window = std::make_unique<TCaughtWindow>();
    Window->PrintResolution = {Row.PrintDpi, Row.PrintDpi};
    Form().show();
    Choose("RGCodetyp_", Row.Type);
    TypeOver(Ui().Edit1, Row.Text);
    TypeOver(Ui().Edit2, Row.AddOn);
    Row.Extra(*this);
    EXPECT_EQ(Ui().ReadoutLabel->text(), Row.Readout);
    EXPECT_EQ(Ui().ChangesLabel->text(), Row.Changes);
    EXPECT_EQ(Ui().ChangesLabel->styleSheet().contains(QStringLiteral("#a04000")), !Form().Facts().Changes.isEmpty())
        << "a change is a warning, in amber";
    EXPECT_TRUE(MatchesWithOneFigure(Row.Size, Ui().SizeLabel->text())) << Ui().SizeLabel->text().toStdString();

    // The other side of the drawing has no zone: it is the drawing's own extent.
    const QImage Print = Rendered(Window->PrintResolution);
    const bool Turned = Barcode().Bar_Rotation() == rotate_090;
    const double Across = (Turned ? Print.width() : Print.height()) * 25.4 / Row.PrintDpi;
    EXPECT_NEAR(Turned ? Form().Facts().PrintedWidthMM : Form().Facts().PrintedHeightMM, Across, 1e-9);
  }
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StripTest, AnEncodingErrorShowsInRedWhileItStandsAndTheBoxRuleStays) {
  Choose("RGCodetyp_", 8);
  TypeOver(Ui().Edit1, QStringLiteral("ok"));
  ASSERT_EQ(Ui().ReadoutLabel->text(), QStringLiteral("A scanner reads: Code 128 ok"));
  QTest::sendKeyEvent(QTest::Click, Ui().Edit1, Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
  EXPECT_EQ(Ui().ReadoutLabel->text(), QStringLiteral("RovizIZ: Code128 error."));
  EXPECT_TRUE(Ui().ReadoutLabel->styleSheet().contains(QStringLiteral("#c00000")));
  EXPECT_EQ(Ui().ChangesLabel->text(), QString());
  EXPECT_EQ(Ui().SizeLabel->text(), QString());
  EXPECT_EQ(Ui().NoticeLabel->text(), QString());
  Settle();
  EXPECT_EQ(Errors, QStringList{QStringLiteral("RovizIZ: Code128 error.")}) << "one box, from the paint";

  QTest::keyClick(Ui().Edit1, Qt::Key_Backspace);
  EXPECT_EQ(Ui().ReadoutLabel->text(), QStringLiteral("A scanner reads: Code 128 ok"));
  EXPECT_TRUE(Ui().ReadoutLabel->styleSheet().isEmpty());
  Settle();
  EXPECT_EQ(Errors.size(), 1);
}

// The preview at the offscreen screen's 96 dpi. Uneven bars still scan; what cannot is a
// pattern whose widths no longer tell modules apart. SC2 draws 1.25-pixel modules as one
// pixel each, even; at true size they fall 1 and 2 pixels wide for one module and 2 and 3
// for two, alike. SC6 at true size (1.87 pixels) lets the widths meet likewise, SC5 (1.68)
// and SC9 (2.49) do not; width reduce takes a pixel off every bar alike.
TEST_F(StripTest, WarnsOnlyWhenThePreviewsBarsCannotScan) {
  ASSERT_EQ(Barcode().logicalDpiX(), 96);
  const QString Warning = QString::fromLatin1(PreviewCannotScanWarning);
  struct Case {
    const char* Name;
    int Width;  // item of the module width group
    bool ZoomSize;
    bool WidthReduce;
    bool Warned;
  };
  const Case Cases[] = {
      {"SC2, one-pixel bars", 2, false, false, false},
      {"SC5, two-pixel bars", 5, false, false, false},
      {"SC9 at true size, uneven spaces", 9, true, false, false},
      {"SC9 with width reduce", 9, false, true, false},
      {"SC5 at true size", 5, true, false, false},
      {"SC2 at true size", 2, true, false, true},
      {"SC6 at true size", 6, true, false, true},
      {"SC6 at true size with width reduce", 6, true, true, true},
  };
  // Code 128 has no GS1 table: the line says nothing of the print.
  Choose("RGCodetyp_", 8);
  TypeOver(Ui().Edit1, QStringLiteral("Mervane 2026"));
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    Choose("RGModulewidth_", Row.Width);
    Ui().CB_ZoomSize->setChecked(Row.ZoomSize);
    Ui().CB_WidthReduce->setChecked(Row.WidthReduce);
    EXPECT_EQ(Ui().NoticeLabel->text(), Row.Warned ? Warning : QString());
  }
  // Turning the barcode does not change what its bars look like.
  Choose("RGModulewidth_", 2);
  Ui().CB_ZoomSize->setChecked(true);
  Ui().CB_WidthReduce->setChecked(false);
  Choose("RGRotation_", 1);
  EXPECT_EQ(Ui().NoticeLabel->text(), Warning);

  // On a coarse screen true size leaves some bars no pixel at all; rounded modules keep one.
  Choose("RGRotation_", 0);
  Choose("RGModulewidth_", 0);
  const TBarcodeFacts Coarse = DescribeBarcode(Barcode(), "", {600, 600}, {30, 30});
  EXPECT_EQ(Coarse.NarrowestBarPixels, 0);
  EXPECT_TRUE(Coarse.PreviewCannotScan());
  // A bar gone is enough on its own, whatever the widths of the rest.
  TBarcodeFacts BarGone = Coarse;
  BarGone.WidthsConfused = false;
  EXPECT_TRUE(BarGone.PreviewCannotScan());
  Ui().CB_ZoomSize->setChecked(false);
  const TBarcodeFacts Rounded = DescribeBarcode(Barcode(), "", {600, 600}, {30, 30});
  EXPECT_EQ(Rounded.NarrowestBarPixels, 1);
  EXPECT_FALSE(Rounded.PreviewCannotScan());
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StripTest, TheStartUpBarcodeShowsNoWarning) {
  for (const TResolution Printer : {TResolution{600, 600}, TResolution{300, 300}}) {
    SCOPED_TRACE(Printer.X);
    Window = std::make_unique<TCaughtWindow>();
    Window->PrintResolution = Printer;
    Form().show();
    Settle();
    EXPECT_EQ(Ui().NoticeLabel->text(), QString());
    EXPECT_TRUE(Ui().ChangesLabel->styleSheet().isEmpty());
    EXPECT_FALSE(Ui().SizeLabel->text().isEmpty()) << "the strip was filled";
  }
}

// EAN-13 against its point-of-sale row: X from 0.264 to 0.660 mm, bars at least 18.28 mm.
// At 600 dpi X is rounded to whole pixels: SC0 is round(6.38) = 6, 0.254 mm; SC9 is
// round(15.59) = 16, 0.677 mm, and true size keeps it at the bound, 0.660 mm. At 1200 dpi
// SC0 is round(12.76) = 13 pixels, 0.275 mm. Bars shrink with X and with the height.
TEST_F(StripTest, WarnsWhenThePrintFallsOutsideItsGS1Table) {
  struct Case {
    const char* Name;
    int Type;  // item of the symbology group
    int Width;  // item of the module width group
    bool ZoomSize;
    int HeightPercent;
    int PrintDpi;
    QString Warning;
  };
  const QString Table = QStringLiteral("Outside the GS1 table: ");
  const QString Smallest = QStringLiteral("the smallest for EAN-13 at the point of sale");
  const QString Lowest = QStringLiteral("the lowest for EAN-13 at the point of sale");
  const Case Cases[] = {
      {"nominal X", 1, 2, false, 100, 600, {}},
      {"X below, and with it the bars", 1, 0, false, 100, 600,
       Table + "X 0.254 mm is below 0.264 mm, " + Smallest + "; bars of 17.27 mm are lower than 18.28 mm, " + Lowest},
      {"the same X at 1200 dpi meets the table", 1, 0, false, 100, 1200, {}},
      {"X above", 1, 9, false, 100, 600,
       Table + "X 0.677 mm is above 0.660 mm, the largest for EAN-13 at the point of sale"},
      {"X at the largest", 1, 9, true, 100, 600, {}},
      {"bars just above the lowest", 1, 2, false, 85, 600, {}},
      {"bars below the lowest", 1, 2, false, 80, 600,
       Table + "bars of 18.03 mm are lower than 18.28 mm, " + Lowest},
      {"Code 128 has no GS1 table", 8, 0, false, 50, 600, {}},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    Window = std::make_unique<TCaughtWindow>();
    Window->PrintResolution = {Row.PrintDpi, Row.PrintDpi};
    Form().show();
    Choose("RGCodetyp_", Row.Type);
    TypeOver(Ui().Edit1, Row.Type == 1 ? QStringLiteral("400638133393") : QStringLiteral("Hello"));
    Choose("RGModulewidth_", Row.Width);
    Ui().CB_ZoomSize->setChecked(Row.ZoomSize);
    Ui().SE_HeightPerCent->setValue(Row.HeightPercent);
    ASSERT_EQ(Barcode().Bar_HeightPercent(), Row.HeightPercent);
    EXPECT_EQ(Ui().NoticeLabel->text(), Row.Warning);
    // Two sentences run past the strip's edge: the tooltip has them whole while they stand,
    // and says what the line is for when it is empty.
    if (Row.Warning.isEmpty()) {
      EXPECT_TRUE(Ui().NoticeLabel->toolTip().startsWith(QStringLiteral("A print outside the GS1 table")));
    } else {
      EXPECT_EQ(Ui().NoticeLabel->toolTip(), Row.Warning);
    }
    // The judgement measures the X the size line states.
    const QString X = QStringLiteral("X = %1 mm").arg(Form().Facts().ModuleMM, 0, 'f', 3);
    EXPECT_TRUE(Ui().SizeLabel->text().endsWith(X)) << Ui().SizeLabel->text().toStdString();
    if (Row.Warning.contains(QStringLiteral("X 0."))) {
      EXPECT_TRUE(Row.Warning.contains(QStringLiteral("X ") + X.mid(4)));
    }
  }
  EXPECT_TRUE(Errors.isEmpty());
}

// The control takes its new size with the change, before anything is painted: the first
// frame shows the whole barcode, not the new one clipped to the old size.
TEST_F(StripTest, TheBarcodeHasItsNewSizeBeforeThePaint) {
  struct Case {
    const char* Name;
    std::function<void(StripTest&)> Act;
  };
  const Case Cases[] = {
      {"a character typed", [](StripTest& Test) { QTest::keyClicks(Test.Ui().Edit1, QStringLiteral("12")); }},
      {"a character deleted", [](StripTest& Test) { QTest::keyClick(Test.Ui().Edit1, Qt::Key_Backspace); }},
      {"Code 128 B", [](StripTest& Test) { Test.Choose("RGCodetyp_", 8); }},
      {"a quarter turn", [](StripTest& Test) { Test.Choose("RGRotation_", 1); }},
      {"SC9", [](StripTest& Test) { Test.Choose("RGModulewidth_", 9); }},
      {"height 105 %", [](StripTest& Test) { Test.Ui().SE_HeightPerCent->stepUp(); }},
      {"text off", [](StripTest& Test) { Test.Ui().CB_HumanReadable->click(); }},
  };
  Ui().Edit1->setFocus();
  QTest::keyClick(Ui().Edit1, Qt::Key_End);
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    const QSize Before = Barcode().size();
    Row.Act(*this);
    // No event has been processed since the change.
    const QImage Drawing = Rendered({Barcode().logicalDpiX(), Barcode().logicalDpiY()});
    EXPECT_EQ(Barcode().size(), Drawing.size());
    EXPECT_NE(Barcode().size(), Before) << "the row must change the size";
  }

  // The first frame after typing scans as the new text.
  Choose("RGRotation_", 0);
  Choose("RGModulewidth_", 2);
  TypeOver(Ui().Edit1, QStringLiteral("Mervane"));
  QTest::keyClicks(Ui().Edit1, QStringLiteral(" 2026"));
  const QImage Frame = Barcode().grab().toImage();
  QImage Framed(Frame.width() + 40, Frame.height() + 40, QImage::Format_RGB32);
  Framed.fill(Qt::white);
  QPainter(&Framed).drawImage(20, 20, Frame);
  EXPECT_EQ(ScanImage(Framed, {CODE128_B}).Text, "Mervane 2026");
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StripTest, TheBarcodePanelScrollsToALargeBarcodeAndKeepsItsPlace) {
  QScrollArea& Panel = *Ui().BarcodePanel;
  const QPoint Place = Ui().Panel3->mapTo(&Form(), QPoint(232, 23));
  EXPECT_EQ(Barcode().mapTo(&Form(), QPoint(0, 0)), Place);
  EXPECT_FALSE(Panel.verticalScrollBar()->isVisible());
  EXPECT_FALSE(Panel.horizontalScrollBar()->isVisible());

  // 50 characters of Code 128 at SC9, a quarter turn: far taller than the panel.
  Choose("RGCodetyp_", 8);
  TypeOver(Ui().Edit1, QString(50, u'M'));
  Choose("RGModulewidth_", 9);
  Choose("RGRotation_", 1);
  Settle();
  ASSERT_GT(Barcode().height(), Panel.viewport()->height());
  EXPECT_EQ(Barcode().pos(), QPoint(232, 23));
  EXPECT_EQ(Barcode().mapTo(&Form(), QPoint(0, 0)), Place) << "not scrolled yet";
  QScrollBar& Down = *Panel.verticalScrollBar();
  EXPECT_TRUE(Down.isVisible());
  Down.setValue(Down.maximum());
  Settle();
  // Scrolled to the end, the barcode's last row and a margin below it are in view.
  const QPoint LastRow = Barcode().mapTo(Panel.viewport(), QPoint(0, Barcode().height() - 1));
  EXPECT_TRUE(Panel.viewport()->rect().contains(LastRow));
  EXPECT_GT(Panel.viewport()->height() - LastRow.y(), 1);

  // Wider than the panel: a quarter turn back, true to the window's width.
  Choose("RGRotation_", 0);
  Settle();
  ASSERT_GT(232 + Barcode().width(), Panel.viewport()->width());
  EXPECT_TRUE(Panel.horizontalScrollBar()->isVisible());
  Panel.horizontalScrollBar()->setValue(Panel.horizontalScrollBar()->maximum());
  Settle();
  const int LastColumn = Barcode().mapTo(Panel.viewport(), QPoint(Barcode().width() - 1, 0)).x();
  EXPECT_GE(LastColumn, 0);
  EXPECT_LT(LastColumn, Panel.viewport()->width() - 1);

  // Small again: no scroll bars, the barcode back at its place.
  TypeOver(Ui().Edit1, QStringLiteral("M"));
  Choose("RGModulewidth_", 2);
  Settle();
  EXPECT_FALSE(Panel.verticalScrollBar()->isVisible());
  EXPECT_FALSE(Panel.horizontalScrollBar()->isVisible());
  EXPECT_EQ(Barcode().mapTo(&Form(), QPoint(0, 0)), Place);
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StripTest, TheStripLiesUnderTheBarcodePanelAndTheWindowGrowsByIt) {
  Form().resize(529, 388 + TDemoForm::InfoStripHeight);
  Settle();
  // Everything above keeps its place; the strip takes the panel's last rows.
  EXPECT_EQ(Ui().Panel3->geometry(), QRect(0, 273, 529, 115 + TDemoForm::InfoStripHeight));
  EXPECT_EQ(Ui().BarcodePanel->geometry(), QRect(0, 0, 529, 115));
  const QRect Strip = Ui().InfoStrip->geometry();
  EXPECT_EQ(Strip.top(), 115);
  EXPECT_LE(Strip.bottom(), Ui().Panel3->height() - 1);
  for (QLabel* Line : {Ui().ReadoutLabel, Ui().ChangesLabel, Ui().SizeLabel, Ui().NoticeLabel}) {
    SCOPED_TRACE(Line->objectName().toStdString());
    EXPECT_TRUE(Ui().InfoStrip->contentsRect().contains(Line->geometry()));
    EXPECT_GE(Line->height(), Line->fontMetrics().height());
  }
}

TEST_F(StripTest, ShortcutsRunTheCommandsFromAnywhereInTheWindow) {
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  struct Case {
    const char* Name;
    QKeySequence Keys;
    std::function<int(const TCaughtWindow&)> Count;
  };
  const Case Cases[] = {
      {"F1 help", QKeySequence(Qt::Key_F1), [](const TCaughtWindow& W) { return int(W.Opened.size()); }},
      {"Ctrl+P print", QKeySequence(Qt::CTRL | Qt::Key_P), [](const TCaughtWindow& W) { return W.BarcodePrints; }},
      {"Ctrl+T test page", QKeySequence(Qt::CTRL | Qt::Key_T), [](const TCaughtWindow& W) { return W.TestPrints; }},
      {"Ctrl+Shift+C copy", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
       [](const TCaughtWindow& W) { return int(W.Informations.size()); }},
      {"Ctrl+S save", QKeySequence(Qt::CTRL | Qt::Key_S), [](const TCaughtWindow& W) { return W.SaveDialogs; }},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    for (QWidget* Focus : std::initializer_list<QWidget*>{Ui().Edit1, Ui().CB_ZoomSize, Ui().SpeedButton1}) {
      SCOPED_TRACE(Focus->objectName().toStdString());
      Focus->setFocus();
      const int Before = Row.Count(*Window);
      QTest::keySequence(Focus, Row.Keys);
      Settle();
      EXPECT_EQ(Row.Count(*Window), Before + 1);
    }
  }
  EXPECT_EQ(Ui().Edit1->text(), QStringLiteral("0123456789")) << "no key reached the edit";
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StripTest, EveryControlHasAnEnglishAccessibleNameAndATooltip) {
  int Controls = 0;
  for (QWidget* Widget : Form().findChildren<QWidget*>()) {
    const QString Name = Widget->objectName();
    if (Name.isEmpty() || Name.startsWith(QStringLiteral("qt_"))) continue;  // Qt's own parts
    if (Widget->window() != &Form()) continue;                                // the save dialog's
    const bool Control = qobject_cast<QAbstractButton*>(Widget) || qobject_cast<QLineEdit*>(Widget) ||
                         qobject_cast<QAbstractSpinBox*>(Widget) || qobject_cast<QGroupBox*>(Widget) ||
                         qobject_cast<QLabel*>(Widget) || qobject_cast<QAbstractScrollArea*>(Widget) ||
                         qobject_cast<QComboBox*>(Widget) || qobject_cast<TBarcode*>(Widget);
    if (!Control) continue;
    ++Controls;
    SCOPED_TRACE(Name.toStdString());
    EXPECT_FALSE(Widget->accessibleName().isEmpty());
    EXPECT_FALSE(Widget->toolTip().isEmpty());
    for (const QString& Text : {Widget->accessibleName(), Widget->toolTip()}) {
      EXPECT_TRUE(std::all_of(Text.begin(), Text.end(), [](QChar C) { return C.unicode() < 0x2000; }))
          << Text.toStdString();
    }
  }
  // 5 buttons, 3 groups of 10, 4 and 10 items, 2 edits, a spin box, 4 check boxes, 3 labels,
  // the barcode, its panel and the strip's 4 lines; the print dialog's, paper save, reset and
  // zoom buttons, the list of more types and the options row's 2 lists, spin box, 4 check
  // boxes and edit.
  EXPECT_EQ(Controls, 5 + 3 + 24 + 2 + 1 + 4 + 3 + 1 + 1 + 4 + 1 + 3 + 1 + 2 + 1 + 4 + 1);

  // The buttons' tooltips name their shortcuts; the Chinese captions stay as they were.
  const std::pair<QAbstractButton*, const char*> Buttons[] = {
      {Ui().SpeedButton1, "Ctrl+P"}, {Ui().SpeedButton2, "Ctrl+T"}, {Ui().SpeedButton3, "Ctrl+Shift+C"},
      {Ui().SpeedButton4, "Ctrl+S"}, {Ui().SpeedButton5, "F1"},
      {Form().findChild<QAbstractButton*>(QStringLiteral("TB_PrintDialog")), "Ctrl+Shift+P"}};
  for (const auto& [Button, Keys] : Buttons) {
    SCOPED_TRACE(Keys);
    EXPECT_TRUE(Button->toolTip().contains(QString::fromLatin1(Keys)));
    EXPECT_EQ(Button->focusPolicy(), Qt::TabFocus);
  }
  Reopen(TLanguage::Chinese);
  EXPECT_EQ(Ui().SpeedButton1->text(), QStringLiteral("打印"));
}

TEST_F(StripTest, AFocusedToolbarButtonRunsOnTheSpaceBar) {
  Reopen(TLanguage::Chinese);
  Ui().SpeedButton3->setFocus();
  QTest::keyClick(Ui().SpeedButton3, Qt::Key_Space);
  Settle();
  EXPECT_EQ(Window->Informations, QStringList{QStringLiteral("条形码图片已经复制到剪贴板啦！")});
}

}  // namespace
