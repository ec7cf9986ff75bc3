// The PNG files mervane-cli writes, judged by programs that are not ours: pngcheck (every
// chunk, its CRC, the zlib stream and the row filters against the header) and zxing-cpp
// reading the picture back to its data; for each symbology family, with and without
// text, turned, and at the resolutions where rows are long.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"
#include "Decode.h"

namespace {

TEST(CliPngCheck, EveryFileIsValidAndScansToItsData) {
  const struct {
    const char* Name;
    QStringList Options;
    TScanOptions Scan;
    const char* Expected;
    char Depth;  // byte 24 of the file
  } Cases[] = {
      {"EAN-13 at 300 dpi", {"--type", "EAN_13", "--text", "400638133393", "--dpi", "300"}, {EAN_13}, "4006381333931", 2},
      {"EAN-13 without text", {"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--no-text"}, {EAN_13}, "4006381333931", 1},
      {"UPC-E, turned", {"--type", "UPC_E", "--text", "123456", "--dpi", "600", "--rotation", "90"}, {UPC_E}, "01234565", 2},
      {"Code 128 at 1200 dpi", {"--type", "CODE128_B", "--text", "Hello, PNG rows 0123456789", "--dpi", "1200"}, {CODE128_B}, "Hello, PNG rows 0123456789", 2},
      {"GS1-128 label", {"--type", "GS1_128", "--text", "(01)09501101530003(17)250101(10)ABC123", "--dpi", "600"}, {GS1_128}, "01095011015300031725010110ABC123", 2},
      {"Code 39, large text", {"--type", "CODE39", "--text", "PNG-39", "--font-scaling", "200", "--dpi", "300"}, {CODE39}, "PNG-39", 2},
      {"Code 39 without text at 1200 dpi", {"--type", "CODE39", "--text", "PNG-39", "--no-text", "--dpi", "1200"}, {CODE39}, "PNG-39", 1},
  };
  const QTemporaryDir Folder;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Folder.filePath("picture.png");
    const TRun Run = RunCli(Case.Options + QStringList{"--output", File});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const QByteArray Bytes = ReadAll(File);
    ASSERT_GT(Bytes.size(), 25);
    EXPECT_EQ(Bytes[24], Case.Depth);
    QProcess Check;
    Check.start("pngcheck", {"-q", File});
    ASSERT_TRUE(Check.waitForFinished(30000)) << "pngcheck (scripts/setup installs it) did not run";
    EXPECT_EQ(Check.exitCode(), 0) << Check.readAllStandardOutput().toStdString();
    const QImage Read = QImage::fromData(Bytes, "PNG");
    ASSERT_FALSE(Read.isNull());
    const TScanResult Scan = ScanImage(Read, Case.Scan);
    EXPECT_EQ(Scan.Text, Case.Expected);
  }
}

}  // namespace
