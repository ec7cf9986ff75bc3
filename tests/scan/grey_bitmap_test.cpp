// Pictures drawn in 8-bit grey for PNG files against the same drawings in 32-bit pixels:
// every pixel must be the grey of the 32-bit one (bars, white and the text's antialiased
// edges) across symbologies, faces (outline, darkened outline, bitmap, a missing face),
// rotations and resolutions. What a grey image cannot hold exactly must come back in 32
// bits, and the grey PNG must read back to the same pixels and scan.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Decode.h"
#include "GuiApplication.h"
#include "ImageFile.h"
#include "ImageSurface.h"
#include "PngFile.h"

namespace {

constexpr int BitmapMargin = 10;

struct TSymbol {
  const char* Name;
  btCodeTypes CodeType;
  const char* Caption;
  const char* AddOn;
  const char* Format;    // the reader's name of the symbology
  const char* Expected;  // the reader's text
};

const TSymbol Symbols[] = {
    {"EAN-13 add-on 5", EAN_13, "400638133393", "52495", "EAN-13", "4006381333931 52495"},
    {"UPC-E", UPC_E, "123456", "", "UPC-E", "01234565"},
    {"Code 39", CODE39, "abc-1", "", "Code39", "ABC-1"},
    {"Code 128 B", CODE128_B, "Hello, World!", "", "Code128", "Hello, World!"},
    {"GS1-128", GS1_128, "(01)09501101530003(17)250101(10)ABC123", "", "Code128",
     "01095011015300031725010110ABC123"},
    {"ITF-14", ITF_14, "1540014128876", "", "ITF", "15400141288763"},
    {"Codabar", Codabar, "b-12.3c", "", "Codabar", "B-12.3C"},
};

// Arial falls back to what fontconfig finds for it; C059's outlines FreeType darkens,
// which Qt blends with a gamma; Terminus is a bitmap face; the last face does not exist.
const char* const Faces[] = {"Arial", "DejaVu Serif", "C059", "Terminus", "No Such Face"};

constexpr btCodeRotate Rotations[] = {rotate_000, rotate_090, rotate_180, rotate_270};

TLLBarcode BarcodeOf(const TSymbol& Symbol, const char* Face, btCodeRotate Rotation) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Symbol.CodeType;
  Barcode.Params.SetCaption(Symbol.Caption);
  Barcode.Params.SetCodeAddon(Symbol.AddOn);
  Barcode.Params.Fontname = Face;
  Barcode.Params.Rotation = Rotation;
  return Barcode;
}

QImage Render(TLLBarcode& Barcode, int Dpi, QImage::Format Format) {
  EnsureGuiApplication();
  return RenderBitmap([&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                 TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); },
                      BitmapMargin, {Dpi, Dpi}, Format);
}

// The first pixel where Grey is not the grey of Colour (which must be grey itself), as
// "x, y: grey g, colour #rrggbb"; empty when there is none. Also counts the grey's
// pixels between black and white.
std::string FirstDifference(const QImage& Grey, const QImage& Colour, int& MidTones) {
  MidTones = 0;
  if (Grey.size() != Colour.size()) return "sizes differ";
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* const Levels = Grey.constScanLine(Y);
    const auto* const Pixels = reinterpret_cast<const QRgb*>(Colour.constScanLine(Y));
    for (int X = 0; X < Grey.width(); ++X) {
      const QRgb Pixel = Pixels[X];
      MidTones += Levels[X] != 0 && Levels[X] != 255;
      if (Levels[X] == qBlue(Pixel) && qRed(Pixel) == qBlue(Pixel) && qGreen(Pixel) == qBlue(Pixel))
        continue;
      return std::to_string(X) + ", " + std::to_string(Y) + ": grey " + std::to_string(Levels[X]) +
             ", colour #" + QString::number(Pixel & 0xFFFFFFu, 16).toStdString();
    }
  }
  return {};
}

