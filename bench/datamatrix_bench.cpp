// A whole GS1 DataMatrix symbol from its element string, a new one every call: 1,000
// distinct strings (01)09520123456788(10)ABC<5 digits>(21)<8 digits>(17)261231, and beside
// it libzint (ZBarcode_Clear + ZBarcode_Encode on a reused symbol, GS1 with parentheses)
// and libdmtx (a new encoder, its scheme ASCII as it comes, FNC1 as the group separator,
// a 1-pixel module without margin: its smallest image). Ours is TLLBarcode::Encode: the AI
// checks, the search, the pads, Reed-Solomon and the placement into the module matrix.
// Run with --benchmark_repetitions=N and read the medians.
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <zint.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BarLL.h"

namespace {

constexpr std::size_t StringCount = 1000;

// Serials and batches differ from row to row, so no run sees the same data twice in a row.
std::vector<std::string> ElementStrings(const char* Open, const char* Close, const char* Separator) {
  std::vector<std::string> Strings;
  for (std::size_t Index = 0; Index < StringCount; ++Index) {
    char Text[128];
    std::snprintf(Text, sizeof Text, "%s01%s09520123456788%s10%sABC%05zu%s%s21%s%08zu%s17%s261231", Open, Close, Open,
                  Close, (Index * 7919) % 100000, Separator, Open, Close, (Index * 104729 + 12345) % 100000000, Open,
                  Close);
    Strings.emplace_back(Text);
  }
  return Strings;
}

void BM_DataMatrixGS1_Ours(benchmark::State& State) {
  const std::vector<std::string> Strings = ElementStrings("(", ")", "");
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  Barcode.Params.Matrix.GS1 = true;
  std::size_t Next = 0;
  for (auto _ : State) {
    Barcode.Params.SetCaption(Strings[Next]);
    Barcode.Encode();
    benchmark::DoNotOptimize(Barcode.Modules.data());
    Next = (Next + 1) % Strings.size();
  }
  State.counters["modules"] = Barcode.ModuleCount * Barcode.RowCount;
}

void BM_DataMatrixGS1_Zint(benchmark::State& State) {
  const std::vector<std::string> Strings = ElementStrings("(", ")", "");
  const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> Symbol(ZBarcode_Create(), ZBarcode_Delete);
  std::size_t Next = 0;
  int Rows = 0, Columns = 0;
  for (auto _ : State) {
    ZBarcode_Clear(Symbol.get());
    Symbol->symbology = BARCODE_DATAMATRIX;
    Symbol->input_mode = GS1_MODE | GS1PARENS_MODE;
    Symbol->option_3 = DM_SQUARE;
    const std::string& Text = Strings[Next];
    if (ZBarcode_Encode(Symbol.get(), reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size())) >= ZINT_ERROR) {
      State.SkipWithError("libzint refused the data");
      break;
    }
    Rows = Symbol->rows;
    Columns = Symbol->width;
    Next = (Next + 1) % Strings.size();
  }
  State.counters["modules"] = Rows * Columns;
}

void BM_DataMatrixGS1_Dmtx(benchmark::State& State) {
  // libdmtx takes FNC1 as a byte of the data it is told of; the field separator is that byte.
  constexpr int Fnc1 = 0x1D;
  std::vector<std::string> Strings = ElementStrings("", "", "\x1D");
  for (std::string& Text : Strings) Text.insert(Text.begin(), static_cast<char>(Fnc1));
  std::size_t Next = 0;
  int Width = 0;
  for (auto _ : State) {
    DmtxEncode* Encoder = dmtxEncodeCreate();
    dmtxEncodeSetProp(Encoder, DmtxPropFnc1, Fnc1);
    dmtxEncodeSetProp(Encoder, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(Encoder, DmtxPropMarginSize, 0);
    dmtxEncodeSetProp(Encoder, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    std::string& Text = Strings[Next];
    if (dmtxEncodeDataMatrix(Encoder, static_cast<int>(Text.size()), reinterpret_cast<unsigned char*>(Text.data())) !=
        DmtxPass) {
      dmtxEncodeDestroy(&Encoder);
      State.SkipWithError("libdmtx refused the data");
      break;
    }
    Width = Encoder->image->width;
    dmtxEncodeDestroy(&Encoder);
    Next = (Next + 1) % Strings.size();
  }
  State.counters["modules"] = Width * Width;
}

}  // namespace

BENCHMARK(BM_DataMatrixGS1_Ours);
BENCHMARK(BM_DataMatrixGS1_Zint);
BENCHMARK(BM_DataMatrixGS1_Dmtx);
