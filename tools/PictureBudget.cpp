#include "PictureBudget.h"

#include <algorithm>

TPictureBudget::TShare::~TShare() {
  if (FBudget) FBudget->Give(FBytes);
}

TPictureBudget::TShare TPictureBudget::Take(std::uint64_t Bytes) {
  Bytes = std::min(Bytes, FBytes);
  std::unique_lock<std::mutex> Lock(FLock);
  const std::uint64_t Ticket = FNextTicket++;
  FChanged.wait(Lock, [&] { return FServing == Ticket && FInUse + Bytes <= FBytes; });
  FInUse += Bytes;
  ++FServing;
  Lock.unlock();
  // The next in turn may fit beside this one.
  FChanged.notify_all();
  return TShare(*this, Bytes);
}

void TPictureBudget::Give(std::uint64_t Bytes) {
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    FInUse -= Bytes;
  }
  FChanged.notify_all();
}

std::uint64_t TPictureBudget::InUse() const {
  const std::lock_guard<std::mutex> Lock(FLock);
  return FInUse;
}

std::size_t TPictureBudget::Waiting() const {
  const std::lock_guard<std::mutex> Lock(FLock);
  return static_cast<std::size_t>(FNextTicket - FServing);
}
