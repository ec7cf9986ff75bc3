#include "PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "BarLL.h"
#include "PngDeflate.h"

namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t GreyColourType = 0;
constexpr std::uint8_t UnitMetre = 1;

// The filter type byte that starts each row (PNG, filter method 0).
enum TFilterType : std::uint8_t { TypeNone = 0, TypeSub = 1, TypeUp = 2, TypeAverage = 3, TypePaeth = 4 };

void AppendBigEndian(QByteArray& Bytes, std::uint32_t Value) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) Bytes.append(static_cast<char>(Value >> Shift));
}

// The chunk's length and type before its data; its CRC after, once the data is in place.
qsizetype OpenChunk(QByteArray& File, const char (&Type)[5], std::size_t Length) {
  AppendBigEndian(File, static_cast<std::uint32_t>(Length));
  const qsizetype TypeAt = File.size();
  File.append(Type, 4);
  return TypeAt;
}

void CloseChunk(QByteArray& File, qsizetype TypeAt) {
  const auto* Checked = reinterpret_cast<const Bytef*>(File.constData() + TypeAt);
  AppendBigEndian(File, static_cast<std::uint32_t>(
                            crc32(crc32(0, nullptr, 0), Checked, static_cast<uInt>(File.size() - TypeAt))));
}

void AppendChunk(QByteArray& File, const char (&Type)[5], const QByteArray& Data) {
  const qsizetype TypeAt = OpenChunk(File, Type, static_cast<std::size_t>(Data.size()));
  File.append(Data);
  CloseChunk(File, TypeAt);
}

constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Sixteen bytes at once, in the compiler's vector type: one instruction a step where the
// processor has vector registers.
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

// The sample each grey level becomes at 1, 2 and 4 bits.
using TSamples = std::array<std::uint8_t, 256>;
constexpr TSamples SamplesAt(int Bits) {
  TSamples Samples{};
  const int Top = (1 << Bits) - 1;
  for (int Level = 0; Level < 256; ++Level)
    Samples[static_cast<std::size_t>(Level)] = static_cast<std::uint8_t>((Level * Top + 127) / 255);
  return Samples;
}
constexpr std::array<TSamples, 3> PackedSamples = {SamplesAt(1), SamplesAt(2), SamplesAt(4)};

// Each bit of a byte widened to Bits bits (2 or 4), the highest bit's highest: eight black
// or white pixels (one bit each) as the samples of that depth.
template <typename TWide>
constexpr std::array<TWide, 256> WidenedBits(int Bits) {
  std::array<TWide, 256> Widened{};
  for (unsigned Byte = 0; Byte < 256; ++Byte) {
    std::uint64_t Value = 0;
    for (int Bit = 7; Bit >= 0; --Bit) Value = Value << Bits | (((Byte >> Bit) & 1u) ? (1u << Bits) - 1 : 0u);
    Widened[Byte] = static_cast<TWide>(Value);
  }
  return Widened;
}
constexpr auto WidenedTo2 = WidenedBits<std::uint16_t>(2);
constexpr auto WidenedTo4 = WidenedBits<std::uint32_t>(4);

