// Comma-separated values as RFC 4180 writes them: fields in double quotes may hold commas,
// line breaks and quotes (doubled); records end with CR LF or LF. Read leniently where no
// meaning is lost (a quote inside an unquoted field is a quote) and strictly where it
// would be (text after a closing quote, a quote never closed): such a record is reported
// and the reader goes on at the next record. The text is read a piece at a time, and a
// record longer than MaxRecordBytes is reported rather than held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSource.h"

// The most bytes one record (or line) may have, its line end not counted. A row of a
// batch is a code text (107 bytes at most, four times that written as \xNN escapes), an
// output name (a path, 4096 bytes at most on Linux) and a few dozen short option values:
// well under 64 KiB. A mebibyte is far beyond any row a person or a spreadsheet writes,
// and small enough that even a record of nothing but empty fields (32 bytes of memory
// each) stays within a few tens of megabytes.
constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;
// A UTF-8 byte order mark, which the reader skips at the start of the text.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The bytes that hold the first record whenever it is no longer than MaxRecordBytes: a
// byte order mark, the record and its CR LF. A reader that finds the text ending there
// has either read the record whole or found it too long.
constexpr std::size_t FirstRecordBytes = ByteOrderMark.size() + MaxRecordBytes + 2;

// Why a record longer than MaxRecordBytes is not read.
std::string RecordTooLongError();

struct TCsvRecord {
  std::vector<std::string> Fields;  // bytes as in the file, quotes removed
  std::string Error;                // why the record could not be read; empty when it could
  bool Blank = false;               // a line with nothing on it
};

class TCsvReader {
 public:
  // Source must outlive the reader. A UTF-8 byte order mark at its start is skipped.
  explicit TCsvReader(TByteSource& Source);
  // The same for text in memory, which must outlive the reader.
  explicit TCsvReader(std::string_view Text);
  TCsvReader(const TCsvReader&) = delete;
  TCsvReader& operator=(const TCsvReader&) = delete;

  // The next record, false at the end of the text. A record longer than MaxRecordBytes
  // has no fields and the error RecordTooLongError().
  bool Next(TCsvRecord& Record);

  // The next line as it stands (without its CR LF or LF), for text that is one value per
  // line; false at the end of the text. A line longer than MaxRecordBytes comes back empty
  // with LineTooLong() true.
  bool NextLine(std::string& Line);
  bool LineTooLong() const { return FTooLong; }

  // Bytes of the text read so far: up to the end of the last record or line returned.
  std::uint64_t Position() const { return FPosition; }

 private:
  // The byte Ahead bytes on, or EndOfText.
  int Peek(std::size_t Ahead = 0);
  void Advance(std::size_t Count = 1);
  // Advances over one byte of the record, keeping it in Field unless the record is over
  // its length.
  void Take(std::string* Field);
  void SkipByteOrderMark();
  void StartRecord();
  // Reads one field; false when the record is broken (Error set).
  bool ReadField(std::string& Field, std::string& Error);
  bool AtRecordEnd();
  void SkipRecordEnd();
  void SkipToLineEnd();

  std::optional<TMemorySource> FText;  // the source of the constructor for text in memory
  TByteSource& FSource;
  std::vector<char> FBuffer;
  std::size_t FBegin = 0;  // the next byte to read in FBuffer
  std::size_t FEnd = 0;    // the end of what FBuffer holds
  bool FSourceEnded = false;
  bool FStarted = false;
  std::uint64_t FPosition = 0;
  std::size_t FRecordBytes = 0;
  bool FTooLong = false;
};
