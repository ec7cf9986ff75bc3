// Printing for real: the window's two print commands through a CUPS scheduler of the
// test's own into its PDF queue, whose pages are rasterised and scanned. Run by
// print_e2e.sh, which starts the scheduler and says where its jobs appear
// (MERVANE_PRINT_OUTPUT: a file per job, complete once it has its name).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <ZXing/ReadBarcode.h>
#include <algorithm>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "PrintDialog.h"

namespace {

constexpr int RasterDpi = 600;
constexpr double PixelsPerMM = RasterDpi / 25.4;

QString OutputFolder() { return qEnvironmentVariable("MERVANE_PRINT_OUTPUT"); }

QStringList Pdfs() {
  QStringList Jobs = QDir(OutputFolder()).entryList(QDir::Files, QDir::Time);
  Jobs.removeIf([](const QString& Name) { return Name.endsWith(QStringLiteral(".part")); });
  return Jobs;
}

// Waits for the PDF printer to write a file that was not there before.
QString AwaitNewPdf(const QStringList& Before) {
  QElapsedTimer Clock;
  Clock.start();
  while (Clock.elapsed() < 90000) {
    for (const QString& Name : Pdfs()) {
      if (Before.contains(Name)) continue;
      const QString Path = QDir(OutputFolder()).filePath(Name);
      const qint64 Size = QFileInfo(Path).size();
      QThread::msleep(500);  // the backend may still be writing it
      if (Size > 0 && QFileInfo(Path).size() == Size) return Path;
    }
    QThread::msleep(200);
  }
  return {};
}

QImage Rasterise(const QString& Pdf, QTemporaryDir& Folder) {
  const QString Prefix = Folder.filePath(QStringLiteral("page"));
  QProcess Process;
  Process.setStandardErrorFile(QProcess::nullDevice());
  Process.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(RasterDpi), QStringLiteral("-gray"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), Pdf, Prefix});
  Process.waitForFinished(120000);
  // A whole page at 600 dpi is larger than Qt reads by default.
  QImageReader::setAllocationLimit(1024);
  const QImage Page(Prefix + QStringLiteral(".png"));
  if (const QString Keep = qEnvironmentVariable("MERVANE_PRINT_KEEP"); !Keep.isEmpty()) {
    Page.save(QDir(Keep).filePath(QFileInfo(Pdf).completeBaseName() + QStringLiteral(".png")));
  }
  return Page;
}

// Rows of the page holding ink, merged across gaps narrower than MinGap rows.
std::vector<QRect> InkBands(const QImage& Page, int MinGap) {
  std::vector<QRect> Bands;
  int Start = -1, LastInk = -1;
  for (int Y = 0; Y < Page.height(); ++Y) {
    const uchar* Line = Page.constScanLine(Y);
    const bool Ink = std::any_of(Line, Line + Page.width(), [](uchar Grey) { return Grey < 128; });
    if (!Ink) continue;
    if (Start < 0 || Y - LastInk > MinGap) {
      if (Start >= 0) Bands.emplace_back(0, Start, Page.width(), LastInk - Start + 1);
      Start = Y;
    }
    LastInk = Y;
  }
  if (Start >= 0) Bands.emplace_back(0, Start, Page.width(), LastInk - Start + 1);
  return Bands;
}

class PrintEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(OutputFolder().isEmpty()) << "run through print_e2e.sh";
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Errors << Text; });
    SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
  }
  void TearDown() override { SetErrorBoxPresenter({}); }

  // Presses a print button and returns the page that came out of the PDF printer, in
  // grey at 600 dpi; a null image when no page came.
  QImage PrintedPage(void (TDemoForm::*Button)()) {
    const QStringList Before = Pdfs();
    (Form.*Button)();
    if (!Errors.isEmpty()) {
      ADD_FAILURE() << Errors.join(u'\n').toStdString();
      return {};
    }
    const QString Pdf = AwaitNewPdf(Before);
    if (Pdf.isEmpty()) {
      ADD_FAILURE() << "no PDF appeared";
      return {};
    }
    return Rasterise(Pdf, Folder).convertToFormat(QImage::Format_Grayscale8);
  }

  TDemoForm Form;
  QStringList Errors;
  QTemporaryDir Folder;
};

