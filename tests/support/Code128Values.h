// Reads Code 128 symbol values back into text, as a reader would, for the tests and the
// fuzzer: independent of the encoder's own tables, so that an encoder mistake cannot
// cancel itself out. Header only, so that the fuzzer needs no test library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Code128Optimal.h"

struct TCode128Reading {
  bool Valid = false;
  std::string Text;   // Code128FNC1 for each FNC1
  std::string Error;  // why the values are not a symbol, when not Valid
};

// Values: start character, data, check character, stop character. Only what
// EncodeCode128Optimal may write counts as valid: no FNC2, FNC3 or FNC4, no switch to
// the set already in force, SHIFT only before a character of the other set.
inline TCode128Reading ReadCode128(const std::uint8_t* Values, std::size_t Count) {
  TCode128Reading Reading;
  const auto Fail = [&Reading](const std::string& Why) {
    Reading.Error = Why;
    return Reading;
  };
  if (Count < 3) return Fail("fewer than three values");
  if (Values[Count - 1] != 106) return Fail("no stop character at the end");
  std::size_t Sum = Values[0];
  for (std::size_t Position = 1; Position + 2 < Count; ++Position) {
    Sum += Position * Values[Position];
  }
  if (Values[Count - 2] != Sum % 103) return Fail("wrong check character");

  char Set = Values[0] == 103 ? 'A' : Values[0] == 104 ? 'B' : Values[0] == 105 ? 'C' : '?';
  if (Set == '?') return Fail("no start character");
  // A and B: values 0..63 are the characters 32..95; 64..95 are 0..31 in A, 96..127 in B.
  const auto Character = [](char In, unsigned Value) {
    return static_cast<char>(Value < 64 ? Value + 32 : In == 'A' ? Value - 64 : Value + 32);
  };
  for (std::size_t Position = 1; Position + 2 < Count; ++Position) {
    const unsigned Value = Values[Position];
    const std::string Where = " at position " + std::to_string(Position);
    if (Value == 102) {
      Reading.Text += Code128FNC1;
    } else if (Set == 'C') {
      if (Value < 100) {
        Reading.Text += static_cast<char>('0' + Value / 10);
        Reading.Text += static_cast<char>('0' + Value % 10);
      } else if (Value == 100 || Value == 101) {
        Set = Value == 100 ? 'B' : 'A';
      } else {
        return Fail("value " + std::to_string(Value) + " in set C" + Where);
      }
    } else if (Value < 96) {
      Reading.Text += Character(Set, Value);
    } else if (Value == 98) {
      if (Position + 3 >= Count) return Fail("SHIFT without a character" + Where);
      const unsigned Next = Values[++Position];
      const char Other = Set == 'A' ? 'B' : 'A';
      if (Next >= 96 || Next < 64) return Fail("SHIFT before a character of both sets" + Where);
      Reading.Text += Character(Other, Next);
    } else if (Value == 99) {
      Set = 'C';
    } else if ((Set == 'A' && Value == 100) || (Set == 'B' && Value == 101)) {
      Set = Value == 100 ? 'B' : 'A';
    } else {
      return Fail("value " + std::to_string(Value) + " in set " + Set + Where);
    }
  }
  Reading.Valid = true;
  return Reading;
}

inline TCode128Reading ReadCode128(const TCode128Values& Values) {
  return ReadCode128(Values.Values.data(), Values.Count);
}
