// MSI Plessey: the modulo-10 check digit and the bit-per-element encoder.
#include <array>
#include <cstring>
#include <string_view>

#include "BarLL.h"
#include "Digits.h"

namespace {

// Each digit is its four bits in binary, most significant first.
constexpr std::array<std::string_view, 10> MSIPatterns = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111", "1000", "1001",
};
constexpr std::uint8_t StartBit = 1;
constexpr std::array<std::uint8_t, 2> StopBits = {0, 0};

// Start bit, four bits for each of 50 digits and the check digit, stop bits.
constexpr std::size_t MSIBitCapacity = 1 + 4 * (MaxCaptionLength + 1) + StopBits.size();
static_assert(MSIBitCapacity == 207);
static_assert(MSIBitCapacity * 4 <= ModuleCapacity, "a complete symbol fits at the widest ratio");

}  // namespace

void AddMSIProofchar(char* Symbol, btCodeTypes /*CodeType*/) {
  // Leave room for the check digit and the terminator.
  const std::size_t Length = strnlen(Symbol, SymbolCapacity - 2);

  // Positions count from the right end: odd positions form a number that is doubled,
  // even positions are summed as they are. The doubled number of up to 27 digits is far
  // beyond any integer type, so it is doubled digit by digit.
  std::array<std::uint8_t, (SymbolCapacity + 1) / 2> OddDigits{};
  std::size_t OddCount = 0;
  unsigned EvenSum = 0;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const bool OddPosition = (Length - Index) % 2 == 1;
    if (OddPosition) {
      OddDigits[OddCount++] = static_cast<std::uint8_t>(DigitValue(Symbol[Index]));
    } else {
      EvenSum += static_cast<unsigned>(DigitValue(Symbol[Index]));
    }
  }

  unsigned DoubledDigitSum = 0;
  unsigned Carry = 0;
  for (std::size_t Index = OddCount; Index-- > 0;) {
    const unsigned Doubled = 2u * OddDigits[Index] + Carry;
    DoubledDigitSum += Doubled % 10;
    Carry = Doubled / 10;
  }
  DoubledDigitSum += Carry;  // the leading digit of the double, when it grew by one

  const unsigned Sum = DoubledDigitSum + EvenSum;
  Symbol[Length] = static_cast<char>('0' + (10 - Sum % 10) % 10);
  Symbol[Length + 1] = '\0';
}

void TLLBarcode::EncodeMSI() {
  std::array<std::uint8_t, MSIBitCapacity> Bits{};
  std::size_t BitCount = 0;
  const auto AddBit = [&](std::uint8_t Bit) {
    if (BitCount < Bits.size()) Bits[BitCount++] = Bit;
  };

  AddBit(StartBit);
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  for (std::size_t Index = 0; Index < Length; ++Index) {
    for (char Bit : MSIPatterns[DigitValue(Symbol[Index])]) AddBit(Bit == '1' ? 1 : 0);
  }
  for (std::uint8_t Bit : StopBits) AddBit(Bit);

  // A bit is one bar and one space: 1 is wide bar, narrow space; 0 the other way round.
  const std::size_t Wide = Params.Ratio == Ratio_3 ? 3 : 2;
  std::size_t Module = 0;
  const auto Put = [&](std::uint8_t Value, std::size_t Count) {
    for (; Count > 0 && Module < Modules.size(); --Count) Modules[Module++] = Value;
  };
  for (std::size_t Index = 0; Index < BitCount; ++Index) {
    Put(1, Bits[Index] ? Wide : 1);
    Put(0, Bits[Index] ? 1 : Wide);
  }
  ModuleCount = static_cast<std::int32_t>(Module);
}
