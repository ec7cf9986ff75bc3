// POSTNET and the FIM marks: one module entry per bar position.
#include "Postal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "BarLL.h"
#include "Digits.h"

namespace {

static_assert(TBarPostnet::Chars.size() == TBarPostnet::Patterns.size());

constexpr std::uint8_t FrameBar = 1;  // full-height bar at either end
constexpr std::array<std::string_view, 3> FimNames = {"FIM-A", "FIM-B", "FIM-C"};
static_assert(FimNames.size() == TBarPostnet::FimPatterns.size());

constexpr std::size_t BarsPerDigit = 5;
constexpr std::size_t BarsPerMark = 9;
// Frame bar, at most SymbolCapacity digits, frame bar.
static_assert(1 + SymbolCapacity * BarsPerDigit + 1 <= ModuleCapacity);

template <std::size_t Count>
constexpr bool AllOfLength(const std::array<std::string_view, Count>& Patterns, std::size_t Bars) {
  for (const std::string_view Pattern : Patterns) {
    if (Pattern.size() != Bars) return false;
  }
  return true;
}
static_assert(AllOfLength(TBarPostnet::Patterns, BarsPerDigit), "POSTNET digits have five bars");
static_assert(AllOfLength(TBarPostnet::FimPatterns, BarsPerMark), "FIM marks have nine positions");

constexpr TAlphabetIndex PostnetIndex = MakeAlphabetIndex(TBarPostnet::Chars);

// The tables above as module entries, worked out at compile time, so that a digit or a
// mark is one fixed-size copy.
template <std::size_t Bars, std::size_t Count>
constexpr std::array<std::array<std::uint8_t, Bars>, Count> MakeBars(
    const std::array<std::string_view, Count>& Patterns) {
  std::array<std::array<std::uint8_t, Bars>, Count> Table{};
  for (std::size_t Index = 0; Index < Count; ++Index) {
    for (std::size_t Bar = 0; Bar < Bars; ++Bar) Table[Index][Bar] = Patterns[Index][Bar] == '1';
  }
  return Table;
}
constexpr auto DigitBars = MakeBars<BarsPerDigit>(TBarPostnet::Patterns);
constexpr auto MarkBars = MakeBars<BarsPerMark>(TBarPostnet::FimPatterns);

// Bar dimensions of the USPS mail-piece standards (Publication 25, Designing Letter and
// Reply Mail), in millimetres.
// POSTNET: bars 0.020 in (0.508 mm) wide, 22 bars to the inch, full bars 1/8 in (3.175 mm),
// half bars 0.050 in (1.27 mm); the text line is scaled from five times the full height.
constexpr THeightModulatedProportions PostnetProportions = {0.508L, 25.4L / 22.0L, 3.175L, 1.27L,
                                                            5, false, true};
// FIM: bars 1/32 in (0.79375 mm) wide at a pitch of 1/16 in (1.5875 mm), 5/8 in (15.875 mm)
// tall; a 0 is an empty position. The bars stand at the pitch rounded to whole units.
constexpr THeightModulatedProportions FimProportions = {0.79375L, 1.5875L, 15.875L, 15.875L,
                                                        1, true, false};

void DescribeBarHeights(TSymbolLayout& Layout, const THeightModulatedProportions& Proportions) {
  Layout.HeightModulated = &Proportions;
  Layout.Font = FontScaledToTallBars;
  Layout.MakeText = ShowSymbol;
}

}  // namespace

void TLLBarcode::EncodePostnet() {
  std::size_t Module = 0;
  Modules[Module++] = FrameBar;
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // The preparation leaves digits only.
    const std::size_t Digit = AlphabetPosition(PostnetIndex, Symbol[Index]);
    if (Digit == NotInAlphabet) continue;
    std::copy_n(DigitBars[Digit].data(), BarsPerDigit, Modules.data() + Module);
    Module += BarsPerDigit;
  }
  Modules[Module++] = FrameBar;
  ModuleCount = static_cast<std::int32_t>(Module);
  DescribeBarHeights(Layout, PostnetProportions);
}

void TLLBarcode::EncodeFIM() {
  const char First = Symbol[0];
  std::size_t Mark = 2;  // FIM-C unless the text asks for A or B
  if (First == 'A' || First == 'a') Mark = 0;
  if (First == 'B' || First == 'b') Mark = 1;

  // The symbol text becomes the mark's name, which is what the drawing shows.
  const std::string_view Name = FimNames[Mark];
  Name.copy(Symbol, Name.size());
  Symbol[Name.size()] = '\0';

  std::copy_n(MarkBars[Mark].data(), BarsPerMark, Modules.data());
  ModuleCount = static_cast<std::int32_t>(BarsPerMark);
  DescribeBarHeights(Layout, FimProportions);
}