TEST_F(PrintEndToEnd, CurrentBarcodeLies50mmFromTheLeftAnd60mmFromTheTop) {
  const QImage Page = PrintedPage(&TDemoForm::Printactualbarcode1Click);
  ASSERT_FALSE(Page.isNull());
  int Left = Page.width(), Top = Page.height();
  for (int Y = 0; Y < Page.height(); ++Y) {
    const uchar* Row = Page.constScanLine(Y);
    for (int X = 0; X < Page.width(); ++X) {
      if (Row[X] < 128) {
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
      }
    }
  }
  // The drawing starts with the start character's first bar at its top-left corner.
  EXPECT_NEAR(Left / PixelsPerMM, 50.0, 0.5);
  EXPECT_NEAR(Top / PixelsPerMM, 60.0, 0.5);
  EXPECT_EQ(ScanImage(Page, {CODE128_C}).Text, "0123456789");
}

TEST_F(PrintEndToEnd, TestPageHoldsSixSymbolsUnderTheirCaptions) {
  const QImage Page = PrintedPage(&TDemoForm::Printbarcodeonthefly1Click);
  ASSERT_FALSE(Page.isNull());
  // Each row of the page (caption, bars, text line) is a band of ink; 10 mm of paper
  // separate the rows. Scan every band on its own, from the top.
  std::vector<std::pair<std::string, std::string>> Seen;
  for (const QRect& Band : InkBands(Page, static_cast<int>(5 * PixelsPerMM))) {
    const QImage Row = Page.copy(Band.adjusted(0, -30, 0, 30));
    const ZXing::ImageView View(Row.constBits(), Row.width(), Row.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(Row.bytesPerLine()));
    ZXing::DecodeHints Hints;
    Hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13 |
                     ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::UPCE |
                     ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::ITF);
    const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
    Seen.emplace_back(ZXing::ToString(Result.format()), Result.text());
  }
  // The symbols of "471112", check digits computed by hand: EAN-8 4711120 + 2;
  // EAN-13 471112000000 + 4; UPC-A 47111200000 + 2; UPC-E 471112 expands to
  // 04720000111, check 6, read with its number system 0; Code 39 and the even-length
  // Interleaved 2 of 5 carry the text as it is.
  const std::vector<std::pair<std::string, std::string>> Expected = {
      {"EAN-8", "47111202"},   {"EAN-13", "4711120000004"}, {"UPC-A", "471112000002"},
      {"UPC-E", "04711126"},   {"Code39", "471112"},        {"ITF", "471112"},
  };
  EXPECT_EQ(Seen, Expected);

  // The spooler's PDF keeps the captions only as glyph drawings (no text to extract), so
  // the captions are checked where they stand: each row starts with a line of text at
  // 25 mm from the left edge, set off from the bars below it.
  for (const QRect& Band : InkBands(Page, static_cast<int>(5 * PixelsPerMM))) {
    SCOPED_TRACE(Band.top() / PixelsPerMM);
    int CaptionBottom = Band.top();
    int CaptionLeft = Page.width();
    for (int Y = Band.top(); Y <= Band.bottom(); ++Y) {
      const uchar* Line = Page.constScanLine(Y);
      const uchar* Ink = std::find_if(Line, Line + Page.width(), [](uchar Grey) { return Grey < 128; });
      if (Ink == Line + Page.width()) break;  // the gap under the caption
      CaptionLeft = std::min(CaptionLeft, static_cast<int>(Ink - Line));
      CaptionBottom = Y;
    }
    const double CaptionHeight = (CaptionBottom - Band.top() + 1) / PixelsPerMM;
    EXPECT_GT(CaptionHeight, 1.5);
    EXPECT_LT(CaptionHeight, 6.0);
    EXPECT_NEAR(CaptionLeft / PixelsPerMM, 25.0, 0.5);
    EXPECT_LT(CaptionBottom, Band.bottom() - 5 * PixelsPerMM) << "bars follow the caption";
  }
}

