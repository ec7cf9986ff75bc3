// A set of a batch's row numbers kept as runs of consecutive numbers: rows are finished
// nearly in order, so the set takes memory for its gaps (rows that failed, rows still in
// flight), not for the rows, however long the batch.
#pragma once

#include <cstddef>
#include <map>

class TRowNumbers {
 public:
  // Adds Row, in any order; a row already in the set stays once.
  void Add(std::size_t Row) { AddRun(Row, Row); }
  // Adds every row from First to Last, both included.
  void AddRun(std::size_t First, std::size_t Last);
  void AddAll(const TRowNumbers& Other);

  std::size_t Count() const { return FCount; }
  bool Empty() const { return FCount == 0; }
  // How many runs hold them: what the set's memory grows with.
  std::size_t Runs() const { return FRuns.size(); }

  // Calls Visit(Row) for every row, in ascending order.
  template <typename TVisit>
  void ForEach(TVisit&& Visit) const {
    for (const auto& [First, Last] : FRuns)
      for (std::size_t Row = First;; ++Row) {
        Visit(Row);
        if (Row == Last) break;
      }
  }

 private:
  std::map<std::size_t, std::size_t> FRuns;  // first row -> last row, disjoint, not touching
  std::size_t FCount = 0;
};
