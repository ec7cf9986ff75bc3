// Draw, bars and text, of an EAN-13 with a 5-digit add-on and of a 40-character Code 128
// at 300 dpi and width step SC2 (4 pixels per module), and beside it libzint rendering the
// same symbols into its own pixel buffer at scale 2 (also 4 pixels per module, text on).
// Each pass of each side encodes the symbol and writes every pixel of a fresh picture:
// - ours: Draw onto an existing image of the drawing's size, over white that the image
//   surface writes itself (every pixel, bars and text);
// - ours_bitmap: the whole bitmap output, RenderBitmap (a measuring Draw, a new image with
//   the margin, the drawing Draw over white) and the release of that image;
// - libzint: ZBarcode_Clear (releases the previous bitmap) and ZBarcode_Encode_and_Buffer
//   (encodes, draws into its pixel buffer, writes its RGB bitmap).
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "BarLL.h"
#include "BitmapRender.h"
#include "ImageSurface.h"
#include "Runs.h"

namespace {

constexpr TResolution PrintResolution{300, 300};
constexpr std::int32_t Margin = 10;

struct TDrawCase {
  std::string Name;
  btCodeTypes CodeType;
  std::string Caption;
  std::string CodeAddon;
  int ZintSymbology;
  std::string ZintData;
};

std::vector<TDrawCase> DrawCases() {
  const std::string Text40 = "Mervane 4711 abc-XYZ+~Mervane 4711 abc-X";
  return {
      {"EAN_13+5", EAN_13, "400638133393", "12345", BARCODE_EANX, "400638133393+12345"},
      {"CODE128_B/40", CODE128_B, Text40, "", BARCODE_CODE128B, Text40},
  };
}

void SetUp(TLLBarcode& Barcode, const TDrawCase& Case) {
  Barcode.Params.CodeType = Case.CodeType;
  Barcode.Params.SetCaption(Case.Caption);
  Barcode.Params.SetCodeAddon(Case.CodeAddon);
  Barcode.Params.ModuleWidth = SC2;
}

// Draw alone: the image exists and is the drawing's size; in each pass the surface makes
// it white under the drawing, so that every pass writes the same pixels.
void DrawOurs(benchmark::State& State, const TDrawCase& Case) {
  TLLBarcode Barcode;
  SetUp(Barcode, Case);
  TSize Size;
  try {
    QImage Empty;
    TImageCanvas Measure(Empty, PrintResolution);
    Barcode.Draw(Measure, 0, 0, Size);
  } catch (const EOverflow& Error) {
    State.SkipWithError(Error.what());
    return;
  }
  QImage Image(Size.Width, Size.Height, QImage::Format_RGB32);
  for (auto _ : State) {
    {
      TImageCanvas Canvas(Image, PrintResolution, TImageCanvas::TBackground::White);
      Barcode.Draw(Canvas, 0, 0, Size);
    }
    benchmark::DoNotOptimize(Image.constBits());
    benchmark::ClobberMemory();
  }
  State.counters["width"] = Image.width();
  State.counters["height"] = Image.height();
}

// The bitmap output of the control and the command-line tool: measure, allocate, draw.
void RenderOurs(benchmark::State& State, const TDrawCase& Case) {
  TLLBarcode Barcode;
  SetUp(Barcode, Case);
  const TDrawCallback Draw = [&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                        TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); };
  QSize Made;
  for (auto _ : State) {
    // Each image is released before the next is made, as libzint's ZBarcode_Clear does.
    const QImage Image = RenderBitmap(Draw, Margin, PrintResolution);
    benchmark::DoNotOptimize(Image.constBits());
    benchmark::ClobberMemory();
    Made = Image.size();
  }
  State.counters["width"] = Made.width();
  State.counters["height"] = Made.height();
}

struct TZintDeleter {
  void operator()(zint_symbol* Symbol) const { ZBarcode_Delete(Symbol); }
};

void RenderZint(benchmark::State& State, const TDrawCase& Case) {
  const std::unique_ptr<zint_symbol, TZintDeleter> Symbol(ZBarcode_Create());
  Symbol->symbology = Case.ZintSymbology;
  Symbol->scale = 2.0F;  // 2 pixels per module at scale 1
  Symbol->show_hrt = 1;
  const auto* Data = reinterpret_cast<const unsigned char*>(Case.ZintData.data());
  const int Length = static_cast<int>(Case.ZintData.size());
  if (ZBarcode_Encode_and_Buffer(Symbol.get(), Data, Length, 0) >= ZINT_ERROR) {
    State.SkipWithError(Symbol->errtxt);
    return;
  }
  for (auto _ : State) {
    ZBarcode_Clear(Symbol.get());
    benchmark::DoNotOptimize(ZBarcode_Encode_and_Buffer(Symbol.get(), Data, Length, 0));
    benchmark::ClobberMemory();
  }
  State.counters["width"] = Symbol->bitmap_width;
  State.counters["height"] = Symbol->bitmap_height;
}

[[maybe_unused]] const bool Registered = [] {
  for (const TDrawCase& Case : DrawCases()) {
    const std::string Prefix = "Draw/" + Case.Name;
    ConfigureRuns(benchmark::RegisterBenchmark(
        (Prefix + "/ours").c_str(), [Case](benchmark::State& State) { DrawOurs(State, Case); }));
    ConfigureRuns(
        benchmark::RegisterBenchmark((Prefix + "/ours_bitmap").c_str(),
                                     [Case](benchmark::State& State) { RenderOurs(State, Case); }));
    ConfigureRuns(
        benchmark::RegisterBenchmark((Prefix + "/libzint").c_str(),
                                     [Case](benchmark::State& State) { RenderZint(State, Case); }));
  }
  return true;
}();

}  // namespace
