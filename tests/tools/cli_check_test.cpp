// mervane-cli check on pictures from outside: a budget of pixels for every format, an
// allocation that fails reported as an error and never as a scan, nothing read but the
// one named file, and decoded data printed escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <string>

#include "CheckedImage.h"
#include "CliRunner.h"

namespace {

class CliCheck : public testing::Test {
 protected:
  QString Path(const QString& Name) const { return Directory.filePath(Name); }
  QTemporaryDir Directory;
};

// What check reports for a file it cannot read: the whole of standard error.
std::string Unreadable(const QString& File, const std::string& Reason) {
  return "mervane-cli: check: cannot read \"" + File.toStdString() + "\": " + Reason + "\n";
}

std::string TooLarge(std::int64_t Width, std::int64_t Height) {
  return "too large: " + std::to_string(Width) + " × " + std::to_string(Height) +
         " pixels, more than the " + std::to_string(MaxCheckedPixels) + " the check reads";
}

// The CRC-32 of PNG chunks (ISO 3309, the polynomial reflected), over a chunk's type and data.
std::uint32_t Crc32(const QByteArray& Bytes) {
  std::uint32_t Crc = 0xFFFFFFFFu;
  for (const char Byte : Bytes) {
    Crc ^= static_cast<std::uint8_t>(Byte);
    for (int Bit = 0; Bit < 8; ++Bit) Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
  }
  return ~Crc;
}

QByteArray BigEndian32(std::uint32_t Value) {
  QByteArray Bytes(4, '\0');
  qToBigEndian(Value, Bytes.data());
  return Bytes;
}

QByteArray LittleEndian(std::uint32_t Value, int Size) {
  QByteArray Bytes(Size, '\0');
  // Fields wider than the value are zero beyond its four bytes.
  for (int Index = 0; Index < Size && Index < 4; ++Index) Bytes[Index] = static_cast<char>(Value >> (8 * Index));
  return Bytes;
}

QByteArray PngChunk(const QByteArray& Type, const QByteArray& Data) {
  return BigEndian32(static_cast<std::uint32_t>(Data.size())) + Type + Data +
         BigEndian32(Crc32(Type + Data));
}

// A PNG whose header declares Width x Height grey pixels and whose data holds none (an
// empty zlib stream): a decoder that believes the header allocates them all.
QByteArray PngHeaderOnly(std::uint32_t Width, std::uint32_t Height) {
  const QByteArray Header =
      BigEndian32(Width) + BigEndian32(Height) + QByteArray("\x08\x00\x00\x00\x00", 5);
  const QByteArray EmptyZlib("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", Header) +
         PngChunk("IDAT", EmptyZlib) + PngChunk("IEND", {});
}

// A 24-bit BMP whose header declares Width x Height pixels, with no pixels.
QByteArray BmpHeaderOnly(std::uint32_t Width, std::uint32_t Height) {
  constexpr std::uint32_t FileHeader = 14;
  constexpr std::uint32_t InfoHeader = 40;
  return "BM" + LittleEndian(FileHeader + InfoHeader, 4) + LittleEndian(0, 4) +
         LittleEndian(FileHeader + InfoHeader, 4) + LittleEndian(InfoHeader, 4) +
         LittleEndian(Width, 4) + LittleEndian(Height, 4) + LittleEndian(1, 2) +
         LittleEndian(24, 2) + LittleEndian(0, 4 * 6);
}

QByteArray SvgOf(int Width, int Height, const QByteArray& Body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"" +
         QByteArray::number(Width) + "\" height=\"" + QByteArray::number(Height) + "\">" + Body +
         "</svg>";
}

QByteArray Repeated(const QByteArray& Part, int Count) {
  QByteArray Bytes;
  for (int Index = 0; Index < Count; ++Index) Bytes += Part;
  return Bytes;
}

bool MakeFifo(const QString& Name) {
  return mkfifo(QFile::encodeName(Name).constData(), 0644) == 0;
}

TEST_F(CliCheck, RefusesPicturesAboveThePixelBudgetInEveryFormat) {
  const struct {
    const char* Name;
    const char* File;
    QByteArray Bytes;
    std::string Reason;
  } Cases[] = {
      // A few bytes drawn at four times their declared size: 32000 x 32000 took six gigabytes.
      {"an SVG declaring 8000 x 8000", "big.svg",
       SvgOf(8000, 8000, "<rect width=\"10\" height=\"10\" fill=\"black\"/>"),
       TooLarge(32000, 32000)},
      {"a PNG declaring 40000 x 40000", "big.png", PngHeaderOnly(40000, 40000),
       TooLarge(40000, 40000)},
      {"a PNG long and thin", "thin.png", PngHeaderOnly(800000, 512), TooLarge(800000, 512)},
      // Qt's decoder takes no BMP above 16384 x 16384, mervane's own limit and below the budget.
      {"a BMP declaring 30000 x 30000", "big.bmp", BmpHeaderOnly(30000, 30000),
       "a BMP image whose size cannot be read: damaged, or more pixels than its decoder takes"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Path(Case.File);
    ASSERT_TRUE(WriteAll(File, Case.Bytes));
    const TRun Run = RunCli({"check", File});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, Unreadable(File, Case.Reason));
  }
}

TEST_F(CliCheck, ReadsLargePicturesItWritesAt1200Dpi) {
  // 31341 x 2158 pixels: the longest Code 93 at the widest module width. Qt's own limit on
  // a picture's memory would refuse it.
  const QString File = Path("long.png");
  const QString Text(53, 'a');
  ASSERT_EQ(RunCli({"--type", "CODE93", "--text", Text, "--dpi", "1200", "--module-width", "9",
                    "--output", File})
                .ExitCode,
            0);
  const TRun Run = RunCli({"check", File, "--expect", Text});
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Out.rfind("symbology: Code93\ndata: " + Text.toStdString() + "\nx: ", 0), 0u)
      << Run.Out;
}