TEST(GreyBitmap, EveryPixelIsTheGreyOfThe32BitDrawing) {
  int Pictures = 0;
  int WithMidTones = 0;
  for (const TSymbol& Symbol : Symbols) {
    for (const char* Face : Faces) {
      for (const btCodeRotate Rotation : Rotations) {
        for (const int Dpi : {96, 300, 600}) {
          SCOPED_TRACE(std::string(Symbol.Name) + ", " + Face + ", " +
                       std::to_string(90 * Rotation) + " degrees, " + std::to_string(Dpi) + " dpi");
          TLLBarcode Barcode = BarcodeOf(Symbol, Face, Rotation);
          const QImage Colour = Render(Barcode, Dpi, QImage::Format_RGB32);
          const QImage Grey = Render(Barcode, Dpi, QImage::Format_Grayscale8);
          ASSERT_EQ(Grey.format(), QImage::Format_Grayscale8);
          ASSERT_EQ(Colour.format(), QImage::Format_RGB32);
          EXPECT_EQ(Grey.dotsPerMeterX(), Colour.dotsPerMeterX());
          EXPECT_EQ(Grey.dotsPerMeterY(), Colour.dotsPerMeterY());
          int MidTones = 0;
          ASSERT_EQ(FirstDifference(Grey, Colour, MidTones), "");
          ++Pictures;
          WithMidTones += MidTones > 0;
        }
      }
    }
  }
  // The text's edges are antialiased in almost every picture: the comparison covered them.
  EXPECT_GT(WithMidTones, Pictures * 3 / 4);
}

// Font scalings and heights move the text to other ems and pens at other fractions of a
// pixel; without text a picture is black and white only.
TEST(GreyBitmap, SizesAndTheBarsAloneToo) {
  const struct {
    const char* Name;
    std::int32_t Fontscaling;
    std::int32_t HeightPercent;
    btCodeSizes Step;
    bool HumanReadable;
    int Dpi;
  } Cases[] = {
      {"small text at screen resolution", 50, 100, SC0, true, 96},
      {"large text", 250, 100, SC2, true, 300},
      {"low bars, wide modules", 100, 40, SC9, true, 300},
      {"no text", 100, 100, SC2, false, 300},
      {"1200 dpi", 100, 100, SC2, true, 1200},
  };
  for (const auto& Case : Cases) {
    for (const TSymbol& Symbol : {Symbols[0], Symbols[3]}) {
      SCOPED_TRACE(std::string(Case.Name) + ", " + Symbol.Name);
      TLLBarcode Barcode = BarcodeOf(Symbol, "DejaVu Sans", rotate_000);
      Barcode.Params.Fontscaling = Case.Fontscaling;
      Barcode.Params.HeightPercent = Case.HeightPercent;
      Barcode.Params.ModuleWidth = Case.Step;
      Barcode.Params.HumanReadable = Case.HumanReadable;
      const QImage Colour = Render(Barcode, Case.Dpi, QImage::Format_RGB32);
      const QImage Grey = Render(Barcode, Case.Dpi, QImage::Format_Grayscale8);
      ASSERT_EQ(Grey.format(), QImage::Format_Grayscale8);
      int MidTones = 0;
      ASSERT_EQ(FirstDifference(Grey, Colour, MidTones), "");
      EXPECT_EQ(MidTones > 0, Case.HumanReadable);
    }
  }
}

QImage WhiteImage(QImage::Format Format) {
  QImage Image(200, 80, Format);
  Image.fill(Qt::white);
  Image.setDotsPerMeterX(ToDotsPerMetre(300));
  Image.setDotsPerMeterY(ToDotsPerMetre(300));
  return Image;
}

