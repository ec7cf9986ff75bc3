#include "BatchRun.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "RenderJob.h"
#include "BatchSync.h"
#include "ImageFile.h"
#include "Progress.h"

namespace {

constexpr const char* Program = "mervane-cli: ";

struct TRowOutcome {
  std::string Report;
  bool Failed = false;
};

// The outcome of each row, reported in row order as soon as every row before it is done.
class TReporter {
 public:
  explicit TReporter(std::size_t Count)
      : FErrors(Count), FFailed(Count, false), FDone(Count, false), FProgress(stderr, Count) {}

  // Report: the row's lines for standard error (its warnings, its error), empty for none.
  void Finish(std::size_t Index, TRowOutcome Outcome) {
    const std::lock_guard<std::mutex> Lock(FLock);
    FErrors[Index] = std::move(Outcome.Report);
    FFailed[Index] = Outcome.Failed;
    FDone[Index] = true;
    ++FFinished;
    for (; FNext < FDone.size() && FDone[FNext]; ++FNext) {
      if (!FErrors[FNext].empty()) FProgress.Print(FErrors[FNext]);
    }
    FProgress.Update(FFinished);
  }

  bool Failed(std::size_t Index) const { return FFailed[Index]; }
  void Clear() { FProgress.Clear(); }

 private:
  std::mutex FLock;
  std::vector<std::string> FErrors;
  std::vector<bool> FFailed;
  std::vector<bool> FDone;
  std::size_t FNext = 0;
  std::size_t FFinished = 0;
  TProgress FProgress;
};

std::string RowError(const TBatchRow& Row, const std::string& Reason) {
  return std::string(Program) + "row " + std::to_string(Row.Number) + ": " + Reason + "\n";
}

TRowOutcome DrawAndWrite(const TBatchRow& Row, TResolution Screen) {
  if (!Row.Error.empty()) return {RowError(Row, Row.Error), true};
  std::string Warnings;
  try {
    const TRendered Rendered = RenderBarcode({Row.Params, Row.Dpi, Row.Format, Row.Paper}, Screen);
    for (const std::string& Warning : Rendered.Warnings) Warnings += RowError(Row, Warning);
    WriteFileAtomically(Rendered.Bytes, Row.Output, TDurability::Deferred);
    return {Warnings, false};
  } catch (const std::exception& Error) {
    return {Warnings + RowError(Row, Error.what()), true};
  }
}

}  // namespace

TBatchCount RunBatch(const std::vector<TBatchRow>& Rows, int Jobs, TResolution Screen) {
  TReporter Reporter(Rows.size());
  std::atomic<std::size_t> Next{0};
  const auto Work = [&] {
    // An interrupted batch starts no more rows (the watch in Interruption.h stops the saves).
    for (std::size_t Index; !SavesStopped() && (Index = Next.fetch_add(1)) < Rows.size();) {
      Reporter.Finish(Index, DrawAndWrite(Rows[Index], Screen));
    }
  };
  const std::size_t Workers =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(Jobs, 1)), std::max<std::size_t>(Rows.size(), 1));
  std::vector<std::thread> Threads;
  for (std::size_t Worker = 1; Worker < Workers; ++Worker) Threads.emplace_back(Work);
  Work();
  for (std::thread& Thread : Threads) Thread.join();
  Reporter.Clear();

  // Written: the rows whose files are durably in place; failed: every other row taken,
  // those whose sync failed included. Rows an interruption left are neither.
  const std::size_t Taken = std::min(Next.load(), Rows.size());
  TDurableRows Written;
  for (std::size_t Index = 0; Index < Taken; ++Index) {
    if (!Reporter.Failed(Index)) Written.Add(Rows[Index].Number, Rows[Index].Output);
  }
  const std::size_t Durable = Written.Sync(stderr);
  return {Durable, Taken - Durable};
}
