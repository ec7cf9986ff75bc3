// MSI Plessey, Codabar, POSTNET and FIM: symbol texts, module arrays and module counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BarLL.h"

namespace {

std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Result += Barcode.Modules[Index] ? '1' : '0';
  }
  return Result;
}

void EncodeText(TLLBarcode& Barcode, btCodeTypes CodeType, const std::string& Caption,
                btCodeRatio Ratio = Ratio_3) {
  Barcode.Params.CodeType = CodeType;
  Barcode.Params.Ratio = Ratio;
  Barcode.Params.SetCaption(Caption);
  Barcode.Encode();
}

// MSI draws every bit as one bar and one space: 1 is wide bar, narrow space, 0 is narrow
// bar, wide space.
std::string MsiModules(const std::string& Bits, std::size_t Wide) {
  std::string Result;
  for (char Bit : Bits) {
    Result += Bit == '1' ? std::string(Wide, '1') + "0" : "1" + std::string(Wide, '0');
  }
  return Result;
}

const std::string Digits50 = "12345678901234567890123456789012345678901234567890";

TEST(MSIPlessey, CheckDigit) {
  // Hand computation: double the number formed by the digits at odd places from the right,
  // add the digits of the double and the digits at even places, check = (10 - sum mod 10) mod 10.
  const struct {
    std::string Caption;
    std::string Symbol;
    const char* Source;
  } Cases[] = {
      {"1234", "12344", "A=24, 48 -> 12, +1+3 = 16"},
      {"80523", "805234", "A=853, 1706 -> 14, +0+2 = 16"},
      {"5", "59", "A=5, 10 -> 1"},
      {"", "0", "no digits, sum 0"},
      {"12A", "1206", "letter becomes 0: A=10, 20 -> 2, +2 = 4"},
      {"12345678901234567890", "123456789012345678906", "A=2468024680, 4936049360 -> 44, +50 = 94"},
      {Digits50, Digits50 + "5", "A=(24680)x5, 25 digits, double (49360)x5 -> 110, +125 = 235"},
      {Digits50.substr(0, 49), Digits50.substr(0, 49) + "5",
       "A=(13579)x5, double (27158)x5 -> 115, +100 = 215"},
      {std::string(49, '9'), std::string(49, '9') + "9",
       "A=25 nines, double 1(9x24)8 -> 225, +216 = 441"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Source);
    TLLBarcode Barcode;
    EncodeText(Barcode, MSI_Plessey, Case.Caption);
    EXPECT_EQ(std::string(Barcode.Symbol), Case.Symbol);
  }
}

TEST(MSIPlessey, Modules) {
  TLLBarcode Barcode;
  EncodeText(Barcode, MSI_Plessey, "");
  // start 1, check digit 0000, stop 00
  EXPECT_EQ(ModuleString(Barcode),
            "1110"
            "1000"
            "1000"
            "1000"
            "1000"
            "1000"
            "1000");

  // start, 1 2 3 4 and check 4 in binary, stop
  const std::string Bits1234 =
      "1"
      "0001"
      "0010"
      "0011"
      "0100"
      "0100"
      "00";
  EncodeText(Barcode, MSI_Plessey, "1234");
  EXPECT_EQ(ModuleString(Barcode), MsiModules(Bits1234, 3));
  EXPECT_EQ(Barcode.ModuleCount, 92);
  EncodeText(Barcode, MSI_Plessey, "1234", Ratio_2);
  EXPECT_EQ(ModuleString(Barcode), MsiModules(Bits1234, 2));
  EXPECT_EQ(Barcode.ModuleCount, 69);
  // Every ratio other than Ratio_3 draws wide elements two modules wide.
  EncodeText(Barcode, MSI_Plessey, "1234", static_cast<btCodeRatio>(7));
  EXPECT_EQ(Barcode.ModuleCount, 69);
}