// The surface on a grey image reports what only a painter, or colour, could draw: those
// pixels are not sure to be the 32-bit drawing's grey.
TEST(GreyBitmap, WhatGreyCannotHoldIsReported) {
  EnsureGuiApplication();
  const std::string Long(70, 'W');  // more characters than the surface lays out itself
  const struct {
    const char* Name;
    TColor Brush;
    TBackgroundMode TextBackground;
    std::string Text;
    bool Lost;
  } Cases[] = {
      {"black bars and text", clBlack, TBackgroundMode::Transparent, "4006381", false},
      {"grey bars", 0x808080, TBackgroundMode::Transparent, "4006381", false},
      {"coloured bars", 0x0000FF, TBackgroundMode::Transparent, "4006381", true},
      {"text on an opaque background", clBlack, TBackgroundMode::Opaque, "4006381", true},
      {"text the painter lays out", clBlack, TBackgroundMode::Transparent, Long, true},
      {"no text at all", clBlack, TBackgroundMode::Opaque, "", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QImage Grey = WhiteImage(QImage::Format_Grayscale8);
    QImage Colour = WhiteImage(QImage::Format_RGB32);
    bool Lost = false;
    for (QImage* Image : {&Grey, &Colour}) {
      TImageCanvas Canvas(*Image);
      Canvas.SetBrushColor(Case.Brush);
      Canvas.FillRect({5, 5, 40, 70});
      Canvas.SetFontName("DejaVu Sans");
      Canvas.SetFontHeight(20);
      Canvas.SetBkMode(Case.TextBackground);
      Canvas.TextOut(30, 30, Case.Text);
      if (Image == &Grey) Lost = Canvas.LostPixels();
    }
    EXPECT_EQ(Lost, Case.Lost);
    int MidTones = 0;
    if (!Case.Lost) {
      EXPECT_EQ(FirstDifference(Grey, Colour, MidTones), "");
    }
  }
}

// A drawing a grey image cannot hold comes back in 32 bits, the same as drawn so.
TEST(GreyBitmap, ADrawingGreyCannotHoldComesBackIn32Bits) {
  EnsureGuiApplication();
  const std::string Long(70, 'W');  // more characters than the surface lays out itself
  const struct {
    const char* Name;
    TColor Brush;
    std::string Text;
  } Cases[] = {
      {"a coloured bar", 0x00FF00, "4006381"},
      {"text the painter lays out", clBlack, Long},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TDrawCallback Draw = [&Case](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                       TSize& Size) {
      Size = {600, 60};
      Canvas.SetBrushColor(Case.Brush);
      Canvas.FillRect({X, Y, X + 20, Y + 60});
      Canvas.SetFontName("DejaVu Sans");
      Canvas.SetFontHeight(20);
      Canvas.SetBkMode(TBackgroundMode::Transparent);
      Canvas.TextOut(X + 30, Y + 20, Case.Text);
    };
    const QImage Colour = RenderBitmap(Draw, BitmapMargin, {300, 300}, QImage::Format_RGB32);
    const QImage Fallback = RenderBitmap(Draw, BitmapMargin, {300, 300}, QImage::Format_Grayscale8);
    EXPECT_EQ(Fallback.format(), QImage::Format_RGB32);
    EXPECT_TRUE(Fallback == Colour);
  }
}

// The grey picture as a PNG file: read back (by Qt's reader, through zlib) to the same
// pixels in one bit per pixel without text; with it in two, each grey at the nearest of
// four levels (black and white exact, no grey moved by more than 42 of 255); and scanned
// to its text.
TEST(GreyBitmap, PngReadsBackToTheSamePixelsAndScans) {
  for (const TSymbol& Symbol : Symbols) {
    for (const bool Text : {true, false}) {
      SCOPED_TRACE(std::string(Symbol.Name) + (Text ? ", text" : ", no text"));
      TLLBarcode Barcode = BarcodeOf(Symbol, "DejaVu Sans", rotate_000);
      Barcode.Params.HumanReadable = Text;
      const QImage Grey = Render(Barcode, 300, QImage::Format_Grayscale8);
      ASSERT_EQ(Grey.format(), QImage::Format_Grayscale8);
      const QByteArray Png = EncodeImage(Grey, "png");
      ASSERT_GT(Png.size(), 25);
      EXPECT_EQ(static_cast<int>(Png[24]), Text ? 2 : 1) << "bits per pixel";
      const QImage Read = QImage::fromData(Png, "PNG");
      ASSERT_FALSE(Read.isNull());
      const QImage ReadGrey = Read.convertToFormat(QImage::Format_Grayscale8);
      ASSERT_EQ(ReadGrey.size(), Grey.size());
      int Moved = 0;
      for (int Y = 0; Y < Grey.height(); ++Y) {
        for (int X = 0; X < Grey.width(); ++X) {
          const int Drawn = Grey.constScanLine(Y)[X];
          const int Written = ReadGrey.constScanLine(Y)[X];
          ASSERT_EQ(Written, QuantisedGrey(Drawn, 2) * 85) << X << ", " << Y;
          Moved = std::max(Moved, std::abs(Written - Drawn));
        }
      }
      EXPECT_LE(Moved, 42);
      EXPECT_EQ(Read.dotsPerMeterX(), Grey.dotsPerMeterX());
      const TScanResult Scan = ScanImage(Read, {Symbol.CodeType, Symbol.AddOn[0] != '\0'});
      EXPECT_EQ(Scan.Format, Symbol.Format);
      EXPECT_EQ(Scan.Text, Symbol.Expected);
    }
  }
}

}  // namespace
