// Code texts as bytes on the command line: a zero byte given as --esc \x00 reaches a
// symbology that carries it, and stays refused where the text would end at it; a text
// beyond fifty characters reaches a symbology that holds it.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "CliRunner.h"

namespace {

TEST(CliBytes, ZeroBytesAndLongTextsReachCode93) {
  // Start, A, %U (NUL), B, the check characters 27 and 9, stop, termination bar: the zint
  // encoder gives the same modules (AF 6A 3B 59 6D 24 4A C9 5E 8).
  const TRun Zero = RunCli({"--type", "CODE93", "--esc", "--text", "A\\x00B", "--dump"});
  EXPECT_EQ(Zero.ExitCode, 0) << Zero.Err;
  EXPECT_EQ(Zero.Out,
            "symbol: A\\x00B\n"
            "modules: 1010111101101010001110110101100101101101001001000100101011001001010111101\n"
            "count: 73\n");

  const TRun Long = RunCli({"--type", "CODE93", "--text", QString(100, 'X'), "--dump"});
  EXPECT_EQ(Long.ExitCode, 0) << Long.Err;
  EXPECT_NE(Long.Out.find("count: " + std::to_string((1 + 100 + 2 + 1) * 9 + 1) + "\n"), std::string::npos);
}

TEST(CliBytes, WhatATypeCannotTakeIsRefusedByName) {
  const struct {
    QStringList Arguments;
    std::string Message;
  } Cases[] = {
      {{"--type", "EAN_13", "--esc", "--text", "40\\x0063", "--dump"},
       "mervane-cli: --text must be text without zero bytes, not \"40\\x0063\"\nTry 'mervane-cli --help'.\n"},
      {{"--type", "CODE93", "--text", QString(108, 'X'), "--dump"},
       "mervane-cli: --text must be at most 107 characters, not \"" + std::string(40, 'X') + "\u2026\"\nTry 'mervane-cli --help'.\n"},
      {{"--type", "CODE93", "--text", QString(54, 'x'), "--dump"},
       "mervane-cli: Code 93: the text takes 108 symbol characters, at most 107 (lower case and "
       "control characters take two)\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_NE(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, Case.Message);
  }
}

}  // namespace
