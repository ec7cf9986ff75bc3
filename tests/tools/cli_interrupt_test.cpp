// mervane-cli ended by SIGINT or SIGTERM while it writes, and a batch whose folder is moved
// away while it runs: no file written beside a destination is left behind, files already
// in place stay whole, and a batch counts as written only what is durably in place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "FolderEvents.h"

namespace {

// Only there to end a test whose child never begins to write; the tests wait for events.
constexpr std::chrono::seconds Deadline{60};

// Rows enough that a batch is still at work when the test acts on it: it acts as soon as
// the first file appears. The sanitizer build draws each row many times slower and sets
// a smaller count.
int BatchRows() {
  const char* Count = std::getenv("MERVANE_TEST_BATCH_ROWS");
  const int Rows = Count ? std::atoi(Count) : 0;
  return Rows > 0 ? Rows : 10000;
}

// A BMP of about 32 MiB, written in pieces long enough to be interrupted half-way.
const QStringList LargeBarcode = {
    "--type", "CODE39", "--text",         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
    "--dpi",  "1200",   "--font-scaling", "200"};

const QByteArray OldContent = "the previous content";

std::vector<std::string> Arguments(const QStringList& Strings) {
  std::vector<std::string> Bytes;
  for (const QString& String : Strings) Bytes.push_back(String.toStdString());
  return Bytes;
}

// One EAN-13 code text a row, each different.
QByteArray EanTable(int Rows) {
  std::string Table = "text\n";
  for (int Row = 1; Row <= Rows; ++Row) {
    std::string Digits = std::to_string(100000000000LL + Row * 7919LL);
    Table += Digits.substr(0, 12) + "\n";
  }
  return QByteArray::fromStdString(Table);
}

QStringList Entries(const QString& Folder) {
  return QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList Temporaries(const QString& Folder) {
  QStringList Found;
  for (const QString& Name : Entries(Folder)) {
    if (IsTemporaryName(Name.toStdString())) Found << Name;
  }
  return Found;
}

bool IsPlacedPicture(const std::string& Name) {
  return !IsTemporaryName(Name) && Name.size() > 4 && Name.compare(Name.size() - 4, 4, ".png") == 0;
}

struct TSignalCase {
  const char* Name;
  bool Batch;  // else one large image over an existing file
  int Signal;
  int ExitCode;
  const char* SignalName;
};

// A batch's last two lines are its count and the interruption; every other line is a row
// in flight that failed as interrupted, and every file counted is in place and whole: a
// file in flight, begun under its own name, is gone.
void CheckInterruptedBatch(const TSignalCase& Case, const std::vector<std::string>& Err,
                           const QString& Out, int Rows) {
  ASSERT_GE(Err.size(), 2u);
  std::smatch Summary;
  ASSERT_TRUE(std::regex_match(Err[Err.size() - 2], Summary,
                               std::regex(R"(mervane-cli: (\d+) written, (\d+) failed)")))
      << Err[Err.size() - 2];
  std::smatch Interrupted;
  ASSERT_TRUE(std::regex_match(Err.back(), Interrupted,
                               std::regex(std::string("mervane-cli: interrupted by ") +
                                          Case.SignalName + R"(; (\d+) rows not started)")))
      << Err.back();
  const int Written = std::stoi(Summary[1]);
  const int Failed = std::stoi(Summary[2]);
  const int NotStarted = std::stoi(Interrupted[1]);
  EXPECT_EQ(Written + Failed + NotStarted, Rows);
  EXPECT_GT(NotStarted, 0) << "the batch ended before the signal";
  const std::regex RowInterrupted(R"(mervane-cli: row \d+: Cannot write file ".*": interrupted)");
  for (std::size_t Line = 0; Line + 2 < Err.size(); ++Line) {
    EXPECT_TRUE(std::regex_match(Err[Line], RowInterrupted)) << Err[Line];
  }
  EXPECT_EQ(static_cast<int>(Err.size()) - 2, Failed);
  const QStringList Placed = Entries(Out);
  EXPECT_EQ(Placed.size(), Written);
  for (const QString& Name : Placed) {
    ASSERT_FALSE(QImage(Out + "/" + Name, "PNG").isNull()) << Name.toStdString();
  }
}

void CheckSignal(const TSignalCase& Case) {
  const QTemporaryDir Folder;
  const QString Out = Folder.filePath("out");
  ASSERT_TRUE(QDir().mkpath(Out));
  const int Rows = BatchRows();
  const QString Table = Folder.filePath("rows.csv");
  const QString Large = Out + "/large.bmp";
  QStringList Command;
  if (Case.Batch) {
    ASSERT_TRUE(WriteAll(Table, EanTable(Rows)));
    Command = {"batch", Table,    "--type", "EAN_13",   "--dpi",
               "300",   "--jobs", "2",      "--output", Out + "/{row}.png"};
  } else {
    ASSERT_TRUE(WriteAll(Large, OldContent));
    Command = LargeBarcode + QStringList{"--output", Large};
  }
  TFolderEvents Events(Out);
  ASSERT_TRUE(Events.Watching());

  TCliChild Child(Arguments(Command));
  // A batch creates its new files under their own names, a save over a file beside it.
  ASSERT_FALSE(Events.WaitFor(Case.Batch ? IsPlacedPicture : IsTemporaryName, Deadline).empty())
      << "no file was begun";
  ASSERT_EQ(kill(Child.Pid(), Case.Signal), 0);
  const TRun Run = Child.Wait();

  EXPECT_EQ(Run.Signal, 0) << "ended by the signal itself";
  EXPECT_EQ(Run.ExitCode, Case.ExitCode) << Run.Err.substr(0, 2000);
  EXPECT_EQ(Temporaries(Out), QStringList()) << "a file in flight was left";
  const std::vector<std::string> Err = Lines(Run.Err);
  if (Case.Batch) {
    CheckInterruptedBatch(Case, Err, Out, Rows);
    return;
  }
  EXPECT_EQ(
      Err, std::vector<std::string>{std::string("mervane-cli: interrupted by ") + Case.SignalName});
  // Interrupted before its rename the old file stays; after it, the new one is whole.
  const QByteArray Content = ReadAll(Large);
  EXPECT_TRUE(Content == OldContent || !QImage(Large, "BMP").isNull())
      << Content.size() << " bytes";
}

TEST(CliInterrupt, SignalsRemoveTheFilesInFlightAndEndWith128PlusTheSignal) {
  const TSignalCase Cases[] = {
      {"batch, SIGINT", true, SIGINT, 130, "SIGINT"},
      {"batch, SIGTERM", true, SIGTERM, 143, "SIGTERM"},
      {"large image, SIGINT", false, SIGINT, 130, "SIGINT"},
      {"large image, SIGTERM", false, SIGTERM, 143, "SIGTERM"},
  };
  for (const TSignalCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    CheckSignal(Case);
  }
}

TEST(CliInterrupt, RowsWhoseFolderWasMovedAwayBeforeItsSyncFail) {
  const QTemporaryDir Folder;
  const QString Out = Folder.filePath("out");
  const QString Moved = Folder.filePath("moved");
  ASSERT_TRUE(QDir().mkpath(Out));
  const int Rows = BatchRows();
  const QString Table = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Table, EanTable(Rows)));
  TFolderEvents Events(Out);
  ASSERT_TRUE(Events.Watching());

