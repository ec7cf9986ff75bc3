#include "OutputKeys.h"

namespace {

constexpr unsigned RowBits = 40;
constexpr std::uint64_t RowMask = (std::uint64_t{1} << RowBits) - 1;
constexpr std::uint32_t CheckMask = (std::uint32_t{1} << 24) - 1;

// The table starts at a size a small batch never outgrows, and grows by doubling when three
// quarters are full: open addressing stays a probe or two per look-up, and a slot of 16
// bytes costs 21 to 43 bytes per name.
constexpr std::size_t FirstSlots = 1024;
constexpr std::size_t FullNumerator = 3;
constexpr std::size_t FullDenominator = 4;

// FNV-1a's offset and prime for the hash; for the check, other odd constants (the golden
// ratio's and a 64-bit multiplier with good mixing), so the two do not agree by design.
constexpr std::uint64_t HashSeed = 14695981039346656037ull;
constexpr std::uint64_t HashMultiplier = 1099511628211ull;
constexpr std::uint64_t CheckSeed = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t CheckMultiplier = 0xD6E8FEB86659FD93ull;

// SplitMix64's finalizer: every bit of the result depends on every bit of Value, so the
// low bits that pick a slot are as good as the high ones.
std::uint64_t Mixed(std::uint64_t Value) {
  Value = (Value ^ (Value >> 30)) * 0xBF58476D1CE4E5B9ull;
  Value = (Value ^ (Value >> 27)) * 0x94D049BB133111EBull;
  return Value ^ (Value >> 31);
}

std::uint64_t HashBytes(std::string_view Bytes, std::uint64_t Seed, std::uint64_t Multiplier) {
  std::uint64_t Hash = Seed;
  for (const char Byte : Bytes) Hash = (Hash ^ static_cast<unsigned char>(Byte)) * Multiplier;
  return Mixed(Hash ^ Bytes.size());
}

}  // namespace

TOutputKey KeyOf(std::string_view Bytes) {
  return {HashBytes(Bytes, HashSeed, HashMultiplier),
          static_cast<std::uint32_t>(HashBytes(Bytes, CheckSeed, CheckMultiplier)) & CheckMask};
}

std::uint64_t TOutputKeys::Packed(TOutputKey Key, std::uint64_t Row) {
  return std::uint64_t{Key.Check & CheckMask} << RowBits | (Row + 1);
}

std::optional<std::uint64_t> TOutputKeys::Find(TOutputKey Key) const {
  if (FSlots.empty()) return std::nullopt;
  const std::size_t Mask = FSlots.size() - 1;
  const std::uint64_t Check = std::uint64_t{Key.Check & CheckMask} << RowBits;
  for (std::size_t Index = Key.Hash & Mask;; Index = (Index + 1) & Mask) {
    const TSlot& Slot = FSlots[Index];
    if (Slot.CheckAndRow == 0) return std::nullopt;
    if (Slot.Hash == Key.Hash && (Slot.CheckAndRow & ~RowMask) == Check) {
      return (Slot.CheckAndRow & RowMask) - 1;
    }
  }
}

void TOutputKeys::Place(const TSlot& Slot) {
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t Index = Slot.Hash & Mask;
  while (FSlots[Index].CheckAndRow != 0) Index = (Index + 1) & Mask;
  FSlots[Index] = Slot;
}

void TOutputKeys::Grow() {
  std::vector<TSlot> Old(FSlots.empty() ? FirstSlots : FSlots.size() * 2);
  Old.swap(FSlots);
  for (const TSlot& Slot : Old) {
    if (Slot.CheckAndRow != 0) Place(Slot);
  }
}

void TOutputKeys::Insert(TOutputKey Key, std::uint64_t Row) {
  if ((FCount + 1) * FullDenominator > FSlots.size() * FullNumerator) Grow();
  Place({Key.Hash, Packed(Key, Row)});
  ++FCount;
}
