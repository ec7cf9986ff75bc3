// MSI Plessey: the modulo-10 check digit and the bit-per-element encoder. No international
// standard covers it; this is MSI Data Corporation's modified Plessey code with its
// modulo-10 check digit: a digit is its four bits, a bit a bar and a space.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Alphabet.h"
#include "BarLL.h"
#include "Patterns.h"
#include "Prepare.h"
#include "Symbologies.h"

namespace {

// Each digit is its four bits in binary, most significant first.
constexpr std::array<std::string_view, 10> MSIPatterns = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111", "1000", "1001",
};
constexpr std::size_t BitsPerDigit = 4;
// The start pattern is a 1 bit (wide bar, narrow space); the stop is two 0 bits.
constexpr std::uint8_t StartBit = 1;
constexpr std::array<std::uint8_t, 2> StopBits = {0, 0};

constexpr bool MSIPatternsAreBinary() {
  for (std::size_t Digit = 0; Digit < MSIPatterns.size(); ++Digit) {
    if (MSIPatterns[Digit].size() != BitsPerDigit) return false;
    std::size_t Value = 0;
    for (const char Bit : MSIPatterns[Digit]) Value = 2 * Value + (Bit == '1');
    if (Value != Digit) return false;
  }
  return true;
}
static_assert(MSIPatternsAreBinary(), "MSI patterns: each digit in four binary bits");

// Start bit, four bits for each of 50 digits and the check digit, stop bits.
constexpr std::size_t MSIBitCapacity = 1 + BitsPerDigit * (MaxCaptionLength + 1) + StopBits.size();
static_assert(MSIBitCapacity == 207);
static_assert(MSIBitCapacity * 4 <= ModuleCapacity, "a complete symbol fits at the widest ratio");

// The digit sum of the doubled number needs no number (of up to 27 digits, beyond any
// integer type): doubling a digit d carries 1 into the next place exactly when d >= 5
// (2d plus an incoming 1 stays below 10 otherwise), and each carry takes 10 from one place
// and adds 1 to the next. So the digits of the double add up to the sum, over the digits
// d, of the digit sum of 2d.
constexpr std::array<std::uint8_t, 10> MakeDoubledDigitSums() {
  std::array<std::uint8_t, 10> Sums{};
  for (std::size_t Digit = 0; Digit < Sums.size(); ++Digit) {
    Sums[Digit] = static_cast<std::uint8_t>(2 * Digit / 10 + 2 * Digit % 10);
  }
  return Sums;
}
constexpr std::array<std::uint8_t, 10> DoubledDigitSums = MakeDoubledDigitSums();
static_assert(DoubledDigitSums[4] == 8 && DoubledDigitSums[5] == 1 && DoubledDigitSums[9] == 9);

// A bit is one bar and one space: 1 is wide bar, narrow space; 0 the other way round.
// Worked out at compile time from the patterns above, for Wide modules per wide element:
// the modules of either bit, and the modules of each digit's four bits.
constexpr std::size_t ModulesPerBit(std::size_t Wide) { return Wide + 1; }
template <std::size_t Wide>
using TBitModules = std::array<std::uint8_t, ModulesPerBit(Wide)>;
template <std::size_t Wide>
using TDigitModules = std::array<std::uint8_t, BitsPerDigit * ModulesPerBit(Wide)>;

template <std::size_t Wide>
constexpr std::array<TBitModules<Wide>, 2> MakeBitModules() {
  std::array<TBitModules<Wide>, 2> Modules{};
  AppendPattern(Modules[0].data(), 0, WideNarrowWidths<2>("01", Wide));
  AppendPattern(Modules[1].data(), 0, WideNarrowWidths<2>("10", Wide));
  return Modules;
}
template <std::size_t Wide>
constexpr auto BitModules = MakeBitModules<Wide>();

