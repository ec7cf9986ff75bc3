// ITF-14: the 14 digits of a GTIN-14 in Interleaved 2 of 5 (ISO/IEC 16390:2007), as the
// GS1 General Specifications give it for outer cartons: the GS1 modulo-10 check digit as
// the 14th digit, bearer bars around the symbol and quiet zones of ten modules.
#include <string>

#include "Alphabet.h"
#include "BarLL.h"
#include "Prepare.h"
#include "Symbologies.h"

namespace {

constexpr std::size_t DataDigits = 13;
constexpr std::size_t SymbolDigits = DataDigits + 1;

// The GS1 check digit: weights 3, 1, 3, ... from the left over the 13 data digits (the
// rightmost data digit weighs 3).
constexpr std::string_view GTIN14Weights = "3131313131313";
static_assert(GTIN14Weights.size() == DataDigits && IsWeights(GTIN14Weights));
constexpr TCheckWeights GTIN14CheckWeights = CheckWeights(GTIN14Weights);

std::string HexByte(unsigned Code) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  return std::string("0x") + Hex[(Code >> 4) & 0xF] + Hex[Code & 0xF];
}

[[noreturn]] void Fail(const std::string& What) { throw EOverflow("ITF-14: " + What); }

// 13 digits get their check digit; a 14th typed digit must be that check digit.
void PrepareITF14(char* CodeText, std::size_t Length, char* Symbol) {
  Symbol[0] = '\0';
  for (std::size_t Index = 0; Index < Length; ++Index) {
    if (!IsDigit(CodeText[Index])) {
      const unsigned Code = CharCode(CodeText[Index]);
      Fail(Code >= 0x20 && Code < 0x7F
               ? "character \"" + std::string(1, CodeText[Index]) + "\" is not a digit"
               : "character " + HexByte(Code) + " is not a digit");
    }
  }
  if (Length != DataDigits && Length != SymbolDigits) {
    Fail(std::to_string(Length) + " digits, expected 13 or 14");
  }
  TransferValid(CodeText, DataDigits, Symbol, PreparedDigits);
  AddCheckDigit(Symbol, GTIN14CheckWeights);
  if (Length == SymbolDigits && CodeText[DataDigits] != Symbol[DataDigits]) {
    Fail(std::string("check digit is ") + CodeText[DataDigits] + ", expected " +
         Symbol[DataDigits]);
  }
}

// GS1 General Specifications, the ITF-14 symbol: quiet zones of at least 10 X; bearer bars
// that enclose the symbol, 4.8 mm nominal at the nominal X of 1.016 mm (4.72 X, here the
// whole 5 X), at least twice the narrow bar where the symbol is not plate-printed.
constexpr std::int32_t ITF14QuietZoneModules = 10;
constexpr std::int32_t ITF14BearerModules = 5;
inline constexpr TLinearProportions ITF14Proportions = {
    BarHeightModules, ITF14QuietZoneModules, 1.0L, 1.0L, TBearer::Frame, ITF14BearerModules};

constexpr TSymbolLayout MakeITF14Layout() {
  TSymbolLayout Layout = CentredLineLayout(ShowSymbol);
  Layout.Linear = &ITF14Proportions;
  return Layout;
}
constexpr TSymbolLayout ITF14Layout = MakeITF14Layout();

void EncodeITF14(TLLBarcode& Barcode) {
  Barcode.Encode25i();
  Barcode.Layout = &ITF14Layout;
}

}  // namespace

// The GS1 symbol size tables for ITF-14 in general distribution, in millimetres: X from
// 0.495 to 1.016, bars at least 31.75 high, quiet zones of 10X (ITF14QuietZoneModules); as
// GS1 Sweden's size guide (https://gs1.se/en/guides/how-to-guides/size-guide/) gives them
// from the GS1 General Specifications, naming no edition or table; Releases 21 to 26 hold them in
// section 5.12.3.2, table 2 (general distribution). No row for regulated
// healthcare: no source read gave one.
constexpr TPrintLimits ITF14PrintLimits[] = {{TApplication::Logistics, 0.495L, 1.016L, 31.75L}};

extern constexpr TSymbology ITF14Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = ITF_14;
  Symbology.TypeName = "ITF_14";
  Symbology.DisplayName = "ITF-14";
  Symbology.WithArticle = "an ITF-14";
  Symbology.Help = "ITF-14: 13 digits, or 14 with the check digit, in bearer bars";
  Symbology.Alphabet = "a digit";
  Symbology.Prepare = PrepareITF14;
  Symbology.Encode = EncodeITF14;
  Symbology.ReaderFormat = "ITF";
  Symbology.PrintLimits = PrintLimitsOf(ITF14PrintLimits);
  return Symbology;
}();
