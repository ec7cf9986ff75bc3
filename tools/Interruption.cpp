#include "Interruption.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "ImageFile.h"

namespace {

// A shell reports a program that a signal ended as 128 plus the signal's number.
constexpr int SignalExitBase = 128;

constexpr int WatchedSignals[] = {SIGINT, SIGTERM};

bool InheritedAsIgnored(int Signal) {
  struct sigaction Current {};
  return ::sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler == SIG_IGN;
}

// Straight to the descriptor: the other threads may be anywhere, in the middle of a line
// of their own included.
void WriteToStandardError(const std::string& Text) {
  for (std::size_t Done = 0; Done < Text.size();) {
    const ssize_t Written = ::write(STDERR_FILENO, Text.data() + Done, Text.size() - Done);
    if (Written <= 0) return;
    Done += static_cast<std::size_t>(Written);
  }
}

[[noreturn]] void EndNow(int Signal) {
  StopSaves();
  // A batch's progress bar may stand on the line; a terminal gets it cleared.
  const std::string Clear = ::isatty(STDERR_FILENO) == 1 ? "\r\033[K" : "";
  WriteToStandardError(Clear + "mervane-cli: interrupted by " + SignalName(Signal) + "\n");
  // Not exit(): the other threads still run, and static objects must not be destroyed
  // under them. Nothing is left to flush: every line went out by write().
  ::_exit(InterruptedExitStatus(Signal));
}

}  // namespace

// No signal handler at all: a handler may only call async-signal-safe functions, and
// removing the temporaries takes the saves' lock. Instead the signals are blocked in every
// thread and taken as data from a signalfd by a thread of our own (the sigwait form), which
// may then do anything an ordinary thread does. An eventfd beside it ends the watch.
TInterruptWatch::TInterruptWatch(TInterruptAction Action) : FAction(Action) {
  sigemptyset(&FWatched);
  bool Any = false;
  for (const int Signal : WatchedSignals) {
    if (InheritedAsIgnored(Signal)) continue;
    sigaddset(&FWatched, Signal);
    Any = true;
  }
  pthread_sigmask(SIG_BLOCK, &FWatched, &FPreviousMask);
  if (!Any) return;
  FSignals = TFileDescriptor(::signalfd(-1, &FWatched, SFD_CLOEXEC));
  FStopRequest = TFileDescriptor(::eventfd(0, EFD_CLOEXEC));
  if (!FSignals.IsOpen() || !FStopRequest.IsOpen()) {
    // Out of descriptors: the signals keep their ordinary effect, as without a watch.
    pthread_sigmask(SIG_SETMASK, &FPreviousMask, nullptr);
    return;
  }
  FWatcher = std::thread(&TInterruptWatch::Watch, this);
}

TInterruptWatch::~TInterruptWatch() {
  Stop();
  pthread_sigmask(SIG_SETMASK, &FPreviousMask, nullptr);
}

void TInterruptWatch::Stop() {
  if (!FWatcher.joinable()) return;
  const std::uint64_t One = 1;
  [[maybe_unused]] const ssize_t Written = ::write(FStopRequest.Get(), &One, sizeof One);
  FWatcher.join();
}

void TInterruptWatch::Watch() {
  for (;;) {
    pollfd Waits[] = {{FSignals.Get(), POLLIN, 0}, {FStopRequest.Get(), POLLIN, 0}};
    if (::poll(Waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (Waits[1].revents != 0) return;
    signalfd_siginfo Received{};
    if (::read(FSignals.Get(), &Received, sizeof Received) != sizeof Received) continue;
    const int Signal = static_cast<int>(Received.ssi_signo);
    if (FAction == TInterruptAction::EndProgram || FSignal.load() != 0) EndNow(Signal);
    StopSaves();
    FSignal.store(Signal);
  }
}

int InterruptedExitStatus(int Signal) { return SignalExitBase + Signal; }

std::string SignalName(int Signal) {
  switch (Signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "signal " + std::to_string(Signal);
  }
}
