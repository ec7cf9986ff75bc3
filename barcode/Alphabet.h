// Characters as the encoders see them: the digit alphabet shared by every numeric symbology,
// capital letters, and the one-step character look-up that every alphabet uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Valid characters of the numeric symbologies and the index alphabet of the 2 of 5
// patterns: the position of a digit is its value.
constexpr std::string_view DigitChars = "0123456789";

constexpr bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }

// Table index of a symbol-text digit. Anything else counts as 0, the same fallback the
// preparation applies to invalid characters, so a table look-up can never leave its table
// whatever bytes reach an encoder.
constexpr int DigitValue(char Character) { return IsDigit(Character) ? Character - '0' : 0; }

// The letters a to z as capitals, every other byte as it is (no locale: the code text is
// 8-bit and only the ASCII letters have a capital in any symbology here).
constexpr char UpperCase(char Character) {
  return Character >= 'a' && Character <= 'z' ? static_cast<char>(Character - 'a' + 'A')
                                              : Character;
}
static_assert(UpperCase('a') == 'A' && UpperCase('z') == 'Z' && UpperCase('*') == '*' &&
              UpperCase('\xE9') == '\xE9');

// The position of every byte value in an alphabet, or NotInAlphabet. Encode runs at every
// repaint and looks up each character of the text: one indexed load instead of a search
// through the alphabet.
constexpr std::uint8_t NotInAlphabet = 0xFF;
using TAlphabetIndex = std::array<std::uint8_t, 256>;

constexpr TAlphabetIndex MakeAlphabetIndex(std::string_view Alphabet) {
  TAlphabetIndex Index{};
  for (std::uint8_t& Entry : Index) Entry = NotInAlphabet;
  // From the end, so that a repeated character keeps its first position, as a search would.
  for (std::size_t Position = Alphabet.size(); Position-- > 0;) {
    Index[static_cast<unsigned char>(Alphabet[Position])] = static_cast<std::uint8_t>(Position);
  }
  return Index;
}

constexpr std::uint8_t AlphabetPosition(const TAlphabetIndex& Index, char Character) {
  return Index[static_cast<unsigned char>(Character)];
}
