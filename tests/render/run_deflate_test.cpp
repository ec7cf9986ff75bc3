// The run-only zlib stream of the PNG writer, read back by zlib itself: runs at every
// boundary of deflate's repeat lengths, the checksum's modulus, runs long enough to be
// summed another way, and data without runs; the same fed piece by piece.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <random>
#include <string>
#include <vector>

#include "RunDeflate.h"

namespace {

QByteArray Inflated(const QByteArray& Stream, qsizetype Size) {
  QByteArray Out(Size + 16, '\0');  // room to notice a stream that holds too much
  uLongf Length = static_cast<uLongf>(Out.size());
  const int Result = uncompress(reinterpret_cast<Bytef*>(Out.data()), &Length,
                                reinterpret_cast<const Bytef*>(Stream.constData()),
                                static_cast<uLong>(Stream.size()));
  EXPECT_EQ(Result, Z_OK) << "zlib rejects the stream";
  Out.resize(static_cast<qsizetype>(Length));
  return Out;
}

QByteArray Repeated(char Value, qsizetype Count) { return QByteArray(Count, Value); }

QByteArray Noise(qsizetype Count, unsigned Seed) {
  std::mt19937 Random(Seed);
  QByteArray Bytes;
  for (qsizetype Index = 0; Index < Count; ++Index) Bytes.append(static_cast<char>(Random() & 0xFF));
  return Bytes;
}

TEST(RunDeflate, ZlibReadsBackEveryKindOfData) {
  // Repeats take 3 to 258 bytes: runs (after their first byte) of 1, 2, 3, 258, 259, 260,
  // 261, 516 and 517 bytes end on every kind of remainder. 65521 is Adler-32's modulus.
  const struct {
    const char* Name;
    QByteArray Data;
  } Cases[] = {
      {"empty", QByteArray()},
      {"one byte", QByteArray("\xff", 1)},
      {"every byte value once", [] {
         QByteArray All;
         for (int Byte = 0; Byte < 256; ++Byte) All.append(static_cast<char>(Byte));
         return All;
       }()},
      {"runs around the longest repeat",
       Repeated('a', 2) + Repeated('b', 3) + Repeated('c', 4) + Repeated('\0', 259) + Repeated('d', 260) + Repeated('e', 261) +
           Repeated('f', 262) + Repeated('\x90', 517) + Repeated('g', 518)},
      {"a run past the checksum's modulus", Repeated('\xff', 65521 * 2 + 7) + Repeated('\x01', 70000)},
      {"a run of more than a mebibyte", Repeated('\x7f', (1 << 20) + 5) + Repeated('\x80', 3)},
      {"noise", Noise(100000, 7)},
      {"filtered rows of a barcode", [] {
         QByteArray Rows = QByteArray(1, '\0') + Noise(481, 3);
         for (int Row = 0; Row < 300; ++Row) Rows += QByteArray(1, '\2') + Repeated('\0', 481);
         return Rows;
       }()},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QByteArray Stream = DeflateRuns(Case.Data);
    EXPECT_EQ(Inflated(Stream, Case.Data.size()), Case.Data);
  }
}

TEST(RunDeflate, RunsCostAFewBitsPerRepeat) {
  // 300 rows of 481 zeros with their filter byte: two literals and two repeats per row.
  QByteArray Rows;
  for (int Row = 0; Row < 300; ++Row) Rows += QByteArray(1, '\2') + Repeated('\0', 481);
  const QByteArray Stream = DeflateRuns(Rows);
  EXPECT_LT(Stream.size(), 300 * 8);
  EXPECT_EQ(Inflated(Stream, Rows.size()), Rows);
}


// A piece of data to feed: bytes, or a run given by its length.
struct TPiece {
  QByteArray Bytes;
  int Value = -1;  // a run of this byte when not negative
  std::size_t Count = 0;
};

TPiece RunOf(int Value, std::size_t Count) { return {QByteArray(), Value, Count}; }

// The same data fed in pieces (cut anywhere, runs given by their length) makes the same
// stream as fed at once: a run that spans pieces is one run.
TEST(RunDeflate, PiecesMakeTheStreamOfTheWhole) {
  const struct {
    const char* Name;
    std::vector<TPiece> Pieces;
  } Cases[] = {
      {"a run across two pieces", {{Repeated('a', 100)}, {Repeated('a', 300)}}},
      {"one byte at a time", {{"a"}, {"a"}, {"a"}, {"a"}, {"b"}, {"b"}, {"c"}}},
      {"rows of a barcode, repeats given as runs",
       {{QByteArray(1, '\0') + Noise(481, 9)}, {QByteArray(1, '\2')}, RunOf(0, 481),
        {QByteArray(1, '\2')}, RunOf(0, 481), {QByteArray(1, '\2') + Noise(481, 10)}}},
      {"a run continuing the byte before", {{"xyz"}, RunOf('z', 5), RunOf('z', 1), RunOf('z', 0), {"zz"}}},
      {"a run first", {RunOf('q', 3), {"q"}}},
      {"runs past the checksum's modulus and its summing window",
       {RunOf(0xFF, 70000), RunOf(0xFF, 1100000), RunOf(1, 2), {Noise(10, 11)}, RunOf(7, (1 << 20) + 1)}},
      {"empty pieces", {{QByteArray()}, {"ab"}, {QByteArray()}, RunOf('b', 0), {QByteArray()}}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TRunDeflater Deflater;
    QByteArray Whole;
    for (const TPiece& Piece : Case.Pieces) {
      if (Piece.Value >= 0) {
        Deflater.AddRun(static_cast<unsigned char>(Piece.Value), Piece.Count);
        Whole += QByteArray(static_cast<qsizetype>(Piece.Count), static_cast<char>(Piece.Value));
      } else {
        Deflater.Add(reinterpret_cast<const unsigned char*>(Piece.Bytes.constData()),
                     static_cast<std::size_t>(Piece.Bytes.size()));
        Whole += Piece.Bytes;
      }
    }
    const QByteArray Stream = Deflater.Finish();
    EXPECT_EQ(Inflated(Stream, Whole.size()), Whole);
    EXPECT_EQ(Stream, DeflateRuns(Whole));
  }
}

}  // namespace
