// Codabar: the preparation of the code text and the encoder.
#include "Codabar.h"

#include <cstring>

#include "BarLL.h"

namespace {

static_assert(TBarCodabar::Chars.size() == TBarCodabar::Patterns.size());

constexpr bool PatternsAreWellFormed() {
  // Seven elements each; the digits, '-' and '$' have two wide elements, the rest three.
  for (std::size_t Index = 0; Index < TBarCodabar::Patterns.size(); ++Index) {
    const std::string_view Pattern = TBarCodabar::Patterns[Index];
    if (Pattern.size() != 7) return false;
    int WideCount = 0;
    for (char Element : Pattern) WideCount += Element == '1' ? 1 : 0;
    if (WideCount != (Index < 12 ? 2 : 3)) return false;
  }
  return true;
}
static_assert(PatternsAreWellFormed(), "Codabar pattern table mistyped");

constexpr char DefaultStartStop = 'A';

// Start letter, at most MaxCaptionLength characters, stop letter.
using TCodabarText = TFixedString<MaxCaptionLength + 2>;
static_assert(MaxCaptionLength + 2 < SymbolCapacity);

bool IsStartStop(char Character) {
  return Character != '\0' &&
         TBarCodabar::StartStopLetters.find(Character) != std::string_view::npos;
}

bool IsCodabarChar(char Character) {
  return Character != '\0' && TBarCodabar::Chars.find(Character) != std::string_view::npos;
}

}  // namespace

void PrepareCodabar(char* CodeText, char* Symbol) {
  const std::size_t Length = strnlen(CodeText, MaxCaptionLength);
  // The parameter record keeps the capitalised text, not only the symbol.
  for (std::size_t Index = 0; Index < Length; ++Index) {
    if (CodeText[Index] >= 'a' && CodeText[Index] <= 'z') CodeText[Index] -= 'a' - 'A';
  }

  // The start and stop letters are judged on the typed characters, valid or not.
  TCodabarText Result;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const char Character = CodeText[Index];
    if (Index == 0 && !IsStartStop(Character)) Result.Append(DefaultStartStop);
    if (IsCodabarChar(Character)) Result.Append(Character);
    if (Index + 1 == Length && !IsStartStop(Character)) Result.Append(DefaultStartStop);
  }
  while (Result.size() < 2) Result.Append(DefaultStartStop);

  // A letter A to D inside the symbol would read as a stop; it becomes a 0.
  const std::size_t Last = Result.size() - 1;
  for (std::size_t Index = 0; Index <= Last; ++Index) {
    const bool Inner = Index != 0 && Index != Last;
    Symbol[Index] = Inner && IsStartStop(Result[Index]) ? '0' : Result[Index];
  }
  Symbol[Last + 1] = '\0';
}

void TLLBarcode::EncodeCodabar() {
  const std::size_t Wide = Params.Ratio == Ratio_3 ? 3 : 2;
  std::size_t Module = 0;
  const auto Put = [&](std::uint8_t Value, std::size_t Count) {
    for (; Count > 0 && Module < Modules.size(); --Count) Modules[Module++] = Value;
  };

  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // PrepareCodabar lets only table characters through.
    const std::size_t Entry = TBarCodabar::Chars.find(Symbol[Index]);
    if (Entry == std::string_view::npos) continue;
    const std::string_view Pattern = TBarCodabar::Patterns[Entry];
    for (std::size_t Element = 0; Element < Pattern.size(); ++Element) {
      const std::uint8_t Colour = Element % 2 == 0 ? 1 : 0;
      Put(Colour, Pattern[Element] == '1' ? Wide : 1);
    }
    Put(0, 1);  // narrow gap between characters, after the stop as well
  }
  ModuleCount = static_cast<std::int32_t>(Module);
}
