#include "Csv.h"

#include <algorithm>

namespace {

constexpr int EndOfText = -1;

// Bytes taken from the source at a time: a few system calls per thousand rows, and
// nothing a row needs to fit in, since a field grows beyond the piece it starts in.
constexpr std::size_t PieceBytes = std::size_t{64} << 10;

}  // namespace

std::string RecordTooLongError() {
  return "longer than " + std::to_string(MaxRecordBytes) + " bytes, the most a row may have";
}

TCsvReader::TCsvReader(TByteSource& Source) : FSource(Source), FBuffer(PieceBytes) {}

TCsvReader::TCsvReader(std::string_view Text)
    : FText(std::in_place, Text), FSource(*FText), FBuffer(PieceBytes) {}

int TCsvReader::Peek(std::size_t Ahead) {
  if (FBegin + Ahead < FEnd) return static_cast<unsigned char>(FBuffer[FBegin + Ahead]);
  if (FSourceEnded) return EndOfText;
  // What is left moves to the front, and the source fills the rest.
  FEnd = static_cast<std::size_t>(
      std::copy(FBuffer.begin() + static_cast<std::ptrdiff_t>(FBegin),
                FBuffer.begin() + static_cast<std::ptrdiff_t>(FEnd), FBuffer.begin()) -
      FBuffer.begin());
  FBegin = 0;
  while (Ahead >= FEnd && !FSourceEnded) {
    const std::size_t Count = FSource.Read(FBuffer.data() + FEnd, FBuffer.size() - FEnd);
    FSourceEnded = Count == 0;
    FEnd += Count;
  }
  return Ahead < FEnd ? static_cast<unsigned char>(FBuffer[Ahead]) : EndOfText;
}

void TCsvReader::Advance(std::size_t Count) {
  FBegin += Count;
  FPosition += Count;
}

void TCsvReader::Take(std::string* Field) {
  if (++FRecordBytes > MaxRecordBytes) FTooLong = true;
  if (!FTooLong && Field) Field->push_back(static_cast<char>(Peek()));
  Advance();
}

void TCsvReader::SkipByteOrderMark() {
  if (FStarted) return;
  FStarted = true;
  for (std::size_t Index = 0; Index < ByteOrderMark.size(); ++Index) {
    if (Peek(Index) != static_cast<unsigned char>(ByteOrderMark[Index])) return;
  }
  Advance(ByteOrderMark.size());
}

void TCsvReader::StartRecord() {
  FRecordBytes = 0;
  FTooLong = false;
}

bool TCsvReader::AtRecordEnd() {
  const int Byte = Peek();
  return Byte == EndOfText || Byte == '\n' || (Byte == '\r' && Peek(1) == '\n');
}

void TCsvReader::SkipRecordEnd() {
  if (Peek() == '\r') Advance();
  if (Peek() == '\n') Advance();
}

void TCsvReader::SkipToLineEnd() {
  while (!AtRecordEnd()) Advance();
  SkipRecordEnd();
}

bool TCsvReader::ReadField(std::string& Field, std::string& Error) {
  Field.clear();
  if (Peek() == '"') {
    Take(nullptr);
    for (;;) {
      const int Byte = Peek();
      if (Byte == EndOfText) {
        Error = "a quoted field is not closed";
        return false;
      }
      if (Byte != '"') {
        Take(&Field);
      } else if (Peek(1) == '"') {
        Take(&Field);  // the first of the two stands for the quote
        Take(nullptr);
      } else {
        Take(nullptr);
        break;
      }
    }
    if (!AtRecordEnd() && Peek() != ',') {
      Error = "text after a quoted field's closing quote";
      SkipToLineEnd();
      return false;
    }
    return true;
  }
  while (!AtRecordEnd() && Peek() != ',') Take(&Field);
  return true;
}

bool TCsvReader::Next(TCsvRecord& Record) {
  Record.Fields.clear();
  Record.Error.clear();
  Record.Blank = false;
  SkipByteOrderMark();
  if (Peek() == EndOfText) return false;
  StartRecord();
  Record.Blank = AtRecordEnd();
  std::string Field;
  bool Read = true;
  for (;;) {
    if (!ReadField(Field, Record.Error)) {
      Read = false;
      break;
    }
    if (!FTooLong) Record.Fields.push_back(Field);
    if (AtRecordEnd()) break;
    Take(nullptr);  // the comma
  }
  if (Read) SkipRecordEnd();
  // A broken record's own error says more than its length does.
  if (FTooLong) {
    Record.Fields = {};
    if (Read) Record.Error = RecordTooLongError();
  }
  return true;
}

bool TCsvReader::NextLine(std::string& Line) {
  Line.clear();
  SkipByteOrderMark();
  if (Peek() == EndOfText) return false;
  StartRecord();
  while (!AtRecordEnd()) Take(&Line);
  SkipRecordEnd();
  if (FTooLong) Line.clear();
  return true;
}
