// Interleaved 2 of 5: digit pairs, the first digit in the bars, the second in the spaces.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "BarLL.h"
#include "Digits.h"

namespace {

constexpr std::size_t ElementsPerDigit = 5;
constexpr std::size_t WideElementsPerDigit = 2;

// ISO/IEC 16390, table of digit encodation: "1" is a wide element.
constexpr std::array<std::string_view, 10> TwoOfFivePatterns = {{
    "00110", "10001", "01001", "11000", "00101",  // 0 1 2 3 4
    "10100", "01100", "00011", "10010", "01010",  // 5 6 7 8 9
}};
static_assert(TwoOfFivePatterns.size() == DigitChars.size());

constexpr bool IsWellFormed() {
  for (std::size_t Digit = 0; Digit < TwoOfFivePatterns.size(); ++Digit) {
    const std::string_view Pattern = TwoOfFivePatterns[Digit];
    if (Pattern.size() != ElementsPerDigit) return false;
    std::size_t Wide = 0;
    for (const char Flag : Pattern) {
      if (Flag != '0' && Flag != '1') return false;
      Wide += Flag == '1';
    }
    if (Wide != WideElementsPerDigit) return false;
    for (std::size_t Other = 0; Other < Digit; ++Other) {
      if (TwoOfFivePatterns[Other] == Pattern) return false;
    }
  }
  return true;
}
static_assert(IsWellFormed(), "2 of 5 table: ten distinct patterns of five elements, two wide");

// Start: narrow bar, narrow space, narrow bar, narrow space. Stop: wide bar, narrow space, narrow bar.
constexpr std::array<std::uint8_t, 4> StartElements = {0, 0, 0, 0};
constexpr std::array<std::uint8_t, 3> StopElements = {1, 0, 0};

constexpr std::size_t ElementCount(std::size_t Digits) {
  return StartElements.size() + ElementsPerDigit * Digits + StopElements.size();
}

// The longest symbol the scratch list holds: 50 digits, the most the preparation gives
// (50 typed digits, or 49 and their check digit).
constexpr std::size_t MaxDigits = (Pattern25Capacity - StartElements.size() - StopElements.size()) /
                                  ElementsPerDigit / 2 * 2;
static_assert(MaxDigits >= MaxCaptionLength);
static_assert(ElementCount(MaxDigits) <= Pattern25Capacity);
static_assert(ElementCount(MaxDigits) * 3 <= ModuleCapacity);

// A digit pair as the encoder writes it, worked out at compile time from the table above:
// its ten element flags (first digit in the bars, second in the spaces) for the scratch
// list, and its modules at Wide modules per wide element. Each digit has the same number
// of wide elements, so every pair has the same width and costs two fixed-size copies.
constexpr std::size_t ElementsPerPair = 2 * ElementsPerDigit;
constexpr std::size_t PairCount = 10 * 10;  // index 10 * first digit + second digit
constexpr std::size_t ModulesPerPair(std::size_t Wide) {
  return ElementsPerPair - 2 * WideElementsPerDigit + 2 * WideElementsPerDigit * Wide;
}
using TPairFlags = std::array<std::uint8_t, ElementsPerPair>;
template <std::size_t Wide>
using TPairModules = std::array<std::uint8_t, ModulesPerPair(Wide)>;

constexpr std::array<TPairFlags, PairCount> MakePairFlags() {
  std::array<TPairFlags, PairCount> Flags{};
  for (std::size_t First = 0; First < 10; ++First) {
    for (std::size_t Second = 0; Second < 10; ++Second) {
      for (std::size_t Index = 0; Index < ElementsPerDigit; ++Index) {
        Flags[10 * First + Second][2 * Index] = TwoOfFivePatterns[First][Index] == '1';
        Flags[10 * First + Second][2 * Index + 1] = TwoOfFivePatterns[Second][Index] == '1';
      }
    }
  }
  return Flags;
}
constexpr auto PairFlags = MakePairFlags();

template <std::size_t Wide>
constexpr std::array<TPairModules<Wide>, PairCount> MakePairModules() {
  std::array<TPairModules<Wide>, PairCount> Modules{};
  for (std::size_t Pair = 0; Pair < PairCount; ++Pair) {
    std::size_t Module = 0;
    for (std::size_t Element = 0; Element < ElementsPerPair; ++Element) {
      const std::uint8_t Dark = Element % 2 == 0;
      for (std::size_t Width = PairFlags[Pair][Element] ? Wide : 1; Width > 0; --Width) {
        Modules[Pair][Module++] = Dark;
      }
    }
  }
  return Modules;
}
template <std::size_t Wide>
constexpr auto PairModules = MakePairModules<Wide>();

constexpr std::size_t PairIndex(char First, char Second) {
  // A character that is not a digit counts as 0, the pattern of digit 0.
  return static_cast<std::size_t>(10 * DigitValue(First) + DigitValue(Second));
}

// Writes the scratch list and the modules of the symbol text's Length digits, start and
// stop included; returns the module count.
template <std::size_t Wide>
std::size_t Put25i(TLLBarcode& Barcode, std::size_t Length) {
  std::array<std::uint8_t, Pattern25Capacity>& Pattern25 = Barcode.Pattern25;
  std::size_t Module = 0;
  // Start, stop and an unpaired digit go element by element from the scratch list.
  const auto PutElements = [&](std::size_t From, std::size_t To) {
    for (std::size_t Index = From; Index < To; ++Index) {
      const std::uint8_t Dark = Index % 2 == 0;
      for (std::size_t Width = Pattern25[Index] ? Wide : 1; Width > 0; --Width) {
        Barcode.Modules[Module++] = Dark;
      }
    }
  };

  std::size_t Element = 0;
  for (const std::uint8_t Flag : StartElements) Pattern25[Element++] = Flag;
  PutElements(0, Element);
  for (std::size_t First = 0; First + 1 < Length; First += 2) {
    const std::size_t Pair = PairIndex(Barcode.Symbol[First], Barcode.Symbol[First + 1]);
    std::copy_n(PairFlags[Pair].data(), ElementsPerPair, Pattern25.data() + Element);
    std::copy_n(PairModules<Wide>[Pair].data(), ModulesPerPair(Wide),
                Barcode.Modules.data() + Module);
    Element += ElementsPerPair;
    Module += ModulesPerPair(Wide);
  }
  // An odd count (never produced by the preparation) pairs the last digit with a 0 and
  // leaves the stop over the unpaired partner's elements.
  if (Length % 2 == 1) {
    const std::size_t Pair = PairIndex(Barcode.Symbol[Length - 1], '0');
    std::copy_n(PairFlags[Pair].data(), ElementsPerPair, Pattern25.data() + Element);
  }
  const std::size_t Stop = StartElements.size() + ElementsPerDigit * Length;
  std::copy(StopElements.begin(), StopElements.end(), Pattern25.begin() + Stop);
  PutElements(Element, Stop + StopElements.size());
  return Module;
}

// The parcel-post numbers are read in groups.
TShownText ShowParcelPost(const TLLBarcode& Barcode) {
  char Text[SymbolCapacity] = {};
  std::copy_n(Barcode.Symbol, SymbolCapacity - 1, Text);
  Barcode.FormatCode25iPText(Text);
  TShownText Shown;
  Shown.Append(std::string_view(Text));
  return Shown;
}

}  // namespace

void TLLBarcode::Encode25i() {
  const std::size_t Length = strnlen(Symbol, MaxDigits);
  const std::size_t Count = Params.Ratio == Ratio_3 ? Put25i<3>(*this, Length)
                                                    : Put25i<2>(*this, Length);
  ModuleCount = static_cast<std::int32_t>(Count);
  if (Params.CodeType == CODE25iP) {
    DescribeCentredLine(*this, ShowParcelPost);
    Layout.ShownTextReplacesSymbol = true;
  } else {
    DescribeCentredLine(*this, ShowSymbol);
  }
}
