// Draws arbitrary barcodes through the bitmap surface on Qt's offscreen platform: every
// symbology, width step, rotation and switch; scalable, missing and bitmap fonts (a bitmap
// font's cell keeps the height of its strike whatever size is asked for); resolutions of
// 1 to 1200 units per inch across and down independently; margins, pixel formats and map
// modes. What must hold whatever the input: no access outside an image or buffer (the
// sanitizers watch that), no hang (libFuzzer's -timeout), EOverflow as the only error and
// only from the measuring pass, the same size from measuring and drawing, the very pixels
// the surface over a painter draws (wherever a painter opens on the format), and, for
// bars alone on an RGB32 image in pixels, white all round the drawing (but for the
// drawings DrawsOutsideItsSize names).
//
// Input record (a short input reads as zero bytes, so every byte string is a record):
//   offset size  field
//        0    1  CodeType       taken modulo 19: 17 and 18 are unknown types
//        1    1  ModuleWidth    modulo 10
//        2    1  Ratio          bit 0: Ratio_2
//        3    1  switches       bit 0 WidthReduce, 1 HighDensity, 2 ZoomSize,
//                               3 HumanReadable, 4 the surface writes the white itself
//                               (else the image is whitened first), 5 draw a second time
//                               onto the same image (text masks from the cache)
//        4    1  Rotation       modulo 4
//        5    1  HeightPercent  20 + byte modulo 181
//        6    1  Fontscaling    likewise
//        7    1  IdentSplit     0..255
//        8    1  font           index into Faces, modulo its size
//        9    2  resolution X   1 + little-endian word modulo 1200
//       11    2  resolution Y   likewise
//       13    1  margin         0..255 pixels
//       14    1  pixel format   index into Formats, modulo its size
//       15    1  map mode       index into MapModes, modulo its size
//       16    1  add-on length  modulo 6: 0..5 bytes follow
//   17 + n  ...  code text      the rest, at most MaxCaptionLength bytes
//
// An RGB32 image in pixels that the surface whitens goes through RenderBitmap itself;
// every other combination is measured and drawn through TImageCanvas the same way, with
// the map mode set on the drawing pass. Inputs whose image would exceed MaxImagePixels
// are skipped: the fuzzer is to test the code, not the memory of the machine.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BarLL.h"
#include "BitmapRender.h"
#include "ImageSurface.h"
#include "RecordReader.h"

