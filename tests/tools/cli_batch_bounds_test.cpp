// mervane-cli batch holds what it draws, not what it has read: its memory does not grow
// with the rows of the table nor with the length of a line, and pictures too large to
// draw side by side are drawn one after the other. A row longer than the reader takes
// fails alone, and the rows after it are read as they stand.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "Csv.h"

namespace {

// The sanitizers' allocator keeps freed memory aside and shadows all of it: a peak there
// says nothing about the program's own.
bool PeaksAreMeasurable() { return std::getenv("MERVANE_TEST_SANITIZED") == nullptr; }

// A child's peak counts the test's own memory, which it shares until it starts the
// program: tables are written to files as they are made, never held, so that the test is
// the same size whenever it starts one.
template <typename TWriteLines>
std::string TableFile(const QTemporaryDir& Folder, const char* Name, TWriteLines WriteLines) {
  const std::string Path = Folder.filePath(Name).toStdString();
  std::ofstream File(Path, std::ios::binary);
  WriteLines(File);
  return Path;
}

std::string TooLong(std::size_t Row) {
  return "mervane-cli: row " + std::to_string(Row) + ": longer than 1048576 bytes, the most a row may have";
}

TEST(CliBatchBounds, ARowBeyondTheLimitFailsAndTheRowsAfterItAreRead) {
  // A field of commas, quotes and line breaks: read as the table's, it ends where its
  // quotes say.
  std::string Quoted;
  while (Quoted.size() <= MaxRecordBytes) Quoted += "a,\"\"b\r\nc";
  const std::string AtTheLimit(MaxRecordBytes, '7');
  const std::string BeyondIt(MaxRecordBytes + 1, '7');
  const struct {
    const char* Name;
    std::string Table;
    QStringList Written;
    std::vector<std::string> Err;
  } Cases[] = {
      {"a line", "4711000\n" + BeyondIt + "\n4712000\n", {"1.png", "3.png"},
       {TooLong(2), "mervane-cli: 2 written, 1 failed"}},
      {"the first line", BeyondIt + "\r\n4711000\n", {"2.png"},
       {TooLong(1), "mervane-cli: 1 written, 1 failed"}},
      {"a line at the limit is read", "4711000\n" + AtTheLimit + "\n",
       {"1.png"},
       {"mervane-cli: row 2: text must be at most 50 characters, not \"" + std::string(40, '7') +
            "\xE2\x80\xA6\"",
        "mervane-cli: 1 written, 1 failed"}},
      {"a quoted field", "text,output\n4711000,a.png\n\"" + Quoted + "\",b.png\n4712000,c.png\n",
       {"a.png", "c.png"},
       {TooLong(2), "mervane-cli: 2 written, 1 failed"}},
      {"a quoted field never closed", "text,output\n4711000,a.png\n\"" + Quoted + "\n4712000,c.png\n",
       {"a.png"},
       {"mervane-cli: row 2: a quoted field is not closed", "mervane-cli: 1 written, 1 failed"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QTemporaryDir Folder;
    TChildSetup Setup;
    Setup.Input = Case.Table;
    Setup.WorkingFolder = Folder.path().toStdString();
    const TRun Run =
        RunCli({"batch", "-", "--type", "EAN_8", "--no-text", "--output", "{row}.png"}, Setup);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Lines(Run.Err), Case.Err);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files, QDir::Name), Case.Written);
  }
}

// Rows that fail in the drawing, one line each on standard error: every one is read,
// planned, has its output taken and is reported, and none makes a file. The run's
// standard error is cut to its last two lines.
TRun FailingRows(int Count) {
  QTemporaryDir Folder;
  TChildSetup Setup;
  Setup.InputFile = TableFile(Folder, "rows.txt", [Count](std::ofstream& File) {
    for (int Row = 0; Row < Count; ++Row) File << 400638000000 + Row << '\n';
  });
  TRun Run = RunCli({"batch", "-", "--type", "EAN_13", "--addon", "123", "--output",
                     "nowhere/{row}.png"},
                    Setup);
  const std::vector<std::string> Err = Lines(Run.Err);
  Run.Err = Err.size() < 2 ? std::string() : Err[Err.size() - 2] + "\n" + Err.back();
  return Run;
}

