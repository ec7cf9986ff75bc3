// Feeds arbitrary bytes to ShownText, which shows decoded data to a terminal, and checks
// what must hold whatever the input:
//   - the result has no C0 byte, no DEL and no C1 character (0xC2 0x80..0x9F), and is
//     well-formed UTF-8: a terminal has nothing to obey;
//   - every backslash starts "\\" or "\xNN" with two capital hexadecimal digits;
//   - for well-formed UTF-8, reading the escapes back (\xNN as the code point U+00NN)
//     gives the input again: nothing is lost or made up.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ShownText.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

// Qt replaces what is not well-formed UTF-8 (overlong forms, surrogates, bytes out of
// place) with U+FFFD, so only well-formed text comes back unchanged.
bool WellFormedUtf8(std::string_view Text) {
  const QByteArray Bytes(Text.data(), static_cast<qsizetype>(Text.size()));
  return QString::fromUtf8(Bytes).toUtf8() == Bytes;
}

int HexValue(char Digit) {
  if (Digit >= '0' && Digit <= '9') return Digit - '0';
  if (Digit >= 'A' && Digit <= 'F') return Digit - 'A' + 10;
  return -1;
}

// Shown with its escapes read back; aborts on an escape ShownText does not write.
std::string ReadBack(std::string_view Shown) {
  std::string Text;
  for (std::size_t Index = 0; Index < Shown.size(); ++Index) {
    if (Shown[Index] != '\\') {
      Text.push_back(Shown[Index]);
      continue;
    }
    Require(Index + 1 < Shown.size());
    if (Shown[Index + 1] == '\\') {
      Text.push_back('\\');
      ++Index;
      continue;
    }
    Require(Index + 3 < Shown.size() && Shown[Index + 1] == 'x');
    const int High = HexValue(Shown[Index + 2]);
    const int Low = HexValue(Shown[Index + 3]);
    Require(High >= 0 && Low >= 0);
    const char32_t CodePoint = static_cast<char32_t>(High * 16 + Low);
    Text += QString::fromUcs4(&CodePoint, 1).toStdString();
    Index += 3;
  }
  return Text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::string Shown = ShownText(Input);
  for (std::size_t Index = 0; Index < Shown.size(); ++Index) {
    const auto Byte = static_cast<std::uint8_t>(Shown[Index]);
    Require(Byte >= 0x20 && Byte != 0x7F);
    if (Byte == 0xC2 && Index + 1 < Shown.size()) {
      const auto Next = static_cast<std::uint8_t>(Shown[Index + 1]);
      Require(Next < 0x80 || Next > 0x9F);
    }
  }
  Require(WellFormedUtf8(Shown));
  const std::string Read = ReadBack(Shown);
  if (WellFormedUtf8(Input)) Require(Read == Input);
  return 0;
}
