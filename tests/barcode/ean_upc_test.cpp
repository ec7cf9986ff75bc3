// EAN-8, EAN-13, UPC-A, UPC-E and the add-ons: complete module strings.
#include <gtest/gtest.h>

#include <string>

#include "BarLL.h"

namespace {

// Module strings of published example symbols (GS1): the default EAN-8 4711000-7,
// EAN-13 400638133393-1, UPC-A 03600029145-2, and UPC-E 123456 with check digit 5.
const std::string EAN8Of47110007 = "1010100011011101100110010011001010101110010111001011100101000100101";
const std::string EAN13Of4006381333931 =
    "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101";
const std::string UPCAOf036000291452 =
    "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101101100101";
const std::string UPCEOf1234565 = "101011001100100110111101001110101110010101111010101";

// GS1 General Specifications, EAN/UPC number sets A, B and C: the entries used below.
const std::string A0 = "0001101", A1 = "0011001", A2 = "0010011", A5 = "0110001", A8 = "0110111",
                  A9 = "0001011";
const std::string B0 = "0100111", B1 = "0110011", B2 = "0011011", B3 = "0100001", B4 = "0011101",
                  B5 = "0111001", B6 = "0000101", B7 = "0010001", B9 = "0010111";
const std::string C0 = "1110010", C6 = "1010000", C8 = "1001000";
const std::string Guard = "101", CentreGuard = "01010";
// Add-on: 9 light modules after the main symbol, start guard, separators between the
// digits, and one light module after the last bar.
const std::string AddonGap(9, '0'), AddonGuard = "1011", Separator = "01", AddonEnd = "0";

struct TCase {
  const char* Name;
  btCodeTypes CodeType;
  const char* CodeText;
  const char* Addon;
  std::string Modules;
  const char* Source;
};

const TCase Cases[] = {
    {"EAN8", EAN_8, "4711", "", EAN8Of47110007, "GS1 EAN-8 of 47110007"},
    {"EAN13", EAN_13, "4006381333932", "", EAN13Of4006381333931,
     "GS1 EAN-13 of 4006381333931, leading 4 -> ABAABB"},
    {"UPCA", UPC_A, "03600029145", "", UPCAOf036000291452, "GS1 UPC-A of 036000291452"},
    {"UPCE", UPC_E, "123456", "", UPCEOf1234565, "GS1 UPC-E of 0 123456 5, check 5 -> BAABBA"},
    // Leading 9 -> ABBABA; digits chosen to reach the set entries the examples above miss.
    // Check digit: 9+24+2+18+8+21+8+18+8+18+8+18 = 160 -> 0.
    {"EAN13Leading9WithAddon99", EAN_13, "982687868686", "99",
     Guard + A8 + B2 + B6 + A8 + B7 + A8 + CentreGuard + C6 + C8 + C6 + C8 + C6 + C0 + Guard + AddonGap +
         AddonGuard + B9 + Separator + B9 + AddonEnd,
     "GS1 number sets; 99 mod 4 = 3 -> BB"},
    {"Addon2Value12", EAN_13, "4006381333931", "12",
     EAN13Of4006381333931 + AddonGap + AddonGuard + A1 + Separator + A2 + AddonEnd, "12 mod 4 = 0 -> AA"},
    {"Addon2Value00", EAN_13, "4006381333931", "00",
     EAN13Of4006381333931 + AddonGap + AddonGuard + A0 + Separator + A0 + AddonEnd, "0 mod 4 = 0 -> AA"},
    {"Addon2Value01", EAN_13, "4006381333931", "01",
     EAN13Of4006381333931 + AddonGap + AddonGuard + A0 + Separator + B1 + AddonEnd, "1 mod 4 = 1 -> AB"},
    {"Addon2Value10", EAN_13, "4006381333931", "10",
     EAN13Of4006381333931 + AddonGap + AddonGuard + B1 + Separator + A0 + AddonEnd, "10 mod 4 = 2 -> BA"},
    {"Addon2Value03AfterUPCA", UPC_A, "03600029145", "03",
     UPCAOf036000291452 + AddonGap + AddonGuard + B0 + Separator + B3 + AddonEnd, "3 mod 4 = 3 -> BB"},
    {"Addon5", EAN_13, "4006381333931", "52495",
     EAN13Of4006381333931 + AddonGap + AddonGuard + B5 + Separator + A2 + Separator + B4 + Separator + A9 +
         Separator + A5 + AddonEnd,
     "3*(5+4+5) + 9*(2+9) = 141 -> 1 -> BABAA"},
};

TEST(EANUPC, GivesTheStandardModules) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Name) + ": " + Case.Source);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.CodeText);
    Barcode.Params.SetCodeAddon(Case.Addon);
    Barcode.Encode();
    std::string Modules;
    for (int Index = 0; Index < Barcode.ModuleCount; ++Index) Modules += Barcode.Modules[Index] ? '1' : '0';
    EXPECT_EQ(Modules, Case.Modules);
  }
}

}  // namespace
