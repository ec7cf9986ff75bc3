// Data Matrix on the command line: --dump's size line and rows are the library's matrix for
// the options as given (--size, --rectangular, --dmre, --gs1, --digital-link, --esc), the
// refusals and their exit status, and the options as batch columns, read back by the check
// command.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "BarLL.h"
#include "CliRunner.h"

namespace {

std::string LibraryDump(const std::string& Text, const TMatrixOptions& Options) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  const TMatrixFacts& Facts = Barcode.MatrixFacts;
  std::string Dump = "Data Matrix " + std::to_string(Facts.Rows) + "x" + std::to_string(Facts.Columns) + ", " +
                     std::to_string(Facts.DataCodewords) + " data codewords\n";
  for (std::int32_t Row = 0; Row < Barcode.RowCount; ++Row) {
    for (std::int32_t Column = 0; Column < Barcode.ModuleCount; ++Column) {
      Dump += Barcode.Modules[static_cast<std::size_t>(Row * Barcode.ModuleCount + Column)] ? '1' : '0';
    }
    Dump += '\n';
  }
  return Dump;
}

TEST(DataMatrixCli, DumpIsTheLibrarysMatrixForTheOptionsGiven) {
  TMatrixOptions Gs1;
  Gs1.GS1 = true;
  TMatrixOptions Bytes;
  Bytes.BytesAsGiven = true;
  TMatrixOptions Sized;
  Sized.Rows = 16;
  Sized.Columns = 48;
  TMatrixOptions Rectangular;
  Rectangular.Rectangular = true;
  TMatrixOptions Extended = Rectangular;
  Extended.Extended = true;
  const struct {
    const char* Name;
    QStringList Arguments;
    std::string Text;  // as the library is given it
    TMatrixOptions Options;
    const char* Header;
  } Cases[] = {
      {"smallest square", {"--text", "123456"}, "123456", {}, "Data Matrix 10x10, 3 data codewords\n"},
      {"UTF-8, not Windows-1252", {"--text", "Gr\u00FC\u00DFe \u20AC"}, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", {}, nullptr},
      {"escaped bytes as given", {"--text", "\\xC3\\xA9\\x00", "--esc"}, std::string("\xC3\xA9\0", 3), Bytes, nullptr},
      {"size forced", {"--text", "4711", "--size", "16X48"}, "4711", Sized, "Data Matrix 16x48, 2 data codewords\n"},
      {"rectangular", {"--text", "ABCDEFGHIJKLMNOPQRSTUVWX", "--rectangular"}, "ABCDEFGHIJKLMNOPQRSTUVWX", Rectangular,
       "Data Matrix 12x36, 18 data codewords\n"},
      {"DMRE", {"--text", "ABCDEFGHIJKLMNOPQRSTUVWX", "--rectangular", "--dmre"}, "ABCDEFGHIJKLMNOPQRSTUVWX", Extended,
       "Data Matrix 8x48, 17 data codewords\n"},
      {"GS1", {"--text", "(01)09520123456788(10)ABC123(17)261231", "--gs1"},
       "(01)09520123456788(10)ABC123(17)261231", Gs1, nullptr},
      {"digital link built", {"--text", "(01)09520123456788(17)261231(10)ABC123", "--digital-link"},
       "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", {}, nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(QStringList{"--type", "DATAMATRIX", "--dump"} + Case.Arguments);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, LibraryDump(Case.Text, Case.Options));
    if (Case.Header) {
      EXPECT_EQ(Run.Out.substr(0, Run.Out.find('\n') + 1), Case.Header);
    }
  }
}

TEST(DataMatrixCli, RefusalsNameTheErrorWithTheirExitStatus) {
  const struct {
    QStringList Arguments;
    int ExitCode;
    const char* Message;
  } Cases[] = {
      {{"--text", "1234567890", "--size", "10x10"},
       1,
       "mervane-cli: Data Matrix: the data takes 5 codewords, more than 10x10 holds; the smallest size that holds "
       "it is 12x12\n"},
      {{"--text", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", "--size", "8x18"},
       1,
       "mervane-cli: Data Matrix: the data takes 53 codewords, more than 8x18 holds; the smallest size that holds "
       "it is 32x32\n"},
      {{"--text", "x", "--size", "11x11"},
       1,
       "mervane-cli: Data Matrix: no size 11x11 (10x10 to 144x144 square, 8x18 to 16x48 rectangular, 8x48 to "
       "26x64 with DMRE)\n"},
      {{"--text", "x", "--size", "16"},
       2,
       "mervane-cli: --size must be rows x columns, 10x10 to 144x144 (16x48, 26x64), not \"16\"\n"},
      {{"--text", "(01)09520123456784", "--gs1"}, 1, "mervane-cli: AI (01): check digit is 4, expected 8\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    const TRun Run = RunCli(QStringList{"--type", "DATAMATRIX", "--dump"} + Case.Arguments);
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Out, "");
    // A wrong value is followed by where to find the right ones.
    EXPECT_EQ(Run.Err, Case.Message + std::string(Case.ExitCode == 2 ? "Try 'mervane-cli --help'.\n" : ""));
  }
}

// The size options as columns; each row read back from its file by the check command.
TEST(DataMatrixCli, SizeOptionsAreBatchColumns) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Table = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Table,
                       "text,size,rectangular,dmre,gs1,digital-link\n"
                       "(01)09520123456788(10)AB,,,,yes,\n"
                       "HELLO WORLD,,yes,,,\n"
                       "HELLO WORLD,,yes,yes,,\n"
                       "4711,26x26,,,,\n"
                       "(01)09520123456788(10)AB,,,,,yes\n"));
  const TRun Batch = RunCli({"batch", Table, "--type", "DATAMATRIX", "--dpi", "300", "--x-dim", "0.5", "--output",
                             Folder.filePath("{row}.png"), "--check"});
  ASSERT_EQ(Batch.ExitCode, 0) << Batch.Err;
  const char* Data[] = {"(01)09520123456788(10)AB", "HELLO WORLD", "HELLO WORLD", "4711",
                        "https://id.gs1.org/01/09520123456788/10/AB"};
  for (int Row = 1; Row <= 5; ++Row) {
    SCOPED_TRACE(Row);
    const TRun Check = RunCli({"check", Folder.filePath(QString::number(Row) + ".png")});
    EXPECT_EQ(Check.ExitCode, 0) << Check.Err;
    EXPECT_NE(Check.Out.find(std::string("data: ") + Data[Row - 1] + "\n"), std::string::npos) << Check.Out;
  }
  const TRun Rect = RunCli({"--type", "DATAMATRIX", "--text", "HELLO WORLD", "--rectangular", "--dmre", "--dump"});
  EXPECT_EQ(Rect.Out.substr(0, Rect.Out.find('\n')), "Data Matrix 8x32, 9 data codewords");
}

}  // namespace
