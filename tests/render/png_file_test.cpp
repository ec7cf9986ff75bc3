// The PNG writer for black-and-white and grey pictures, read back by hand (zlib's inflate
// and every row filter undone) and by Qt's reader: every pixel as its depth rounds it, the
// depth it chose, the header and the resolution, for widths around whole bytes, rows that
// repeat or not, every filter and compressor; and the size of a barcode's file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "PngFile.h"
#include "RenderJob.h"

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
  std::vector<std::vector<std::uint8_t>> Rows;  // one sample a pixel, 0 .. 2^Depth - 1
  std::string Error;
};

int PaethOf(int Left, int Above, int UpperLeft) {
  const int Estimate = Left + Above - UpperLeft;
  const int ToLeft = std::abs(Estimate - Left);
  const int ToAbove = std::abs(Estimate - Above);
  const int ToUpperLeft = std::abs(Estimate - UpperLeft);
  if (ToLeft <= ToAbove && ToLeft <= ToUpperLeft) return Left;
  return ToAbove <= ToUpperLeft ? Above : UpperLeft;
}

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
  if (Out.Depth != 1 && Out.Depth != 2 && Out.Depth != 4 && Out.Depth != 8) {
    Out.Error = "depth " + std::to_string(Out.Depth);
    return Out;
  }
  const std::size_t RowBytes = (Out.Width * static_cast<std::uint32_t>(Out.Depth) + 7) / 8;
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
    std::vector<std::uint8_t> Bytes(RowBytes);
    for (std::size_t X = 0; X < RowBytes; ++X) {
      const int Left = X > 0 ? Bytes[X - 1] : 0;
      const int UpperLeft = X > 0 ? Above[X - 1] : 0;
      int Predicted = 0;
      switch (Row[0]) {
        case 0: break;
        case 1: Predicted = Left; break;
        case 2: Predicted = Above[X]; break;
        case 3: Predicted = (Left + Above[X]) / 2; break;
        case 4: Predicted = PaethOf(Left, Above[X], UpperLeft); break;
        default: Out.Error = "filter " + std::to_string(Row[0]);
      }
      Bytes[X] = static_cast<std::uint8_t>(Row[1 + X] + Predicted);
    }
    Above = Bytes;
    std::vector<std::uint8_t> Samples(Out.Width);
    const int PerByte = 8 / Out.Depth;
    for (std::uint32_t X = 0; X < Out.Width; ++X) {
      const int Shift = 8 - Out.Depth * (1 + static_cast<int>(X) % PerByte);
      Samples[X] = static_cast<std::uint8_t>((Bytes[X / PerByte] >> Shift) & ((1 << Out.Depth) - 1));
    }
    Out.Rows.push_back(Samples);
  }
  return Out;
}

// A barcode-like grey picture: bars of black and white, rows alike in bands, and (with
// Text) a band of rows with every other level in it.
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

const TPngSettings EveryWay[] = {
    {},
    {2, TPngFilter::Up, TPngCompressor::Libdeflate, 1},
    {4, TPngFilter::Paeth, TPngCompressor::Zlib, 6},
    {8, TPngFilter::Adaptive, TPngCompressor::ZlibRle, 1},
    {8, TPngFilter::Up, TPngCompressor::Runs, 0},
    {4, TPngFilter::None, TPngCompressor::Libdeflate, 12},
    {2, TPngFilter::Adaptive, TPngCompressor::Runs, 0},
    {2, TPngFilter::Up, TPngCompressor::Rows, 0},
    {4, TPngFilter::None, TPngCompressor::Rows, 0},
    {8, TPngFilter::Adaptive, TPngCompressor::Rows, 0},
};

TEST(PngFile, GreyPicturesReadBackAsTheirDepthRoundsThem) {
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
      {"three wide with text", 3, 30, true},
      {"one column", 1, 300, false},
      {"a wide picture with text", 7621, 60, true},
  };
  for (const TPngSettings& Settings : EveryWay) {
    for (const auto& Case : Cases) {
      SCOPED_TRACE(std::string(Case.Name) + ", " + std::to_string(Settings.GreyBits) + " bits, filter " +
                   std::to_string(static_cast<int>(Settings.Filter)) + ", compressor " +
                   std::to_string(static_cast<int>(Settings.Compressor)));
      const QImage Image = Picture(Case.Width, Case.Height, Case.MidTones, 17);
      const QByteArray File = EncodeGreyPng(Image, Settings);
      const TDecoded Decoded = Decode(File);
      ASSERT_EQ(Decoded.Error, "");
      const int Depth = Case.MidTones ? Settings.GreyBits : 1;
      EXPECT_EQ(Decoded.Depth, Depth);
      EXPECT_EQ(Decoded.DotsPerMetreX, 11811u);
      ASSERT_EQ(Decoded.Width, static_cast<std::uint32_t>(Case.Width));
      ASSERT_EQ(Decoded.Height, static_cast<std::uint32_t>(Case.Height));
      QImage Expected = Image;
      for (int Y = 0; Y < Case.Height; ++Y) {
        uchar* const Line = Expected.scanLine(Y);
        std::vector<std::uint8_t> Samples;
        for (int X = 0; X < Case.Width; ++X) {
          const int Sample = QuantisedGrey(Line[X], Depth);
          Samples.push_back(static_cast<std::uint8_t>(Sample));
          Line[X] = static_cast<uchar>(Sample * 255 / ((1 << Depth) - 1));
        }
        ASSERT_EQ(Decoded.Rows[static_cast<std::size_t>(Y)], Samples) << "row " << Y;
      }
      // Qt's own reader agrees.
      const QImage Read = QImage::fromData(File, "PNG");
      EXPECT_TRUE(Read.convertToFormat(QImage::Format_Grayscale8) == Expected);
    }
  }
}

