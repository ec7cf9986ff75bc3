// Text at the extremes of the bitmap output: a face with bitmap strikes only (Terminus,
// whose cell keeps its strike's height whatever size is asked for) through the
// command-line tool, and a resolution of 1 x 482 dpi, at which the bars keep their
// proportions, the digits' cell is thousands of pixels tall and nearly all of every glyph
// falls outside the image. Both finish and scan.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Decode.h"
#include "GuiApplication.h"
#include "ImageSurface.h"

namespace {

constexpr int BitmapMargin = 10;  // the white border of the bitmap output

TEST(TextExtremes, CommandLineImagesInABitmapFaceScan) {
  const struct {
    const char* Name;
    QStringList Arguments;
  } Cases[] = {
      {"300 dpi", {"--dpi", "300"}},
      {"96 dpi, turned 90", {"--dpi", "96", "--rotation", "90"}},
      {"600 dpi, largest text, turned 180",
       {"--dpi", "600", "--font-scaling", "200", "--rotation", "180"}},
  };
  QTemporaryDir Directory;
  ASSERT_TRUE(Directory.isValid());
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Directory.filePath("terminus.png");
    QProcess Cli;
    Cli.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    Cli.start(MERVANE_CLI, QStringList{"--type", "EAN_13", "--text", "400638133393", "--font",
                                       "Terminus", "--output", File}
                               << Case.Arguments);
    // A search for the font's size that never ends would keep the tool running.
    ASSERT_TRUE(Cli.waitForFinished(60000));
    ASSERT_EQ(Cli.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();
    const QImage Image(File);
    ASSERT_FALSE(Image.isNull());
    const TScanResult Scan = ScanImage(Image, {EAN_13, false});
    EXPECT_EQ(Scan.Format, "EAN-13");
    EXPECT_EQ(Scan.Text, "4006381333931");
  }
}

TEST(TextExtremes, OneByFourHundredEightyTwoDpiWithTheDefaultFaceDrawsAndScans) {
  EnsureGuiApplication();
  constexpr TResolution Resolution = {1, 482};
  for (const btCodeRotate Rotation : {rotate_000, rotate_090, rotate_180, rotate_270}) {
    SCOPED_TRACE(Rotation);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = EAN_13;
    Barcode.Params.SetCaption("400638133393");
    Barcode.Params.Fontname = "";
    Barcode.Params.Rotation = Rotation;
    const TDrawCallback Draw = [&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                          TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); };
    TSize Size;
    {
      QImage Empty;
      TImageCanvas Measure(Empty, Resolution);
      Draw(Measure, 0, 0, Size);
    }
    const QImage Bitmap = RenderBitmap(Draw, BitmapMargin, Resolution);
    ASSERT_EQ(Bitmap.width(), Size.Width + 2 * BitmapMargin);
    ASSERT_EQ(Bitmap.height(), Size.Height + 2 * BitmapMargin);
    // A module is one pixel across the bars and the bars tens of thousands long: a band
    // across the bars a quarter of their length in is read.
    const bool Upright = Rotation == rotate_000 || Rotation == rotate_180;
    const QRect Band = Upright ? QRect(0, Bitmap.height() / 4, Bitmap.width(), 40)
                               : QRect(Bitmap.width() / 4, 0, 40, Bitmap.height());
    const TScanResult Scan = ScanImage(Bitmap.copy(Band), {EAN_13, false});
    EXPECT_EQ(Scan.Text, "4006381333931");
  }
}

}  // namespace
