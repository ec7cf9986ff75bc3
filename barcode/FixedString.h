// A zero-terminated string of fixed capacity: lets text routines that run inside Encode or
// the drawing return a string without touching the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Characters beyond the capacity are dropped; callers size it so that this cannot happen.
template <std::size_t Capacity>
class TFixedString {
 public:
  void Append(char Character) {
    if (Length < Capacity) {
      Buffer[Length++] = Character;
      Buffer[Length] = '\0';
    }
  }
  void Append(std::string_view Text) {
    const std::size_t Count = std::min(Text.size(), Capacity - Length);
    std::copy_n(Text.data(), Count, Buffer.data() + Length);
    Length += Count;
    Buffer[Length] = '\0';
  }
  const char* c_str() const { return Buffer.data(); }
  std::size_t size() const { return Length; }
  std::string_view view() const { return {Buffer.data(), Length}; }
  char operator[](std::size_t Index) const { return Buffer[Index]; }

 private:
  std::array<char, Capacity + 1> Buffer{};
  std::size_t Length = 0;
};
