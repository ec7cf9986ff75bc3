// Bytes read a piece at a time, so that a reader of a large input holds only the piece it
// is at: the batch's table comes from a file or a pipe of any length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Up to Size bytes into Buffer; 0 only at the end. Raises when the bytes cannot be read.
  virtual std::size_t Read(char* Buffer, std::size_t Size) = 0;
  // The number of bytes there are in all, 0 when that is not known (a pipe).
  virtual std::uint64_t KnownSize() const { return 0; }
};

// Bytes already in memory; Text must outlive the source.
class TMemorySource : public TByteSource {
 public:
  explicit TMemorySource(std::string_view Text) : FText(Text), FSize(Text.size()) {}
  std::size_t Read(char* Buffer, std::size_t Size) override;
  std::uint64_t KnownSize() const override { return FSize; }

 private:
  std::string_view FText;  // what is left to read
  std::uint64_t FSize;
};

// A source's bytes as they are read, kept: a look at the start of a source that is read
// once (a pipe) without losing it. Ends after Most bytes.
class TRecordingSource : public TByteSource {
 public:
  TRecordingSource(TByteSource& Source, std::size_t Most) : FSource(Source), FMost(Most) {}
  std::size_t Read(char* Buffer, std::size_t Size) override;
  // The bytes read so far, given up by the recording.
  std::string Recorded() && { return std::move(FRecorded); }

 private:
  TByteSource& FSource;
  std::size_t FMost;
  std::string FRecorded;
};

// First bytes taken from a source to look at, then given back ahead of the rest of it.
class TReplayedSource : public TByteSource {
 public:
  TReplayedSource(std::string Taken, TByteSource& Rest) : FTaken(std::move(Taken)), FRest(Rest) {}
  std::size_t Read(char* Buffer, std::size_t Size) override;
  std::uint64_t KnownSize() const override { return FRest.KnownSize(); }

 private:
  std::string FTaken;
  std::size_t FGiven = 0;
  TByteSource& FRest;
};
