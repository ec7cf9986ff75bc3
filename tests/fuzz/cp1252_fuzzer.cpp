// Feeds arbitrary bytes and arbitrary UTF-16 (lone surrogates included) through the
// Windows-1252 conversions and checks what must hold whatever the input:
//   - every byte string survives FromCp1252 then ToCp1252 unchanged, one character per byte;
//   - ToCp1252 gives one byte per code point (a valid surrogate pair is one), the byte whose
//     character FromCp1252 gives back, or SUB for a character no byte stands for;
//   - converting the result again changes nothing.
//
// Input: the same bytes are read both ways, as Windows-1252 text and as UTF-16 code units
// (little-endian pairs; an odd last byte is left out of the second reading).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "Cp1252.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

// Character to byte, from FromCp1252 itself: ToCp1252 must be its exact inverse.
const std::map<char32_t, char>& ByteOfCharacter() {
  static const std::map<char32_t, char> Bytes = [] {
    std::map<char32_t, char> Table;
    for (int Byte = 0; Byte < 256; ++Byte) {
      const char Single = static_cast<char>(Byte);
      const QString Character = FromCp1252(std::string_view(&Single, 1));
      Require(Character.size() == 1);
      Table.emplace(Character[0].unicode(), Single);
    }
    Require(Table.size() == 256);  // no two bytes share a character
    return Table;
  }();
  return Bytes;
}

void CheckBytes(std::string_view Bytes) {
  const QString Text = FromCp1252(Bytes);
  Require(Text.size() == static_cast<qsizetype>(Bytes.size()));
  Require(ToCp1252(Text) == Bytes);
}

// Code points of UTF-16 units as the conversion must count them: a high surrogate
// followed by a low one is one character, every other unit one of its own (a lone
// surrogate stands for U+FFFD).
std::u32string CodePointsOf(const QString& Text) {
  std::u32string CodePoints;
  for (qsizetype Index = 0; Index < Text.size(); ++Index) {
    const QChar Unit = Text[Index];
    if (Unit.isHighSurrogate() && Index + 1 < Text.size() && Text[Index + 1].isLowSurrogate()) {
      CodePoints.push_back(QChar::surrogateToUcs4(Unit, Text[++Index]));
    } else {
      CodePoints.push_back(Unit.isSurrogate() ? U'\uFFFD' : Unit.unicode());
    }
  }
  return CodePoints;
}

void CheckText(const QString& Text) {
  const std::string Bytes = ToCp1252(Text);
  const std::u32string CodePoints = CodePointsOf(Text);
  Require(Bytes.size() == CodePoints.size());
  const auto& Table = ByteOfCharacter();
  for (std::size_t Index = 0; Index < Bytes.size(); ++Index) {
    const auto Found = Table.find(CodePoints[Index]);
    Require(Bytes[Index] == (Found != Table.end() ? Found->second : Cp1252Substitute));
  }
  Require(ToCp1252(FromCp1252(Bytes)) == Bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  CheckBytes(std::string_view(reinterpret_cast<const char*>(Data), Size));

  QString Units;
  for (std::size_t Index = 0; Index + 1 < Size; Index += 2) {
    Units.append(QChar(static_cast<char16_t>(Data[Index] | Data[Index + 1] << 8)));
  }
  CheckText(Units);
  return 0;
}
