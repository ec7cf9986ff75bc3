#include "ByteSource.h"

#include <algorithm>
#include <cstring>

std::size_t TMemorySource::Read(char* Buffer, std::size_t Size) {
  const std::size_t Count = std::min(Size, FText.size());
  std::memcpy(Buffer, FText.data(), Count);
  FText.remove_prefix(Count);
  return Count;
}

std::size_t TReplayedSource::Read(char* Buffer, std::size_t Size) {
  if (FGiven < FTaken.size()) {
    const std::size_t Count = std::min(Size, FTaken.size() - FGiven);
    std::memcpy(Buffer, FTaken.data() + FGiven, Count);
    FGiven += Count;
    // Given back in full: its memory is the reader's no longer.
    if (FGiven == FTaken.size()) std::string().swap(FTaken);
    return Count;
  }
  return FRest.Read(Buffer, Size);
}

std::size_t TRecordingSource::Read(char* Buffer, std::size_t Size) {
  if (FRecorded.size() >= FMost) return 0;
  const std::size_t Count = FSource.Read(Buffer, std::min(Size, FMost - FRecorded.size()));
  FRecorded.append(Buffer, Count);
  return Count;
}
