// Code 128 with the fewest symbol characters: the start character, code-set switches
// and SHIFTs are chosen for the whole text at once, not character by character.
//
// Input: a text of characters 0..127, each standing for itself, and Code128FNC1 for the
// function character FNC1 (which every code set encodes as the value 102). A GS1-128
// element string from ParseGS1 (GS1.h) is such a text, its FNC1 already in front.
//
// Output: the symbol values 0..106 from the start character (103..105) through the last
// data character, then the check character and the stop character (106): everything
// the module array is drawn from. A value of set C stands for two digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The character that stands for FNC1 in the input. It is the Code 128 code texts'
// character for FNC1 as well (symbol value 102 + 32).
constexpr char Code128FNC1 = '\x86';

// The longest input EncodeCode128Optimal accepts: a GS1-128 element string (48 data
// characters and its leading FNC1) or a code text of the control's 50 characters, with
// room to spare.
constexpr std::size_t Code128OptimalMaxInput = 80;

// Symbol values with a meaning of their own (ISO/IEC 15417, Table 1). The value 100 is
// CODE B in sets A and C but FNC4 in set B, and 101 is CODE A in sets B and C but FNC4
// in set A; this encoder writes no FNC4, so each is named after its switch.
namespace code128_value {
constexpr std::uint8_t Shift = 98;  // the next character only, from the other of A and B
constexpr std::uint8_t CodeC = 99;
constexpr std::uint8_t CodeB = 100;
constexpr std::uint8_t CodeA = 101;
constexpr std::uint8_t FNC1 = 102;
constexpr std::uint8_t StartA = 103;
constexpr std::uint8_t StartB = 104;
constexpr std::uint8_t StartC = 105;
constexpr std::uint8_t Stop = 106;
constexpr unsigned CheckModulus = 103;
}  // namespace code128_value

// The symbol values of one symbol. The worst text needs a SHIFT before every character.
struct TCode128Values {
  std::array<std::uint8_t, 2 * Code128OptimalMaxInput + 3> Values{};
  std::size_t Count = 0;
};

// Text -> symbol values with the fewest symbol characters possible for it. Among
// encodings of equal length it prefers start B, then A, then C, and staying in a set
// to switching. Allocates nothing. Throws EOverflow for a character above 127 that is
// not Code128FNC1 ("character 0xE4 cannot be encoded in Code 128") and for a text
// longer than Code128OptimalMaxInput ("text has 81 characters, at most 80 fit in a
// Code 128 symbol"). An empty text gives start B, check character and stop.
TCode128Values EncodeCode128Optimal(std::string_view Text);

// The check character of the values from the start character up to (not including)
// position End: the start value plus each value times its position, modulo 103.
std::uint8_t Code128CheckValue(const std::uint8_t* Values, std::size_t End);
