// Code 128: the symbol table shared by the encoder, the text line and the tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Patterns.h"

namespace code128_detail {

constexpr std::size_t ValueCount = 107;
constexpr std::size_t PatternLength = 11;

// ISO/IEC 15417:2007 Table 1: the widths in modules of bar, space, bar, space, bar, space for
// the symbol values 0 to 106. The stop character (106) is listed without its final
// two-module bar, which EncodeCode128 appends, so every pattern spans 11 modules.
constexpr std::array<std::string_view, ValueCount> Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  //   0
    "132212", "221213", "221312", "231212", "112232", "122132", "122231", "113222",  //   8
    "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",  //  16
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321",  //  24
    "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  //  32
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",  //  40
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321",  //  48
    "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224",  //  56
    "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",  //  64
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  //  72
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",  //  80
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  //  88
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412",  //  96
    "211214", "211232", "233111",                                                    // 104
};

using TPattern = std::array<char, PatternLength>;

constexpr std::array<char, ValueCount> MakeChars() {
  std::array<char, ValueCount> Chars{};
  for (std::size_t Value = 0; Value < ValueCount; ++Value) {
    Chars[Value] = static_cast<char>(Value + 32);
  }
  return Chars;
}

constexpr std::size_t ElementsPerValue = 6;

constexpr std::array<TPattern, ValueCount> MakePatterns() {
  std::array<TPattern, ValueCount> Patterns{};
  for (std::size_t Value = 0; Value < ValueCount; ++Value) {
    std::array<std::uint8_t, PatternLength> Modules{};
    AppendPattern(Modules.data(), 0, DigitWidths<ElementsPerValue>(Widths[Value]));
    for (std::size_t Module = 0; Module < PatternLength; ++Module) {
      Patterns[Value][Module] = Modules[Module] != 0 ? '1' : '0';
    }
  }
  return Patterns;
}

// Every symbol character is six elements of 1 to 4 modules, 11 modules wide with an even
// number of bar modules (the standard's self-check), and no two are equal; a mistyped width
// breaks one of these.
constexpr bool IsCode128Widths(std::size_t, std::string_view Entry) {
  if (Entry.size() != ElementsPerValue) return false;
  std::size_t Total = 0;
  std::size_t Bars = 0;
  for (std::size_t Element = 0; Element < Entry.size(); ++Element) {
    if (Entry[Element] < '1' || Entry[Element] > '4') return false;
    const std::size_t Width = static_cast<std::size_t>(Entry[Element] - '0');
    Total += Width;
    if (Element % 2 == 0) Bars += Width;
  }
  return Total == PatternLength && Bars % 2 == 0;
}
static_assert(IsWellFormed(Widths, IsCode128Widths), "Code 128 width table mistyped");

}  // namespace code128_detail

// The Code 128 table: symbol value v is the character with code v + 32 (Chars[v]) and
// draws as Patterns[v], eleven '1' (bar) or '0' (space) modules starting with a bar.
// Built at compile time and never changed, so every barcode shares it.
class TBarCode128 {
 public:
  static constexpr std::size_t ValueCount = code128_detail::ValueCount;
  static constexpr std::size_t PatternLength = code128_detail::PatternLength;
  static constexpr std::array<char, ValueCount> Chars = code128_detail::MakeChars();
  static constexpr std::array<code128_detail::TPattern, ValueCount> Patterns =
      code128_detail::MakePatterns();
};
