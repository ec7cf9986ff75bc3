// A zlib stream for data made of runs, written directly: a barcode's PNG rows after the
// "up" filter are zeros for every row that repeats the one above, and runs of one byte
// elsewhere. zlib's own run-only strategy still looks at every byte twice (to match and to
// checksum) and took most of a batch's time; here a run costs a few word comparisons and
// one code, and the checksum of a run is computed from its length.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// A zlib stream (RFC 1950) of one deflate block with the fixed codes (RFC 1951): literals,
// and repeats of the byte before (distance 1) for runs of three bytes or more, fed piece
// by piece. A run may span pieces, and a run given by its length (a PNG row that repeats
// the one above is its filter byte and a run of zeros) is neither written out nor read.
class TRunDeflater {
 public:
  TRunDeflater();

  void Add(const unsigned char* Data, std::size_t Count);
  void AddByte(unsigned char Value) { Add(&Value, 1); }
  // Count bytes of Value.
  void AddRun(unsigned char Value, std::size_t Count);
  // The stream, with its end-of-block code and checksum; nothing may be added after it.
  QByteArray Finish();

 private:
  // Room for Bits more bits of the stream.
  void Reserve(std::size_t Bits);

  QByteArray FOut;
  unsigned char* FData = nullptr;  // FOut's bytes
  std::size_t FAt = 0;             // bytes of FOut written
  std::uint64_t FBuffer = 0;  // bits not yet written to FOut, the first in the lowest bit
  int FCount = 0;             // bits in FBuffer
  bool FAny = false;
  unsigned char FLast = 0;  // the last byte added, when FAny
  std::size_t FRun = 0;     // bytes equal to FLast after its literal, not written yet
  // Adler-32's sums, reduced by its modulus only now and then.
  std::uint64_t FAdlerA = 1;
  std::uint64_t FAdlerB = 0;
  std::size_t FUnreduced = 0;  // bytes summed since the last reduction
};

// Data as one such stream.
QByteArray DeflateRuns(const QByteArray& Data);
