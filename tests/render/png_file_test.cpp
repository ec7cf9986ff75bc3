// The PNG writer for black-and-white and grey pictures, read back by hand (zlib's inflate
// and the row filters undone) and by Qt's reader: every pixel, the depth it chose, the
// header and the resolution, for widths around whole bytes and rows that repeat or not.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "PngFile.h"

namespace {

std::uint32_t BigEndian(const QByteArray& Bytes, qsizetype At) {
  std::uint32_t Value = 0;
  for (int Index = 0; Index < 4; ++Index)
    Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + Index]);
  return Value;
}

struct TDecoded {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  int Depth = 0;
  std::uint32_t DotsPerMetreX = 0;
  std::vector<std::vector<std::uint8_t>> Rows;  // one grey level (0 or 255 at depth 1) a pixel
  std::string Error;
};

// Reads the chunks (checking each one's CRC), inflates the data and undoes the filters.
TDecoded Decode(const QByteArray& File) {
  TDecoded Out;
  if (!File.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
    Out.Error = "no signature";
    return Out;
  }
  QByteArray Data;
  for (qsizetype At = 8; At + 12 <= File.size();) {
    const std::uint32_t Length = BigEndian(File, At);
    const QByteArray Type = File.mid(At + 4, 4);
    const QByteArray Body = File.mid(At + 8, Length);
    const auto Crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(File.constData() + At + 4), Length + 4));
    if (Crc != BigEndian(File, At + 8 + Length)) Out.Error = "bad CRC in " + Type.toStdString();
    if (Type == "IHDR") {
      Out.Width = BigEndian(Body, 0);
      Out.Height = BigEndian(Body, 4);
      Out.Depth = static_cast<std::uint8_t>(Body[8]);
      if (Body[9] != 0) Out.Error = "not grey";
    } else if (Type == "pHYs") {
      Out.DotsPerMetreX = BigEndian(Body, 0);
    } else if (Type == "IDAT") {
      Data += Body;
    }
    At += 12 + Length;
  }
  const std::size_t RowBytes = Out.Depth == 1 ? (Out.Width + 7) / 8 : Out.Width;
  std::vector<std::uint8_t> Raw((RowBytes + 1) * Out.Height + 1);
  uLongf Size = static_cast<uLongf>(Raw.size());
  if (uncompress(Raw.data(), &Size, reinterpret_cast<const Bytef*>(Data.constData()),
                 static_cast<uLong>(Data.size())) != Z_OK) {
    Out.Error = "zlib rejects the data";
    return Out;
  }
  if (Size != (RowBytes + 1) * Out.Height) {
    Out.Error = "the data holds " + std::to_string(Size) + " bytes";
    return Out;
  }
  std::vector<std::uint8_t> Above(RowBytes, 0);
  for (std::uint32_t Y = 0; Y < Out.Height; ++Y) {
    const std::uint8_t* Row = Raw.data() + Y * (RowBytes + 1);
    std::vector<std::uint8_t> Bytes(Row + 1, Row + 1 + RowBytes);
    if (Row[0] == 2) {
      for (std::size_t X = 0; X < RowBytes; ++X) Bytes[X] = static_cast<std::uint8_t>(Bytes[X] + Above[X]);
    } else if (Row[0] != 0) {
      Out.Error = "filter " + std::to_string(Row[0]);
    }
    Above = Bytes;
    std::vector<std::uint8_t> Pixels(Out.Width);
    for (std::uint32_t X = 0; X < Out.Width; ++X) {
      Pixels[X] = Out.Depth == 8 ? Bytes[X] : ((Bytes[X / 8] >> (7 - X % 8)) & 1) ? 255 : 0;
    }
    Out.Rows.push_back(Pixels);
  }
  return Out;
}

