#include "RunDeflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t AdlerModulus = 65521;
constexpr int ShortestRun = 3;
constexpr int LongestRun = 258;

// Lengths 3..258 as deflate codes 257..285: the first length of each code and its number
// of extra bits.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                            15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A code as it goes into the stream: its bits in the order they are written.
struct TCode {
  std::uint32_t Bits = 0;
  int Count = 0;
};

// Huffman codes go most significant bit first into a stream that is otherwise packed
// least significant bit first.
constexpr std::uint32_t Reversed(std::uint32_t Code, int Count) {
  std::uint32_t Result = 0;
  for (int Bit = 0; Bit < Count; ++Bit) Result |= ((Code >> Bit) & 1u) << (Count - 1 - Bit);
  return Result;
}

// The fixed literal/length code of Symbol (0..287).
constexpr TCode SymbolCode(int Symbol) {
  if (Symbol < 144) return {Reversed(0x30u + static_cast<std::uint32_t>(Symbol), 8), 8};
  if (Symbol < 256) return {Reversed(0x190u + static_cast<std::uint32_t>(Symbol - 144), 9), 9};
  if (Symbol < 280) return {Reversed(static_cast<std::uint32_t>(Symbol - 256), 7), 7};
  return {Reversed(0xC0u + static_cast<std::uint32_t>(Symbol - 280), 8), 8};
}

constexpr int EndOfBlock = 256;

constexpr std::array<TCode, 257> LiteralCodes = [] {
  std::array<TCode, 257> Codes{};
  for (int Symbol = 0; Symbol <= EndOfBlock; ++Symbol)
    Codes[static_cast<std::size_t>(Symbol)] = SymbolCode(Symbol);
  return Codes;
}();

// A repeat of each length at distance 1: the length's code, its extra bits and the
// distance's code (five zero bits).
constexpr std::array<TCode, LongestRun + 1> RepeatCodes = [] {
  std::array<TCode, LongestRun + 1> Codes{};
  for (int Length = ShortestRun; Length <= LongestRun; ++Length) {
    std::size_t Index = LengthBase.size() - 1;
    while (LengthBase[Index] > Length) --Index;
    const TCode Symbol = SymbolCode(257 + static_cast<int>(Index));
    const int Extra = LengthExtra[Index];
    const auto ExtraBits = static_cast<std::uint32_t>(Length - LengthBase[Index]);
    Codes[static_cast<std::size_t>(Length)] = {Symbol.Bits | ExtraBits << Symbol.Count,
                                               Symbol.Count + Extra + 5};
  }
  return Codes;
}();

// Bits least significant first, as deflate packs them, into memory reserved beforehand.
class TBitWriter {
 public:
  explicit TBitWriter(unsigned char* Out) : FOut(Out) {}

  void Put(TCode Code) {
    FBuffer |= std::uint64_t{Code.Bits} << FCount;
    FCount += Code.Count;
    if (FCount >= 32) {
      for (int Byte = 0; Byte < 4; ++Byte) *FOut++ = static_cast<unsigned char>(FBuffer >> (8 * Byte));
      FBuffer >>= 32;
      FCount -= 32;
    }
  }
  // Writes out the last bits; returns where the stream ends.
  unsigned char* Finish() {
    for (; FCount > 0; FCount -= 8, FBuffer >>= 8) *FOut++ = static_cast<unsigned char>(FBuffer);
    FCount = 0;
    return FOut;
  }

 private:
  unsigned char* FOut;
  std::uint64_t FBuffer = 0;
  int FCount = 0;
};

// The number of bytes from From on (before End) equal to Value, a word at a time.
std::size_t RunLength(const unsigned char* From, const unsigned char* End, unsigned char Value) {
  const unsigned char* At = From;
  const std::uint64_t Pattern = Value * 0x0101010101010101ull;
  while (End - At >= 8) {
    std::uint64_t Word;
    std::memcpy(&Word, At, sizeof Word);
    if (Word != Pattern) break;
    At += 8;
  }
  while (At != End && *At == Value) ++At;
  return static_cast<std::size_t>(At - From);
}

// Adler-32 (RFC 1950), with runs added by their length.
class TAdler {
  static constexpr std::size_t ShortRun = std::size_t{1} << 20;

 public:
  void Add(unsigned char Byte) {
    FA += Byte;
    if (FA >= AdlerModulus) FA -= AdlerModulus;
    FB += FA;
    if (FB >= AdlerModulus) FB -= AdlerModulus;
  }
  // Count bytes of Value: A grows by Count * Value, B by Count * A + Value * Count * (Count + 1) / 2.
  void AddRun(unsigned char Value, std::size_t Count) {
    if (Count == 0) return;
    if (Count < ShortRun) {  // no product below can overflow
      const std::uint64_t Triangle = std::uint64_t{Count} * (Count + 1) / 2;
      FB = static_cast<std::uint32_t>((FB + Count * std::uint64_t{FA} + Value * Triangle) % AdlerModulus);
      FA = static_cast<std::uint32_t>((FA + Count * std::uint64_t{Value}) % AdlerModulus);
      return;
    }
    const std::uint64_t N = Count % AdlerModulus;
    const std::uint64_t Triangle = (std::uint64_t{Count} % (2 * AdlerModulus)) *
                                   ((std::uint64_t{Count} + 1) % (2 * AdlerModulus)) / 2 %
                                   AdlerModulus;
    FB = static_cast<std::uint32_t>((FB + N * FA + Value * Triangle) % AdlerModulus);
    FA = static_cast<std::uint32_t>((FA + N * Value) % AdlerModulus);
  }
  std::uint32_t Value() const { return FB << 16 | FA; }

 private:
  std::uint32_t FA = 1;
  std::uint32_t FB = 0;
};

}  // namespace

QByteArray DeflateRuns(const QByteArray& Data) {
  // At most nine bits a byte, with room for the header, the block's codes and the checksum.
  QByteArray Out(Data.size() / 8 * 9 + 64, '\0');
  auto* const Start = reinterpret_cast<unsigned char*>(Out.data());
  Start[0] = 0x78;  // deflate, 32 KiB window
  Start[1] = 0x01;  // fastest; 0x7801 is a multiple of 31
  TBitWriter Writer(Start + 2);
  Writer.Put({0b011, 3});  // the final block, with the fixed codes
  TAdler Adler;
  const auto* const Begin = reinterpret_cast<const unsigned char*>(Data.constData());
  const unsigned char* const End = Begin + Data.size();
  for (const unsigned char* At = Begin; At != End;) {
    const unsigned char Byte = *At;
    Writer.Put(LiteralCodes[Byte]);
    Adler.Add(Byte);
    ++At;
    std::size_t Run = RunLength(At, End, Byte);
    Adler.AddRun(Byte, Run);
    At += Run;
    while (Run >= ShortestRun) {
      // A remainder of one or two bytes, too short to repeat, is left only where the run
      // ends.
      std::size_t Length = std::min<std::size_t>(Run, LongestRun);
      if (Run > LongestRun && Run - LongestRun < ShortestRun) Length = Run - ShortestRun;
      Writer.Put(RepeatCodes[Length]);
      Run -= Length;
    }
    for (; Run > 0; --Run) Writer.Put(LiteralCodes[Byte]);
  }
  Writer.Put(LiteralCodes[EndOfBlock]);
  unsigned char* Tail = Writer.Finish();
  const std::uint32_t Checksum = Adler.Value();
  for (int Shift = 24; Shift >= 0; Shift -= 8) *Tail++ = static_cast<unsigned char>(Checksum >> Shift);
  Out.resize(static_cast<qsizetype>(Tail - Start));
  return Out;
}
