// geometry::Round, which every conversion to device units goes through, against
// std::nearbyint (the rounding the drawings were made with): halves, the values either
// side of them, both signs, the edge of its fast path, the products the renderer makes of
// module widths and resolutions, and every rounding mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "private/Geometry.h"

namespace {

std::int32_t Reference(long double Value) {
  return static_cast<std::int32_t>(std::nearbyint(Value));
}

// Each value, the values one step of a long double either side, and their negatives.
std::vector<long double> AroundEach(const std::vector<long double>& Values) {
  std::vector<long double> All;
  for (const long double Value : Values) {
    for (const long double Signed : {Value, -Value}) {
      All.push_back(Signed);
      All.push_back(std::nextafter(Signed, std::numeric_limits<long double>::infinity()));
      All.push_back(std::nextafter(Signed, -std::numeric_limits<long double>::infinity()));
    }
  }
  return All;
}

std::vector<long double> HardCases() {
  std::vector<long double> Values = {0.0L,
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::min(),
                                     0.25L,
                                     0.49999999999999999L,
                                     1e-30L,
                                     0x1p29L,
                                     0x1p30L,  // the edge of the fast path
                                     0x1p30L - 0.5L,
                                     0x1p30L + 0.5L,
                                     0x1p31L - 1.5L,  // the largest halves an int32 holds
                                     0x1p31L - 2.5L,
                                     2147483647.0L,
                                     2147483647.25L};
  for (int Whole = 0; Whole < 64; ++Whole) Values.push_back(Whole + 0.5L);
  // Halves at every binary magnitude up to the edge, where the half is the last bit.
  for (int Power = 1; Power < 31; ++Power) {
    Values.push_back(std::ldexp(1.0L, Power) + 0.5L);
    Values.push_back(std::ldexp(1.0L, Power) - 0.5L);
  }
  return AroundEach(Values);
}

// What the renderer rounds: a module's edge (modules x width x units per millimetre), a
// height, a cut, at every resolution from the screen's to a fine printer's.
std::vector<long double> RendererProducts() {
  std::vector<long double> Values;
  for (const long double Millimetres : {0.1L, 0.13L, 0.165L, 0.254L, 0.33L, 0.495L, 1.0L}) {
    for (int Dpi = 72; Dpi <= 4800; Dpi += 7) {
      const long double Units = Dpi / 25.4L;
      for (int Module = 0; Module < 200; Module += 3) Values.push_back(Module * Millimetres * Units);
      Values.push_back(22.85L * Millimetres * Units * 0.17L - 3);
    }
  }
  return Values;
}

std::vector<long double> RandomValues() {
  std::mt19937_64 Random(20270103);
  std::uniform_real_distribution<long double> Fraction(-1, 1);
  std::uniform_int_distribution<int> Power(-4, 31);
  std::vector<long double> Values;
  for (int Index = 0; Index < 200000; ++Index)
    Values.push_back(std::ldexp(Fraction(Random), Power(Random)));
  return Values;
}

struct TRoundingMode {
  int Mode;
  const char* Name;
};

void PrintTo(const TRoundingMode& Mode, std::ostream* Out) { *Out << Mode.Name; }

class RoundingMode : public testing::TestWithParam<TRoundingMode> {
 protected:
  void SetUp() override { ASSERT_EQ(std::fesetround(GetParam().Mode), 0); }
  void TearDown() override { std::fesetround(FE_TONEAREST); }
};

TEST_P(RoundingMode, RoundsAsNearbyint) {
  const std::vector<std::vector<long double>> Sets = {HardCases(), RendererProducts(),
                                                      RandomValues()};
  for (const std::vector<long double>& Values : Sets) {
    for (const long double Value : Values) {
      ASSERT_EQ(geometry::Round(Value), Reference(Value))
          << static_cast<double>(Value) << " (" << std::hexfloat << Value << ") rounding "
          << GetParam().Name;
    }
  }
}

std::string ModeName(const testing::TestParamInfo<TRoundingMode>& Info) {
  return Info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RoundingMode,
                         testing::Values(TRoundingMode{FE_TONEAREST, "ToNearest"},
                                         TRoundingMode{FE_UPWARD, "Upward"},
                                         TRoundingMode{FE_DOWNWARD, "Downward"},
                                         TRoundingMode{FE_TOWARDZERO, "TowardZero"}),
                         ModeName);

// Halves go to the even neighbour, whatever their sign: the drawings' pixels depend on it.
TEST(GeometryRound, HalvesGoToEven) {
  const struct {
    long double Value;
    std::int32_t Rounded;
  } Cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {1073741822.5L, 1073741822}, {1073741823.5L, 1073741824},
               {1073741824.5L, 1073741824}, {-1073741824.5L, -1073741824}};
  for (const auto& Case : Cases)
    EXPECT_EQ(geometry::Round(Case.Value), Case.Rounded) << static_cast<double>(Case.Value);
}

}  // namespace