TEST_F(CliCheck, AnAllocationThatFailsIsAnErrorNotAScan) {
  // The sanitizers reserve far more address space than any limit this test could set.
  if (!qEnvironmentVariableIsEmpty("MERVANE_TEST_NO_MEMORY_LIMIT")) GTEST_SKIP();
  // A barcode that scans: 7792 x 7344 grey pixels (57 MB) drawn from its SVG, where the
  // check may have 32 MB, several times what it takes to start and read the file.
  const QString File = Path("large.svg");
  ASSERT_EQ(RunCli({"--type", "CODE128_B", "--text", "Paper", "--x-dim", "5", "--height-mm", "500",
                    "--output", File})
                .ExitCode,
            0);
  TChildSetup Setup;
  Setup.DataLimit = 32ul << 20;
  const TRun Run = RunCli({"check", File}, Setup);
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Out, "");
  EXPECT_EQ(Run.Err, Unreadable(File, "out of memory for 7792 × 7344 pixels"));
}

TEST_F(CliCheck, ReadsNothingButTheNamedFile) {
  const QString Ean = Path("ean.png");
  ASSERT_EQ(RunCli({"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--output", Ean})
                .ExitCode,
            0);
  const QString Fifo = Path("fifo");
  ASSERT_TRUE(MakeFifo(Fifo));
  const QByteArray EanName = QFile::encodeName(Ean);
  const auto Image = [](const QByteArray& Href) {
    return SvgOf(400, 200, "<image width=\"400\" height=\"200\" xlink:href=\"" + Href + "\"/>");
  };
  const QByteArray Bar = "<rect x=\"10\" width=\"4\" height=\"100\"/>";
  const std::string ImageElement = "an SVG with an <image> element, which draws another file";
  const std::string OutsideHref =
      "an SVG that refers to another file or resource (an href not starting with #)";
  const struct {
    const char* Name;
    const char* File;
    QByteArray Bytes;  // nothing: the file is made apart
    std::string Reason;
  } Cases[] = {
      {"an image beside the SVG", "relative.svg", Image("ean.png"), ImageElement},
      {"an image by its absolute name", "absolute.svg", Image(EanName), ImageElement},
      {"an image by a file URL", "file-url.svg", Image("file://" + EanName), ImageElement},
      {"an image in a data URL", "data-url.svg",
       Image("data:image/png;base64," + ReadAll(Ean).toBase64()), ImageElement},
      // A pipe with no writer: its reader waits for ever.
      {"an image from a pipe", "pipe.svg", Image("fifo"), ImageElement},
      {"a use of another file", "use.svg", SvgOf(400, 200, "<use xlink:href=\"bars.svg#bars\"/>"),
       OutsideHref},
      {"a fill from another file", "fill.svg",
       SvgOf(400, 200, "<rect width=\"9\" height=\"9\" fill=\"url(bars.svg#g)\"/>"),
       "an SVG that refers to another file or resource (a url() not starting with #)"},
      // The renderer reads a style sheet named so from the disk.
      {"a style sheet in a pipe", "style.svg",
       "<?xml-stylesheet type=\"text/css\" href=\"fifo\"?>" + SvgOf(400, 200, Bar),
       "an SVG with a processing instruction (<?...?>), which may name a style sheet in another "
       "file"},
      {"an external entity", "entity.svg",
       "<!DOCTYPE svg [<!ENTITY bars SYSTEM \"fifo\">]>" + SvgOf(400, 200, "&bars;"),
       "an SVG with a document type declaration (<!DOCTYPE>), whose entities may name other files"},
      // 200000 gradient stops took 46 s to draw; 20000 still fit in a few hundred kilobytes.
      {"200000 gradient stops", "stops.svg",
       SvgOf(100, 100,
             "<linearGradient id=\"g\">" +
                 Repeated("<stop offset=\"0.5\" stop-color=\"red\"/>", 200000) +
                 "</linearGradient><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>"),
       "an SVG of more than 4194304 bytes"},
      {"20000 gradient stops", "fewer-stops.svg",
       SvgOf(100, 100,
             "<linearGradient id=\"g\">" +
                 Repeated("<stop offset=\"0.5\" stop-color=\"red\"/>", 20000) +
                 "</linearGradient><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>"),
       "an SVG of more than 10000 elements"},
      // Told by its first bytes, not its name: Qt's SVG plugin would read the image.
      {"an SVG named as a PNG", "svg.png", Image("ean.png"), "not a PNG, BMP, SVG or PDF image"},
      {"a pipe", "fifo", {}, "not a regular file"},
      {"a folder", ".", {}, "not a regular file"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Path(Case.File);
    if (!Case.Bytes.isEmpty()) {
      ASSERT_TRUE(WriteAll(File, Case.Bytes));
    }
    const TRun Run = RunCli({"check", File});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, Unreadable(File, Case.Reason));
  }
}