// A barcode-like grey picture: bars of Bar levels, rows alike in bands, and (with Text)
// a band of rows with other levels in it.
QImage Picture(int Width, int Height, bool Text, unsigned Seed) {
  QImage Image(Width, Height, QImage::Format_Grayscale8);
  std::mt19937 Random(Seed);
  std::vector<std::uint8_t> Bars(static_cast<std::size_t>(Width));
  for (auto& Level : Bars) Level = Random() % 2 ? 0 : 255;
  for (int Y = 0; Y < Height; ++Y) {
    uchar* const Line = Image.scanLine(Y);
    for (int X = 0; X < Width; ++X) {
      Line[X] = Y < Height / 5 ? 255 : Bars[static_cast<std::size_t>(X)];
      if (Y >= Height * 4 / 5 && Random() % 3 == 0) {
        Line[X] = static_cast<uchar>(Text ? Random() % 256 : (Random() % 2) * 255);
      }
    }
  }
  Image.setDotsPerMeterX(11811);
  Image.setDotsPerMeterY(11811);
  return Image;
}

TEST(PngFile, GreyPicturesReadBackPixelForPixelInTheFewestBits) {
  const struct {
    const char* Name;
    int Width;
    int Height;
    bool MidTones;
  } Cases[] = {
      {"one pixel", 1, 1, false},
      {"seven wide", 7, 40, false},
      {"a byte wide", 8, 40, false},
      {"nine wide", 9, 40, false},
      {"a barcode", 481, 351, false},
      {"a barcode with text", 481, 351, true},
      {"one row with text", 300, 1, true},
      {"one column", 1, 300, false},
      {"a wide picture with text", 7621, 60, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QImage Image = Picture(Case.Width, Case.Height, Case.MidTones, 17);
    const TDecoded Decoded = Decode(EncodeGreyPng(Image));
    ASSERT_EQ(Decoded.Error, "");
    EXPECT_EQ(Decoded.Depth, Case.MidTones ? 8 : 1);
    EXPECT_EQ(Decoded.DotsPerMetreX, 11811u);
    ASSERT_EQ(Decoded.Width, static_cast<std::uint32_t>(Case.Width));
    ASSERT_EQ(Decoded.Height, static_cast<std::uint32_t>(Case.Height));
    for (int Y = 0; Y < Case.Height; ++Y) {
      const uchar* const Line = Image.constScanLine(Y);
      ASSERT_EQ(Decoded.Rows[static_cast<std::size_t>(Y)],
                std::vector<std::uint8_t>(Line, Line + Case.Width))
          << "row " << Y;
    }
    // Qt's own reader agrees.
    const QImage Read = QImage::fromData(EncodeGreyPng(Image), "PNG");
    EXPECT_TRUE(Read.convertToFormat(QImage::Format_Grayscale8) == Image);
  }
}

TEST(PngFile, MonochromeImagesKeepTheirBitsAndOtherFormatsAreRefused) {
  const QImage Grey = Picture(83, 50, false, 5);
  QImage Mono(Grey.size(), QImage::Format_Mono);
  Mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});  // bit 1 white, as written
  for (int Y = 0; Y < Grey.height(); ++Y) {
    for (int X = 0; X < Grey.width(); ++X) Mono.setPixel(X, Y, Grey.constScanLine(Y)[X] == 255 ? 1 : 0);
  }
  const TDecoded Decoded = Decode(EncodeGreyPng(Mono));
  ASSERT_EQ(Decoded.Error, "");
  EXPECT_EQ(Decoded.Depth, 1);
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* const Line = Grey.constScanLine(Y);
    ASSERT_EQ(Decoded.Rows[static_cast<std::size_t>(Y)],
              std::vector<std::uint8_t>(Line, Line + Grey.width()))
        << "row " << Y;
  }
  for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_Indexed8}) {
    SCOPED_TRACE(Format);
    EXPECT_THROW(EncodeGreyPng(QImage(10, 10, Format)), EOverflow);
  }
  EXPECT_THROW(EncodeGreyPng(QImage()), EOverflow);
}

}  // namespace
