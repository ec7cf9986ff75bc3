#include "PngDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <string>

#include "BarLL.h"
#include "RowDeflate.h"
#include "RunDeflate.h"

namespace {

constexpr int ZlibLevels = 9;
constexpr int LibdeflateLevels = 12;

struct TLibdeflateFree {
  void operator()(libdeflate_compressor* Compressor) const { libdeflate_free_compressor(Compressor); }
};
using TLibdeflate = std::unique_ptr<libdeflate_compressor, TLibdeflateFree>;

libdeflate_compressor& LibdeflateAt(int Level) {
  thread_local std::array<TLibdeflate, LibdeflateLevels + 1> Compressors;
  TLibdeflate& Compressor = Compressors[static_cast<std::size_t>(Level)];
  if (!Compressor) {
    Compressor.reset(libdeflate_alloc_compressor(Level));
    if (!Compressor) throw EOverflow("Cannot encode image: out of memory");
  }
  return *Compressor;
}

// One zlib stream, reset for each picture rather than set up again.
class TZlibStream {
 public:
  TZlibStream(int Level, int Strategy) {
    if (deflateInit2(&FStream, Level, Z_DEFLATED, MAX_WBITS, 8, Strategy) != Z_OK)
      throw EOverflow("Cannot encode image: out of memory");
  }
  ~TZlibStream() { deflateEnd(&FStream); }
  TZlibStream(const TZlibStream&) = delete;
  TZlibStream& operator=(const TZlibStream&) = delete;

  void Append(QByteArray& Out, const std::uint8_t* Data, std::size_t Count) {
    deflateReset(&FStream);
    const qsizetype At = Out.size();
    const uLong Bound = deflateBound(&FStream, static_cast<uLong>(Count));
    Out.resize(At + static_cast<qsizetype>(Bound));
    FStream.next_in = const_cast<Bytef*>(Data);  // zlib's interface predates const
    FStream.avail_in = static_cast<uInt>(Count);
    FStream.next_out = reinterpret_cast<Bytef*>(Out.data() + At);
    FStream.avail_out = static_cast<uInt>(Bound);
    if (deflate(&FStream, Z_FINISH) != Z_STREAM_END)
      throw EOverflow("Cannot encode image: zlib failed");
    Out.resize(At + static_cast<qsizetype>(FStream.total_out));
  }

 private:
  z_stream FStream{};
};

TZlibStream& ZlibAt(int Level, bool Rle) {
  thread_local std::array<std::unique_ptr<TZlibStream>, 2 * (ZlibLevels + 1)> Streams;
  auto& Stream = Streams[static_cast<std::size_t>(Level + (Rle ? ZlibLevels + 1 : 0))];
  if (!Stream) Stream = std::make_unique<TZlibStream>(Level, Rle ? Z_RLE : Z_DEFAULT_STRATEGY);
  return *Stream;
}

void RequireLevel(int Level, int Highest) {
  if (Level < 1 || Level > Highest)
    throw EOverflow("Cannot encode image: no compression level " + std::to_string(Level));
}

}  // namespace

void AppendDeflated(QByteArray& Out, const std::uint8_t* Data, std::size_t Count, std::size_t Stride,
                    const std::vector<bool>& Repeats, TPngCompressor Compressor, int Level) {
  switch (Compressor) {
    case TPngCompressor::Rows:
      AppendRowDeflated(Out, Data, Count, Stride, &Repeats);
      return;
    case TPngCompressor::Runs: {
      TRunDeflater Deflater;
      Deflater.Add(Data, Count);
      Out.append(Deflater.Finish());
      return;
    }
    case TPngCompressor::Zlib:
    case TPngCompressor::ZlibRle:
      RequireLevel(Level, ZlibLevels);
      ZlibAt(Level, Compressor == TPngCompressor::ZlibRle).Append(Out, Data, Count);
      return;
    case TPngCompressor::Libdeflate: {
      RequireLevel(Level, LibdeflateLevels);
      libdeflate_compressor& Deflater = LibdeflateAt(Level);
      const qsizetype At = Out.size();
      const std::size_t Bound = libdeflate_zlib_compress_bound(&Deflater, Count);
      Out.resize(At + static_cast<qsizetype>(Bound));
      const std::size_t Written = libdeflate_zlib_compress(&Deflater, Data, Count, Out.data() + At, Bound);
      if (Written == 0) throw EOverflow("Cannot encode image: libdeflate failed");
      Out.resize(At + static_cast<qsizetype>(Written));
      return;
    }
  }
  throw EOverflow("Cannot encode image: unknown compressor");
}
