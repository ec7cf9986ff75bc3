#include "RowDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr int ShortestRepeat = 3;
constexpr int LongestRepeat = 258;
constexpr std::size_t Window = 32768;
constexpr int LiteralSymbols = 286;  // 0..255 literals, 256 end of block, 257..285 lengths
constexpr int DistanceSymbols = 30;
constexpr int EndOfBlock = 256;
constexpr int LongestCode = 15;
constexpr int LongestLengthCode = 7;

// RFC 1951, 3.2.5: the first length of each length symbol (257..285) and its extra bits;
// the first distance of each distance symbol (0..29) and its extra bits.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                            15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                              33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// RFC 1951, 3.2.7: the order in which the code length code's lengths are sent.
constexpr std::array<int, 19> LengthCodeOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The length symbol's index (0..28) of each repeat length.
constexpr std::array<std::uint8_t, LongestRepeat + 1> LengthIndex = [] {
  std::array<std::uint8_t, LongestRepeat + 1> Index{};
  for (int Length = ShortestRepeat; Length <= LongestRepeat; ++Length) {
    std::uint8_t At = 28;
    while (LengthBase[At] > Length) --At;
    Index[static_cast<std::size_t>(Length)] = At;
  }
  return Index;
}();

int DistanceIndex(std::size_t Distance) {
  int At = DistanceSymbols - 1;
  while (static_cast<std::size_t>(DistanceBase[static_cast<std::size_t>(At)]) > Distance) --At;
  return At;
}

constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// How many bytes from At on (before End) equal those Distance before them, a word at a
// time; for a distance of 1, the run of the byte before.
std::size_t CommonLength(const std::uint8_t* At, std::size_t Distance, const std::uint8_t* End) {
  const std::uint8_t* const From = At;
  const std::uint8_t* Back = At - Distance;
  while (End - At >= 8) {
    std::uint64_t Ahead;
    std::uint64_t Behind;
    std::memcpy(&Ahead, At, 8);
    std::memcpy(&Behind, Back, 8);
    if (const std::uint64_t Differ = Ahead ^ Behind; Differ != 0) {
      if (LittleEndian) return static_cast<std::size_t>(At - From) + static_cast<std::size_t>(__builtin_ctzll(Differ) / 8);
      break;
    }
    At += 8;
    Back += 8;
  }
  while (At != End && *At == *Back) ++At, ++Back;
  return static_cast<std::size_t>(At - From);
}

// A literal (below 256), or a repeat: its length and whether its distance is the row's.
using TToken = std::uint32_t;
constexpr TToken RepeatFlag = 0x80000000u;
constexpr TToken RowFlag = 1;

struct TParse {
  std::vector<TToken> Tokens;
  std::array<std::uint32_t, LiteralSymbols> LiteralCounts{};
  std::array<std::uint32_t, DistanceSymbols> DistanceCounts{};
};

void AddRepeat(TParse& Parse, std::size_t Length, bool Row, int RowDistanceIndex) {
  while (Length > 0) {
    std::size_t Piece = std::min<std::size_t>(Length, LongestRepeat);
    if (Length > LongestRepeat && Length - LongestRepeat < ShortestRepeat) Piece = Length - ShortestRepeat;
    Parse.Tokens.push_back(RepeatFlag | static_cast<TToken>(Piece) << 1 | (Row ? RowFlag : 0));
    ++Parse.LiteralCounts[257 + LengthIndex[Piece]];
    ++Parse.DistanceCounts[static_cast<std::size_t>(Row ? RowDistanceIndex : 0)];
    Length -= Piece;
  }
}

// How many bytes from At on repeat those a row before, row by row: a row known to repeat
// the one above is taken whole without a comparison.
std::size_t AboveLength(const std::uint8_t* Data, std::size_t Count, std::size_t Stride,
                        const std::vector<bool>* Repeats, std::size_t At) {
  std::size_t Length = 0;
  while (At < Count) {
    const std::size_t RowEnd = std::min((At / Stride + 1) * Stride, Count);
    if (Repeats && At % Stride == 0 && (*Repeats)[At / Stride]) {
      Length += RowEnd - At;
      At = RowEnd;
      continue;
    }
    const std::size_t Same = CommonLength(Data + At, Stride, Data + RowEnd);
    Length += Same;
    At += Same;
    if (At != RowEnd) break;
  }
  return Length;
}

