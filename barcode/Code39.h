// The Code 39 symbology table: one immutable instance shared by every barcode object.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class TBarCode39 {
 public:
  static constexpr std::size_t CharCount = 44;
  static constexpr std::size_t ElementsPerChar = 9;  // five bars, four spaces
  static constexpr std::size_t WideElementsPerChar = 3;

  // The position of a character is its table index; "*" is the start/stop character.
  std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

  // ISO/IEC 16388, table of symbol character encodation: elements from the left,
  // bar first, alternating; "1" is a wide element, "0" a narrow one.
  std::array<std::string_view, CharCount> Patterns = {{
      "000110100", "100100001", "001100001", "101100000", "000110001",  // 0 1 2 3 4
      "100110000", "001110000", "000100101", "100100100", "001100100",  // 5 6 7 8 9
      "100001001", "001001001", "101001000", "000011001", "100011000",  // A B C D E
      "001011000", "000001101", "100001100", "001001100", "000011100",  // F G H I J
      "100000011", "001000011", "101000010", "000010011", "100010010",  // K L M N O
      "001010010", "000000111", "100000110", "001000110", "000010110",  // P Q R S T
      "110000001", "011000001", "111000000", "010010001", "110010000",  // U V W X Y
      "011010000", "010000101", "110000100", "011000100", "010101000",  // Z - . space $
      "010100010", "010001010", "000101010", "010010100",               // / + % *
  }};
};

inline constexpr TBarCode39 BarCode39{};
