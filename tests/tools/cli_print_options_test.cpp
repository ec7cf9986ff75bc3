// The print command's command line: what it takes, and what it refuses before any
// spooler is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchPlan.h"
#include "CliOptions.h"

namespace {

using TArguments = std::vector<std::string>;

TArguments operator+(TArguments First, const TArguments& Then) {
  First.insert(First.end(), Then.begin(), Then.end());
  return First;
}

const TArguments Print = {"print", "--type", "EAN_8", "--text", "4711000"};

TEST(PrintOptions, RefusesWhatPrintHasNoUseForWithOneLine) {
  const struct {
    TArguments Arguments;
    bool Usage;  // EUsage, else EBadValue
    const char* Message;
  } Cases[] = {
      {Print + TArguments{"--at", "2,3", "--centre"}, true, "--at and --centre exclude each other"},
      {Print + TArguments{"--output", "x.png"}, true,
       "--output does not apply to print: the label goes to the printer as PDF"},
      {Print + TArguments{"--format", "pdf"}, true,
       "--format does not apply to print: the label goes to the printer as PDF"},
      {Print + TArguments{"--dump"}, true, "--dump does not apply to print"},
      {Print + TArguments{"--jobs", "2"}, true,
       "--jobs does not apply to print: labels print one after the other"},
      {{"--type", "EAN_8", "--text", "4711000", "--copies", "2", "--output", "x.png"},
       true,
       "--copies applies to print only"},
      {{"batch", "rows.csv", "--output", "{row}.png", "--label", "50x30"},
       true,
       "--label applies to print only"},
      {{"print", "batch"}, true, "print batch needs a file to read, or - for standard input"},
      {{"print", "--text", "1"}, true, "--type is missing"},
      {Print + TArguments{"--label", "50"}, false,
       "--label must be width x height in millimetres, 5..2000 each (50x30), not \"50\""},
      {Print + TArguments{"--label", "4x30"}, false,
       "--label must be width x height in millimetres, 5..2000 each (50x30), not \"4x30\""},
      {Print + TArguments{"--copies", "0"}, false,
       "--copies must be in the range 1..9999, not \"0\""},
      {Print + TArguments{"--at", "1,-2"}, false,
       "--at must be X,Y in millimetres from the label's top-left corner, 0..2000 each (5,2.5), "
       "not \"1,-2\""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    try {
      ParseCommandLine(Case.Arguments);
      ADD_FAILURE() << "taken";
    } catch (const EUsage& Error) {
      EXPECT_TRUE(Case.Usage);
      EXPECT_STREQ(Error.what(), Case.Message);
    } catch (const EBadValue& Error) {
      EXPECT_FALSE(Case.Usage);
      EXPECT_STREQ(Error.what(), Case.Message);
    }
  }
}

TEST(PrintOptions, TakesTheLabelAndItsPlaceAndMakesRowsWithoutFiles) {
  const TCliOptions Options = ParseCommandLine(
      Print + TArguments{"--label", "101.6x152.4", "--at", " 0, 0.5", "--copies", "12"});
  EXPECT_EQ(Options.Command, TCommand::Print);
  ASSERT_TRUE(Options.Settings.Print.Label);
  EXPECT_DOUBLE_EQ(static_cast<double>(Options.Settings.Print.Label->Width), 101.6);
  EXPECT_DOUBLE_EQ(static_cast<double>(Options.Settings.Print.Label->Height), 152.4);
  ASSERT_TRUE(Options.Settings.Print.At);
  EXPECT_DOUBLE_EQ(static_cast<double>(Options.Settings.Print.At->Y), 0.5);
  EXPECT_EQ(Options.Settings.Print.Copies, 12);

  // A print batch's rows need no output, and take the print columns; a row's --centre
  // undoes the command line's --at.
  const TDrawSettings Defaults =
      ParseCommandLine({"print", "batch", "rows.csv", "--type", "EAN_8", "--at", "3,4"}).Settings;
  const std::vector<TBatchRow> Rows =
      PlanBatch("text,centre,copies\n4711000,yes,2\n4711000,,\n", Defaults);
  ASSERT_EQ(Rows.size(), 2u);
  EXPECT_EQ(Rows[0].Error, "");
  EXPECT_FALSE(Rows[0].Print.At);
  EXPECT_EQ(Rows[0].Print.Copies, 2);
  ASSERT_TRUE(Rows[1].Print.At);
  EXPECT_DOUBLE_EQ(static_cast<double>(Rows[1].Print.At->X), 3);
  EXPECT_EQ(Rows[1].Print.Copies, 1);

  // The columns of one kind of batch are refused by the other.
  EXPECT_THROW(PlanBatch("text,output\n4711000,a.png\n", Defaults), EBadValue);
  const TDrawSettings Files =
      ParseCommandLine({"batch", "rows.csv", "--type", "EAN_8", "--output", "{row}.png"}).Settings;
  try {
    PlanBatch("text,copies\n4711000,2\n", Files);
    ADD_FAILURE() << "a copies column taken by a file batch";
  } catch (const EBadValue& Error) {
    EXPECT_STREQ(Error.what(), "batch: the column \"copies\" applies to print batch only");
  }
}

}  // namespace