TEST(CliBatchBounds, MemoryGrowsByTensOfBytesPerRow) {
  if (!PeaksAreMeasurable()) GTEST_SKIP() << "peaks are not the program's under the sanitizers";
  constexpr int Few = 20000;
  constexpr int Many = 220000;
  const TRun Small = FailingRows(Few);
  const TRun Large = FailingRows(Many);
  EXPECT_EQ(Small.Err, "mervane-cli: row " + std::to_string(Few) + ": EAN-13: add-on of 3 digits, expected 2 or 5\n" +
                           "mervane-cli: 0 written, " + std::to_string(Few) + " failed");
  EXPECT_EQ(Large.Err, "mervane-cli: row " + std::to_string(Many) + ": EAN-13: add-on of 3 digits, expected 2 or 5\n" +
                           "mervane-cli: 0 written, " + std::to_string(Many) + " failed");
  // What each output costs the guard against repeated outputs (16-byte slots, at most half
  // empty), with room for a growth of its table in flight; whole rows kept cost hundreds.
  constexpr long MaxBytesPerRow = 128;
  const long Growth = (Large.PeakResidentKilobytes - Small.PeakResidentKilobytes) * 1024;
  EXPECT_LT(Growth / (Many - Few), MaxBytesPerRow)
      << Small.PeakResidentKilobytes << " kB for " << Few << " rows, " << Large.PeakResidentKilobytes
      << " kB for " << Many;
}

TEST(CliBatchBounds, MemoryDoesNotGrowWithALine) {
  if (!PeaksAreMeasurable()) GTEST_SKIP() << "peaks are not the program's under the sanitizers";
  constexpr std::size_t LongLine = std::size_t{16} << 20;
  QTemporaryDir Folder;
  const auto Run = [&Folder](std::size_t Length) {
    TChildSetup Setup;
    Setup.InputFile = TableFile(Folder, "line.txt", [Length](std::ofstream& File) {
      for (std::size_t Byte = 0; Byte < Length; ++Byte) File.put('x');
      File.put('\n');
    });
    return RunCli({"batch", "-", "--type", "CODE128_B", "--no-text", "--output", "nowhere/{row}.png"},
                  Setup);
  };
  const TRun Short = Run(4);
  const TRun Long = Run(LongLine);
  EXPECT_EQ(Lines(Long.Err), (std::vector<std::string>{TooLong(1), "mervane-cli: 0 written, 1 failed"}));
  // The reader's look at the first row and one row at the limit, a few megabytes; a line
  // kept whole would cost many times its 16.
  constexpr long MaxGrowthKilobytes = 8 << 10;
  EXPECT_LT(Long.PeakResidentKilobytes - Short.PeakResidentKilobytes, MaxGrowthKilobytes)
      << Short.PeakResidentKilobytes << " kB, then " << Long.PeakResidentKilobytes << " kB";
}

TEST(CliBatchBounds, PicturesTooLargeToDrawSideBySideAreDrawnInTurn) {
  if (!PeaksAreMeasurable()) GTEST_SKIP() << "peaks are not the program's under the sanitizers";
  // A Code 39 of one character at 4 mm modules and 1200 dpi: 166 million grey pixels, more
  // than half the batch's picture memory.
  const auto Run = [](int Rows) {
    QTemporaryDir Folder;
    TChildSetup Setup;
    for (int Row = 0; Row < Rows; ++Row) Setup.Input += "A\n";
    Setup.WorkingFolder = Folder.path().toStdString();
    return RunCli({"batch", "-", "--type", "CODE39", "--x-dim", "4", "--dpi", "1200", "--jobs",
                   QString::number(Rows), "--output", "{row}.png"},
                  Setup);
  };
  const TRun One = Run(1);
  const TRun Two = Run(2);
  EXPECT_EQ(One.Err, "mervane-cli: 1 written, 0 failed\n");
  EXPECT_EQ(Two.Err, "mervane-cli: 2 written, 0 failed\n");
  // Two at once would take twice the picture; in turn, the second reuses the first's memory.
  EXPECT_LT(Two.PeakResidentKilobytes, One.PeakResidentKilobytes * 3 / 2)
      << One.PeakResidentKilobytes << " kB for one, " << Two.PeakResidentKilobytes << " kB for two";
}

}  // namespace
