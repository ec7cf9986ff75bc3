// mervane-cli's arguments as bytes: what is not UTF-8 is refused, naming the option, never
// replaced; and an error message quotes a wrong value short, on one line, after the
// program's name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

using TArguments = std::vector<std::string>;

const std::string TextNotUtf8 =
    "mervane-cli: --text must be valid UTF-8 (with --esc, \\xNN stands for a single byte), not ";

bool OneLine(const std::string& Text) {
  return !Text.empty() && Text.find('\n') == Text.size() - 1;
}

TEST(CliArguments, BytesThatAreNotUtf8AreRefusedNamingTheOption) {
  const struct {
    const char* Name;
    TArguments Arguments;
    std::string Message;  // the first line of stderr
  } Cases[] = {
      {"Latin-1 byte in the text",
       {"--type", "CODE128_B", "--text", "caf\xE9", "--dump"},
       TextNotUtf8 + "\"caf\\xE9\""},
      {"raw byte with --esc",
       {"--type", "CODE128_B", "--esc", "--text", "\x83", "--dump"},
       TextNotUtf8 + "\"\\x83\""},
      {"overlong slash",
       {"--type", "CODE39", "--text", "A\xC0\xAF", "--dump"},
       TextNotUtf8 + "\"A\\xC0\\xAF\""},
      {"surrogate half",
       {"--type", "CODE39", "--text", "\xED\xA0\x80", "--dump"},
       TextNotUtf8 + "\"\\xED\\xA0\\x80\""},
      {"beyond U+10FFFF",
       {"--type", "CODE39", "--text", "\xF4\x90\x80\x80", "--dump"},
       TextNotUtf8 + "\"\\xF4\\x90\\x80\\x80\""},
      {"sequence cut off",
       {"--type", "CODE39", "--text", "AB\xE2\x82", "--dump"},
       TextNotUtf8 + "\"AB\\xE2\\x82\""},
      {"stray continuation byte",
       {"--type", "CODE39", "--text",
        "\x80"
        "A",
        "--dump"},
       TextNotUtf8 + "\"\\x80A\""},
      {"output name",
       {"--type", "EAN_8", "--output", "lat\xE9.png"},
       "mervane-cli: --output must be valid UTF-8, not \"lat\\xE9.png\""},
      {"type",
       {"--type", "EAN\xFF", "--dump"},
       "mervane-cli: --type must be valid UTF-8, not \"EAN\\xFF\""},
      {"font",
       {"--type", "EAN_8", "--font",
        "Ar\xED"
        "al",
        "--output", "never.png"},
       "mervane-cli: --font must be valid UTF-8, not \"Ar\\xEDal\""},
      {"add-on",
       {"--type", "EAN_13", "--addon", "1\xB2", "--dump"},
       "mervane-cli: --addon must be valid UTF-8, not \"1\\xB2\""},
      {"option itself",
       {"--type", "EAN_8", "--d\xFCmp"},
       "mervane-cli: unknown argument \"--d\\xFCmp\""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCliBytes(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err.substr(0, Run.Err.find('\n')), Case.Message);
  }
  EXPECT_FALSE(QFile::exists("never.png"));
}

TEST(CliArguments, RefusedOutputNameWritesNoFileUnderAnyName) {
  const QTemporaryDir Folder;
  const std::string Directory = QFile::encodeName(Folder.path()).toStdString();
  const TRun Run = RunCliBytes({"--type", "EAN_8", "--output", Directory + "/lat\xE9.png"});
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_TRUE(QDir(Folder.path()).isEmpty())
      << QDir(Folder.path()).entryList().join(' ').toStdString();
}

TEST(CliArguments, Utf8ArgumentsKeepEveryCharacter) {
  // A name in UTF-8 is the file's name byte for byte.
  const QTemporaryDir Folder;
  const std::string Named = QFile::encodeName(Folder.path()).toStdString() + "/lat\xC3\xA9.png";
  const TRun Written = RunCliBytes({"--type", "EAN_8", "--text", "4711000", "--output", Named});
  EXPECT_EQ(Written.ExitCode, 0) << Written.Err;
  struct stat Status {};
  EXPECT_EQ(stat(Named.c_str(), &Status), 0);
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files).size(), 1);

  // A leading U+FEFF is a character of the text, not a byte order mark to drop: it is not
  // in Windows-1252, and Code 128 cannot carry what it becomes.
  const TRun Marked = RunCliBytes({"--type", "CODE128_B", "--text",
                                   "\xEF\xBB\xBF"
                                   "A",
                                   "--dump"});
  EXPECT_EQ(Marked.ExitCode, 1);
  EXPECT_EQ(Marked.Err, "mervane-cli: RovizIZ: Code128 error\n");

  // U+0192 is the Windows-1252 byte 0x83, as \x83 with --esc gives it.
  const TRun Typed = RunCliBytes({"--type", "CODE128_B", "--text", "\xC6\x92", "--dump"});
  const TRun Escaped = RunCliBytes({"--type", "CODE128_B", "--esc", "--text", "\\x83", "--dump"});
  EXPECT_EQ(Typed.ExitCode, 0) << Typed.Err;
  // Start B (\x88), CODE C (99, \x83), check (104 + 99) mod 103 = 100 (\x84), stop (\x8A).
  EXPECT_EQ(Typed.Out.substr(0, Typed.Out.find('\n')), "symbol: \\x88\\x83\\x84\\x8A");
  EXPECT_EQ(Typed.Out, Escaped.Out);
}

