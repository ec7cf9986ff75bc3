// --check holds a print to the GS1 symbol size table of its use: X below the
// smallest or above the largest, bars lower than the lowest, each warned of; --check=strict
// fails them, and quiet zones below the standard, writing no file. The bounds themselves
// pass. Without --application a symbology is held to its usual use's row. GS1 DataMatrix
// and GS1 QR Code have X bounds and no bar height; Data Matrix and QR Code without --gs1
// are held to nothing. Drawn at true size at 600 dpi, so X is the X asked for and a bar
// height the nearest dot (31.75 mm is 750 dots exactly).
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "CliRunner.h"

namespace {

struct TCase {
  const char* Name;
  QStringList Arguments;  // with --type and --text, --check and --output to come
  std::string Outside;    // the first sentence, empty for a print within the table
  int Sentences;          // how many
};

const QStringList Ean13 = {"--type", "EAN_13", "--text", "400638133393", "--height-mm", "25"};
const QStringList Itf14 = {"--type", "ITF_14", "--text", "1540014128876", "--no-text"};
const QStringList Gs1128 = {"--type", "GS1_128", "--text", "(01)09501101530003", "--no-text"};
const QStringList UpcA = {"--type", "UPC_A", "--text", "03600029145", "--height-mm", "25"};
const QStringList UpcE = {"--type", "UPC_E", "--text", "123456"};
const QStringList Gs1DataMatrix = {"--type", "DATAMATRIX", "--text", "(01)09501101530003", "--gs1"};
const QStringList Gs1Qr = {"--type", "QR", "--text", "(01)09501101530003", "--gs1"};

const TCase Cases[] = {
    {"EAN-13 below the smallest X", Ean13 + QStringList{"--x-dim", "0.263"},
     "X 0.263 mm is below 0.264 mm, the smallest for EAN-13 at the point of sale", 1},
    {"EAN-13 at the smallest X", Ean13 + QStringList{"--x-dim", "0.264"}, "", 0},
    {"EAN-13 at the largest X", Ean13 + QStringList{"--x-dim", "0.66", "--height-mm", "40"}, "", 0},
    {"EAN-13 above the largest X", Ean13 + QStringList{"--x-dim", "0.661", "--height-mm", "40"},
     "X 0.661 mm is above 0.660 mm, the largest for EAN-13 at the point of sale", 1},
    // The guard bars reach 2 mm below the data bars, whose height the table gives.
    {"EAN-13 bars too low", {"--type", "EAN_13", "--text", "400638133393", "--x-dim", "0.33", "--height-mm", "20.2"},
     "bars of 18.16 mm are lower than 18.28 mm, the lowest for EAN-13 at the point of sale", 1},
    {"EAN-13 on an outer case", Ean13 + QStringList{"--x-dim", "0.33", "--application", "logistics"},
     "X 0.330 mm is below 0.495 mm, the smallest for EAN-13 in general distribution", 2},
    {"EAN-8 at the smallest X", {"--type", "EAN_8", "--text", "1234567", "--x-dim", "0.264", "--height-mm", "20"}, "", 0},
    {"EAN-8 where the tables say nothing",
     {"--type", "EAN_8", "--text", "1234567", "--x-dim", "0.33", "--application", "healthcare"},
     "the GS1 tables give no X or bar height for EAN-8 in healthcare", 1},
    {"ITF-14 at both bounds", Itf14 + QStringList{"--x-dim", "0.495", "--height-mm", "31.75"}, "", 0},
    {"ITF-14 at the largest X", Itf14 + QStringList{"--x-dim", "1.016", "--height-mm", "31.75"}, "", 0},
    {"ITF-14 below the smallest X", Itf14 + QStringList{"--x-dim", "0.494", "--height-mm", "31.75"},
     "X 0.494 mm is below 0.495 mm, the smallest for ITF-14 in general distribution", 1},
    {"GS1-128 bars too low", Gs1128 + QStringList{"--x-dim", "0.5", "--height-mm", "31.7"},
     "bars of 31.71 mm are lower than 31.75 mm, the lowest for GS1-128 in general distribution", 1},
    {"GS1-128 above the largest X and too low", Gs1128 + QStringList{"--x-dim", "1.017", "--height-mm", "20"},
     "X 1.017 mm is above 1.016 mm, the largest for GS1-128 in general distribution", 2},
    {"GS1-128 at the bounds", Gs1128 + QStringList{"--x-dim", "1.016", "--height-mm", "31.75"}, "", 0},
    {"GS1-128 in healthcare at its bounds",
     Gs1128 + QStringList{"--x-dim", "0.17", "--height-mm", "12.7", "--application", "healthcare"}, "", 0},
    {"GS1-128 in healthcare above the largest X and too low",
     Gs1128 + QStringList{"--x-dim", "0.496", "--height-mm", "12.6", "--application", "healthcare"},
     "X 0.496 mm is above 0.495 mm, the largest for GS1-128 in healthcare", 2},
    {"GS1-128 in healthcare below the smallest X",
     Gs1128 + QStringList{"--x-dim", "0.169", "--height-mm", "20", "--application", "healthcare"},
     "X 0.169 mm is below 0.170 mm, the smallest for GS1-128 in healthcare", 1},
    {"ITF-14 where the tables say nothing", Itf14 + QStringList{"--x-dim", "0.5", "--application", "healthcare"},
     "the GS1 tables give no X or bar height for ITF-14 in healthcare", 1},

    {"UPC-A below the smallest X", UpcA + QStringList{"--x-dim", "0.263"},
     "X 0.263 mm is below 0.264 mm, the smallest for UPC-A at the point of sale", 1},
    {"UPC-A at the smallest X", UpcA + QStringList{"--x-dim", "0.264"}, "", 0},
    {"UPC-A above the largest X", UpcA + QStringList{"--x-dim", "0.661", "--height-mm", "40"},
     "X 0.661 mm is above 0.660 mm, the largest for UPC-A at the point of sale", 1},
    // UPC-A's guard bars reach as far below its data bars as EAN-13's; UPC-E's less far.
    {"UPC-A bars too low", {"--type", "UPC_A", "--text", "03600029145", "--x-dim", "0.33", "--height-mm", "20.2"},
     "bars of 18.16 mm are lower than 18.28 mm, the lowest for UPC-A at the point of sale", 1},
    {"UPC-E bars too low", UpcE + QStringList{"--x-dim", "0.33", "--height-mm", "19.7"},
     "bars of 18.16 mm are lower than 18.28 mm, the lowest for UPC-E at the point of sale", 1},
    {"UPC-E bars just above the lowest", UpcE + QStringList{"--x-dim", "0.33", "--height-mm", "19.85"}, "", 0},
    {"UPC-E at the largest X", UpcE + QStringList{"--x-dim", "0.66", "--height-mm", "40"}, "", 0},
    {"UPC-E below the smallest X", UpcE + QStringList{"--x-dim", "0.263", "--height-mm", "25"},
     "X 0.263 mm is below 0.264 mm, the smallest for UPC-E at the point of sale", 1},
    {"UPC-E in general distribution", UpcE + QStringList{"--x-dim", "0.5", "--height-mm", "40", "--application", "logistics"},
     "the GS1 tables give no X or bar height for UPC-E in general distribution", 1},

    // A matrix symbol's height follows from X and its data: no height is held against it.
    {"GS1 DataMatrix below the smallest X", Gs1DataMatrix + QStringList{"--x-dim", "0.253"},
     "X 0.253 mm is below 0.254 mm, the smallest for GS1 DataMatrix in healthcare", 1},
    {"GS1 DataMatrix at the smallest X", Gs1DataMatrix + QStringList{"--x-dim", "0.254"}, "", 0},
    {"GS1 DataMatrix at the largest X", Gs1DataMatrix + QStringList{"--x-dim", "0.495"}, "", 0},
    {"GS1 DataMatrix above the largest X", Gs1DataMatrix + QStringList{"--x-dim", "0.496", "--application", "healthcare"},
     "X 0.496 mm is above 0.495 mm, the largest for GS1 DataMatrix in healthcare", 1},
    {"GS1 DataMatrix at the point of sale", Gs1DataMatrix + QStringList{"--x-dim", "0.4", "--application", "pos"},
     "the GS1 tables give no X or bar height for GS1 DataMatrix at the point of sale", 1},
    {"Data Matrix without --gs1 is held to no table",
     {"--type", "DATAMATRIX", "--text", "(01)09501101530003", "--x-dim", "0.1", "--application", "healthcare"}, "", 0},

    {"GS1 QR Code below the smallest X", Gs1Qr + QStringList{"--x-dim", "0.395"},
     "X 0.395 mm is below 0.396 mm, the smallest for GS1 QR Code at the point of sale", 1},
    {"GS1 QR Code at the smallest X", Gs1Qr + QStringList{"--x-dim", "0.396"}, "", 0},
    {"GS1 QR Code at the largest X", Gs1Qr + QStringList{"--x-dim", "0.99"}, "", 0},
    {"GS1 QR Code above the largest X", Gs1Qr + QStringList{"--x-dim", "0.991"},
     "X 0.991 mm is above 0.990 mm, the largest for GS1 QR Code at the point of sale", 1},
    {"GS1 QR Code in healthcare", Gs1Qr + QStringList{"--x-dim", "0.5", "--application", "healthcare"},
     "the GS1 tables give no X or bar height for GS1 QR Code in healthcare", 1},
    {"QR Code without --gs1 is held to no table", {"--type", "QR", "--text", "Hello", "--x-dim", "0.1"}, "", 0},

    // No table has a row for Code 128 itself: only its quiet zone is held to a standard.
    {"Code 128 without its quiet zone", {"--type", "CODE128_B", "--text", "Hello", "--quiet-zone", "3"},
     "quiet zones of 3 and 3 modules, below the standard's 10 and 10", 1},
};

int Count(const std::string& Text, const std::string& Part) {
  int Found = 0;
  for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++Found;
  return Found;
}

TEST(CliPrintQuality, CheckWarnsOfWhatLiesOutsideTheGs1TableAndStrictFailsIt) {
  QTemporaryDir Folder;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString Warned = Folder.filePath("warned.png");
    const QString Strict = Folder.filePath("strict.png");
    QFile::remove(Warned);
    QFile::remove(Strict);

    const TRun Checked = RunCli(Case.Arguments + QStringList{"--dpi", "600", "--check", "--output", Warned});
    EXPECT_EQ(Checked.ExitCode, 0) << Checked.Err;
    EXPECT_TRUE(QFile::exists(Warned));
    EXPECT_EQ(Count(Checked.Err, "mervane-cli: warning: "), Case.Sentences) << Checked.Err;
    if (!Case.Outside.empty()) {
      EXPECT_NE(Checked.Err.find("mervane-cli: warning: " + Case.Outside + "\n"), std::string::npos)
          << Checked.Err;
    }

    const TRun Failed = RunCli(Case.Arguments + QStringList{"--dpi", "600", "--check=strict", "--output", Strict});
    // A symbology without a row for the use has nothing to fail on: strict holds the
    // figures the tables give, never the lack of them.
    const bool Fails = !Case.Outside.empty() && Case.Outside.rfind("the GS1 tables give no", 0) != 0;
    EXPECT_EQ(Failed.ExitCode, Fails ? 1 : 0) << Failed.Err;
    EXPECT_EQ(QFile::exists(Strict), !Fails);
    if (Fails) {
      EXPECT_EQ(Failed.Err, "mervane-cli: " + Case.Outside + "\n");
    }
  }
}

