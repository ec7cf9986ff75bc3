// SIGINT and SIGTERM while mervane-cli writes files. The files being written beside their
// destinations are removed, the files already renamed into place stay whole, and the
// program ends with 128 plus the signal's number, as a shell reports a program a signal
// ended (130 for SIGINT, 143 for SIGTERM).
#pragma once

#include <signal.h>

#include <atomic>
#include <string>
#include <thread>

#include "FileDescriptor.h"

enum class TInterruptAction {
  // One image: nothing to report but the interruption, so the program ends at once.
  EndProgram,
  // A batch: rows not yet started are left, the rows in flight end (their saves fail as
  // "interrupted"), the batch syncs what it wrote and reports its count; Signal() tells
  // the caller. A second signal ends the program at once.
  FinishBatch,
};

// Watches from construction to Stop or destruction. Construct it before any other thread
// starts: the signals are blocked in the constructing thread, and every thread started
// later inherits that, so that only the watch receives them. A signal that the program was
// started with ignored (a shell's background job ignores SIGINT) stays ignored.
class TInterruptWatch {
 public:
  explicit TInterruptWatch(TInterruptAction Action);
  ~TInterruptWatch();
  TInterruptWatch(const TInterruptWatch&) = delete;
  TInterruptWatch& operator=(const TInterruptWatch&) = delete;

  // Ends the watch; a signal that comes later waits, blocked, until destruction, and then
  // has its ordinary effect.
  void Stop();
  // The signal that interrupted the program, 0 when none did.
  int Signal() const { return FSignal.load(); }

 private:
  void Watch();

  TInterruptAction FAction;
  sigset_t FWatched{};
  sigset_t FPreviousMask{};
  TFileDescriptor FSignals;      // signalfd: the watched signals, read as data
  TFileDescriptor FStopRequest;  // eventfd: written by Stop
  std::thread FWatcher;
  std::atomic<int> FSignal{0};
};

// The exit status of a program Signal ended: 128 + its number.
int InterruptedExitStatus(int Signal);

// "SIGINT", "SIGTERM".
std::string SignalName(int Signal);
