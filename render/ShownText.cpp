#include "ShownText.h"

#include <cstdint>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The code points shown by their code: C0, DEL and C1.
constexpr char32_t LastC0 = 0x1F;
constexpr char32_t Delete = 0x7F;
constexpr char32_t FirstC1 = 0x80;
constexpr char32_t LastC1 = 0x9F;

// The limits of UTF-8 (RFC 3629): the surrogates are no characters, nothing lies beyond
// U+10FFFF, and each length has the smallest code point that needs it (a shorter form
// would be an overlong encoding, which decoders must refuse).
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

void AppendCode(std::string& Shown, std::uint8_t Code) {
  Shown += "\\x";
  Shown.push_back(HexDigits[Code / 16]);
  Shown.push_back(HexDigits[Code % 16]);
}

// The length of the well-formed UTF-8 sequence at the start of Text and its code point;
// 0 when the first byte does not start one.
std::size_t SequenceAt(std::string_view Text, char32_t& CodePoint) {
  const auto Lead = static_cast<std::uint8_t>(Text[0]);
  std::size_t Length = 0;
  if (Lead < 0x80) {
    CodePoint = Lead;
    return 1;
  }
  if ((Lead & 0xE0) == 0xC0) {
    Length = 2;
    CodePoint = Lead & 0x1F;
  } else if ((Lead & 0xF0) == 0xE0) {
    Length = 3;
    CodePoint = Lead & 0x0F;
  } else if ((Lead & 0xF8) == 0xF0) {
    Length = 4;
    CodePoint = Lead & 0x07;
  } else {
    return 0;
  }
  if (Text.size() < Length) return 0;
  for (std::size_t Index = 1; Index < Length; ++Index) {
    const auto Next = static_cast<std::uint8_t>(Text[Index]);
    if ((Next & 0xC0) != 0x80) return 0;
    CodePoint = CodePoint << 6 | (Next & 0x3F);
  }
  const bool Overlong = CodePoint < SmallestOfLength[Length];
  const bool Surrogate = CodePoint >= FirstSurrogate && CodePoint <= LastSurrogate;
  if (Overlong || Surrogate || CodePoint > LastCodePoint) return 0;
  return Length;
}

}  // namespace

std::string ShownText(std::string_view Utf8) {
  std::string Shown;
  Shown.reserve(Utf8.size());
  while (!Utf8.empty()) {
    char32_t CodePoint = 0;
    const std::size_t Length = SequenceAt(Utf8, CodePoint);
    if (Length == 0) {
      AppendCode(Shown, static_cast<std::uint8_t>(Utf8[0]));
      Utf8.remove_prefix(1);
      continue;
    }
    if (CodePoint <= LastC0 || CodePoint == Delete ||
        (CodePoint >= FirstC1 && CodePoint <= LastC1)) {
      AppendCode(Shown, static_cast<std::uint8_t>(CodePoint));
    } else if (CodePoint == '\\') {
      Shown += "\\\\";
    } else {
      Shown.append(Utf8.substr(0, Length));
    }
    Utf8.remove_prefix(Length);
  }
  return Shown;
}
