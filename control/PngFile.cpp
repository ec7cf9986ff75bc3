#include "PngFile.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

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

// The filtered rows: each starts with its filter byte.
QByteArray FilteredRows(const QImage& Image, std::size_t RowBytes) {
  QByteArray Rows;
  Rows.resize(static_cast<qsizetype>((RowBytes + 1) * static_cast<std::size_t>(Image.height())));
  auto* Out = reinterpret_cast<std::uint8_t*>(Rows.data());
  const std::uint8_t* Above = nullptr;
  for (int Y = 0; Y < Image.height(); ++Y) {
    const std::uint8_t* Row = Image.constScanLine(Y);
    if (Above && std::memcmp(Row, Above, RowBytes) == 0) {
      *Out++ = FilterUp;
      std::memset(Out, 0, RowBytes);
    } else if (Above) {
      *Out++ = FilterUp;
      for (std::size_t Index = 0; Index < RowBytes; ++Index)
        Out[Index] = static_cast<std::uint8_t>(Row[Index] - Above[Index]);
    } else {
      *Out++ = FilterNone;
      std::memcpy(Out, Row, RowBytes);
    }
    Out += RowBytes;
    Above = Row;
  }
  return Rows;
}

}  // namespace

QByteArray EncodeGreyPng(const QImage& Image) {
  int Depth = 0;
  if (Image.format() == QImage::Format_Mono) Depth = 1;
  if (Image.format() == QImage::Format_Grayscale8) Depth = 8;
  if (Depth == 0 || Image.isNull()) throw EOverflow("Cannot encode image: not black and white or grey");
  const auto Width = static_cast<std::uint32_t>(Image.width());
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

  const QByteArray Data = DeflateRuns(FilteredRows(Image, RowBytes));
  QByteArray File(Signature.data(), static_cast<qsizetype>(Signature.size()));
  File.reserve(File.size() + Data.size() + 64);
  AppendChunk(File, "IHDR", Header);
  AppendChunk(File, "pHYs", Physical);
  AppendChunk(File, "IDAT", Data);
  AppendChunk(File, "IEND", QByteArray());
  return File;
}
