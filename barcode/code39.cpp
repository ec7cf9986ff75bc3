// Code 39: start/stop-framed text to modules, with an inter-character gap after each character.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "BarLL.h"
#include "Code39.h"
#include "Digits.h"

namespace {

constexpr bool IsWellFormed(const TBarCode39& Table) {
  if (Table.Chars.size() != TBarCode39::CharCount) return false;
  for (std::size_t Index = 0; Index < TBarCode39::CharCount; ++Index) {
    const std::string_view Pattern = Table.Patterns[Index];
    if (Pattern.size() != TBarCode39::ElementsPerChar) return false;
    std::size_t Wide = 0;
    for (const char Flag : Pattern) {
      if (Flag != '0' && Flag != '1') return false;
      Wide += Flag == '1';
    }
    if (Wide != TBarCode39::WideElementsPerChar) return false;
    // Two equal patterns or characters would make the symbology ambiguous.
    for (std::size_t Other = 0; Other < Index; ++Other) {
      if (Table.Patterns[Other] == Pattern || Table.Chars[Other] == Table.Chars[Index]) return false;
    }
  }
  return true;
}
static_assert(IsWellFormed(BarCode39), "Code 39 table: 44 distinct characters, 9 elements, 3 wide");

// Six narrow elements, three wide ones and the one-module gap.
constexpr std::size_t ModulesPerChar(std::size_t Wide) {
  return TBarCode39::ElementsPerChar - TBarCode39::WideElementsPerChar +
         TBarCode39::WideElementsPerChar * Wide + 1;
}

// The scratch list bounds the symbol: 52 characters, the 50 of the longest code text and
// start and stop. At the 3:1 ratio they must still fit the module array.
constexpr std::size_t MaxSymbolChars = Pattern39Capacity / TBarCode39::ElementsPerChar;
static_assert(MaxSymbolChars == MaxCaptionLength + 2);
static_assert(MaxSymbolChars * ModulesPerChar(3) <= ModuleCapacity);

constexpr char UpperCase(char Character) {
  return Character >= 'a' && Character <= 'z' ? static_cast<char>(Character - 'a' + 'A')
                                              : Character;
}

constexpr TAlphabetIndex Code39Index = MakeAlphabetIndex(BarCode39.Chars);

// The table again, worked out at compile time into what the encoder copies: the element
// flags of each character (1 wide) for the scratch list, and its modules at a ratio with
// Wide modules per wide element, the inter-character gap included. A character then costs
// two fixed-size copies instead of a loop over its modules.
using TCode39Flags = std::array<std::uint8_t, TBarCode39::ElementsPerChar>;
template <std::size_t Wide>
using TCode39Modules = std::array<std::uint8_t, ModulesPerChar(Wide)>;

constexpr std::array<TCode39Flags, TBarCode39::CharCount> MakeCode39Flags() {
  std::array<TCode39Flags, TBarCode39::CharCount> Flags{};
  for (std::size_t Index = 0; Index < TBarCode39::CharCount; ++Index) {
    for (std::size_t Element = 0; Element < TBarCode39::ElementsPerChar; ++Element) {
      Flags[Index][Element] = BarCode39.Patterns[Index][Element] == '1';
    }
  }
  return Flags;
}

template <std::size_t Wide>
constexpr std::array<TCode39Modules<Wide>, TBarCode39::CharCount> MakeCode39Modules() {
  std::array<TCode39Modules<Wide>, TBarCode39::CharCount> Modules{};
  for (std::size_t Index = 0; Index < TBarCode39::CharCount; ++Index) {
    std::size_t Module = 0;
    for (std::size_t Element = 0; Element < TBarCode39::ElementsPerChar; ++Element) {
      const std::uint8_t Dark = Element % 2 == 0;  // bar first, alternating
      const std::size_t Width = BarCode39.Patterns[Index][Element] == '1' ? Wide : 1;
      for (std::size_t Count = 0; Count < Width; ++Count) Modules[Index][Module++] = Dark;
    }
    // The last module stays 0: the narrow light gap that follows every character.
  }
  return Modules;
}

constexpr auto Code39Flags = MakeCode39Flags();
template <std::size_t Wide>
constexpr auto Code39Modules = MakeCode39Modules<Wide>();

template <std::size_t Wide>
constexpr bool ModulesRead(const TCode39Modules<Wide>& Modules, std::string_view Expected) {
  if (Modules.size() != Expected.size()) return false;
  for (std::size_t Module = 0; Module < Modules.size(); ++Module) {
    if (Modules[Module] != (Expected[Module] == '1')) return false;
  }
  return true;
}
// The start and stop character "*" (010010100) as every symbol shows it.
static_assert(ModulesRead<3>(Code39Modules<3>[BarCode39.Chars.find('*')], "1000101110111010"));
static_assert(ModulesRead<2>(Code39Modules<2>[BarCode39.Chars.find('*')], "1001011011010"));

// Capitalises the symbol text in place and writes the scratch list and the modules of its
// Length characters; returns the module count.
template <std::size_t Wide>
std::size_t PutCode39(TLLBarcode& Barcode, std::size_t Length) {
  constexpr std::size_t Width = ModulesPerChar(Wide);
  for (std::size_t Position = 0; Position < Length; ++Position) {
    char& Character = Barcode.Symbol[Position];
    Character = UpperCase(Character);
    std::size_t Index = AlphabetPosition(Code39Index, Character);
    if (Index == NotInAlphabet) Index = 0;  // the pattern of "0"
    std::copy_n(Code39Flags[Index].data(), TBarCode39::ElementsPerChar,
                Barcode.Pattern39.data() + Position * TBarCode39::ElementsPerChar);
    std::copy_n(Code39Modules<Wide>[Index].data(), Width,
                Barcode.Modules.data() + Position * Width);
  }
  return Length * Width;
}

}  // namespace

void TLLBarcode::EncodeCode39() {
  const std::size_t Length = strnlen(Symbol, MaxSymbolChars);
  const std::size_t Count = Params.Ratio == Ratio_3 ? PutCode39<3>(*this, Length)
                                                    : PutCode39<2>(*this, Length);
  ModuleCount = static_cast<std::int32_t>(Count);
  DescribeCentredLine(*this, ShowSymbolWithoutEnds);
}
