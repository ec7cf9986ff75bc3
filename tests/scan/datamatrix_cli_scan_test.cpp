// Data Matrix symbols as mervane-cli writes them into PNG files, read by two decoders apart
// from ours: zxing-cpp and libdmtx (its dmtxread program), square, rectangular and DMRE,
// every quarter turn, a wider quiet zone, GS1 and a Digital Link URI.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "Decode.h"

namespace {

std::string ReadWithDmtx(const QString& File) {
  QProcess Dmtx;
  Dmtx.start(DMTXREAD_PROGRAM, {"-N1", "-m", "20000", File});
  Dmtx.waitForFinished(60000);
  return Dmtx.readAllStandardOutput().toStdString();
}

struct TScanCase {
  const char* Name;
  QStringList Arguments;  // beyond --type DATAMATRIX and the output
  std::string Zxing;      // the text zxing-cpp gives, UTF-8
  std::string Dmtx;       // dmtxread's bytes (it writes nothing for an FNC1); empty: a DMRE
                          // size, which libdmtx 0.7.7 does not read
  const char* Identifier;
};

void PrintTo(const TScanCase& Case, std::ostream* Out) { *Out << Case.Name; }

class DataMatrixTwoDecoders : public ::testing::TestWithParam<TScanCase> {};

TEST_P(DataMatrixTwoDecoders, ZxingAndDmtxreadReadTheFileTheCommandLineWrote) {
  const TScanCase& Case = GetParam();
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString File = Folder.filePath("dm.png");
  QProcess Cli;
  Cli.start(MERVANE_CLI,
            QStringList{"--type", "DATAMATRIX", "--dpi", "300", "--x-dim", "0.5", "--output", File} + Case.Arguments);
  ASSERT_TRUE(Cli.waitForFinished(60000));
  ASSERT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();

  const TScanResult Zxing = ScanImage(QImage(File), {DATAMATRIX, false});
  EXPECT_EQ(Zxing.Format, "DataMatrix");
  EXPECT_EQ(Zxing.Text, Case.Zxing);
  EXPECT_EQ(Zxing.SymbologyIdentifier, Case.Identifier);
  if (!Case.Dmtx.empty()) {
    EXPECT_EQ(ReadWithDmtx(File), Case.Dmtx);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataMatrixTwoDecoders,
    ::testing::Values(
        TScanCase{"Square", {"--text", "mervane DATA matrix 0123456789"}, "mervane DATA matrix 0123456789",
                  "mervane DATA matrix 0123456789", "]d1"},
        TScanCase{"Rotated90", {"--rotation", "90", "--text", "ROTATED 90"}, "ROTATED 90", "ROTATED 90", "]d1"},
        TScanCase{"Rotated180", {"--rotation", "180", "--text", "ROTATED 180"}, "ROTATED 180", "ROTATED 180", "]d1"},
        TScanCase{"Rotated270WideQuietZone", {"--rotation", "270", "--quiet-zone", "8", "--text", "turned"}, "turned",
                  "turned", "]d1"},
        TScanCase{"Rectangular", {"--rectangular", "--text", "RECTANGULAR 16x48 0123456789"},
                  "RECTANGULAR 16x48 0123456789", "RECTANGULAR 16x48 0123456789", "]d1"},
        TScanCase{"ExtendedRotated90", {"--rectangular", "--dmre", "--rotation", "90", "--text", "DMRE 8x48 ABCDEFGHIJ"},
                  "DMRE 8x48 ABCDEFGHIJ", "", "]d1"},
        TScanCase{"Latin1", {"--text", "Gr\u00FC\u00DFe aus K\u00F6ln"}, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln",
                  "Gr\xFC\xDF" "e aus K\xF6ln", "]d1"},
        TScanCase{"Gs1", {"--gs1", "--text", "(01)09520123456788(10)ABC12345(21)12345678(17)261231"},
                  "010952012345678810ABC12345\x1D" "2112345678\x1D" "17261231",
                  "010952012345678810ABC12345" "2112345678" "17261231", "]d2"},
        TScanCase{"DigitalLink", {"--digital-link", "--text", "(01)09520123456788(10)ABC123(17)261231"},
                  "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231",
                  "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", "]d1"}),
    [](const ::testing::TestParamInfo<TScanCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
