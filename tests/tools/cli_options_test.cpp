// mervane-cli's options in every form: "--name value" and "--name=value", a wrong value of
// each option refused with a message naming the option and exit status 2, leaving every
// file as it was; images on standard output in each format.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"
#include "Decode.h"
#include "PngFile.h"

namespace {

TEST(CliOptions, EveryInvalidValueNamesItsOptionExits2AndWritesNothing) {
  QTemporaryDir Folder;
  const QString Kept = Folder.filePath("kept.png");
  const QByteArray Old = "the previous content";
  ASSERT_TRUE(WriteAll(Kept, Old));
  const QString Rows = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Rows, "text\n4711000\n"));
  const QStringList Image = {"--type", "EAN_8", "--text", "4711000", "--output", Kept};
  const QStringList Batch = {"batch", Rows, "--type", "EAN_8", "--output", Kept};
  const struct {
    const char* Name;
    QStringList Arguments;
    const char* Start;  // of the first line of stderr, after "mervane-cli: "
  } Cases[] = {
      {"type name", Image + QStringList{"--type", "EAN_9"}, "--type must be a barcode type"},
      {"type number", Image + QStringList{"--type=256"}, "--type must be a barcode type"},
      {"type empty", Image + QStringList{"--type="}, "--type must be a barcode type"},
      {"text too long", Image + QStringList{"--text", QString(51, '1')}, "--text must be at most 50"},
      {"text escape", Image + QStringList{"--esc", "--text", "\\q"}, "--text must be text whose"},
      {"addon letters", Image + QStringList{"--addon", "1a"}, "--addon must be at most 5 digits"},
      {"addon long", Image + QStringList{"--addon=123456"}, "--addon must be at most 5 digits"},
      {"ratio", Image + QStringList{"--ratio", "2.5"}, "--ratio must be 3 or 2"},
      {"module width", Image + QStringList{"--module-width", "-1"}, "--module-width must be in"},
      {"module width word", Image + QStringList{"--module-width=wide"}, "--module-width must be in"},
      {"height low", Image + QStringList{"--height-percent", "19"}, "--height-percent must be in"},
      {"height high", Image + QStringList{"--height-percent", "201"}, "--height-percent must be in"},
      {"font blank", Image + QStringList{"--font", " "}, "--font must be a font name"},
      {"font scaling", Image + QStringList{"--font-scaling", "0"}, "--font-scaling must be in"},
      {"rotation", Image + QStringList{"--rotation", "-90"}, "--rotation must be 0, 90, 180 or 270"},
      {"dpi zero", Image + QStringList{"--dpi", "0"}, "--dpi must be in the range 1..1200"},
      {"dpi high", Image + QStringList{"--dpi=1201"}, "--dpi must be in the range 1..1200"},
      {"dpi sign", Image + QStringList{"--dpi", "+300"}, "--dpi must be in the range 1..1200"},
      {"x-dim low", Image + QStringList{"--x-dim", "0.04"}, "--x-dim must be millimetres in the range 0.05..5"},
      {"x-dim high", Image + QStringList{"--x-dim=5.001"}, "--x-dim must be millimetres in the range"},
      {"x-dim decimals", Image + QStringList{"--x-dim", "0.3333"}, "--x-dim must be millimetres"},
      {"x-dim comma", Image + QStringList{"--x-dim", "0,33"}, "--x-dim must be millimetres"},
      {"x-dim exponent", Image + QStringList{"--x-dim", "3e-1"}, "--x-dim must be millimetres"},
      {"x-dim point alone", Image + QStringList{"--x-dim", "1."}, "--x-dim must be millimetres"},
      {"height-mm zero", Image + QStringList{"--height-mm", "0"}, "--height-mm must be millimetres in the range 1..500"},
      {"height-mm sign", Image + QStringList{"--height-mm", "-20"}, "--height-mm must be millimetres"},
      {"snap without dpi", Image + QStringList{"--x-dim", "0.33", "--snap"}, "--snap needs --dpi"},
      {"snap with zoom", Image + QStringList{"--snap", "--zoom-size", "--dpi", "300"},
       "--snap and --zoom-size exclude each other"},
      {"snap with a value", Image + QStringList{"--snap=1"}, "--snap takes no value"},
      {"ink spread negative", Image + QStringList{"--ink-spread", "-5", "--dpi", "300"},
       "--ink-spread must be in the range 0..1000"},
      {"ink spread in mm", Image + QStringList{"--ink-spread", "0.02", "--dpi", "300"},
       "--ink-spread must be in the range 0..1000"},
      {"ink spread without dpi", Image + QStringList{"--ink-spread", "20"}, "--ink-spread needs --dpi"},
      // 340 um at 300 dpi: round(4.02) = 4 dots, the whole 4-dot module.
      {"ink spread of a module", Image + QStringList{"--ink-spread", "340", "--dpi", "300"},
       "--ink-spread of 340 micrometres is 4 dots at 300 dpi: it must be less than the module's 4"},
      {"quiet zone word", Image + QStringList{"--quiet-zone", "wide"}, "--quiet-zone must be a number of modules 0..100 or none"},
      {"quiet zone high", Image + QStringList{"--quiet-zone=101"}, "--quiet-zone must be a number"},
      {"check with dump", {"--type", "EAN_8", "--text", "4711000", "--dump", "--check"},
       "--check applies to --output only"},
      {"check without image", {"check"}, "check needs an image file"},
      {"check with an option", {"check", Kept, "--dpi", "300"}, "check takes an image file and --expect"},
      {"check expect missing", {"check", Kept, "--expect"}, "--expect needs a value"},
      {"format", Image + QStringList{"--format", "gif"}, "--format must be png, bmp, svg, pdf or zpl"},
      {"format case", Image + QStringList{"--format=PNG "}, "--format must be png, bmp, svg, pdf or zpl"},
      {"output extension", {"--type", "EAN_8", "--text", "4711000", "--output", Folder.filePath("x.gif")},
       "--output must be a file name ending in .png, .bmp, .svg, .pdf or .zpl"},
      {"output empty", Image + QStringList{"--output="}, "--output must be a file name or -"},
      {"flag with a value", Image + QStringList{"--no-text=1"}, "--no-text takes no value"},
      {"value missing", Image + QStringList{"--dpi"}, "--dpi needs a value"},
      {"text missing", {"--type", "EAN_8", "--output", Kept}, "--text is missing"},
      {"jobs outside batch", Image + QStringList{"--jobs", "2"}, "--jobs applies to batch only"},
      {"jobs zero", Batch + QStringList{"--jobs", "0"}, "--jobs must be in the range 1..256"},
      {"jobs many", Batch + QStringList{"--jobs=257"}, "--jobs must be in the range 1..256"},
      {"jobs word", Batch + QStringList{"--jobs", "all"}, "--jobs must be in the range 1..256"},
      {"batch without input", {"batch", "--type", "EAN_8", "--output", Kept}, "batch needs a file"},
      {"batch input empty", {"batch", "", "--type", "EAN_8", "--output", Kept}, "batch needs a file"},
      {"batch input missing", {"batch", Folder.filePath("none.csv"), "--output", Kept},
       "batch: cannot read"},
      {"batch to standard output", {"batch", Rows, "--type", "EAN_8", "--output", "-"},
       "batch writes files: --output must name them"},
      {"batch with dump", Batch + QStringList{"--dump"}, "--dump does not apply to batch"},
      {"batch without output", {"batch", Rows, "--type", "EAN_8"}, "batch: give --output NAME"},
      {"batch unknown column", {"batch", Folder.filePath("columns.csv"), "--output", Kept},
       "batch: the first row names a column \"colour\" that is no option"},
      {"batch column twice", {"batch", Folder.filePath("twice.csv"), "--output", Kept},
       "batch: the first row names the column \"TEXT\" twice"},
  };
  ASSERT_TRUE(WriteAll(Folder.filePath("columns.csv"), "text,colour\n4711000,red\n"));
  ASSERT_TRUE(WriteAll(Folder.filePath("twice.csv"), "text,TEXT\n4711000,4712000\n"));
  const QStringList Before = QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Out, "");
    const std::string First = Run.Err.substr(0, Run.Err.find('\n'));
    EXPECT_EQ(First.rfind(std::string("mervane-cli: ") + Case.Start, 0), 0u) << Run.Err;
    EXPECT_EQ(ReadAll(Kept), Old);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), Before);
  }
}