template <std::size_t Wide>
constexpr std::array<TDigitModules<Wide>, 10> MakeDigitModules() {
  std::array<TDigitModules<Wide>, 10> Modules{};
  for (std::size_t Digit = 0; Digit < Modules.size(); ++Digit) {
    for (std::size_t Bit = 0; Bit < BitsPerDigit; ++Bit) {
      const TBitModules<Wide>& Source = BitModules<Wide>[MSIPatterns[Digit][Bit] == '1'];
      for (std::size_t Module = 0; Module < Source.size(); ++Module) {
        Modules[Digit][Bit * Source.size() + Module] = Source[Module];
      }
    }
  }
  return Modules;
}
template <std::size_t Wide>
constexpr auto DigitModules = MakeDigitModules<Wide>();

// Start bit, the bits of every digit of the symbol text and the stop bits, as far as the
// bit list holds them (the preparation never gives more than it holds); returns the
// module count.
template <std::size_t Wide>
std::size_t PutMSI(TLLBarcode& Barcode) {
  constexpr std::size_t BitWidth = ModulesPerBit(Wide);
  std::uint8_t* const Modules = Barcode.Modules.data();
  std::size_t BitCount = 0;
  std::size_t Module = 0;
  const auto PutBit = [&](std::uint8_t Bit) {
    if (BitCount == MSIBitCapacity) return;
    std::copy_n(BitModules<Wide>[Bit].data(), BitWidth, Modules + Module);
    Module += BitWidth;
    ++BitCount;
  };

  PutBit(StartBit);
  const std::size_t Length = strnlen(Barcode.Symbol, SymbolCapacity);
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const int Digit = DigitValue(Barcode.Symbol[Index]);
    if (BitCount + BitsPerDigit <= MSIBitCapacity) {
      std::copy_n(DigitModules<Wide>[Digit].data(), BitsPerDigit * BitWidth, Modules + Module);
      Module += BitsPerDigit * BitWidth;
      BitCount += BitsPerDigit;
    } else {
      for (const char Bit : MSIPatterns[Digit]) PutBit(Bit == '1' ? 1 : 0);
    }
  }
  for (const std::uint8_t Bit : StopBits) PutBit(Bit);
  return Module;
}

// 12X on either side: the usual figure of the symbology's printers; no public standard
// fixes one.
constexpr TSymbolLayout MSILayout = CentredLineLayout(ShowSymbol, QuietZoneBeside(12, 12));

void PrepareMSI(char* CodeText, std::size_t Length, char* Symbol) {
  TransferValid(CodeText, Length, Symbol, PreparedDigits);
  AddMSIProofchar(Symbol, MSI_Plessey);
}

}  // namespace

extern constexpr TSymbology MSISymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = MSI_Plessey;
  Symbology.TypeName = "MSI_Plessey";
  Symbology.DisplayName = "MSI Plessey";
  Symbology.WithArticle = "an MSI Plessey";
  Symbology.Help = "MSI Plessey: digits, check digit added";
  Symbology.Alphabet = "a digit";
  Symbology.Prepare = PrepareMSI;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeMSI();
    Barcode.Layout = &MSILayout;
  };
  return Symbology;
}();

void AddMSIProofchar(char* Symbol, btCodeTypes /*CodeType*/) {
  // Leave room for the check digit and the terminator.
  const std::size_t Length = strnlen(Symbol, SymbolCapacity - 2);

  // Positions count from the right end: odd positions form a number that is doubled and
  // adds the sum of its digits, even positions are summed as they are.
  unsigned Sum = 0;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const int Digit = DigitValue(Symbol[Index]);
    const bool OddPosition = (Length - Index) % 2 == 1;
    Sum += OddPosition ? DoubledDigitSums[Digit] : static_cast<unsigned>(Digit);
  }
  Symbol[Length] = static_cast<char>('0' + (10 - Sum % 10) % 10);
  Symbol[Length + 1] = '\0';
}

void TLLBarcode::EncodeMSI() {
  const std::size_t Count = Params.Ratio == Ratio_3 ? PutMSI<3>(*this) : PutMSI<2>(*this);
  ModuleCount = static_cast<std::int32_t>(Count);
}
