// mervane-cli batch: a table of rows in, one image per row out, every failed row reported
// by its number while the others are written; CSV as RFC 4180 writes it; output names from
// templates; the same files whatever the number of worker threads.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "Decode.h"

namespace {

// Rows of the large batch; the sanitizer build sets a smaller count (each row is drawn
// there at a fraction of the speed).
int BatchRows() {
  const char* Count = std::getenv("MERVANE_TEST_BATCH_ROWS");
  const int Rows = Count ? std::atoi(Count) : 0;
  return Rows > 0 ? Rows : 10000;
}

QStringList Files(const QString& Folder) {
  return QDir(Folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The EAN-13 check digit by its definition: weights 1 and 3 from the left, the digit that
// brings the sum to a multiple of 10.
char CheckDigit(const std::string& Twelve) {
  int Sum = 0;
  for (std::size_t Index = 0; Index < Twelve.size(); ++Index)
    Sum += (Twelve[Index] - '0') * (Index % 2 == 0 ? 1 : 3);
  return static_cast<char>('0' + (10 - Sum % 10) % 10);
}

TEST(CliBatch, ThousandsOfRowsAreWrittenAndBadRowsReportedByNumber) {
  const int Count = BatchRows();
  const int BadDpiRow = Count - 3;
  QTemporaryDir Folder;
  std::mt19937 Random(12);
  std::vector<std::string> Texts;
  std::string Table = "text,dpi,addon\n";
  for (int Row = 1; Row <= Count; ++Row) {
    std::string Text;
    for (int Digit = 0; Digit < 12; ++Digit) Text.push_back(static_cast<char>('0' + Random() % 10));
    Texts.push_back(Text);
    Table += Text;
    Table += Row == BadDpiRow ? ",0" : ",";
    Table += Row == 17 ? ",123\n" : ",\n";
  }
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, QByteArray::fromStdString(Table)));

  const TRun Run = RunCli({"batch", Input, "--type", "EAN_13", "--dpi", "300", "--output",
                           Folder.filePath("out/{row}.png")},
                          {});
  // The folder does not exist: every row fails, each with the reason.
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Err.find("mervane-cli: row 1: Cannot create file"), std::string::npos);

  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  const TRun Written = RunCli({"batch", Input, "--type", "EAN_13", "--dpi", "300", "--output",
                               Folder.filePath("out/{row}.png")});
  EXPECT_EQ(Written.ExitCode, 1);
  EXPECT_EQ(Written.Out, "");
  const std::vector<std::string> Err = Lines(Written.Err);
  ASSERT_EQ(Err.size(), 3u) << Written.Err;
  EXPECT_EQ(Err[0], "mervane-cli: row 17: EAN-13: add-on of 3 digits, expected 2 or 5");
  EXPECT_EQ(Err[1], "mervane-cli: row " + std::to_string(BadDpiRow) +
                        ": dpi must be in the range 1..1200, not \"0\"");
  EXPECT_EQ(Err[2], "mervane-cli: " + std::to_string(Count - 2) + " written, 2 failed");

  const QString Out = Folder.filePath("out");
  EXPECT_EQ(Files(Out).size(), static_cast<qsizetype>(Count - 2));
  EXPECT_FALSE(QFile::exists(Out + "/17.png"));
  EXPECT_FALSE(QFile::exists(Out + "/" + QString::number(BadDpiRow) + ".png"));

  // A sample of 200 rows spread over the whole batch, each scanned back to its own text.
  const int Step = std::max(1, Count / 200);
  int Scanned = 0;
  for (int Row = 1; Row <= Count && Scanned < 200; Row += Step) {
    if (Row == 17 || Row == BadDpiRow) continue;
    SCOPED_TRACE(Row);
    const QImage Image(Out + "/" + QString::number(Row) + ".png");
    ASSERT_FALSE(Image.isNull());
    const std::string& Text = Texts[static_cast<std::size_t>(Row - 1)];
    EXPECT_EQ(ScanImage(Image, {EAN_13, false}).Text, Text + CheckDigit(Text));
    ++Scanned;
  }
  EXPECT_GE(Scanned, std::min(Count - 2, 150));
}

