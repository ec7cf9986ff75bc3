// mervane-cli with GS1-128, ITF-14 and Code 93: the messages of the GS1 parser and of
// ITF-14 reach the user unchanged, GS1-128 takes its longer bracketed text, and --help
// names every type with its input.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "CliRunner.h"

namespace {

TEST(CliSymbologies, ErrorsOfTheNewTypesReachTheUserUnchanged) {
  const struct {
    QStringList Arguments;
    const char* Message;
  } Cases[] = {
      {{"--type", "GS1_128", "--text", "(01)09501101530004", "--dump"},
       "mervane-cli: AI (01): check digit is 4, expected 3\n"},
      {{"--type", "GS1_128", "--text", "(17)251301", "--dump"},
       "mervane-cli: AI (17): 251301 is not a date\n"},
      {{"--type", "gs1_128", "--text", "(99x)1", "--output", "never-written.png"},
       "mervane-cli: unknown AI (99x)\n"},
      {{"--type", "ITF_14", "--text", "15400141288760", "--dump"},
       "mervane-cli: ITF-14: check digit is 0, expected 3\n"},
      {{"--type", "CODE93", "--text", "\u00E4", "--dump"},
       "mervane-cli: Code 93: character 0xE4 is not ASCII\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, Case.Message);
  }
}

// 48 data characters (22, FNC1, 21, FNC1, 3) take 52 typed characters, beyond the 50 of
// the other types.
TEST(CliSymbologies, GS1TextMayBeLongerThanOtherTexts) {
  const QString Text = "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST(30)12";
  ASSERT_GT(Text.size(), 50);
  const TRun NoData = RunCli({"--type", "GS1_128", "--text", "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST(30)", "--dump"});
  EXPECT_EQ(NoData.ExitCode, 1);
  EXPECT_EQ(NoData.Err, "mervane-cli: AI (30): no data\n");
  const TRun Longest = RunCli({"--type", "GS1_128", "--text", "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRS(30)1", "--dump"});
  EXPECT_EQ(Longest.ExitCode, 0);
  EXPECT_EQ(Longest.Err, "");
  const TRun TooLongForCode128 = RunCli({"--type", "CODE128_B", "--text", Text, "--dump"});
  EXPECT_EQ(TooLongForCode128.ExitCode, 2);
  const TRun TooLong = RunCli({"--type", "GS1_128", "--text", "(10)" + QString(93, 'A'), "--dump"});
  EXPECT_EQ(TooLong.ExitCode, 2);
  EXPECT_NE(TooLong.Err.find("at most 96 characters"), std::string::npos);
}

TEST(CliSymbologies, HelpNamesEveryTypeWithItsInput) {
  const TRun Run = RunCli({"--help"});
  EXPECT_EQ(Run.ExitCode, 0);
  for (const char* Line :
       {"  EAN_8        EAN-8: ", "  EAN_13       EAN-13: ", "  UPC_A        UPC-A: ",
        "  UPC_E        UPC-E: ", "  CODE39       Code 39: ", "  CODE25i      Interleaved 2 of 5: ",
        "  CODE25iP     Interleaved 2 of 5 parcel-post number: ",
        "  CODE128_A    Code 128 starting in set A: ", "  CODE128_B    Code 128 starting in set B: ",
        "  CODE128_C    Code 128 starting in set C: ", "  MSI_Plessey  MSI Plessey: ",
        "  Codabar      Codabar: ", "  Postnet      POSTNET: ", "  Postnet_FIM  FIM ",
        "  GS1_128      GS1-128: AIs in brackets, (01)", "  ITF_14       ITF-14: 13 digits",
        "  CODE93       Code 93: any ASCII text"}) {
    EXPECT_NE(Run.Out.find(std::string("\n") + Line), std::string::npos) << Line;
  }
}

}  // namespace
