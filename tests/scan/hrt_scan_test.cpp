// GS1 QR Codes with their element string under them (--hrt) as mervane-cli writes them in
// every format and at every turn: the command's own --check passes, zxing-cpp reads the
// element string from the picture (SVG and PDF rasterised by rsvg-convert and pdftoppm),
// and, turned back upright, the picture has the symbol, then a quiet zone of four light
// modules, then the text, which comes no nearer.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>
#include <string>

#include "Decode.h"

namespace {

constexpr const char* ElementString = "(01)09520123456788(10)ABC123(17)261231";
// As zxing-cpp gives the data: the AIs without brackets, a group separator after (10).
constexpr const char* ReadData = "010952012345678810ABC123\x1D" "17261231";
constexpr int Module = 6;            // 0.5 mm snapped to 300 dpi
constexpr int Symbol = 25 * Module;  // version 2
constexpr int Zone = 4 * Module;

std::string RunProgram(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.start(Program, Arguments);
  if (!Process.waitForFinished(60000)) return Program.toStdString() + " did not finish";
  if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0) {
    return Program.toStdString() + ": " + Process.readAllStandardError().toStdString();
  }
  return {};
}

// The picture of a file: bitmaps as they are, vector pages rasterised at 300 dpi.
QImage Picture(const QTemporaryDir& Folder, const QString& File, const QString& Format) {
  const QString Png = Folder.filePath("raster.png");
  if (Format == "svg") {
    if (RunProgram("rsvg-convert", {"--dpi-x", "300", "--dpi-y", "300", "--background-color", "white",
                             "--output", Png, File}) != "") {
      return {};
    }
    return QImage(Png);
  }
  if (Format == "pdf") {
    if (RunProgram("pdftoppm", {"-r", "300", "-png", "-singlefile", File, Folder.filePath("raster")}) != "") return {};
    return QImage(Png);
  }
  return QImage(File);
}

bool DarkRow(const QImage& Grey, int Row) {
  for (int Column = 0; Column < Grey.width(); ++Column) {
    if (qGray(Grey.pixel(Column, Row)) < 128) return true;
  }
  return false;
}

TEST(HrtScan, EveryFormatAndTurnDecodesWithTheTextBeyondTheQuietZone) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  for (const char* Format : {"png", "bmp", "svg", "pdf"}) {
    for (const int Degrees : {0, 90, 180, 270}) {
      SCOPED_TRACE(std::string(Format) + " " + std::to_string(Degrees));
      const QString File = Folder.filePath(QString("hrt.") + Format);
      ASSERT_EQ(RunProgram(MERVANE_CLI, {"--type", "QR", "--gs1", "--text", ElementString, "--hrt", "--dpi", "300",
                                  "--x-dim", "0.5", "--snap", "--font-scaling", "40", "--rotation",
                                  QString::number(Degrees), "--check", "--output", File}),
                "");
      const QImage Image = Picture(Folder, File, Format);
      // Bitmaps are exact; a PDF page is whole points, up to 4 dots more at its right and
      // bottom edges, which may come to any side once turned upright.
      const int Slack = QString(Format) == "pdf" ? 4 : QString(Format) == "svg" ? 1 : 0;
      ASSERT_FALSE(Image.isNull());
      const TScanResult Scan = ScanImage(Image, {QR, false});
      EXPECT_EQ(Scan.Text, ReadData);
      EXPECT_EQ(Scan.SymbologyIdentifier, "]Q3");

      // The drawing turns counter-clockwise; Qt's angles with y downwards turn clockwise.
      const QImage Upright = Image.transformed(QTransform().rotate(Degrees)).convertToFormat(QImage::Format_Grayscale8);
      // The text does not widen the picture beyond the symbol and its zones.
      EXPECT_NEAR(Upright.width(), Symbol + 2 * Zone, Slack);
      int Top = 0;
      while (Top < Upright.height() && !DarkRow(Upright, Top)) ++Top;
      EXPECT_NEAR(Top, Zone, Slack);
      // The symbol's last row is dark (its finder patterns); the zone under it all light.
      const int Bottom = Top + Symbol;
      ASSERT_LT(Bottom + Zone, Upright.height());
      EXPECT_TRUE(DarkRow(Upright, Bottom - 2));
      for (int Row = Bottom + 1; Row < Bottom + Zone - 1; ++Row) EXPECT_FALSE(DarkRow(Upright, Row)) << Row;
      bool TextBelow = false;
      for (int Row = Bottom + Zone; Row < Upright.height(); ++Row) TextBelow = TextBelow || DarkRow(Upright, Row);
      EXPECT_TRUE(TextBelow);
    }
  }
}

}  // namespace
