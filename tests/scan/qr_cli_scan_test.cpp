// QR Codes as mervane-cli writes them into PNG files, read by two decoders apart from ours:
// zxing-cpp and zbar (its zbarimg program). Every mode, mode switches, ISO 8859-1, UTF-8
// behind ECI, escaped bytes, every level, versions across the count width ranges, GS1
// (]Q3 and the element string) and a Digital Link URI (]Q1).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "Decode.h"

namespace {

struct TZbarRead {
  std::string Data;  // UTF-8, as zbar gives it
  bool GS1 = false;
};

std::string RunZbar(const QStringList& Arguments) {
  QProcess Zbar;
  Zbar.start(ZBARIMG_PROGRAM, Arguments);
  Zbar.waitForFinished(60000);
  return Zbar.readAllStandardOutput().toStdString();
}

// zbarimg's raw output is the data, UTF-8, group separators kept, and a line break; its
// XML tells a symbol with FNC1 in first position by the GS1 modifier. (The XML's base64
// of the data is not used: zbar 0.23.92 writes every byte from 0x80 up wrongly there.)
TZbarRead ReadWithZbar(const QString& File) {
  TZbarRead Read;
  Read.Data = RunZbar({"--raw", "-q", File});
  if (!Read.Data.empty() && Read.Data.back() == '\n') Read.Data.pop_back();
  Read.GS1 = RunZbar({"--xml", "-q", File}).find("modifiers='GS1'") != std::string::npos;
  return Read;
}

struct TScanCase {
  const char* Name;
  QStringList Arguments;  // beyond --type QR and the output
  std::string Expected;   // the text both decoders give, UTF-8
  // The identifier zxing-cpp reports; nullptr where it is not checked: zxing-cpp 1.4
  // reports ]Q1 for a symbol with an ECI too, whose ECI qr_scan_test.cpp checks.
  const char* Identifier;
};

void PrintTo(const TScanCase& Case, std::ostream* Out) { *Out << Case.Name; }

class QrTwoDecoders : public ::testing::TestWithParam<TScanCase> {};

TEST_P(QrTwoDecoders, ZxingAndZbarReadTheFileTheCommandLineWrote) {
  const TScanCase& Case = GetParam();
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString File = Folder.filePath("qr.png");
  QProcess Cli;
  Cli.start(MERVANE_CLI, QStringList{"--type", "QR", "--dpi", "300", "--x-dim", "0.5", "--output", File} +
                             Case.Arguments);
  ASSERT_TRUE(Cli.waitForFinished(60000));
  ASSERT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();

  const TScanResult Zxing = ScanImage(QImage(File), {QR, false});
  EXPECT_EQ(Zxing.Format, "QRCode");
  EXPECT_EQ(Zxing.Text, Case.Expected);
  if (Case.Identifier) {
    EXPECT_EQ(Zxing.SymbologyIdentifier, Case.Identifier);
  }

  const TZbarRead Zbar = ReadWithZbar(File);
  EXPECT_EQ(Zbar.Data, Case.Expected);
  EXPECT_EQ(Zbar.GS1, Case.Identifier != nullptr && std::string(Case.Identifier) == "]Q3");
}

const std::string Digits40(40, '7');
QString Repeated(const char* Piece, int Count) { return QString(Piece).repeated(Count); }

INSTANTIATE_TEST_SUITE_P(
    Table, QrTwoDecoders,
    ::testing::Values(
        TScanCase{"Numeric", {"--text", "0123456789012345678901234567890123456789"},
                  "0123456789012345678901234567890123456789", "]Q1"},
        TScanCase{"Alphanumeric", {"--text", "MERVANE QR CODE $%*+-./:"}, "MERVANE QR CODE $%*+-./:", "]Q1"},
        TScanCase{"Byte", {"--text", "mervane, a barcode composer"}, "mervane, a barcode composer", "]Q1"},
        TScanCase{"MixedModeSwitches", {"--text", "abc 0123456789012345 XYZ ABCDEFGHIJKLMNOP 42"},
                  "abc 0123456789012345 XYZ ABCDEFGHIJKLMNOP 42", "]Q1"},
        TScanCase{"Latin1", {"--text", "Gr\u00FC\u00DFe aus K\u00F6ln \u00A9"}, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xC2\xA9",
                  "]Q1"},
        TScanCase{"Utf8WithEci", {"--text", "\u041F\u0440\u0438\u0432\u0435\u0442 \u4E16\u754C \u20AC"},
                  "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE4\xB8\x96\xE7\x95\x8C \xE2\x82\xAC", nullptr},
        TScanCase{"EscapedBytes", {"--esc", "--text", "A\\xE9\\x7F\\xC4"}, "A\xC3\xA9\x7F\xC3\x84", "]Q1"},
        TScanCase{"LevelL", {"--ecc", "L", "--text", "LEVEL L"}, "LEVEL L", "]Q1"},
        TScanCase{"LevelM", {"--ecc", "M", "--text", "LEVEL M"}, "LEVEL M", "]Q1"},
        TScanCase{"LevelQ", {"--ecc", "Q", "--text", "LEVEL Q"}, "LEVEL Q", "]Q1"},
        TScanCase{"LevelH", {"--ecc", "H", "--text", "LEVEL H"}, "LEVEL H", "]Q1"},
        TScanCase{"Version1", {"--version", "1", "--text", "V1"}, "V1", "]Q1"},
        TScanCase{"Version2", {"--version", "2", "--text", "V2"}, "V2", "]Q1"},
        TScanCase{"Version7", {"--version", "7", "--text", "V7"}, "V7", "]Q1"},
        TScanCase{"Version10", {"--version", "10", "--text", "V10"}, "V10", "]Q1"},
        TScanCase{"Version26", {"--version", "26", "--text", "V26"}, "V26", "]Q1"},
        TScanCase{"Version27", {"--version", "27", "--text", "V27"}, "V27", "]Q1"},
        TScanCase{"Version40Full", {"--ecc", "H", "--text", Repeated("mervane ", 159)}, Repeated("mervane ", 159).toStdString(),
                  "]Q1"},
        TScanCase{"Rotated90", {"--rotation", "90", "--text", "ROTATED 90"}, "ROTATED 90", "]Q1"},
        TScanCase{"Rotated270WideQuietZone", {"--rotation", "270", "--quiet-zone", "8", "--text", "turned"}, "turned", "]Q1"},
        TScanCase{"Gs1", {"--gs1", "--text", "(01)09520123456788(10)ABC123(17)261231"},
                  "010952012345678810ABC123\x1D" "17261231", "]Q3"},
        TScanCase{"DigitalLink", {"--digital-link", "--text", "(01)09520123456788(10)ABC123(17)261231"},
                  "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", "]Q1"}),
    [](const ::testing::TestParamInfo<TScanCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
