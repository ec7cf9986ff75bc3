// Reads a fuzz input as a record of fields: bytes, little-endian numbers and texts. Past
// the input's end every field reads as zero or empty, so any input makes a whole record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class TRecordReader {
 public:
  TRecordReader(const std::uint8_t* Data, std::size_t Size) : Data(Data), Size(Size) {}

  std::uint8_t Byte() { return Position < Size ? Data[Position++] : 0; }
  std::uint16_t Word() {
    const std::uint16_t Low = Byte();
    return static_cast<std::uint16_t>(Low | Byte() << 8);
  }
  std::int32_t Integer() {
    std::uint32_t Value = 0;
    for (int Shift = 0; Shift < 32; Shift += 8) Value |= std::uint32_t{Byte()} << Shift;
    std::int32_t Result;
    std::memcpy(&Result, &Value, sizeof Result);
    return Result;
  }
  // Up to Count of the following bytes.
  std::string_view Bytes(std::size_t Count) {
    const std::size_t Length = std::min(Count, Remaining());
    const std::string_view Result(reinterpret_cast<const char*>(Data) + Position, Length);
    Position += Length;
    return Result;
  }
  // Up to Count of the following bytes into Buffer (which has room for Count + 1),
  // zero-filled behind them so that the text is terminated inside the buffer.
  template <std::size_t Capacity>
  void Text(char (&Buffer)[Capacity], std::size_t Count) {
    const std::string_view Taken = Bytes(std::min(Count, Capacity - 1));
    std::memcpy(Buffer, Taken.data(), Taken.size());
    std::memset(Buffer + Taken.size(), 0, Capacity - Taken.size());
  }
  std::size_t Remaining() const { return Size - std::min(Position, Size); }

 private:
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Position = 0;
};
