// Rows on their way from the table's reader to the workers and back to standard error:
// a short queue of rows read and not yet taken, and the outcomes of rows drawn out of
// turn, held until every row before them is reported. Both are bounded: a worker does
// not take a row that lies a whole window beyond the first one not yet reported, so a
// batch of any length holds at most QueueRows + WindowRows rows at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "BatchPlan.h"
#include "Progress.h"

struct TRowOutcome {
  std::string Report;  // the row's lines for standard error (its warnings, its error)
  bool Failed = false;
};

class TRowWindow {
 public:
  TRowWindow(std::size_t QueueRows, std::size_t WindowRows, TProgress& Progress);
  TRowWindow(const TRowWindow&) = delete;
  TRowWindow& operator=(const TRowWindow&) = delete;

  // The reader: hands Row on, whose table ends at InputBytes of the input; waits while
  // the queue is full.
  void Push(TBatchRow Row, std::uint64_t InputBytes);
  // The reader: there are no more rows.
  void Close();
  // The reader: waits until every row handed on is reported, or the window is stopped.
  void WaitUntilReported();
  // An interruption: no row is taken any more, and a reader waiting for room or for the
  // reports goes on. Rows handed on and not taken are never started.
  void Stop();
  // Rows handed on and never taken.
  std::size_t NotTaken() const;

  // A worker: the next row in order as Row and its place as Index; waits while there is
  // none or it lies beyond the window. False once closed and empty.
  bool Take(TBatchRow& Row, std::size_t& Index);
  // A worker: the row at Index is done. Every row whose predecessors are all done is
  // reported, in order.
  void Finish(std::size_t Index, TRowOutcome Outcome);

  // After the last row: Line for standard error.
  void Print(std::string_view Line);

  std::size_t Written() const;
  std::size_t Failed() const;

 private:
  struct TQueued {
    TBatchRow Row;
    std::uint64_t InputBytes = 0;
  };
  struct TSlot {
    TRowOutcome Outcome;
    std::uint64_t InputBytes = 0;
    bool Done = false;
  };

  const std::size_t FQueueRows;
  TProgress& FProgress;
  mutable std::mutex FLock;
  std::condition_variable FForWorkers;  // a row to take, or the window moved on
  std::condition_variable FForReader;   // room in the queue, or a row reported
  std::deque<TQueued> FQueue;
  std::vector<TSlot> FSlots;  // row Index's outcome at Index % WindowRows
  std::size_t FPushed = 0;
  std::size_t FTaken = 0;
  std::size_t FReported = 0;
  std::size_t FWritten = 0;
  std::size_t FFailed = 0;
  bool FClosed = false;
  bool FStopped = false;
};
