// The batch's sets of row numbers: the same rows as a plain set, whatever the order they
// come in, and memory for the gaps only.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "RowNumbers.h"

namespace {

std::vector<std::size_t> Listed(const TRowNumbers& Rows) {
  std::vector<std::size_t> Result;
  Rows.ForEach([&Result](std::size_t Row) { Result.push_back(Row); });
  return Result;
}

TEST(RowNumbers, HoldsTheRowsOfAPlainSetInAnyOrder) {
  std::mt19937 Random(20270103);
  for (int Round = 0; Round < 200; ++Round) {
    TRowNumbers Rows;
    std::set<std::size_t> Expected;
    const int Adds = std::uniform_int_distribution<int>(0, 60)(Random);
    for (int Add = 0; Add < Adds; ++Add) {
      const std::size_t First = std::uniform_int_distribution<std::size_t>(1, 80)(Random);
      const std::size_t Last = First + std::uniform_int_distribution<std::size_t>(0, 3)(Random);
      if (Add % 2 == 0) {
        Rows.AddRun(First, Last);
        for (std::size_t Row = First; Row <= Last; ++Row) Expected.insert(Row);
      } else {
        Rows.Add(First);
        Expected.insert(First);
      }
    }
    ASSERT_EQ(Listed(Rows), std::vector<std::size_t>(Expected.begin(), Expected.end()));
    ASSERT_EQ(Rows.Count(), Expected.size());
    // Runs that touch are one: a run per gap, plus one.
    std::size_t Runs = 0;
    for (auto Row = Expected.begin(); Row != Expected.end(); ++Row)
      if (Row == Expected.begin() || *std::prev(Row) + 1 != *Row) ++Runs;
    ASSERT_EQ(Rows.Runs(), Runs);
  }
}

TEST(RowNumbers, AMillionRowsFinishedNearlyInOrderTakeAFewRuns) {
  // Four workers finish rows a few places out of order; every thousandth row failed.
  TRowNumbers Rows;
  std::mt19937 Random(7);
  std::vector<std::size_t> Order;
  for (std::size_t Row = 1; Row <= 1000000; ++Row)
    if (Row % 1000 != 0) Order.push_back(Row);
  for (std::size_t Start = 0; Start + 8 <= Order.size(); Start += 8)
    std::shuffle(Order.begin() + static_cast<long>(Start), Order.begin() + static_cast<long>(Start + 8), Random);
  for (const std::size_t Row : Order) Rows.Add(Row);
  EXPECT_EQ(Rows.Count(), Order.size());
  EXPECT_EQ(Rows.Runs(), 1000u);  // one run before each failed row's gap, and the last
  TRowNumbers Merged;
  Merged.AddAll(Rows);
  Merged.AddAll(Rows);
  EXPECT_EQ(Merged.Count(), Rows.Count());
  EXPECT_EQ(Merged.Runs(), Rows.Runs());
}

}  // namespace