// Eight pixels that are all black or white, each as one bit (1 white), the first pixel in
// the highest bit; for any others, -1. A byte is 0 or 255 exactly when its bits 0..6 equal
// its bits 1..7; the multiplication gathers the lowest bit of each byte into the top byte.
int TwoTonesOf(const uchar* Pixels) {
  std::uint64_t Word;
  std::memcpy(&Word, Pixels, sizeof Word);
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
  if ((Word & Low7) != ((Word >> 1) & Low7)) return -1;
  return static_cast<int>(((Word & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
}

// A row of grey pixels as samples of Bits each, the leftmost pixel in the highest bits.
// Most of a barcode's pixels are black or white even in the rows with text: those go eight
// at a time.
void PackRow(const uchar* Line, int Width, int Bits, std::uint8_t* Out) {
  if (Bits == 8) {
    std::memcpy(Out, Line, static_cast<std::size_t>(Width));
    return;
  }
  const TSamples& Samples = PackedSamples[Bits == 1 ? 0 : Bits == 2 ? 1 : 2];
  const int PerByte = 8 / Bits;
  int X = 0;
  for (; X + 8 <= Width; X += 8) {
    if (LittleEndian) {
      if (const int Tones = TwoTonesOf(Line + X); Tones >= 0) {
        if (Bits == 1) {
          *Out++ = static_cast<std::uint8_t>(Tones);
        } else if (Bits == 2) {
          const std::uint16_t Wide = WidenedTo2[static_cast<std::size_t>(Tones)];
          *Out++ = static_cast<std::uint8_t>(Wide >> 8);
          *Out++ = static_cast<std::uint8_t>(Wide);
        } else {
          const std::uint32_t Wide = WidenedTo4[static_cast<std::size_t>(Tones)];
          for (int Shift = 24; Shift >= 0; Shift -= 8) *Out++ = static_cast<std::uint8_t>(Wide >> Shift);
        }
        continue;
      }
    }
    for (int Start = X; Start < X + 8; Start += PerByte) {
      unsigned Byte = 0;
      for (int Pixel = 0; Pixel < PerByte; ++Pixel) Byte = Byte << Bits | Samples[Line[Start + Pixel]];
      *Out++ = static_cast<std::uint8_t>(Byte);
    }
  }
  for (; X < Width; X += PerByte) {
    unsigned Byte = 0;
    for (int Pixel = 0; Pixel < PerByte; ++Pixel)
      Byte = Byte << Bits | (X + Pixel < Width ? Samples[Line[X + Pixel]] : 0u);
    *Out++ = static_cast<std::uint8_t>(Byte);
  }
}

std::uint8_t Paeth(int Left, int Above, int UpperLeft) {
  const int Estimate = Left + Above - UpperLeft;
  const int ToLeft = std::abs(Estimate - Left);
  const int ToAbove = std::abs(Estimate - Above);
  const int ToUpperLeft = std::abs(Estimate - UpperLeft);
  if (ToLeft <= ToAbove && ToLeft <= ToUpperLeft) return static_cast<std::uint8_t>(Left);
  return static_cast<std::uint8_t>(ToAbove <= ToUpperLeft ? Above : UpperLeft);
}

// Row filtered by Type into Out (both Count bytes); Above is the unfiltered row above,
// zeros for the first. Samples of every depth here take one byte or less, so "left" is
// the byte before.
void FilterRow(std::uint8_t Type, const std::uint8_t* Row, const std::uint8_t* Above,
               std::uint8_t* Out, std::size_t Count) {
  if (Type == TypeNone) {
    std::memcpy(Out, Row, Count);
    return;
  }
  if (Type == TypeUp) {
    std::size_t X = 0;
    for (; X + Lanes <= Count; X += Lanes) {
      const TBytes Difference = Load(Row + X) - Load(Above + X);
      std::memcpy(Out + X, &Difference, Lanes);
    }
    for (; X < Count; ++X) Out[X] = static_cast<std::uint8_t>(Row[X] - Above[X]);
    return;
  }
  for (std::size_t X = 0; X < Count; ++X) {
    const int Left = X > 0 ? Row[X - 1] : 0;
    const int UpperLeft = X > 0 ? Above[X - 1] : 0;
    int Predicted = 0;
    switch (Type) {
      case TypeSub: Predicted = Left; break;
      case TypeUp: Predicted = Above[X]; break;
      case TypeAverage: Predicted = (Left + Above[X]) / 2; break;
      case TypePaeth: Predicted = Paeth(Left, Above[X], UpperLeft); break;
      default: break;
    }
    Out[X] = static_cast<std::uint8_t>(Row[X] - Predicted);
  }
}

// The usual heuristic: the filter whose output, read as signed bytes, sums the least.
std::uint8_t CheapestFilter(const std::uint8_t* Row, const std::uint8_t* Above, std::uint8_t* Out,
                            std::size_t Count) {
  std::uint8_t Best = TypeNone;
  std::uint64_t BestSum = UINT64_MAX;
  for (std::uint8_t Type = TypeNone; Type <= TypePaeth; ++Type) {
    FilterRow(Type, Row, Above, Out, Count);
    std::uint64_t Sum = 0;
    for (std::size_t X = 0; X < Count; ++X) Sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(Out[X])));
    if (Sum < BestSum) {
      BestSum = Sum;
      Best = Type;
    }
  }
  FilterRow(Best, Row, Above, Out, Count);
  return Best;
}

std::uint8_t FilterTypeOf(TPngFilter Filter) {
  switch (Filter) {
    case TPngFilter::None: return TypeNone;
    case TPngFilter::Up: return TypeUp;
    case TPngFilter::Paeth: return TypePaeth;
    case TPngFilter::Adaptive: return TypeUp;  // for a repeated row: all zeros
  }
  return TypeNone;
}

// The image data before compression: each row's filter type and its filtered bytes. A
// row that repeats the one above is the row before again (no filter) or zeros (any
// filter that looks up), never packed or filtered anew.
// Left uninitialised: every byte is written once.
std::unique_ptr<std::uint8_t[]> FilteredRows(const QImage& Image, const TRowSurvey& Survey, int Bits,
                                             bool Packed, std::size_t RowBytes, TPngFilter Filter) {
  const std::size_t Stride = RowBytes + 1;
  std::unique_ptr<std::uint8_t[]> Raw(new std::uint8_t[Stride * static_cast<std::size_t>(Image.height())]);
  std::vector<std::uint8_t> Row(RowBytes);
  std::vector<std::uint8_t> Above(RowBytes, 0);
  const std::uint8_t RepeatType = FilterTypeOf(Filter);
  for (int Y = 0; Y < Image.height(); ++Y) {
    std::uint8_t* const Out = Raw.get() + static_cast<std::size_t>(Y) * Stride;
    if (Survey.Repeats[static_cast<std::size_t>(Y)]) {
      if (Filter == TPngFilter::None) {
        std::memcpy(Out, Out - Stride, Stride);
      } else {
        Out[0] = RepeatType;
        std::memset(Out + 1, 0, RowBytes);
      }
      continue;
    }
    const uchar* const Line = Image.constScanLine(Y);
    if (Filter == TPngFilter::None) {  // nothing to remember of the row above
      Out[0] = TypeNone;
      if (Packed) {
        std::memcpy(Out + 1, Line, RowBytes);
      } else {
        PackRow(Line, Image.width(), Bits, Out + 1);
      }
      continue;
    }
    if (Packed) {
      std::memcpy(Row.data(), Line, RowBytes);
    } else {
      PackRow(Line, Image.width(), Bits, Row.data());
    }
    if (Filter == TPngFilter::Adaptive) {
      Out[0] = CheapestFilter(Row.data(), Above.data(), Out + 1, RowBytes);
    } else {
      Out[0] = FilterTypeOf(Filter);
      FilterRow(Out[0], Row.data(), Above.data(), Out + 1, RowBytes);
    }
    std::swap(Row, Above);
  }
  return Raw;
}

void RequireSettings(const TPngSettings& Settings) {
  if (Settings.GreyBits != 2 && Settings.GreyBits != 4 && Settings.GreyBits != 8)
    throw EOverflow("Cannot encode image: grey in 2, 4 or 8 bits only");
}

}  // namespace

