// Code 39 and Interleaved 2 of 5: module strings at both wide-to-narrow ratios, module
// counts, and the look-up fallbacks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BarLL.h"

namespace {

std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (int Index = 0; Index < Barcode.ModuleCount; ++Index) Result += Barcode.Modules[Index] ? '1' : '0';
  return Result;
}

// Code 39 characters expanded by hand from the ISO/IEC 16388 element patterns (bar first,
// "1" wide), each followed by its one-module gap. Suffix 3: wide = 3 modules, 2: 2 modules.
const std::string Star3 = "1000101110111010";   // * 010010100
const std::string Zero3 = "1010001110111010";   // 0 000110100
const std::string One3 = "1110100010101110";    // 1 100100001
const std::string Four3 = "1010001110101110";   // 4 000110001
const std::string Seven3 = "1010001011101110";  // 7 000100101
const std::string A3 = "1110101000101110";      // A 100001001
const std::string B3 = "1011101000101110";      // B 001001001
const std::string Dash3 = "1000101011101110";   // - 010000101
const std::string Star2 = "1001011011010";      // * 010010100
const std::string One2 = "1101001010110";       // 1 100100001
const std::string Four2 = "1010011010110";      // 4 000110001
const std::string Seven2 = "1010010110110";     // 7 000100101
const std::string Z2 = "1001101101010";         // Z 011010000
const std::string Dot2 = "1100101011010";       // . 110000100
const std::string Dollar2 = "1001001001010";    // $ 010101000

// Interleaved 2 of 5 pieces expanded by hand from the ISO/IEC 16390 digit patterns: a pair
// puts its first digit in the bars and its second in the spaces.
const std::string Start25 = "1010";
const std::string Stop25Ratio3 = "11101", Stop25Ratio2 = "1101";
const std::string Pair47Ratio3 = "101011101000111000";  // 4 00101 / 7 00011
const std::string Pair11Ratio3 = "111000101010111000";  // 1 10001 / 1 10001
const std::string Pair47Ratio2 = "10101101001100";
const std::string Pair11Ratio2 = "11001010101100";
const std::string Pair02Ratio2 = "10100110110100";  // 0 00110 / 2 01001
const std::string Pair35Ratio2 = "11001101001010";  // 3 11000 / 5 10100
const std::string Pair68Ratio2 = "10011011010010";  // 6 01100 / 8 10010
const std::string Pair99Ratio2 = "10110010110010";  // 9 01010 / 9 01010

struct TCase {
  const char* Name;
  btCodeTypes CodeType;
  btCodeRatio Ratio;
  std::string CodeText;
  std::string Modules;
};

const TCase Cases[] = {
    {"Code39Digits3to1", CODE39, Ratio_3, "4711", Star3 + Four3 + Seven3 + One3 + One3 + Star3},
    {"Code39Digits2to1", CODE39, Ratio_2, "4711", Star2 + Four2 + Seven2 + One2 + One2 + Star2},
    {"Code39LowerCaseAsCapitals", CODE39, Ratio_3, "ab-1", Star3 + A3 + B3 + Dash3 + One3 + Star3},
    {"Code39InvalidAsZero", CODE39, Ratio_3, "#", Star3 + Zero3 + Star3},
    {"Code39Punctuation", CODE39, Ratio_2, "z.$", Star2 + Z2 + Dot2 + Dollar2 + Star2},
    {"Code39Empty3to1", CODE39, Ratio_3, "", Star3 + Star3},
    {"I25Digits3to1", CODE25i, Ratio_3, "4711", Start25 + Pair47Ratio3 + Pair11Ratio3 + Stop25Ratio3},
    {"I25Digits2to1", CODE25i, Ratio_2, "4711", Start25 + Pair47Ratio2 + Pair11Ratio2 + Stop25Ratio2},
    {"I25OtherDigits2to1", CODE25i, Ratio_2, "02356899",
     Start25 + Pair02Ratio2 + Pair35Ratio2 + Pair68Ratio2 + Pair99Ratio2 + Stop25Ratio2},
    {"I25Empty3to1", CODE25i, Ratio_3, "", "101011101"},
    {"I25Empty2to1", CODE25i, Ratio_2, "", "10101101"},
    // Same bars as plain 2 of 5: 4711 is even and gets no check digit in either variant.
    {"I25ParcelSameBars", CODE25iP, Ratio_3, "4711", Start25 + Pair47Ratio3 + Pair11Ratio3 + Stop25Ratio3},
};

