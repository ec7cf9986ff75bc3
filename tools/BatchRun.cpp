#include "BatchRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BatchFile.h"
#include "BatchSync.h"
#include "ImageFile.h"
#include "LabelJob.h"
#include "LabelStream.h"
#include "PictureBudget.h"
#include "Progress.h"
#include "RenderJob.h"
#include "RowWindow.h"

namespace {

constexpr const char* Program = "mervane-cli: ";

// Rows read ahead of the workers: planning a row costs a small part of drawing it, so a
// few dozen keep every worker fed, at a few hundred bytes each.
constexpr std::size_t QueueRows = 64;
// Rows a worker may run ahead of the first one not yet reported. A slow row (a large
// picture) holds up the report, not the workers, until they are this far ahead; what
// waits is an outcome of a few dozen bytes per row.
constexpr std::size_t WindowRows = 1024;
// Picture memory in flight. A label at 600 dpi is a few megabytes: every core draws one
// well within the budget. A page at 1200 dpi (A4 is 139 million pixels: 139 MB in grey,
// 970 MB as a 32-bit bitmap with its BMP file) draws alone or two at once rather than one
// per core; four BMPs of 5 mm modules took 6.3 GB side by side. A quarter of a gigabyte
// is free on any machine that draws pictures of that size, and below it few ever wait.
constexpr std::uint64_t PictureBudgetBytes = std::uint64_t{256} << 20;

// From this many workers on, each starts its new file's writeback as soon as it is
// written (WriteBatchFile): the others keep the folder busy meanwhile, and the sync at the
// end has little left to write. 10,000 Data Matrix PNGs on ext4: 0.26 s against 0.30 s
// on 4 jobs, but 0.40 s against 0.36 s on 2, where each worker's own wait shows.
constexpr int EarlyWritebackJobs = 4;

std::string RowError(const TBatchRow& Row, const std::string& Reason) {
  return std::string(Program) + "row " + std::to_string(Row.Number) + ": " + Reason + "\n";
}

// Barcodes that the reader encodes for the workers, each used by one row at a time and
// used again after it: a batch makes no more of them than it has rows in flight, where a
// new one for each row would clear a matrix's 31 KB of modules every time.
class TBarcodePool {
 public:
  std::shared_ptr<TLLBarcode> Take() {
    std::unique_ptr<TLLBarcode> Barcode;
    {
      const std::lock_guard<std::mutex> Lock(FLock);
      if (!FFree.empty()) {
        Barcode = std::move(FFree.back());
        FFree.pop_back();
      }
    }
    if (!Barcode) Barcode = std::make_unique<TLLBarcode>();
    return std::shared_ptr<TLLBarcode>(Barcode.release(), [this](TLLBarcode* Used) {
      const std::lock_guard<std::mutex> Lock(FLock);
      FFree.emplace_back(Used);
    });
  }

 private:
  std::mutex FLock;
  std::vector<std::unique_ptr<TLLBarcode>> FFree;
};

// Row's barcode encoded for the reader's questions, or null when it cannot be encoded (the
// row's worker then fails with the library's message).
std::shared_ptr<TLLBarcode> EncodedRow(const TBatchRow& Row, TBarcodePool& Pool) {
  std::shared_ptr<TLLBarcode> Barcode = Pool.Take();
  Barcode->Params = Row.Params;
  try {
    Barcode->Encode();
  } catch (const EOverflow&) {
    return nullptr;
  }
  return Barcode;
}

// The row drawn within its share of the picture budget, and written; a streamed row's
// label goes to Label instead, which the stream writes in row order. The barcode is
// encoded once for all of it: by the reader already, or here.
TRowOutcome DrawAndWrite(const TBatchRow& Row, TResolution Screen, TPictureBudget& Budget,
                         bool EarlyWriteback, QByteArray& Label) {
  if (!Row.Error.empty()) return {RowError(Row, Row.Error), true};
  std::string Warnings;
  for (const std::string& Warning : Row.Warnings) Warnings += RowError(Row, Warning);
  try {
    thread_local TLLBarcode Own;
    TLLBarcode* Barcode = Row.Encoded.get();
    if (Barcode == nullptr) {
      Own.Params = Row.Params;
      Own.Encode();
      Barcode = &Own;
    }
    const TRenderJob Job = FileRenderJob(Row.Params, Row.Dpi, Row.Format, Row.Paper,
                                         Row.Print.ZplLabel(), Row.Print.Copies);
    TEncodedJob Encoded(Job, Screen, *Barcode);
    const TPictureBudget::TShare Share = Budget.Take(Encoded.Footprint().Bytes);
    TRendered Rendered = Encoded.Render();
    for (const std::string& Warning : Rendered.Warnings) Warnings += RowError(Row, Warning);
    if (Row.Streamed) {
      Label = std::move(Rendered.Bytes);
    } else {
      WriteBatchFile(Rendered.Bytes, Row.Output, EarlyWriteback);
    }
    return {Warnings, false};
  } catch (const std::exception& Error) {
    return {Warnings + RowError(Row, Error.what()), true};
  }
}

// The worker threads, started as rows come (a batch of three rows starts three at most),
// closed and joined however the reading ends.
class TWorkers {
 public:
  TWorkers(std::size_t Most, TRowWindow& Window, std::function<void()> Work)
      : FMost(Most), FWindow(Window), FWork(std::move(Work)) {}
  ~TWorkers() {
    FWindow.Close();
    for (std::thread& Thread : FThreads) Thread.join();
  }
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  // Rows have been handed on so far.
  void Serve(std::size_t Rows) {
    while (FThreads.size() < std::min(FMost, Rows)) FThreads.emplace_back(FWork);
  }