TEST(CliBatch, CsvQuotingHeaderOptionsAndLineEndings) {
  QTemporaryDir Folder;
  const std::string Dir = Folder.path().toStdString() + "/";
  // Quoted fields with commas, doubled quotes and a line break; CR LF and LF line ends; a
  // byte order mark; column names in any case and order, with option columns; a blank
  // line, which is no row.
  const std::string Table =
      "\xEF\xBB\xBF" "Output, TYPE ,text,rotation,no-text,dpi\r\n" +
      Dir + "a.png,CODE128_B,\"A,B\",,,\r\n" +
      Dir + "b.png,CODE128_B,\"say \"\"hi\"\"\",90,yes,150\n"
      "\n" +
      Dir + "c.png,CODE128_B,\"two\nlines\",,,\n" +
      Dir + "d.png,EAN_8,4711000,,no,\n" +
      Dir + "e.png,EAN_8,\"47\"11,,,\n" +
      Dir + "f.png,EAN_8,4711000,,,,extra\n" +
      Dir + "g.png,EAN_8,\"4711000\n";
  TChildSetup Setup;
  Setup.Input = Table;
  const TRun Run = RunCli({"batch", "-"}, Setup);
  EXPECT_EQ(Run.ExitCode, 1);
  const struct {
    const char* File;
    btCodeTypes Type;
    std::string Text;  // decoded; empty when the row must fail
  } Rows[] = {
      {"a.png", CODE128_B, "A,B"},        {"b.png", CODE128_B, "say \"hi\""},
      {"c.png", CODE128_B, ""},           {"d.png", EAN_8, "47110007"},
      {"e.png", EAN_8, ""},               {"f.png", EAN_8, ""},
      {"g.png", EAN_8, ""},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.File);
    const QImage Image(Folder.filePath(Row.File));
    if (Row.Text.empty()) {
      EXPECT_TRUE(Image.isNull());
      continue;
    }
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(ScanImage(Image, {Row.Type, false}).Text, Row.Text);
  }
  // b.png is turned a quarter: taller than wide.
  const QImage Turned(Folder.filePath("b.png"));
  EXPECT_GT(Turned.height(), Turned.width());
  const std::vector<std::string> Expected = {
      "mervane-cli: row 3: RovizIZ: Code128 error",
      "mervane-cli: row 5: text after a quoted field's closing quote",
      "mervane-cli: row 6: 7 fields, but the first row names 6 columns",
      "mervane-cli: row 7: a quoted field is not closed",
      "mervane-cli: 3 written, 4 failed",
  };
  EXPECT_EQ(Lines(Run.Err), Expected) << Run.Err;
}

TEST(CliBatch, RotatedRowWithoutTextIsTallerThanWide) {
  QTemporaryDir Folder;
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, "text,rotation,no-text\n12345,90,true\n12345,,\n"));
  const TRun Run = RunCli({"batch", Input, "--type", "CODE128_B", "--dpi", "96", "--output",
                           Folder.filePath("{row}.png")});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "mervane-cli: 2 written, 0 failed\n");
  const QImage Turned(Folder.filePath("1.png"));
  const QImage Upright(Folder.filePath("2.png"));
  ASSERT_FALSE(Turned.isNull());
  ASSERT_FALSE(Upright.isNull());
  EXPECT_GT(Turned.height(), Turned.width());
  EXPECT_LT(Upright.height(), Upright.width());
  // Without text the turned one is the upright one's bars only: its width is less than
  // the upright one's height, which has the text line.
  EXPECT_LT(Turned.width(), Upright.height());
  EXPECT_EQ(Turned.height(), Upright.width());
}

