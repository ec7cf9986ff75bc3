// mervane-cli check and --check print decoded data escaped: a symbol's data can neither
// forge lines of output nor send a terminal control sequences.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"

namespace {

class CliCheck : public testing::Test {
 protected:
  QString Path(const QString& Name) const { return Directory.filePath(Name); }
  QTemporaryDir Directory;
};

TEST_F(CliCheck, PrintsDecodedDataEscapedAndComparesItUnescaped) {
  // A Code 93 whose data would forge an "x:" line and clear the screen.
  const QString Forged = Path("forged.png");
  ASSERT_EQ(RunCli({"--type", "CODE93", "--esc", "--text", "A\\x0Ax: 9.99 pixels\\x1B[2J\\x7F\\\\",
                    "--dpi", "300", "--output", Forged})
                .ExitCode,
            0);
  const std::string Shown = "A\\x0Ax: 9.99 pixels\\x1B[2J\\x7F\\\\";
  const std::string Lines = "symbology: Code93\ndata: " + Shown + "\nx: 4.00 pixels\n";
  const struct {
    const char* Name;
    QStringList Arguments;
    int ExitCode;
    std::string Err;
  } Cases[] = {
      {"the data line", {Forged}, 0, ""},
      {"expected as decoded", {Forged, "--expect", "A\nx: 9.99 pixels\x1B[2J\x7F\\"}, 0, ""},
      {"expected as shown", {Forged, "--expect", QString::fromStdString(Shown)}, 1,
       "mervane-cli: check: scans as \"" + Shown + "\" but --expect is \"A\\\\x0Ax: 9.99 "
       "pixels\\\\x1B[2J\\\\x7F\\\\\\\\\"\n"},
      {"other data", {Forged, "--expect", "\x1B" "c"}, 1,
       "mervane-cli: check: scans as \"" + Shown + "\" but --expect is \"\\x1Bc\"\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(QStringList{"check"} + Case.Arguments);
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Out, Lines);
    EXPECT_EQ(Run.Err, Case.Err);
  }
}

TEST_F(CliCheck, CheckFailuresShowTheDataEscaped) {
  // An EAN-13 of a C1 control (CSI to a terminal) and a backslash: both made 0.
  const QString File = Path("ean.png");
  const TRun Run = RunCliBytes({"--type", "EAN_13", "--esc", "--text", "1\\x9B\\\\", "--dpi", "300",
                                "--check", "--output", File.toStdString()});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "mervane-cli: scans as \"1000000000009\" but the data is \"1\\x9B\\\\\"\n");
  EXPECT_FALSE(QFile::exists(File));
}

}  // namespace
