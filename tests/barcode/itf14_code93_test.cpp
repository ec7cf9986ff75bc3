// ITF-14 and Code 93: module arrays built by hand from the tables of their standards, the
// check characters, the errors, and the bearer frame that ITF-14 is drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Result += Barcode.Modules[static_cast<std::size_t>(Index)] ? '1' : '0';
  }
  return Result;
}

TLLBarcode Encoded(btCodeTypes CodeType, const std::string& Text) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = CodeType;
  Barcode.Params.SetCaption(Text);
  Barcode.Encode();
  return Barcode;
}

std::string ErrorOf(btCodeTypes CodeType, const std::string& Text) {
  try {
    Encoded(CodeType, Text);
  } catch (const EOverflow& Error) {
    return Error.what();
  }
  return "";
}

// ISO/IEC 16390:2007, the 2 of 5 character table transcribed apart from the library's:
// N narrow, W wide, for the digits 0 to 9.
const std::array<std::string, 10> NarrowWide = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                                 "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

// A digit pair at the wide-to-narrow ratio 3: the first digit's elements in the bars, the
// second's in the spaces, interleaved.
std::string Pair(char First, char Second) {
  std::string Modules;
  for (std::size_t Element = 0; Element < 5; ++Element) {
    Modules += std::string(NarrowWide[First - '0'][Element] == 'W' ? 3 : 1, '1');
    Modules += std::string(NarrowWide[Second - '0'][Element] == 'W' ? 3 : 1, '0');
  }
  return Modules;
}

// ITF-14 of the GTIN 1540014128876 and its check digit: 1*3 + 5 + 4*3 + 0 + 0*3 + 1 + 4*3 +
// 1 + 2*3 + 8 + 8*3 + 7 + 6*3 = 97, check digit 3. Start: narrow bar, space, bar, space;
// stop: wide bar, narrow space, narrow bar.
TEST(ITF14, ModulesOfAGTIN14) {
  const std::string Digits = "15400141288763";
  std::string Expected = "1010";
  for (std::size_t Index = 0; Index < Digits.size(); Index += 2) {
    Expected += Pair(Digits[Index], Digits[Index + 1]);
  }
  Expected += "11101";
  for (const std::string& Text : {std::string("1540014128876"), Digits}) {
    SCOPED_TRACE(Text);
    const TLLBarcode Barcode = Encoded(ITF_14, Text);
    EXPECT_STREQ(Barcode.Symbol, "15400141288763");
    EXPECT_EQ(ModuleString(Barcode), Expected);
  }
}

TEST(ITF14, WrongInputIsRefusedWithItsReason) {
  const struct {
    const char* Text;
    const char* Message;
  } Cases[] = {
      {"15400141288760", "ITF-14: check digit is 0, expected 3"},
      {"154001412887", "ITF-14: 12 digits, expected 13 or 14"},
      {"154001412887631", "ITF-14: 15 digits, expected 13 or 14"},
      {"", "ITF-14: 0 digits, expected 13 or 14"},
      {"15400141288A6", "ITF-14: character \"A\" is not a digit"},
      {"1540014128876\t", "ITF-14: character 0x09 is not a digit"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(ErrorOf(ITF_14, Case.Text), Case.Message);
  }
}

// The bearer frame: five module widths thick on all four sides, outside the quiet zones of
// ten modules; the text stands under the bottom bar. At 600 dpi and the 0.33 mm module,
// a module is 8 units.
TEST(ITF14, BearerFrameEnclosesBarsAndQuietZones) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = ITF_14;
  Barcode.Params.ModuleWidth = SC2;
  Barcode.Params.SetCaption("1540014128876");
  TRecordingCanvas Canvas;
  Canvas.SetResolution({600, 600});
  TSize Size;
  Barcode.Draw(Canvas, 0, 0, Size);
  const std::int32_t M = 8;
  const std::int32_t B = 5 * M;
  const std::vector<TRect> Rects = Canvas.FilledRects();
  ASSERT_GE(Rects.size(), 4u);
  EXPECT_EQ(Size.Width, (2 * 5 + 2 * 10 + Barcode.ModuleCount) * M + 1);
  // Top and bottom bars across the whole width, then the left and right sides.
  EXPECT_EQ(Rects[0].Left, 0);
  EXPECT_EQ(Rects[0].Top, 0);
  EXPECT_EQ(Rects[0].Right, Size.Width - 1);
  EXPECT_EQ(Rects[0].Bottom, B);
  const std::int32_t BarsBottom = Rects[1].Top;
  EXPECT_EQ(Rects[1].Bottom - Rects[1].Top, B);
  EXPECT_EQ(Rects[2].Left, 0);
  EXPECT_EQ(Rects[2].Right, B);
  EXPECT_EQ(Rects[3].Left, Size.Width - 1 - B);
  EXPECT_EQ(Rects[3].Right, Size.Width - 1);
  // The first bar starts after the left side and the quiet zone, and every bar stands
  // between the top and the bottom bearer.
  EXPECT_EQ(Rects[4].Left, B + 10 * M);
  for (std::size_t Index = 4; Index < Rects.size(); ++Index) {
    EXPECT_EQ(Rects[Index].Top, B);
    EXPECT_EQ(Rects[Index].Bottom, BarsBottom);
  }
  const auto Texts = Canvas.CallsOf(TCallKind::TextOut);
  ASSERT_EQ(Texts.size(), 1u);
  EXPECT_EQ(Texts[0].Text, "15400141288763");
  EXPECT_EQ(Texts[0].Y, BarsBottom + B);
  EXPECT_EQ(Size.Height, 20 + BarsBottom + B + 1);  // the recording surface's text height is 20
}