namespace {

constexpr std::int64_t MaxImagePixels = std::int64_t{16} << 20;
constexpr int CodeTypeOrdinals = CodeTypeCount + 2;  // every type and two ordinals past the last
constexpr int LargestResolution = 1200;
constexpr quint32 White32 = 0xFFFFFFFFu;
constexpr int GlyphEdgeLevels = 64;
// The first module of an EAN-13 or UPC-A add-on: the symbol's 95 modules and the gap.
constexpr std::int32_t FirstAddOnModule = 100;

constexpr std::array<const char*, 7> Faces = {
    "",  // the platform's default face
    "Arial",
    "Terminus",  // bitmap strikes only (fonts-terminus-otb)
    "Liberation Serif",
    "WenQuanYi Micro Hei",
    "No Such Face",
    "A face name far longer than the thirty-one characters a surface keeps",
};

constexpr std::array<QImage::Format, 11> Formats = {
    QImage::Format_RGB32,  QImage::Format_ARGB32,   QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB888, QImage::Format_RGB16,    QImage::Format_Grayscale8,
    QImage::Format_Mono,   QImage::Format_Indexed8, QImage::Format_RGBA64,
    QImage::Format_BGR888, QImage::Format_Invalid,
};

// MM_TEXT twice as often as the others; the last two draw like MM_TEXT.
constexpr std::array<int, 6> MapModes = {MM_TEXT,     MM_TEXT,  MM_LOMETRIC,
                                         MM_HIMETRIC, MM_TWIPS, MM_ANISOTROPIC};

// Stops the run with the input that broke an invariant, saying which; libFuzzer saves
// the input.
void Require(bool Condition, const char* Invariant) {
  if (Condition) return;
  std::fprintf(stderr, "draw_fuzzer: broken: %s\n", Invariant);
  std::abort();
}


struct TDrawInput {
  TBarcodeParams Params;
  TResolution Resolution;
  std::int32_t Margin = 0;
  QImage::Format Format = QImage::Format_RGB32;
  int MapMode = MM_TEXT;
  bool SurfaceWhitens = false;
  bool DrawTwice = false;
};

std::int32_t Percent(std::uint8_t Value) { return 20 + Value % 181; }

std::int32_t ResolutionOf(std::uint16_t Value) { return 1 + Value % LargestResolution; }

TDrawInput Decode(const std::uint8_t* Data, std::size_t Size) {
  TRecordReader Record(Data, Size);
  TDrawInput Input;
  TBarcodeParams& Params = Input.Params;
  Params.CodeType = static_cast<btCodeTypes>(Record.Byte() % CodeTypeOrdinals);
  Params.ModuleWidth = static_cast<btCodeSizes>(Record.Byte() % 10);
  Params.Ratio = (Record.Byte() & 1) != 0 ? Ratio_2 : Ratio_3;
  const std::uint8_t Switches = Record.Byte();
  Params.WidthReduce = (Switches & 1) != 0;
  Params.HighDensity = (Switches & 2) != 0;
  Params.ZoomSize = (Switches & 4) != 0;
  Params.HumanReadable = (Switches & 8) != 0;
  Input.SurfaceWhitens = (Switches & 16) != 0;
  Input.DrawTwice = (Switches & 32) != 0;
  Params.Rotation = static_cast<btCodeRotate>(Record.Byte() % 4);
  Params.HeightPercent = Percent(Record.Byte());
  Params.Fontscaling = Percent(Record.Byte());
  Params.IdentSplit = Record.Byte();
  Params.Fontname = Faces[Record.Byte() % Faces.size()];
  const std::int32_t ResolutionX = ResolutionOf(Record.Word());
  Input.Resolution = {ResolutionX, ResolutionOf(Record.Word())};
  Input.Margin = Record.Byte();
  Input.Format = Formats[Record.Byte() % Formats.size()];
  Input.MapMode = MapModes[Record.Byte() % MapModes.size()];
  Params.SetCodeAddon(Record.Bytes(Record.Byte() % 6));
  Params.SetCaption(Record.Bytes(MaxCaptionLength));
  return Input;
}

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int ArgumentCount = 1;
  static char ProgramName[] = "draw_fuzzer";
  static char* Arguments[] = {ProgramName, nullptr};
  static QGuiApplication Application(ArgumentCount, Arguments);
}

std::int64_t Extent(std::int32_t Margin, std::int32_t Drawing) {
  return 2 * std::int64_t{Margin} + Drawing;
}

// Bars alone on white, in pixels: white all round the drawing.
// Every pixel of Grey is the level of Colour's pixel, which is a grey itself.
bool HoldsTheGreysOf(const QImage& Grey, const QImage& Colour) {
  if (Grey.size() != Colour.size()) return false;
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* const Levels = Grey.constScanLine(Y);
    const auto* const Pixels = reinterpret_cast<const QRgb*>(Colour.constScanLine(Y));
    for (int X = 0; X < Grey.width(); ++X) {
      const QRgb Pixel = Pixels[X];
      if (Levels[X] != qBlue(Pixel) || qRed(Pixel) != qBlue(Pixel) || qGreen(Pixel) != qBlue(Pixel))
        return false;
    }
  }
  return true;
}

void CheckWhiteAround(const QImage& Image, std::int32_t Margin, TSize Size) {
  Require(Image.format() == QImage::Format_RGB32, "the bitmap is RGB32");
  Require(
      Image.width() == Extent(Margin, Size.Width) && Image.height() == Extent(Margin, Size.Height),
      "the bitmap is the drawing and its margins");
  const auto White = [](quint32 Pixel) { return Pixel == White32; };
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* const Line = reinterpret_cast<const quint32*>(Image.constScanLine(Y));
    if (Y < Margin || Y >= Margin + Size.Height) {
      Require(std::all_of(Line, Line + Image.width(), White), "white above and below the bars");
    } else {
      Require(std::all_of(Line, Line + Margin, White), "white left of the bars");
      Require(std::all_of(Line + Margin + Size.Width, Line + Image.width(), White),
              "white right of the bars");
    }
  }
}