TEST(MSIPlessey, LongestTextsGiveCompleteSymbols) {
  // n digits with the check digit: 4n + 3 bits, (W + 1) modules per bit. The tail is the
  // check digit's four bits and the stop bits 00.
  const struct {
    std::string Caption;
    btCodeRatio Ratio;
    std::int32_t Modules;
    std::string TailBits;
  } Cases[] = {
      {std::string(48, '9'), Ratio_3, 199 * 4,
       "1000"
       "00"},  // check 8
      {Digits50.substr(0, 49), Ratio_3, 203 * 4,
       "0101"
       "00"},  // check 5
      {Digits50, Ratio_3, 207 * 4,
       "0101"
       "00"},  // check 5: 828 modules
      {Digits50, Ratio_2, 207 * 3,
       "0101"
       "00"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Caption.size());
    TLLBarcode Barcode;
    EncodeText(Barcode, MSI_Plessey, Case.Caption, Case.Ratio);
    EXPECT_EQ(Barcode.ModuleCount, Case.Modules);
    const std::string Tail = MsiModules(Case.TailBits, Case.Ratio == Ratio_3 ? 3 : 2);
    const std::string Modules = ModuleString(Barcode);
    ASSERT_GE(Modules.size(), Tail.size());
    EXPECT_EQ(Modules.substr(Modules.size() - Tail.size()), Tail);
  }
}

// Codabar characters at Ratio_3 with their narrow gap, from the character table
// (elements bar, space, ... ; wide elements three modules).
const std::string CODABAR_A =
    "1"
    "0"
    "111"
    "000"
    "1"
    "000"
    "1"
    "0";  // 0011010
const std::string CODABAR_C =
    "1"
    "0"
    "1"
    "000"
    "1"
    "000"
    "111"
    "0";  // 0001011
const std::string CODABAR_D =
    "1"
    "0"
    "1"
    "000"
    "111"
    "000"
    "1"
    "0";  // 0001110
const std::string CODABAR_1 =
    "1"
    "0"
    "1"
    "0"
    "111"
    "000"
    "1"
    "0";  // 0000110
const std::string CODABAR_2 =
    "1"
    "0"
    "1"
    "000"
    "1"
    "0"
    "111"
    "0";  // 0001001
const std::string CODABAR_3 =
    "111"
    "000"
    "1"
    "0"
    "1"
    "0"
    "1"
    "0";  // 1100000
const std::string CODABAR_DOLLAR =
    "1"
    "0"
    "111"
    "000"
    "1"
    "0"
    "1"
    "0";  // 0011000
const std::string CODABAR_SLASH =
    "111"
    "0"
    "111"
    "0"
    "1"
    "0"
    "111"
    "0";  // 1010001

TEST(Codabar, SymbolsAndModules) {
  // Module counts: a character with w wide elements takes (7 - w) + w * W + 1 modules.
  const struct {
    std::string Caption;
    btCodeRatio Ratio;
    std::string Symbol;
    std::string CaptionAfter;
    std::int32_t Modules;
    std::string ModuleString;  // empty: not checked
  } Cases[] = {
      {"123", Ratio_3, "A123A", "123", 64,
       CODABAR_A + CODABAR_1 + CODABAR_2 + CODABAR_3 + CODABAR_A},
      {"123", Ratio_2, "A123A", "123", 11 + 3 * 10 + 11, ""},
      {"", Ratio_3, "AA", "", 28, CODABAR_A + CODABAR_A},
      {"", Ratio_2, "AA", "", 22, ""},
      {"b12c", Ratio_3, "B12C", "B12C", 14 + 12 + 12 + 14, ""},
      {"c$/d", Ratio_3, "C$/D", "C$/D", 54, CODABAR_C + CODABAR_DOLLAR + CODABAR_SLASH + CODABAR_D},
      {"1x2", Ratio_3, "A12A", "1X2", 52, CODABAR_A + CODABAR_1 + CODABAR_2 + CODABAR_A},
      {"1A2", Ratio_3, "A102A", "1A2", 14 + 3 * 12 + 14, ""},
      {"b", Ratio_3, "BA", "B", 28, ""},
      // 12 characters with two wide elements, 4 with three, start and stop with three.
      {"0123456789-$:/.+", Ratio_3, "A0123456789-$:/.+A", "0123456789-$:/.+", 12 * 12 + 6 * 14, ""},
      {"0123456789-$:/.+", Ratio_2, "A0123456789-$:/.+A", "0123456789-$:/.+", 12 * 10 + 6 * 11, ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Caption + (Case.Ratio == Ratio_3 ? " at Ratio_3" : " at Ratio_2"));
    TLLBarcode Barcode;
    EncodeText(Barcode, Codabar, Case.Caption, Case.Ratio);
    EXPECT_EQ(std::string(Barcode.Symbol), Case.Symbol);
    EXPECT_EQ(std::string(Barcode.Params.Caption), Case.CaptionAfter);
    EXPECT_EQ(Barcode.ModuleCount, Case.Modules);
    if (!Case.ModuleString.empty()) {
      EXPECT_EQ(ModuleString(Barcode), Case.ModuleString);
    }
  }
}

