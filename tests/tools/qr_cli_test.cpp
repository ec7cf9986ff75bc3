// QR Code on the command line: --dump's rows are the library's matrix for the options as
// given (the text read as UTF-8, --esc's bytes as they are, --gs1, --digital-link built or
// checked), the refusals and their exit status, and the matrix options as batch columns,
// read back by the check command.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "BarLL.h"
#include "CliRunner.h"

namespace {

// --dump's output for the library's encoding of Text with Options.
std::string LibraryDump(const std::string& Text, const TMatrixOptions& Options) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  const TMatrixFacts& Facts = Barcode.MatrixFacts;
  std::string Dump = "QR version " + std::to_string(Facts.Version) + "-" + Facts.Level + " mask " +
                     std::to_string(Facts.Mask) + "\n";
  for (std::int32_t Row = 0; Row < Barcode.RowCount; ++Row) {
    for (std::int32_t Column = 0; Column < Barcode.ModuleCount; ++Column) {
      Dump += Barcode.Modules[static_cast<std::size_t>(Row * Barcode.ModuleCount + Column)] ? '1' : '0';
    }
    Dump += '\n';
  }
  return Dump;
}

TMatrixOptions With(TErrorLevel Level, int Version, int Mask) {
  TMatrixOptions Options;
  Options.Level = Level;
  Options.Version = Version;
  Options.Mask = Mask;
  return Options;
}

TEST(QrCli, DumpIsTheLibrarysMatrixForTheOptionsGiven) {
  TMatrixOptions Gs1;
  Gs1.GS1 = true;
  TMatrixOptions Bytes;
  Bytes.BytesAsGiven = true;
  const struct {
    const char* Name;
    QStringList Arguments;
    std::string Text;  // as the library is given it
    TMatrixOptions Options;
    const char* Header;
  } Cases[] = {
      {"automatic level raised", {"--text", "HELLO"}, "HELLO", {}, "QR version 1-H mask 5\n"},
      {"UTF-8, not Windows-1252", {"--text", "Gr\u00FC\u00DFe \u20AC"}, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", {}, nullptr},
      {"escaped bytes as given", {"--text", "\\xC3\\xA9\\x00", "--esc"}, std::string("\xC3\xA9\0", 3), Bytes, nullptr},
      {"level, version and mask", {"--text", "4711", "--ecc", "l", "--version", "5", "--mask", "3"}, "4711",
       With(TErrorLevel::L, 5, 3), "QR version 5-L mask 3\n"},
      {"GS1", {"--text", "(01)09520123456788(10)ABC123(17)261231", "--gs1"},
       "(01)09520123456788(10)ABC123(17)261231", Gs1, nullptr},
      {"digital link built, qualifiers in the dictionary's order",
       {"--text", "(01)09520123456788(17)261231(21)XYZ(10)ABC123", "--digital-link"},
       "https://id.gs1.org/01/09520123456788/10/ABC123/21/XYZ?17=261231", {}, nullptr},
      {"digital link on a stem", {"--text", "(01)09520123456788", "--digital-link=https://brand.example/"},
       "https://brand.example/01/09520123456788", {}, nullptr},
      {"digital link given and checked, GS1 input left aside",
       {"--text", "https://id.gs1.org/01/09520123456788?17=261231", "--digital-link", "--gs1"},
       "https://id.gs1.org/01/09520123456788?17=261231", {}, nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(QStringList{"--type", "QR", "--dump"} + Case.Arguments);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::string Expected = LibraryDump(Case.Text, Case.Options);
    EXPECT_EQ(Run.Out, Expected);
    if (Case.Header) {
      EXPECT_EQ(Run.Out.substr(0, Run.Out.find('\n') + 1), Case.Header);
    }
  }
}

TEST(QrCli, RefusalsNameTheErrorWithTheirExitStatus) {
  const struct {
    QStringList Arguments;
    int ExitCode;
    const char* Message;
  } Cases[] = {
      {{"--text", std::string(100, 'q').c_str(), "--version", "3"},
       1,
       "mervane-cli: QR Code: version 3 cannot hold the data at level M (812 bits, it holds 352); the "
       "smallest that can is version 6\n"},
      {{"--text", std::string(1900, 'Q').c_str(), "--ecc", "H"},
       1,
       "mervane-cli: QR Code: the data takes 10467 bits, more than version 40 holds at level H (10208)\n"},
      {{"--text", "x", "--version", "41"}, 2, "mervane-cli: --version must be in the range 1..40, not \"41\"\n"},
      {{"--text", "x", "--mask", "8"}, 2, "mervane-cli: --mask must be in the range 0..7, not \"8\"\n"},
      {{"--text", "x", "--ecc", "X"}, 2, "mervane-cli: --ecc must be L, M, Q or H, not \"X\"\n"},
      {{"--text", "(01)09520123456784", "--digital-link"}, 2, "mervane-cli: AI (01): check digit is 4, expected 8\n"},
      {{"--text", "https://id.gs1.org/01/09520123456788/21/X/10/Y", "--digital-link"},
       2,
       "mervane-cli: qualifier (10) must come before (21)\n"},
      {{"--text", "(01)09520123456784", "--gs1"}, 1, "mervane-cli: AI (01): check digit is 4, expected 8\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    const TRun Run = RunCli(QStringList{"--type", "QR", "--dump"} + Case.Arguments);
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Out, "");
    // A wrong value is followed by where to find the right ones.
    EXPECT_EQ(Run.Err, Case.Message + std::string(Case.ExitCode == 2 ? "Try 'mervane-cli --help'.\n" : ""));
  }
}

// Every matrix option as a column, the digital link's as a flag word or a stem; each row
// read back from its file by the check command, its module width too.
TEST(QrCli, MatrixOptionsAreBatchColumns) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Table = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Table,
                       "text,ecc,version,mask,gs1,digital-link\n"
                       "(01)09520123456788(10)AB,H,,,,yes\n"
                       "(01)09520123456788,L,,,,https://brand.example\n"
                       "(01)09520123456788(10)AB,,,,yes,no\n"
                       "HELLO,Q,7,2,,\n"));
  const TRun Batch = RunCli({"batch", Table, "--type", "QR", "--dpi", "300", "--x-dim", "0.5", "--snap", "--output",
                             Folder.filePath("{row}.png")});
  ASSERT_EQ(Batch.ExitCode, 0) << Batch.Err;
  const char* Data[] = {"https://id.gs1.org/01/09520123456788/10/AB", "https://brand.example/01/09520123456788",
                        "(01)09520123456788(10)AB", "HELLO"};
  for (int Row = 1; Row <= 4; ++Row) {
    SCOPED_TRACE(Row);
    const TRun Check = RunCli({"check", Folder.filePath(QString::number(Row) + ".png")});
    EXPECT_EQ(Check.ExitCode, 0) << Check.Err;
    EXPECT_NE(Check.Out.find(std::string("data: ") + Data[Row - 1] + "\n"), std::string::npos) << Check.Out;
    // 0.5 mm snapped to 6 dots at 300 dpi, measured on the finder pattern.
    EXPECT_NE(Check.Out.find("x: 0.508 mm (6.00 pixels)\n"), std::string::npos) << Check.Out;
  }
  const TRun Dump = RunCli({"--type", "QR", "--text", "HELLO", "--ecc", "Q", "--version", "7", "--mask", "2", "--dump"});
  EXPECT_EQ(Dump.Out.substr(0, Dump.Out.find('\n')), "QR version 7-Q mask 2");
}

}  // namespace
