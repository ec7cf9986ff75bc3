// mervane-cli check on mervane's own files: X in millimetres from the resolution each
// format records (PNG pHYs, BMP pixels per metre, SVG millimetres, PDF points), within 1 %
// of the X asked for; a GS1-128 named so, its element string in brackets; and the reason
// for a file it cannot read.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "CliRunner.h"

namespace {

// "x: 0.508 mm (12.00 pixels)" to 0.508; a negative number where the line has no mm.
double MillimetresOf(const std::string& Out) {
  const std::size_t Line = Out.find("x: ");
  const std::size_t Unit = Out.find(" mm (", Line);
  if (Line == std::string::npos || Unit == std::string::npos) return -1;
  return std::atof(Out.substr(Line + 3, Unit - Line - 3).c_str());
}

TEST(CliCheckSizes, OwnFilesReportTheXAskedForAndGs1InBrackets) {
  QTemporaryDir Folder;
  const struct {
    const char* Name;
    QStringList Arguments;
    double XMM;
    std::string Symbology;
    std::string Data;
  } Symbols[] = {
      {"EAN-13 at true size", {"--type", "EAN_13", "--text", "400638133393", "--x-dim", "0.33", "--dpi", "600"},
       0.33, "EAN-13", "4006381333931"},
      // 12 dots at 600 dpi: 0.508 mm.
      {"GS1-128 snapped", {"--type", "GS1_128", "--text", "(01)09501101530003(17)250101(10)ABC123", "--x-dim",
                           "0.5", "--dpi", "600", "--snap"},
       0.508, "GS1-128", "(01)09501101530003(17)250101(10)ABC123"},
      // A field of variable length before the last: its separator is no part of the brackets.
      {"GS1-128 with a separator", {"--type", "GS1_128", "--text", "(10)AB12(01)09501101530003", "--x-dim",
                                    "0.4", "--dpi", "300"},
       0.4, "GS1-128", "(10)AB12(01)09501101530003"},
      {"Code 128 is no GS1-128", {"--type", "CODE128_B", "--text", "(01)1", "--x-dim", "0.25", "--dpi", "1200"},
       0.25, "Code128", "(01)1"},
  };
  for (const auto& Symbol : Symbols) {
    for (const char* Format : {"png", "bmp", "svg", "pdf"}) {
      SCOPED_TRACE(std::string(Symbol.Name) + " as " + Format);
      const QString File = Folder.filePath(QString("symbol.") + Format);
      const TRun Made = RunCli(Symbol.Arguments + QStringList{"--output", File});
      ASSERT_EQ(Made.ExitCode, 0) << Made.Err;
      const TRun Run = RunCli({"check", File});
      ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
      EXPECT_EQ(Run.Out.substr(0, Run.Out.find("\nx: ") + 1),
                "symbology: " + Symbol.Symbology + "\ndata: " + Symbol.Data + "\n");
      EXPECT_NEAR(MillimetresOf(Run.Out), Symbol.XMM, Symbol.XMM / 100) << Run.Out;
    }
  }
  // --expect takes the element string in brackets as well as as transmitted.
  const QString File = Folder.filePath("gs1.png");
  ASSERT_EQ(RunCli({"--type", "GS1_128", "--text", "(01)09501101530003(10)A1", "--output", File}).ExitCode, 0);
  EXPECT_EQ(RunCli({"check", File, "--expect", "(01)09501101530003(10)A1"}).ExitCode, 0);
  EXPECT_EQ(RunCli({"check", File, "--expect", "0109501101530003" "10A1"}).ExitCode, 0);
  EXPECT_EQ(RunCli({"check", File, "--expect", "(01)09501101530003(10)A2"}).ExitCode, 1);
}

TEST(CliCheckSizes, APictureWithoutItsSizeHasXInPixelsOnly) {
  QTemporaryDir Folder;
  const QString File = Folder.filePath("e.png");
  ASSERT_EQ(RunCli({"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--output", File}).ExitCode, 0);
  // The pHYs chunk (13 bytes of data after a length and a type) made a chunk of another name.
  QByteArray Bytes = ReadAll(File);
  const qsizetype Physical = Bytes.indexOf("pHYs");
  ASSERT_GT(Physical, 0);
  Bytes.replace(Physical, 4, "xHYs");
  ASSERT_TRUE(WriteAll(File, Bytes));
  const TRun Run = RunCli({"check", File});
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_LT(MillimetresOf(Run.Out), 0) << Run.Out;
  EXPECT_NE(Run.Out.find("\nx: "), std::string::npos);
  EXPECT_NE(Run.Out.find(" pixels\n"), std::string::npos);
}

TEST(CliCheckSizes, AFileThatCannotBeReadIsToldWhy) {
  QTemporaryDir Folder;
  const QString Png = Folder.filePath("whole.png");
  const QString Bmp = Folder.filePath("whole.bmp");
  const QString Pdf = Folder.filePath("whole.pdf");
  for (const QString& File : {Png, Bmp, Pdf}) {
    ASSERT_EQ(RunCli({"--type", "EAN_8", "--text", "1234567", "--output", File}).ExitCode, 0);
  }
  const auto Cut = [&Folder](const QString& From, const char* To) {
    const QByteArray Bytes = ReadAll(From);
    const QString File = Folder.filePath(To);
    EXPECT_TRUE(WriteAll(File, Bytes.left(Bytes.size() / 2)));
    return File;
  };
  const struct {
    QString File;
    std::string Reason;
  } Cases[] = {
      {Folder.filePath("missing.png"), "No such file or directory"},
      {Folder.filePath("empty.png"), "an empty file"},
      {Folder.filePath("notes.txt"), "not a PNG, BMP, SVG or PDF image"},
      {Cut(Png, "cut.png"), "truncated: the PNG ends before its last chunk"},
      {Cut(Bmp, "cut.bmp"), "truncated: the BMP has fewer bytes than its header gives"},
      {Cut(Pdf, "cut.pdf"), "a PDF that cannot be read: damaged, truncated or encrypted"},
  };
  ASSERT_TRUE(WriteAll(Folder.filePath("empty.png"), ""));
  ASSERT_TRUE(WriteAll(Folder.filePath("notes.txt"), "not a picture\n"));
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File.toStdString());
    const TRun Run = RunCli({"check", Case.File});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "mervane-cli: check: cannot read \"" + Case.File.toStdString() + "\": " + Case.Reason + "\n");
  }
}

}  // namespace
