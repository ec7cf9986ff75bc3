// The drawing benchmarks that count: a different text at every call, as a batch or a
// window being typed into draws. The texts come from a seeded random generator, a fresh
// batch before every timed loop (outside its timing), at least MinimumTexts of them and
// one more than the loop has iterations, all distinct, and never seen by an earlier run:
// no cache of whole strings can serve one, only what is kept of their characters. Each
// pass of each side encodes, allocates and writes a whole new picture at the same pixels
// per module, text on:
// - ours: RenderBitmap (a measuring Draw, a new 8-bit grey image with a 10-pixel margin,
//   the drawing Draw over white) and the release of that image, as for a PNG file;
// - ours_rgb32: the same into 32-bit pixels, as for BMP files, the clipboard and the window;
// - libzint: ZBarcode_Clear (releases the previous bitmap) and ZBarcode_Encode_and_Buffer
//   (encodes, draws into its pixel buffer, writes its RGB bitmap), on the same texts.
// At 300, 600 and 1200 dpi, SC2 is 4, 8 and 16 pixels per module; libzint's scale 2, 4 and
// 8 gives the same. Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Runs.h"

namespace {

constexpr std::size_t MinimumTexts = 1000;
constexpr std::int32_t Margin = 10;
constexpr std::uint64_t Seed = 20240521;

// Draws one text of a symbology's kind from Random.
using TTextMaker = std::function<std::string(std::mt19937_64& Random)>;

struct TNewTextCase {
  std::string Name;
  btCodeTypes CodeType;
  int ZintSymbology;
  TTextMaker Make;
};

// Twelve random digits: the EAN-13 text without its check digit.
std::string EanText(std::mt19937_64& Random) {
  std::uniform_int_distribution<int> Digit(0, 9);
  std::string Text;
  for (int Place = 0; Place < 12; ++Place) Text.push_back(static_cast<char>('0' + Digit(Random)));
  return Text;
}

// Forty random characters of Code 128's set B: printable ASCII, the space included.
std::string Code128Text(std::mt19937_64& Random) {
  std::uniform_int_distribution<int> Character(0x20, 0x7E);
  std::string Text;
  for (int Place = 0; Place < 40; ++Place) Text.push_back(static_cast<char>(Character(Random)));
  return Text;
}

// Distinct texts enough for Iterations calls. Every timed loop of the program takes the
// next stream of the generator, so a text comes back only by chance (one in 10^12 for
// EAN-13, never in practice for Code 128).
std::vector<std::string> FreshTexts(const TTextMaker& Make, benchmark::IterationCount Iterations) {
  static std::uint64_t Stream = 0;
  std::mt19937_64 Random(Seed + 0x9E3779B97F4A7C15u * ++Stream);
  const auto Count = std::max<std::size_t>(MinimumTexts, static_cast<std::size_t>(Iterations) + 1);
  std::unordered_set<std::string> Seen;
  std::vector<std::string> Texts;
  Texts.reserve(Count);
  while (Texts.size() < Count) {
    std::string Text = Make(Random);
    if (Seen.insert(Text).second) Texts.push_back(std::move(Text));
  }
  return Texts;
}

struct TZintDeleter {
  void operator()(zint_symbol* Symbol) const { ZBarcode_Delete(Symbol); }
};

void RenderOurs(benchmark::State& State, const TNewTextCase& Case, int Dpi,
                QImage::Format Format) {
  const std::vector<std::string> Texts = FreshTexts(Case.Make, State.max_iterations);
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Case.CodeType;
  Barcode.Params.ModuleWidth = SC2;
  const TDrawCallback Draw = [&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                        TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); };
  const TResolution Resolution{Dpi, Dpi};
  std::size_t Next = 0;
  QSize Made;
  for (auto _ : State) {
    Barcode.Params.SetCaption(Texts[Next++]);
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
  State.counters["texts"] = static_cast<double>(Next);
}

void RenderZint(benchmark::State& State, const TNewTextCase& Case, int Dpi) {
  const std::vector<std::string> Texts = FreshTexts(Case.Make, State.max_iterations);
  const std::unique_ptr<zint_symbol, TZintDeleter> Symbol(ZBarcode_Create());
  Symbol->symbology = Case.ZintSymbology;
  Symbol->scale = static_cast<float>(Dpi) / 150.0F;  // 2 pixels per module at scale 1
  Symbol->show_hrt = 1;
  std::size_t Next = 0;
  for (auto _ : State) {
    const std::string& Text = Texts[Next++];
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
  State.counters["texts"] = static_cast<double>(Next);
}

[[maybe_unused]] const bool Registered = [] {
  const std::vector<TNewTextCase> Cases = {
      {"EAN_13", EAN_13, BARCODE_EANX, EanText},
      {"CODE128_B/40", CODE128_B, BARCODE_CODE128B, Code128Text},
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
