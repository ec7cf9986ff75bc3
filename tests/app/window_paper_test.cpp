// Saving for paper from the window: the file is the one mervane-cli writes for the same
// settings, it scans, and its X in millimetres is the strip's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "Barcode.h"
#include "Barfrm.h"
#include "ErrorBox.h"
#include "MoreTypes.h"
#include "TypeOptions.h"
#include "WindowFixture.h"
#include "ui_Barfrm.h"

namespace {

QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// A PDF holds the second it was made in; two files of the same page differ there alone.
QByteArray WithoutCreationDate(QByteArray Pdf) {
  static const QRegularExpression Date(QStringLiteral("/CreationDate \\(D:[0-9]{14}Z\\)"));
  const QRegularExpressionMatch Found = Date.match(QString::fromLatin1(Pdf));
  if (Found.hasMatch())
    Pdf.replace(Found.capturedStart(), Found.capturedLength(),
                QByteArray(Found.capturedLength(), '-'));
  return Pdf;
}

struct TRun {
  int Status = -1;
  QString Output;
};

TRun RunCli(const QStringList& Arguments) {
  QProcess Cli;
  Cli.setProcessChannelMode(QProcess::MergedChannels);
  Cli.start(QStringLiteral(MERVANE_CLI), Arguments);
  if (!Cli.waitForFinished(60000)) return {};
  return {Cli.exitCode(), QString::fromUtf8(Cli.readAll())};
}

class PaperTest : public WindowFixture<> {
 public:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    WindowFixture::SetUp();
  }
  QString Path(const QString& Name) const { return Folder.filePath(Name); }
  void Save(const QByteArray& Format, int Dpi, const QString& Name) {
    Wanted = {Format, Dpi, Path(Name)};
    Form->PaperButton().click();
    Settle();
  }

  QTemporaryDir Folder;
  int PrinterDpi = 600;
  bool Confirm = true;
  int Dialogs = 0;
  int OfferedDpi = 0;
  TPaperChoice Wanted;

 protected:
  // The printer's resolution as the test sets it, and the paper dialog answered for the user.
  void Arrange() override {
    Form->PrinterResolution = [this] { return TResolution{PrinterDpi, PrinterDpi}; };
    Form->RunPaperDialog = [this](TPaperSaveDialog& Dialog) {
      ++Dialogs;
      OfferedDpi = Dialog.DpiBox()->value();
      if (!Confirm) return false;
      Dialog.SetChoice(Wanted);
      return true;
    };
  }
};