TEST(CliPrintQuality, StrictAndApplicationAreBatchColumnsAndCheckTakesNoOtherWord) {
  QTemporaryDir Folder;
  const QString Table = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Table, "text,x-dim,check,application\n"
                              "400638133393,0.33,strict,\n"
                              "400638133393,0.2,yes,\n"
                              "400638133393,0.2,strict,\n"
                              "400638133393,0.33,strict,logistics\n"));
  const TRun Run = RunCli({"batch", Table, "--type", "EAN_13", "--height-mm", "25", "--dpi", "600", "--jobs", "1",
                           "--output", Folder.filePath("{row}.png")});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err,
            "mervane-cli: row 2: warning: X 0.200 mm is below 0.264 mm, the smallest for EAN-13 at the point of sale\n"
            "mervane-cli: row 3: X 0.200 mm is below 0.264 mm, the smallest for EAN-13 at the point of sale\n"
            "mervane-cli: row 4: X 0.330 mm is below 0.495 mm, the smallest for EAN-13 in general distribution\n"
            "mervane-cli: 2 written, 2 failed\n");

  const TRun Word = RunCli({"--type", "EAN_13", "--text", "400638133393", "--check=loose", "--output",
                            Folder.filePath("x.png")});
  EXPECT_EQ(Word.ExitCode, 2);
  EXPECT_EQ(Word.Err, "mervane-cli: --check must be given alone or as --check=strict, not \"loose\"\n"
                      "Try 'mervane-cli --help'.\n");
  const TRun Use = RunCli({"--type", "EAN_13", "--text", "400638133393", "--application", "retail", "--output",
                           Folder.filePath("x.png")});
  EXPECT_EQ(Use.ExitCode, 2);
  EXPECT_EQ(Use.Err, "mervane-cli: --application must be pos, logistics or healthcare, not \"retail\"\n"
                     "Try 'mervane-cli --help'.\n");
}

}  // namespace
