// Reading one option's value: whole numbers and millimetres in a range, flags, rotations,
// add-ons. A wrong value raises EBadValue, whose message names the option as Shown
// ("--dpi" on the command line, "dpi" in a batch row) and quotes the value short.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "BarLL.h"

// "<Option> must be <Expected>, not <Value quoted>".
[[noreturn]] void BadValue(std::string_view Option, std::string_view Value,
                           const QString& Expected);
[[noreturn]] void BadValue(std::string_view Option, const QString& Value, const QString& Expected);

// A decimal int without sign, spaces or anything after it; nothing otherwise.
std::optional<int> ParseInteger(const QString& Value);

int ParseInRange(std::string_view Option, const QString& Value, int Low, int High);

// Millimetres as a plain decimal ("0.33", "12", ".5": at most three decimals, no sign, no
// exponent) from Low to High; Range is how the message shows them ("0.05..5").
long double ParseMillimetresInRange(std::string_view Option, const QString& Value, long double Low,
                                    long double High, const char* Range);

// A number of modules from 0 to Most, or "none" for 0.
int ParseQuietZone(std::string_view Option, const QString& Value, int Most);

btCodeRotate ParseRotation(std::string_view Option, const QString& Value);

// At most the digits an add-on holds.
std::string ParseAddon(std::string_view Option, const QString& Value);

// A flag as ApplySetting takes it: "1" or "0".
bool FlagOn(std::string_view Option, const QString& Value);