// Greedy: at each byte the longer of the run of the byte before and the repeat of the
// row above, the run when they tie (its distance costs no extra bits).
TParse Parse(const std::uint8_t* Data, std::size_t Count, std::size_t Stride, const std::vector<bool>* Repeats,
             int RowDistanceIndex) {
  TParse Out;
  Out.Tokens.reserve(Count / 16 + 64);
  const bool Rows = Stride > 1 && Stride <= Window;
  const std::uint8_t* const End = Data + Count;
  std::size_t At = 0;
  while (At < Count) {
    // Most bytes of the rows with text are literals: one comparison tells.
    const std::uint8_t Byte = Data[At];
    const std::size_t Run = At >= 1 && Data[At - 1] == Byte ? CommonLength(Data + At, 1, End) : 0;
    const std::size_t Above =
        Rows && At >= Stride && Data[At - Stride] == Byte ? AboveLength(Data, Count, Stride, Repeats, At) : 0;
    const std::size_t Longer = std::max(Run, Above);
    if (Longer >= ShortestRepeat) {
      AddRepeat(Out, Longer, Above > Run, RowDistanceIndex);
      At += Longer;
      continue;
    }
    Out.Tokens.push_back(Byte);
    ++Out.LiteralCounts[Byte];
    ++At;
  }
  Out.Tokens.push_back(EndOfBlock);
  ++Out.LiteralCounts[EndOfBlock];
  return Out;
}

// Huffman code lengths of at most Limit bits for Counts; every symbol counted gets one,
// and at least two symbols do, so that every code is complete.
template <std::size_t N>
std::array<std::uint8_t, N> CodeLengths(std::array<std::uint32_t, N> Counts, int Limit) {
  std::size_t Used = 0;
  for (const std::uint32_t Count : Counts) Used += Count != 0;
  for (std::size_t Symbol = 0; Used < 2; ++Symbol) {
    if (Counts[Symbol] == 0) {
      Counts[Symbol] = 1;
      ++Used;
    }
  }
  std::array<std::uint8_t, N> Lengths{};
  for (;;) {
    // Leaves first, then the nodes merged from them; each node's parent.
    std::vector<std::size_t> Parent(2 * N, 0);
    using TNode = std::pair<std::uint64_t, std::size_t>;
    std::priority_queue<TNode, std::vector<TNode>, std::greater<>> Queue;
    for (std::size_t Symbol = 0; Symbol < N; ++Symbol)
      if (Counts[Symbol] != 0) Queue.push({Counts[Symbol], Symbol});
    std::size_t Next = N;
    while (Queue.size() > 1) {
      const TNode First = Queue.top();
      Queue.pop();
      const TNode Second = Queue.top();
      Queue.pop();
      Parent[First.second] = Next;
      Parent[Second.second] = Next;
      Queue.push({First.first + Second.first, Next++});
    }
    const std::size_t Root = Next - 1;
    int Deepest = 0;
    for (std::size_t Symbol = 0; Symbol < N; ++Symbol) {
      if (Counts[Symbol] == 0) {
        Lengths[Symbol] = 0;
        continue;
      }
      int Depth = 0;
      for (std::size_t Node = Symbol; Node != Root; Node = Parent[Node]) ++Depth;
      Lengths[Symbol] = static_cast<std::uint8_t>(Depth);
      Deepest = std::max(Deepest, Depth);
    }
    if (Deepest <= Limit) return Lengths;
    for (std::uint32_t& Count : Counts)
      if (Count != 0) Count = Count / 2 | 1;  // flatter counts, shallower tree
  }
}

struct TCode {
  std::uint32_t Bits = 0;  // in the order they are written
  int Count = 0;
};