 private:
  const std::size_t FMost;
  TRowWindow& FWindow;
  const std::function<void()> FWork;
  std::vector<std::thread> FThreads;
};

}  // namespace

TBatchCount RunBatch(TBatchPlanner& Planner, int Jobs, const std::function<TResolution()>& Screen,
                     const std::function<void()>& StartFonts) {
  // Before the window: the rows it holds give their barcodes back.
  TBarcodePool Barcodes;
  TProgress Progress(stderr, Planner.InputSize());
  TRowWindow Window(QueueRows, WindowRows, Progress);
  TPictureBudget Budget(PictureBudgetBytes);
  std::mutex DurableLock;
  TDurableRows Durable;
  const bool EarlyWriteback = Jobs >= EarlyWritebackJobs;
  // Only this thread changes it, and only while no worker draws.
  TResolution Resolution = Screen();
  std::optional<TLabelStream> Stream;
  if (!Planner.Stream().isEmpty()) Stream.emplace(Planner.Stream());
  const auto Work = [&] {
    TBatchRow Row;
    // An interrupted batch starts no more rows (the watch in Interruption.h stops the saves).
    for (std::size_t Index = 0; !SavesStopped() && Window.Take(Row, Index);) {
      QByteArray Label;
      TRowOutcome Outcome = DrawAndWrite(Row, Resolution, Budget, EarlyWriteback, Label);
      Row.Encoded.reset();
      if (Stream) Stream->Put(Index, Row.Number, std::move(Label));
      if (!Outcome.Failed && !Row.Streamed) {
        const std::lock_guard<std::mutex> Lock(DurableLock);
        Durable.Add(Row.Number, Row.Output);
      }
      Window.Finish(Index, std::move(Outcome));
    }
    if (SavesStopped()) Window.Stop();
  };
  std::optional<std::string> Unread;
  std::size_t NotRead = 0;
  {
    TWorkers Workers(static_cast<std::size_t>(std::max(Jobs, 1)), Window, Work);
    bool Fonts = false;
    try {
      std::size_t Rows = 0;
      for (TBatchRow Row; !SavesStopped() && Planner.Next(Row);) {
        if (!Fonts && Row.Error.empty()) Row.Encoded = EncodedRow(Row, Barcodes);
        if (!Fonts && Row.Error.empty() &&
            (Row.Encoded ? EncodedNeedsFonts(*Row.Encoded, Row.Format) : NeedsFonts(Row.Params, Row.Format))) {
          Window.WaitUntilReported();
          StartFonts();
          Resolution = Screen();
          Fonts = true;
        }
        Window.Push(std::move(Row), Planner.Position());
        Workers.Serve(++Rows);
      }
      // The rest of a file's rows is counted as not started; a pipe is left unread.
      if (SavesStopped()) {
        Window.Stop();
        if (Planner.InputSize() > 0) {
          for (TBatchRow Row; Planner.Next(Row);) ++NotRead;
        }
      }
    } catch (const EBadValue& Error) {
      if (!SavesStopped()) Unread = Error.what();
    }
  }
  if (Unread) Window.Print(Program + *Unread + "\n");
  // The stream's labels count as written once they are out, or, in a file, once it is
  // durably in place with the batch's other files.
  std::size_t StreamedOut = 0;
  if (Stream) {
    TLabelStream::TOutcome Streamed = Stream->Finish();
    if (!Streamed.Error.empty()) Window.Print(Program + Streamed.Error + "\n");
    if (Stream->ToStandardOutput()) {
      StreamedOut = Streamed.Rows.Count();
    } else {
      Durable.Add(Streamed.Rows, Stream->Output());
    }
  }
  Progress.Clear();

  // Written: the rows whose files are durably in place; failed: every other row taken,
  // those whose sync failed included. Rows an interruption left are neither.
  TBatchCount Count;
  const std::size_t Drawn = Window.Written();
  const std::size_t Synced = Durable.Sync(stderr);
  Count.Written = Synced + StreamedOut;
  Count.Failed = Window.Failed() + (Drawn - Count.Written);
  Count.Unread = Unread.has_value();
  Count.NotStarted = Window.NotTaken() + NotRead;
  return Count;
}
