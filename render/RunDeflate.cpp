#include "RunDeflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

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

constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The number of bytes from From on (before End) equal to Value, a word at a time. Most
// runs in the rows with text are a few bytes long: the first word that differs tells
// where by its lowest set bit, on a processor that stores the first byte lowest.
std::size_t RunLength(const unsigned char* From, const unsigned char* End, unsigned char Value) {
  const unsigned char* At = From;
  const std::uint64_t Pattern = Value * 0x0101010101010101ull;
  while (End - At >= 8) {
    std::uint64_t Word;
    std::memcpy(&Word, At, sizeof Word);
    const std::uint64_t Differ = Word ^ Pattern;
    if (Differ != 0) {
      if (LittleEndian) return static_cast<std::size_t>(At - From) + __builtin_ctzll(Differ) / 8;
      break;
    }
    At += 8;
  }
  while (At != End && *At == Value) ++At;
  return static_cast<std::size_t>(At - From);
}

// Adler-32's sums (RFC 1950) are kept unreduced for this many bytes at most: each sum
// then stays far below 2^64 (A below 2^29, B below 2^50, a run's own part of B below 2^48).
constexpr std::size_t UnreducedBytes = std::size_t{1} << 20;

// The most bits a literal or a repeat's code with its extra bits and distance takes.
constexpr std::size_t LongestCodeBits = 18;
// Room for the codes and the closing bytes beyond what a call reserves.
constexpr std::size_t SpareBytes = 16;

// The bits of the stream, least significant first as deflate packs them, kept in locals
// while a piece is encoded: kept in the deflater's members, every byte written through
// the output pointer could change them as far as the compiler knows, and each would be
// read again from memory.
struct TSink {
  unsigned char* Out;
  std::uint64_t Buffer;
  int Count;

  void Put(TCode Code) {
    Buffer |= std::uint64_t{Code.Bits} << Count;
    Count += Code.Count;
    if (Count >= 32) {
      for (int Byte = 0; Byte < 4; ++Byte) *Out++ = static_cast<unsigned char>(Buffer >> (8 * Byte));
      Buffer >>= 32;
      Count -= 32;
    }
  }

  // Run bytes equal to the byte before, as repeats at distance 1; a remainder of one or
  // two bytes, too short to repeat, is left only where the run ends.
  void PutRun(unsigned char Value, std::size_t Run) {
    while (Run >= ShortestRun) {
      std::size_t Length = std::min<std::size_t>(Run, LongestRun);
      if (Run > LongestRun && Run - LongestRun < ShortestRun) Length = Run - ShortestRun;
      Put(RepeatCodes[Length]);
      Run -= Length;
    }
    for (; Run > 0; --Run) Put(LiteralCodes[Value]);
  }
};

// Adler-32's sums (RFC 1950), reduced by its modulus only now and then.
struct TSums {
  std::uint64_t A;
  std::uint64_t B;
  std::size_t Unreduced;

  void Reduce() {
    A %= AdlerModulus;
    B %= AdlerModulus;
    Unreduced = 0;
  }
  void Add(unsigned char Byte) {
    if (++Unreduced > UnreducedBytes) Reduce();
    A += Byte;
    B += A;
  }
  // Count bytes of Value: A grows by Count * Value, B by Count * A + Value * Count *
  // (Count + 1) / 2.
  void AddRun(unsigned char Value, std::size_t Count) {
    if (Unreduced + Count > UnreducedBytes) {
      Reduce();
      if (Count > UnreducedBytes) {  // each factor reduced first
        const std::uint64_t N = Count % AdlerModulus;
        const std::uint64_t Triangle = (std::uint64_t{Count} % (2 * AdlerModulus)) *
                                       ((std::uint64_t{Count} + 1) % (2 * AdlerModulus)) / 2 %
                                       AdlerModulus;
        B = (B + N * A + Value * Triangle) % AdlerModulus;
        A = (A + N * Value) % AdlerModulus;
        return;
      }
    }
    B += Count * A + Value * (std::uint64_t{Count} * (Count + 1) / 2);
    A += Count * std::uint64_t{Value};
    Unreduced += Count;
  }
};

}  // namespace

