// The em of a font for a cell height, found by measuring: on made-up faces whose cells are
// known at every em (scalable, hinted, bitmap strikes, metrics that overflow), against
// the definition worked out by trying every em, with the measurements counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "FontSize.h"

namespace {

// Cells of made-up faces at an em of so many pixels.
int Scalable(int Em) { return static_cast<int>(std::lround(Em * 1.117)); }  // Arial's metrics
// Ascent and descent rounded up apart, as hinted metrics are: neighbouring ems can share
// a cell.
int Hinted(int Em) { return static_cast<int>(std::ceil(Em * 0.905) + std::ceil(Em * 0.212)); }
// Metrics that overflow past an em of 18 098 pixels, as Qt's do for Arial's metrics.
int Overflowing(int Em) { return Em <= 18098 ? Scalable(Em) : -12548; }
// A bitmap face with one strike, 12 pixels tall whatever em is asked for.
int OneStrike(int) { return 12; }
// A bitmap face with strikes of 12 to 32 pixels: the tallest at or below the em, the
// shortest below them all.
int Strikes(int Em) {
  constexpr int Heights[] = {12, 14, 16, 18, 20, 22, 24, 28, 32};
  int Cell = Heights[0];
  for (const int Height : Heights) {
    if (Height <= Em) Cell = Height;
  }
  return Cell;
}

// For a face whose cell grows with the em: the largest em up to LargestEm whose cell
// fits, 1 when none does.
int LargestFittingByTrying(int (*CellOf)(int), int CellHeight) {
  int Found = 1;
  for (int Em = 1; Em <= LargestEm; ++Em) {
    if (CellOf(Em) <= CellHeight) Found = Em;
  }
  return Found;
}

struct TMeasured {
  int Em = 0;
  int Count = 0;     // measurements taken
  int Smallest = 0;  // of the ems measured
  int Largest = 0;
};

TMeasured Search(int (*CellOf)(int), int CellHeight) {
  TMeasured Result;
  Result.Smallest = LargestEm + 1;
  Result.Em = EmForCell(CellHeight, [&](int Em) {
    ++Result.Count;
    Result.Smallest = std::min(Result.Smallest, Em);
    Result.Largest = std::max(Result.Largest, Em);
    return CellOf(Em);
  });
  return Result;
}

// Halving and doubling over the ems that can be tried, twice, with room for the reference
// em, the first guess and the check that the cell still grows.
constexpr int LogarithmicCount = 2 * 15 + 4;

TEST(FontSize, AGrowingCellGivesTheLargestEmThatFitsInAFewMeasurements) {
  const struct {
    const char* Name;
    int (*CellOf)(int);
  } Faces[] = {{"scalable", Scalable}, {"hinted", Hinted}, {"overflowing", Overflowing}};
  for (const auto& Face : Faces) {
    for (const int CellHeight : {1, 2, 3, 13, 30, 53, 200, 1117, 5000, 18000}) {
      SCOPED_TRACE(std::string(Face.Name) + " cell " + std::to_string(CellHeight));
      const TMeasured Found = Search(Face.CellOf, CellHeight);
      EXPECT_EQ(Found.Em, LargestFittingByTrying(Face.CellOf, CellHeight));
      EXPECT_GE(Found.Smallest, 1);
      EXPECT_LE(Found.Largest, LargestEm);
      // The first guess lands next to the answer: the reference, the guess and a
      // neighbour or two on either side.
      if (CellHeight <= 5000) {
        EXPECT_LE(Found.Count, 5);
      } else {
        EXPECT_LE(Found.Count, LogarithmicCount);
      }
    }
  }
}

TEST(FontSize, CellsBeyondTheLargestEmGetTheLargestEm) {
  // Arial's metrics reach a cell of 18 301 at the largest em; nothing beyond it is tried,
  // where Qt's metrics would turn negative.
  for (const int CellHeight : {18301, 20000, 1 << 30}) {
    SCOPED_TRACE(CellHeight);
    const TMeasured Found = Search(Overflowing, CellHeight);
    EXPECT_EQ(Found.Em, LargestEm);
    EXPECT_LE(Found.Largest, LargestEm);
    EXPECT_LE(Found.Count, LogarithmicCount);
  }
}

TEST(FontSize, ABitmapFaceKeepsItsOwnSizeAndTheSearchEnds) {
  // Worked out from the strikes: below the shortest strike nothing fits (em 1); between
  // strikes, the last em before the next taller strike; at and above the tallest strike
  // the cell stops growing and the em of that strike is the answer.
  const struct {
    const char* Name;
    int (*CellOf)(int);
    int CellHeight;
    int Em;
  } Cases[] = {
      {"one strike, shorter", OneStrike, 5, 1},    {"one strike, equal", OneStrike, 12, 1},
      {"one strike, taller", OneStrike, 40, 1},    {"one strike, far taller", OneStrike, 30000, 1},
      {"strikes, shorter", Strikes, 11, 1},        {"strikes, shortest", Strikes, 12, 13},
      {"strikes, between", Strikes, 21, 21},       {"strikes, below tallest", Strikes, 31, 31},
      {"strikes, tallest", Strikes, 32, 32},       {"strikes, taller", Strikes, 40, 32},
      {"strikes, far taller", Strikes, 30000, 32},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TMeasured Found = Search(Case.CellOf, Case.CellHeight);
    EXPECT_EQ(Found.Em, Case.Em);
    EXPECT_LE(Case.CellOf(Found.Em), std::max(Case.CellHeight, 12));
    EXPECT_GE(Found.Smallest, 1);
    EXPECT_LE(Found.Largest, LargestEm);
    EXPECT_LE(Found.Count, LogarithmicCount);
  }
}

}  // namespace
