// What the PNG writer's choices cost, on our own pictures as mervane-cli draws them (the
// standard quiet zones, grey pixels): EAN-13, a 20-character Code 128 and a GS1-128 label,
// with and without their text, at 300, 600 and 1200 dpi. Each benchmark encodes a
// different picture at every call (eight texts in turn, drawn beforehand: the drawing is
// timed in new_text_bench.cpp), output allocation included, and reports the file's bytes
// beside its time. Every combination of grey depth, row filter and compressor is measured;
// bench/png_choice.sh runs them all and sums them up. "Png/..../chosen" is TPngSettings{},
// the writer's default.
#include <benchmark/benchmark.h>

#include <QImage>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "BarsOnlyCanvas.h"
#include "BitmapRender.h"
#include "PaperLayout.h"
#include "PngFile.h"
#include "Runs.h"

namespace {

constexpr std::size_t PicturesPerCase = 8;

struct TPictureCase {
  std::string Name;
  btCodeTypes CodeType;
  bool Text;
  int Dpi;
};

// Texts from a seeded generator, different for every picture of a case.
std::string RandomText(btCodeTypes CodeType, std::mt19937& Random) {
  const auto Digits = [&Random](std::size_t Count) {
    std::string Text;
    for (std::size_t Index = 0; Index < Count; ++Index) Text.push_back(static_cast<char>('0' + Random() % 10));
    return Text;
  };
  if (CodeType == EAN_13) return Digits(12);
  if (CodeType == GS1_128) {
    std::string Gtin = Digits(13);
    int Sum = 0;
    for (std::size_t Index = 0; Index < Gtin.size(); ++Index) Sum += (Gtin[Index] - '0') * (Index % 2 ? 1 : 3);
    Gtin.push_back(static_cast<char>('0' + (10 - Sum % 10) % 10));
    const auto TwoDigits = [](unsigned Value) { return std::string{static_cast<char>('0' + Value / 10), static_cast<char>('0' + Value % 10)}; };
    const std::string Date = TwoDigits(Random() % 100) + TwoDigits(1 + Random() % 12) + TwoDigits(1 + Random() % 28);
    return "(01)" + Gtin + "(17)" + Date + "(10)" + Digits(6);
  }
  const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -+";
  std::string Text;
  for (int Index = 0; Index < 20; ++Index) Text.push_back(Alphabet[Random() % Alphabet.size()]);
  return Text;
}

// The picture as mervane-cli draws it for a PNG file.
QImage PaperPicture(const TBarcodeParams& Params, int Dpi) {
  const TResolution At{Dpi, Dpi};
  const TMargins Margins = PaperMargins(Params, At, Dpi, TPaperSettings{});
  const TDrawCallback Draw = [&Params, &Margins](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                                 TSize& Size) {
    TLLBarcode Barcode;
    Barcode.Params = Params;
    if (Params.HumanReadable) {
      Barcode.Draw(Canvas, X + Margins.Left, Y + Margins.Top, Size);
    } else {
      TBarsOnlyCanvas Bars(Canvas);
      Barcode.Draw(Bars, X + Margins.Left, Y + Margins.Top, Size);
    }
    Size.Width += Margins.Left + Margins.Right;
    Size.Height += Margins.Top + Margins.Bottom;
  };
  return RenderBitmap(Draw, 0, At, QImage::Format_Grayscale8);
}

std::vector<QImage> Pictures(const TPictureCase& Case) {
  std::mt19937 Random(4711);
  std::vector<QImage> Made;
  for (std::size_t Index = 0; Index < PicturesPerCase; ++Index) {
    TBarcodeParams Params;
    Params.CodeType = Case.CodeType;
    Params.HumanReadable = Case.Text;
    Params.SetCaption(RandomText(Case.CodeType, Random));
    Made.push_back(PaperPicture(Params, Case.Dpi));
  }
  return Made;
}

void EncodePictures(benchmark::State& State, const std::vector<QImage>& Images,
                    const TPngSettings& Settings) {
  std::size_t Next = 0;
  for (auto _ : State) {
    const QByteArray File = EncodeGreyPng(Images[Next++ % Images.size()], Settings);
    benchmark::DoNotOptimize(File.constData());
  }
  // The mean over all the pictures, whatever number of calls the timing made.
  double Bytes = 0;
  for (const QImage& Image : Images) Bytes += static_cast<double>(EncodeGreyPng(Image, Settings).size());
  State.counters["bytes"] = Bytes / static_cast<double>(Images.size());
  State.counters["pixels"] = static_cast<double>(Images.front().width()) * Images.front().height();
}

struct TNamedSettings {
  std::string Name;
  TPngSettings Settings;
};

std::vector<TNamedSettings> EveryChoice() {
  const std::pair<const char*, TPngFilter> Filters[] = {{"none", TPngFilter::None},
                                                        {"up", TPngFilter::Up},
                                                        {"paeth", TPngFilter::Paeth},
                                                        {"adaptive", TPngFilter::Adaptive}};
  const std::pair<const char*, std::pair<TPngCompressor, int>> Compressors[] = {
      {"runs", {TPngCompressor::Runs, 0}},          {"rows", {TPngCompressor::Rows, 0}},
      {"zlib1", {TPngCompressor::Zlib, 1}},
      {"zlib6", {TPngCompressor::Zlib, 6}},         {"zlib9", {TPngCompressor::Zlib, 9}},
      {"zlibrle1", {TPngCompressor::ZlibRle, 1}},   {"libdeflate1", {TPngCompressor::Libdeflate, 1}},
      {"libdeflate6", {TPngCompressor::Libdeflate, 6}}, {"libdeflate9", {TPngCompressor::Libdeflate, 9}},
      {"libdeflate12", {TPngCompressor::Libdeflate, 12}},
  };
  std::vector<TNamedSettings> Choices;
  for (const int Bits : {2, 4, 8}) {
    for (const auto& [FilterName, Filter] : Filters) {
      for (const auto& [CompressorName, Compressor] : Compressors) {
        Choices.push_back({std::to_string(Bits) + "bit/" + FilterName + "/" + CompressorName,
                           {Bits, Filter, Compressor.first, Compressor.second}});
      }
    }
  }
  Choices.push_back({"chosen", TPngSettings{}});
  return Choices;
}

[[maybe_unused]] const bool Registered = [] {
  std::vector<TPictureCase> Cases;
  for (const auto& [Name, Type] : {std::pair{"EAN_13", EAN_13}, std::pair{"CODE128_B/20", CODE128_B},
                                   std::pair{"GS1_128", GS1_128}}) {
    for (const bool Text : {true, false}) {
      for (const int Dpi : {300, 600, 1200}) Cases.push_back({Name, Type, Text, Dpi});
    }
  }
  const std::vector<TNamedSettings> Choices = EveryChoice();
  for (const TPictureCase& Case : Cases) {
    const std::string Prefix = "Png/" + Case.Name + (Case.Text ? "/text/" : "/bars/") +
                               std::to_string(Case.Dpi) + "dpi/";
    for (const TNamedSettings& Choice : Choices) {
      // Without text every depth writes one bit: its choices are the filters and compressors.
      if (!Case.Text && Choice.Name.rfind("2bit/", 0) != 0 && Choice.Name != "chosen") continue;
      const std::string Name = Case.Text || Choice.Name == "chosen" ? Choice.Name : "1bit" + Choice.Name.substr(4);
      ConfigureRuns(benchmark::RegisterBenchmark(
          (Prefix + Name).c_str(), [Case, Settings = Choice.Settings](benchmark::State& State) {
            // Drawn on first use, so that a filtered run draws only what it measures.
            static std::map<std::string, std::vector<QImage>> Drawn;
            const std::string Key = Case.Name + std::to_string(Case.Text) + std::to_string(Case.Dpi);
            auto Found = Drawn.find(Key);
            if (Found == Drawn.end()) Found = Drawn.emplace(Key, Pictures(Case)).first;
            EncodePictures(State, Found->second, Settings);
          }));
    }
  }
  return true;
}();

}  // namespace
