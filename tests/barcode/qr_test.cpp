// QR Code's choices checked against independent workings written here: the shortest
// segmentation against every assignment of modes to short texts, the mask against a plain
// scorer of the four penalty rules, the version and level against the capacities of
// ISO/IEC 18004:2015 Table 7, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "EncoderQR.h"
#include "RecordingCanvas.h"

namespace {

TLLBarcode Encode(std::string_view Text, const TMatrixOptions& Options = {}) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

// ---- segmentation -------------------------------------------------------------------

int CountBits(qr::TMode Mode, int Version) {
  const int Range = Version < 10 ? 0 : Version < 27 ? 1 : 2;
  const int Table[3][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
  return Table[static_cast<int>(Mode)][Range];
}

bool IsAlphanumeric(char C, bool GS1) {
  return std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:").find(C) != std::string_view::npos ||
         (GS1 && C == '\x1D');
}

// The bits of Text in the modes given, one segment per run of a mode.
std::size_t BitsOf(const std::string& Text, const std::vector<qr::TMode>& Modes, int Version, bool GS1) {
  std::size_t Bits = GS1 ? 4 : 0;
  for (std::size_t First = 0; First < Text.size();) {
    std::size_t End = First;
    std::size_t Chars = 0;
    while (End < Text.size() && Modes[End] == Modes[First]) {
      Chars += (Modes[First] == qr::TMode::Alphanumeric && GS1 && Text[End] == '%') ? 2 : 1;
      ++End;
    }
    Bits += 4 + static_cast<std::size_t>(CountBits(Modes[First], Version));
    switch (Modes[First]) {
      case qr::TMode::Numeric:
        Bits += Chars / 3 * 10 + (Chars % 3 == 2 ? 7 : Chars % 3 == 1 ? 4 : 0);
        break;
      case qr::TMode::Alphanumeric:
        Bits += Chars / 2 * 11 + (Chars % 2) * 6;
        break;
      case qr::TMode::Byte:
        Bits += Chars * 8;
        break;
    }
    First = End;
  }
  return Bits;
}

// The fewest bits over every assignment of a mode that can carry it to each character.
std::size_t FewestBitsByEnumeration(const std::string& Text, int Version, bool GS1) {
  std::vector<qr::TMode> Modes(Text.size());
  std::size_t Best = SIZE_MAX;
  std::size_t Assignments = 1;
  for (std::size_t Index = 0; Index < Text.size(); ++Index) Assignments *= 3;
  for (std::size_t Code = 0; Code < Assignments; ++Code) {
    bool Valid = true;
    std::size_t Rest = Code;
    for (std::size_t Index = 0; Index < Text.size(); ++Index, Rest /= 3) {
      Modes[Index] = static_cast<qr::TMode>(Rest % 3);
      const char C = Text[Index];
      if (Modes[Index] == qr::TMode::Numeric && !(C >= '0' && C <= '9')) Valid = false;
      if (Modes[Index] == qr::TMode::Alphanumeric && !IsAlphanumeric(C, GS1)) Valid = false;
    }
    if (Valid) Best = std::min(Best, BitsOf(Text, Modes, Version, GS1));
  }
  return Best;
}

TEST(QrSegmentation, FewestBitsOfEveryModeAssignmentInEachCountWidth) {
  std::mt19937 Random(22);
  for (const bool GS1 : {false, true}) {
    const std::string Alphabet = GS1 ? std::string("0123456789AB %a\x1D") : std::string("0123456789AZ $a.");
    for (int Trial = 0; Trial < 150; ++Trial) {
      std::string Text(1 + Random() % 8, ' ');
      for (char& C : Text) C = Alphabet[Random() % Alphabet.size()];
      for (const int Version : {1, 10, 27}) {
        SCOPED_TRACE(Text + " version " + std::to_string(Version));
        qr::TInput Input;
        Input.Units = reinterpret_cast<const std::uint8_t*>(Text.data());
        Input.Count = Text.size();
        Input.GS1 = GS1;
        std::vector<qr::TMode> Modes(Text.size());
        const std::size_t Bits = qr::ShortestSegmentation(Input, Version, Modes.data());
        EXPECT_EQ(Bits, FewestBitsByEnumeration(Text, Version, GS1));
        EXPECT_EQ(qr::SegmentedBits(Input, Version, Modes.data()), Bits);
        EXPECT_EQ(BitsOf(Text, Modes, Version, GS1), Bits);
      }
    }
  }
}

// Known good choices: a digit run pays for a switch only from a length that depends on the
// modes around it and on the count widths.
TEST(QrSegmentation, ModeSwitchesWhereTheyPay) {
  const struct {
    const char* Text;
    int Version;
    const char* Modes;  // N, A, B per character
  } Cases[] = {
      // Five digits: 40 bits in bytes, 31 in numeric and 12 for the new byte segment's header.
      {"a12345b", 1, "BBBBBBB"},
      // Six: 48 bits against 34 + 12.
      {"a123456b", 1, "BNNNNNNB"},
      // In version 10 the byte header is 20 bits: six digits no longer pay.
      {"a123456b", 10, "BBBBBBBB"},
      {"ABC123456DEF", 1, "AAAAAAAAAAAA"},
      // 15 digits: 83 bits alphanumeric, 64 numeric and 13 for the alphanumeric header.
      {"ABC123456789012345DEF", 1, "AAANNNNNNNNNNNNNNNAAA"},
      {"0123456789abc", 1, "NNNNNNNNNNBBB"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    const std::string Text = Case.Text;
    qr::TInput Input;
    Input.Units = reinterpret_cast<const std::uint8_t*>(Text.data());
    Input.Count = Text.size();
    std::vector<qr::TMode> Modes(Text.size());
    qr::ShortestSegmentation(Input, Case.Version, Modes.data());
    std::string Letters;
    for (const qr::TMode Mode : Modes) Letters += "NAB"[static_cast<int>(Mode)];
    EXPECT_EQ(Letters, Case.Modes);
  }
}

// ---- masks --------------------------------------------------------------------------

using TGrid = std::vector<std::vector<int>>;

TGrid GridOf(const TLLBarcode& Barcode) {
  TGrid Grid(static_cast<std::size_t>(Barcode.RowCount), std::vector<int>(static_cast<std::size_t>(Barcode.ModuleCount)));
  for (std::size_t Row = 0; Row < Grid.size(); ++Row) {
    for (std::size_t Column = 0; Column < Grid.size(); ++Column) {
      Grid[Row][Column] = Barcode.Modules[Row * Grid.size() + Column];
    }
  }
  return Grid;
}

// ISO/IEC 18004:2015 7.8.3.1, Table 11, scored module by module: runs of five or more,
// 2 x 2 blocks, 1:1:3:1:1 with four light modules on either side (beyond the edge light),
// the dark share in steps of 5 %.
int PlainPenalty(const TGrid& Grid) {
  const int Size = static_cast<int>(Grid.size());
  int Penalty = 0;
  for (int Pass = 0; Pass < 2; ++Pass) {
    for (int Line = 0; Line < Size; ++Line) {
      std::string Modules;
      for (int At = 0; At < Size; ++At) {
        Modules += Pass == 0 ? char('0' + Grid[Line][At]) : char('0' + Grid[At][Line]);
      }
      int Run = 1;
      for (int At = 1; At <= Size; ++At) {
        if (At < Size && Modules[At] == Modules[At - 1]) {
          ++Run;
          continue;
        }
        if (Run >= 5) Penalty += 3 + (Run - 5);
        Run = 1;
      }
      const std::string Padded = "0000" + Modules + "0000";
      for (std::size_t At = 4; At + 7 <= Padded.size() - 4; ++At) {
        if (Padded.compare(At, 7, "1011101") != 0) continue;
        if (Padded.compare(At - 4, 4, "0000") == 0 || Padded.compare(At + 7, 4, "0000") == 0) Penalty += 40;
      }
    }
  }
  for (int Row = 0; Row + 1 < Size; ++Row) {
    for (int Column = 0; Column + 1 < Size; ++Column) {
      const int Colour = Grid[Row][Column];
      if (Grid[Row][Column + 1] == Colour && Grid[Row + 1][Column] == Colour && Grid[Row + 1][Column + 1] == Colour) {
        Penalty += 3;
      }
    }
  }
  int Dark = 0;
  for (const auto& Row : Grid) {
    for (const int Module : Row) Dark += Module;
  }
  const double Percent = Dark * 100.0 / (Size * Size);
  Penalty += 10 * static_cast<int>(std::floor(std::abs(Percent - 50.0) / 5.0));
  return Penalty;
}

TEST(QrMask, LowestPenaltyOfTheEightIsChosenTheLowestReferenceOnATie) {
  const struct {
    const char* Text;
    int Version;
    TErrorLevel Level;
  } Cases[] = {
      {"1", 1, TErrorLevel::L},
      {"HELLO WORLD", 1, TErrorLevel::Q},
      {"https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", 0, TErrorLevel::M},
      {"https://id.gs1.org/01/09501101530003/21/X7Y8Z9?17=270101&3103=000250", 0, TErrorLevel::M},
      {"00000000000000000000000000000000000000000000", 3, TErrorLevel::H},
      {"The quick brown fox jumps over the lazy dog", 0, TErrorLevel::L},
      {"MERVANE", 7, TErrorLevel::M},
      {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 9, TErrorLevel::H},
      {"A", 10, TErrorLevel::L},
      {"mask choice in a larger symbol", 15, TErrorLevel::M},
      {"at the count width boundary", 27, TErrorLevel::Q},
      {"", 3, TErrorLevel::L},
      // Two masks share the lowest penalty: the lower reference wins.
      {"7C9OV598WWQGIA8R", 1, TErrorLevel::L},
      {"P1YYQH0GJDGUX6YKGBW", 2, TErrorLevel::L},
      {"57K86JK9USXLAEZHFG9H", 3, TErrorLevel::L},
      // The dark share decides between the lowest two.
      {"BW9J", 3, TErrorLevel::L},
      {"45TNZSCFHFK3MWW", 1, TErrorLevel::L},
      {"49HPQ59EPB9", 2, TErrorLevel::L},
  };
  struct TMaskCase {
    std::string Text;
    int Version;
    TErrorLevel Level;
  };
  std::vector<TMaskCase> All;
  for (const auto& Case : Cases) All.push_back({Case.Text, Case.Version, Case.Level});
  // And generated ones, so that every rule decides some of the choices.
  std::mt19937 Random(7);
  const TErrorLevel Levels[] = {TErrorLevel::L, TErrorLevel::M, TErrorLevel::Q, TErrorLevel::H};
  for (int Index = 0; Index < 60; ++Index) {
    std::string Text(1 + Random() % 60, ' ');
    for (char& C : Text) C = static_cast<char>(' ' + Random() % 95);
    All.push_back({Text, 0, Levels[Index % 4]});
  }
  for (const TMaskCase& Case : All) {
    SCOPED_TRACE(Case.Text + " version " + std::to_string(Case.Version));
    TMatrixOptions Options;
    Options.Version = Case.Version;
    Options.Level = Case.Level;
    std::vector<int> Penalties;
    std::vector<TGrid> Grids;
    for (int Mask = 0; Mask < qr::MaskCount; ++Mask) {
      Options.Mask = Mask;
      Grids.push_back(GridOf(Encode(Case.Text, Options)));
      Penalties.push_back(PlainPenalty(Grids.back()));
    }
    const int Lowest = static_cast<int>(std::min_element(Penalties.begin(), Penalties.end()) - Penalties.begin());
    Options.Mask = -1;
    const TLLBarcode Chosen = Encode(Case.Text, Options);
    EXPECT_EQ(Chosen.MatrixFacts.Mask, Lowest) << "penalties " << ::testing::PrintToString(Penalties);
    EXPECT_EQ(GridOf(Chosen), Grids[static_cast<std::size_t>(Lowest)]);
  }
}

// ---- version and level --------------------------------------------------------------

// ISO/IEC 18004:2015 Table 7: the most characters of one mode a version holds at a level.
TEST(QrVersion, SmallestVersionAtTheCapacitiesOfTable7) {
  const struct {
    char Fill;
    std::size_t Capacity;
    int Version;
    TErrorLevel Level;
  } Cases[] = {
      {'7', 41, 1, TErrorLevel::L},   {'7', 34, 1, TErrorLevel::M},   {'7', 27, 1, TErrorLevel::Q},
      {'7', 17, 1, TErrorLevel::H},   {'Q', 25, 1, TErrorLevel::L},   {'Q', 20, 1, TErrorLevel::M},
      {'Q', 16, 1, TErrorLevel::Q},   {'Q', 10, 1, TErrorLevel::H},   {'q', 17, 1, TErrorLevel::L},
      {'q', 14, 1, TErrorLevel::M},   {'q', 11, 1, TErrorLevel::Q},   {'q', 7, 1, TErrorLevel::H},
      {'7', 552, 9, TErrorLevel::L},  {'Q', 335, 9, TErrorLevel::L},  {'q', 230, 9, TErrorLevel::L},
      {'7', 652, 10, TErrorLevel::L}, {'Q', 395, 10, TErrorLevel::L}, {'q', 271, 10, TErrorLevel::L},
      {'q', 2331, 40, TErrorLevel::M}, {'Q', 2420, 40, TErrorLevel::Q}, {'7', 3057, 40, TErrorLevel::H},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(1, Case.Fill) + " x " + std::to_string(Case.Capacity));
    TMatrixOptions Options;
    Options.Level = Case.Level;
    const TLLBarcode Full = Encode(std::string(Case.Capacity, Case.Fill), Options);
    EXPECT_EQ(Full.MatrixFacts.Version, Case.Version);
    EXPECT_EQ(Full.ModuleCount, qr::SymbolSize(Case.Version));
    if (Case.Version < qr::MaxVersion) {
      EXPECT_EQ(Encode(std::string(Case.Capacity + 1, Case.Fill), Options).MatrixFacts.Version, Case.Version + 1);
    } else {
      EXPECT_THROW(Encode(std::string(Case.Capacity + 1, Case.Fill), Options), EOverflow);
    }
  }
}

TEST(QrVersion, LevelIsRaisedInTheSameVersionOnlyWhenNotGiven) {
  const struct {
    const char* Text;
    TErrorLevel Given;
    int Version;
    char Level;
  } Cases[] = {
      {"HELLO", TErrorLevel::Automatic, 1, 'H'},                 // 41 bits: H holds 72
      {"HELLO", TErrorLevel::L, 1, 'L'},                         // given: never raised
      {"HELLO", TErrorLevel::M, 1, 'M'},
      {"12345678901234567890123456789012", TErrorLevel::Automatic, 1, 'M'},  // 34 digits M, 27 Q
      {"123456789012345678901234567", TErrorLevel::Automatic, 1, 'Q'},
      {"12345678901234567890123456789012345", TErrorLevel::Automatic, 2, 'Q'},  // v2: Q holds 48
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TMatrixOptions Options;
    Options.Level = Case.Given;
    const TLLBarcode Barcode = Encode(Case.Text, Options);
    EXPECT_EQ(Barcode.MatrixFacts.Version, Case.Version);
    EXPECT_EQ(Barcode.MatrixFacts.Level, Case.Level);
  }
}

TEST(QrVersion, ForcedVersionIsKeptOrRefusedNamingTheSmallest) {
  TMatrixOptions Options;
  Options.Version = 5;
  EXPECT_EQ(Encode("small", Options).ModuleCount, qr::SymbolSize(5));
  const struct {
    std::string Text;
    int Version;
    TErrorLevel Level;
    const char* Message;
  } Refused[] = {
      {std::string(18, 'q'), 1, TErrorLevel::L,
       "QR Code: version 1 cannot hold the data at level L (156 bits, it holds 152); the smallest that can "
       "is version 2"},
      {std::string(100, 'q'), 3, TErrorLevel::Automatic,
       "QR Code: version 3 cannot hold the data at level M (812 bits, it holds 352); the smallest that can "
       "is version 6"},
      {std::string(1853, 'Q'), 40, TErrorLevel::H,
       "QR Code: version 40 cannot hold the data at level H (10209 bits, it holds 10208); no version can"},
      {std::string(3000, 'q'), 0, TErrorLevel::L,
       "QR Code: the data takes 24020 bits, more than version 40 holds at level L (23648)"},
      {"x", 41, TErrorLevel::L, "QR Code: version 41 is not one of 1 to 40"},
  };
  for (const auto& Case : Refused) {
    SCOPED_TRACE(Case.Message);
    Options.Version = Case.Version;
    Options.Level = Case.Level;
    try {
      Encode(Case.Text, Options);
      ADD_FAILURE() << "not refused";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
  }
}

TEST(QrText, InvalidUtf8AndBadGs1AreRefused) {
  TMatrixOptions Gs1;
  Gs1.GS1 = true;
  const struct {
    std::string Text;
    TMatrixOptions Options;
    const char* Message;
  } Cases[] = {
      {"caf\xE9", {}, "QR Code: the text is not UTF-8"},
      {"\xED\xA0\x80", {}, "QR Code: the text is not UTF-8"},  // a surrogate
      {"\xC0\xAF", {}, "QR Code: the text is not UTF-8"},      // overlong
      {"(01)09520123456784", Gs1, "AI (01): check digit is 4, expected 8"},
      {"(17)261331", Gs1, "AI (17): 261331 is not a date"},
      {"01)095", Gs1, "missing \"(\" at the start"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    try {
      Encode(Case.Text, Case.Options);
      ADD_FAILURE() << "not refused";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
  }
  // Bytes as given are never read as UTF-8.
  TMatrixOptions Bytes;
  Bytes.BytesAsGiven = true;
  EXPECT_NO_THROW(Encode("caf\xE9", Bytes));
}

// ---- drawing ------------------------------------------------------------------------

// A matrix drawn at its true size on a device whose unit is larger than a module keeps one
// unit a module instead of rounding to nothing; at 600 dpi every module of a 0.5 mm
// symbol is drawn, at its exact place.
TEST(QrDrawing, EveryResolutionGivesADrawingOfTheModules) {
  const struct {
    int Dpi;
    bool Zoom;
    std::int32_t Width;  // of version 1's 21 modules
  } Cases[] = {{1, true, 21}, {10, true, 21}, {600, true, 248}, {600, false, 252}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Dpi);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = QR;
    Barcode.Params.SetCaption("HELLO");
    Barcode.Params.XDimensionMM = 0.5L;
    Barcode.Params.ZoomSize = Case.Zoom;
    TRecordingCanvas Canvas;
    Canvas.SetResolution({Case.Dpi, Case.Dpi});
    TSize Size;
    Barcode.Draw(Canvas, 0, 0, Size);
    EXPECT_EQ(Size.Width, Case.Width);
    EXPECT_EQ(Size.Height, Case.Width);
    EXPECT_FALSE(Canvas.FilledRects().empty());
  }
}

}  // namespace
