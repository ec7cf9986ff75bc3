// The outputs a batch has taken, in a few tens of bytes each however long their names: a
// batch of millions of rows remembers every one of them. Each is kept as an 88-bit digest
// of its name (a 64-bit hash and a 24-bit check from an independent one) with the row that
// took it. Two names are taken for one only when all 88 bits agree: among a billion names
// the chance that any two do is below one in 10^8. Names that share the 64-bit hash alone
// are kept apart by their checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct TOutputKey {
  std::uint64_t Hash = 0;
  std::uint32_t Check = 0;  // 24 bits
};

// The key of a name's bytes.
TOutputKey KeyOf(std::string_view Bytes);

class TOutputKeys {
 public:
  // Rows are numbered up to this: 40 bits of a slot hold the row, the rest the check. A
  // trillion rows are years of drawing.
  static constexpr std::uint64_t MaxRow = (std::uint64_t{1} << 40) - 2;

  // The row that took Key, if any did.
  std::optional<std::uint64_t> Find(TOutputKey Key) const;
  // Key, which no row has taken yet, for Row (at most MaxRow).
  void Insert(TOutputKey Key, std::uint64_t Row);

  std::size_t Count() const { return FCount; }

 private:
  struct TSlot {
    std::uint64_t Hash = 0;
    std::uint64_t CheckAndRow = 0;  // 0 in an empty slot: the row is kept plus one
  };
  static std::uint64_t Packed(TOutputKey Key, std::uint64_t Row);
  void Place(const TSlot& Slot);
  void Grow();

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};