TEST(CliBatch, NameTemplatesMakeTextSafe) {
  QTemporaryDir Folder;
  const struct {
    std::string Text;
    QString File;
  } Cases[] = {
      {"a/b", "1-a_b-CODE128_B.png"},
      {"..", "2-_..-CODE128_B.png"},
      {"x*y?z:\"<>|\\", "3-x_y_z______-CODE128_B.png"},
      {"", "4-_-CODE128_B.png"},
      {"{row}", "5-{row}-CODE128_B.png"},
  };
  std::string Table = "text\n";
  for (const auto& Case : Cases) {
    std::string Quoted = "\"";
    for (const char Character : Case.Text) Quoted += Character == '"' ? "\"\"" : std::string(1, Character);
    Table += Quoted + "\"\n";
  }
  TChildSetup Setup;
  Setup.Input = Table;
  const TRun Run = RunCli({"batch", "-", "--type", "CODE128_B", "--no-text", "--output",
                           Folder.filePath("{row}-{text}-{type}.png")},
                          Setup);
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  QStringList Expected;
  for (const auto& Case : Cases) Expected << Case.File;
  Expected.sort();
  EXPECT_EQ(Files(Folder.path()), Expected);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    const QImage Image(Folder.filePath(Case.File));
    ASSERT_FALSE(Image.isNull());
    if (!Case.Text.empty()) {
      EXPECT_EQ(ScanImage(Image, {CODE128_B, false}).Text, Case.Text);
    }
  }
}

TEST(CliBatch, PlainLinesFromStandardInputAndRepeatedNames) {
  QTemporaryDir Folder;
  TChildSetup Setup;
  Setup.Input = "4711000\r\n\n1234567\n";
  const TRun Run = RunCli(
      {"batch", "-", "--type=EAN_8", "--no-text", "--output", Folder.filePath("{text}.bmp")},
      Setup);
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Files(Folder.path()), (QStringList{"1234567.bmp", "4711000.bmp"}));
  EXPECT_EQ(ScanImage(QImage(Folder.filePath("4711000.bmp")), {EAN_8, false}).Text, "47110007");

  const TRun Repeated = RunCli(
      {"batch", "-", "--type", "EAN_8", "--no-text", "--output", Folder.filePath("same.png")},
      Setup);
  EXPECT_EQ(Repeated.ExitCode, 1);
  EXPECT_EQ(Lines(Repeated.Err).back(), "mervane-cli: 1 written, 1 failed");
  EXPECT_NE(Repeated.Err.find("mervane-cli: row 2: output \""), std::string::npos) << Repeated.Err;
  EXPECT_NE(Repeated.Err.find("is row 1's already"), std::string::npos) << Repeated.Err;
}

TEST(CliBatch, EveryNumberOfJobsWritesTheSameFiles) {
  QTemporaryDir Folder;
  const char* Types[] = {"EAN_13", "CODE128_B", "CODE39", "UPC_A"};
  const char* Texts[] = {"400638133393", "Batch 42", "ABC-123", "03600029145"};
  std::vector<QString> Runs;
  for (const char* Jobs : {"1", "2", "7"}) {
    SCOPED_TRACE(Jobs);
    const QString Sub = Folder.filePath(QString("jobs") + Jobs);
    ASSERT_TRUE(QDir().mkpath(Sub));
    std::string Table = "type,text,output\n";
    for (int Row = 0; Row < 40; ++Row) {
      Table += std::string(Types[Row % 4]) + "," + Texts[Row % 4] + "," + Sub.toStdString() +
               "/{row}.{type}.png\n";
    }
    const QString Input = Folder.filePath(QString("rows") + Jobs + ".csv");
    ASSERT_TRUE(WriteAll(Input, QByteArray::fromStdString(Table)));
    const TRun Run = RunCli({"batch", Input, "--jobs", Jobs, "--dpi", "200"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "mervane-cli: 40 written, 0 failed\n");
    Runs.push_back(Sub);
  }
  const QStringList Names = Files(Runs.front());
  ASSERT_EQ(Names.size(), 40);
  EXPECT_TRUE(Names.contains("40.UPC_A.png"));
  for (const QString& Name : Names) {
    SCOPED_TRACE(Name.toStdString());
    const QByteArray First = ReadAll(Runs.front() + "/" + Name);
    EXPECT_TRUE(First.startsWith("\x89PNG"));
    EXPECT_EQ(ReadAll(Runs[1] + "/" + Name), First);
    EXPECT_EQ(ReadAll(Runs[2] + "/" + Name), First);
  }
}

}  // namespace