// The same pixels but at the edges of glyphs. Qt's blending of glyph edges depends on
// what it drew before in the process (the glyph caches it keeps per face and size): the
// painter surface itself draws a string a dozen levels or so differently before and after
// other drawings in the same face, and the bitmap surface keeps its masks from the first
// time. A missing, extra or moved stroke or bar differs by far more than GlyphEdgeLevels.
bool Alike(const QImage& Drawing, const QImage& ByPainter) {
  if (Drawing == ByPainter) return true;
  if (Drawing.size() != ByPainter.size() || Drawing.format() != ByPainter.format()) return false;
  const auto Apart = [](QRgb A, QRgb B) {
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                     std::abs(qBlue(A) - qBlue(B)), 256 * (qAlpha(A) != qAlpha(B))});
  };
  // Where they differ, for the report of a broken run.
  int Differing = 0;
  int Widest = 0;
  QRect Where;
  for (int Y = 0; Y < Drawing.height(); ++Y) {
    for (int X = 0; X < Drawing.width(); ++X) {
      const int Levels = Apart(Drawing.pixel(X, Y), ByPainter.pixel(X, Y));
      if (Levels == 0) continue;
      ++Differing;
      Widest = std::max(Widest, Levels);
      Where |= QRect(X, Y, 1, 1);
    }
  }
  if (Widest <= GlyphEdgeLevels) return true;
  std::fprintf(stderr,
               "draw_fuzzer: %d of %d x %d pixels differ, by up to %d levels, within (%d, %d) "
               "%d x %d\n",
               Differing, Drawing.width(), Drawing.height(), Widest, Where.x(), Where.y(),
               Where.width(), Where.height());
  return false;
}

// Drawings the renderer is known to put partly outside their reported size, left out of
// the white-all-round check until it keeps them inside:
// - the add-on bars of EAN-13 and UPC-A start a digit line and a module below the top;
//   where the bars are shorter than that (bars cut short, fewer units per inch down than
//   across), they are filled from below their bottom down to that start;
// - the FIM bars stand at the pitch rounded to whole units, while the reported width
//   follows the exact pitch: the last bar ends a unit or more beyond it (at 300 dpi).
bool DrawsOutsideItsSize(const TLLBarcode& Barcode) {
  const btCodeTypes Type = Barcode.Params.CodeType;
  if (Type == Postnet_FIM) return true;
  return (Type == EAN_13 || Type == UPC_A) && Barcode.ModuleCount > FirstAddOnModule;
}

// Draws on Canvas in the input's map mode (once or twice) and reports the size. A y-up
// mode counts from the image's bottom-left corner, so that the drawing falls on it.
TSize DrawInMapMode(TLLBarcode& Barcode, const TDrawInput& Input, TQtCanvas& Canvas,
                    int ImageHeight) {
  Canvas.SetMapMode(Input.MapMode);
  double UnitsPerInch = 0;
  if (Input.MapMode == MM_LOMETRIC) UnitsPerInch = 254;
  if (Input.MapMode == MM_HIMETRIC) UnitsPerInch = 2540;
  std::int32_t X = Input.Margin;
  std::int32_t Y = Input.Margin;
  if (UnitsPerInch > 0) {
    Canvas.SetViewportOrigin(0, ImageHeight);
    X = static_cast<std::int32_t>(std::lround(Input.Margin * UnitsPerInch / Input.Resolution.X));
    Y = static_cast<std::int32_t>(std::lround(Input.Margin * UnitsPerInch / Input.Resolution.Y));
  }
  TSize Size{-1, -1};
  for (int Pass = 0; Pass < (Input.DrawTwice ? 2 : 1); ++Pass) Barcode.Draw(Canvas, X, Y, Size);
  Require(Canvas.MapMode() == Input.MapMode, "the map mode comes back");
  return Size;
}

// A white image of the input's format, with the input's resolution as dots per metre.
QImage WhiteImage(const TDrawInput& Input, std::int64_t Width, std::int64_t Height) {
  QImage Image(static_cast<int>(Width), static_cast<int>(Height), Input.Format);
  if (Image.format() == QImage::Format_Indexed8)
    Image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  Image.fill(Qt::white);
  Image.setDotsPerMeterX(ToDotsPerMetre(Input.Resolution.X));
  Image.setDotsPerMeterY(ToDotsPerMetre(Input.Resolution.Y));
  return Image;
}

// The drawing pass on the bitmap surface.
QImage DrawOnBitmapSurface(TLLBarcode& Barcode, const TDrawInput& Input, std::int64_t Width,
                           std::int64_t Height, TSize& Size) {
  QImage Image = WhiteImage(Input, Width, Height);
  if (Input.SurfaceWhitens && !Image.isNull()) Image.fill(Qt::red);  // to be replaced
  const auto Background =
      Input.SurfaceWhitens ? TImageCanvas::TBackground::White : TImageCanvas::TBackground::Kept;
  {
    TImageCanvas Canvas(Image, Input.Resolution, Background);
    Size = DrawInMapMode(Barcode, Input, Canvas, Image.height());
  }
  return Image;
}

