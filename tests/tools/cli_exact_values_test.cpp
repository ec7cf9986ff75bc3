// Values the command line took as something else, in silence: a Code 128 text cut short at
// its end character, a quiet zone in modules that kept the drawing's own wider margin, and
// the stated bounds of --x-dim refused at their ends.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"

namespace {

TEST(CliExactValues, WhatWouldBeCutOrRoundedAwayIsRefusedAndTheBoundsAreTaken) {
  const struct {
    QStringList Arguments;
    int ExitCode;
    std::string Err;
  } Cases[] = {
      // 0xFF ends a Code 128 text: the B would be left out.
      {{"--type", "CODE128_B", "--text", "A\u00FFB", "--dump"}, 2,
       "mervane-cli: --text must be text without characters after the end character 0xFF (Code 128 ends "
       "its text there), not \"A\u00FFB\"\nTry 'mervane-cli --help'.\n"},
      {{"--type", "CODE128_B", "--text", "A\u00FF", "--dump"}, 0, ""},
      // The digits of EAN-13 stand in the margin the quiet zone would take away.
      {{"--type", "EAN_13", "--text", "400638133393", "--quiet-zone", "3", "--output", "-", "--format", "bmp"}, 1,
       "mervane-cli: a quiet zone of 3 modules leaves no room for the text beside the bars, which needs 10 "
       "(or draw without text)\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Err, Case.Err);
  }

  // The bounds of --x-dim, as --help states them: 0.05..5.
  QTemporaryDir Folder;
  const struct {
    const char* Millimetres;
    int ExitCode;
  } Bounds[] = {{"0.05", 0}, {"5", 0}, {"5.000", 0}, {"0.049", 2}, {"5.001", 2}};
  for (const auto& Bound : Bounds) {
    SCOPED_TRACE(Bound.Millimetres);
    const TRun Run = RunCli({"--type", "EAN_8", "--text", "4711000", "--no-text", "--x-dim", Bound.Millimetres,
                             "--dpi", "300", "--output", Folder.filePath("x.png")});
    EXPECT_EQ(Run.ExitCode, Bound.ExitCode) << Run.Err;
  }
}

// ITF-14 keeps its quiet zone inside its bearer frame: asked for 4 modules, the frame comes
// 6 modules closer to the bars on either side (4 dots each at 300 dpi).
TEST(CliExactValues, AQuietZoneInModulesMovesTheBearerFrameIn) {
  QTemporaryDir Folder;
  const auto Width = [&Folder](const QStringList& Options) {
    const QString File = Folder.filePath("itf.png");
    const TRun Run = RunCli(QStringList{"--type", "ITF_14", "--text", "1540014128876", "--no-text", "--dpi",
                                        "300", "--output", File} +
                            Options);
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    return QImage(File).width();
  };
  EXPECT_EQ(Width({"--quiet-zone", "4"}), Width({}) - 2 * 6 * 4);
}

}  // namespace
