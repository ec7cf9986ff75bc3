#include "RowWindow.h"

#include <utility>

TRowWindow::TRowWindow(std::size_t QueueRows, std::size_t WindowRows, TProgress& Progress)
    : FQueueRows(QueueRows), FProgress(Progress), FSlots(WindowRows) {}

void TRowWindow::Push(TBatchRow Row, std::uint64_t InputBytes) {
  {
    std::unique_lock<std::mutex> Lock(FLock);
    // A full queue is refilled once the workers have taken half of it: a reader that is
    // faster than its workers wakes once for many rows, not once for every row taken.
    if (FQueue.size() >= FQueueRows)
      FForReader.wait(Lock, [this] { return FQueue.size() <= FQueueRows / 2 || FStopped; });
    FQueue.push_back({std::move(Row), InputBytes});
    ++FPushed;
  }
  FForWorkers.notify_one();
}

void TRowWindow::Close() {
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    FClosed = true;
  }
  FForWorkers.notify_all();
}

void TRowWindow::WaitUntilReported() {
  std::unique_lock<std::mutex> Lock(FLock);
  FForReader.wait(Lock, [this] { return FReported == FPushed || FStopped; });
}

void TRowWindow::Stop() {
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    FStopped = true;
  }
  FForWorkers.notify_all();
  FForReader.notify_all();
}

std::size_t TRowWindow::NotTaken() const {
  const std::lock_guard<std::mutex> Lock(FLock);
  return FPushed - FTaken;
}

bool TRowWindow::Take(TBatchRow& Row, std::size_t& Index) {
  {
    std::unique_lock<std::mutex> Lock(FLock);
    FForWorkers.wait(Lock, [this] {
      return (!FQueue.empty() && FTaken < FReported + FSlots.size()) || (FClosed && FQueue.empty()) ||
             FStopped;
    });
    if (FQueue.empty() || FStopped) return false;
    Index = FTaken++;
    Row = std::move(FQueue.front().Row);
    FSlots[Index % FSlots.size()].InputBytes = FQueue.front().InputBytes;
    FQueue.pop_front();
    if (FQueue.size() != FQueueRows / 2) return true;
  }
  FForReader.notify_one();
  return true;
}

void TRowWindow::Finish(std::size_t Index, TRowOutcome Outcome) {
  bool WakeWorkers = false;
  bool WakeReader = false;
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    TSlot& Finished = FSlots[Index % FSlots.size()];
    Finished.Outcome = std::move(Outcome);
    Finished.Done = true;
    const std::size_t Before = FReported;
    for (;;) {
      TSlot& Slot = FSlots[FReported % FSlots.size()];
      if (!Slot.Done) break;
      if (!Slot.Outcome.Report.empty()) FProgress.Print(Slot.Outcome.Report);
      ++(Slot.Outcome.Failed ? FFailed : FWritten);
      FProgress.Update(FReported + 1, Slot.InputBytes);
      Slot = TSlot();
      ++FReported;
    }
    // Workers wait for the window only when it was full; waking them otherwise would only
    // send every idle worker back to sleep. The reader waits for the reports only to start
    // the fonts, and then for all of them.
    WakeWorkers = FReported != Before && FTaken >= Before + FSlots.size();
    WakeReader = FReported != Before && FReported == FPushed;
  }
  if (WakeWorkers) FForWorkers.notify_all();
  if (WakeReader) FForReader.notify_one();
}

void TRowWindow::Print(std::string_view Line) {
  const std::lock_guard<std::mutex> Lock(FLock);
  FProgress.Print(Line);
}

std::size_t TRowWindow::Written() const {
  const std::lock_guard<std::mutex> Lock(FLock);
  return FWritten;
}

std::size_t TRowWindow::Failed() const {
  const std::lock_guard<std::mutex> Lock(FLock);
  return FFailed;
}
