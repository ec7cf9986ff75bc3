// A file descriptor with one owner, closed when the owner goes.
#pragma once

#include <unistd.h>

#include <utility>

class TFileDescriptor {
 public:
  TFileDescriptor() = default;
  explicit TFileDescriptor(int Descriptor) : FDescriptor(Descriptor) {}
  ~TFileDescriptor() {
    if (FDescriptor >= 0) ::close(FDescriptor);
  }
  TFileDescriptor(TFileDescriptor&& Other) noexcept : FDescriptor(Other.Release()) {}
  TFileDescriptor& operator=(TFileDescriptor&& Other) noexcept {
    TFileDescriptor Old(std::exchange(FDescriptor, Other.Release()));
    return *this;
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;

  int Get() const { return FDescriptor; }
  bool IsOpen() const { return FDescriptor >= 0; }
  // For a close whose result matters (a file system may report a failed write only then).
  int Release() { return std::exchange(FDescriptor, -1); }

 private:
  int FDescriptor = -1;
};