// RFC 1951, 3.2.2: canonical codes from their lengths, reversed for a stream whose bits
// go least significant first.
template <std::size_t N>
std::array<TCode, N> CanonicalCodes(const std::array<std::uint8_t, N>& Lengths) {
  std::array<std::uint32_t, LongestCode + 2> PerLength{};
  for (const std::uint8_t Length : Lengths) ++PerLength[Length];
  PerLength[0] = 0;
  std::array<std::uint32_t, LongestCode + 2> NextCode{};
  std::uint32_t Code = 0;
  for (int Bits = 1; Bits <= LongestCode; ++Bits) {
    Code = (Code + PerLength[static_cast<std::size_t>(Bits - 1)]) << 1;
    NextCode[static_cast<std::size_t>(Bits)] = Code;
  }
  std::array<TCode, N> Codes{};
  for (std::size_t Symbol = 0; Symbol < N; ++Symbol) {
    const int Length = Lengths[Symbol];
    if (Length == 0) continue;
    const std::uint32_t Value = NextCode[static_cast<std::size_t>(Length)]++;
    std::uint32_t Reversed = 0;
    for (int Bit = 0; Bit < Length; ++Bit) Reversed |= ((Value >> Bit) & 1u) << (Length - 1 - Bit);
    Codes[Symbol] = {Reversed, Length};
  }
  return Codes;
}

class TBitWriter {
 public:
  explicit TBitWriter(std::uint8_t* Out) : FOut(Out) {}

  void Put(std::uint32_t Bits, int Count) {
    FBuffer |= std::uint64_t{Bits} << FCount;
    FCount += Count;
    if (FCount >= 32) {
      for (int Byte = 0; Byte < 4; ++Byte) *FOut++ = static_cast<std::uint8_t>(FBuffer >> (8 * Byte));
      FBuffer >>= 32;
      FCount -= 32;
    }
  }
  void Put(TCode Code) { Put(Code.Bits, Code.Count); }
  // The bits still buffered, the last byte filled with zeros; where the writing ended.
  std::uint8_t* Flush() {
    for (; FCount > 0; FCount -= 8, FBuffer >>= 8) *FOut++ = static_cast<std::uint8_t>(FBuffer);
    FCount = 0;
    return FOut;
  }

 private:
  std::uint8_t* FOut;
  std::uint64_t FBuffer = 0;
  int FCount = 0;
};

// RFC 1951, 3.2.7: the code lengths of both alphabets as symbols 0..18, each with the
// value of its extra bits (a repeat of the length before: 16; of zeros: 17 and 18).
struct TLengthSymbol {
  std::uint8_t Symbol;
  std::uint8_t Extra;
};

std::vector<TLengthSymbol> RunLengths(const std::vector<std::uint8_t>& Lengths) {
  std::vector<TLengthSymbol> Symbols;
  for (std::size_t At = 0; At < Lengths.size();) {
    const std::uint8_t Value = Lengths[At];
    std::size_t Run = 1;
    while (At + Run < Lengths.size() && Lengths[At + Run] == Value) ++Run;
    At += Run;
    if (Value == 0) {
      for (; Run >= 11; Run -= std::min<std::size_t>(Run, 138))
        Symbols.push_back({18, static_cast<std::uint8_t>(std::min<std::size_t>(Run, 138) - 11)});
      if (Run >= 3) {
        Symbols.push_back({17, static_cast<std::uint8_t>(Run - 3)});
        Run = 0;
      }
    } else {
      Symbols.push_back({Value, 0});
      --Run;
      for (; Run >= 3; Run -= std::min<std::size_t>(Run, 6))
        Symbols.push_back({16, static_cast<std::uint8_t>(std::min<std::size_t>(Run, 6) - 3)});
    }
    for (; Run > 0; --Run) Symbols.push_back({Value, 0});
  }
  return Symbols;
}

constexpr std::array<int, 19> LengthSymbolExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

}  // namespace

