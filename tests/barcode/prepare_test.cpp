// Preparation of the symbol text: valid characters, length rules, check digits, and the
// state Encode leaves behind on success and on failure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BarLL.h"

namespace {

// Runs PrepareSymbol on a copy of CodeText, into a symbol buffer pre-filled with junk so
// that a missing terminator or a pad that relies on earlier contents shows.
std::string Prepare(btCodeTypes CodeType, const std::string& CodeText) {
  char Text[CaptionCapacity] = {};
  std::strncpy(Text, CodeText.c_str(), MaxCaptionLength);
  char Symbol[SymbolCapacity];
  std::memset(Symbol, '7', SymbolCapacity - 1);
  Symbol[SymbolCapacity - 1] = '\0';
  PrepareSymbol(Text, Symbol, CodeType);
  return Symbol;
}

std::string ErrorOf(TLLBarcode& Barcode) {
  try {
    Barcode.Encode();
  } catch (const EOverflow& Error) {
    return Error.what();
  }
  return "(no error)";
}

// Index of the first non-zero entry at or after From, or -1.
int FirstDirtyModule(const TLLBarcode& Barcode, int From) {
  for (int Index = From; Index < static_cast<int>(ModuleCapacity); ++Index) {
    if (Barcode.Modules[Index] != 0) return Index;
  }
  return -1;
}

std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (int Index = 0; Index < Barcode.ModuleCount; ++Index) Result += Barcode.Modules[Index] ? '1' : '0';
  return Result;
}

// Published GS1 example symbols (the EAN-13 and UPC-A module strings of their texts).
constexpr const char* EAN13Modules4006381333931 =
    "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101";
constexpr const char* UPCAModules036000291452 =
    "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101101100101";

struct TPrepareCase {
  const char* Name;
  btCodeTypes CodeType;
  std::string CodeText;
  std::string Symbol;
  const char* Source;
};