// Each case sets the window up as a user would and names mervane-cli's options for the
// same barcode; the two files must be equal byte for byte.
TEST_F(PaperTest, TheFileIsMervaneClisForTheSameSettings) {
  struct Case {
    const char* Name;
    std::function<void(PaperTest&)> Set;
    QByteArray Format;
    int Dpi;
    QStringList Cli;
  };
  const Case Cases[] = {
      {"start-up Code 128 C as PNG",
       [](PaperTest&) {},
       "png",
       600,
       {"--type", "CODE128_C", "--text", "0123456789"}},
      {"EAN-13 with an add-on, turned, as SVG",
       [](PaperTest& Test) {
         Test.Ui().RGCodetyp_1->click();
         Test.Ui().Edit1->setText(QStringLiteral("400638133393"));
         Test.Ui().Edit2->setText(QStringLiteral("52495"));
         Test.Ui().RGRotation_1->click();
         Test.Ui().SE_HeightPerCent->setValue(150);
       },
       "svg",
       300,
       {"--type", "EAN_13", "--text", "400638133393", "--addon", "52495", "--rotation", "90",
        "--height-percent", "150"}},
      {"QR Code with a Digital Link at level Q as PDF",
       [](PaperTest& Test) {
         TMoreTypes& List = Test.Form->MoreTypes();
         List.setCurrentIndex(List.IndexOf(QR));
         emit List.TypeChosen(QR);
         Test.Form->TypeOptions().LevelBox()->setCurrentIndex(3);
         Test.Form->TypeOptions().DigitalLinkBox()->click();
         Test.Ui().Edit1->setText(QStringLiteral("(01)09520123456788"));
         Test.Ui().RGModulewidth_5->click();
       },
       "pdf",
       600,
       {"--type", "QR", "--text", "(01)09520123456788", "--digital-link", "--ecc", "Q",
        "--module-width", "5"}},
      {"Code 128 B wide and dense as PDF",
       [](PaperTest& Test) {
         Test.Ui().RGCodetyp_8->click();
         Test.Ui().Edit1->setText(QStringLiteral("Mervane"));
         Test.Ui().CB_HighDensity->click();
         Test.Ui().CB_HumanReadable->click();
       },
       "pdf",
       1200,
       {"--type", "CODE128_B", "--text", "Mervane", "--high-density", "--no-text"}},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    Form->ResetButton().click();
    Row.Set(*this);
    Settle();
    const QString Name =
        QStringLiteral("window-%1.%2").arg(Dialogs).arg(QString::fromLatin1(Row.Format));
    Save(Row.Format, Row.Dpi, Name);
    const QString Reference = Path(QStringLiteral("cli-") + Name);
    const TRun Cli =
        RunCli(Row.Cli + QStringList{"--dpi", QString::number(Row.Dpi), "--output", Reference});
    ASSERT_EQ(Cli.Status, 0) << Cli.Output.toStdString();
    const QByteArray Saved = ReadAll(Path(Name));
    ASSERT_FALSE(Saved.isEmpty());
    EXPECT_TRUE(WithoutCreationDate(Saved) == WithoutCreationDate(ReadAll(Reference)))
        << "the window's file differs from mervane-cli's";
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();
}

// PDF and PNG at 600 dpi read back by mervane-cli's check: the data, and X as the strip
// gives it at the printer's 600 dpi.
TEST_F(PaperTest, AFileAt600DpiScansWithTheStripsX) {
  struct Case {
    btCodeTypes Type;
    const char* Text;
    const char* Data;
    QByteArray Format;
    // The check's X of a Data Matrix is its reader's estimate, not the dots drawn (it reads
    // 0.391 mm in mervane-cli's own 8-dot file): only its data is compared.
    bool XKnown = true;
  };
  const Case Cases[] = {
      {CODE128_C, "0123456789", "0123456789", "png"},
      {CODE128_C, "0123456789", "0123456789", "pdf"},
      {QR, "https://id.gs1.org/01/09520123456788", "https://id.gs1.org/01/09520123456788", "png"},
      {QR, "https://id.gs1.org/01/09520123456788", "https://id.gs1.org/01/09520123456788", "pdf"},
      {DATAMATRIX, "https://id.gs1.org/01/09520123456788", "https://id.gs1.org/01/09520123456788",
       "pdf", false},
      {GS1_128, "(01)09520123456788(10)ABC123", "(01)09520123456788(10)ABC123", "pdf"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(std::string(Row.Text) + " " + Row.Format.toStdString());
    if (InRadioGroup(Row.Type)) {
      Form->ChooseType(Row.Type);
    } else {
      TMoreTypes& List = Form->MoreTypes();
      List.setCurrentIndex(List.IndexOf(Row.Type));
      emit List.TypeChosen(Row.Type);
    }
    Ui().Edit1->setText(QString::fromLatin1(Row.Text));
    Settle();
    ASSERT_TRUE(Form->Facts().Error.isEmpty()) << Form->Facts().Error.toStdString();
    const QString Name =
        QStringLiteral("scan-%1.%2").arg(Dialogs).arg(QString::fromLatin1(Row.Format));
    Save(Row.Format, 600, Name);
    const TRun Check = RunCli({"check", Path(Name), "--expect", QString::fromLatin1(Row.Data)});
    EXPECT_EQ(Check.Status, 0) << Check.Output.toStdString();
    if (!Row.XKnown) continue;
    const QRegularExpressionMatch X =
        QRegularExpression(QStringLiteral("x: ([0-9.]+) mm")).match(Check.Output);
    ASSERT_TRUE(X.hasMatch()) << Check.Output.toStdString();
    EXPECT_EQ(X.captured(1), QString::number(Form->Facts().ModuleMM, 'f', 3));
    EXPECT_TRUE(Ui().SizeLabel->text().contains(QStringLiteral("X = ") + X.captured(1) +
                                                QStringLiteral(" mm")));
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(PaperTest, TheDialogOffersThePrintersDpiAndCancellingWritesNothing) {
  PrinterDpi = 300;
  Confirm = false;
  Save("png", 300, QStringLiteral("cancelled.png"));
  EXPECT_EQ(Dialogs, 1);
  EXPECT_EQ(OfferedDpi, 300);
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("cancelled.png"))));

  // The dpi the user saved with stays offered; a printer's changed one does not replace it.
  Confirm = true;
  Save("png", 1200, QStringLiteral("fine.png"));
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("fine.png"))));
  PrinterDpi = 600;
  Confirm = false;
  Save("png", 600, QStringLiteral("again.png"));
  EXPECT_EQ(OfferedDpi, 1200);
  // The same dialog from the keyboard, from the code text field.
  Ui().Edit1->setFocus();
  QTest::keyClick(Ui().Edit1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(Dialogs, 4);
  EXPECT_EQ(Ui().Edit1->text(), QStringLiteral("0123456789"));
  EXPECT_TRUE(Errors.isEmpty());
}

// The dialog's own controls: the format sets the name's suffix, the dpi the X it shows.
TEST(PaperDialog, TheFormatSetsTheSuffixAndTheDpiTheModuleShown) {
  TPaperSaveDialog Dialog;
  TBarcodeParams Params;
  Params.CodeType = CODE128_C;
  Params.SetCaption("0123456789");
  Dialog.SetBarcode(Params);
  Dialog.SetChoice({"png", 600, QStringLiteral("/tmp/label.v2.png")});
  EXPECT_EQ(Dialog.ModuleLabel()->text(), QStringLiteral("0.339 mm"));
  // SC2's 0.33 mm is 5 dots at 400 dpi, 0.318 mm.
  Dialog.DpiBox()->setValue(400);
  EXPECT_EQ(Dialog.ModuleLabel()->text(), QStringLiteral("0.318 mm"));
  Dialog.FormatBox()->setCurrentIndex(Dialog.FormatBox()->findData(QByteArray("pdf")));
  EXPECT_EQ(Dialog.Choice().FileName, QStringLiteral("/tmp/label.v2.pdf"));
  EXPECT_EQ(Dialog.Choice().Format, "pdf");
  EXPECT_EQ(Dialog.Choice().Dpi, 400);
  Params.CodeType = GS1_128;  // its text is element strings in brackets
  Dialog.SetBarcode(Params);
  EXPECT_EQ(Dialog.ModuleLabel()->text(), QStringLiteral("the barcode cannot be encoded"));
}

}  // namespace
