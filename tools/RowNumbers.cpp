#include "RowNumbers.h"

#include <algorithm>
#include <iterator>

void TRowNumbers::AddRun(std::size_t First, std::size_t Last) {
  // The runs that overlap or touch [First, Last] become one.
  auto After = FRuns.upper_bound(First);
  if (After != FRuns.begin()) {
    const auto Before = std::prev(After);
    if (Before->second + 1 >= First) {
      First = Before->first;
      After = Before;
    }
  }
  while (After != FRuns.end() && After->first <= Last + 1) {
    if (After->first < First) First = After->first;
    Last = std::max(Last, After->second);
    FCount -= After->second - After->first + 1;
    After = FRuns.erase(After);
  }
  FRuns.emplace(First, Last);
  FCount += Last - First + 1;
}

void TRowNumbers::AddAll(const TRowNumbers& Other) {
  for (const auto& [First, Last] : Other.FRuns) AddRun(First, Last);
}