const TPrepareCase PrepareCases[] = {
    {"EAN8Default", EAN_8, "4711", "47110007", "default record; 4*3+7+1*3+1 = 23 -> 7"},
    {"EAN8Empty", EAN_8, "", "00000000", "padded to 7 zeros, sum 0 -> 0"},
    {"EAN8CutTo7", EAN_8, "123456789", "12345670", "1*3+2+3*3+4+5*3+6+7*3 = 60 -> 0"},
    {"EAN13CheckReplaced", EAN_13, "4006381333932", "4006381333931", "GS1 example 4006381333931"},
    {"EAN13LetterAndPad", EAN_13, "12A4", "1204000000001", "A -> 0; 1+2*3+0+4*3 = 19 -> 1"},
    {"UPCA", UPC_A, "03600029145", "036000291452", "GS1 UPC-A example 036000291452"},
    {"UPCAWrongCheckCut", UPC_A, "036000291459", "036000291452", "12th digit cut, 2 computed"},
    {"UPCEExpansion6", UPC_E, "123456", "1234565", "expansion 01234500006, sum 45 -> 5"},
    {"UPCEFirstSixOnly", UPC_E, "01234565", "0123457", "expansion 00123400005, sum 33 -> 7"},
    {"UPCEExpansion0", UPC_E, "123450", "1234505", "expansion 01200000345, sum 35 -> 5"},
    {"UPCEExpansion1", UPC_E, "425261", "4252614", "UPC-A 042100005264 zero-suppressed"},
    {"UPCEExpansion2", UPC_E, "123452", "1234523", "expansion 01220000345, sum 37 -> 3"},
    {"UPCEExpansion3", UPC_E, "123453", "1234531", "expansion 01230000045, sum 29 -> 1"},
    {"UPCEExpansion4", UPC_E, "123454", "1234543", "expansion 01234000005, sum 37 -> 3"},
    {"UPCEExpansion9", UPC_E, "123459", "1234596", "expansion 01234500009, sum 54 -> 6"},
    {"UPCEEmpty", UPC_E, "", "0000000", "expansion all zeros -> 0"},
    {"I25Odd", CODE25i, "12345", "123457", "3+2+9+4+15 = 33 -> 7"},
    {"I25OddShort", CODE25i, "471", "4718", "12+7+3 = 22 -> 8"},
    {"I25EvenUnchanged", CODE25i, "1234", "1234", "even count: no check digit"},
    {"I25Empty", CODE25i, "", "", "zero digits are even"},
    {"I25Letter", CODE25i, "12A4", "1204", "A -> 0, even count"},
    {"I25All49Weights", CODE25i, std::string(49, '1'), std::string(50, '1'),
     "25 threes + 24 ones = 99 -> 1"},
    {"I25ParcelOdd11", CODE25iP, "56310243031", "563102430313", "weights 4,9: 187 -> 3"},
    {"I25Parcel11", CODE25iP, "12345678901", "123456789016", "weights 4,9: 284 -> 6"},
    {"I25Parcel13", CODE25iP, "1234567890123", "12345678901236", "weights 4,9: 314 -> 6"},
    {"I25ParcelFirstWeight4", CODE25iP, "10000000000", "100000000006", "1*4 = 4 -> 6 (weight 9 would give 1)"},
    {"I25ParcelEven", CODE25iP, "123456789012", "123456789012", "even count: no check digit"},
    {"I25ParcelAll49Weights", CODE25iP, std::string(49, '1'), std::string(49, '1') + "4",
     "25 fours + 24 nines = 316 -> 4"},
    {"Postnet5Padded", Postnet, "1234", "123400", "padded to 12340, sum 10 -> 0"},
    {"Postnet5Cut", Postnet, "12345678", "123455", "8 digits cut to 5, sum 15 -> 5"},
    {"Postnet5Letter", Postnet, "a1", "010009", "a -> 0, padded to 01000, sum 1 -> 9"},
    {"Postnet9", Postnet, "123456789", "1234567895", "sum 45 -> 5"},
    {"Postnet10CutTo9", Postnet, "1234567890", "1234567895", "10 digits cut to 9, sum 45 -> 5"},
    {"Postnet11", Postnet, "12345678901", "123456789014", "sum 46 -> 4"},
    {"Postnet12CutTo11", Postnet, "123456789012", "123456789014", "12 digits cut to 11, sum 46 -> 4"},
    {"Code39LowerCase", CODE39, "abc-1", "*ABC-1*", "capitals, framed by start/stop"},
    {"Code39Invalid", CODE39, "a_b", "*A0B*", "_ is not in the Code 39 set -> 0"},
    {"Code39Empty", CODE39, "", "**", "start and stop only"},
    {"Code39InnerAsterisk", CODE39, "a*b", "*A*B*", "* is a Code 39 character and stays"},
    {"Code39HighBytes", CODE39, "#\xE9", "*00*", "# and the 8-bit e-acute are not in the set"},
    {"Code39Specials", CODE39, "x y$/+%.", "*X Y$/+%.*", "space $ / + % . are in the set"},
    {"FIMKeepsLetters", Postnet_FIM, "bx", "b0", "b is a mark letter, x -> 0"},
    {"FIMBothCases", Postnet_FIM, "aBcD", "aBc0", "A B C a b c valid, D -> 0"},
};

TEST(PrepareSymbol, GivesTheSymbolText) {
  for (const TPrepareCase& Case : PrepareCases) {
    SCOPED_TRACE(std::string(Case.Name) + ": " + Case.Source);
    EXPECT_EQ(Prepare(Case.CodeType, Case.CodeText), Case.Symbol);
  }
}

TEST(PrepareSymbol, ReadsAtMost50CharactersOfAnUnterminatedCodeText) {
  // The fuzzer's records hold anything, a code text without terminator included.
  char Text[CaptionCapacity];
  std::memset(Text, 'a', sizeof Text);
  char Symbol[SymbolCapacity] = {};
  PrepareSymbol(Text, Symbol, CODE39);
  EXPECT_EQ(Symbol, "*" + std::string(MaxCaptionLength, 'A') + "*");

  std::memset(Text, '1', sizeof Text);
  PrepareSymbol(Text, Symbol, CODE25i);
  EXPECT_EQ(Symbol, std::string(MaxCaptionLength, '1'));  // 50 digits: even, no check digit
}

TEST(Encode, DefaultRecordGivesTheDefaultEAN8) {
  TLLBarcode Barcode;
  Barcode.Encode();
  EXPECT_STREQ(Barcode.Symbol, "47110007");
  EXPECT_EQ(Barcode.ModuleCount, 67);
}

