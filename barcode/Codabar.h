// Codabar: the character table shared by the preparation, the encoder and the tests.
#pragma once

#include <array>
#include <string_view>

// Patterns[i] belongs to Chars[i]: seven elements bar, space, bar, space, bar, space, bar,
// '1' wide and '0' narrow. Never changed, so every barcode shares it.
class TBarCodabar {
 public:
  static constexpr std::string_view Chars = "0123456789-$:/.+ABCD";
  static constexpr std::array<std::string_view, 20> Patterns = {
      "0000011", "0000110", "0001001", "1100000", "0010010",  // 0 1 2 3 4
      "1000010", "0100001", "0100100", "0110000", "1001000",  // 5 6 7 8 9
      "0001100", "0011000", "1000101", "1010001", "1010100",  // - $ : / .
      "0010101", "0011010", "0101001", "0001011", "0001110",  // + A B C D
  };
  static constexpr std::string_view StartStopLetters = "ABCD";
};
