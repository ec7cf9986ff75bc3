// Codabar: the preparation of the code text and the encoder.
#include "Codabar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "BarLL.h"
#include "Digits.h"

namespace {

static_assert(TBarCodabar::Chars.size() == TBarCodabar::Patterns.size());

constexpr std::size_t ElementsPerChar = 7;
constexpr std::size_t MaxWideElements = 3;

constexpr bool PatternsAreWellFormed() {
  // Seven elements each; the digits, '-' and '$' have two wide elements, the rest three.
  for (std::size_t Index = 0; Index < TBarCodabar::Patterns.size(); ++Index) {
    const std::string_view Pattern = TBarCodabar::Patterns[Index];
    if (Pattern.size() != ElementsPerChar) return false;
    std::size_t WideCount = 0;
    for (char Element : Pattern) WideCount += Element == '1' ? 1 : 0;
    if (WideCount != (Index < 12 ? MaxWideElements - 1 : MaxWideElements)) return false;
  }
  return true;
}
static_assert(PatternsAreWellFormed(), "Codabar pattern table mistyped");

constexpr char DefaultStartStop = 'A';

// Start letter, at most MaxCaptionLength characters, stop letter.
constexpr std::size_t MaxSymbolChars = MaxCaptionLength + 2;
static_assert(MaxSymbolChars < SymbolCapacity);

constexpr TAlphabetIndex CodabarIndex = MakeAlphabetIndex(TBarCodabar::Chars);
constexpr TAlphabetIndex StartStopIndex = MakeAlphabetIndex(TBarCodabar::StartStopLetters);

constexpr bool IsStartStop(char Character) {
  return AlphabetPosition(StartStopIndex, Character) != NotInAlphabet;
}

constexpr bool IsCodabarChar(char Character) {
  return AlphabetPosition(CodabarIndex, Character) != NotInAlphabet;
}
static_assert(IsStartStop('D') && !IsStartStop('d') && !IsStartStop('\0'));
static_assert(IsCodabarChar('+') && !IsCodabarChar('E') && !IsCodabarChar('\0'));

// Each character's modules at Wide modules per wide element, worked out at compile time
// from the table above: its seven elements and the narrow gap that follows it. Characters
// differ in width, so an entry is padded with light modules to the widest and the encoder
// copies whole entries: the padding lands where the next character goes or beyond the
// symbol, where the module array is light anyway.
constexpr std::size_t MaxModulesPerChar(std::size_t Wide) {
  return ElementsPerChar - MaxWideElements + MaxWideElements * Wide + 1;
}
template <std::size_t Wide>
struct TCodabarModules {
  std::array<std::uint8_t, MaxModulesPerChar(Wide)> Modules;
  std::size_t Count;  // the character's own modules, gap included
};

template <std::size_t Wide>
constexpr std::array<TCodabarModules<Wide>, TBarCodabar::Patterns.size()> MakeCodabarModules() {
  std::array<TCodabarModules<Wide>, TBarCodabar::Patterns.size()> Table{};
  for (std::size_t Index = 0; Index < Table.size(); ++Index) {
    std::size_t Module = 0;
    for (std::size_t Element = 0; Element < ElementsPerChar; ++Element) {
      const std::uint8_t Dark = Element % 2 == 0;
      const std::size_t Width = TBarCodabar::Patterns[Index][Element] == '1' ? Wide : 1;
      for (std::size_t Count = 0; Count < Width; ++Count) Table[Index].Modules[Module++] = Dark;
    }
    Table[Index].Count = Module + 1;  // the gap, light like the padding
  }
  return Table;
}
template <std::size_t Wide>
constexpr auto CodabarModules = MakeCodabarModules<Wide>();
// A symbol text holds at most SymbolCapacity characters: the last whole-entry copy still
// ends inside the module array.
static_assert((SymbolCapacity - 1) * MaxModulesPerChar(3) + MaxModulesPerChar(3) <= ModuleCapacity);

// Writes the modules of the symbol text's Length characters; returns the module count.
template <std::size_t Wide>
std::size_t PutCodabar(const char* Symbol, std::size_t Length, std::uint8_t* Modules) {
  std::size_t Module = 0;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // PrepareCodabar lets only table characters through.
    const std::size_t Entry = AlphabetPosition(CodabarIndex, Symbol[Index]);
    if (Entry == NotInAlphabet) continue;
    const TCodabarModules<Wide>& Character = CodabarModules<Wide>[Entry];
    std::copy_n(Character.Modules.data(), Character.Modules.size(), Modules + Module);
    Module += Character.Count;
  }
  return Module;
}

}  // namespace

void PrepareCodabar(char* CodeText, char* Symbol) {
  const std::size_t Length = strnlen(CodeText, MaxCaptionLength);
  // The parameter record keeps the capitalised text, not only the symbol.
  for (std::size_t Index = 0; Index < Length; ++Index) {
    if (CodeText[Index] >= 'a' && CodeText[Index] <= 'z') CodeText[Index] -= 'a' - 'A';
  }

  // The start and stop letters are judged on the typed characters, valid or not.
  std::size_t Count = 0;
  const auto Append = [&](char Character) { Symbol[Count++] = Character; };
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const char Character = CodeText[Index];
    if (Index == 0 && !IsStartStop(Character)) Append(DefaultStartStop);
    if (IsCodabarChar(Character)) Append(Character);
    if (Index + 1 == Length && !IsStartStop(Character)) Append(DefaultStartStop);
  }
  while (Count < 2) Append(DefaultStartStop);

  // A letter A to D inside the symbol would read as a stop; it becomes a 0.
  for (std::size_t Index = 1; Index + 1 < Count; ++Index) {
    if (IsStartStop(Symbol[Index])) Symbol[Index] = '0';
  }
  Symbol[Count] = '\0';
}

void TLLBarcode::EncodeCodabar() {
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  const std::size_t Count = Params.Ratio == Ratio_3 ? PutCodabar<3>(Symbol, Length, Modules.data())
                                                    : PutCodabar<2>(Symbol, Length, Modules.data());
  ModuleCount = static_cast<std::int32_t>(Count);
  DescribeCentredLine(*this, ShowSymbolWithoutEnds);
}
