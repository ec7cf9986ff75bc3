// The command line draws the text it was given or nothing: every symbology's changes to a
// text (characters it cannot carry, a wrong check digit, a wrong length, lower case, an
// add-on it cannot carry) are refused by name and place, for a single image and for a batch
// row alike; --lenient, and a batch's lenient column, draw what the library makes of the
// text, the same file as the text it reads as, and warn of each change.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

struct TCase {
  const char* Type;
  QString Text;
  QString AddOn;
  std::string Refusal;  // after "mervane-cli: "
  // What the library makes of the text, typed so that nothing is changed: a lenient drawing
  // is exactly its drawing. Empty where the library refuses the text, leniently or not.
  QString ReadsAs;
  std::vector<std::string> Warnings;  // of --lenient, each after "mervane-cli: warning: "
  // Where the library refuses the text: its own message, which --lenient gives; empty when
  // it is Refusal.
  std::string LibraryRefusal = {};
};

// 400638133393 has the check digit 1 (the sum 89); 40063813 with 0039 in the place of AB39
// gives 400638130039, check digit 1 too (sum 59); 4006381333900 is 11 digits padded.
const TCase Cases[] = {
    {"EAN_13", "40063813AB39", "", "EAN-13: character \"A\" at position 9 is not a digit (and 1 more change)",
     "4006381300391", {"2 characters an EAN-13 cannot carry became 0"}},
    {"EAN_13", "4006381333932", "", "EAN-13: check digit is 2, expected 1", "4006381333931",
     {"check digit 2 replaced by 1"}},
    {"EAN_13", "40063813339", "", "EAN-13: 11 digits, expected 12 or 13", "4006381333900",
     {"1 zero added to make 12 digits"}},
    {"EAN_13", "40063813339312", "", "EAN-13: 14 digits, expected 12 or 13", "4006381333931",
     {"1 character after the check digit left out"}},
    {"EAN_13", "400638133393", "123", "EAN-13: add-on of 3 digits, expected 2 or 5", "", {},
     "BarLL: Wrong Addoncode"},
    // 1234560: 3+2+9+4+15+6+0 = 39, check digit 1; 1234567: 60, check digit 0.
    {"EAN_8", "123456X", "", "EAN-8: character \"X\" at position 7 is not a digit", "12345601",
     {"1 character an EAN-8 cannot carry became 0"}},
    {"EAN_8", "1234567", "12", "EAN-8: add-on 12 given, but an EAN-8 carries none", "12345670",
     {"EAN-8: add-on 12 given, but an EAN-8 carries none: left out"}},
    // 03600029140: 3*(0+6+0+2+1+0) + (3+0+0+9+4) = 43, check digit 7.
    {"UPC_A", "0360002914", "", "UPC-A: 10 digits, expected 11 or 12", "036000291407",
     {"1 zero added to make 11 digits"}},
    {"UPC_E", "1234567", "", "UPC-E: check digit is 7, expected 5", "1234565", {"check digit 7 replaced by 5"}},
    {"CODE39", "Ab_1", "", "Code 39: character \"b\" at position 2 is lower case (and 1 more change)", "AB01",
     {"1 character a Code 39 cannot carry became 0", "1 lower-case letter capitalised"}},
    {"CODE128_A", "Ab", "", "Code 128: character \"b\" at position 2 is not in set A (it reads as a control character)",
     "", {"1 character read as control characters in set A of Code 128"}},
    {"CODE128_C", "12x45", "", "Code 128: character \"x\" at position 3 is not a digit", "12045",
     {"1 character set C of Code 128 cannot carry became 0"}},
    {"CODE25i", "12a4", "", "Interleaved 2 of 5: character \"a\" at position 3 is not a digit", "1204",
     {"1 character an Interleaved 2 of 5 cannot carry became 0"}},
    {"CODE25iP", "123456789012", "", "Interleaved 2 of 5: 12 digits, expected 11 or 13", "",
     {"12 digits where a parcel-post number has 11 or 13"}},
    {"MSI_Plessey", "12\u00e94", "", "MSI Plessey: character 0xE9 at position 3 is not a digit", "1204",
     {"1 character an MSI Plessey cannot carry became 0"}},
    {"Codabar", "a1!2", "", "Codabar: character \"a\" at position 1 is lower case (and 1 more change)", "A12",
     {"1 character a Codabar cannot carry left out", "1 lower-case letter capitalised"}},
    {"Postnet", "1234567", "", "POSTNET: 7 digits, expected 5, 9 or 11", "12345",
     {"2 characters after the 5 digits left out"}},
    {"Postnet_FIM", "x", "", "FIM: character \"x\" at position 1 is not A, B or C", "C",
     {"1 character a FIM cannot carry read as FIM-C"}},
    // These three have always refused what they cannot carry; lenient or not.
    {"ITF_14", "1234567890123X", "", "ITF-14: character \"X\" is not a digit", "", {}},
    {"GS1_128", "(01)1234", "", "AI (01): 4 digits, expected 14", "", {}},
    {"CODE93", "caf\u00e9", "", "Code 93: character 0xE9 is not ASCII", "", {}},
};