// The same drawing through the surface over a painter, which the bitmap surface must
// match pixel for pixel; a null image where no painter opens on the format or the
// painter's device reports another resolution.
QImage DrawOnPainterSurface(TLLBarcode& Barcode, const TDrawInput& Input, std::int64_t Width,
                            std::int64_t Height) {
  QImage Image = WhiteImage(Input, Width, Height);
  {
    QPainter Painter(&Image);
    if (!Painter.isActive()) return QImage();
    TQtCanvas Canvas(Painter);
    const TResolution Device = Canvas.Resolution();
    if (Device.X != Input.Resolution.X || Device.Y != Input.Resolution.Y) return QImage();
    const TSize Size = DrawInMapMode(Barcode, Input, Canvas, Image.height());
    (void)Size;
  }
  return Image;
}

}  // namespace

// Leaks of the libraries beneath, not of the drawing: fontconfig keeps the patterns of the
// fallback faces it found for a missing face until the process ends, and Qt 6.4 loses the
// glyph records it makes for each glyph of a bitmap face drawn turned (a few dozen bytes
// a glyph, whether drawn by the painter or into a mask).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:QFontEngineFT::loadGlyph\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnsureGuiApplication();
  // Qt's warnings (a format no painter can open, and the like) would drown libFuzzer's
  // output; only what comes before Qt stops the process is shown.
  qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
      std::fprintf(stderr, "draw_fuzzer: Qt: %s\n", qPrintable(Message));
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const TDrawInput Input = Decode(Data, Size);
  TLLBarcode Barcode;
  Barcode.Params = Input.Params;
  const TDrawCallback Draw = [&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                        TSize& Drawn) { Barcode.Draw(Canvas, X, Y, Drawn); };

  TSize Measured{-1, -1};
  try {
    QImage Empty;
    TImageCanvas Measure(Empty, Input.Resolution);
    Draw(Measure, Input.Margin, Input.Margin, Measured);
  } catch (const EOverflow&) {
    return 0;  // the parameters have no symbol
  }
  // A drawing can be empty (a postal bar is 0.125 in tall: nothing at 1 unit per inch
  // down), never negative; an image needs a pixel.
  Require(Measured.Width >= 0 && Measured.Height >= 0, "no negative size");
  const std::int64_t Width = Extent(Input.Margin, Measured.Width);
  const std::int64_t Height = Extent(Input.Margin, Measured.Height);
  if (Width == 0 || Height == 0 || Width * Height > MaxImagePixels) return 0;

  // The measuring pass succeeded: from here on nothing may fail.
  const bool Pixels = Input.MapMode == MM_TEXT;
  QImage Drawing;
  if (Input.Format == QImage::Format_RGB32 && Pixels && Input.SurfaceWhitens && !Input.DrawTwice) {
    Drawing = RenderBitmap(Draw, Input.Margin, Input.Resolution);
    // The grey picture a PNG is drawn in holds the 32-bit drawing's greys exactly, or comes
    // back as that drawing when grey cannot hold it.
    const QImage Grey =
        RenderBitmap(Draw, Input.Margin, Input.Resolution, QImage::Format_Grayscale8);
    if (Grey.format() == QImage::Format_Grayscale8) {
      Require(HoldsTheGreysOf(Grey, Drawing), "the grey picture holds the 32-bit drawing's greys");
    } else {
      Require(Grey == Drawing, "a picture grey cannot hold comes back in 32 bits");
    }
  } else {
    TSize Drawn{-1, -1};
    Drawing = DrawOnBitmapSurface(Barcode, Input, Width, Height, Drawn);
    Require(Drawn.Width == Measured.Width && Drawn.Height == Measured.Height,
            "the drawing pass reports the measured size");
  }
  Require(Drawing.width() == (Input.Format == QImage::Format_Invalid ? 0 : Width),
          "the image has the measured width");
  if (Input.Format == QImage::Format_RGB32 && Pixels && !Input.Params.HumanReadable &&
      !DrawsOutsideItsSize(Barcode))
    CheckWhiteAround(Drawing, Input.Margin, Measured);
  const QImage ByPainter = DrawOnPainterSurface(Barcode, Input, Width, Height);
  if (!ByPainter.isNull())
    Require(Alike(Drawing, ByPainter), "the bitmap surface draws what the painter surface draws");
  return 0;
}