TEST(Code39AndInterleaved25, GiveTheStandardModules) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.Ratio = Case.Ratio;
    Barcode.Params.SetCaption(Case.CodeText);
    Barcode.Encode();
    EXPECT_EQ(ModuleString(Barcode), Case.Modules);
  }
}

TEST(Code39AndInterleaved25, ModuleCountsFollowTheRatio) {
  struct TCountCase {
    btCodeTypes CodeType;
    std::string CodeText;
    int Ratio3Count;  // Code 39: 16 per character; 2 of 5: 9n + 9
    int Ratio2Count;  // Code 39: 13 per character; 2 of 5: 7n + 8
  };
  const TCountCase CountCases[] = {
      {CODE39, "4711", 96, 78},
      {CODE39, "", 32, 26},
      {CODE39, std::string(MaxCaptionLength, 'M'), 832, 676},  // 52 characters fill Pattern39
      {CODE25i, "4711", 45, 36},
      {CODE25i, "471", 45, 36},  // becomes 4718
      {CODE25i, std::string(MaxCaptionLength, '9'), 459, 358},
  };
  for (const TCountCase& Case : CountCases) {
    for (const btCodeRatio Ratio : {Ratio_3, Ratio_2}) {
      SCOPED_TRACE(std::to_string(Case.CodeType) + " '" + Case.CodeText + "' ratio " + std::to_string(Ratio));
      TLLBarcode Barcode;
      Barcode.Params.CodeType = Case.CodeType;
      Barcode.Params.Ratio = Ratio;
      Barcode.Params.SetCaption(Case.CodeText);
      Barcode.Encode();
      EXPECT_EQ(Barcode.ModuleCount, Ratio == Ratio_3 ? Case.Ratio3Count : Case.Ratio2Count);
      // Code 39 ends on its inter-character gap, 2 of 5 on the stop's narrow bar.
      EXPECT_EQ(Barcode.Modules[Barcode.ModuleCount - 1], Case.CodeType == CODE25i ? 1 : 0);
    }
  }
}

TEST(Code39AndInterleaved25, AnyRatioOtherThanZeroIsTwoToOne) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = CODE39;
  Barcode.Params.Ratio = static_cast<btCodeRatio>(7);
  Barcode.Encode();
  EXPECT_EQ(Barcode.ModuleCount, 78);
  Barcode.Params.CodeType = CODE25i;
  Barcode.Encode();
  EXPECT_EQ(Barcode.ModuleCount, 36);
}

TEST(Code39AndInterleaved25, EncodersFallBackToTheZeroPattern) {
  // Called on a symbol text that did not pass the preparation.
  TLLBarcode Barcode;
  std::strcpy(Barcode.Symbol, "*a#*");
  Barcode.EncodeCode39();
  EXPECT_STREQ(Barcode.Symbol, "*A#*");  // capitals in place, # kept
  EXPECT_EQ(ModuleString(Barcode), Star3 + A3 + Zero3 + Star3);

  // x is looked up as 0: 0 00110 in the bars, 1 10001 in the spaces.
  Barcode.Modules.fill(0);
  std::strcpy(Barcode.Symbol, "x1");
  Barcode.Encode25i();
  EXPECT_EQ(ModuleString(Barcode), Start25 + "100010111011101000" + Stop25Ratio3);
}

}  // namespace