  TCliChild Child(Arguments({"batch", Table, "--type", "EAN_13", "--no-text", "--dpi", "300",
                             "--jobs", "1", "--output", Out + "/{row}.png"}));
  ASSERT_FALSE(Events.WaitFor(IsPlacedPicture, Deadline).empty()) << "no file was written";
  ASSERT_TRUE(QDir().rename(Out, Moved));
  const TRun Run = Child.Wait();

  EXPECT_EQ(Run.ExitCode, 1) << Run.Err.substr(0, 2000);
  const std::vector<std::string> Err = Lines(Run.Err);
  ASSERT_FALSE(Err.empty());
  EXPECT_EQ(Err.back(), "mervane-cli: 0 written, " + std::to_string(Rows) + " failed");
  // The rows in place before the move, the one in flight then included, are whole in the
  // moved folder, but the folder could not be synced by its name: each of them failed
  // with that reason.
  EXPECT_EQ(Temporaries(Moved), QStringList()) << "a file in flight was left";
  const QStringList Placed = Entries(Moved);
  ASSERT_FALSE(Placed.empty());
  std::size_t SyncFailures = 0;
  for (const std::string& Line : Err) {
    SyncFailures += Line.find(": Cannot sync folder \"") != std::string::npos;
  }
  EXPECT_EQ(SyncFailures, static_cast<std::size_t>(Placed.size()));
  for (const QString& Name : Placed) {
    SCOPED_TRACE(Name.toStdString());
    EXPECT_FALSE(QImage(Moved + "/" + Name, "PNG").isNull());
    const std::string Row = QFileInfo(Name).completeBaseName().toStdString();
    const std::string Expected = "mervane-cli: row " + Row + ": Cannot sync folder \"" +
                                 Out.toStdString() + "\": No such file or directory";
    EXPECT_NE(std::find(Err.begin(), Err.end(), Expected), Err.end()) << "no line " << Expected;
  }
}

}  // namespace