TEST(Codabar, StartLetterModules) {
  TLLBarcode Barcode;
  EncodeText(Barcode, Codabar, "123");
  EXPECT_EQ(ModuleString(Barcode).substr(0, 14), "10111000100010");
}

TEST(Postnet, Bars) {
  // Frame bar, five bars per digit from the POSTNET table, frame bar; check digit
  // (10 - digit sum mod 10) mod 10.
  const struct {
    std::string Caption;
    std::string Symbol;
    std::string Bars;  // empty: only the count is checked
    std::int32_t Count;
  } Cases[] = {
      {"1234", "123400", "10001100101001100100111000110001", 32},
      {"1234567890", "1234567895",
       "1"
       "00011"
       "00101"
       "00110"
       "01001"
       "01010"
       "01100"
       "10001"
       "10010"
       "10100"
       "01010"
       "1",
       52},
      {"123456789012", "123456789014", "", 62},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Caption);
    TLLBarcode Barcode;
    EncodeText(Barcode, Postnet, Case.Caption);
    EXPECT_EQ(std::string(Barcode.Symbol), Case.Symbol);
    EXPECT_EQ(Barcode.ModuleCount, Case.Count);
    if (!Case.Bars.empty()) {
      EXPECT_EQ(ModuleString(Barcode), Case.Bars);
    }
  }
}

TEST(FIM, Marks) {
  const std::string FimA = "110010011", FimB = "101101101", FimC = "110101011";
  const struct {
    std::string Caption;
    std::string Name;
    std::string Bars;
  } Cases[] = {
      {"a", "FIM-A", FimA}, {"A", "FIM-A", FimA}, {"B", "FIM-B", FimB}, {"bc", "FIM-B", FimB},
      {"C", "FIM-C", FimC}, {"x", "FIM-C", FimC}, {"7", "FIM-C", FimC}, {"", "FIM-C", FimC},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE("code text '" + Case.Caption + "'");
    TLLBarcode Barcode;
    EncodeText(Barcode, Postnet_FIM, Case.Caption);
    EXPECT_EQ(std::string(Barcode.Symbol), Case.Name);
    EXPECT_EQ(ModuleString(Barcode), Case.Bars);
  }
}

// Every byte value, as a whole code text of the longest length and after 49 digits:
// the encoders never raise, and the module counts follow from the symbol text.
TEST(MSICodabarPostal, AnyByteStaysInBounds) {
  for (unsigned Byte = 1; Byte < 256; ++Byte) {
    SCOPED_TRACE(Byte);
    for (const std::string& Caption : {std::string(MaxCaptionLength, static_cast<char>(Byte)),
                                       std::string(49, '7') + static_cast<char>(Byte)}) {
      TLLBarcode Barcode;
      EncodeText(Barcode, MSI_Plessey, Caption);
      EXPECT_EQ(Barcode.ModuleCount, 207 * 4);

      EncodeText(Barcode, Codabar, Caption);
      const std::size_t Characters = strnlen(Barcode.Symbol, SymbolCapacity);
      EXPECT_GE(Characters, 2u);
      EXPECT_LE(Characters, MaxCaptionLength + 2);
      EXPECT_GE(Barcode.ModuleCount, static_cast<std::int32_t>(12 * Characters));
      EXPECT_LE(Barcode.ModuleCount, static_cast<std::int32_t>(14 * Characters));

      EncodeText(Barcode, Postnet, Caption);
      EXPECT_EQ(Barcode.ModuleCount, 62);

      EncodeText(Barcode, Postnet_FIM, Caption);
      EXPECT_EQ(Barcode.ModuleCount, 9);
    }
  }
}

}  // namespace
