// The row writer of the PNG files, read back by zlib itself: runs and row repeats at every
// boundary of deflate's repeat lengths, rows at the edges of its distance codes and beyond
// its window, data without repeats, and symbol counts skewed enough that an unlimited
// Huffman code would be deeper than deflate allows.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RowDeflate.h"

namespace {

QByteArray Deflated(const std::vector<std::uint8_t>& Data, std::size_t Stride) {
  QByteArray Stream("before");  // appended to what is there
  AppendRowDeflated(Stream, Data.data(), Data.size(), Stride);
  EXPECT_TRUE(Stream.startsWith("before"));
  return Stream.mid(6);
}

std::vector<std::uint8_t> Inflated(const QByteArray& Stream, std::size_t Size) {
  std::vector<std::uint8_t> Out(Size + 16);  // room to notice a stream that holds too much
  uLongf Length = static_cast<uLongf>(Out.size());
  const int Result = uncompress(Out.data(), &Length, reinterpret_cast<const Bytef*>(Stream.constData()),
                                static_cast<uLong>(Stream.size()));
  EXPECT_EQ(Result, Z_OK) << "zlib rejects the stream";
  Out.resize(Length);
  return Out;
}

std::vector<std::uint8_t> Noise(std::size_t Count, unsigned Seed) {
  std::mt19937 Random(Seed);
  std::vector<std::uint8_t> Bytes(Count);
  for (auto& Byte : Bytes) Byte = static_cast<std::uint8_t>(Random());
  return Bytes;
}

// Rows of Stride bytes: a noisy first row, then copies of it with a few bytes changed now
// and then, as a barcode's rows with text are.
std::vector<std::uint8_t> Rows(std::size_t Stride, std::size_t Count, unsigned Seed) {
  std::mt19937 Random(Seed);
  std::vector<std::uint8_t> Bytes = Noise(Stride, Seed);
  for (std::size_t Row = 1; Row < Count; ++Row) {
    Bytes.insert(Bytes.end(), Bytes.end() - static_cast<std::ptrdiff_t>(Stride), Bytes.end());
    if (Random() % 4 == 0) Bytes[Bytes.size() - 1 - Random() % Stride] ^= 0x5A;
  }
  return Bytes;
}

std::vector<std::uint8_t> RunOf(std::size_t Count, std::uint8_t Value, std::uint8_t Before = 7) {
  std::vector<std::uint8_t> Bytes(Count + 2, Value);
  Bytes.front() = Before;
  Bytes.back() = Before;
  return Bytes;
}

TEST(RowDeflate, ZlibReadsBackEveryKindOfData) {
  // Runs after their first byte of 2, 3, 258, 259, 260, 261, 516 and 517 bytes end on every
  // kind of remainder of deflate's 3..258-byte repeats. Rows are at distance 2 (no extra
  // bits), 4 and 5 (either side of a distance code's edge), 32768 (the window's last) and
  // 32769 (beyond it).
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Data;
    std::size_t Stride;
  } Cases[] = {
      {"nothing", {}, 60},
      {"one byte", {42}, 60},
      {"a run of 3", RunOf(3, 0), 60},
      {"a run of 4", RunOf(4, 0), 60},
      {"a run of 259", RunOf(259, 0xFF), 1000},
      {"a run of 260", RunOf(260, 0xFF), 1000},
      {"a run of 261", RunOf(261, 0xFF), 1000},
      {"a run of 262", RunOf(262, 0xFF), 1000},
      {"a run of 517", RunOf(517, 0), 1000},
      {"a run of 518", RunOf(518, 0), 1000},
      {"a long run", RunOf(200000, 0), 60},
      {"noise", Noise(5000, 3), 60},
      {"rows of 2", Rows(2, 500, 1), 2},
      {"rows of 4", Rows(4, 500, 2), 4},
      {"rows of 5", Rows(5, 500, 3), 5},
      {"rows of 60", Rows(60, 331, 4), 60},
      {"rows of 1101", Rows(1101, 40, 5), 1101},
      {"rows of 32768", Rows(32768, 4, 6), 32768},
      {"rows of 32769", Rows(32769, 4, 7), 32769},
      {"rows of 60 read as one row", Rows(60, 50, 8), 1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Inflated(Deflated(Case.Data, Case.Stride), Case.Data.size()), Case.Data);
  }
}

TEST(RowDeflate, RowsKnownToRepeatGiveTheStreamOfRowsCompared) {
  for (const std::size_t Stride : {std::size_t{2}, std::size_t{60}, std::size_t{1101}}) {
    SCOPED_TRACE(Stride);
    std::vector<std::uint8_t> Data = Rows(Stride, 300, 12);
    Data.resize(Data.size() - Stride / 2);  // a last row cut short
    std::vector<bool> Repeats((Data.size() + Stride - 1) / Stride);
    std::size_t Known = 0;
    for (std::size_t Row = 1; Row < Repeats.size(); ++Row) {
      const std::size_t Length = std::min(Stride, Data.size() - Row * Stride);
      Repeats[Row] = std::equal(Data.begin() + static_cast<std::ptrdiff_t>(Row * Stride),
                                Data.begin() + static_cast<std::ptrdiff_t>(Row * Stride + Length),
                                Data.begin() + static_cast<std::ptrdiff_t>((Row - 1) * Stride)) &&
                     Length == Stride;
      Known += Repeats[Row];
    }
    ASSERT_GT(Known, Repeats.size() / 2);
    QByteArray Told;
    AppendRowDeflated(Told, Data.data(), Data.size(), Stride, &Repeats);
    EXPECT_EQ(Told, Deflated(Data, Stride));
    EXPECT_EQ(Inflated(Told, Data.size()), Data);
  }
}

TEST(RowDeflate, SkewedCountsStayWithinFifteenBitCodes) {
  // Byte k about Fibonacci(k) times: a Huffman code made without a limit would give the
  // rarest bytes codes of over 20 bits. Shuffled so that few bytes repeat their neighbour.
  std::vector<std::uint8_t> Data;
  std::uint32_t Previous = 1;
  std::uint32_t Count = 1;
  for (std::uint8_t Byte = 0; Byte < 26; ++Byte) {
    Data.insert(Data.end(), Count, Byte);
    const std::uint32_t Next = Previous + Count;
    Previous = Count;
    Count = Next;
  }
  std::shuffle(Data.begin(), Data.end(), std::mt19937(11));
  EXPECT_EQ(Inflated(Deflated(Data, 1000), Data.size()), Data);
}

TEST(RowDeflate, RepeatedRowsCostAFewBitsEach) {
  // 330 rows of 60 bytes repeating the first: 77 repeats of 258 bytes at the row's distance,
  // about a byte each, where runs of the byte before would take a repeat or a literal for
  // every run of equal bytes in every row.
  const std::vector<std::uint8_t> First = Rows(60, 1, 9);
  std::vector<std::uint8_t> Data = First;
  for (int Row = 1; Row < 331; ++Row) Data.insert(Data.end(), First.begin(), First.end());
  const QByteArray Stream = Deflated(Data, 60);
  EXPECT_EQ(Inflated(Stream, Data.size()), Data);
  EXPECT_LT(Stream.size() - Deflated(First, 60).size(), 100);
}

}  // namespace
