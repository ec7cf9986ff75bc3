// The window's print dialog against the tests' own scheduler (PrivateCups.h): its queues,
// a job of two copies read back from the printer, the preview held to the printed page,
// the warning for what does not fit, and the choices after a restart. Settings live in a
// file of the test's own.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "LabelPreview.h"
#include "PdfPages.h"
#include "PrintDialog.h"
#include "Printing.h"
#include "PrivateCups.h"
#include "ui_Barfrm.h"

namespace {

constexpr int Dpi = 600;
constexpr double PixelsPerMM = Dpi / 25.4;
constexpr double ToleranceMM = 0.2;

// Where the ink lies, in millimetres from the page's corner at Dpi pixels per inch.
QRectF InkMM(const QImage& Grey) {
  const QRect Ink = InkBounds(Grey);
  if (Ink.isNull()) return {};
  return {Ink.left() / PixelsPerMM, Ink.top() / PixelsPerMM, Ink.width() / PixelsPerMM, Ink.height() / PixelsPerMM};
}

// The preview painted as the widget paints it, but as fine as the printed page is read.
QImage PreviewPage(const TLabelPreview& Preview, TMillimetres Label) {
  QImage Page(static_cast<int>(std::ceil(static_cast<double>(Label.Width) * PixelsPerMM)),
              static_cast<int>(std::ceil(static_cast<double>(Label.Height) * PixelsPerMM)), QImage::Format_RGB32);
  Page.fill(Qt::white);
  {
    QPainter Painter(&Page);
    Preview.PaintLabel(Painter, QPointF(), PixelsPerMM);
  }
  return Page.convertToFormat(QImage::Format_Grayscale8);
}

template <typename T>
T& Control(TPrintDialog& Dialog, const char* Name) {
  T* Found = Dialog.findChild<T*>(QString::fromLatin1(Name));
  if (!Found) throw std::runtime_error(std::string("no control ") + Name);
  return *Found;
}

// The user's choices, as typed into the dialog's controls.
void Choose(TPrintDialog& Dialog, const QString& Queue, int Copies, const QString& Size, TMillimetres Custom,
            std::optional<TLabelPoint> At) {
  auto& Printer = Control<QComboBox>(Dialog, "Printer");
  Printer.setCurrentIndex(Printer.findData(Queue));
  Control<QSpinBox>(Dialog, "Copies").setValue(Copies);
  auto& SizeBox = Control<QComboBox>(Dialog, "Size");
  SizeBox.setCurrentIndex(SizeBox.findData(Size));
  if (Size == QLatin1String(CustomSizeName)) {
    Control<QDoubleSpinBox>(Dialog, "Width").setValue(static_cast<double>(Custom.Width));
    Control<QDoubleSpinBox>(Dialog, "Height").setValue(static_cast<double>(Custom.Height));
  }
  if (At) {
    Control<QRadioButton>(Dialog, "Placed").setChecked(true);
    Control<QDoubleSpinBox>(Dialog, "X").setValue(static_cast<double>(At->X));
    Control<QDoubleSpinBox>(Dialog, "Y").setValue(static_cast<double>(At->Y));
  } else {
    Control<QRadioButton>(Dialog, "Centred").setChecked(true);
  }
}

class PrintDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Cups.Started()) << Cups.Error().toStdString();
    ASSERT_TRUE(Folder.isValid());
    // A home of its own: no client configuration of the user's names a default queue.
    qputenv("HOME", Folder.path().toLocal8Bit());
    // libcups keeps the server it first reached: this test's scheduler, not an earlier one's.
    cupsSetServer(nullptr);
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Errors << Text; });
  }
  void TearDown() override { SetErrorBoxPresenter({}); }

  // A window as the program makes it, remembering in this test's settings file.
  std::unique_ptr<TDemoForm> NewWindow() {
    auto Window = std::make_unique<TDemoForm>();
    const QString Path = SettingsFile();
    Window->PrintDialogSettings = [Path] { return std::make_unique<QSettings>(Path, QSettings::IniFormat); };
    return Window;
  }
  QString SettingsFile() const { return Folder.filePath(QStringLiteral("mervane.conf")); }

  // Opens the window's dialog by its button and runs Work in it in place of the user.
  void InDialog(TDemoForm& Window, const std::function<void(TPrintDialog&)>& Work) {
    bool Opened = false;
    Window.RunPrintDialog = [&](TPrintDialog& Dialog) {
      Opened = true;
      Work(Dialog);
    };
    QToolButton* Button = Window.findChild<QToolButton*>(QStringLiteral("TB_PrintDialog"));
    ASSERT_NE(Button, nullptr);
    Button->click();
    ASSERT_TRUE(Opened);
  }

  // The PDF the printer received for the dialog's job, in a file of its own.
  QString ReceivedPdf(const TPrintDialog& Dialog) {
    const QRegularExpression Name(QStringLiteral("^mervane-pdf-(\\d+)$"));
    const QRegularExpressionMatch Found = Name.match(QString::fromStdString(Dialog.PrintedJob().value_or("")));
    if (!Found.hasMatch()) {
      ADD_FAILURE() << "no job on the PDF queue: " << Dialog.PrintedJob().value_or("none");
      return {};
    }
    const QString Path = Folder.filePath(QStringLiteral("job%1.pdf").arg(Found.captured(1)));
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Cups.AwaitJob(TPrivateCups::PdfQueue, Found.captured(1).toInt()));
    return Path;
  }

  TPrivateCups Cups;
  QTemporaryDir Folder;
  QStringList Errors;
};

