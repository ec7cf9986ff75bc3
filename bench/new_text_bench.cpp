// The drawing benchmarks that count: a different text at every call, as a batch or a
// window being typed into draws, cycling through 64 texts so that no cache of whole
// strings can hold them all. Each pass of each side encodes, allocates and writes a
// whole new picture at the same pixels per module, text on:
// - ours: RenderBitmap (a measuring Draw, a new 8-bit grey image with a 10-pixel margin,
//   the drawing Draw over white) and the release of that image, as for a PNG file;
// - ours_rgb32: the same into 32-bit pixels, as for BMP files, the clipboard and the window;
// - libzint: ZBarcode_Clear (releases the previous bitmap) and ZBarcode_Encode_and_Buffer
//   (encodes, draws into its pixel buffer, writes its RGB bitmap).
// At 300, 600 and 1200 dpi, SC2 is 4, 8 and 16 pixels per module; libzint's scale 2, 4 and
// 8 gives the same. Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QImage>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Runs.h"

namespace {

constexpr std::size_t TextCount = 64;
constexpr std::int32_t Margin = 10;

struct TNewTextCase {
  std::string Name;
  btCodeTypes CodeType;
  int ZintSymbology;
  std::vector<std::string> Texts;
};

// Twelve digits, the EAN-13 text without its check digit, different in every place.
std::vector<std::string> EanTexts() {
  std::vector<std::string> Texts;
  for (std::size_t Index = 0; Index < TextCount; ++Index) {
    std::string Text;
    for (std::size_t Digit = 0; Digit < 12; ++Digit)
      Text.push_back(static_cast<char>('0' + (Index * 7 + Digit * 3 + Index / 10) % 10));
    Texts.push_back(Text);
  }
  return Texts;
}

// Forty printable characters, shifted through the alphabet from one text to the next.
std::vector<std::string> Code128Texts() {
  const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -+";
  std::vector<std::string> Texts;
  for (std::size_t Index = 0; Index < TextCount; ++Index) {
    std::string Text;
    for (std::size_t Character = 0; Character < 40; ++Character)
      Text.push_back(Alphabet[(Index * 5 + Character * 11) % Alphabet.size()]);
    Texts.push_back(Text);
  }
  return Texts;
}

struct TZintDeleter {
  void operator()(zint_symbol* Symbol) const { ZBarcode_Delete(Symbol); }
};

void RenderOurs(benchmark::State& State, const TNewTextCase& Case, int Dpi,
                QImage::Format Format) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Case.CodeType;
  Barcode.Params.ModuleWidth = SC2;
  const TDrawCallback Draw = [&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                        TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); };
  const TResolution Resolution{Dpi, Dpi};
  std::size_t Next = 0;
  QSize Made;
  for (auto _ : State) {
    Barcode.Params.SetCaption(Case.Texts[Next++ % Case.Texts.size()]);
    const QImage Image = RenderBitmap(Draw, Margin, Resolution, Format);
    if (Image.format() != Format) {
      State.SkipWithError("the drawing came back in another pixel format");
      return;
    }
    benchmark::DoNotOptimize(Image.constBits());
    benchmark::ClobberMemory();
    Made = Image.size();
  }
  State.counters["width"] = Made.width();
  State.counters["height"] = Made.height();
}

void RenderZint(benchmark::State& State, const TNewTextCase& Case, int Dpi) {
  const std::unique_ptr<zint_symbol, TZintDeleter> Symbol(ZBarcode_Create());
  Symbol->symbology = Case.ZintSymbology;
  Symbol->scale = static_cast<float>(Dpi) / 150.0F;  // 2 pixels per module at scale 1
  Symbol->show_hrt = 1;
  std::size_t Next = 0;
  for (auto _ : State) {
    const std::string& Text = Case.Texts[Next++ % Case.Texts.size()];
    ZBarcode_Clear(Symbol.get());
    const int Result = ZBarcode_Encode_and_Buffer(
        Symbol.get(), reinterpret_cast<const unsigned char*>(Text.data()),
        static_cast<int>(Text.size()), 0);
    if (Result >= ZINT_ERROR) {
      State.SkipWithError(Symbol->errtxt);
      return;
    }
    benchmark::DoNotOptimize(Symbol->bitmap);
    benchmark::ClobberMemory();
  }
  State.counters["width"] = Symbol->bitmap_width;
  State.counters["height"] = Symbol->bitmap_height;
}

[[maybe_unused]] const bool Registered = [] {
  const std::vector<TNewTextCase> Cases = {
      {"EAN_13", EAN_13, BARCODE_EANX, EanTexts()},
      {"CODE128_B/40", CODE128_B, BARCODE_CODE128B, Code128Texts()},
  };
  for (const TNewTextCase& Case : Cases) {
    for (const int Dpi : {300, 600, 1200}) {
      const std::string Prefix = "NewText/" + Case.Name + "/" + std::to_string(Dpi) + "dpi";
      ConfigureRuns(benchmark::RegisterBenchmark(
          (Prefix + "/ours").c_str(), [Case, Dpi](benchmark::State& State) {
            RenderOurs(State, Case, Dpi, QImage::Format_Grayscale8);
          }));
      ConfigureRuns(benchmark::RegisterBenchmark(
          (Prefix + "/ours_rgb32").c_str(), [Case, Dpi](benchmark::State& State) {
            RenderOurs(State, Case, Dpi, QImage::Format_RGB32);
          }));
      ConfigureRuns(benchmark::RegisterBenchmark(
          (Prefix + "/libzint").c_str(),
          [Case, Dpi](benchmark::State& State) { RenderZint(State, Case, Dpi); }));
    }
  }
  return true;
}();

}  // namespace