int QuantisedGrey(int Level, int Bits) {
  if (Bits == 8) return Level;
  return PackedSamples[Bits == 1 ? 0 : Bits == 2 ? 1 : 2][static_cast<std::size_t>(Level & 0xFF)];
}

QByteArray EncodeGreyPng(const QImage& Image, const TPngSettings& Settings) {
  const bool Mono = Image.format() == QImage::Format_Mono;
  if ((!Mono && Image.format() != QImage::Format_Grayscale8) || Image.isNull())
    throw EOverflow("Cannot encode image: not black and white or grey");
  RequireSettings(Settings);
  const auto Width = static_cast<std::uint32_t>(Image.width());
  const std::size_t LineBytes = Mono ? (Width + 7) / 8 : Width;
  const TRowSurvey Survey = SurveyRows(Image, LineBytes, !Mono);
  const int Depth = Mono || Survey.TwoTones ? 1 : Settings.GreyBits;
  const std::size_t RowBytes = (Width * static_cast<std::uint32_t>(Depth) + 7) / 8;
  const std::unique_ptr<std::uint8_t[]> Raw = FilteredRows(Image, Survey, Depth, Mono, RowBytes, Settings.Filter);
  const std::size_t RawBytes = (RowBytes + 1) * static_cast<std::size_t>(Image.height());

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

  QByteArray File(Signature.data(), static_cast<qsizetype>(Signature.size()));
  AppendChunk(File, "IHDR", Header);
  AppendChunk(File, "pHYs", Physical);
  // The data is compressed in place; its length is known once it is.
  const qsizetype LengthAt = File.size();
  const qsizetype TypeAt = OpenChunk(File, "IDAT", 0);
  // A repeated row is the one before byte for byte, filter type included, without a
  // filter or after one whose row above repeated too (then both are zeros).
  std::vector<bool> RawRepeats(Survey.Repeats.size());
  for (std::size_t Y = 1; Y < RawRepeats.size(); ++Y)
    RawRepeats[Y] = Survey.Repeats[Y] && (Settings.Filter == TPngFilter::None || Survey.Repeats[Y - 1]);
  AppendDeflated(File, Raw.get(), RawBytes, RowBytes + 1, RawRepeats, Settings.Compressor, Settings.Level);
  const auto Length = static_cast<std::uint32_t>(File.size() - TypeAt - 4);
  for (int Byte = 0; Byte < 4; ++Byte)
    File[LengthAt + Byte] = static_cast<char>(Length >> (24 - 8 * Byte));
  CloseChunk(File, TypeAt);
  AppendChunk(File, "IEND", QByteArray());
  return File;
}
