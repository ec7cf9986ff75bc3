#include "PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BarLL.h"
#include "RunDeflate.h"

namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t GreyColourType = 0;
constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t FilterUp = 2;
constexpr std::uint8_t UnitMetre = 1;

void AppendBigEndian(QByteArray& Bytes, std::uint32_t Value) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) Bytes.append(static_cast<char>(Value >> Shift));
}

void AppendChunk(QByteArray& File, const char (&Type)[5], const QByteArray& Data) {
  AppendBigEndian(File, static_cast<std::uint32_t>(Data.size()));
  const qsizetype TypeAt = File.size();
  File.append(Type, 4);
  File.append(Data);
  const auto* Checked = reinterpret_cast<const Bytef*>(File.constData() + TypeAt);
  AppendBigEndian(File, static_cast<std::uint32_t>(
                            crc32(crc32(0, nullptr, 0), Checked, static_cast<uInt>(Data.size() + 4))));
}

// Sixteen bytes at once, in the compiler's vector type: one instruction a step where the
// processor has vector registers. The rows with text are read whole twice (for greys other
// than black and white, and for their difference from the row above).
constexpr std::size_t Lanes = 16;
using TBytes = std::uint8_t __attribute__((vector_size(Lanes)));

TBytes Load(const std::uint8_t* From) {
  TBytes Bytes;
  std::memcpy(&Bytes, From, Lanes);
  return Bytes;
}

// Anything but 0 when a byte of Line is neither 0 nor 255.
unsigned MidTonesOf(const std::uint8_t* Line, std::size_t Count) {
  std::size_t X = 0;
  TBytes Found = {};
  for (; X + Lanes <= Count; X += Lanes) Found |= (Load(Line + X) + 1) & 0xFE;
  unsigned Any = 0;
  for (std::size_t Lane = 0; Lane < Lanes; ++Lane) Any |= Found[Lane];
  for (; X < Count; ++X) Any |= (Line[X] + 1u) & 0xFEu;  // 0 only for 0 and 255
  return Any;
}

// Out = Row - Above, byte by byte, modulo 256.
void Subtract(const std::uint8_t* Row, const std::uint8_t* Above, std::uint8_t* Out,
              std::size_t Count) {
  std::size_t X = 0;
  for (; X + Lanes <= Count; X += Lanes) {
    const TBytes Difference = Load(Row + X) - Load(Above + X);
    std::memcpy(Out + X, &Difference, Lanes);
  }
  for (; X < Count; ++X) Out[X] = static_cast<std::uint8_t>(Row[X] - Above[X]);
}

// For each row, whether it repeats the row above; and whether every pixel is black or
// white, which only the rows that differ from their predecessor can tell.
struct TRowSurvey {
  std::vector<bool> Repeats;
  bool TwoTones = true;
};

TRowSurvey SurveyRows(const QImage& Image, std::size_t LineBytes, bool Grey) {
  TRowSurvey Survey;
  Survey.Repeats.resize(static_cast<std::size_t>(Image.height()));
  unsigned MidTones = 0;
  for (int Y = 0; Y < Image.height(); ++Y) {
    const uchar* const Line = Image.constScanLine(Y);
    if (Y > 0 && std::memcmp(Line, Image.constScanLine(Y - 1), LineBytes) == 0) {
      Survey.Repeats[static_cast<std::size_t>(Y)] = true;
      continue;
    }
    if (Grey) MidTones |= MidTonesOf(Line, LineBytes);
  }
  Survey.TwoTones = MidTones == 0;
  return Survey;
}

// A row of grey pixels, all black or white, as one bit per pixel (1 white), the leftmost
// pixel in the highest bit.
void PackRow(const uchar* Line, int Width, std::uint8_t* Out) {
  int X = 0;
  for (; X + 8 <= Width; X += 8, ++Out) {
    unsigned Byte = 0;
    for (int Bit = 0; Bit < 8; ++Bit) Byte = Byte << 1 | (Line[X + Bit] & 1u);
    *Out = static_cast<std::uint8_t>(Byte);
  }
  if (X == Width) return;
  unsigned Byte = 0;
  for (int Bit = 0; Bit < 8; ++Bit) Byte = Byte << 1 | (X + Bit < Width ? Line[X + Bit] & 1u : 0u);
  *Out = static_cast<std::uint8_t>(Byte);
}

// The image data: each row with its filter byte, through the run deflater.
QByteArray CompressedRows(const QImage& Image, const TRowSurvey& Survey, std::size_t RowBytes,
                          bool Pack) {
  TRunDeflater Deflater;
  std::vector<std::uint8_t> Packed(Pack ? RowBytes : 0);
  std::vector<std::uint8_t> PackedAbove(Packed.size());
  std::vector<std::uint8_t> Difference(RowBytes);
  const std::uint8_t* Above = nullptr;
  for (int Y = 0; Y < Image.height(); ++Y) {
    if (Survey.Repeats[static_cast<std::size_t>(Y)]) {
      Deflater.AddByte(FilterUp);
      Deflater.AddRun(0, RowBytes);
      continue;
    }
    const std::uint8_t* Row = Image.constScanLine(Y);
    if (Pack) {
      std::swap(Packed, PackedAbove);  // the row above stays where Above points
      PackRow(Row, Image.width(), Packed.data());
      Row = Packed.data();
    }
    if (!Above) {
      Deflater.AddByte(FilterNone);
      Deflater.Add(Row, RowBytes);
    } else {
      Subtract(Row, Above, Difference.data(), RowBytes);
      Deflater.AddByte(FilterUp);
      Deflater.Add(Difference.data(), RowBytes);
    }
    Above = Row;
  }
  return Deflater.Finish();
}

}  // namespace

QByteArray EncodeGreyPng(const QImage& Image) {
  const bool Mono = Image.format() == QImage::Format_Mono;
  if ((!Mono && Image.format() != QImage::Format_Grayscale8) || Image.isNull())
    throw EOverflow("Cannot encode image: not black and white or grey");
  const auto Width = static_cast<std::uint32_t>(Image.width());
  const std::size_t LineBytes = Mono ? (Width + 7) / 8 : Width;
  const TRowSurvey Survey = SurveyRows(Image, LineBytes, !Mono);
  const bool Pack = !Mono && Survey.TwoTones;
  const int Depth = Mono || Pack ? 1 : 8;
  const std::size_t RowBytes = Depth == 1 ? (Width + 7) / 8 : Width;

  QByteArray Header;
  AppendBigEndian(Header, Width);
  AppendBigEndian(Header, static_cast<std::uint32_t>(Image.height()));
  Header.append(static_cast<char>(Depth));
  Header.append(static_cast<char>(GreyColourType));
  Header.append(3, '\0');  // deflate, adaptive filtering, no interlace
  QByteArray Physical;
  AppendBigEndian(Physical, static_cast<std::uint32_t>(std::max(0, Image.dotsPerMeterX())));
  AppendBigEndian(Physical, static_cast<std::uint32_t>(std::max(0, Image.dotsPerMeterY())));
  Physical.append(static_cast<char>(UnitMetre));

  const QByteArray Data = CompressedRows(Image, Survey, RowBytes, Pack);
  QByteArray File(Signature.data(), static_cast<qsizetype>(Signature.size()));
  File.reserve(File.size() + Data.size() + 64);
  AppendChunk(File, "IHDR", Header);
  AppendChunk(File, "pHYs", Physical);
  AppendChunk(File, "IDAT", Data);
  AppendChunk(File, "IEND", QByteArray());
  return File;
}
