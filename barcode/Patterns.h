// From the tables of the standards to module entries: the one helper that turns element
// widths into modules, the adapters for the ways the tables write their widths, and the one
// well-formedness check every table passes at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Writes the elements of a pattern into Target from Position: element k is Widths[k]
// modules wide, dark (1) and light (0) in turn, the first dark unless StartDark is false.
// Returns the position after the last module written. Every encoder builds its per-character
// module tables with it at compile time, and writes its start and stop patterns with it.
constexpr std::size_t AppendPattern(std::uint8_t* Target, std::size_t Position,
                                    const std::uint8_t* Widths, std::size_t Count,
                                    bool StartDark = true) {
  std::uint8_t Colour = StartDark ? 1 : 0;
  for (std::size_t Element = 0; Element < Count; ++Element) {
    for (std::size_t Module = 0; Module < Widths[Element]; ++Module) Target[Position++] = Colour;
    Colour ^= 1;
  }
  return Position;
}

template <std::size_t Elements>
constexpr std::size_t AppendPattern(std::uint8_t* Target, std::size_t Position,
                                    const std::array<std::uint8_t, Elements>& Widths,
                                    bool StartDark = true) {
  return AppendPattern(Target, Position, Widths.data(), Elements, StartDark);
}

template <std::size_t Elements>
using TElementWidths = std::array<std::uint8_t, Elements>;

// A pattern written as wide ('1') and narrow ('0') flags, a wide element Wide modules and a
// narrow one 1 (Code 39, 2 of 5, Codabar, MSI).
template <std::size_t Elements>
constexpr TElementWidths<Elements> WideNarrowWidths(std::string_view Flags, std::size_t Wide) {
  TElementWidths<Elements> Widths{};
  for (std::size_t Element = 0; Element < Elements && Element < Flags.size(); ++Element) {
    Widths[Element] = static_cast<std::uint8_t>(Flags[Element] == '1' ? Wide : 1);
  }
  return Widths;
}

// A pattern written as the width digits of its elements, "212222" (Code 128).
template <std::size_t Elements>
constexpr TElementWidths<Elements> DigitWidths(std::string_view Digits) {
  TElementWidths<Elements> Widths{};
  for (std::size_t Element = 0; Element < Elements && Element < Digits.size(); ++Element) {
    Widths[Element] = static_cast<std::uint8_t>(Digits[Element] - '0');
  }
  return Widths;
}

// A pattern written module by module, "1" dark and "0" light (EAN/UPC, POSTNET, FIM).
template <std::size_t Modules>
constexpr std::array<std::uint8_t, Modules> ModulesOf(std::string_view Pattern) {
  std::array<std::uint8_t, Modules> Result{};
  for (std::size_t Module = 0; Module < Modules && Module < Pattern.size(); ++Module) {
    Result[Module] = Pattern[Module] == '1';
  }
  return Result;
}

// Every pattern of a table passes PatternIsValid (index, pattern), and no two are equal: two
// equal patterns would make the symbology ambiguous, a mistyped one breaks its rule.
template <std::size_t Count, typename TPatternCheck>
constexpr bool IsWellFormed(const std::array<std::string_view, Count>& Patterns,
                            TPatternCheck PatternIsValid) {
  for (std::size_t Index = 0; Index < Count; ++Index) {
    if (!PatternIsValid(Index, Patterns[Index])) return false;
    for (std::size_t Other = 0; Other < Index; ++Other) {
      if (Patterns[Other] == Patterns[Index]) return false;
    }
  }
  return true;
}

// The rule of the wide/narrow tables: Elements flags, '0' or '1', Wide of them '1'.
constexpr bool HasWideElements(std::string_view Pattern, std::size_t Elements, std::size_t Wide) {
  if (Pattern.size() != Elements) return false;
  std::size_t Count = 0;
  for (const char Flag : Pattern) {
    if (Flag != '0' && Flag != '1') return false;
    Count += Flag == '1';
  }
  return Count == Wide;
}