TEST(Encode, UnknownCodeTypeKeepsDigitsAndClearsModules) {
  for (const int Ordinal : {CodeTypeCount, 255}) {  // the first ordinal past the last type, the last
    SCOPED_TRACE(Ordinal);
    TLLBarcode Barcode;
    Barcode.Encode();  // leaves ModuleCount 67 and dark modules behind
    Barcode.Params.CodeType = static_cast<btCodeTypes>(Ordinal);
    Barcode.Params.SetCaption("4a7-9");
    EXPECT_EQ(ErrorOf(Barcode), "Barcode: Unknown Type of Barcode");
    EXPECT_STREQ(Barcode.Symbol, "40709");  // every non-digit replaced by 0
    EXPECT_EQ(Barcode.ModuleCount, 67);     // as before
    EXPECT_EQ(FirstDirtyModule(Barcode, 0), -1);
  }
}

TEST(Encode, WrongAddonLengthKeepsTheMainSymbol) {
  struct TCase {
    btCodeTypes CodeType;
    const char* CodeText;
    const char* Addon;
    const char* Symbol;
    const char* Modules;
  };
  const TCase Cases[] = {
      {EAN_13, "4006381333931", "1", "4006381333931", EAN13Modules4006381333931},
      {EAN_13, "4006381333931", "123", "4006381333931", EAN13Modules4006381333931},
      {UPC_A, "03600029145", "1234", "036000291452", UPCAModules036000291452},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.CodeText) + " + " + Case.Addon);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.CodeText);
    Barcode.Params.SetCodeAddon(Case.Addon);
    EXPECT_EQ(ErrorOf(Barcode), "BarLL: Wrong Addoncode");
    EXPECT_STREQ(Barcode.Symbol, Case.Symbol);
    EXPECT_EQ(Barcode.ModuleCount, 95);
    EXPECT_EQ(ModuleString(Barcode), Case.Modules);
    EXPECT_EQ(FirstDirtyModule(Barcode, 95), -1);
  }
}

TEST(Encode, AddonIsIgnoredOutsideEAN13AndUPCA) {
  struct TCase {
    btCodeTypes CodeType;
    const char* Addon;
    int ModuleCount;
  };
  // Both a valid and an invalid add-on length: neither is looked at.
  const TCase Cases[] = {{EAN_8, "12", 67}, {EAN_8, "123", 67}, {UPC_E, "12345", 51}, {UPC_E, "1", 51},
                         {CODE39, "12", 96}, {CODE25i, "123", 45}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.CodeType) + " + " + Case.Addon);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCodeAddon(Case.Addon);
    EXPECT_EQ(ErrorOf(Barcode), "(no error)");
    EXPECT_EQ(Barcode.ModuleCount, Case.ModuleCount);
    EXPECT_EQ(FirstDirtyModule(Barcode, Case.ModuleCount), -1);
  }
}

TEST(Encode, UnterminatedAddonIsAWrongLength) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = EAN_13;
  std::memset(Barcode.Params.CodeAddon, '5', CodeAddonCapacity);
  EXPECT_EQ(ErrorOf(Barcode), "BarLL: Wrong Addoncode");
  EXPECT_EQ(Barcode.ModuleCount, 95);
}

TEST(Encode, ClearsModulesLeftByALongerSymbol) {
  struct TStep {
    btCodeTypes CodeType;
    std::string CodeText;
    const char* Addon;
    int ModuleCount;
  };
  // Longest first, each shorter than the one before: every step must clear the tail.
  const TStep Steps[] = {
      {CODE39, std::string(MaxCaptionLength, 'W'), "", 832},  // 52 characters * 16 modules
      {CODE25i, std::string(MaxCaptionLength, '8'), "", 459},  // 9 * 50 + 9
      {EAN_13, "4006381333931", "52495", 152},
      {UPC_A, "03600029145", "12", 125},
      {EAN_8, "4711", "", 67},
      {UPC_E, "123456", "", 51},
      {CODE25i, "", "", 9},
  };
  TLLBarcode Barcode;
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(std::to_string(Step.CodeType) + " " + Step.CodeText);
    Barcode.Params.CodeType = Step.CodeType;
    Barcode.Params.SetCaption(Step.CodeText);
    Barcode.Params.SetCodeAddon(Step.Addon);
    Barcode.Encode();
    EXPECT_EQ(Barcode.ModuleCount, Step.ModuleCount);
    EXPECT_EQ(FirstDirtyModule(Barcode, Step.ModuleCount), -1);
  }
}

}  // namespace