TEST_F(PrintDialogTest, ListsTheSchedulersQueuesWithTheDefaultFirstAndChosen) {
  const auto Listed = [this] {
    QStringList Names;
    int Current = -1;
    const auto Window = NewWindow();
    InDialog(*Window, [&](TPrintDialog& Dialog) {
      auto& Printer = Control<QComboBox>(Dialog, "Printer");
      for (int Index = 0; Index < Printer.count(); ++Index) Names << Printer.itemData(Index).toString();
      Current = Printer.currentIndex();
    });
    return std::make_pair(Names, Current);
  };
  const QStringList Sorted = {TPrivateCups::PdfQueue, TPrivateCups::RawQueue};
  EXPECT_EQ(Listed(), std::make_pair(Sorted, 0));
  ASSERT_EQ(Cups.Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), TPrivateCups::RawQueue}), std::nullopt);
  const QStringList DefaultFirst = {TPrivateCups::RawQueue, TPrivateCups::PdfQueue};
  EXPECT_EQ(Listed(), std::make_pair(DefaultFirst, 0));
}

// The dialog's label against the page the printer got: as many pages as copies, each of
// the label's size, the barcode in the preview where and as large as on paper, readable.
TEST_F(PrintDialogTest, PrintsTwoCopiesAndThePreviewMatchesThePrintedPage) {
  const struct {
    const char* Name;
    const char* Size;
    TMillimetres Label;
    std::optional<TLabelPoint> At;
  } Cases[] = {
      {"centred on a listed label", "100 × 50 mm", {100, 50}, std::nullopt},
      {"placed on a custom label", CustomSizeName, {70, 40}, TLabelPoint{3.5L, 7}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto Window = NewWindow();
    QString Pdf;
    QImage Preview;
    InDialog(*Window, [&](TPrintDialog& Dialog) {
      Choose(Dialog, TPrivateCups::PdfQueue, 2, QString::fromUtf8(Case.Size), Case.Label, Case.At);
      ASSERT_TRUE(Dialog.PrintButton().isEnabled()) << Dialog.Problem().toStdString();
      Preview = PreviewPage(Dialog.Preview(), Case.Label);
      Dialog.PrintButton().click();
      Pdf = ReceivedPdf(Dialog);
    });
    ASSERT_FALSE(Pdf.isEmpty());
    const std::vector<QSizeF> Boxes = PdfPageSizesMM(Pdf);
    ASSERT_EQ(Boxes.size(), 2u);
    const QRectF Shown = InkMM(Preview);
    ASSERT_FALSE(Shown.isEmpty());
    if (Case.At) {
      // Placed by its quiet zone's corner: the bars start further in, never before it.
      EXPECT_GT(Shown.left(), static_cast<double>(Case.At->X));
      EXPECT_GT(Shown.top(), static_cast<double>(Case.At->Y) - ToleranceMM);
    } else {
      // The quiet zones either side are alike; below the bars the text's line is taller
      // than its ink, so only across is the ink centred.
      EXPECT_NEAR(Shown.center().x(), static_cast<double>(Case.Label.Width) / 2, ToleranceMM);
    }
    for (int Number = 1; Number <= 2; ++Number) {
      SCOPED_TRACE(Number);
      EXPECT_NEAR(Boxes[Number - 1].width(), static_cast<double>(Case.Label.Width), ToleranceMM);
      EXPECT_NEAR(Boxes[Number - 1].height(), static_cast<double>(Case.Label.Height), ToleranceMM);
      const QImage Page = PdfPageGrey(Pdf, Number, Dpi, Folder.path());
      const QRectF Printed = InkMM(Page);
      EXPECT_NEAR(Printed.left(), Shown.left(), ToleranceMM);
      EXPECT_NEAR(Printed.top(), Shown.top(), ToleranceMM);
      EXPECT_NEAR(Printed.right(), Shown.right(), ToleranceMM);
      EXPECT_NEAR(Printed.bottom(), Shown.bottom(), ToleranceMM);
      EXPECT_EQ(ScanImage(Page, {CODE128_C}).Text, "0123456789");
    }
    EXPECT_EQ(Errors, QStringList());
  }
}

// On screen the preview is the label at the screen's millimetres, or smaller with the
// scale said, the barcode at its place on it.
TEST_F(PrintDialogTest, PreviewIsAtTrueSizeOrSaysItsScale) {
  const auto Window = NewWindow();
  InDialog(*Window, [&](TPrintDialog& Dialog) {
    Dialog.resize(640, 600);
    const TLabelPreview& Preview = Dialog.Preview();
    const struct {
      const char* Size;
      bool TrueSize;
    } Cases[] = {{"50 × 30 mm", true}, {"A4", false}};
    for (const auto& Case : Cases) {
      SCOPED_TRACE(Case.Size);
      Choose(Dialog, TPrivateCups::PdfQueue, 1, QString::fromUtf8(Case.Size), {}, TLabelPoint{2, 3});
      const TMillimetres Label = *NamedSize(QString::fromUtf8(Case.Size));
      EXPECT_EQ(Preview.Scale() == Preview.TrueScale(), Case.TrueSize);
      EXPECT_EQ(Preview.ScaleText() == QStringLiteral("True size"), Case.TrueSize) << Preview.ScaleText().toStdString();
      EXPECT_NEAR(Preview.PageRect().width(), static_cast<double>(Label.Width) * Preview.Scale(), 1e-6);
      EXPECT_TRUE(QRectF(Preview.rect()).contains(Preview.PageRect()));
      const QPointF Corner = (Preview.BarcodeRect().topLeft() - Preview.PageRect().topLeft()) / Preview.Scale();
      EXPECT_NEAR(Corner.x(), 2, 0.05);
      EXPECT_NEAR(Corner.y(), 3, 0.05);
    }
  });
}

TEST_F(PrintDialogTest, ABarcodeThatDoesNotFitIsWarnedAndNotPrinted) {
  const QString Number = QStringLiteral("[0-9.]+");
  const struct {
    const char* Name;
    const char* Text;
    std::optional<TLabelPoint> At;
    QString Warning;
  } Cases[] = {
      {"larger than the label", "01234567890123456789012345678901234567890123456789", std::nullopt,
       QStringLiteral("The barcode is N × N mm, larger than the 50 × 30 mm label: it does not fit.")},
      {"past the right edge", "0123456789", TLabelPoint{40, 2},
       QStringLiteral("The barcode is N × N mm and runs N mm past the right edge of the 50 × 30 mm label.")},
      {"past the bottom edge", "0123456789", TLabelPoint{0, 25},
       QStringLiteral("The barcode is N × N mm and runs N mm past the bottom edge of the 50 × 30 mm label.")},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto Window = NewWindow();
    Window->Controls().Edit1->setText(QString::fromLatin1(Case.Text));
    InDialog(*Window, [&](TPrintDialog& Dialog) {
      auto& Warning = Control<QLabel>(Dialog, "Warning");
      Choose(Dialog, TPrivateCups::PdfQueue, 1, QStringLiteral("50 × 30 mm"), {}, Case.At);
      const QString Pattern = QRegularExpression::escape(Case.Warning).replace(QStringLiteral("N"), Number);
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(Pattern)).match(Warning.text()).hasMatch())
          << Warning.text().toStdString();
      EXPECT_FALSE(Warning.isHidden());
      EXPECT_FALSE(Dialog.PrintButton().isEnabled());
      Dialog.PrintClick();
      EXPECT_EQ(Dialog.PrintedJob(), std::nullopt);
      // A sheet it fits offers Print again, with no warning.
      Choose(Dialog, TPrivateCups::PdfQueue, 1, QStringLiteral("A4"), {}, std::nullopt);
      EXPECT_TRUE(Dialog.PrintButton().isEnabled()) << Dialog.Problem().toStdString();
      EXPECT_TRUE(Warning.isHidden());
    });
  }
  EXPECT_EQ(Cups.ReceivedJobs(), QStringList());
}

