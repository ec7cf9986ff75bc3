// The characters of each Data Matrix encodation scheme and their values, as ISO/IEC
// 16022:2006 defines the schemes; shared by the encoder and the tests' reference encoder.
#pragma once

#include <cstdint>

#include "DataMatrix.h"

namespace datamatrix {

// ISO/IEC 16022:2006's ASCII encodation values that are not data.
constexpr std::uint8_t PadCodeword = 129;
constexpr std::uint8_t DigitPairBase = 130;
constexpr std::uint8_t LatchC40 = 230;
constexpr std::uint8_t LatchBase256 = 231;
constexpr std::uint8_t FNC1Codeword = 232;
constexpr std::uint8_t UpperShift = 235;
constexpr std::uint8_t Macro05 = 236;
constexpr std::uint8_t Macro06 = 237;
constexpr std::uint8_t LatchX12 = 238;
constexpr std::uint8_t LatchText = 239;
constexpr std::uint8_t LatchEdifact = 240;
constexpr std::uint8_t EciCodeword = 241;
constexpr std::uint8_t Unlatch = 254;  // C40, Text and X12 back to ASCII
constexpr std::uint8_t EdifactUnlatch = 31;  // the value, 011111

constexpr bool IsDigit(TChar Char) { return Char >= '0' && Char <= '9'; }
// A byte beyond ASCII: in ASCII and C40/Text it takes the upper shift first.
constexpr bool IsExtended(TChar Char) { return Char >= 128 && Char != FNC1; }

// C40 and Text values of one character (ISO/IEC 16022:2006's C40 and Text sets): the basic
// set is one value, shift 1 (controls), shift 2 (punctuation, FNC1 27, upper shift 30) and
// shift 3 (the other case) two; a byte beyond ASCII is the upper shift and then its lower
// half. Returns the count and writes the values.
constexpr int TripletValues(TChar Char, bool Text, std::uint8_t* Values) {
  int Count = 0;
  if (Char == FNC1) {
    Values[0] = 1;
    Values[1] = 27;
    return 2;
  }
  if (Char >= 128) {
    Values[Count++] = 1;
    Values[Count++] = 30;
    Char = static_cast<TChar>(Char - 128);
  }
  const TChar Upper = Text ? 'a' : 'A';
  const TChar Lower = Text ? 'A' : 'a';
  if (Char == ' ') {
    Values[Count++] = 3;
  } else if (IsDigit(Char)) {
    Values[Count++] = static_cast<std::uint8_t>(Char - '0' + 4);
  } else if (Char >= Upper && Char < Upper + 26) {
    Values[Count++] = static_cast<std::uint8_t>(Char - Upper + 14);
  } else if (Char < 32) {
    Values[Count++] = 0;
    Values[Count++] = static_cast<std::uint8_t>(Char);
  } else if (Char <= 47) {
    Values[Count++] = 1;
    Values[Count++] = static_cast<std::uint8_t>(Char - 33);
  } else if (Char <= 64) {
    Values[Count++] = 1;
    Values[Count++] = static_cast<std::uint8_t>(Char - 58 + 15);
  } else if (Char <= 95 && !(Char >= Lower && Char < Lower + 26)) {
    Values[Count++] = 1;
    Values[Count++] = static_cast<std::uint8_t>(Char - 91 + 22);
  } else {
    // Shift 3: ` (0), the other case's letters (1-26), { | } ~ DEL (27-31).
    Values[Count++] = 2;
    Values[Count++] = static_cast<std::uint8_t>(Char == '`' ? 0 : (Char >= Lower && Char < Lower + 26) ? Char - Lower + 1 : Char - 123 + 27);
  }
  return Count;
}

// X12 (ISO/IEC 16022:2006's X12 set): CR * > space, digits, capitals; -1 for others.
constexpr int X12Value(TChar Char) {
  if (Char == '\r') return 0;
  if (Char == '*') return 1;
  if (Char == '>') return 2;
  if (Char == ' ') return 3;
  if (IsDigit(Char)) return Char - '0' + 4;
  if (Char >= 'A' && Char <= 'Z') return Char - 'A' + 14;
  return -1;
}

// EDIFACT (ISO/IEC 16022:2006's EDIFACT set): ASCII 32..94, as their six low bits; -1 for
// others.
constexpr int EdifactValue(TChar Char) { return Char >= 32 && Char <= 94 ? (Char & 0x3F) : -1; }

// ISO/IEC 16022:2006's 255-state algorithm: a Base 256 codeword at Position (from 1
// in the data codewords) is its value plus a pseudo-random number.
constexpr std::uint8_t Randomise255(unsigned Value, std::size_t Position) {
  const unsigned Random = static_cast<unsigned>((149 * Position) % 255) + 1;
  return static_cast<std::uint8_t>((Value + Random) % 256);
}

// ISO/IEC 16022:2006's 253-state algorithm for the pads after the first.
constexpr std::uint8_t Randomise253(std::size_t Position) {
  const unsigned Value = PadCodeword + static_cast<unsigned>((149 * Position) % 253) + 1;
  return static_cast<std::uint8_t>(Value <= 254 ? Value : Value - 254);
}

}  // namespace datamatrix
