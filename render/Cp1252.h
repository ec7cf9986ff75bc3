// Code texts are 8-bit bytes in Windows-1252, so that the Code 128 function characters
// (ƒ „ … † ‡ ˆ ‰ Š ÿ are the bytes 131 to 138 and 255) can be typed and shown.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The byte that stands for a character Windows-1252 does not have (SUB, ASCII 26).
constexpr char Cp1252Substitute = 26;

// One byte per character; a character outside Windows-1252 (one code point, even when it
// takes two UTF-16 units) becomes Cp1252Substitute.
std::string ToCp1252(const QString& Text);

// Every byte has a character: the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the code points of the same number, so they round-trip.
QString FromCp1252(std::string_view Bytes);
