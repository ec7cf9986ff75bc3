// POSTNET and FIM: the bar tables shared by the encoders and the tests.
#pragma once

#include <array>
#include <string_view>

// Patterns[d] is digit d as five bars, '1' full height and '0' half height. FimPatterns
// holds the marks A, B and C as nine bar positions, '1' a bar and '0' none. Never
// changed, so every barcode shares it.
class TBarPostnet {
 public:
  static constexpr std::string_view Chars = "0123456789";
  static constexpr std::array<std::string_view, 10> Patterns = {
      "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
  };
  static constexpr std::array<std::string_view, 3> FimPatterns = {
      "110010011",  // FIM-A
      "101101101",  // FIM-B
      "110101011",  // FIM-C
  };
};
