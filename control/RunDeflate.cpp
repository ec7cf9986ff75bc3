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

// Bits least significant first, as deflate packs them.
class TBitWriter {
 public:
  explicit TBitWriter(QByteArray& Out) : FOut(Out) {}

  void Put(std::uint32_t Bits, int Count) {
    FBuffer |= std::uint64_t{Bits} << FCount;
    FCount += Count;
    while (FCount >= 8) {
      FOut.append(static_cast<char>(FBuffer & 0xFF));
      FBuffer >>= 8;
      FCount -= 8;
    }
  }
  // A Huffman code goes most significant bit first.
  void PutCode(std::uint32_t Code, int Count) {
    std::uint32_t Reversed = 0;
    for (int Bit = 0; Bit < Count; ++Bit) Reversed |= ((Code >> Bit) & 1u) << (Count - 1 - Bit);
    Put(Reversed, Count);
  }
  void Flush() {
    if (FCount > 0) FOut.append(static_cast<char>(FBuffer & 0xFF));
    FBuffer = 0;
    FCount = 0;
  }

 private:
  QByteArray& FOut;
  std::uint64_t FBuffer = 0;
  int FCount = 0;
};

// The fixed literal/length code of Symbol (0..287).
void PutSymbol(TBitWriter& Writer, int Symbol) {
  if (Symbol < 144) {
    Writer.PutCode(0x30u + static_cast<std::uint32_t>(Symbol), 8);
  } else if (Symbol < 256) {
    Writer.PutCode(0x190u + static_cast<std::uint32_t>(Symbol - 144), 9);
  } else if (Symbol < 280) {
    Writer.PutCode(static_cast<std::uint32_t>(Symbol - 256), 7);
  } else {
    Writer.PutCode(0xC0u + static_cast<std::uint32_t>(Symbol - 280), 8);
  }
}

// A repeat of Length (3..258) bytes at distance 1.
void PutRepeat(TBitWriter& Writer, int Length) {
  int Code = static_cast<int>(LengthBase.size()) - 1;
  while (LengthBase[static_cast<std::size_t>(Code)] > Length) --Code;
  PutSymbol(Writer, 257 + Code);
  const int Extra = LengthExtra[static_cast<std::size_t>(Code)];
  if (Extra > 0)
    Writer.Put(static_cast<std::uint32_t>(Length - LengthBase[static_cast<std::size_t>(Code)]), Extra);
  Writer.PutCode(0, 5);  // distance 1
}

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
 public:
  void Add(unsigned char Byte) {
    FA += Byte;
    if (FA >= AdlerModulus) FA -= AdlerModulus;
    FB += FA;
    if (FB >= AdlerModulus) FB -= AdlerModulus;
  }
  // Count bytes of Value: A grows by Count * Value, B by Count * A + Value * Count * (Count + 1) / 2.
  void AddRun(unsigned char Value, std::size_t Count) {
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
  QByteArray Out;
  Out.reserve(Data.size() / 16 + 64);
  Out.append(static_cast<char>(0x78));  // deflate, 32 KiB window
  Out.append(static_cast<char>(0x01));  // fastest; 0x7801 is a multiple of 31
  TBitWriter Writer(Out);
  Writer.Put(1, 1);  // the final block
  Writer.Put(1, 2);  // fixed codes
  TAdler Adler;
  const auto* const Begin = reinterpret_cast<const unsigned char*>(Data.constData());
  const unsigned char* const End = Begin + Data.size();
  for (const unsigned char* At = Begin; At != End;) {
    const unsigned char Byte = *At;
    PutSymbol(Writer, Byte);
    Adler.Add(Byte);
    ++At;
    std::size_t Run = RunLength(At, End, Byte);
    Adler.AddRun(Byte, Run);
    At += Run;
    while (Run >= ShortestRun) {
      // A remainder of one or two bytes, too short to repeat, is left shorter than three
      // only where the run ends.
      std::size_t Length = std::min<std::size_t>(Run, LongestRun);
      if (Run > LongestRun && Run - LongestRun < ShortestRun) Length = Run - ShortestRun;
      PutRepeat(Writer, static_cast<int>(Length));
      Run -= Length;
    }
    for (; Run > 0; --Run) PutSymbol(Writer, Byte);
  }
  PutSymbol(Writer, 256);  // end of block
  Writer.Flush();
  const std::uint32_t Checksum = Adler.Value();
  for (int Shift = 24; Shift >= 0; Shift -= 8) Out.append(static_cast<char>(Checksum >> Shift));
  return Out;
}