TEST_F(PrintDialogTest, TheChoiceIsRememberedAfterARestart) {
  const TPrintChoice Printed{TPrivateCups::PdfQueue, 3, QString::fromLatin1(CustomSizeName), {64.5L, 38}, TLabelPoint{4, 2.5L}};
  {
    const auto Window = NewWindow();
    InDialog(*Window, [&](TPrintDialog& Dialog) {
      Choose(Dialog, Printed.Printer, Printed.Copies, Printed.SizeName, Printed.Label, Printed.At);
      Dialog.PrintButton().click();
      EXPECT_NE(Dialog.PrintedJob(), std::nullopt) << Dialog.Problem().toStdString();
    });
  }
  ASSERT_TRUE(QFile::exists(SettingsFile()));
  // A restart: a new window and a new dialog on the same settings folder.
  const auto Window = NewWindow();
  InDialog(*Window, [&](TPrintDialog& Dialog) {
    const TPrintChoice Shown = Dialog.Choice();
    EXPECT_EQ(Shown.Printer, Printed.Printer);
    EXPECT_EQ(Shown.Copies, Printed.Copies);
    EXPECT_EQ(Shown.SizeName, Printed.SizeName);
    EXPECT_DOUBLE_EQ(static_cast<double>(Shown.Label.Width), 64.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(Shown.Label.Height), 38);
    ASSERT_TRUE(Shown.At.has_value());
    EXPECT_DOUBLE_EQ(static_cast<double>(Shown.At->X), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(Shown.At->Y), 2.5);
    EXPECT_TRUE(Control<QDoubleSpinBox>(Dialog, "Width").isEnabled());
    EXPECT_TRUE(Control<QDoubleSpinBox>(Dialog, "X").isEnabled());
  });
}