TEST(CliOptions, LongOptionsWithEqualsAreTheSpacedForm) {
  const TRun Spaced = RunCli({"--type", "CODE128_B", "--text", "a=b", "--dump"});
  const TRun Joined = RunCli({"--type=CODE128_B", "--text=a=b", "--dump"});
  EXPECT_EQ(Spaced.ExitCode, 0) << Spaced.Err;
  EXPECT_EQ(Joined.ExitCode, 0) << Joined.Err;
  EXPECT_EQ(Joined.Out, Spaced.Out);
  EXPECT_NE(Spaced.Out.find("symbol: \\x88a=b"), std::string::npos) << Spaced.Out;
}

TEST(CliOptions, ImagesGoToStandardOutputInEachFormat) {
  const QStringList Barcode = {"--type", "EAN_13", "--text", "400638133393", "--dpi", "150"};
  const struct {
    const char* Name;
    QStringList Format;
    QByteArray Start;
    bool Scan;
  } Cases[] = {
      {"PNG unless told", {}, "\x89PNG\r\n\x1a\n", true},
      {"PNG", {"--format", "png"}, "\x89PNG\r\n\x1a\n", true},
      {"BMP", {"--format=bmp"}, "BM", true},
      {"SVG", {"--format", "svg"}, "<?xml", false},
      {"PDF", {"--format", "pdf"}, "%PDF-", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(Barcode + Case.Format + QStringList{"--output", "-"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    const QByteArray Bytes = QByteArray::fromStdString(Run.Out);
    EXPECT_TRUE(Bytes.startsWith(Case.Start)) << Bytes.left(16).toStdString();
    if (Case.Scan) {
      const QImage Image = QImage::fromData(Bytes);
      ASSERT_FALSE(Image.isNull());
      EXPECT_EQ(ScanImage(Image, {EAN_13, false}).Text, "4006381333931");
    }
  }
  // A format named by --format wins over the name's extension.
  QTemporaryDir Folder;
  const QString Named = Folder.filePath("picture.png");
  const TRun Run = RunCli(Barcode + QStringList{"--format", "bmp", "--output", Named});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_TRUE(ReadAll(Named).startsWith("BM"));
}

TEST(CliOptions, PngIsOneBitWithoutTextAndGreyWithIt) {
  // Byte 24 of a PNG is the bit depth, 25 the colour type (0: grey).
  const struct {
    const char* Name;
    QStringList Options;
    char Depth;
  } Cases[] = {{"bars only", {"--no-text"}, 1}, {"with text", {}, 2}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(QStringList{"--type", "EAN_13", "--text", "400638133393", "--dpi",
                                        "300", "--output", "-"} +
                            Case.Options);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    ASSERT_GT(Run.Out.size(), 26u);
    EXPECT_EQ(Run.Out[24], Case.Depth);
    EXPECT_EQ(Run.Out[25], 0);
    // The pixels of the BMP, which keeps 24 bits, each grey at the nearest level the depth has.
    const TRun Bitmap = RunCli(QStringList{"--type", "EAN_13", "--text", "400638133393", "--dpi",
                                           "300", "--format", "bmp", "--output", "-"} +
                               Case.Options);
    const QImage Png = QImage::fromData(QByteArray::fromStdString(Run.Out));
    QImage Expected = QImage::fromData(QByteArray::fromStdString(Bitmap.Out)).convertToFormat(QImage::Format_Grayscale8);
    for (int Y = 0; Y < Expected.height(); ++Y) {
      uchar* const Line = Expected.scanLine(Y);
      for (int X = 0; X < Expected.width(); ++X)
        Line[X] = static_cast<uchar>(QuantisedGrey(Line[X], Case.Depth) * 255 / ((1 << Case.Depth) - 1));
    }
    EXPECT_EQ(Png.convertToFormat(QImage::Format_Grayscale8), Expected);
  }
}

}  // namespace