void AppendRowDeflated(QByteArray& Out, const std::uint8_t* Data, std::size_t Count, std::size_t Stride,
                       const std::vector<bool>* Repeats) {
  const int RowDistanceIndex = Stride > 1 && Stride <= Window ? DistanceIndex(Stride) : 0;
  const TParse Parsed = Parse(Data, Count, Stride, Repeats, RowDistanceIndex);
  const auto LiteralLengths = CodeLengths(Parsed.LiteralCounts, LongestCode);
  const auto DistanceLengths = CodeLengths(Parsed.DistanceCounts, LongestCode);
  const auto LiteralCodes = CanonicalCodes(LiteralLengths);
  const auto DistanceCodes = CanonicalCodes(DistanceLengths);

  std::size_t Literals = LiteralSymbols;
  while (LiteralLengths[Literals - 1] == 0) --Literals;
  std::size_t Distances = DistanceSymbols;
  while (DistanceLengths[Distances - 1] == 0) --Distances;
  std::vector<std::uint8_t> Lengths(LiteralLengths.begin(), LiteralLengths.begin() + static_cast<std::ptrdiff_t>(Literals));
  Lengths.insert(Lengths.end(), DistanceLengths.begin(), DistanceLengths.begin() + static_cast<std::ptrdiff_t>(Distances));
  const std::vector<TLengthSymbol> LengthSymbols = RunLengths(Lengths);
  std::array<std::uint32_t, 19> LengthCounts{};
  for (const TLengthSymbol& Symbol : LengthSymbols) ++LengthCounts[Symbol.Symbol];
  const auto LengthLengths = CodeLengths(LengthCounts, LongestLengthCode);
  const auto LengthCodes = CanonicalCodes(LengthLengths);
  std::size_t Sent = LengthCodeOrder.size();
  while (Sent > 4 && LengthLengths[static_cast<std::size_t>(LengthCodeOrder[Sent - 1])] == 0) --Sent;

  // At most 48 bits a token (a 15-bit length code with 5 extra bits, a 15-bit distance
  // code with 13), the header's few hundred bytes, the checksum.
  const qsizetype Start = Out.size();
  Out.resize(Start + static_cast<qsizetype>(Parsed.Tokens.size() * 6 + LengthSymbols.size() * 2 + 128));
  auto* const Begin = reinterpret_cast<std::uint8_t*>(Out.data() + Start);
  Begin[0] = 0x78;  // deflate, 32 KiB window
  Begin[1] = 0x01;  // 0x7801 is a multiple of 31
  TBitWriter Bits(Begin + 2);
  Bits.Put(0b101, 3);  // the final block, dynamic codes
  Bits.Put(static_cast<std::uint32_t>(Literals - 257), 5);
  Bits.Put(static_cast<std::uint32_t>(Distances - 1), 5);
  Bits.Put(static_cast<std::uint32_t>(Sent - 4), 4);
  for (std::size_t Index = 0; Index < Sent; ++Index)
    Bits.Put(LengthLengths[static_cast<std::size_t>(LengthCodeOrder[Index])], 3);
  for (const TLengthSymbol& Symbol : LengthSymbols) {
    Bits.Put(LengthCodes[Symbol.Symbol]);
    if (const int Extra = LengthSymbolExtra[Symbol.Symbol]) Bits.Put(Symbol.Extra, Extra);
  }
  const TCode RowDistance = DistanceCodes[static_cast<std::size_t>(RowDistanceIndex)];
  const int RowExtraBits = DistanceExtra[static_cast<std::size_t>(RowDistanceIndex)];
  const auto RowExtra = static_cast<std::uint32_t>(Stride - static_cast<std::size_t>(DistanceBase[static_cast<std::size_t>(RowDistanceIndex)]));
  for (const TToken Token : Parsed.Tokens) {
    if ((Token & RepeatFlag) == 0) {
      Bits.Put(LiteralCodes[Token]);
      continue;
    }
    const auto Length = static_cast<std::size_t>((Token & ~RepeatFlag) >> 1);
    const std::size_t Index = LengthIndex[Length];
    Bits.Put(LiteralCodes[257 + Index]);
    if (const int Extra = LengthExtra[Index]) Bits.Put(static_cast<std::uint32_t>(Length) - static_cast<std::uint32_t>(LengthBase[Index]), Extra);
    if (Token & RowFlag) {
      Bits.Put(RowDistance);
      if (RowExtraBits) Bits.Put(RowExtra, RowExtraBits);
    } else {
      Bits.Put(DistanceCodes[0]);
    }
  }
  std::uint8_t* End = Bits.Flush();
  const std::uint32_t Checksum = libdeflate_adler32(1, Data, Count);
  for (int Shift = 24; Shift >= 0; Shift -= 8) *End++ = static_cast<std::uint8_t>(Checksum >> Shift);
  Out.resize(Start + static_cast<qsizetype>(End - Begin));
}