// A settings file edited by hand or left by another version: what the dialog could not
// show is the default's, and the rest is kept.
TEST(PrintChoiceTest, StoredValuesOutOfRangeFallBackOneByOne) {
  const QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const TPrintChoice Default;
  const struct {
    const char* Name;
    const char* File;
    int Copies;
    const char* Size;
    TMillimetres Label;
    std::optional<TLabelPoint> At;
  } Cases[] = {
      {"nothing stored", "", Default.Copies, NamedSizes[0].Name, NamedSizes[0].Size, std::nullopt},
      {"copies out of range, a size of no name", "Copies=0\nSize=B7\n", Default.Copies, NamedSizes[0].Name,
       NamedSizes[0].Size, std::nullopt},
      {"a listed size keeps its own millimetres", "Copies=999\nSize=A6\nWidth=11\nHeight=12\n", 999, "A6",
       {105, 148}, std::nullopt},
      {"a custom size too small across", "Size=custom\nWidth=5\nHeight=40\n", Default.Copies, CustomSizeName,
       {NamedSizes[0].Size.Width, 40}, std::nullopt},
      {"a place with no number", "Centred=false\nX=left\nY=7.5\n", Default.Copies, NamedSizes[0].Name,
       NamedSizes[0].Size, TLabelPoint{0, 7.5L}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString Path = Folder.filePath(QString::fromLatin1(Case.Name) + ".conf");
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray("[PrintDialog]\n") + Case.File);
    File.close();
    QSettings Settings(Path, QSettings::IniFormat);
    const TPrintChoice Read = ReadPrintChoice(Settings);
    EXPECT_EQ(Read.Copies, Case.Copies);
    EXPECT_EQ(Read.SizeName, QString::fromUtf8(Case.Size));
    EXPECT_EQ(static_cast<double>(Read.Label.Width), static_cast<double>(Case.Label.Width));
    EXPECT_EQ(static_cast<double>(Read.Label.Height), static_cast<double>(Case.Label.Height));
    ASSERT_EQ(Read.At.has_value(), Case.At.has_value());
    if (Case.At) {
      EXPECT_EQ(static_cast<double>(Read.At->X), static_cast<double>(Case.At->X));
      EXPECT_EQ(static_cast<double>(Read.At->Y), static_cast<double>(Case.At->Y));
    }
  }
}

