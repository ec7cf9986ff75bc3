// mervane-cli's SVG and PDF pages of every symbology the reader knows, text on, modules in
// millimetres at their true size (micrometre units) and snapped to 300 dpi, rasterised by
// programs of their own (rsvg-convert, pdftoppm) at 300 dpi and read back by zxing-cpp as
// the data the readout names. GS1-128 comes back with its field separators instead of
// brackets; it is compared as its AI element string.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "BarLL.h"
#include "Decode.h"
#include "Readout.h"

namespace {

struct TCase {
  const char* Type;
  btCodeTypes CodeType;
  const char* Text;
  const char* AddOn;
  const char* Expected;  // the reader's text where it is not the readout's
  bool TrueSize = true;  // also drawn at its true size
};

const TCase Cases[] = {
    {"EAN_8", EAN_8, "1234567", "", nullptr},
    {"EAN_13", EAN_13, "400638133393", "", nullptr},
    {"EAN_13", EAN_13, "400638133393", "52495", nullptr},
    {"UPC_A", UPC_A, "03600029145", "12", nullptr},
    {"UPC_E", UPC_E, "123456", "", nullptr},
    {"CODE39", CODE39, "MERVANE-39", "", nullptr},
    {"CODE25i", CODE25i, "1234567", "", nullptr},
    {"CODE25iP", CODE25iP, "12345678901", "", nullptr},
    {"CODE128_A", CODE128_A, "PAPER 128", "", nullptr},
    {"CODE128_B", CODE128_B, "Paper 128", "", nullptr},
    {"CODE128_C", CODE128_C, "12345678", "", nullptr},
    {"Codabar", Codabar, "A1234B", "", nullptr},
    {"GS1_128", GS1_128, "(01)09501101530003(10)ABC", "", "0109501101530003" "10ABC"},
    // At its true size (3.9 dots a module) rsvg-convert's 300 and 400 dpi pictures fail the
    // reader's ITF quiet-zone test, which wants 10 of its measured narrow widths before the
    // start: the zone inside the bearer frame is exactly the standard's 10 modules, and the
    // smoothed edges make the measured narrow bar wider. At 200, 250 and 600 dpi it reads.
    {"ITF_14", ITF_14, "1540014128876", "", nullptr, false},
    {"CODE93", CODE93, "Paper 93", "", nullptr},
    {"QR", QR, "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", "", nullptr},
};

struct TRasteriser {
  const char* Format;
  QString Program;
  QStringList Arguments;  // before the file names
};

// Runs a program to its end; its standard error when it failed, else empty.
std::string RunProgram(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.start(Program, Arguments);
  if (!Process.waitForFinished(60000)) return Program.toStdString() + " did not finish";
  if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0) {
    return Program.toStdString() + ": " + Process.readAllStandardError().toStdString();
  }
  return {};
}

std::string Expected(const TCase& Case) {
  if (Case.Expected) return Case.Expected;
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Case.CodeType;
  Barcode.Params.SetCaption(Case.Text);
  Barcode.Params.SetCodeAddon(Case.AddOn);
  Barcode.Encode();
  const TReadout Readout = ReadOut(Barcode);
  return Readout.AddOn.empty() ? Readout.Data : Readout.Data + " " + Readout.AddOn;
}

TEST(CliVectorScan, SvgAndPdfOfEverySymbologyScanAfterRasterising) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Picture = Folder.filePath("picture.png");
  const TRasteriser Rasterisers[] = {
      {"svg", "rsvg-convert", {"--dpi-x", "300", "--dpi-y", "300", "--background-color", "white", "--output", Picture}},
      {"pdf", "pdftoppm", {"-r", "300", "-png", "-singlefile"}},
  };
  const QStringList Sizes[] = {{"--x-dim", "0.33"}, {"--x-dim", "0.33", "--dpi", "300", "--snap"}};
  for (const TCase& Case : Cases) {
    for (const TRasteriser& Rasteriser : Rasterisers) {
      for (const QStringList& Size : Sizes) {
        if (!Case.TrueSize && !Size.contains("--snap")) continue;
        SCOPED_TRACE(std::string(Case.Type) + " " + Case.Text + " + " + Case.AddOn + " as " +
                     Rasteriser.Format + " " + Size.join(' ').toStdString());
        const QString Page = Folder.filePath(QString("page.") + Rasteriser.Format);
        QStringList Arguments = {"--type", Case.Type, "--text", Case.Text, "--output", Page};
        if (*Case.AddOn) Arguments << "--addon" << Case.AddOn;
        ASSERT_EQ(RunProgram(MERVANE_CLI, Arguments + Size), "");
        QFile::remove(Picture);
        // pdftoppm names its output after a root it is given: picture.png from "picture".
        const QStringList Files = QString(Rasteriser.Format) == "svg"
                                      ? QStringList{Page}
                                      : QStringList{Page, Folder.filePath("picture")};
        ASSERT_EQ(RunProgram(Rasteriser.Program, Rasteriser.Arguments + Files), "");
        const QImage Image(Picture);
        ASSERT_FALSE(Image.isNull());
        const TScanResult Scan = ScanImage(Image, {Case.CodeType, *Case.AddOn != '\0'});
        EXPECT_EQ(Scan.Text, Expected(Case));
      }
    }
  }
}

}  // namespace
