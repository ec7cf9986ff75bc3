// The digit alphabet shared by every numeric symbology, and its look-up.
#pragma once

#include <string_view>

// Valid characters of the numeric symbologies and the index alphabet of the 2 of 5
// patterns: the position of a digit is its value.
constexpr std::string_view DigitChars = "0123456789";

constexpr bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }

// Table index of a symbol-text digit. Anything else counts as 0, the same fallback the
// preparation applies to invalid characters, so a table look-up can never leave its table
// whatever bytes reach an encoder.
constexpr int DigitValue(char Character) { return IsDigit(Character) ? Character - '0' : 0; }