// Code 93 patterns as printed in the table of AIM USS Code 93 (bar 1, space 0), each nine
// modules, transcribed apart from the library's width table.
const std::string StartStop = "101011110";
const std::string Termination = "1";

// The worked example TEST93 with its check characters "+" and "6":
//   values T 29, E 14, S 28, T 29, 9 9, 3 3;
//   C = (3*1 + 9*2 + 29*3 + 28*4 + 14*5 + 29*6) mod 47 = 464 mod 47 = 41, "+";
//   K = (41*1 + 3*2 + 9*3 + 29*4 + 28*5 + 14*6 + 29*7) mod 47 = 617 mod 47 = 6, "6".
TEST(Code93, WorkedExampleModuleByModule) {
  const std::string T = "110100110", E = "110010010", S = "110101100", Nine = "100001010",
                    Three = "101000010", Plus = "101110110", Six = "100100010";
  const std::string Expected =
      StartStop + T + E + S + T + Nine + Three + Plus + Six + StartStop + Termination;
  EXPECT_EQ(ModuleString(Encoded(CODE93, "TEST93")), Expected);
}

// Full ASCII through the shift characters: "a" is (+)A, "@" is (%)V, NUL-free controls
// ($)A..; each shifted character is two symbol characters, 18 modules.
TEST(Code93, FullAsciiTakesTwoSymbolCharactersPerShiftedCharacter) {
  const std::string ShiftPlus = "100110010";  // (+), value 46
  const std::string A = "110101000";          // A, value 10
  const std::string Modules = ModuleString(Encoded(CODE93, "a"));
  // start, (+), A, C, K, stop, termination bar
  ASSERT_EQ(Modules.size(), 6u * 9u + 1u);
  EXPECT_EQ(Modules.substr(9, 18), ShiftPlus + A);

  const struct {
    const char* Text;
    int SymbolCharacters;  // start, data, C, K, stop
  } Cases[] = {
      {"ABC", 3 + 4}, {"abc", 6 + 4}, {"A\x01", 3 + 4}, {"@`{}~\x7F", 12 + 4}, {"-. $/+%", 7 + 4},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(Encoded(CODE93, Case.Text).ModuleCount, Case.SymbolCharacters * 9 + 1);
  }
}

TEST(Code93, LongestTextFitsAndBeyondAsciiIsRefused) {
  const TLLBarcode Longest = Encoded(CODE93, std::string(MaxCaptionLength, 'a'));
  EXPECT_EQ(Longest.ModuleCount, (2 * 50 + 4) * 9 + 1);
  EXPECT_EQ(ErrorOf(CODE93, "Stra\xDF" "e"), "Code 93: character 0xDF is not ASCII");
}

}  // namespace
