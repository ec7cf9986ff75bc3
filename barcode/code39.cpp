// Code 39: start/stop-framed text to modules, with an inter-character gap after each character.
#include <cstring>

#include "BarLL.h"
#include "Code39.h"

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

}  // namespace

void TLLBarcode::EncodeCode39() {
  const std::size_t Length = strnlen(Symbol, MaxSymbolChars);
  const int Wide = Params.Ratio == Ratio_3 ? 3 : 2;

  for (std::size_t Position = 0; Position < Length; ++Position) {
    Symbol[Position] = UpperCase(Symbol[Position]);
    std::size_t Index = BarCode39.Chars.find(Symbol[Position]);
    if (Index == std::string_view::npos) Index = 0;
    const std::string_view Pattern = BarCode39.Patterns[Index];
    for (std::size_t Element = 0; Element < TBarCode39::ElementsPerChar; ++Element) {
      Pattern39[Position * TBarCode39::ElementsPerChar + Element] = Pattern[Element] == '1';
    }
  }

  std::size_t Module = 0;
  for (std::size_t Element = 0; Element < Length * TBarCode39::ElementsPerChar; ++Element) {
    const std::size_t InChar = Element % TBarCode39::ElementsPerChar;
    const std::uint8_t Dark = InChar % 2 == 0;
    for (int Width = Pattern39[Element] ? Wide : 1; Width > 0; --Width) Modules[Module++] = Dark;
    // Code 39 is discrete: a narrow light gap follows every character, the last included.
    if (InChar == TBarCode39::ElementsPerChar - 1) Modules[Module++] = 0;
  }
  ModuleCount = static_cast<std::int32_t>(Module);
}
