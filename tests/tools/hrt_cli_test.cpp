// --hrt on the command line: refused, with exit status 2 and a message that says why, for
// a symbol that has no element string to show; and a batch column whose rows come out as
// the same files the command line writes.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"

namespace {

constexpr const char* ElementString = "(01)09520123456788(10)ABC123";

TEST(HrtCli, RefusedWhereThereIsNoElementStringToShow) {
  struct TCase {
    QStringList Arguments;
    std::string Message;
  };
  const TCase Cases[] = {
      {{"--type", "QR", "--text", "HELLO", "--hrt"},
       "mervane-cli: --hrt needs --gs1: it shows the element string in brackets under a GS1 2D symbol\n"},
      {{"--type", "GS1_128", "--text", ElementString, "--gs1", "--hrt"},
       "mervane-cli: --hrt needs --gs1: it shows the element string in brackets under a GS1 2D symbol\n"},
      {{"--type", "QR", "--text", ElementString, "--digital-link", "--hrt"},
       "mervane-cli: --hrt shows a GS1 element string, and --digital-link encodes a URI instead\n"},
      {{"--type", "QR", "--text", ElementString, "--gs1", "--hrt", "--no-text"},
       "mervane-cli: --hrt and --no-text exclude each other\n"},
  };
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
    const TRun Run = RunCli(Case.Arguments + QStringList{"--output", Folder.filePath("refused.png")});
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err, Case.Message + "Try 'mervane-cli --help'.\n");
    EXPECT_FALSE(QFile::exists(Folder.filePath("refused.png")));
  }
}

TEST(HrtCli, BatchColumnWritesWhatTheCommandLineWrites) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Table = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Table, QByteArray("text,gs1,hrt\n") + ElementString + ",yes,yes\n" + ElementString +
                                  ",yes,no\nHELLO,,\n"));
  const QStringList Drawing = {"--type", "QR", "--dpi", "300", "--x-dim", "0.5", "--snap"};
  const TRun Batch = RunCli(QStringList{"batch", Table} + Drawing + QStringList{"--output", Folder.filePath("{row}.png")});
  ASSERT_EQ(Batch.ExitCode, 0) << Batch.Err;
  const QStringList Rows[] = {{"--text", ElementString, "--gs1", "--hrt"},
                              {"--text", ElementString, "--gs1"},
                              {"--text", "HELLO"}};
  for (int Row = 1; Row <= 3; ++Row) {
    SCOPED_TRACE(Row);
    const QString Single = Folder.filePath("single.png");
    const TRun Run = RunCli(Drawing + Rows[Row - 1] + QStringList{"--output", Single});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(ReadAll(Folder.filePath(QString::number(Row) + ".png")), ReadAll(Single));
  }
  // The row with the text is a different, taller picture than the one without.
  EXPECT_NE(ReadAll(Folder.filePath("1.png")), ReadAll(Folder.filePath("2.png")));
}

}  // namespace
