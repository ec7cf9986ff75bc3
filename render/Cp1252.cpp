#include "Cp1252.h"

#include <QList>
#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F (the Windows-1252 code page table); every other
// byte is the Latin-1 code point of the same number.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};
constexpr char16_t HighControlFirst = 0x80;

char16_t CodePointOf(std::uint8_t Byte) {
  if (Byte >= HighControlFirst && Byte < HighControlFirst + HighControlBlock.size()) {
    return HighControlBlock[Byte - HighControlFirst];
  }
  return Byte;
}

char ByteOf(char32_t CodePoint) {
  // The table's own entries first: the five undefined bytes map to themselves there.
  for (std::size_t Index = 0; Index < HighControlBlock.size(); ++Index) {
    if (HighControlBlock[Index] == CodePoint) return static_cast<char>(HighControlFirst + Index);
  }
  const bool Latin1 = CodePoint < HighControlFirst || (CodePoint >= 0xA0 && CodePoint <= 0xFF);
  return Latin1 ? static_cast<char>(CodePoint) : Cp1252Substitute;
}

}  // namespace

std::string ToCp1252(const QString& Text) {
  std::string Bytes;
  Bytes.reserve(static_cast<std::size_t>(Text.size()));
  for (const char32_t CodePoint : Text.toUcs4()) Bytes.push_back(ByteOf(CodePoint));
  return Bytes;
}

QString FromCp1252(std::string_view Bytes) {
  QString Text(static_cast<qsizetype>(Bytes.size()), Qt::Uninitialized);
  QChar* Out = Text.data();
  for (const char Byte : Bytes) *Out++ = QChar(CodePointOf(static_cast<std::uint8_t>(Byte)));
  return Text;
}
