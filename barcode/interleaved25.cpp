// Interleaved 2 of 5: digit pairs, the first digit in the bars, the second in the spaces.
#include <array>
#include <cstring>

#include "BarLL.h"
#include "Digits.h"

namespace {

constexpr std::size_t ElementsPerDigit = 5;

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
    if (Wide != 2) return false;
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

std::string_view PatternOf(char Character) {
  const std::size_t Index = DigitChars.find(Character);
  return TwoOfFivePatterns[Index == std::string_view::npos ? 0 : Index];
}

}  // namespace

void TLLBarcode::Encode25i() {
  const std::size_t Length = strnlen(Symbol, MaxDigits);
  const int Wide = Params.Ratio == Ratio_3 ? 3 : 2;

  std::size_t Element = 0;
  for (const std::uint8_t Flag : StartElements) Pattern25[Element++] = Flag;
  for (std::size_t First = 0; First < Length; First += 2) {
    // An odd count (never produced by the preparation) pairs the last digit with a 0.
    const std::string_view Bars = PatternOf(Symbol[First]);
    const std::string_view Spaces = First + 1 < Length ? PatternOf(Symbol[First + 1]) : PatternOf('0');
    for (std::size_t Index = 0; Index < ElementsPerDigit; ++Index) {
      Pattern25[Element++] = Bars[Index] == '1';
      Pattern25[Element++] = Spaces[Index] == '1';
    }
  }
  // An odd count leaves the stop over the unpaired partner's elements.
  Element = StartElements.size() + ElementsPerDigit * Length;
  for (const std::uint8_t Flag : StopElements) Pattern25[Element++] = Flag;

  std::size_t Module = 0;
  for (std::size_t Index = 0; Index < Element; ++Index) {
    const std::uint8_t Dark = Index % 2 == 0;
    for (int Width = Pattern25[Index] ? Wide : 1; Width > 0; --Width) Modules[Module++] = Dark;
  }
  ModuleCount = static_cast<std::int32_t>(Module);
}
