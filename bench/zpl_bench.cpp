// What a ZPL label costs beside a PNG file of the same barcode, as mervane-cli makes them
// (RenderBarcode: drawing at the printer's dots, snapped, encoding), a different text at
// every call from 1,000 drawn beforehand, allocation included; and the graphic field's
// forms alone over the dots of eight labels: Z64 by our row compressor (the default) and
// by libdeflate at levels 6, 9 and 12, and compressed ASCII, with the bytes each writes.
#include <benchmark/benchmark.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "RenderJob.h"
#include "Runs.h"
#include "ZplGraphic.h"
#include "ZplLabel.h"

namespace {

constexpr std::size_t Texts = 1000;
constexpr std::size_t FieldPictures = 8;

struct TLabelCase {
  const char* Name;
  btCodeTypes CodeType;
  int Dpi;
  long double XDimensionMM;
};

const TLabelCase Cases[] = {
    {"EAN_13/300dpi", EAN_13, 300, 0.33L},
    {"EAN_13/600dpi", EAN_13, 600, 0.33L},
    {"GS1_128/203dpi", GS1_128, 203, 0.5L},
    {"QR/300dpi", QR, 300, 0.5L},
};

std::string RandomText(btCodeTypes CodeType, std::mt19937& Random) {
  const auto Digits = [&Random](std::size_t Count) {
    std::string Text;
    for (std::size_t Index = 0; Index < Count; ++Index)
      Text.push_back(static_cast<char>('0' + Random() % 10));
    return Text;
  };
  if (CodeType == EAN_13) return Digits(12);
  if (CodeType == GS1_128) {
    // An SSCC with its check digit: weights 3 and 1 from the right.
    const std::string Serial = Digits(17);
    int Sum = 0;
    for (std::size_t Index = 0; Index < Serial.size(); ++Index)
      Sum += (Serial[Index] - '0') * (Index % 2 == 0 ? 3 : 1);
    return "(00)" + Serial + static_cast<char>('0' + (10 - Sum % 10) % 10);
  }
  return "https://example.com/" + Digits(12);
}

TRenderJob Job(const TLabelCase& Case, const std::string& Text, const char* Format) {
  TRenderJob Made;
  Made.Params.CodeType = Case.CodeType;
  Made.Params.SetCaption(Text);
  Made.Params.XDimensionMM = Case.XDimensionMM;
  Made.Dpi = Case.Dpi;
  Made.Format = Format;
  // --snap at the dpi, which a ZPL label takes by default: the module in whole dots.
  Made.Paper.Snap = true;
  return Made;
}

std::vector<std::string> TextsOf(const TLabelCase& Case, std::size_t Count) {
  std::mt19937 Random(2027);
  std::vector<std::string> Made;
  for (std::size_t Index = 0; Index < Count; ++Index)
    Made.push_back(RandomText(Case.CodeType, Random));
  return Made;
}

void RenderFiles(benchmark::State& State, const TLabelCase& Case, const char* Format) {
  const std::vector<std::string> All = TextsOf(Case, Texts);
  std::size_t Next = 0;
  double Bytes = 0;
  for (auto _ : State) {
    const TRendered Rendered =
        RenderBarcode(Job(Case, All[Next++ % All.size()], Format), {Case.Dpi, Case.Dpi});
    Bytes += static_cast<double>(Rendered.Bytes.size());
    benchmark::DoNotOptimize(Rendered.Bytes.constData());
  }
  State.counters["bytes"] = Bytes / static_cast<double>(State.iterations());
}

std::vector<TDotRows> LabelDots(const TLabelCase& Case) {
  std::vector<TDotRows> Made;
  for (const std::string& Text : TextsOf(Case, FieldPictures)) {
    TRenderJob Png = Job(Case, Text, "png");
    Made.push_back(DotsOf(QImage::fromData(RenderBarcode(Png, {Case.Dpi, Case.Dpi}).Bytes)));
  }
  return Made;
}

template <typename TEncode>
void EncodeFields(benchmark::State& State, const TLabelCase& Case, TEncode Encode) {
  const std::vector<TDotRows> Dots = LabelDots(Case);
  std::size_t Next = 0;
  for (auto _ : State) {
    const std::string Data = Encode(Dots[Next++ % Dots.size()]);
    benchmark::DoNotOptimize(Data.data());
  }
  double Bytes = 0;
  for (const TDotRows& One : Dots) Bytes += static_cast<double>(Encode(One).size());
  State.counters["bytes"] = Bytes / static_cast<double>(Dots.size());
  State.counters["dots"] = static_cast<double>(Dots.front().Width) * Dots.front().Height;
}

[[maybe_unused]] const bool Registered = [] {
  for (const TLabelCase& Case : Cases) {
    const std::string Prefix = std::string("Zpl/") + Case.Name + "/";
    for (const char* Format : {"zpl", "png"}) {
      ConfigureRuns(benchmark::RegisterBenchmark(
          (Prefix + "file/" + Format).c_str(),
          [&Case, Format](benchmark::State& State) { RenderFiles(State, Case, Format); }));
    }
    const std::pair<const char*, std::pair<TPngCompressor, int>> Compressors[] = {
        {"rows", {TPngCompressor::Rows, 0}},
        {"libdeflate6", {TPngCompressor::Libdeflate, 6}},
        {"libdeflate9", {TPngCompressor::Libdeflate, 9}},
        {"libdeflate12", {TPngCompressor::Libdeflate, 12}},
    };
    for (const auto& [Name, Compressor] : Compressors) {
      ConfigureRuns(benchmark::RegisterBenchmark(
          (Prefix + "field/z64-" + Name).c_str(),
          [&Case, Compressor = Compressor](benchmark::State& State) {
            EncodeFields(State, Case, [Compressor](const TDotRows& Dots) {
              return Z64Data(Dots, Compressor.first, Compressor.second);
            });
          }));
    }
    ConfigureRuns(benchmark::RegisterBenchmark(
        (Prefix + "field/ascii").c_str(), [&Case](benchmark::State& State) {
          EncodeFields(State, Case, [](const TDotRows& Dots) { return CompressedAsciiData(Dots); });
        }));
  }
  return true;
}();

}  // namespace