TRunDeflater::TRunDeflater() {
  Reserve(64);
  FData[0] = 0x78;  // deflate, 32 KiB window
  FData[1] = 0x01;  // fastest; 0x7801 is a multiple of 31
  FAt = 2;
  TSink Sink{FData + FAt, FBuffer, FCount};
  Sink.Put({0b011, 3});  // the final block, with the fixed codes
  FAt = static_cast<std::size_t>(Sink.Out - FData);
  FBuffer = Sink.Buffer;
  FCount = Sink.Count;
}

void TRunDeflater::Reserve(std::size_t Bits) {
  const std::size_t Needed = FAt + Bits / 8 + SpareBytes;
  if (Needed <= static_cast<std::size_t>(FOut.size())) return;
  FOut.resize(static_cast<qsizetype>(std::max(Needed, 2 * static_cast<std::size_t>(FOut.size()))));
  FData = reinterpret_cast<unsigned char*>(FOut.data());
}

void TRunDeflater::Add(const unsigned char* Data, std::size_t Count) {
  // The run still due, and every byte of Data at most a literal's nine bits: a repeat
  // takes fewer bits than the bytes it stands for would as literals.
  Reserve((FRun / ShortestRun + 3) * LongestCodeBits + 9 * Count);
  TSink Sink{FData + FAt, FBuffer, FCount};
  TSums Sums{FAdlerA, FAdlerB, FUnreduced};
  bool Any = FAny;
  unsigned char Last = FLast;
  std::size_t Pending = FRun;
  const unsigned char* At = Data;
  const unsigned char* const End = Data + Count;
  while (At != End) {
    if (Any && *At == Last) {
      const std::size_t Run = RunLength(At, End, Last);
      Sums.AddRun(Last, Run);
      Pending += Run;
      At += Run;
      continue;
    }
    if (Pending != 0) {
      Sink.PutRun(Last, Pending);
      Pending = 0;
    }
    Last = *At++;
    Any = true;
    Sink.Put(LiteralCodes[Last]);
    Sums.Add(Last);
  }
  FAt = static_cast<std::size_t>(Sink.Out - FData);
  FBuffer = Sink.Buffer;
  FCount = Sink.Count;
  FAdlerA = Sums.A;
  FAdlerB = Sums.B;
  FUnreduced = Sums.Unreduced;
  FAny = Any;
  FLast = Last;
  FRun = Pending;
}

void TRunDeflater::AddRun(unsigned char Value, std::size_t Count) {
  if (Count == 0) return;
  if (!FAny || Value != FLast) {
    AddByte(Value);
    --Count;
  }
  TSums Sums{FAdlerA, FAdlerB, FUnreduced};
  Sums.AddRun(Value, Count);
  FAdlerA = Sums.A;
  FAdlerB = Sums.B;
  FUnreduced = Sums.Unreduced;
  FRun += Count;
}

QByteArray TRunDeflater::Finish() {
  Reserve((FRun / ShortestRun + 3) * LongestCodeBits + 64);
  TSink Sink{FData + FAt, FBuffer, FCount};
  Sink.PutRun(FLast, FRun);
  FRun = 0;
  Sink.Put(LiteralCodes[EndOfBlock]);
  for (; Sink.Count > 0; Sink.Count -= 8, Sink.Buffer >>= 8)
    *Sink.Out++ = static_cast<unsigned char>(Sink.Buffer);
  TSums Sums{FAdlerA, FAdlerB, FUnreduced};
  Sums.Reduce();
  const auto Checksum = static_cast<std::uint32_t>(Sums.B << 16 | Sums.A);
  for (int Shift = 24; Shift >= 0; Shift -= 8) *Sink.Out++ = static_cast<unsigned char>(Checksum >> Shift);
  FOut.resize(static_cast<qsizetype>(Sink.Out - FData));
  return std::move(FOut);
}

QByteArray DeflateRuns(const QByteArray& Data) {
  TRunDeflater Deflater;
  Deflater.Add(reinterpret_cast<const unsigned char*>(Data.constData()),
               static_cast<std::size_t>(Data.size()));
  return Deflater.Finish();
}