std::string LibraryRefusal(const TCase& Case) {
  return Case.LibraryRefusal.empty() ? Case.Refusal : Case.LibraryRefusal;
}

QStringList Arguments(const TCase& Case, const QString& Text, const QString& Output) {
  QStringList Arguments{"--type", Case.Type, "--text", Text, "--dpi", "300", "--output", Output};
  if (!Case.AddOn.isEmpty() && Text == Case.Text) Arguments << "--addon" << Case.AddOn;
  return Arguments;
}

std::string WarningLines(const std::vector<std::string>& Warnings, const std::string& Before) {
  std::string Lines;
  for (const std::string& Warning : Warnings) Lines += "mervane-cli: " + Before + "warning: " + Warning + "\n";
  return Lines;
}

TEST(CliStrictText, EachChangeIsRefusedByNameAndPlaceAndLenientDrawsWhatTheTextReadsAs) {
  QTemporaryDir Folder;
  int Index = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Type) + " " + Case.Text.toStdString());
    const QString Strict = Folder.filePath(QString("strict-%1.png").arg(Index));
    const QString Lenient = Folder.filePath(QString("lenient-%1.png").arg(Index));
    const QString AsRead = Folder.filePath(QString("as-read-%1.png").arg(Index));
    ++Index;

    const TRun Refused = RunCli(Arguments(Case, Case.Text, Strict));
    EXPECT_EQ(Refused.ExitCode, 1);
    EXPECT_EQ(Refused.Err, "mervane-cli: " + Case.Refusal + "\n");
    EXPECT_FALSE(QFile::exists(Strict));

    const TRun Drawn = RunCli(Arguments(Case, Case.Text, Lenient) << "--lenient");
    if (Case.ReadsAs.isEmpty() && Case.Warnings.empty()) {
      // The library's own refusal.
      EXPECT_EQ(Drawn.ExitCode, 1);
      EXPECT_EQ(Drawn.Err, "mervane-cli: " + LibraryRefusal(Case) + "\n");
      EXPECT_FALSE(QFile::exists(Lenient));
      continue;
    }
    EXPECT_EQ(Drawn.ExitCode, 0) << Drawn.Err;
    const std::string Warnings = WarningLines(Case.Warnings, "");
    EXPECT_EQ(Drawn.Err, Warnings);
    if (Case.ReadsAs.isEmpty()) continue;
    const TRun Plain = RunCli(Arguments(Case, Case.ReadsAs, AsRead));
    ASSERT_EQ(Plain.ExitCode, 0) << Plain.Err;
    EXPECT_EQ(Plain.Err, "");
    EXPECT_FALSE(ReadAll(Lenient).isEmpty());
    EXPECT_TRUE(ReadAll(Lenient) == ReadAll(AsRead)) << "the lenient file is not the file of " << Case.ReadsAs.toStdString();
  }
}

// CSV needs its quotes doubled; every case's text is plain enough to stand quoted.
QString CsvField(const QString& Field) { return "\"" + QString(Field).replace("\"", "\"\"") + "\""; }

TEST(CliStrictText, ABatchRowIsRefusedAsAnImageIsAndALenientColumnDrawsIt) {
  QTemporaryDir Folder;
  QString Table = "type,text,addon,lenient\n";
  int Rows = 0;
  for (const TCase& Case : Cases) {
    Table += QString("%1,%2,%3,\n").arg(Case.Type, CsvField(Case.Text), Case.AddOn);
    Table += QString("%1,%2,%3,yes\n").arg(Case.Type, CsvField(Case.Text), Case.AddOn);
    Rows += 2;
  }
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, Table.toUtf8()));
  const TRun Run = RunCli({"batch", Input, "--dpi", "300", "--jobs", "2", "--output", Folder.filePath("{row}.png")});
  EXPECT_EQ(Run.ExitCode, 1);

  std::string Expected;
  int Failed = 0;
  int Row = 1;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Type) + " " + Case.Text.toStdString());
    const std::string Strict = "row " + std::to_string(Row) + ": ";
    const std::string Lenient = "row " + std::to_string(Row + 1) + ": ";
    const bool LibraryRefuses = Case.ReadsAs.isEmpty() && Case.Warnings.empty();
    Expected += "mervane-cli: " + Strict + Case.Refusal + "\n";
    if (LibraryRefuses) Expected += "mervane-cli: " + Lenient + LibraryRefusal(Case) + "\n";
    if (!LibraryRefuses) Expected += WarningLines(Case.Warnings, Lenient);
    EXPECT_FALSE(QFile::exists(Folder.filePath(QString("%1.png").arg(Row))));
    EXPECT_EQ(QFile::exists(Folder.filePath(QString("%1.png").arg(Row + 1))), !LibraryRefuses);
    Failed += LibraryRefuses ? 2 : 1;
    Row += 2;
  }
  EXPECT_EQ(Run.Err, Expected + "mervane-cli: " + std::to_string(Rows - Failed) + " written, " +
                     std::to_string(Failed) + " failed\n");
}

}  // namespace