std::string Repeated(const std::string& Piece, int Count) {
  std::string Text;
  for (int Index = 0; Index < Count; ++Index) Text += Piece;
  return Text;
}

TEST(CliArguments, WrongValuesAreQuotedShortOnOneLine) {
  // The longest single argument the kernel passes is 128 KiB with its terminator.
  const std::string Huge(100 * 1024, 'A');
  const std::string Forty(40, 'A');
  const std::string Ellipsis = "\xE2\x80\xA6";
  const struct {
    const char* Name;
    TArguments Arguments;
    std::string Message;  // the first line of stderr
  } Cases[] = {
      {"100 KiB type",
       {"--type", Huge, "--dump"},
       "mervane-cli: --type must be a barcode type name or a number 0..255, not \"" + Forty +
           Ellipsis + "\""},
      {"100 KiB text",
       {"--type", "CODE39", "--text", Huge, "--dump"},
       "mervane-cli: --text must be at most 50 characters, not \"" + Forty + Ellipsis + "\""},
      {"100 KiB unknown argument",
       {"--" + Huge},
       "mervane-cli: unknown argument \"--" + std::string(38, 'A') + Ellipsis + "\""},
      {"exactly 40 characters",
       {"--type", "EAN_8", "--ratio", Forty, "--dump"},
       "mervane-cli: --ratio must be 3 or 2, not \"" + Forty + "\""},
      // Characters, not bytes: two bytes each.
      {"50 accented letters",
       {"--type", Repeated("\xC3\xA9", 50), "--dump"},
       "mervane-cli: --type must be a barcode type name or a number 0..255, not \"" +
           Repeated("\xC3\xA9", 40) + Ellipsis + "\""},
      {"long value that is not UTF-8",
       {"--type", "CODE39", "--text", std::string(1000, '\xFF')},
       TextNotUtf8 + "\"" + Repeated("\\xFF", 40) + Ellipsis + "\""},
      {"line breaks and tabs",
       {"--type", "CODE39", "--ratio", "3\n\t2", "--dump"},
       "mervane-cli: --ratio must be 3 or 2, not \"3\\x0A\\x092\""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCliBytes(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err.substr(0, Run.Err.find('\n')), Case.Message);
    EXPECT_LT(Run.Err.size(), 2500u) << "stderr of " << Run.Err.size() << " bytes";
  }
}

// A file name that the system refuses is shown with its middle cut out, so that its start
// and its own name stay readable.
TEST(CliArguments, LongFileNamesInFileErrorsAreShortened) {
  const std::string Name = "/tmp/" + std::string(100 * 1024, 'n') + "/picture.png";
  const TRun Run = RunCliBytes({"--type", "EAN_8", "--text", "4711000", "--output", Name});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_TRUE(OneLine(Run.Err)) << Run.Err.substr(0, 200);
  EXPECT_EQ(Run.Err, "mervane-cli: Cannot create file \"/tmp/" + std::string(34, 'n') +
                         "\xE2\x80\xA6" + std::string(28, 'n') +
                         "/picture.png\": File name too long\n");
}

}  // namespace
