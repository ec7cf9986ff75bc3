#include "OptionValues.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

#include "ArgumentText.h"
#include "DrawSettings.h"

void BadValue(std::string_view Option, std::string_view Value, const QString& Expected) {
  throw EBadValue(std::string(Option) + " must be " + Expected.toStdString() + ", not " +
                  Quoted(Value));
}

void BadValue(std::string_view Option, const QString& Value, const QString& Expected) {
  const QByteArray Bytes = Value.toUtf8();
  BadValue(Option, std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())),
           Expected);
}

std::optional<int> ParseInteger(const QString& Value) {
  const std::string Digits = Value.toStdString();
  int Result = 0;
  const char* const End = Digits.data() + Digits.size();
  const auto [Stop, Error] = std::from_chars(Digits.data(), End, Result);
  if (Digits.empty() || Error != std::errc() || Stop != End) return std::nullopt;
  return Result;
}

int ParseInRange(std::string_view Option, const QString& Value, int Low, int High) {
  const std::optional<int> Number = ParseInteger(Value);
  if (!Number || *Number < Low || *Number > High) {
    BadValue(Option, Value, QString("in the range %1..%2").arg(Low).arg(High));
  }
  return *Number;
}

namespace {

// At most three decimals: micrometres of a millimetre.
// A whole number of thousandths, so that "0.05" is exactly 50 and compares equal to a bound
// of 0.05 mm: summing decimal fractions in binary would leave it a hair above or below.
std::optional<long long> ParseThousandths(const QString& Value) {
  const std::string Text = Value.toStdString();
  const std::size_t Point = Text.find('.');
  const std::string Whole = Text.substr(0, Point);
  const std::string Fraction = Point == std::string::npos ? std::string() : Text.substr(Point + 1);
  const auto Digits = [](const std::string& Part) {
    return std::all_of(Part.begin(), Part.end(), [](char C) { return C >= '0' && C <= '9'; });
  };
  if (Whole.size() + Fraction.size() == 0 || Whole.size() > 6 || Fraction.size() > 3 ||
      !Digits(Whole) || !Digits(Fraction) || (Point != std::string::npos && Fraction.empty())) {
    return std::nullopt;
  }
  long long Number = 0;
  for (const char C : Whole) Number = Number * 10 + (C - '0');
  for (std::size_t Place = 0; Place < 3; ++Place) {
    Number = Number * 10 + (Place < Fraction.size() ? Fraction[Place] - '0' : 0);
  }
  return Number;
}

}  // namespace

long double ParseMillimetresInRange(std::string_view Option, const QString& Value, long double Low,
                                    long double High, const char* Range) {
  const std::optional<long long> Thousandths = ParseThousandths(Value);
  const auto InThousandths = [](long double Millimetres) { return std::llround(Millimetres * 1000); };
  if (!Thousandths || *Thousandths < InThousandths(Low) || *Thousandths > InThousandths(High)) {
    BadValue(Option, Value, QString("millimetres in the range %1 (at most 3 decimals)").arg(Range));
  }
  return *Thousandths / 1000.0L;
}

int ParseQuietZone(std::string_view Option, const QString& Value, int Most) {
  if (Value == "none") return 0;
  const std::optional<int> Number = ParseInteger(Value);
  if (!Number || *Number < 0 || *Number > Most) {
    BadValue(Option, Value, QString("a number of modules 0..%1 or none").arg(Most));
  }
  return *Number;
}

btCodeRotate ParseRotation(std::string_view Option, const QString& Value) {
  constexpr std::array<std::pair<int, btCodeRotate>, 4> Rotations = {
      {{0, rotate_000}, {90, rotate_090}, {180, rotate_180}, {270, rotate_270}}};
  const std::optional<int> Degrees = ParseInteger(Value);
  for (const auto& [Angle, Rotation] : Rotations) {
    if (Degrees == Angle) return Rotation;
  }
  BadValue(Option, Value, "0, 90, 180 or 270");
}

std::string ParseAddon(std::string_view Option, const QString& Value) {
  constexpr qsizetype MaxAddon = CodeAddonCapacity - 1;
  bool Digits = Value.size() <= MaxAddon;
  for (const QChar Character : Value) Digits = Digits && Character >= '0' && Character <= '9';
  if (!Digits) BadValue(Option, Value, QString("at most %1 digits").arg(MaxAddon));
  return Value.toStdString();
}

bool FlagOn(std::string_view Option, const QString& Value) {
  if (Value == "1") return true;
  if (Value == "0") return false;
  BadValue(Option, Value, "1 or 0");
}
