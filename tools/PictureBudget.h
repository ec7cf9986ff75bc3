// Memory for the pictures a batch's workers draw at once. Each row asks for its picture's
// bytes before drawing it (RenderJob.h, EstimateFootprint) and holds them while it draws;
// a row whose picture would take the batch past the budget waits until the rows before it
// are done. Rows are served in the order they ask, so a large picture is not passed over
// by small ones for ever; one larger than the whole budget is drawn alone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

class TPictureBudget {
 public:
  explicit TPictureBudget(std::uint64_t Bytes) : FBytes(Bytes) {}
  TPictureBudget(const TPictureBudget&) = delete;
  TPictureBudget& operator=(const TPictureBudget&) = delete;

  // Bytes of the budget, held until the share is gone.
  class TShare {
   public:
    TShare(TShare&& Other) noexcept : FBudget(Other.FBudget), FBytes(Other.FBytes) { Other.FBudget = nullptr; }
    TShare(const TShare&) = delete;
    TShare& operator=(const TShare&) = delete;
    TShare& operator=(TShare&&) = delete;
    ~TShare();

   private:
    friend class TPictureBudget;
    TShare(TPictureBudget& Budget, std::uint64_t Bytes) : FBudget(&Budget), FBytes(Bytes) {}
    TPictureBudget* FBudget;
    std::uint64_t FBytes;
  };

  // Waits for Bytes of the budget (all of it when Bytes is more) in turn.
  TShare Take(std::uint64_t Bytes);

  // What the budget has given out, and how many wait for their share.
  std::uint64_t InUse() const;
  std::size_t Waiting() const;

 private:
  void Give(std::uint64_t Bytes);

  const std::uint64_t FBytes;
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  std::uint64_t FInUse = 0;
  std::uint64_t FNextTicket = 0;  // the turn of the next to ask
  std::uint64_t FServing = 0;     // the turn being served
};