TEST(PngFile, GreysMoveToTheNearestLevelOfTheirDepthAndBlackAndWhiteStay) {
  const struct {
    int Bits;
    int Furthest;  // the most a grey moves: half the step between levels, rounded down
  } Depths[] = {{2, 42}, {4, 8}, {8, 0}};
  for (const auto& Depth : Depths) {
    SCOPED_TRACE(Depth.Bits);
    const int Top = (1 << Depth.Bits) - 1;
    EXPECT_EQ(QuantisedGrey(0, Depth.Bits), 0);
    EXPECT_EQ(QuantisedGrey(255, Depth.Bits), Top);
    int Furthest = 0;
    for (int Level = 0; Level < 256; ++Level) {
      const int Written = QuantisedGrey(Level, Depth.Bits) * 255 / Top;
      const int Moved = std::abs(Written - Level);
      Furthest = std::max(Furthest, Moved);
      // No other level of the depth is nearer.
      for (int Other = 0; Other <= Top; ++Other) EXPECT_LE(Moved, std::abs(Other * 255 / Top - Level)) << Level;
    }
    EXPECT_EQ(Furthest, Depth.Furthest);
  }
}

TEST(PngFile, MonochromeImagesKeepTheirBitsAndOtherFormatsAndSettingsAreRefused) {
  const QImage Grey = Picture(83, 50, false, 5);
  QImage Mono(Grey.size(), QImage::Format_Mono);
  Mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});  // bit 1 white, as written
  for (int Y = 0; Y < Grey.height(); ++Y) {
    for (int X = 0; X < Grey.width(); ++X) Mono.setPixel(X, Y, Grey.constScanLine(Y)[X] == 255 ? 1 : 0);
  }
  for (const TPngSettings& Settings : EveryWay) {
    const TDecoded Decoded = Decode(EncodeGreyPng(Mono, Settings));
    ASSERT_EQ(Decoded.Error, "");
    EXPECT_EQ(Decoded.Depth, 1);
    for (int Y = 0; Y < Grey.height(); ++Y) {
      const uchar* const Line = Grey.constScanLine(Y);
      std::vector<std::uint8_t> Samples;
      for (int X = 0; X < Grey.width(); ++X) Samples.push_back(Line[X] == 255 ? 1 : 0);
      ASSERT_EQ(Decoded.Rows[static_cast<std::size_t>(Y)], Samples) << "row " << Y;
    }
  }
  for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_Indexed8}) {
    SCOPED_TRACE(Format);
    EXPECT_THROW(EncodeGreyPng(QImage(10, 10, Format)), EOverflow);
  }
  EXPECT_THROW(EncodeGreyPng(QImage()), EOverflow);
  const QImage Text = Picture(20, 20, true, 3);
  for (const TPngSettings& Wrong : {TPngSettings{1, TPngFilter::None, TPngCompressor::Zlib, 6},
                                    TPngSettings{3, TPngFilter::None, TPngCompressor::Zlib, 6},
                                    TPngSettings{2, TPngFilter::None, TPngCompressor::Zlib, 10},
                                    TPngSettings{2, TPngFilter::None, TPngCompressor::Zlib, 0},
                                    TPngSettings{2, TPngFilter::None, TPngCompressor::Libdeflate, 13}}) {
    EXPECT_THROW(EncodeGreyPng(Text, Wrong), EOverflow);
  }
}

// A barcode's file as mervane-cli writes it: an EAN-13 at 300 dpi (465 x 331 pixels with
// its text, 465 x 298 without) in a few kilobytes with text, a couple of hundred bytes
// without. zint 2.11 writes the same barcode at the same 4 pixels per module in 426 and
// 173 bytes (452 x 232 and 452 x 220 pixels).
TEST(PngFile, AnEan13At300DpiTakesFewBytes) {
  const struct {
    bool Text;
    qsizetype MostBytes;
  } Cases[] = {{true, 2600}, {false, 207}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TRenderJob Job;
    Job.Params.CodeType = EAN_13;
    Job.Params.HumanReadable = Case.Text;
    Job.Params.SetCaption("400638133393");
    Job.Dpi = 300;
    Job.Format = "png";
    const QByteArray File = RenderBarcode(Job, TResolution{96, 96}).Bytes;
    EXPECT_LE(File.size(), Case.MostBytes);
    EXPECT_EQ(Decode(File).Error, "");
  }
}

}  // namespace
