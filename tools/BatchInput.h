// The table of a batch as the program reads it: a file, or standard input for "-", read a
// piece at a time (a pipe of any length never lies in memory whole). Which file it is, so
// that no row of the batch writes over it.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ByteSource.h"
#include "FileId.h"

class TBatchInput : public TByteSource {
 public:
  // Name is a file name or "-". Raises EBadValue ("batch: cannot read ...") when it cannot
  // be opened.
  explicit TBatchInput(const QString& Name);
  TBatchInput(const TBatchInput&) = delete;
  TBatchInput& operator=(const TBatchInput&) = delete;

  // Raises EBadValue ("batch: cannot read ...") with the system's reason.
  std::size_t Read(char* Buffer, std::size_t Size) override;
  // A regular file's size; 0 for a pipe or a terminal.
  std::uint64_t KnownSize() const override { return FSize; }

  // The name as given; empty for standard input.
  const QString& Name() const { return FName; }
  // The file read, when it is one: standard input too may be a file.
  const std::optional<TFileId>& File() const { return FFile; }
  // How messages name it: "\"rows.csv\"" or "standard input".
  std::string Shown() const;

 private:
  [[noreturn]] void Fail(int Error) const;

  // Closes the file the batch opened; standard input stays open for the rest of the program.
  struct TOwnedDescriptor {
    int Descriptor = -1;
    TOwnedDescriptor() = default;
    TOwnedDescriptor(const TOwnedDescriptor&) = delete;
    TOwnedDescriptor& operator=(const TOwnedDescriptor&) = delete;
    ~TOwnedDescriptor();
  };

  QString FName;
  TOwnedDescriptor FOpened;
  int FDescriptor = -1;  // FOpened's, or standard input's
  std::uint64_t FSize = 0;
  std::optional<TFileId> FFile;
};
