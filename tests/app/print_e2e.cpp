// Printing for real: the window's two print commands through the system's spooler into
// the PDF printer, whose pages are rasterised and scanned. Run by print_e2e.sh, which
// sets up the printer and says where its PDFs appear (MERVANE_PRINT_OUTPUT).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <ZXing/ReadBarcode.h>
#include <algorithm>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"

namespace {

constexpr int RasterDpi = 600;
constexpr double PixelsPerMM = RasterDpi / 25.4;

QString OutputFolder() { return qEnvironmentVariable("MERVANE_PRINT_OUTPUT"); }

QStringList Pdfs() {
  return QDir(OutputFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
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
  QProcess::execute(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(RasterDpi), QStringLiteral("-gray"),
                     QStringLiteral("-png"), QStringLiteral("-singlefile"), Pdf, Prefix});
  return QImage(Prefix + QStringLiteral(".png"));
}

QString PdfText(const QString& Pdf) {
  QProcess Process;
  Process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  Process.waitForFinished(30000);
  return QString::fromUtf8(Process.readAllStandardOutput());
}

class PrintEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(OutputFolder().isEmpty()) << "run through print_e2e.sh";
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Errors << Text; });
    SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
  }
  void TearDown() override { SetErrorBoxPresenter({}); }

  TDemoForm Form;
  QStringList Errors;
};

TEST_F(PrintEndToEnd, CurrentBarcodeLies50mmFromTheLeftAnd60mmFromTheTop) {
  const QStringList Before = Pdfs();
  Form.Printactualbarcode1Click();
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  const QString Pdf = AwaitNewPdf(Before);
  ASSERT_FALSE(Pdf.isEmpty()) << "no PDF appeared";

  QTemporaryDir Folder;
  const QImage Page = Rasterise(Pdf, Folder).convertToFormat(QImage::Format_Grayscale8);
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
  const QStringList Before = Pdfs();
  Form.Printbarcodeonthefly1Click();
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  const QString Pdf = AwaitNewPdf(Before);
  ASSERT_FALSE(Pdf.isEmpty()) << "no PDF appeared";

  QTemporaryDir Folder;
  const QImage Page = Rasterise(Pdf, Folder).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(Page.isNull());
  const ZXing::ImageView View(Page.constBits(), Page.width(), Page.height(),
                              ZXing::ImageFormat::Lum, static_cast<int>(Page.bytesPerLine()));
  ZXing::DecodeHints Hints;
  Hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13 |
                   ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::UPCE |
                   ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::ITF);
  Hints.setTryRotate(false);
  ZXing::Results Found = ZXing::ReadBarcodes(View, Hints);
  std::sort(Found.begin(), Found.end(), [](const ZXing::Result& A, const ZXing::Result& B) {
    return A.position().topLeft().y < B.position().topLeft().y;
  });
  std::vector<std::pair<std::string, std::string>> Seen;
  for (const ZXing::Result& Result : Found) {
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

  const QString Text = PdfText(Pdf);
  qsizetype At = 0;
  for (const char* Caption : {"EAN-8-Demo:", "EAN-13-Demo:", "UPC-A-Demo:", "UPC-E-Demo:",
                              "Code 39-Demo:", "Code 2/5 interleaved-Demo:"}) {
    const qsizetype Next = Text.indexOf(QString::fromLatin1(Caption), At);
    EXPECT_GE(Next, At) << Caption << " missing or out of order in:\n" << Text.toStdString();
    if (Next >= 0) At = Next;
  }
}

// Run with no print server to ask: the commands say so and print nothing.
TEST(PrintWithoutPrinter, BothCommandsReportThatThereIsNoDefaultPrinter) {
  if (qEnvironmentVariable("MERVANE_PRINT_EXPECT") != QStringLiteral("none")) {
    GTEST_SKIP() << "needs a machine without a default printer";
  }
  QStringList Errors;
  SetErrorBoxPresenter([&](const QString&, const QString& Text) { Errors << Text; });
  TDemoForm Form;
  Form.Printactualbarcode1Click();
  Form.Printbarcodeonthefly1Click();
  SetErrorBoxPresenter({});
  const QString Message = QStringLiteral("No default printer is set up; nothing was printed.");
  EXPECT_EQ(Errors, QStringList({Message, Message}));
}

}  // namespace
