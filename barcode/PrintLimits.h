// What a printed symbol must measure for the use it is printed for: the smallest and
// largest X and the smallest bar height of the GS1 symbol size tables, per
// symbology and application. Each family file lists its own rows in its descriptor; the
// first row is the application the symbology is mostly printed for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class TApplication : std::uint8_t {
  PointOfSale,  // trade items scanned at the retail point of sale
  Logistics,    // general distribution: cases, pallets, logistic units
  Healthcare,   // regulated healthcare trade items
};

// "pos", "logistics", "healthcare": as --application takes it.
std::string_view ApplicationName(TApplication Application);
// "at the point of sale", "in general distribution", "in healthcare".
std::string_view ApplicationPhrase(TApplication Application);
// The application named Name, or nothing.
std::optional<TApplication> FindApplication(std::string_view Name);

struct TPrintLimits {
  TApplication Application;
  long double MinXMM;
  long double MaxXMM;
  // Of the data bars, at the smallest X. None for a matrix symbol, whose height follows
  // from X and the data it holds.
  std::optional<long double> MinBarHeightMM;
};

struct TPrintLimitRows {
  const TPrintLimits* First = nullptr;
  std::size_t Count = 0;
  // Empty for a symbology that is GS1's whatever it carries. A matrix symbology is GS1's
  // only with its GS1 option: its rows hold then and name the symbol so ("GS1 DataMatrix");
  // plain Data Matrix or QR Code is held to none.
  std::string_view GS1Name;
  const TPrintLimits* begin() const { return First; }
  const TPrintLimits* end() const { return First + Count; }
};

template <std::size_t Count>
constexpr TPrintLimitRows PrintLimitsOf(const TPrintLimits (&Rows)[Count]) {
  return {Rows, Count, {}};
}
template <std::size_t Count>
constexpr TPrintLimitRows GS1PrintLimitsOf(std::string_view GS1Name, const TPrintLimits (&Rows)[Count]) {
  return {Rows, Count, GS1Name};
}

// The row of Rows for Application, or nullptr where the tables have none.
const TPrintLimits* FindPrintLimits(TPrintLimitRows Rows, TApplication Application);
