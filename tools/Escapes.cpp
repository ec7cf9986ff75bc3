#include "Escapes.h"

#include <cstdint>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr char FirstPrintable = ' ';
constexpr char LastPrintable = '~';

int HexValue(char Digit) {
  if (Digit >= '0' && Digit <= '9') return Digit - '0';
  if (Digit >= 'a' && Digit <= 'f') return Digit - 'a' + 10;
  if (Digit >= 'A' && Digit <= 'F') return Digit - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> UnescapeBytes(std::string_view Text) {
  std::string Bytes;
  for (std::size_t Index = 0; Index < Text.size(); ++Index) {
    if (Text[Index] != '\\') {
      Bytes.push_back(Text[Index]);
      continue;
    }
    const std::string_view Rest = Text.substr(Index + 1);
    if (!Rest.empty() && Rest[0] == '\\') {
      Bytes.push_back('\\');
      Index += 1;
    } else if (Rest.size() >= 3 && Rest[0] == 'x' && HexValue(Rest[1]) >= 0 &&
               HexValue(Rest[2]) >= 0) {
      Bytes.push_back(static_cast<char>(HexValue(Rest[1]) * 16 + HexValue(Rest[2])));
      Index += 3;
    } else {
      return std::nullopt;
    }
  }
  return Bytes;
}

std::string EscapeBytes(std::string_view Bytes) {
  std::string Text;
  for (const char Byte : Bytes) {
    if (Byte == '\\') {
      Text += "\\\\";
    } else if (Byte >= FirstPrintable && Byte <= LastPrintable) {
      Text.push_back(Byte);
    } else {
      const auto Code = static_cast<std::uint8_t>(Byte);
      Text += "\\x";
      Text.push_back(HexDigits[Code / 16]);
      Text.push_back(HexDigits[Code % 16]);
    }
  }
  return Text;
}