// The quick print and the test page keep printing where they can; without a default
// printer they open the dialog (for the barcode, for the test page) rather than a
// message, and other refusals are still said in the error box.
TEST_F(PrintDialogTest, QuickPrintAndTestPageWithoutADefaultPrinterOpenTheDialog) {
  const auto NoDefault = [] { throw ENoDefaultPrinter("No default printer is set up; nothing was printed"); };
  const auto Refused = [] { throw EOverflow("The barcode is 190.2 × 25.9 mm, larger than the 210 × 297 mm paper"); };
  const struct {
    const char* Name;
    bool TestPage;
    std::function<void()> Print;
    std::optional<QString> Opens;  // the dialog's title
    qsizetype ErrorBoxes;
  } Cases[] = {
      {"quick print, no default printer", false, NoDefault, QStringLiteral("Print"), 0},
      {"quick print refused", false, Refused, std::nullopt, 1},
      {"quick print printed", false, [] {}, std::nullopt, 0},
      {"test page, no default printer", true, NoDefault, QStringLiteral("Print the test page"), 0},
      {"test page refused", true, Refused, std::nullopt, 1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Errors.clear();
    const auto Window = NewWindow();
    Window->PrintBarcode = [&Case](TBarcode&) { Case.Print(); };
    Window->PrintTest = Case.Print;
    std::optional<QString> Opened;
    Window->RunPrintDialog = [&](TPrintDialog& Dialog) { Opened = Dialog.windowTitle(); };
    (Case.TestPage ? Window->Controls().SpeedButton2 : Window->Controls().SpeedButton1)->click();
    EXPECT_EQ(Opened, Case.Opens);
    EXPECT_EQ(Errors.size(), Case.ErrorBoxes);
  }
}

// The test page from the dialog: on a sheet it fits, one page of that sheet with the
// page's barcodes where the preview shows them; on a label too small, the warning.
TEST_F(PrintDialogTest, TheTestPagePrintsOnTheChosenSheetOrIsWarned) {
  const auto Window = NewWindow();
  Window->PrintTest = [] { throw ENoDefaultPrinter("No default printer is set up; nothing was printed"); };
  QString Pdf;
  QImage Preview;
  Window->RunPrintDialog = [&](TPrintDialog& Dialog) {
    auto& Warning = Control<QLabel>(Dialog, "Warning");
    Choose(Dialog, TPrivateCups::PdfQueue, 1, QStringLiteral("57 × 32 mm"), {}, std::nullopt);
    EXPECT_TRUE(Warning.text().startsWith(QStringLiteral("The test page takes "))) << Warning.text().toStdString();
    EXPECT_TRUE(Warning.text().contains(QStringLiteral("the 57 × 32 mm paper"))) << Warning.text().toStdString();
    EXPECT_FALSE(Dialog.PrintButton().isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(Dialog, "Placed").isEnabled());
    Choose(Dialog, TPrivateCups::PdfQueue, 1, QStringLiteral("A4"), {}, std::nullopt);
    ASSERT_TRUE(Dialog.PrintButton().isEnabled()) << Dialog.Problem().toStdString();
    Preview = PreviewPage(Dialog.Preview(), {210, 297});
    Dialog.PrintButton().click();
    Pdf = ReceivedPdf(Dialog);
  };
  Window->Controls().SpeedButton2->click();
  ASSERT_FALSE(Pdf.isEmpty());
  const std::vector<QSizeF> Boxes = PdfPageSizesMM(Pdf);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NEAR(Boxes[0].width(), 210, ToleranceMM);
  EXPECT_NEAR(Boxes[0].height(), 297, ToleranceMM);
  // A sheet of A4 read at 600 dpi is larger than Qt reads by default.
  QImageReader::setAllocationLimit(512);
  const QImage Page = PdfPageGrey(Pdf, 1, Dpi, Folder.path());
  const QRectF Printed = InkMM(Page);
  const QRectF Shown = InkMM(Preview);
  ASSERT_FALSE(Shown.isEmpty());
  // Every edge of the test page at 25 mm from the sheet's corner, as on any printer.
  EXPECT_NEAR(Printed.left(), 25, ToleranceMM);
  EXPECT_NEAR(Printed.left(), Shown.left(), ToleranceMM);
  EXPECT_NEAR(Printed.top(), Shown.top(), ToleranceMM);
  EXPECT_NEAR(Printed.right(), Shown.right(), ToleranceMM);
  EXPECT_NEAR(Printed.bottom(), Shown.bottom(), ToleranceMM);
  EXPECT_EQ(ScanImage(Page, {CODE39}).Text, "471112");
  EXPECT_EQ(Errors, QStringList());
}

}  // namespace