TEST_F(CliCheck, PrintsDecodedDataEscapedAndComparesItUnescaped) {
  // A Code 93 whose data would forge an "x:" line and clear the screen.
  const QString Forged = Path("forged.png");
  ASSERT_EQ(RunCli({"--type", "CODE93", "--esc", "--text", "A\\x0Ax: 9.99 pixels\\x1B[2J\\x7F\\\\",
                    "--dpi", "300", "--output", Forged})
                .ExitCode,
            0);
  const std::string Shown = "A\\x0Ax: 9.99 pixels\\x1B[2J\\x7F\\\\";
  // A PNG that records its dpi (mervane writes pHYs): 4 pixels at 300 dpi.
  const std::string Lines = "symbology: Code93\ndata: " + Shown + "\nx: 0.339 mm (4.00 pixels)\n";
  const struct {
    const char* Name;
    QStringList Arguments;
    int ExitCode;
    std::string Err;
  } Cases[] = {
      {"the data line", {Forged}, 0, ""},
      {"expected as decoded", {Forged, "--expect", "A\nx: 9.99 pixels\x1B[2J\x7F\\"}, 0, ""},
      {"expected as shown",
       {Forged, "--expect", QString::fromStdString(Shown)},
       1,
       "mervane-cli: check: scans as \"" + Shown +
           "\" but --expect is \"A\\\\x0Ax: 9.99 "
           "pixels\\\\x1B[2J\\\\x7F\\\\\\\\\"\n"},
      {"other data",
       {Forged, "--expect",
        "\x1B"
        "c"},
       1,
       "mervane-cli: check: scans as \"" + Shown + "\" but --expect is \"\\x1Bc\"\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(QStringList{"check"} + Case.Arguments);
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Out, Lines);
    EXPECT_EQ(Run.Err, Case.Err);
  }
}

TEST_F(CliCheck, CheckFailuresShowTheDataEscaped) {
  // An EAN-13 of a C1 control (CSI to a terminal) and a backslash: both made 0.
  const QString File = Path("ean.png");
  const TRun Run = RunCliBytes({"--type", "EAN_13", "--lenient", "--esc", "--text", "1\\x9B\\\\", "--dpi", "300",
                                "--check", "--output", File.toStdString()});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "mervane-cli: scans as \"1000000000009\" but the data is \"1\\x9B\\\\\"\n");
  EXPECT_FALSE(QFile::exists(File));
}

}  // namespace
