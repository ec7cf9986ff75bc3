// The steps of the preparation that several symbologies share: valid characters, fixed
// lengths, weighted modulo-10 check digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Alphabet.h"
#include "BarLL.h"

// What the preparation makes of every byte value: the byte itself where it is a valid
// character, "0" where it is not (with Capitalise, the letters a to z are capitalised
// first). One look-up per character, however long the alphabet.
using TPreparedChars = std::array<char, 256>;

constexpr TPreparedChars MakePreparedChars(std::string_view Valid, bool Capitalise) {
  TPreparedChars Prepared{};
  for (std::size_t Code = 0; Code < Prepared.size(); ++Code) {
    const auto Typed = static_cast<char>(static_cast<unsigned char>(Code));
    const char Character = Capitalise ? UpperCase(Typed) : Typed;
    Prepared[Code] = Valid.find(Character) != std::string_view::npos ? Character : '0';
  }
  return Prepared;
}

inline constexpr TPreparedChars PreparedDigits = MakePreparedChars(DigitChars, false);
static_assert(PreparedDigits['7'] == '7' && PreparedDigits['a'] == '0' &&
              PreparedDigits[0xE9] == '0');

// The first Count characters of the code text into Symbol, each valid or replaced, never
// dropped: the symbol keeps the positions of the code text. Zero-terminated.
void TransferValid(const char* CodeText, std::size_t Count, char* Symbol,
                   const TPreparedChars& Prepared);

// The first Length code text characters, cut or padded with "0" at the right end to Fixed
// characters, each valid or replaced.
void TransferFixedLength(const char* CodeText, std::size_t Length, char* Symbol, std::size_t Fixed,
                         const TPreparedChars& Prepared);

// Weights are written as digit strings; every weight a digit.
constexpr bool IsWeights(std::string_view Weights) {
  for (const char Weight : Weights) {
    if (!IsDigit(Weight)) return false;
  }
  return true;
}

// The weights of a modulo-10 check digit as numbers: the weight of the symbol character at
// index i, aligned at the left end. Worked out at compile time from their digit string, so
// that the sum needs no character conversion per digit.
struct TCheckWeights {
  std::array<std::uint8_t, MaxCaptionLength> Values{};
  std::size_t Count = 0;
};
constexpr TCheckWeights CheckWeights(std::string_view Digits) {
  TCheckWeights Weights;
  for (; Weights.Count < Digits.size() && Weights.Count < Weights.Values.size(); ++Weights.Count) {
    Weights.Values[Weights.Count] = static_cast<std::uint8_t>(DigitValue(Digits[Weights.Count]));
  }
  return Weights;
}

// Appends the modulo-10 check digit of the symbol's digits weighted by Weights; characters
// beyond the weights add nothing.
void AddCheckDigit(char* Symbol, const TCheckWeights& Weights);

// Appends the modulo-10 check digit of a weighted digit Sum: 10 - Sum mod 10, 0 for 0.
void AppendCheckDigit(char* Symbol, int Sum);

// PrepareSymbol on the code text's first Length characters: the one dispatch to the
// symbology's own preparation. Returns the symbol text's length. An ordinal that names no
// symbology keeps the digits and raises EOverflow.
std::size_t PrepareSymbolText(char* CodeText, std::size_t Length, char* Symbol,
                              btCodeTypes CodeType);
