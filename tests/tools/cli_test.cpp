// mervane-cli as a user runs it: the --dump lines, the exit codes and messages, and the
// image files (size, pixel format, pixels, atomic replacement).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "BarLL.h"
#include "CliRunner.h"

namespace {

// Modules from element widths, bar first: "211214" is 11 0 1 00 1 0000. Expected module
// strings are written this way straight from the published width tables.
std::string Widths(const std::string& Elements) {
  std::string Modules;
  for (std::size_t Index = 0; Index < Elements.size(); ++Index) {
    Modules.append(static_cast<std::size_t>(Elements[Index] - '0'), Index % 2 == 0 ? '1' : '0');
  }
  return Modules;
}

std::string DumpLines(const std::string& Symbol, const std::string& Modules) {
  return "symbol: " + Symbol + "\nmodules: " + Modules +
         "\ncount: " + std::to_string(Modules.size()) + "\n";
}

// EAN-8 of 4711000 (GS1 General Specifications, EAN-8 layout and number sets A and C); the
// check digit 7 from the weights 3, 1: 4*3 + 7 + 1*3 + 1 + 0 + 0 + 0 = 23.
const std::string Ean8Of4711 = std::string("101") + "0100011" + "0111011" + "0011001" + "0011001" +
                               "01010" + "1110010" + "1110010" + "1110010" + "1000100" + "101";

// Code 128 widths (ISO/IEC 15417 symbol table) of the values used below.
const std::string StartB = Widths("211214");            // 104
const std::string Stop = Widths("2331112");             // 106 with its final bar
const std::string Code128Digit1 = Widths("123221");     // 17
const std::string Code128Digit2 = Widths("223211");     // 18
const std::string Code128CodeC = Widths("113141");      // 99
const std::string Code128LetterB = Widths("131123");    // 34
const std::string Code128Check75 = Widths("241211");    // 75
const std::string Code128Backslash = Widths("314111");  // 60
const std::string Code128Check61 = Widths("221411");    // 61

// Code 39 "*" (ISO/IEC 16388: n W n n W n W n n) at 3:1 with its inter-character gap.
const std::string Code39Star = "1000101110111010";

TEST(CliDump, PrintsSymbolModulesAndCount) {
  // 12, CODE C (byte 131, "ƒ" in Windows-1252), 34 in set B: values 104, 17, 18, 99, 34,
  // check (104 + 17 + 2*18 + 3*99 + 4*34) mod 103 = 75, stop.
  const std::string Code128Switch =
      DumpLines("\\x8812\\x83Bk\\x8A", StartB + Code128Digit1 + Code128Digit2 + Code128CodeC +
                                           Code128LetterB + Code128Check75 + Stop);
  // A backslash is value 60 in set B; check (104 + 60) mod 103 = 61, the character "]".
  const std::string Code128Backslashed =
      DumpLines("\\x88\\\\]\\x8A", StartB + Code128Backslash + Code128Check61 + Stop);
  const struct {
    const char* Name;
    QStringList Arguments;
    std::string Expected;
  } Cases[] = {
      {"EAN-8 of 4711000",
       {"--type", "EAN_8", "--text", "4711000", "--dump"},
       DumpLines("47110007", Ean8Of4711)},
      {"type name in any case",
       {"--type", "ean_8", "--text", "4711000", "--dump"},
       DumpLines("47110007", Ean8Of4711)},
      {"type by ordinal",
       {"--type", "0", "--text", "4711000", "--dump"},
       DumpLines("47110007", Ean8Of4711)},
      {"escaped Code 128 byte",
       {"--type", "CODE128_B", "--esc", "--text", "12\\x8334", "--dump"},
       Code128Switch},
      {"Windows-1252 character",
       {"--type", "CODE128_B", "--text", "12\u019234", "--dump"},
       Code128Switch},
      {"backslash in the symbol",
       {"--type", "CODE128_B", "--text", "\\", "--dump"},
       Code128Backslashed},
      {"escaped backslash",
       {"--type", "CODE128_B", "--esc", "--text", "\\\\", "--dump"},
       Code128Backslashed},
      // ISO/IEC 16390: start n n n n, stop W n n.
      {"2 of 5, empty, 3:1",
       {"--type", "CODE25i", "--text", "", "--ratio", "3", "--dump"},
       DumpLines("", "101011101")},
      {"2 of 5, empty, 2:1",
       {"--type", "CODE25i", "--text", "", "--ratio", "2", "--dump"},
       DumpLines("", "10101101")},
      {"Code 39, empty",
       {"--type", "CODE39", "--text", "", "--dump"},
       DumpLines("**", Code39Star + Code39Star)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Case.Expected);
  }
}

TEST(CliDump, EncodingErrorsPrintTheMessageAndExit1) {
  const struct {
    const char* Name;
    QStringList Arguments;
    const char* Message;
  } Cases[] = {
      {"ordinal past the last type",
       {"--type", QString::number(CodeTypeCount), "--text", "4711000", "--dump"},
       "mervane-cli: Barcode: Unknown Type of Barcode\n"},
      {"add-on of three digits",
       {"--type", "EAN_13", "--text", "471100000000", "--addon", "123", "--dump"},
       "mervane-cli: EAN-13: add-on of 3 digits, expected 2 or 5\n"},
      {"add-on of three digits, lenient: the encoder's refusal",
       {"--type", "EAN_13", "--text", "471100000000", "--addon", "123", "--lenient", "--dump"},
       "mervane-cli: BarLL: Wrong Addoncode\n"},
      // Not in Windows-1252: becomes byte 26, which set B cannot carry.
      {"character outside Windows-1252",
       {"--type", "CODE128_B", "--text", "A\u4E2D", "--dump"},
       "mervane-cli: RovizIZ: Code128 error\n"},
      {"unknown type in image output",
       {"--type", "200", "--text", "4711000", "--output", "never-written.png"},
       "mervane-cli: Barcode: Unknown Type of Barcode\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, Case.Message);
  }
  EXPECT_FALSE(QFile::exists("never-written.png"));
}

TEST(CliDump, WrongCommandLinesExit2) {
  const struct {
    const char* Name;
    QStringList Arguments;
    bool Usage;  // usage printed, else one line naming the option and where help is
  } Cases[] = {
      {"nothing", {}, true},
      {"no type", {"--dump"}, false},
      // The text once defaulted to 4711; a forgotten --text now says so.
      {"no text", {"--type", "EAN_8", "--dump"}, false},
      {"no text for an image", {"--type", "EAN_8", "--output", "x.png"}, false},
      {"neither dump nor output", {"--type", "EAN_8"}, false},
      {"both dump and output", {"--type", "EAN_8", "--dump", "--output", "x.png"}, false},
      {"unknown option", {"--type", "EAN_8", "--dump", "--bogus"}, false},
      {"stray argument", {"EAN_8", "--dump"}, false},
      {"option without value", {"--dump", "--type"}, false},
      {"rendering option with dump", {"--type", "EAN_8", "--dump", "--dpi", "300"}, false},
      {"unknown type name", {"--type", "EAN_9", "--dump"}, false},
      {"ordinal beyond a byte", {"--type", "256", "--dump"}, false},
      {"ratio", {"--type", "CODE39", "--ratio", "4", "--dump"}, false},
      {"module width", {"--type", "EAN_8", "--module-width", "10", "--output", "x.png"}, false},
      {"height percent low",
       {"--type", "EAN_8", "--height-percent", "19", "--output", "x.png"},
       false},
      {"height percent high",
       {"--type", "EAN_8", "--height-percent", "201", "--output", "x.png"},
       false},
      {"font scaling low", {"--type", "EAN_8", "--font-scaling", "19", "--output", "x.png"}, false},
      {"font scaling high",
       {"--type", "EAN_8", "--font-scaling", "201", "--output", "x.png"},
       false},
      {"rotation", {"--type", "EAN_8", "--rotation", "45", "--output", "x.png"}, false},
      {"dpi zero", {"--type", "EAN_8", "--dpi", "0", "--output", "x.png"}, false},
      {"dpi not a number", {"--type", "EAN_8", "--dpi", "96x", "--output", "x.png"}, false},
      {"dpi absurd", {"--type", "EAN_8", "--dpi", "100000", "--output", "x.png"}, false},
      {"add-on not digits", {"--type", "EAN_13", "--addon", "12a", "--dump"}, false},
      {"bad escape", {"--type", "CODE128_B", "--esc", "--text", "\\x4", "--dump"}, false},
      {"text of 51 characters", {"--type", "CODE39", "--text", QString(51, 'A'), "--dump"}, false},
      {"image type by extension", {"--type", "EAN_8", "--output", "x.gif"}, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err.rfind("usage:", 0) == 0, Case.Usage) << Run.Err;
    if (!Case.Usage) {
      constexpr std::string_view Try = "Try 'mervane-cli --help'.\n";
      EXPECT_EQ(Run.Err.rfind("mervane-cli: ", 0), 0u) << Run.Err;
      ASSERT_GT(Run.Err.size(), Try.size());
      const std::string First = Run.Err.substr(0, Run.Err.size() - Try.size());
      EXPECT_EQ(Run.Err.substr(First.size()), Try) << Run.Err;
      EXPECT_EQ(First.find('\n'), First.size() - 1) << "not one line: " << Run.Err;
    }
  }
  EXPECT_FALSE(QFile::exists("x.png"));
}

TEST(CliDump, AMistypedTypeNameSuggestsTheNearestAndAFarOneNone) {
  const struct {
    QString Type;
    std::string Err;
  } Cases[] = {
      {"EAN13", "mervane-cli: --type must be a barcode type name, not \"EAN13\": did you mean EAN_13?\n"},
      {"code-39", "mervane-cli: --type must be a barcode type name, not \"code-39\": did you mean CODE39?\n"},
      {"upce", "mervane-cli: --type must be a barcode type name, not \"upce\": did you mean UPC_E?\n"},
      {"CODE128B", "mervane-cli: --type must be a barcode type name, not \"CODE128B\": did you mean CODE128_B?\n"},
      {"Postnet-FIM", "mervane-cli: --type must be a barcode type name, not \"Postnet-FIM\": did you mean Postnet_FIM?\n"},
      {"Aztec", "mervane-cli: --type must be a barcode type name or a number 0..255, not \"Aztec\"\n"},
      {"300", "mervane-cli: --type must be a barcode type name or a number 0..255, not \"300\"\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Type.toStdString());
    const TRun Run = RunCli({"--type", Case.Type, "--text", "1", "--dump"});
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err, Case.Err + "Try 'mervane-cli --help'.\n");
  }
}

// The parts of an uncompressed BMP file this test reads.
struct TBitmap {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
  QByteArray Data;
  int DataOffset = 0;

  bool White(int X, int Y) const { return Grey(X, Y) == 255; }
  bool Black(int X, int Y) const { return Grey(X, Y) == 0; }
  int Grey(int X, int Y) const {
    const int Stride = (Width * 3 + 3) / 4 * 4;
    const int Row = Height - 1 - Y;  // rows are stored bottom-up
    const auto* Pixel = reinterpret_cast<const unsigned char*>(Data.constData()) + DataOffset +
                        Row * Stride + X * 3;
    return Pixel[0] == Pixel[1] && Pixel[1] == Pixel[2] ? Pixel[0] : -1;
  }
};

std::uint32_t LittleEndian(const QByteArray& Bytes, int Offset, int Size) {
  std::uint32_t Value = 0;
  for (int Index = Size - 1; Index >= 0; --Index) {
    Value = Value << 8 | static_cast<unsigned char>(Bytes[Offset + Index]);
  }
  return Value;
}

std::uint32_t BigEndian32(const QByteArray& Bytes, int Offset) {
  std::uint32_t Value = 0;
  for (int Index = 0; Index < 4; ++Index)
    Value = Value << 8 | static_cast<unsigned char>(Bytes[Offset + Index]);
  return Value;
}

TBitmap ReadBitmap(const QString& Path) {
  TBitmap Bitmap;
  Bitmap.Data = ReadAll(Path);
  if (Bitmap.Data.size() < 54 || !Bitmap.Data.startsWith("BM")) return Bitmap;
  Bitmap.DataOffset = static_cast<int>(LittleEndian(Bitmap.Data, 10, 4));
  Bitmap.Width = static_cast<int>(LittleEndian(Bitmap.Data, 18, 4));
  Bitmap.Height = static_cast<int>(LittleEndian(Bitmap.Data, 22, 4));
  Bitmap.BitsPerPixel = static_cast<int>(LittleEndian(Bitmap.Data, 28, 2));
  return Bitmap;
}

class CliImage : public testing::Test {
 protected:
  QString Path(const QString& Name) const { return Directory.filePath(Name); }
  QTemporaryDir Directory;
};

TEST_F(CliImage, ImageIsTheOutputSizeInItsQuietZones) {
  // Output sizes by hand from the bar geometry: EAN-13 at 96 dpi, SC2: one pixel per
  // module, W = 95 modules + 2 margins of 10 + 1 = 116, bars 74 high, H = 74 + 1; its quiet
  // zones of 11 and 7 modules add 1 pixel on the left (the drawing has 10 on either side).
  // EAN-8 at 300 dpi: round(0.33 mm * 300 / 25.4) = 4 pixels per module, W = 67 * 4 + 1 =
  // 269, bars round(56.24 * 4) = 225, H = 226; quiet zones of 7 modules add 28 on the left
  // and 27 on the right (the drawing ends 1 pixel after its last bar). Nothing is added
  // above or below. Quarter turns swap the two.
  const struct {
    const char* Name;
    QStringList Arguments;
    const char* File;
    int Width;
    int Height;
  } Cases[] = {
      {"EAN-13 at 96 dpi", {"--type", "EAN_13", "--text", "471100000000", "--dpi", "96"}, "e13.bmp", 117, 75},
      {"EAN-13 turned 90",
       {"--type", "EAN_13", "--text", "471100000000", "--dpi", "96", "--rotation", "90"},
       "e13-90.bmp",
       75,
       117},
      {"EAN-13 turned 270",
       {"--type", "EAN_13", "--text", "471100000000", "--dpi", "96", "--rotation", "270"},
       "e13-270.BMP",
       75,
       117},
      {"EAN-8 at 300 dpi", {"--type", "EAN_8", "--text", "4711000", "--dpi", "300"}, "e8.bmp", 324, 226},
      {"EAN-8 at 300 dpi as PNG", {"--type", "EAN_8", "--text", "4711000", "--dpi", "300"}, "e8.png", 324, 226},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Path(Case.File);
    const TRun Run = RunCli(Case.Arguments + QStringList{"--no-text", "--output", File});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const QByteArray Bytes = ReadAll(File);
    if (File.endsWith(".png")) {
      ASSERT_TRUE(Bytes.startsWith("\x89PNG\r\n\x1a\n"));
      EXPECT_EQ(BigEndian32(Bytes, 16), static_cast<std::uint32_t>(Case.Width));
      EXPECT_EQ(BigEndian32(Bytes, 20), static_cast<std::uint32_t>(Case.Height));
    } else {
      const TBitmap Bitmap = ReadBitmap(File);
      EXPECT_EQ(Bitmap.BitsPerPixel, 24);
      EXPECT_EQ(Bitmap.Width, Case.Width);
      EXPECT_EQ(Bitmap.Height, Case.Height);
    }
  }
}

TEST_F(CliImage, PixelRowOfTheBarsIsTheModuleArrayInsideItsQuietZones) {
  const struct {
    const char* Dpi;
    int PixelsPerModule;  // round(0.33 mm * dpi / 25.4)
  } Cases[] = {{"96", 1}, {"300", 4}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Dpi);
    const QString File = Path(QString("ean8-%1.bmp").arg(Case.Dpi));
    const TRun Run =
        RunCli({"--type", "EAN_8", "--text", "4711000", "--dpi", Case.Dpi, "--output", File});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const TBitmap Bitmap = ReadBitmap(File);
    ASSERT_EQ(Bitmap.BitsPerPixel, 24);
    // EAN-8's quiet zones: 7 modules on either side.
    const int Margin = 7 * Case.PixelsPerModule;
    const int Width = static_cast<int>(Ean8Of4711.size()) * Case.PixelsPerModule;
    ASSERT_EQ(Bitmap.Width, 2 * Margin + Width);
    const int Row = 5 * Case.PixelsPerModule;  // well inside the shortest bars
    std::string Read;
    for (int Module = 0; Module < static_cast<int>(Ean8Of4711.size()); ++Module) {
      for (int Pixel = 0; Pixel < Case.PixelsPerModule; ++Pixel) {
        const int X = Margin + Module * Case.PixelsPerModule + Pixel;
        if (Pixel == 0) {
          Read.push_back(Bitmap.Black(X, Row) ? '1' : Bitmap.White(X, Row) ? '0' : '?');
        } else {
          EXPECT_EQ(Bitmap.Grey(X, Row), Bitmap.Grey(X - 1, Row)) << "module " << Module;
        }
      }
    }
    EXPECT_EQ(Read, Ean8Of4711);
    // The bars start at the top row; the quiet zones are white from top to bottom.
    EXPECT_TRUE(Bitmap.Black(Margin, 0));
    for (int Y = 0; Y < Bitmap.Height; ++Y) {
      for (int X = 0; X < Margin; ++X) ASSERT_TRUE(Bitmap.White(X, Y)) << X << ", " << Y;
      for (int X = Margin + Width; X < Bitmap.Width; ++X)
        ASSERT_TRUE(Bitmap.White(X, Y)) << X << ", " << Y;
    }
  }
}

TEST_F(CliImage, AFailedWriteLeavesTheExistingFileAsItWas) {
  const QByteArray Previous = "the previous content";
  // The replacement is first written beside the file under a longer name; at the longest
  // name a directory entry may have, that name cannot exist, so the write fails.
  const QString Longest = Path(QString(251, 'b') + ".bmp");
  const QString Short = Path("short.bmp");
  for (const QString& File : {Longest, Short}) {
    QFile Writer(File);
    ASSERT_TRUE(Writer.open(QIODevice::WriteOnly)) << Writer.errorString().toStdString();
    Writer.write(Previous);
  }

  const TRun Failed = RunCli({"--type", "EAN_8", "--text", "4711000", "--output", Longest});
  EXPECT_EQ(Failed.ExitCode, 1);
  EXPECT_NE(Failed.Err, "");
  EXPECT_EQ(ReadAll(Longest), Previous);
  EXPECT_EQ(QDir(Directory.path()).entryList(QDir::Files).size(), 2) << "a stray temporary file";

  const TRun Replaced = RunCli({"--type", "EAN_8", "--text", "4711000", "--output", Short});
  EXPECT_EQ(Replaced.ExitCode, 0) << Replaced.Err;
  EXPECT_TRUE(ReadAll(Short).startsWith("BM"));

  const TRun NoDirectory = RunCli({"--type", "EAN_8", "--text", "4711000", "--output", Path("missing/x.png")});
  EXPECT_EQ(NoDirectory.ExitCode, 1);
  EXPECT_NE(NoDirectory.Err, "");
}

TEST_F(CliImage, RangeLimitsAreAccepted) {
  const QStringList Cases[] = {
      {"--module-width", "0", "--height-percent", "20", "--font-scaling", "20", "--dpi", "1"},
      {"--module-width", "9", "--height-percent", "200", "--font-scaling", "200", "--dpi", "1200"},
      {"--rotation", "180", "--ratio", "2", "--high-density", "--zoom-size", "--width-reduce",
       "--font", "Arial"},
  };
  for (const QStringList& Options : Cases) {
    SCOPED_TRACE(Options.join(' ').toStdString());
    const TRun Run = RunCli(QStringList{"--type", "CODE39", "--text", "AB"} + Options +
                            QStringList{"--output", Path("limits.png")});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  }
}

}  // namespace