TEST_F(PrintEndToEnd, ABarcodeThatDoesNotFitThePaperIsRefusedAndNothingIsPrinted) {
  const struct {
    btCodeSizes ModuleWidth;
    const char* Message;  // a pattern
  } Cases[] = {
      // At 50 mm from the left of A4's 210 mm.
      {SC2, "The barcode is 1\\d\\d(\\.\\d)? × \\d+(\\.\\d)? mm and at 50, 60 mm runs \\d+(\\.\\d+)? mm past the "
            "right edge of the 210 × 297 mm paper; nothing was printed\\."},
      {SC9, "The barcode is 383.9 × 45.7 mm, larger than the 210 × 297 mm paper; nothing was printed\\."},
  };
  TBarcode& Barcode = *Form.Barcode1();
  Barcode.setBar_CodeType(CODE128_B);
  Barcode.setBar_Caption("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmn");
  const QStringList Before = Pdfs();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    Errors.clear();
    Barcode.setBar_ModuleWidth(Case.ModuleWidth);
    Form.Printactualbarcode1Click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(QString::fromUtf8(Case.Message)))
                    .match(Errors.front())
                    .hasMatch())
        << Errors.front().toStdString();
  }
  QThread::sleep(3);
  EXPECT_EQ(Pdfs(), Before) << "a job reached the printer";
}

TEST_F(PrintEndToEnd, AnEncodingErrorStartsNoJobAndTheNextJobPrints) {
  TBarcode& Barcode = *Form.Barcode1();
  Barcode.setBar_CodeType(CODE128_B);
  Barcode.setBar_Caption("caf\xE9");
  const QStringList Before = Pdfs();
  Form.Printactualbarcode1Click();
  EXPECT_EQ(Errors, QStringList{QStringLiteral("RovizIZ: Code128 error.")});

  Barcode.setBar_Caption("cafe");
  Form.Printactualbarcode1Click();
  EXPECT_EQ(Errors.size(), 1);
  const QString Pdf = AwaitNewPdf(Before);
  ASSERT_FALSE(Pdf.isEmpty()) << "the job after the failed one did not print";
  const QImage Page = Rasterise(Pdf, Folder);
  EXPECT_EQ(ScanImage(Page, {CODE128_B}).Text, "cafe") << "the refused job left no page";
  EXPECT_EQ(Pdfs().size(), Before.size() + 1) << "exactly one job reached the printer";
}

// Run with no print server to ask: the commands print nothing and open the print dialog
// instead, which has no queue to offer and says so.
TEST(PrintWithoutPrinter, BothCommandsOpenThePrintDialog) {
  if (qEnvironmentVariable("MERVANE_PRINT_EXPECT") != QStringLiteral("none")) {
    GTEST_SKIP() << "needs a machine without a default printer";
  }
  QStringList Errors;
  SetErrorBoxPresenter([&](const QString&, const QString& Text) { Errors << Text; });
  const QTemporaryDir Settings;
  ASSERT_TRUE(Settings.isValid());
  TDemoForm Form;
  const QString File = Settings.filePath(QStringLiteral("mervane.conf"));
  Form.PrintDialogSettings = [File] { return std::make_unique<QSettings>(File, QSettings::IniFormat); };
  QStringList Opened;
  Form.RunPrintDialog = [&](TPrintDialog& Dialog) {
    Opened << Dialog.windowTitle();
    // The test page's sheet may not fit the label chosen either: that is said first.
    EXPECT_TRUE(Dialog.Problem().endsWith(QStringLiteral("The spooler offers no printer queue.")))
        << Dialog.Problem().toStdString();
    EXPECT_FALSE(Dialog.PrintButton().isEnabled());
  };
  Form.Printactualbarcode1Click();
  Form.Printbarcodeonthefly1Click();
  SetErrorBoxPresenter({});
  EXPECT_EQ(Opened, QStringList({QStringLiteral("Print"), QStringLiteral("Print the test page")}));
  EXPECT_EQ(Errors, QStringList());
}

// Run while the default printer's queue refuses jobs: the commands say so, no job is sent.
TEST(PrintRefused, BothCommandsReportThatThePrinterRefusesJobs) {
  const QString Queue = qEnvironmentVariable("MERVANE_PRINT_REFUSING");
  if (Queue.isEmpty()) GTEST_SKIP() << "needs a default printer that refuses jobs";
  QStringList Errors;
  SetErrorBoxPresenter([&](const QString&, const QString& Text) { Errors << Text; });
  TDemoForm Form;
  Form.Printactualbarcode1Click();
  Form.Printbarcodeonthefly1Click();
  SetErrorBoxPresenter({});
  const QString Message = QStringLiteral("The printer \"%1\" does not accept print jobs; nothing was printed.").arg(Queue);
  EXPECT_EQ(Errors, QStringList({Message, Message}));
}

}  // namespace
